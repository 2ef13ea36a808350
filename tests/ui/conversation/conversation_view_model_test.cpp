// The transcript over the conversation model on the sample service: rows by turn id under
// ListModelCheck (a delta changes one row, a reveal inserts at the top, a new turn appends), and
// the view offscreen: Ctrl+Return sends only the newest draft, a first question asks, the pill
// follows wheel scrolls and deltas and jumps back on the snappy spring (the reduced ease under
// reduce motion), hovering shows the stamp, a second press clears the rating, a person choice's
// mark animating (a plain fade under reduce motion), the number menu's kit popup opening and
// picking, the sources line cut only where its row has no room for it.

#include <QDateTime>
#include <QFontMetricsF>
#include <QQmlListReference>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "design/motion.h"
#include "state/items/item_rules.h"
#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"
#include "ui/support/kit_press.h"
#include "ui/support/list_model_check.h"
#include "ui/conversation/conversation_test_root.h"
#include "vorn_qml_plugins.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForRest;

using namespace std::chrono_literals;
using Turn = state::ChatStore::Turn;
using Root = testing::ConversationTestRoot;
using Phase = state::ChatStore::Draft::Phase;

// Builds turns oldest first, with ids "t0", "t1" and so on, a minute apart and the last one at
// `newest`. With a count of 3, t0 stands at two minutes before, t1 at one minute before and t2 at
// `newest` itself. Tests rely on this order when they call `back()` the newest turn.
std::vector<Turn> turnsAt(Root::Instant newest, int count) {
  std::vector<Turn> turns;
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    std::string id = "t";
    std::string question = "Question ";
    std::string answer = "Answer number ";
    answer.append(n).append(".\n\n- one\n- two");
    // `append` returns the string it extends, so the id and the question are finished inside the
    // call. Each argument touches its own string and `n` stays as it is, so the order in which the
    // arguments are evaluated makes no difference.
    turns.push_back(Root::answered(id.append(n), newest - std::chrono::minutes(count - 1 - i), question.append(n), answer));
  }
  return turns;
}

// Makes just the confirmation half of a draft. A turn also needs an entry in its `drafts` map
// under the same id, which the callers here add with the phase they want to start from.
client::ChatConfirmation draft(std::string id, std::string to) {
  client::ChatConfirmation c;
  c.id = std::move(id);
  c.kind = "whatsapp";
  c.recipient = std::move(to);
  c.text = "On my way";
  c.status = "draft";
  return c;
}

// Rows are tested here without a window or QML. The test framework makes a new fixture, and so a
// new root, for each test, and `settle` runs before the body so that no start-up work is mixed in
// with the changes a test counts.
class TranscriptRowsTest : public ::testing::Test {
 protected:
  void SetUp() override { root.settle(); }
  Root root;
};

TEST_F(TranscriptRowsTest, DeltasChangeOneRowAndNewTurnsAppend) {
  root.chat.turns = turnsAt(root.clock.wallNow(), 3);
  auto& rows = *root.transcript.turns();
  // The check and both spies are attached after the three turns are in place, so they see just the
  // changes made below and not the rows of the first fill.
  testing::ListModelCheck check(rows);
  QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
  QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
  for (int i = 0; i < 50; ++i) {
    root.chat.turns.modify([&](std::vector<Turn>& turns) { turns.back().text += " more"; });
  }
  EXPECT_EQ(inserted.count(), 0);
  // Fifty edits must give exactly fifty signals. Fewer would mean a delta was lost or merged, and
  // more would mean that one delta redraws something twice.
  ASSERT_EQ(changed.count(), 50);
  for (const auto& args : changed) {
    // The first two arguments of `dataChanged` are the top left and bottom right index. Both must
    // be row 2, the last of rows 0 to 2, so that a delta to the newest answer leaves the rows
    // above it alone.
    EXPECT_EQ(args.at(0).toModelIndex().row(), 2);
    EXPECT_EQ(args.at(1).toModelIndex().row(), 2);
  }
  root.chat.turns.modify([&](std::vector<Turn>& turns) {
    turns.push_back(Root::answered("new", root.clock.wallNow(), "And now?", ""));
  });
  ASSERT_EQ(inserted.count(), 1);
  // Argument 1 of `rowsInserted` is the first new row, after the parent index. Row 3 follows rows
  // 0 to 2, which shows an append and not a reset or an insertion elsewhere.
  EXPECT_EQ(inserted.at(0).at(1).toInt(), 3);
  EXPECT_EQ(rows.rowCount(), 4);
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();
}

TEST_F(TranscriptRowsTest, ARevealInsertsTwentyRowsAtTheTop) {
  root.chat.turns = turnsAt(root.clock.wallNow(), 45);
  auto& rows = *root.transcript.turns();
  // Of the 45 turns 20 have rows at first, which leaves 25 to be revealed.
  EXPECT_EQ(rows.rowCount(), 20);
  testing::ListModelCheck check(rows);
  QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
  // The transcript must not be following its end here, so the scroll state is set before any
  // geometry is reported.
  root.conversation.scroll = state::ConversationScroll{false, false, false};
  // The two reports differ only in their first number, which falls from 2000 to 40. Together they
  // must cause a single insertion: a reveal on both reports would give two and fail the count
  // below.
  root.transcript.reportGeometry({2000, 6000, 500, 0});
  root.transcript.reportGeometry({40, 6000, 500, 0});
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
  // Arguments 1 and 2 are the first and last new row, both inclusive, so 0 to 19 is twenty rows.
  // The count goes from 20 to 40, and 5 of the 45 turns still have no row.
  EXPECT_EQ(inserted.at(0).at(2).toInt(), 19);
  EXPECT_EQ(rows.rowCount(), 40);
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();
}

// Compares addresses, not contents: the lookup by turn id must hand back the same object as long
// as the turn is in the list, and null once it has left.
TEST_F(TranscriptRowsTest, TurnViewModelsStayWhileTheirTurnIsShown) {
  root.chat.turns = turnsAt(root.clock.wallNow(), 3);
  TurnViewModel* first = root.transcript.turnViewModel("t1");
  ASSERT_NE(first, nullptr);
  // One change concerns t1's own open state and the next a different turn's text. Neither may
  // replace the view model of t1, since a view bound to the old object would lose it.
  root.conversation.openSources.modify([](std::set<std::string>& open) { open.insert("t1"); });
  root.chat.turns.modify([&](std::vector<Turn>& turns) { turns.back().text += "!"; });
  EXPECT_EQ(root.transcript.turnViewModel("t1"), first);
  // The last turn is copied into a temporary vector before the assignment replaces the list it
  // came from. Only t2 is left afterwards, so the lookup of t1 must give null and `first` is not
  // used again.
  root.chat.turns = std::vector<Turn>{root.chat.turns.get().back()};
  EXPECT_EQ(root.transcript.turnViewModel("t1"), nullptr);
}

