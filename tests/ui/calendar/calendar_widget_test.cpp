// The calendar widget offscreen: keys, opening and joining, forced hover, the title's reload,
// the rows as a keyed list, and what assistive technologies read.

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/recording_browser.h"
#include "ui/calendar/calendar_test_kit.h"
#include "ui/calendar/calendar_widget_view_model.h"
#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"
#include "ui/support/list_model_check.h"
#include "vorn_qml_plugins.h"
#include "ui/support/digit_widths.h"
#include "ui/support/window_rest.h"

namespace vorn::ui {
namespace {

using vorn::ui::testing::waitForFrame;
using vorn::ui::testing::waitForRest;

// Shares one scripted calendar, QML engine and window among the tests below. SetUp loads today and
// shows the window, make() then builds the widget inside it, and settle() lets tasks and drawing
// finish before a test checks anything. Members are destroyed in reverse order, so the widget must
// stay declared after the kit, engine, window, opener and put-away action it points to.
class CalendarWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit.sampleToday();
    // Today's rows are in the store before make() builds the widget, so most tests start on a
    // filled list.
    if (loadFirst) kit.run(kit.store.refresh());
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    window.resize(420, 520);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // The scene graph frees a removed layer on its next frame: let one come before the window goes.
  void TearDown() override {
    widget.reset();
    EXPECT_TRUE(waitForFrame(window));
  }

  // Builds the widget and returns its root item, or null when the QML doesn't load, so callers
  // assert on the result before using it. The extra text is pasted inside the root object's braces
  // and has to be complete QML property lines, such as "DesignEnvironment.forceHover: true\n".
  QQuickItem* make(const QByteArray& extra = {}) {
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Vorn.Design\nimport Vorn.Calendar\n"
                      "CalendarWidget { width: 420; height: 520\n" +
                          extra + "}",
                      QUrl(QStringLiteral("file:///widget.qml")));
    model = kit.widget();
    // The model goes in as an initial property, so it is set before the component's creation
    // completes and its bindings first run against a real model.
    widget.reset(component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model)}}));
    EXPECT_TRUE(widget) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(widget.get());
    if (!item) return nullptr;
    auto* environment = DesignEnvironmentAttached::of(item);
    EXPECT_TRUE(environment);
    if (environment) {
      // Links go to the recording browser and put-away requests to the fixture's own action, so a
      // test can count both and no real browser opens.
      environment->setLinkOpener(&opener);
      environment->setPutAway(&putAway);
    }
    // This sets the visual parent only. The unique_ptr still owns the item, which is why TearDown
    // can delete it ahead of the window.
    item->setParentItem(window.contentItem());
    settle();
    return item;
  }
  // Runs tasks and drawing in turn, because each can give the other work: a finished load changes
  // the rows, and a change in the scene can start another task. A single pass could stop with one
  // of them still pending.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      kit.executor.runUntilIdle();
      EXPECT_TRUE(waitForRest(window));
    }
  }
  // Rows of the agenda in their list order.
  std::vector<QQuickItem*> rows(QQuickItem* root) {
    std::vector<QQuickItem*> out;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
      // QML type names carry a generated suffix in the meta object, so the class is matched by its
      // prefix. Hidden rows are left out.
      if (QByteArray(i->metaObject()->className()).startsWith("AgendaEventRow") && i->isVisible()) out.push_back(i);
      for (QQuickItem* c : i->childItems()) walk(c);
    };
    walk(root);
    // A list view's child items need not be in the order they are shown, so rows are sorted by
    // their height in the scene. Scene coordinates stay comparable whatever parents the rows have.
    std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) {
      return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    return out;
  }
  // Finds only rows that exist and are visible now. With equal titles the topmost wins, and null
  // means there is no such row.
  QQuickItem* rowTitled(QQuickItem* root, const QString& title) {
    for (QQuickItem* r : rows(root))
      if (r->property("title").toString() == title) return r;
    return nullptr;
  }

  // Read in SetUp, so a derived fixture has to change it in its constructor.
  bool loadFirst = true;
  testing::CalendarTestKit kit;
  QQmlEngine engine;
  QQuickWindow window;
  vorn::testing::RecordingBrowser browser;
  LinkOpenerHandle opener{browser};
  PutAwayAction putAway;
  CalendarWidgetViewModel* model = nullptr;
  std::unique_ptr<QObject> widget;
};

