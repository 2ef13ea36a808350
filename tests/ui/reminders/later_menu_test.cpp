// The later menu under real keys and clicks (offscreen) over a picker the test steers: the
// initial focus, arrows handled or passed on (auto-repeat included), two Escapes, Return on a
// defaulted reading, a busy picker, and an empty choice list.

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "api/epoch_milliseconds.h"
#include "design/calendar_source.h"
#include "design/day_clock_reader.h"
#include "platform/clock_format.h"
#include "ui/design/design_environment.h"
#include "ui/design/design_test_kit.h"
#include "ui/reminders/fake_picker.h"
#include "ui/reminders/key_window.h"
#include "ui/support/qml_window.h"
#include "ui/reminders/later_menu_model.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui::testing {
namespace {

using namespace std::chrono_literals;

// The pinned day clock uses this zone too, so the hours in the tests read as written.
const design::Calendar utc("UTC");

// Dereferences the date unchecked, so day and hour must name a real time in January 2026.
design::Instant at(int day, int hour) { return *utc.date(2026, 1, day, hour, 0, 0); }

// The constructor fills the picker and load() builds the menu and its window. They are separate so
// that a test can change the picker or script a reply before the menu first sees it.
class LaterMenuTest : public ::testing::Test {
 protected:
  LaterMenuTest() {
    // The order here is the order the arrows walk: evening, tomorrow, thursday, and then the
    // "pick" tile that the menu adds itself.
    picker->setPresets({{epochMilliseconds(at(5, 18)), "evening", "This evening"},
                        {epochMilliseconds(at(6, 9)), "tomorrow", "Tomorrow"},
                        {epochMilliseconds(at(8, 9)), "thursday", "Thursday"}});
  }

  // Builds the model, then the engine, then the window bound to the model, and settles so that the
  // first focus is in place. It returns void because gtest's ASSERT macros need that.
  void load() {
    menu = std::make_unique<LaterMenuModel>(picker, reader, kit.executor);
    engine = std::make_unique<QQmlEngine>();
    std::string error;
    window = keyWindow(*engine,
                       {QStringLiteral("LaterMenuModel"), QStringLiteral("later"), menu.get(), QSize(520, 260),
                        QStringLiteral("objectName: \"panel\"; focus: true"),
                        QStringLiteral("LaterMenu { objectName: \"menu\"; x: 14; y: 14; width: 492; later: window.later }")},
                       &error);
    ASSERT_TRUE(window) << error;
    settle();
  }

  void settle() { settleTurn(kit.executor); }
  QQuickItem* tile(const char* id) { return findItem(window->contentItem(), QString::fromLatin1(id)); }
  // The model's idea of the focus. Tests also check hasActiveFocus() on the tile, since the two
  // could drift apart.
  QString focused() const { return menu->focusedChoice(); }
  EscapeStackHandle* stack() { return escapeStack(*window); }
  int passedCount() const { return testing::passedCount(*window); }
  // Sends the key without settling, so what follows sees just what the key press did directly.
  void press(Qt::Key key, bool autoRepeat = false) { sendKey(*window, key, Qt::NoModifier, QString(), autoRepeat); }

