// The loops column's view models over the sample service: tabs, cards keyed by loop id, the
// lead move on the first card only, a done leave, and the board once nothing needs the user.

#include <gtest/gtest.h>

#include <algorithm>

#include "actions/item_actions.h"
#include "state/accounts/accounts_store.h"
#include "state/items/items_store.h"
#include "state/root/navigator.h"
#include "surfaces/loops/loop_later_model.h"
#include "ui/design/design_test_kit.h"
#include "ui/loops/loop_control_look.h"
#include "ui/loops/loops_column_view_model.h"
#include "ui/loops/loops_entry.h"
#include "ui/loops/loops_sample_home.h"
#include "ui/support/list_model_check.h"

namespace vorn::ui {
namespace {

using namespace std::chrono_literals;

// Drives a loops column over the sample home's stores and reads back the cards, tabs, board tiles
// and navigator layers that result. Tests act through the column, through one of its cards, or by
// writing straight to the stores in `sources`, which the column was built from. Changes travel
// through the sample executor and a clock the tests advance by hand, so a test settles or runs the
// executor to idle before it checks anything deferred. The last tests cover helpers beside the
// column: the later picker, the look of the round controls and the entry that hands out columns.
struct ColumnTest : ::testing::Test {
  testing::DesignTestKit kit;
  testing::SampleHome sample;
  surfaces::loops::LoopsSources sources = surfaces::loops::LoopsSources::from(*sample.home);
  std::unique_ptr<LoopsColumnViewModel> column =
      std::make_unique<LoopsColumnViewModel>(sources, sample.executor, sample.clock);
  // The column goes first, then the executor is drained, so work still queued runs while the
  // sample's stores and clock exist. Left to member destruction, nothing would run that work after
  // the column was gone.
  ~ColumnTest() override {
    column.reset();
    sample.executor.runUntilIdle();
  }
  void settle() { sample.settle(); }
};

TEST_F(ColumnTest, ListsTheSampleLoopsWithOneLeadMove) {
  ui::testing::ListModelCheck check(*column->cards());
  const auto& state = column->state();
  const auto& ids = column->cardIds();
  ASSERT_FALSE(ids.empty()) << "the sample service has loops up to the user";
  EXPECT_EQ(column->cards()->rowCount(), static_cast<int>(ids.size()));
  EXPECT_TRUE(column->showsCards());
  EXPECT_FALSE(column->showsQuietLine());
  const QVariantList tabs = column->tabs();
  ASSERT_EQ(tabs.size(), 3);
  // The tab's title carries the live count, so with a `yoursCount` of 5 it must read "Up to you
  // 5".
  EXPECT_EQ(tabs[0].toMap().value(QStringLiteral("title")).toString(),
            QStringLiteral("Up to you %1").arg(state.yoursCount));

  // The lead move is optional but exclusive: the first card may have it or not, and a card at
  // index 1 or later must not, so the total is 0 or 1.
  int leads = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto* card = column->card(QString::fromStdString(ids[i]));
    ASSERT_TRUE(card);
    if (card->showsLead()) ++leads;
    if (i > 0) {
      EXPECT_FALSE(card->showsLead());
    }
  }
  EXPECT_LE(leads, 1);
  // An id that is not listed gives null rather than an empty card, so callers have to check the
  // pointer.
  EXPECT_EQ(column->card(QStringLiteral("no such loop")), nullptr);

  column->chooseTab(QStringLiteral("waiting"));
  settle();
  EXPECT_EQ(column->tab(), QStringLiteral("waiting"));
  EXPECT_EQ(sample.home->loopsTab(), surfaces::HomeLoopsTab::waiting);
  for (const auto& id : column->cardIds()) EXPECT_FALSE(column->card(QString::fromStdString(id))->showsLead());
  // Tab ids are matched by exact case: "Yours" is not "yours", so the call is ignored and the home
  // stays on the waiting tab.
  column->chooseTab(QStringLiteral("Yours"));
  EXPECT_EQ(sample.home->loopsTab(), surfaces::HomeLoopsTab::waiting);
}

TEST_F(ColumnTest, TheTourMarksTheFirstCardInWhicheverTabTheColumnShows) {
  int tabsWithCards = 0;
  for (const char* tab : {"yours", "waiting", "later"}) {
    column->chooseTab(QString::fromUtf8(tab));
    settle();
    const auto& cards = column->cardIds();
    // An empty tab has no first card to check and is skipped; the count after the loop demands at
    // least two tabs with cards, so the test can't pass by skipping them.
    if (cards.empty()) continue;
    ++tabsWithCards;
    for (std::size_t i = 0; i < cards.size(); ++i) {
      auto* card = column->card(QString::fromStdString(cards[i]));
      ASSERT_TRUE(card);
      EXPECT_EQ(card->isFirst(), i == 0) << tab << " card " << i;
    }
  }
  EXPECT_GE(tabsWithCards, 2);
}

// The number tag is read from the accounts store: a second number, a new order and the chosen
// number reach the card without any loop changing.
TEST_F(ColumnTest, TheNumberTagFollowsTheLinkedNumbersAndTheChosenOne) {
  auto* accounts = sources.accounts;
  ASSERT_TRUE(accounts && sources.items);
  ASSERT_EQ(accounts->numbers.get().size(), 1u) << "the sample service links one number";
  ASSERT_FALSE(column->cardIds().empty());
  const std::string id = column->cardIds().front();
  const std::string first = accounts->numbers.get().front().id;
  // The loop is tied to the one linked number first, so the missing tag below comes from there
  // being a single number and not from a row without an account.
  sources.items->yours.modify([&](auto& rows) {
    for (auto& row : rows) {
      if (row.id == id) row.accountId = first;
    }
  });
  sample.executor.runUntilIdle();
  auto* card = column->card(QString::fromStdString(id));
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->showsTag()) << "one number: no tag";