TEST_F(CalendarWidgetTest, AHeldRightArrowStepsOncePerRepeatAndOtherKeysPassOn) {
  QQuickItem* root = make();
  ASSERT_TRUE(root);
  root->forceActiveFocus();
  ASSERT_TRUE(root->hasActiveFocus());
  EXPECT_EQ(kit.store.selectedDay(), kit.at(5));
  QTest::keyPress(&window, Qt::Key_Right);
  settle();
  EXPECT_EQ(kit.store.selectedDay(), kit.at(6));
  for (int i = 0; i < 3; ++i) {
    // The last argument marks the event as an auto-repeat, as a held key sends it. The press went
    // from the 5th to the 6th, and three repeats lead to the 9th.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&window, &repeat);
    settle();
  }
  QTest::keyRelease(&window, Qt::Key_Right);
  EXPECT_EQ(kit.store.selectedDay(), kit.at(9));
  QTest::keyClick(&window, Qt::Key_Left);
  settle();
  EXPECT_EQ(kit.store.selectedDay(), kit.at(8));
  // Another key is left to the views around.
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  // Sent straight to the root, so the result shows what the widget itself did with the key. Either
  // an unhandled or an unaccepted event counts as passed on.
  EXPECT_FALSE(QCoreApplication::sendEvent(root, &other) && other.isAccepted());
  EXPECT_EQ(kit.store.selectedDay(), kit.at(8));
}

TEST_F(CalendarWidgetTest, ReturnAndSpaceOpenTheFocusedRowAndTheArrowsStillStepFromARow) {
  QQuickItem* root = make();
  ASSERT_TRUE(root);
  QQuickItem* review = rowTitled(root, QStringLiteral("Quarterly planning"));
  ASSERT_TRUE(review);
  review->forceActiveFocus();
  settle();
  EXPECT_EQ(kit.navigator.focus.get(), state::Focus::calendar());  // no layer open
  QTest::keyClick(&window, Qt::Key_Return);
  QTest::keyClick(&window, Qt::Key_Space);
  // "late" is the id of the "Quarterly planning" sample. It appears twice, once for Return and
  // once for Space.
  EXPECT_EQ(kit.opened, (std::vector<std::string>{"late", "late"}));
  // The row still has the focus here, so the day changes only if the arrow key gets past the row
  // to the widget.
  QTest::keyClick(&window, Qt::Key_Right);
  settle();
  EXPECT_EQ(kit.store.selectedDay(), kit.at(6));
}

TEST_F(CalendarWidgetTest, DownAndUpStepBetweenRowsPastTheNowLine) {
  QQuickItem* root = make();
  ASSERT_TRUE(root);
  // At 9:00 the call from 8:45 is running and the lunch at 9:20 is still to come, so the now line
  // stands between these two rows.
  QQuickItem* call = rowTitled(root, QStringLiteral("Design review with Ana"));
  QQuickItem* lunch = rowTitled(root, QStringLiteral("Lunch with Ben"));
  ASSERT_TRUE(call && lunch);
  call->forceActiveFocus();
  settle();
  QTest::keyClick(&window, Qt::Key_Down);  // the now line between them takes no focus
  settle();
  EXPECT_TRUE(lunch->hasActiveFocus());
  QTest::keyClick(&window, Qt::Key_Up);
  settle();
  EXPECT_TRUE(call->hasActiveFocus());
}

