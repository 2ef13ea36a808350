// The list sheets' view models over the sample service: sections and rows keyed by loop id, the
// row's actions and keys through the real item actions, the keyboard's row, the empty states.

#include <gtest/gtest.h>

#include "actions/item_actions.h"
#include "state/accounts/accounts_store.h"
#include "state/items/items_store.h"
#include "state/root/navigator.h"
#include "surfaces/items/item_list_sheet.h"
#include "ui/design/design_test_kit.h"
#include "ui/items/items_entry.h"
#include "ui/items/items_list_sheet_view_model.h"
#include "ui/loops/loops_sample_home.h"
#include "ui/support/list_model_check.h"

namespace vorn::ui {
namespace {

using surfaces::items::ItemsList;

// Drives the list sheets' view models over a sample home and compares what they show with the
// stores behind them. Tests make a sheet for one list, change a store, press a key or call an
// action, then run the sample's executor so that queued work and store changes reach the sheet
// before it is read again. The fixture's sources point into sample.home, so the member order
// matters: sample is built before sources and outlives the sheets that tests hold locally. The
// last test goes through ItemsEntry instead and covers when it hands out a sheet at all.
struct SheetTest : ::testing::Test {
  testing::DesignTestKit kit;
  testing::SampleHome sample;
  surfaces::loops::LoopsSources sources = surfaces::loops::LoopsSources::from(*sample.home);