  // Members go in reverse order, so the window is destroyed before its engine, both before the
  // model they show, and the executor and clock in the kit last.
  DesignTestKit kit;
  design::FixedCalendarSource calendars{utc, "en_US"};
  platform::NoClockFormatDefaults desktop;
  // Pinned at Monday noon, which puts the first preset six hours ahead and the others on later
  // days.
  design::DayClockReader reader{kit.clock, calendars, desktop, pinnedAt(at(5, 12), utc)};
  std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>(kit.clock, kit.executor);
  std::unique_ptr<LaterMenuModel> menu;
  std::unique_ptr<QQmlEngine> engine;
  std::unique_ptr<QQuickWindow> window;
};

TEST_F(LaterMenuTest, ArrowsWalkTheTilesAndPassOnWhereTheyEnd) {
  load();
  ASSERT_TRUE(tile("evening"));
  EXPECT_EQ(focused(), QStringLiteral("evening"));
  EXPECT_TRUE(tile("evening")->hasActiveFocus());
  EXPECT_EQ(menu->header(), QStringLiteral("Later"));

  // Up on the first choice passes on.
  press(Qt::Key_Up);
  EXPECT_EQ(passedCount(), 1);
  EXPECT_EQ(focused(), QStringLiteral("evening"));

  press(Qt::Key_Right);
  press(Qt::Key_Down);
  EXPECT_EQ(focused(), QStringLiteral("thursday"));
  // Right on the last choice reaches "Pick a time"; Down there passes on.
  press(Qt::Key_Right);
  EXPECT_EQ(focused(), QStringLiteral("pick"));
  EXPECT_TRUE(tile("pick")->hasActiveFocus());
  press(Qt::Key_Down);
  // One from Up on the first tile and one from this Down; the moves in between were handled and
  // added nothing.
  EXPECT_EQ(passedCount(), 2);
  EXPECT_EQ(focused(), QStringLiteral("pick"));
  // Left on the pick tile goes back to the last choice.
  press(Qt::Key_Left);
  EXPECT_EQ(focused(), QStringLiteral("thursday"));
  EXPECT_TRUE(tile("thursday")->hasActiveFocus());
  // The focused tile is lit like a hovered one.
  EXPECT_EQ(menu->tileFill(false, true), menu->tileFill(true, false));

  // A held arrow walks by auto-repeat.
  press(Qt::Key_Left);
  // The second Left is marked as auto-repeat: thursday to tomorrow, then tomorrow to evening.
  press(Qt::Key_Left, true);
  EXPECT_EQ(focused(), QStringLiteral("evening"));
  // Three steps, the last two by auto-repeat: tomorrow, thursday, pick.
  press(Qt::Key_Right);
  press(Qt::Key_Right, true);
  press(Qt::Key_Right, true);
  EXPECT_EQ(focused(), QStringLiteral("pick"));
  // Unchanged, so a held arrow that still has a tile to go to is not passed on.
  EXPECT_EQ(passedCount(), 2);

  // Space on a choice moves the item there.
  press(Qt::Key_Left);
  QTest::keyClick(window.get(), Qt::Key_Space);
  settle();
  EXPECT_EQ(picker->moves, (std::vector<std::string>{"thursday"}));
}

TEST_F(LaterMenuTest, TwoEscapesGoBackToTheGridThenCancel) {
  load();
  QSignalSpy cancelled(menu.get(), &LaterMenuModel::cancelled);
  // The point (20, 10) lies inside the tile and is mapped to window coordinates, which mouseClick
  // expects.
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, tile("pick")->mapToScene(QPointF(20, 10)).toPoint());
  settle();
  ASSERT_TRUE(menu->picking());
  EXPECT_EQ(menu->headerButtonTitle(), QStringLiteral("Back"));
  auto* field = findItem(window->contentItem(), QStringLiteral("laterField"));
  ASSERT_TRUE(field);
  // Time on the kit's clock stands still until a test moves it, so anything delayed before the
  // field takes the focus needs this step.
  kit.clock.advance(400ms);
  settle();
  EXPECT_TRUE(field->property("focused").toBool());

  // Calls the escape stack directly instead of sending a key. True means that some handler took
  // the escape.
  EXPECT_TRUE(stack()->handle());
  settle();
  EXPECT_FALSE(menu->picking());
  EXPECT_EQ(cancelled.count(), 0);
  // The focus lands on the first choice, not on the "pick" tile that opened the field.
  EXPECT_EQ(focused(), QStringLiteral("evening"));
  EXPECT_TRUE(tile("evening")->hasActiveFocus());
  EXPECT_EQ(menu->headerButtonTitle(), QStringLiteral("Cancel"));

  // The field has given its escape up: the menu's own is the only one left.
  EXPECT_TRUE(QTest::qWaitFor([&] { return stack()->count() == 1; }, 20000)) << stack()->count();
  EXPECT_TRUE(stack()->handle());
  EXPECT_EQ(cancelled.count(), 1);
}