TEST_F(TranscriptRowsTest, UndoShowsBeforeItsEndUnderAFixedNowAndOpenStatesLiveInTheModel) {
  auto now = root.clock.wallNow();
  auto turn = Root::answered("u1", now - 10s, "Tick off rent", "Done.");
  turn.response->did = {"Ticked off rent"};
  // The undo ends at now + 100 s, and the two fixed times below stand on either side of that
  // limit. At 99 s it is still offered, at exactly 100 s it is not, so the end itself no longer
  // counts as inside.
  turn.undo = state::ChatStore::UndoState::available("tok", now + 100s);
  turn.response->cites = {{"msg:1", "whatsapp", "Ann", std::string("Paid"), std::nullopt, std::nullopt}};
  root.chat.turns = std::vector<Turn>{turn};
  TurnViewModel* vm = root.transcript.turnViewModel("u1");
  ASSERT_NE(vm, nullptr);
  // The fixed now is handed over as a `QVariant` holding a `QDateTime`, so the clock's instant is
  // first turned into whole milliseconds since the epoch.
  auto at = [](Root::Instant t) {
    return QVariant(QDateTime::fromMSecsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count()));
  };
  root.transcript.setFixedNow(at(now + 99s));
  EXPECT_TRUE(vm->changes().value("showsUndo").toBool());
  EXPECT_FALSE(vm->changes().value("ticks").toBool());  // a fixed now needs no refresh
  root.transcript.setFixedNow(at(now + 100s));
  EXPECT_FALSE(vm->changes().value("showsUndo").toBool());

  // The sources stay open when the turn's view model is made anew.
  ASSERT_TRUE(vm->hasSources());
  vm->toggleSources();
  EXPECT_TRUE(vm->sourcesOpen());
  // Emptying the list drops the turn's view model, so `vm` must not be used from here on. The same
  // turn then comes back under the same id, and the last check looks its view model up afresh.
  root.chat.turns = std::vector<Turn>{};
  root.chat.turns = std::vector<Turn>{turn};
  EXPECT_TRUE(root.transcript.turnViewModel("u1")->sourcesOpen());
}

// The answer carries its own copy of the reminder, and the store may later hold another under the
// same id. The card starts from the answer's copy and must switch to the store's title without any
// change to the turn.
TEST_F(TranscriptRowsTest, AReminderUnderAnAnswerShowsTheStoresCopyAsItChanges) {
  auto now = root.clock.wallNow();
  auto turn = Root::answered("m1", now - 10s, "Remind me to call the bank", "Made a reminder.");
  api::ReminderItem made;
  made.id = "r1";
  made.title = "Call the bank";
  turn.response->reminders = {made};
  root.chat.turns = std::vector<Turn>{turn};
  root.settle();
  TurnViewModel* vm = root.transcript.turnViewModel("m1");
  ASSERT_NE(vm, nullptr);
  ASSERT_EQ(vm->reminders().size(), 1);
  EXPECT_EQ(vm->reminders().front().toMap().value("title").toString(), QStringLiteral("Call the bank"));

  // The spy starts after the first `settle`, so it counts only what the rename causes. At least
  // one signal is asked for, because the number of signals one store change gives is not part of
  // the rule.
  QSignalSpy changed(vm, &TurnViewModel::changed);
  api::ReminderItem renamed = made;
  renamed.title = "Call the bank about the card";
  renamed.kind = api::ReminderKind("nudge");
  renamed.state = api::ReminderState("scheduled");
  // The renamed reminder keeps the id "r1", which is what ties it to the card. The turn in the
  // chat store still holds the old title, so the new one can come only from the reminders store.
  root.conversation.reminders.place(renamed);
  root.settle();
  EXPECT_GE(changed.count(), 1) << "a change in the reminders store reaches the answer's card";
  EXPECT_EQ(vm->reminders().front().toMap().value("title").toString(), QStringLiteral("Call the bank about the card"));
}

// The loops under an answer are the store's live rows: a loop closed after the answer leaves
// its row under that answer, and the turn's view model tells its view.
TEST_F(TranscriptRowsTest, ALoopClosedAfterTheAnswerLeavesItsRowUnderIt) {
  state::ItemsStore& items = root.conversation.items;
  // The load is started here and finished by `settle`. The phase is asserted before `all` is read,
  // since otherwise a failed load would look like a sample without open loops.
  items.reload();
  root.settle();
  ASSERT_EQ(items.phase->kind, state::LoadPhase::Kind::loaded);
  std::vector<api::CommitmentRow> open;
  for (const auto& row : items.all.get()) {
    // A loop is taken as open only when both its status and its lifecycle state say so. A row with
    // status "open" but a terminal lifecycle state is left out.
    if (row.status == "open" && !state::ItemRules::isTerminal(row.lifecycleState)) open.push_back(row);
  }
  ASSERT_GE(open.size(), 2u) << "the sample has open loops";
  auto turn = Root::answered("m1", root.clock.wallNow() - 10s, "What is open with Ana?", "Two things.");
  turn.response->loops = {open[0], open[1]};
  root.chat.turns = std::vector<Turn>{turn};
  root.settle();
  TurnViewModel* vm = root.transcript.turnViewModel("m1");
  ASSERT_NE(vm, nullptr);
  // Reads the rows anew on each call, so the same helper gives the state before and after the
  // close. The ids come back in row order, and the comparison checks that order too.
  auto ids = [vm] {
    QStringList out;
    for (const auto& item : vm->items()) out << item.toMap().value("id").toString();
    return out;
  };
  ASSERT_EQ(ids(), QStringList({QString::fromStdString(open[0].id), QString::fromStdString(open[1].id)}));

  QSignalSpy changed(vm, &TurnViewModel::changed);
  // The close goes to the items store and the turn is not touched: its response still lists both
  // loops. The row can leave only because the view model reads the live state of each loop.
  items.markClosed(open[0].id, "you", "done");
  root.settle();
  EXPECT_GE(changed.count(), 1) << "the close reaches the answer";
  EXPECT_EQ(ids(), QStringList({QString::fromStdString(open[1].id)})) << "the closed loop's row left; the other stays";
}

// The smallest page that holds the view. `conversation` is a required property, so the page cannot
// be created without it, and its 760 by 700 size matches the window, which the spacing tests use
// in their sums.
constexpr const char* kPage = R"(
import QtQuick
import Vorn.Conversation
Item {
    id: page
    required property ConversationViewModel conversation
    width: 760
    height: 700
    ConversationView { objectName: "view"; anchors.fill: parent; conversation: page.conversation }
}
)";