  api::WhatsAppAccount work;
  work.id = "vorn_2";
  work.label = "Work";
  work.status = "connected";
  auto numbers = accounts->numbers.get();
  numbers.push_back(work);
  accounts->numbers = numbers;
  sample.executor.runUntilIdle();
  // The same card object must survive the change of numbers, since the checks below go on using
  // the pointer taken before it.
  ASSERT_EQ(column->card(QString::fromStdString(id)), card);
  EXPECT_TRUE(card->showsTag());
  EXPECT_EQ(card->tagName(), QStringLiteral("Personal"));
  EXPECT_EQ(card->tagTint(), 0);

  // The order goes from first, work to work, first. The loop's own number moves from index 0 to
  // index 1, and its tint follows from 0 to 1.
  std::reverse(numbers.begin(), numbers.end());
  accounts->numbers = numbers;
  sample.executor.runUntilIdle();
  EXPECT_TRUE(card->showsTag());
  EXPECT_EQ(card->tagTint(), 1) << "the tint is the number's place";

  accounts->filter = std::optional<std::string>(first);
  sample.executor.runUntilIdle();
  EXPECT_FALSE(card->showsTag()) << "one number chosen: no tag";
}

// A card keeps its place and takes its loop's changed row, whether the store wrote it or the
// list was written from outside.
TEST_F(ColumnTest, ACardTakesItsLoopsChangedRow) {
  ASSERT_TRUE(sources.items);
  ASSERT_FALSE(column->cardIds().empty());
  const std::string id = column->cardIds().front();
  auto* card = column->card(QString::fromStdString(id));
  ASSERT_TRUE(card);
  sources.items->update(id, [](api::CommitmentRow& row) { row.title = "Renamed loop"; });
  settle();
  // The pointer is compared as well as the title: a changed row updates the existing card in
  // place, and a rebuilt card would fail here.
  ASSERT_EQ(column->card(QString::fromStdString(id)), card);
  EXPECT_EQ(card->title(), QStringLiteral("Renamed loop"));
  sources.items->yours.modify([&](auto& rows) {
    for (auto& row : rows) {
      if (row.id == id) row.title = "Edited here";
    }
  });
  settle();
  ASSERT_EQ(column->card(QString::fromStdString(id)), card);
  EXPECT_EQ(card->title(), QStringLiteral("Edited here"));
}

TEST_F(ColumnTest, DoneLeavesThenTheLoopGoes) {
  ui::testing::ListModelCheck check(*column->cards());
  const std::string id = column->cardIds().front();
  auto* card = column->card(QString::fromStdString(id));
  ASSERT_TRUE(card);
  // This fails only if all three hold at once, so it states a rule: quick actions at full opacity
  // need a lead move or a hovering pointer.
  EXPECT_FALSE(card->quickOpacity() == 1 && !card->showsLead() && !card->hovering());
  card->setHovering(true);
  EXPECT_EQ(card->quickOpacity(), 1);
  card->done();
  EXPECT_TRUE(card->leavingDone());
  EXPECT_TRUE(card->titleStruck());
  EXPECT_EQ(card->cardOpacity(), 0.75);
  // At 449 ms the finished card must still be found, because it is playing its leave; only after
  // settling do the id and the card disappear.
  sample.clock.advance(449ms);
  sample.executor.runUntilIdle();
  EXPECT_TRUE(column->card(QString::fromStdString(id)));
  settle();
  for (const auto& listed : column->cardIds()) EXPECT_NE(listed, id);
  EXPECT_EQ(column->card(QString::fromStdString(id)), nullptr);
  EXPECT_GE(column->doneCount(), 1);
  EXPECT_TRUE(column->showsDoneButton());
}

TEST_F(ColumnTest, KeysOpenTheCardAndCountLettersOnlyWithoutCommandKeys) {
  auto& navigator = sample.model->navigator();
  const std::string id = column->cardIds().front();
  auto* card = column->card(QString::fromStdString(id));
  ASSERT_TRUE(card);
  // With Control held the key is refused and left for others to handle, while Shift still counts
  // as a plain letter: "l" opens the loop's card with the later intent.
  EXPECT_FALSE(card->key(QStringLiteral("d"), Qt::ControlModifier));
  EXPECT_TRUE(card->key(QStringLiteral("l"), Qt::ShiftModifier));
  ASSERT_FALSE(navigator.layers.get().empty());
  EXPECT_EQ(navigator.layers.get().back(),
            state::Layer::itemCard(state::ItemRef::loop(id), state::CardIntent::later));
}