TEST_F(LaterMenuTest, ReturnInTheFieldCommitsEvenWhenTheReadingIsADefault) {
  // Scripted before any words are typed, so the reply is ready when the preview is asked for.
  // "defaulted" true stands for words in which no time was found.
  picker->client.on("POST /reminders/preview",
                    R"({"defaulted":true,"fire_at":1767700800000,"label":"x","title":"x","why":"x"})");
  load();
  menu->choose(QStringLiteral("pick"));
  settle();
  auto* field = findItem(window->contentItem(), QStringLiteral("laterField"));
  ASSERT_TRUE(field);
  kit.clock.advance(400ms);
  settle();
  // Typed through the window, so the letters arrive only if the field really has the focus.
  for (char letter : std::string("someday")) QTest::keyClick(window.get(), letter);
  EXPECT_EQ(menu->words(), QStringLiteral("someday"));
  kit.clock.advance(300ms);
  settle();
  EXPECT_EQ(menu->reading(), QStringLiteral("No time found"));
  auto* moveIt = findItem(window->contentItem(), QStringLiteral("moveIt"));
  ASSERT_TRUE(moveIt);
  // The button is off for a defaulted reading, yet Return below still commits: the two follow
  // different rules.
  EXPECT_FALSE(moveIt->isEnabled());
  QTest::keyClick(window.get(), Qt::Key_Return);
  settle();
  EXPECT_EQ(picker->commits, 1);

  // A refusal shows under the field.
  picker->setRefusal(std::string("Vorn couldn't find a time in that."));
  // setRefusal() emits `changed` within the call, so the menu can be read without settling.
  EXPECT_TRUE(menu->hasRefusal());
  EXPECT_EQ(menu->refusal(), QStringLiteral("Vorn couldn't find a time in that."));
}

TEST_F(LaterMenuTest, ABusyPickerDisablesEveryTileAndMoveIt) {
  // This reading is not defaulted, which lets "Move it" be enabled later, so that being busy is
  // the one thing left to disable it.
  picker->client.on("POST /reminders/preview",
                    R"({"defaulted":false,"fire_at":1767700800000,"label":"x","title":"x","why":"x"})");
  load();
  // Set after load(), so the tiles already on screen have to follow the change.
  picker->setBusy(true);
  settle();
  for (const char* id : {"evening", "tomorrow", "thursday", "pick"}) {
    ASSERT_TRUE(tile(id)) << id;
    EXPECT_FALSE(tile(id)->isEnabled()) << id;
    EXPECT_DOUBLE_EQ(tile(id)->opacity(), 0.38) << id;
  }
  EXPECT_FALSE(menu->tileHovering(true, false));
  // A click on a disabled tile must not reach the picker, which would record the choice in
  // `moves`.
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, tile("tomorrow")->mapToScene(QPointF(20, 10)).toPoint());
  settle();
  EXPECT_TRUE(picker->moves.empty());

  picker->setBusy(false);
  menu->choose(QStringLiteral("pick"));
  settle();
  menu->setWords(QStringLiteral("friday 4 pm"));
  kit.clock.advance(300ms);
  settle();
  auto* moveIt = findItem(window->contentItem(), QStringLiteral("moveIt"));
  ASSERT_TRUE(moveIt);
  // Seen enabled first; without this the final check would also pass for a button that was never
  // on.
  EXPECT_TRUE(moveIt->isEnabled());
  picker->setBusy(true);
  EXPECT_FALSE(moveIt->isEnabled());
}

TEST_F(LaterMenuTest, AnEmptyChoiceListFocusesPickATime) {
  // Emptied before load(), so the menu opens without choices instead of losing them later.
  picker->setPresets({});
  picker->setSleep(state::SleepHours{0, 1440, 600});
  load();
  // The one tile left is "pick", which does not come from the presets.
  EXPECT_EQ(menu->tiles().size(), 1);
  EXPECT_EQ(focused(), QStringLiteral("pick"));
  EXPECT_TRUE(tile("pick")->hasActiveFocus());
  // With choices, Left here goes back to the last of them. With none there is nowhere to go, so
  // the key is passed on.
  press(Qt::Key_Left);
  EXPECT_EQ(passedCount(), 1);
}

}  // namespace
}  // namespace vorn::ui::testing