// Runs the real view in a window over the same kind of root as the row tests. The usual course is
// to fill the chat store, call `build`, act through the window or a view model, let `turn` or a
// wait carry the effects through, and then read properties of items found by object name.
class ConversationViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.settle();
    // The import path must be known before `build` compiles the page, because the page imports
    // Vorn.Conversation from the resources.
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    window.resize(760, 700);
  }
  // Deletes the page while the window, the engine and the root it binds to are still alive.
  void TearDown() override { page.reset(); }
  // Creates the page, hangs it in the window and waits until the window is exposed. It can be
  // called again within a test, as the tests that loop over cases do: the new page is created
  // first and `reset` then deletes the old one. It returns void because the ASSERT macros need
  // that.
  void build() {
    QQmlComponent component(&engine);
    // The URL is only the base for imports and error messages. The source comes from `kPage`, and
    // no file of that name is read.
    component.setData(kPage, QUrl(QStringLiteral("file:///conversation_page.qml")));
    page.reset(component.createWithInitialProperties(
        {{QStringLiteral("conversation"), QVariant::fromValue(&root.transcript)}}));
    ASSERT_TRUE(page) << component.errorString().toStdString();
    // `setParentItem` puts the page in the visual tree but gives the window no ownership. The page
    // is still deleted by the `unique_ptr`.
    qobject_cast<QQuickItem*>(page.get())->setParentItem(window.contentItem());
    window.show();
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    turn();
  }
  // Qt events and the executor's tasks can each queue work for the other, for example a click that
  // starts a task whose result changes rows. Three alternating rounds carry such a chain through,
  // and the last call delivers what the final task posted. It does not wait for animations; that
  // needs `waitForRest` or `qWaitFor`.
  void turn() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      root.executor.runUntilIdle();
    }
    QCoreApplication::processEvents();
  }
  // Every item under one, through the visual tree (delegates included).
  static std::vector<QQuickItem*> items(QQuickItem* top) {
    std::vector<QQuickItem*> out{top};
    // The vector is both the result and the queue of a breadth-first walk. It is stepped through
    // by index because `push_back` may move its storage, which would break an iterator.
    for (std::size_t i = 0; i < out.size(); ++i) {
      for (auto* child : out[i]->childItems()) out.push_back(child);
    }
    return out;
  }
  // Gives the first match in breadth-first order, or null. Hidden items are found as well, which
  // is why tests check `isVisible` on their own. Where several turns carry the same object name,
  // use `inside` or walk `items` instead.
  QQuickItem* find(const QString& name) const {
    for (auto* item : items(window.contentItem())) {
      if (item->objectName() == name) return item;
    }
    return nullptr;
  }
  // Waits for motion to end before it works out the centre, since an item still moving would be
  // somewhere else when the press lands. It runs `turn` afterwards, so effects that need no
  // animation can be read at once.
  void click(QQuickItem* item) {
    ASSERT_TRUE(waitForRest(window));
    QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    turn();
  }

  // Waits out the pill's jump; the list then stands at its end.
  void settleJump(QQuickItem* list) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !root.transcript.jumping(); }, 20000));
    double y = list->property("contentY").toDouble();
    // The place where the jump stopped was read just before. Moving the list to its true end must
    // then shift it by no more than 1, which shows that the jump itself arrived there.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    EXPECT_NEAR(list->property("contentY").toDouble(), y, 1.0);
  }
  // The same search as `find`, limited to one item's subtree, for names that appear once per card
  // or turn. The top item counts too, and null means no match.
  static QQuickItem* inside(QQuickItem* top, const QString& name) {
    for (auto* item : items(top)) {
      if (item->objectName() == name) return item;
    }
    return nullptr;
  }
  // Both values start at 1, the value at rest, so something that never dips below it still reads 1
  // at the end.
  struct Seen {
    double smallestScale = 1;
    double faintest = 1;
  };
  // The smallest scale and opacity a transition's content shows on each turn until the
  // window's motion ends.
  Seen watch(QQuickItem* content) {
    Seen seen;
    QQmlListReference transforms(content, "transform");
    // Content without a transform has no scale to read, and `smallestScale` then stays at 1.
    QObject* scale = transforms.count() > 0 ? transforms.at(0) : nullptr;
    testing::MotionScan motion;
    // The wait calls its predicate again and again, and each call takes a sample before it asks
    // whether the motion is over. Frames between two calls can be missed, so the tests compare
    // against loose limits and not the exact start values.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          if (scale) seen.smallestScale = std::min(seen.smallestScale, scale->property("xScale").toDouble());
          seen.faintest = std::min(seen.faintest, content->opacity());
          return motion.atRest(window);
        },
        20000));
    return seen;
  }

  // Members are destroyed in reverse order, so the root, which the page's bindings read, goes last
  // and the engine outlives the window and the page. Keep this order when adding members.
  Root root;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QObject> page;
};

TEST_F(ConversationViewTest, OnlyTheNewestDraftTakesCtrlReturn) {
  auto turns = turnsAt(root.clock.wallNow(), 2);
  turns[0].response->confirmations = {draft("older", "Ann")};
  // The draft's phase is kept in the turn under the confirmation's id. Both drafts start in the
  // same phase, so only their age can decide which of them the key sends.
  turns[0].drafts["older"] = {Phase::draft, std::nullopt};
  turns[1].response->confirmations = {draft("newer", "Ben")};
  turns[1].drafts["newer"] = {Phase::draft, std::nullopt};
  root.chat.turns = turns;
  build();
  QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
  turn();
  const auto& now = root.chat.turns.get();
  // The newest draft only has to have left the `draft` phase, since how far the send has come
  // after one `turn` is not the point. The older one must not have moved at all.
  EXPECT_NE(now[1].drafts.at("newer").phase, Phase::draft);
  EXPECT_EQ(now[0].drafts.at("older").phase, Phase::draft);
}

TEST_F(ConversationViewTest, AFirstQuestionAsksAndShowsTheConversation) {
  root.chat.turns = std::vector<Turn>{};
  // An empty list alone could also mean that nothing has been loaded yet. With the phase set to
  // loaded, the chat is known to be empty and the welcome shows.
  root.chat.phase = state::LoadPhase::loaded();
  build();
  ASSERT_TRUE(find(QStringLiteral("welcome"))->isVisible());
  QQuickItem* question = nullptr;
  for (auto* item : items(window.contentItem())) {
    if (item->objectName() == QStringLiteral("firstQuestion") &&
        item->property("text").toString() == QStringLiteral("What's on today?")) {
      question = item;
    }
  }
  ASSERT_TRUE(question);
  click(question);
  ASSERT_EQ(root.chat.turns.get().size(), 1u);
  EXPECT_EQ(root.chat.turns.get().front().question, "What's on today?");
  // Asking must also bring the conversation into view. That is checked in the navigator's layers,
  // wherever in the stack the conversation stands.
  const auto& layers = root.model->navigator().layers.get();
  EXPECT_TRUE(std::any_of(layers.begin(), layers.end(),
                          [](const state::Layer& l) { return l.kind == state::Layer::Kind::conversation; }));
}