TEST_F(ColumnTest, EveryYoursLoopDoneGivesTheBoard) {
  // Each round finishes what is listed, over a copy of the ids because `done()` may change the
  // list during the walk. Cards still listed after settling get another round, and the cap of 20
  // turns an endless refill into a failed assertion instead of a hang.
  for (int round = 0; round < 20 && !column->cardIds().empty(); ++round) {
    for (const auto& id : std::vector(column->cardIds())) column->card(QString::fromStdString(id))->done();
    settle();
  }
  ASSERT_TRUE(column->cardIds().empty());
  EXPECT_TRUE(column->showsBoard());
  const QVariantList tiles = column->tiles();
  ASSERT_FALSE(tiles.empty());
  EXPECT_EQ(tiles.front().toMap().value(QStringLiteral("label")).toString(), QStringLiteral("done today"));
  EXPECT_TRUE(column->boardShowsMark());
  column->pressTile(QStringLiteral("done"));
  EXPECT_TRUE(column->boardShowsList());
  EXPECT_EQ(column->boardCards()->rowCount(), static_cast<int>(sources.items->handledToday.get().size()));
  // `cardIds()` is empty by now, yet `card()` still finds a loop handled today, marked as aside
  // and not open.
  auto* aside = column->card(QString::fromStdString(sources.items->handledToday.get().front().id));
  ASSERT_TRUE(aside);
  EXPECT_TRUE(aside->isAside());
  EXPECT_FALSE(aside->open());
  // The tile is a toggle: a second press on "done" closes its list and brings the mark back.
  column->pressTile(QStringLiteral("done"));
  EXPECT_TRUE(column->boardShowsMark());

  // Leaving the tab forgets the open tile.
  column->pressTile(QStringLiteral("done"));
  column->chooseTab(QStringLiteral("waiting"));
  settle();
  column->chooseTab(QStringLiteral("yours"));
  settle();
  EXPECT_TRUE(column->showsBoard());
  EXPECT_TRUE(column->boardShowsMark());
}

TEST_F(ColumnTest, ALoopsLaterPickerFromTheRootModelChoosesAPresetTime) {
  std::vector<std::chrono::system_clock::time_point> chosen;
  auto later = surfaces::loops::LoopLaterModel::from(*sample.model, sample.executor, sample.calendars,
                                                     column->cardIds().front(),
                                                     [&](auto at) { chosen.push_back(at); });
  ASSERT_TRUE(later);
  auto choices = surfaces::reminders::ReminderRules::laterChoices(later->presets(), sample.clock.wallNow(),
                                                                 design::Calendar("Europe/Berlin"), later->sleep());
  ASSERT_FALSE(choices.empty());
  // The choice runs as a task on the executor, so the callback count and the busy flag are read
  // only once it is idle.
  auto handle = spawn(sample.executor, later->later(choices.front()));
  sample.executor.runUntilIdle();
  ASSERT_EQ(chosen.size(), 1u);
  // The callback gets the preset's time after `afterTheNight` has adjusted it, not the raw `at`.
  // The calendar must be the same zone that built the choices, or the two sides could differ.
  EXPECT_EQ(chosen.front(), later->sleep().afterTheNight(choices.front().at, design::Calendar("Europe/Berlin")));
  EXPECT_FALSE(later->isBusy());
}

TEST(LoopControlLook, FollowsTheTables) {
  LoopControlLook look;
  // Settings build up from here on one object. At size 28 the check's symbol is 0.4 of it, 11.2,
  // and the cross's is 0.36, 10.08. The look stays disabled after the second step, so the return
  // from 0.38 to full opacity is due to `dismiss` alone.
  look.setProperty("size", 28.0);
  EXPECT_DOUBLE_EQ(look.symbolSize(), 11.2);
  look.setProperty("enabled", false);
  EXPECT_DOUBLE_EQ(look.opacity(), 0.38);
  look.setProperty("dismiss", true);
  EXPECT_DOUBLE_EQ(look.opacity(), 1);
  EXPECT_DOUBLE_EQ(look.symbolSize(), 10.08);
  look.setProperty("pressed", true);
  EXPECT_DOUBLE_EQ(look.pressScale(), 0.92);
}

TEST(LoopsEntry, GivesNoColumnWithoutAHome) {
  testing::DesignTestKit kit;
  // The callback supplies no home, and `columnFor` answers with null instead of building a column
  // over nothing.
  LoopsEntry entry(kit.executor, kit.clock, [] { return nullptr; });
  QObject page;
  EXPECT_EQ(entry.columnFor(&page), nullptr);
}

}  // namespace
}  // namespace vorn::ui