// The now line as drawn: its coral time in the rows' time column with monospaced digits, the
// 5 pt dot and the faint 1 pt line to the end, 18 pt high, read as "Now, " and the time alone.
TEST_F(CalendarWidgetTest, TheNowLineStandsInTheRowsTimeColumn) {
  QQuickItem* root = make();
  ASSERT_TRUE(root);
  QQuickItem* row = rowTitled(root, QStringLiteral("Lunch with Ben"));
  ASSERT_TRUE(row);
  QQuickItem* now = nullptr;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
    if (!now && QByteArray(i->metaObject()->className()).startsWith("NowLine") && i->isVisible()) now = i;
    for (QQuickItem* c : i->childItems()) walk(c);
  };
  walk(root);
  ASSERT_TRUE(now);
  auto* time = now->findChild<QQuickItem*>(QStringLiteral("nowTime"));
  auto* rowTime = row->findChild<QQuickItem*>(QStringLiteral("rowTime"));
  ASSERT_TRUE(time && rowTime);
  EXPECT_TRUE(QByteArray(time->metaObject()->className()).startsWith("vorn::ui::DigitText"));
  EXPECT_TRUE(QByteArray(rowTime->metaObject()->className()).startsWith("vorn::ui::DigitText"));
  EXPECT_TRUE(testing::digitsTakeOneWidth(time)) << "the now line's time";
  EXPECT_TRUE(testing::digitsTakeOneWidth(rowTime)) << "a row's time";
  EXPECT_DOUBLE_EQ(now->height(), 18);
  EXPECT_DOUBLE_EQ(time->width(), 58);
  EXPECT_DOUBLE_EQ(rowTime->width(), 58);
  // The two times have different parents, so they are compared in scene coordinates.
  EXPECT_DOUBLE_EQ(time->mapToScene({0, 0}).x(), rowTime->mapToScene({0, 0}).x());
  EXPECT_DOUBLE_EQ(time->x(), 10);
  EXPECT_EQ(time->property("color").value<QColor>().rgba(), toQColor(design::VornColor::coral).rgba());
  EXPECT_EQ(time->property("font").value<QFont>(), toQFont(design::VornFont::captionEmphasis));
  QQuickItem* dot = nullptr;
  QQuickItem* rule = nullptr;
  // The dot and the line are both plain rectangles without a name here, so they are told apart by
  // child order: the first found is the dot, the next the line.
  for (QQuickItem* c : now->childItems()) {
    if (c == time || !c->inherits("QQuickRectangle")) continue;
    (dot ? rule : dot) = c;
  }
  ASSERT_TRUE(dot && rule);
  EXPECT_DOUBLE_EQ(dot->width(), 5);
  EXPECT_DOUBLE_EQ(dot->height(), 5);
  // Left inset 10, time column 58 and gap 8 put the dot at 76. With its width of 5 and another gap
  // of 8, the line starts at 89 and ends 10 before the right edge.
  EXPECT_DOUBLE_EQ(dot->x(), 10 + 58 + 8);
  EXPECT_DOUBLE_EQ(rule->height(), 1);
  EXPECT_DOUBLE_EQ(rule->opacity(), 0.6);
  EXPECT_DOUBLE_EQ(rule->x(), dot->x() + 5 + 8);
  EXPECT_DOUBLE_EQ(rule->x() + rule->width(), now->width() - 10);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(now);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Now, ") + time->property("text").toString());
  // The time is already part of the line's name. As a child it would be read a second time.
  EXPECT_EQ(face->childCount(), 0);
}

TEST_F(CalendarWidgetTest, ThePanelsFocusComingBackToTheCalendarFocusesTheLastRowAgain) {
  QQuickItem* root = make();
  ASSERT_TRUE(root);
  QQuickItem* late = rowTitled(root, QStringLiteral("Quarterly planning"));
  ASSERT_TRUE(late);
  late->forceActiveFocus();
  settle();
  EXPECT_EQ(kit.navigator.focus.get(), state::Focus::calendar());
  QQuickItem elsewhere(window.contentItem());  // focus goes elsewhere
  elsewhere.forceActiveFocus();
  // The navigator's focus is already on the calendar, so it has to move away first. Otherwise
  // setting it back would change nothing, and the row's return to focus would go untested.
  kit.navigator.focus.set(state::Focus::askBar());
  settle();
  EXPECT_FALSE(late->hasActiveFocus());
  kit.navigator.focus.set(state::Focus::calendar());
  settle();
  EXPECT_TRUE(late->hasActiveFocus());
}