TEST_F(ConversationViewTest, ThePillFollowsWheelScrollsAndDeltas) {
  root.chat.turns = turnsAt(root.clock.wallNow(), 12);
  build();
  auto* list = find(QStringLiteral("transcript"));
  ASSERT_TRUE(list);
  auto* pill = find(QStringLiteral("pill"));
  ASSERT_TRUE(pill);
  EXPECT_FALSE(pill->isVisible());
  // The pill sits inside a transition whose content fades. Its opacity is kept at hand because,
  // further down, the pill must have fully appeared before it is pressed a second time.
  auto* content = inside(find(QStringLiteral("pillTransition")), QStringLiteral("transitionContent"));
  ASSERT_TRUE(content);
  QPointF centre = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
  for (int i = 0; i < 6; ++i) {
    // An angle of 120 is one notch of a common wheel, and a positive value scrolls up, away from
    // the end. Six notches over twelve turns move the list far enough for the pill to show.
    QWheelEvent wheel(centre, window.mapToGlobal(centre), QPoint(0, 0), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &wheel);
    turn();
  }
  ASSERT_TRUE(waitForRest(window));  // the list's wheel flick plays out
  turn();
  ASSERT_TRUE(pill->isVisible()) << list->property("contentY").toDouble() << " of " << list->property("contentHeight").toDouble();
  EXPECT_EQ(pill->property("title").toString(), QStringLiteral("Latest"));
  // The newest answer finishes and grows while the reader is scrolled away. The pill must stay and
  // change its title from "Latest" to "New response".
  root.chat.turns.modify([](std::vector<Turn>& turns) {
    turns.back().isAnswering = false;
    turns.back().text += " And one more line.";
  });
  turn();
  EXPECT_EQ(pill->property("title").toString(), QStringLiteral("New response"));
  root.clock.advance(1s);  // the wheel is long over when the pill is pressed
  // A slow build may finish a jump before the test looks: the spy sees it start.
  QSignalSpy jumps(&root.transcript, &ConversationViewModel::jumpingChanged);
  click(pill);
  EXPECT_TRUE(root.conversation.scroll.get().following);
  EXPECT_FALSE(root.transcript.pillShown());
  // The pill leaves with the appear transition while the jump runs on the snappy spring and
  // ends at the transcript's end.
  EXPECT_GE(jumps.count(), 1);
  // The duration is compared with the design preset converted to milliseconds, so changing the
  // preset does not break the test but using a different one does.
  EXPECT_EQ(root.transcript.jumpDuration(), toMilliseconds(design::animation(design::VornMotion::snappy)));
  settleJump(list);
  EXPECT_FALSE(pill->isVisible());

  // Under reduce motion the jump takes the reduced ease.
  DesignEnvironmentAttached::of(page.get())->setReduceMotionOverride(true);
  // A `ListView` may have its first row at a position other than 0, as it estimates heights of
  // rows not yet created. `originY` is the real top, so the jump starts as far from the end as it
  // can.
  list->setProperty("contentY", list->property("originY"));
  root.conversation.scroll = state::ConversationScroll{false, false, false};
  turn();
  // The pill is appearing again, and a press during its fade would start the second jump before
  // the transition has ended.
  EXPECT_TRUE(QTest::qWaitFor([&] { return content->opacity() >= 1; }, 20000));
  ASSERT_TRUE(pill->isVisible());
  jumps.clear();
  click(pill);
  EXPECT_GE(jumps.count(), 1);
  EXPECT_EQ(root.transcript.jumpDuration(), toMilliseconds(design::Animations::reduced()));
  settleJump(list);
}

TEST_F(ConversationViewTest, HoveringShowsTheStampAndASecondThumbClears) {
  root.chat.turns = turnsAt(root.clock.wallNow(), 1);
  build();
  auto* stamp = find(QStringLiteral("stamp"));
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->opacity(), 0);
  // Over the turn, beside the question's bubble.
  QQuickItem* row = stamp->parentItem();
  // The pointer is first put in the window's corner, so the next move is a real entry into the row
  // wherever the pointer stood before.
  QTest::mouseMove(&window, QPoint(1, 1));
  QTest::mouseMove(&window, row->mapToScene(QPointF(5, row->height() / 2)).toPoint());
  ASSERT_TRUE(waitForRest(window));
  turn();
  // It fades in on the quick preset.
  EXPECT_TRUE(QTest::qWaitFor([&] { return stamp->opacity() >= 1; }, 20000));
  ASSERT_EQ(stamp->opacity(), 1);
  EXPECT_FALSE(stamp->property("text").toString().isEmpty());

  auto* up = find(QStringLiteral("hand.thumbsup"));
  ASSERT_TRUE(up);
  click(up);
  EXPECT_EQ(root.chat.turns.get().back().rating, state::ChatStore::Rating::up);
  up = find(QStringLiteral("hand.thumbsup"));  // the thumbs are drawn anew for the rating
  ASSERT_TRUE(up);
  click(up);
  // The rating is optional: false here means that no rating is set, not that the answer was rated
  // down.
  EXPECT_FALSE(root.chat.turns.get().back().rating);
}

TEST_F(ConversationViewTest, MarkingAPersonAnimatesAndUnderReduceMotionOnlyFades) {
  auto now = root.clock.wallNow();
  std::vector<Turn> turns;
  // Two like turns are needed because a mark changes its card. The first card is used up by the
  // spring motion, and the second is still unmarked for the run under reduce motion.
  for (const char* id : {"p1", "p2"}) {
    Turn t = Root::answered(id, now - 2min, "Message Sam", "Which Sam?");
    t.response->choose = Root::twoSams();
    turns.push_back(t);
  }
  root.chat.turns = turns;
  build();
  std::vector<QQuickItem*> cards;
  for (auto* item : items(window.contentItem())) {
    // The card itself is reached from its message row, two parents up. If the nesting of the card
    // changes, this step and the searches inside the cards change with it.
    if (item->objectName() == QStringLiteral("choiceMessage")) cards.push_back(item->parentItem()->parentItem());
  }
  ASSERT_EQ(cards.size(), 2u);

  // Presses without `click`, which would run `turn` afterwards and could let the first frames
  // pass. `watch` has to begin straight after the press to see the content small or faint.
  auto mark = [&](QQuickItem* card) {
    QQuickItem* row = inside(card, QStringLiteral("choiceRow"));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                      row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
  };
  auto* number = inside(cards[0], QStringLiteral("choiceNumber"));
  auto* message = inside(inside(cards[0], QStringLiteral("choiceMessage")), QStringLiteral("transitionContent"));
  ASSERT_TRUE(number && message);
  EXPECT_EQ(number->height(), 0);
  EXPECT_FALSE(message->isVisible());

  // The snappy motion: the number's line opens and the message row grows in from 98 %.
  mark(cards[0]);
  Seen spring = watch(message);
  // The scale starts at 0.98 and grows to 1, so a single sample below 0.999 proves that it moved.
  EXPECT_LT(spring.smallestScale, 0.999);
  EXPECT_GT(number->height(), 0);
  EXPECT_TRUE(message->isVisible());
  EXPECT_DOUBLE_EQ(message->opacity(), 1);
  EXPECT_TRUE(inside(cards[0], QStringLiteral("message"))->property("title").toString().startsWith("Message Sam"));

  // Reduce motion: the message row fades in and its scale stands still.
  DesignEnvironmentAttached::of(page.get())->setReduceMotionOverride(true);
  // Lets the changed setting reach the view before the second card is marked, so that its motion
  // starts under the new rule.
  turn();
  auto* second = inside(inside(cards[1], QStringLiteral("choiceMessage")), QStringLiteral("transitionContent"));
  mark(cards[1]);
  Seen reduced = watch(second);
  EXPECT_DOUBLE_EQ(reduced.smallestScale, 1);
  EXPECT_LT(reduced.faintest, 0.9);
  EXPECT_TRUE(second->isVisible());
  EXPECT_DOUBLE_EQ(second->opacity(), 1);
}