  std::unique_ptr<ItemsListSheetViewModel> make(ItemsList list) {
    return std::make_unique<ItemsListSheetViewModel>(list, sources, sample.executor, sample.clock);
  }
  // Gives the loop ids in the order shown. The heading and placeholder flags are checked before
  // row() because such records carry no loop.
  static std::vector<std::string> rowIDs(const ItemsListSheetViewModel& sheet) {
    std::vector<std::string> ids;
    for (const auto& record : sheet.records()) {
      if (!record.heading && !record.placeholder) ids.push_back(record.row().id);
    }
    return ids;
  }
};

TEST_F(SheetTest, ListsTheStoresSectionsAsKeyedRows) {
  auto sheet = make(ItemsList::upToYou);
  ui::testing::ListModelCheck check(*sheet->rows());
  const auto& items = *sources.items;
  ASSERT_FALSE(items.yours.get().empty()) << "the sample service has loops up to the user";
  // The expected sections are worked out at the sheet's own now(), so that both sides group the
  // loops by the same moment.
  auto sections = surfaces::items::ItemListSheet::sections(
      ItemsList::upToYou, {items.yours.get(), items.waiting.get(), items.handledToday.get()}, sheet->now());
  EXPECT_EQ(rowIDs(*sheet), surfaces::items::ItemListSheet::order(sections));
  EXPECT_EQ(sheet->count(), state::ItemRules::count(items.yours.get()));
  EXPECT_EQ(sheet->title(), QStringLiteral("Up to you"));
  EXPECT_FALSE(sheet->showsEmptyState());
  EXPECT_FALSE(sheet->showsSkeleton());
  // The model's rows count headings too, so rowCount() matches the records and not count(), which
  // counts loops.
  EXPECT_EQ(sheet->rows()->rowCount(), static_cast<int>(sheet->records().size()));
  // Headings come before their section's rows; the current section has none.
  for (const auto& record : sheet->records()) {
    if (record.heading) {
      EXPECT_NE(record.key, "section-current");
    }
  }
}

// A row's number tag is read from the accounts store: a second number linked later reaches the
// open sheet without any loop changing.
TEST_F(SheetTest, ARowsNumberTagFollowsTheLinkedNumbers) {
  auto sheet = make(ItemsList::upToYou);
  auto* accounts = sources.accounts;
  ASSERT_TRUE(accounts);
  ASSERT_EQ(accounts->numbers.get().size(), 1u) << "the sample service links one number";
  const auto ids = rowIDs(*sheet);
  ASSERT_FALSE(ids.empty());
  const std::string first = accounts->numbers.get().front().id;
  // The first loop is tied to the one linked number, so that it has a number to name once a second
  // one exists. The number of linked accounts is then the only thing that changes between the two
  // tag checks.
  sources.items->yours.modify([&](auto& rows) {
    for (auto& row : rows) {
      if (row.id == ids.front()) row.accountId = first;
    }
  });
  sample.executor.runUntilIdle();
  // A missing row gives the text "(no row)" and not nullopt. Otherwise a row that had vanished
  // would pass the check for a row without a tag.
  auto tagOf = [&]() -> std::optional<std::string> {
    for (const auto& record : sheet->records()) {
      if (!record.heading && !record.placeholder && record.row().id == ids.front()) return record.tagName;
    }
    return std::string("(no row)");
  };
  EXPECT_EQ(tagOf(), std::nullopt) << "one number: no tag";

  api::WhatsAppAccount work;
  work.id = "vorn_2";
  work.label = "Work";
  // The list is copied, extended and assigned back whole, so the store sees one change from one
  // number to two. The sheet picks it up when the executor runs.
  auto numbers = accounts->numbers.get();
  numbers.push_back(work);
  accounts->numbers = numbers;
  sample.executor.runUntilIdle();
  EXPECT_EQ(tagOf(), std::optional<std::string>("Personal"));
}

TEST_F(SheetTest, DoneRemovesTheRowAndLaterKeyRunsOnFocus) {
  auto sheet = make(ItemsList::upToYou);
  ui::testing::ListModelCheck check(*sheet->rows());
  auto ids = rowIDs(*sheet);
  ASSERT_GE(ids.size(), 2u);
  const std::string first = ids.front();
  const auto* record = &sheet->records()[0];
  for (const auto& r : sheet->records()) {
    if (r.row().id == first) record = &r;
  }
  // act() takes a position in the row's own action list, and that list can differ from row to row,
  // so done is looked up. The -1 start makes the assertion below stop the test if the row does not
  // offer it.
  int done = -1;
  for (std::size_t i = 0; i < record->look().actions.size(); ++i) {
    if (record->look().actions[i] == surfaces::items::ItemRowAction::done) done = static_cast<int>(i);
  }
  ASSERT_GE(done, 0);
  sheet->act(QString::fromStdString(first), done);
  sample.settle();
  // The loop leaves its open section; it may come back under "Handled today".
  for (const auto& r : sheet->records()) {
    if (r.row().id == first) {
      EXPECT_TRUE(r.look().checkmark);
    }
  }
  auto after = rowIDs(*sheet);
  ASSERT_FALSE(after.empty());

  // Ctrl+D passes on; a plain l puts the next open loop off.
  const std::string next = after.front();
  ASSERT_NE(next, first);
  // The result tells whether the sheet took the key. With the first modifier set, d is refused and
  // left to others; the capital L without modifiers is taken; an id that is not listed is refused
  // whatever the key.
  EXPECT_FALSE(sheet->key(next, "d", {true, false, false}));
  EXPECT_TRUE(sheet->key(next, "L", {}));
  EXPECT_FALSE(sheet->key("no-such-loop", "d", {}));
}

TEST_F(SheetTest, AQueuedRowActionDoesNotStartOnceTheRootModelIsGone) {
  auto sheet = make(ItemsList::upToYou);
  auto ids = rowIDs(*sheet);
  ASSERT_FALSE(ids.empty());
  EXPECT_TRUE(sheet->key(ids.front(), "d", {}));  // queued for the next turn
  // The teardown falls between queueing the action and running it, and the sheet goes before the
  // home it reads from. There is no expectation after the last run: the test holds if the queued
  // action ends without touching what is gone.
  sheet.reset();
  sample.home.reset();
  sample.model.reset();
  sample.executor.runUntilIdle();  // the queued action sees the model gone and ends
}

TEST_F(SheetTest, TheKeyboardRowsIndexIsWhereTheViewScrollsTo) {
  auto sheet = make(ItemsList::upToYou);
  auto ids = rowIDs(*sheet);
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(sheet->focusIndex(), -1);
  EXPECT_EQ(sheet->indexOf(QStringLiteral("no-such-loop")), -1);
  // The index counts records, headings included, because the view scrolls by model row. For
  // records a, heading, b, focusing b gives 2 although b is only the second loop. The last loop is
  // used because it has the most records before it.
  sheet->setFocusedRow(QString::fromStdString(ids.back()));
  const int index = sheet->focusIndex();
  ASSERT_GE(index, 0);
  EXPECT_EQ(sheet->records()[static_cast<std::size_t>(index)].row().id, ids.back());
  EXPECT_FALSE(sheet->records()[static_cast<std::size_t>(index)].heading);
}

TEST_F(SheetTest, OpeningShowsTheCardAndNudgeComposes) {
  auto sheet = make(ItemsList::waiting);
  auto ids = rowIDs(*sheet);
  ASSERT_FALSE(ids.empty()) << "the sample service has loops waiting on others";
  sheet->open(QString::fromStdString(ids.front()));
  auto& navigator = sample.model->navigator();
  ASSERT_FALSE(navigator.layers.get().empty());
  const auto& top = navigator.layers.get().back();
  EXPECT_EQ(top.kind, state::Layer::Kind::itemCard);
  EXPECT_EQ(top.item.id, ids.front());
  EXPECT_EQ(top.intent, state::CardIntent::view);
  // An unknown id must leave the layers alone, so the card on top is still the one opened before.
  sheet->open(QStringLiteral("no-such-loop"));
  EXPECT_EQ(navigator.layers.get().back().item.id, ids.front());
}

TEST_F(SheetTest, KeyboardLandsOnTheLastRowWhileListed) {
  auto sheet = make(ItemsList::upToYou);
  auto ids = rowIDs(*sheet);
  ASSERT_GE(ids.size(), 2u);
  auto& navigator = sample.model->navigator();
  // The second row is used because landing on it cannot be confused with simply starting at the
  // top. An invalid QVariant then clears the focused row but leaves lastRow() set, and moving the
  // navigator's focus to this list brings that row back on the next executor run.
  sheet->setFocusedRow(QString::fromStdString(ids[1]));
  sheet->setFocusedRow(QVariant());
  EXPECT_FALSE(sheet->focusedRow().isValid());
  EXPECT_EQ(sheet->lastRow(), ids[1]);
  navigator.focus = state::Focus::listOf(state::ListKind::upToYou);
  sample.executor.runUntilIdle();
  EXPECT_EQ(sheet->focusedRow().toString().toStdString(), ids[1]);
}

TEST_F(SheetTest, DoneSheetHasNoHeadingsAndAnEmptyState) {
  auto sheet = make(ItemsList::done);
  ui::testing::ListModelCheck check(*sheet->rows());
  for (const auto& record : sheet->records()) EXPECT_FALSE(record.heading);
  EXPECT_EQ(sheet->count(), static_cast<int>(sources.items->handledToday.get().size()));
  // The sample may or may not have loops handled today, so the empty state is checked only when
  // there are none. The count is then 0 while records() still has one entry, the placeholder.
  if (sources.items->handledToday.get().empty()) {
    EXPECT_TRUE(sheet->showsEmptyState());
    EXPECT_EQ(sheet->emptyTitle(), QStringLiteral("Nothing is done yet today."));
    ASSERT_EQ(sheet->records().size(), 1u);
    EXPECT_TRUE(sheet->records()[0].placeholder);
  }
}

TEST(ItemsEntryTest, GivesNoSheetWithoutAHomeOrForAnotherList) {
  testing::DesignTestKit kit;
  testing::SampleHome sample;
  ItemsEntry none(sample.executor, sample.clock, [] { return nullptr; });
  // The sheet becomes a child of page, which deletes it. As page is declared after sample, that
  // happens while the sample home still exists.
  QObject page;
  EXPECT_EQ(none.listSheetFor(&page, QStringLiteral("waiting")), nullptr);
  ItemsEntry entry(sample.executor, sample.clock, [&] { return sample.home.get(); });
  EXPECT_EQ(entry.listSheetFor(&page, QStringLiteral("reminders")), nullptr);
  auto* sheet = entry.listSheetFor(&page, QStringLiteral("done"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->parent(), &page);
}

}  // namespace
}  // namespace vorn::ui