TEST_F(CalendarWidgetTest, TryAgainReloadsAFailedDay) {
  QQuickItem* root = make();
  ASSERT_TRUE(root);
  // Set before the day is selected, because the scripted client checks the flag when the request
  // arrives.
  kit.failing = true;
  kit.run(kit.store.select(kit.at(22)));
  settle();
  ASSERT_FALSE(model->showsList());
  ASSERT_TRUE(model->offersRetry());
  EXPECT_EQ(model->emptyTitle(), "Couldn't read your calendar");
  QQuickItem* retry = nullptr;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
    // Matched by title as well as type, since other buttons of this type may be on screen.
    if (QByteArray(i->metaObject()->className()).startsWith("VornButton") && i->isVisible() &&
        i->property("title").toString() == "Try again")
      retry = i;
    for (QQuickItem* c : i->childItems()) walk(c);
  };
  walk(root);
  ASSERT_TRUE(retry);
  kit.failing = false;
  // The client looks answers up by the day's start, so the event must be filed under midnight of
  // the 22nd to reach the retry.
  kit.days[kit.at(22)] = testing::CalendarTestKit::envelope(
      {testing::CalendarTestKit::event("back", "Back again", kit.at(22, 10), kit.at(22, 11))});
  QPointF centre = retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2));
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
  settle();
  EXPECT_TRUE(model->showsList());
  EXPECT_TRUE(rowTitled(root, QStringLiteral("Back again")));
}

TEST_F(CalendarWidgetTest, JoinOpensTheLinkThenPutsThePanelAwayAndAClickElsewhereOpensTheMeeting) {
  QQuickItem* root = make();
  ASSERT_TRUE(root);
  QQuickItem* call = rowTitled(root, QStringLiteral("Design review with Ana"));
  ASSERT_TRUE(call);
  ASSERT_TRUE(call->property("joinable").toBool());
  QQuickItem* join = nullptr;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
    if (QByteArray(i->metaObject()->className()).startsWith("VornButton") && i->isVisible()) join = i;
    for (QQuickItem* c : i->childItems()) walk(c);
  };
  // The walk starts at the call's row, so the button found is that row's Join and no title is
  // needed.
  walk(call);
  ASSERT_TRUE(join);
  QSignalSpy awayAsked(&putAway, &PutAwayAction::requested);
  QPointF center = join->mapToScene(QPointF(join->width() / 2, join->height() / 2));
  QTest::mouseClick(&window, Qt::LeftButton, {}, center.toPoint());
  EXPECT_EQ(browser.opened, std::vector<std::string>{"https://meet.example.com/abc-defg"});
  EXPECT_EQ(awayAsked.count(), 1);
  // The click on Join must not reach the row beneath it, which would open the meeting as well.
  EXPECT_TRUE(kit.opened.empty());
  QPointF title = call->mapToScene(QPointF(90, call->height() / 2));
  QTest::mouseClick(&window, Qt::LeftButton, {}, title.toPoint());
  EXPECT_EQ(kit.opened, std::vector<std::string>{"call"});
  EXPECT_EQ(browser.opened.size(), 1u);
}

TEST_F(CalendarWidgetTest, ForcedHoverLiftsEveryRow) {
  QQuickItem* root = make("DesignEnvironment.forceHover: true\n");
  ASSERT_TRUE(root);
  auto all = rows(root);
  // Keeps the loop below from passing on an empty or nearly empty list. The sample day has six
  // meetings.
  ASSERT_GE(all.size(), 5u);
  for (QQuickItem* r : all) EXPECT_TRUE(r->property("lifted").toBool()) << r->property("title").toString().toStdString();
}

TEST_F(CalendarWidgetTest, ClickingTheTitleOnTodayReloadsToday) {
  QQuickItem* root = make();
  ASSERT_TRUE(root);
  // SetUp has already sent requests, so only growth past this count shows that the click caused a
  // reload.
  auto before = kit.client.sent().size();
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(40, 14));
  settle();
  ASSERT_GT(kit.client.sent().size(), before);
  EXPECT_EQ(kit.client.sent().back().queryValue("start_ms"), std::to_string(epochMilliseconds(kit.at(5))));
}