// The sources line, the thumbs, the changes headline, the person rows and the first questions
// are kit buttons: the pointing hand, Tab with its ring, Space, Return and the press action.
TEST_F(ConversationViewTest, EveryControlOfATurnIsAKitButton) {
  auto now = root.clock.wallNow();
  auto summary = Root::answered("k1", now - 30s, "What changed?", "Three things.");
  summary.response->did = {"Ticked off rent", "Moved the call", "Made a reminder"};
  summary.response->cites = {{"msg:1", "whatsapp", "Ann", std::string("Paid"), std::nullopt, std::nullopt}};
  auto chooser = Root::answered("k2", now - 20s, "Message Sam", "Which Sam?");
  chooser.response->choose = Root::twoSams();
  root.chat.turns = std::vector<Turn>{summary, chooser};
  build();
  TurnViewModel* vm = root.transcript.turnViewModel("k1");
  ASSERT_TRUE(vm);

  QQuickItem* sources = nullptr;
  for (auto* item : items(window.contentItem())) {
    // The text alone might match a label inside the button, so the item must also have the look of
    // a pressable kit control.
    if (testing::pressableLook(item) && item->property("text").toString() == vm->sourceWords()) sources = item;
  }
  ASSERT_TRUE(sources);
  testing::expectKitButton(window, sources, vm->sourceWords());
  EXPECT_TRUE(vm->sourcesOpen());  // three presses: open, closed, open
  // Closes the list again after the three presses left it open, so that the controls tested next
  // stand in the short layout.
  vm->toggleSources();

  // The thumbs are drawn anew for each rating: up, cleared, up.
  testing::expectKitButton(
      window, [&] { turn(); return find(QStringLiteral("hand.thumbsup")); }, QStringLiteral("Good answer"));
  EXPECT_EQ(root.chat.turns.get().front().rating, state::ChatStore::Rating::up);

  QQuickItem* headline = find(QStringLiteral("headline"));
  ASSERT_TRUE(headline && headline->isVisible());
  testing::expectKitButton(window, headline, vm->changes().value("headlineLabel").toString());
  EXPECT_TRUE(vm->changes().value("open").toBool());

  std::vector<QQuickItem*> rows;
  for (auto* item : items(window.contentItem())) {
    if (item->objectName() == QStringLiteral("choiceRow")) rows.push_back(item);
  }
  ASSERT_EQ(rows.size(), 2u);
  // The walk over the tree promises nothing about position on screen, so the rows are put in order
  // from top to bottom before the gap between them is measured.
  std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
  EXPECT_DOUBLE_EQ(rows[1]->y() - rows[0]->y() - rows[0]->height(), 2);  // rows 2 pt apart
  testing::expectKitButton(window, rows[1], QStringLiteral("Sam Reed"));
  EXPECT_TRUE(inside(rows[1]->parentItem()->parentItem(), QStringLiteral("message"))->property("title").toString().contains("Sam"));
}

// A long sources line is cut at its tail with the chevron still in view, a cited line keeps to
// three lines ending in an ellipsis, and the booking line is set in the plain voice.
TEST_F(ConversationViewTest, TheFooterKeepsItsChevronAndCitedLinesStopAtThree) {
  auto now = root.clock.wallNow();
  auto answer = Root::answered("f1", now - 30s, "Who wrote?", "They did.");
  // Each name is over 90 letters long, so the three senders cannot fit the 760 wide page and the
  // sources line has to be cut.
  const std::string longName(90, 'A');
  std::string longDetail;
  for (int i = 0; i < 60; ++i) longDetail += "every word of the message ";
  answer.response->cites = {{"msg:1", "whatsapp", longName + " One", longDetail, std::nullopt, std::nullopt},
                          {"msg:2", "whatsapp", longName + " Two", std::string("Two"), std::nullopt, std::nullopt},
                          {"msg:3", "whatsapp", longName + " Three", std::string("Three"), std::nullopt, std::nullopt}};
  root.chat.turns = std::vector<Turn>{answer};
  build();
  TurnViewModel* vm = root.transcript.turnViewModel("f1");
  ASSERT_TRUE(vm);
  QQuickItem* words = find(QStringLiteral("sourceWords"));
  QQuickItem* chevron = find(QStringLiteral("sourceChevron"));
  ASSERT_TRUE(words && chevron);
  EXPECT_TRUE(words->property("truncated").toBool());
  const QRectF mark = chevron->mapRectToScene(QRectF(0, 0, chevron->width(), chevron->height()));
  const QRectF list = find(QStringLiteral("transcript"))->mapRectToScene(QRectF(0, 0, 760, 700));
  EXPECT_TRUE(chevron->isVisible());
  EXPECT_LT(mark.right(), list.right() - 16);

  vm->toggleSources();
  turn();
  QQuickItem* cited = nullptr;
  for (auto* item : items(window.contentItem())) {
    // Only the first source has a long detail. The others read "Two" and "Three", so a length
    // above 100 picks the right line even after it has been shortened.
    if (item->objectName() == QStringLiteral("citedLine") && item->property("text").toString().size() > 100) cited = item;
  }
  ASSERT_TRUE(cited);
  // Eliding on drawing leaves a text item's `text` as it was. Finding the ellipsis in the property
  // shows that the string itself was shortened.
  EXPECT_TRUE(cited->property("text").toString().endsWith(QChar(0x2026)));
  EXPECT_LE(cited->property("lineCount").toInt(), 3);
}

// The sources line runs whole whenever the footer's row has room for it beside the thumbs, 12 pt
// apart, and is cut at its tail only when it has not; its chevron stays in view in every case.
TEST_F(ConversationViewTest, TheSourcesLineIsCutOnlyWhenTheRowHasNoRoom) {
  auto now = root.clock.wallNow();
  // An answer without words has no thumbs: its line has the whole row.
  auto answer = [&](const std::string& id, const std::string& label, bool rated) {
    auto turn = Root::answered(id, now - 30s, "Who wrote?", rated ? "They did." : "");
    turn.response->cites = {{"msg:" + id, "whatsapp", label, std::string("Paid"), std::nullopt, std::nullopt}};
    return turn;
  };
  // A first short answer serves only as a probe: the widths of its row, chevron and thumbs give
  // the limits from which the labels of the real cases are made.
  root.chat.turns = std::vector<Turn>{answer("probe", "Ann", true)};
  build();
  ASSERT_TRUE(waitForRest(window));
  // The room the words have: the row less the chevron with its 4 pt, and the thumbs with the 12 pt
  // before them. A label that just fits it comes within a letter of it.
  QQuickItem* probeWords = find(QStringLiteral("sourceWords"));
  QQuickItem* probeChevron = find(QStringLiteral("sourceChevron"));
  QQuickItem* thumbs = find(QStringLiteral("hand.thumbsup"))->parentItem();
  ASSERT_TRUE(probeWords && probeChevron && thumbs);
  const double row = thumbs->parentItem()->width();
  // With a row of 600, a chevron of 10 and thumbs of 50, the words would have 600 - 4 - 10 = 586
  // alone and 586 - 12 - 50 = 524 beside the thumbs.
  const double room = row - 4 - probeChevron->width();
  const double besideThumbs = room - 12 - thumbs->width();
  // The font is taken from the words item itself, since widths measured in another font would not
  // match what is drawn.
  const QFontMetricsF metrics(probeWords->property("font").value<QFont>());
  // Adds letters until one more would bring the whole line, "From " included, to within 2 of the
  // limit. That slack takes up small differences between the font metrics and the laid-out text,
  // so the label is sure to fit.
  const auto fitting = [&](double width) {
    std::string label = "A";
    while (metrics.horizontalAdvance(QString::fromStdString("From " + label + "a")) < width - 2) label += "a";
    return label;
  };

  // `rated` decides whether the answer has words and therefore thumbs, and `cut` is the expected
  // outcome. The fourth case is the telling one: its label is too long to stand beside the thumbs
  // but must be whole, because without them their room goes to the line.
  struct Case {
    const char* name;
    std::string label;
    bool rated;
    bool cut;
  };
  const Case cases[] = {
      {"a short line", "Marta Silva", true, false},
      {"a line that just fits beside the thumbs", fitting(besideThumbs), true, false},
      {"a line longer than the column", std::string(200, 'A'), true, true},
      {"a line that fits only where there are no thumbs", fitting(room), false, false},
      {"a line longer than the column, no thumbs", std::string(200, 'A'), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's name is also the turn's id, so each pass gets a turn, a view model and a row of
    // its own, and nothing carries over from the pass before.
    root.chat.turns = std::vector<Turn>{answer(c.name, c.label, c.rated)};
    turn();
    ASSERT_TRUE(waitForRest(window));
    TurnViewModel* vm = root.transcript.turnViewModel(c.name);
    ASSERT_TRUE(vm);
    QQuickItem* words = nullptr;
    for (auto* item : items(window.contentItem()))
      if (item->objectName() == QStringLiteral("sourceWords") && item->property("text").toString() == vm->sourceWords()) words = item;
    ASSERT_TRUE(words);
    QQuickItem* line = words->parentItem();
    QQuickItem* footer = line->parentItem();
    QQuickItem* chevron = inside(line, QStringLiteral("sourceChevron"));
    ASSERT_TRUE(chevron);
    EXPECT_EQ(words->property("truncated").toBool(), c.cut);
    if (!c.cut) {
      EXPECT_GE(words->width(), words->implicitWidth() - 0.01) << "whole";
    }
    // Puts every item in the footer's coordinates, so that edges of items at different depths can
    // be compared directly.
    auto box = [&](QQuickItem* i) { return i->mapRectToItem(footer, QRectF(0, 0, i->width(), i->height())); };
    EXPECT_TRUE(chevron->isVisible());
    EXPECT_GE(box(chevron).left(), box(words).right()) << "the chevron after the words";
    EXPECT_LE(box(chevron).right(), box(line).right() + 0.01) << "the chevron inside the line";
    EXPECT_LE(box(line).right(), footer->width() + 0.01) << "the line inside the row";
    QQuickItem* up = inside(footer, QStringLiteral("hand.thumbsup"));
    // The thumbs may be missing altogether or merely hidden, and both count as not shown. The
    // pointer is used below only for a rated answer, after this has proved that it exists.
    ASSERT_EQ(up && up->isVisible(), c.rated);
    if (c.rated) {
      QQuickItem* rate = up->parentItem();
      EXPECT_NEAR(box(rate).left() - box(line).right(), 12, 0.01) << "the thumbs 12 pt after the line";
      EXPECT_LE(box(rate).right(), footer->width() + 0.01) << "the thumbs inside the row";
    }
  }
}

TEST_F(ConversationViewTest, TheWelcomeSpacesItsQuestionsAsDrawn) {
  root.chat.turns = std::vector<Turn>{};
  root.chat.phase = state::LoadPhase::loaded();
  build();
  QQuickItem* welcome = find(QStringLiteral("welcome"));
  QQuickItem* questions = find(QStringLiteral("firstQuestions"));
  ASSERT_TRUE(welcome && questions);
  EXPECT_DOUBLE_EQ(welcome->property("spacing").toDouble(), 16);
  EXPECT_DOUBLE_EQ(questions->property("topPadding").toDouble(), 8);
  // The welcome fills the page but for 24 on either side: 760 - 48 = 712.
  EXPECT_DOUBLE_EQ(welcome->width(), 760 - 24 - 24);
  QQuickItem* question = nullptr;
  for (auto* item : items(window.contentItem()))
    if (item->objectName() == QStringLiteral("firstQuestion")) question = item;
  ASSERT_TRUE(question);
  // A kit button: a focus stop with its ring, named by its words, pressed through its action.
  // The first press asks, and the welcome goes: a hidden question takes no further press.
  QSignalSpy clicked(question, SIGNAL(clicked()));
  // A fatal failure in a helper ends only the helper. This wrapper ends the test as well, so the
  // steps below do not run on a control that is not a focus stop.
  ASSERT_NO_FATAL_FAILURE(testing::expectFocusStop(question));
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(question);
  ASSERT_TRUE(face && face->actionInterface());
  EXPECT_EQ(face->text(QAccessible::Name), question->property("text").toString());
  face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicked.count(), 1);
}

// What an answer changed, spaced as drawn: 6 pt between the mark and the headline, 5 pt between the
// headline and its chevron, and the open list 4 pt under the header, inset 18 pt, its rows 3 pt
// apart with their count 4 pt after the text.
TEST_F(ConversationViewTest, TheChangesSpaceTheirHeaderAndOpenListAsDrawn) {
  auto now = root.clock.wallNow();
  auto summary = Root::answered("k1", now - 30s, "What changed?", "Three things.");
  // Two of the three changes are the same, so the open list should have two rows, one of them with
  // a count.
  summary.response->did = {"Ticked off rent", "Ticked off rent", "Moved the call"};
  root.chat.turns = std::vector<Turn>{summary};
  build();
  TurnViewModel* vm = root.transcript.turnViewModel("k1");
  ASSERT_TRUE(vm);
  ASSERT_TRUE(vm->changes().value("hasHeadline").toBool());
  // Toggling a list that is already open would close it, so its state is asked first.
  if (!vm->changes().value("open").toBool()) vm->toggleChanges();
  turn();
  ASSERT_TRUE(waitForRest(window));
  QQuickItem* header = find(QStringLiteral("changesHeader"));
  QQuickItem* list = find(QStringLiteral("changesList"));
  QQuickItem* headline = find(QStringLiteral("headline"));
  ASSERT_TRUE(header && list && headline);
  ASSERT_TRUE(list->isVisible());
  QQuickItem* view = header->parentItem();
  auto box = [&](QQuickItem* i) { return i->mapRectToItem(view, QRectF(0, 0, i->width(), i->height())); };
  // The mark is taken as the header's first child, so the order of children in the header matters
  // to this test.
  QQuickItem* mark = header->childItems().front();
  EXPECT_NEAR(box(headline).left() - box(mark).right(), 6, 0.5) << "mark to headline";
  const auto label = headline->childItems();
  QQuickItem* words = nullptr;
  for (QQuickItem* c : label)
    if (c->childItems().size() >= 2) words = c;
  ASSERT_TRUE(words);
  EXPECT_NEAR(box(words->childItems()[1]).left() - box(words->childItems()[0]).right(), 5, 0.5) << "headline to chevron";
  EXPECT_NEAR(box(list).left(), 18, 0.5);
  EXPECT_NEAR(box(list).top(), box(header).bottom() + 4, 0.5);
  std::vector<QQuickItem*> rows;
  for (QQuickItem* c : list->childItems())
    if (c->isVisible() && c->height() > 0) rows.push_back(c);
  ASSERT_GE(rows.size(), 2u);
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_NEAR(box(rows[i]).top(), box(rows[i - 1]).bottom() + 3, 0.5) << i;
  bool counted = false;
  for (QQuickItem* row : rows) {
    const auto texts = row->childItems();
    // A change that happened once has no visible count and is passed over. `counted` then makes
    // sure that the loop did check a row and did not pass by skipping them all.
    if (texts.size() < 2 || !texts[1]->isVisible()) continue;
    counted = true;
    // The count begins with a multiplication sign, U+00D7, and not with the letter x.
    EXPECT_TRUE(texts[1]->property("text").toString().startsWith(QChar(0x00D7)));
    EXPECT_NEAR(box(texts[1]).left() - box(texts[0]).right(), 4, 0.5) << "text to count";
  }
  EXPECT_TRUE(counted) << "two like changes are one row with its count";
}