TEST_F(CalendarWidgetTest, TheMinuteMovesTheNowLineAsARowMoveAndAReadingSaysTimeAndTitle) {
  QQuickItem* root = make();
  ASSERT_TRUE(root);
  auto* list = model->rows();
  testing::ListModelCheck check(*list);
  QSignalSpy resets(list, &QAbstractItemModel::modelReset);
  QSignalSpy moves(list, &QAbstractItemModel::rowsMoved);
  // Lunch started at 9:20, so the now line passes below it. The model must report this as a move,
  // because a reset would make the view rebuild its rows.
  kit.clock.advance(std::chrono::minutes(25));  // 9:25: the cancelled lunch has started
  settle();
  EXPECT_EQ(resets.count(), 0);
  EXPECT_GE(moves.count(), 1);
  QQuickItem* standup = rowTitled(root, QStringLiteral("Team stand-up"));
  ASSERT_TRUE(standup);
  // The stand-up ended at 8:30, so its sentence has no ", now" at the end, unlike that of a
  // running meeting.
  EXPECT_EQ(standup->property("sentence").toString(), "8 AM, Team stand-up");
  // Its face is dimmed, not the row: the focus ring round it is drawn whole.
  auto* face = standup->findChild<QQuickItem*>(QStringLiteral("rowFace"));
  ASSERT_TRUE(face);
  EXPECT_NEAR(face->opacity(), 0.55, 1e-6);
  EXPECT_DOUBLE_EQ(standup->opacity(), 1);
  EXPECT_EQ(root->property("model").value<CalendarWidgetViewModel*>()->widgetHint(), "Left and right arrows change the day");
}

TEST_F(CalendarWidgetTest, ARowReadsAsOneButtonThatKeepsItsJoinButtonReachable) {
  QQuickItem* root = make();
  ASSERT_TRUE(root);
  QQuickItem* call = rowTitled(root, QStringLiteral("Design review with Ana"));
  ASSERT_TRUE(call);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(call);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->role(), QAccessible::Button);
  // The call runs from 8:45 to 9:30 and the clock stands at 9:00, hence the closing "now".
  EXPECT_EQ(face->text(QAccessible::Name), "8:45 AM, Design review with Ana, now");
  ASSERT_EQ(face->childCount(), 1);
  QAccessibleInterface* join = face->child(0);
  ASSERT_TRUE(join);
  EXPECT_EQ(join->role(), QAccessible::Button);
  EXPECT_EQ(join->text(QAccessible::Name), "Join Design review with Ana");
  EXPECT_EQ(face->indexOfChild(join), 0);
  // A row without Join has no children; its press action opens it.
  QQuickItem* standup = rowTitled(root, QStringLiteral("Team stand-up"));
  ASSERT_TRUE(standup);
  QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(standup);
  EXPECT_EQ(plain->childCount(), 0);
  // Invokes the row the way a screen reader does, with no mouse or key event.
  plain->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(kit.opened, std::vector<std::string>{"standup"});
}

// Today's first load answers only once the widget is on screen.
class CalendarWidgetFirstLoadTest : public CalendarWidgetTest {
 protected:
  // Googletest calls SetUp after the constructors have run, so the flag is cleared in time to skip
  // the first load.
  CalendarWidgetFirstLoadTest() { loadFirst = false; }
};

TEST_F(CalendarWidgetFirstLoadTest, TheListOpensAtTheNowLineWhenTodaysFirstRowsArrive) {
  // Set before the refresh, so its request is parked in the kit's held list and the widget appears
  // while today is still loading.
  kit.holding = true;
  spawn(kit.executor, kit.store.refresh());
  QQuickItem* root = make();
  ASSERT_TRUE(root);
  // Too low to show all of today's rows, so the list has room to scroll.
  root->setHeight(170);
  EXPECT_TRUE(model->showsSkeleton());
  ASSERT_FALSE(kit.held.empty());
  kit.held.front().send(kit.days[kit.at(5)]);
  settle();
  ASSERT_TRUE(model->showsList());
  QQuickItem* list = nullptr;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
    if (i->inherits("QQuickListView")) list = i;
    for (QQuickItem* c : i->childItems()) walk(c);
  };
  walk(root);
  ASSERT_TRUE(list);
  // Two above the now line: the stand-up at the top, past the all-day trip.
  EXPECT_GT(list->property("contentY").toDouble(), 30);
  QQuickItem* standup = rowTitled(root, QStringLiteral("Team stand-up"));
  ASSERT_TRUE(standup);
  // Mapped into the list's own coordinates, where 0 is the top edge of the visible part however
  // far the content has scrolled. One point of rounding is allowed.
  EXPECT_NEAR(list->mapFromItem(standup, QPointF(0, 0)).y(), 0, 1);
}

}  // namespace
}  // namespace vorn::ui