// A reminder card under an answer spaces its parts as drawn: the links 3 pt apart under the time
// line, 12 pt between the head and the footer, and in the footer the moved line, the error line
// (with 4 pt above and below its words) and the time actions 4 pt apart, indented 48, 48 and 40.
TEST_F(ConversationViewTest, AReminderCardSpacesItsLinksAndFooterAsDrawn) {
  auto now = root.clock.wallNow();
  auto turn = Root::answered("m1", now - 10s, "Remind me to call the bank", "Made a reminder.");
  api::ReminderItem made;
  made.id = "r1";
  made.title = "Call the bank";
  // `fireAt` is in milliseconds since the epoch, so the instant two hours ahead is converted
  // before it is stored.
  made.fireAt = std::chrono::duration_cast<std::chrono::milliseconds>((now + 2h).time_since_epoch()).count();
  turn.response->reminders = {made};
  turn.response->reminderLinks["r1"] = {"Ana's loop", "Rent"};
  root.chat.turns = std::vector<Turn>{turn};
  state::ConversationModel::ReminderCard card;
  // The state of a card is kept in the conversation model under the reminder's id, apart from the
  // reminder. Setting both the moved time and an error makes every line of the footer show at
  // once, so all its gaps can be measured in one pass.
  card.movedTo = made.fireAt;
  card.error = "Couldn't move it.";
  root.conversation.reminderCards = std::map<std::string, state::ConversationModel::ReminderCard>{{"r1", card}};
  build();
  ASSERT_TRUE(waitForRest(window));
  QQuickItem* links = find(QStringLiteral("reminderLinks"));
  QQuickItem* timeLine = find(QStringLiteral("reminderTimeLine"));
  QQuickItem* footer = find(QStringLiteral("reminderFooter"));
  QQuickItem* moved = find(QStringLiteral("reminderMoved"));
  QQuickItem* error = find(QStringLiteral("reminderError"));
  QQuickItem* buttons = find(QStringLiteral("reminderButtons"));
  ASSERT_TRUE(links && timeLine && footer && moved && error && buttons);
  for (QQuickItem* part : {moved, error, buttons}) ASSERT_TRUE(part->isVisible()) << part->objectName().toStdString();
  QQuickItem* cardItem = footer->parentItem()->parentItem();
  // These helpers measure from the card's top left corner, whatever the depth of the item, so the
  // numbers below can be read as distances within the card.
  auto top = [&](QQuickItem* i) { return i->mapToItem(cardItem, QPointF(0, 0)).y(); };
  auto left = [&](QQuickItem* i) { return i->mapToItem(cardItem, QPointF(0, 0)).x(); };
  auto bottom = [&](QQuickItem* i) { return top(i) + i->height(); };

  const auto lines = links->childItems();
  std::vector<QQuickItem*> shown;
  for (QQuickItem* l : lines)
    if (l->property("text").toString().startsWith(QStringLiteral("Linked: "))) shown.push_back(l);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NEAR(top(shown[0]), bottom(timeLine) + 4, 0.5) << "the links under the time line";
  EXPECT_NEAR(top(shown[1]), bottom(shown[0]) + 3, 0.5) << "3 pt between links";
  // The head is the first child of the column that also holds the footer.
  EXPECT_NEAR(top(footer), bottom(footer->parentItem()->childItems().front()) + 12, 0.5) << "head and footer";
  // The card's own padding of 12 comes before each indent, so the moved and error lines start at
  // 60 and the buttons at 52.
  EXPECT_NEAR(left(moved), 12 + 48, 0.5);
  EXPECT_NEAR(left(error), 12 + 48, 0.5);
  EXPECT_NEAR(left(buttons), 12 + 40, 0.5);
  EXPECT_NEAR(top(error), bottom(moved) + 4, 0.5);
  EXPECT_DOUBLE_EQ(error->property("topPadding").toDouble(), 4);
  EXPECT_DOUBLE_EQ(error->property("bottomPadding").toDouble(), 4);
  EXPECT_NEAR(top(buttons), bottom(error) + 4, 0.5) << "the time actions 4 pt under the footer's lines";
  EXPECT_NEAR(cardItem->height(), bottom(buttons) + 12, 0.5) << "padded 12 below";
}

// A footer's long line widens the card up to its 480 pt and wraps past that: its words end
// inside the card's 12 pt padding, whichever line the footer shows.
TEST_F(ConversationViewTest, AReminderCardsLongFooterLinesStayInsideTheCard) {
  struct Case {
    const char* name;
    const char* part;        // the footer line's object name
    std::string reason;      // the reminder is done, closed by Vorn for this reason, when not empty
    std::string error;       // the card's error line, when not empty
    bool widest;             // the line is longer than the widest card
  };
  const std::string longer = "Rosa paid the plumber herself on Tuesday, and the landlord said he would send the receipt";
  const std::vector<Case> cases = {
      {"a closed note", "reminderStatus", "Rosa paid the plumber herself on Tuesday", "", false},
      {"a closed note longer than the widest card", "reminderStatus", longer, "", true},
      {"an error line", "reminderError", "", "The service didn't answer in time, so the reminder stayed", false},
      {"an error line longer than the widest card", "reminderError", "", longer + " again today", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto now = root.clock.wallNow();
    auto turn = Root::answered("m1", now - 10s, "Remind me about the plumber", "Made a reminder.");
    api::ReminderItem made;
    made.id = "r1";
    made.title = "Pay the plumber";
    made.fireAt = std::chrono::duration_cast<std::chrono::milliseconds>((now + 2h).time_since_epoch()).count();
    // A reason turns the reminder into a closed one, which gives it a status line. Without a
    // reason it stays open, and the line under test is then the error set on its card below.
    if (!c.reason.empty()) {
      made.state = api::ReminderState("done");
      made.closedBy = api::ClosedBy("vorn");
      made.closeReason = c.reason;
    }
    turn.response->reminders = {made};
    root.chat.turns = std::vector<Turn>{turn};
    state::ConversationModel::ReminderCard card;
    if (!c.error.empty()) card.error = c.error;
    root.conversation.reminderCards = std::map<std::string, state::ConversationModel::ReminderCard>{{"r1", card}};
    build();
    ASSERT_TRUE(waitForRest(window));
    QQuickItem* line = find(QString::fromLatin1(c.part));
    QQuickItem* footer = find(QStringLiteral("reminderFooter"));
    ASSERT_TRUE(line && footer && line->isVisible());
    QQuickItem* cardItem = footer->parentItem()->parentItem();
    const double left = line->mapToItem(cardItem, QPointF(0, 0)).x();
    // `contentWidth` is the width of the words as laid out. The item's own width may be larger and
    // would say nothing about where the words end.
    const double drawn = line->property("contentWidth").toDouble();
    // Guards the checks that follow: an empty or very short line would stay inside any card and
    // prove nothing.
    EXPECT_GT(drawn, 200) << line->property("text").toString().toStdString();
    // In a card of 480 the words may reach 468, with half a point allowed for rounding.
    EXPECT_LE(left + drawn, cardItem->width() - 12 + 0.5) << "the words end inside the card";
    EXPECT_LE(cardItem->width(), 480 + 0.5);
    if (c.widest) {
      EXPECT_NEAR(cardItem->width(), 480, 0.5);
      EXPECT_GE(line->property("lineCount").toInt(), 2) << "wrapped";
      // Wrapping must also make the card taller, so that the last line still has the 12 of padding
      // below it.
      EXPECT_GE(cardItem->height(), line->mapToItem(cardItem, QPointF(0, line->height())).y() + 12 - 0.5);
    } else {
      // A line below the limit must have widened the card beyond 320 and still stand on a single
      // line, so widening comes before wrapping.
      EXPECT_GT(cardItem->width(), 320 + 0.5) << "the line widens the card";
      EXPECT_EQ(line->property("lineCount").toInt(), 1);
    }
  }
}

// The draft card's header counts the name and the "asked as" words in the card's width, and past
// the widest card elides them: they end at least 8 pt before the number.
TEST_F(ConversationViewTest, ADraftCardsHeaderWordsWidenTheCardAndElideBeforeTheNumber) {
  // Two numbers are offered so that the card shows its number menu, whose left edge is the limit
  // that the header's words must keep clear of.
  root.conversation.sendingNumbers = [] {
    return std::vector<state::SendingNumber>{{"w1", "Personal"}, {"w2", "Work"}};
  };
  struct Case {
    const char* name;
    std::string recipient, askedAs;
    bool widest;
  };
  const std::vector<Case> cases = {
      {"a long name", "Alexandra Montgomery", "my landlord", false},
      {"a name past the widest card", "Alexandra Montgomery-Featherstonehaugh of Little Whinging",
       "the landlord of the flat on Baker Street", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto turns = turnsAt(root.clock.wallNow(), 1);
    auto confirmation = draft("c1", c.recipient);
    confirmation.askedAs = c.askedAs;
    confirmation.accountId = "w1";
    confirmation.accountLabel = "Personal";
    turns[0].response->confirmations = {confirmation};
    turns[0].drafts["c1"] = {Phase::draft, std::nullopt};
    root.chat.turns = turns;
    build();
    ASSERT_TRUE(waitForRest(window));
    QQuickItem* cardItem = find(QStringLiteral("draftCard"));
    QQuickItem* menu = find(QStringLiteral("fromMenu"));
    ASSERT_TRUE(cardItem && menu && menu->isVisible());
    // Eliding does not change an item's `text`, so looking for the full words finds the name even
    // in the case where it is drawn cut.
    auto text = [&](const std::string& words) -> QQuickItem* {
      for (QQuickItem* item : items(cardItem))
        if (item->isVisible() && item->property("text").toString() == QString::fromStdString(words)) return item;
      return nullptr;
    };
    QQuickItem* name = text(c.recipient);
    QQuickItem* asked = text(c.askedAs);
    ASSERT_TRUE(name && asked);
    // The right edge of the words as seen. A text item may be wider than its words, or its words
    // wider than the item, so the smaller width is the one that counts.
    auto right = [&](QQuickItem* words) {
      return words->mapToItem(cardItem, QPointF(0, 0)).x() +
             std::min(words->width(), words->property("contentWidth").toDouble());
    };
    const double menuLeft = menu->mapToItem(cardItem, QPointF(0, 0)).x();
    EXPECT_LE(right(name), asked->mapToItem(cardItem, QPointF(0, 0)).x() - 8 + 0.5) << "name before asked-as";
    EXPECT_LE(right(asked), menuLeft - 8 + 0.5) << "the words end 8 pt before the number";
    EXPECT_LE(cardItem->width(), 520 + 0.5);
    EXPECT_GT(cardItem->width(), 360 + 0.5) << "the header widens the card";
    // Either of the two texts may give way when the card is at its widest. Which of them does is
    // left open, but in the narrower case neither may.
    const bool elided = name->property("truncated").toBool() || asked->property("truncated").toBool();
    EXPECT_EQ(elided, c.widest);
    if (c.widest) {
      EXPECT_NEAR(cardItem->width(), 520, 0.5);
    }
  }
}

TEST_F(ConversationViewTest, TheNumberMenuOpensTheKitPopupAndPicksAnotherNumber) {
  root.conversation.sendingNumbers = [] {
    return std::vector<state::SendingNumber>{{"w1", "Personal"}, {"w2", "Work"}};
  };
  auto turns = turnsAt(root.clock.wallNow(), 1);
  auto c = draft("c1", "Ann");
  // The draft starts on the second number, so choosing "w2" is the choice that changes nothing and
  // "w1" the one that does.
  c.accountId = "w2";
  c.accountLabel = "Work";
  turns[0].response->confirmations = {c};
  turns[0].drafts["c1"] = {Phase::draft, std::nullopt};
  root.chat.turns = turns;
  build();
  auto* menu = find(QStringLiteral("fromMenu"));
  ASSERT_TRUE(menu && menu->isVisible());
  EXPECT_EQ(menu->property("accessibilityLabel").toString(), QStringLiteral("Sends from Work. Choose another number"));
  // Counts the requests made to this draft's account path, adding each comparison as 0 or 1. The
  // log is never cleared, so the figure covers the whole test so far.
  auto puts = [this] {
    int n = 0;
    for (const auto& request : root.client->requestLog()) n += request.path == "/whatsapp/outbox/c1/account";
    return n;
  };

  // The current number picks nothing.
  click(menu);
  ASSERT_TRUE(menu->property("opened").toBool());
  auto* work = find(QStringLiteral("w2"));
  ASSERT_TRUE(work && work->isVisible());
  click(work);
  // Any request the choice might cause must have been made before the count is read, or a count of
  // 0 would prove nothing.
  root.settle();
  EXPECT_FALSE(menu->property("opened").toBool());
  EXPECT_EQ(puts(), 0);

  click(menu);
  ASSERT_TRUE(menu->property("opened").toBool());
  // The entries of the popup are found by the number's id, which is their object name.
  click(find(QStringLiteral("w1")));
  root.settle();
  EXPECT_FALSE(menu->property("opened").toBool());
  // The total is still 1 after both choices, so picking another number sends exactly one request
  // and picking the current one sent none.
  EXPECT_EQ(puts(), 1);
}

}  // namespace
}  // namespace vorn::ui
