// The reminders column's view model over the real reminders store on the manual clock: what it
// shows, its rows as a keyed list, and turning notifications on.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "platform/app_activation.h"
#include "support/fake_notification_permission.h"
#include "ui/design/design_test_kit.h"
#include "ui/reminders/card_world.h"
#include "ui/reminders/fake_picker.h"
#include "ui/reminders/reminders_agenda_view_model.h"
#include "ui/reminders/reminders_entry.h"
#include "ui/reminders/reminders_list_sheet_view_model.h"
#include "ui/support/list_model_check.h"
#include "ui/support/digit_widths.h"
#include "ui/support/qml_window.h"

namespace vorn::ui::testing {
namespace {

using namespace std::chrono_literals;
using Auth = platform::NotificationAuthorization;

// Each test gets a fresh store, navigator, fake permission and activation signal on an executor
// and clock that move when told to. The usual path is to write state into the world (groups,
// phase, focus or permission), build a view model, drain the executor with `runUntilIdle`, and
// then read back the view model's properties, its line keys or the requests sent. Some effects
// show at once and others a drain later, so the place of a drain between two expectations is often
// the thing being tested. Some tests also put the column or the sheet in a real QML window and
// drive it by keys, hover and accessibility actions.
struct RemindersAgendaTest : ::testing::Test {
  DesignTestKit kit;
  // Must stay declared after `kit`: members are initialised in declaration order, and this
  // initialiser uses the kit's executor and clock.
  CardWorld world{kit.executor, kit.clock};
  vorn::testing::FakeNotificationPermission permission;
  platform::AppActivation activation;

  // Set `permission.current` before calling this: the drain lets the first permission read finish,
  // so the caller can check the notification line straight away. The agenda is handed the
  // addresses of the fixture's `permission` and `activation`, so it must not outlive the fixture.
  std::unique_ptr<RemindersAgendaViewModel> make(std::set<std::string> listed = {}) {
    auto agenda = std::make_unique<RemindersAgendaViewModel>(
        world.context, world.reader, surfaces::reminders::ReminderNotices::from(&permission, nullptr), &activation,
        std::move(listed));
    kit.executor.runUntilIdle();
    return agenda;
  }
  // Starts from the world's standard nudge and overrides the title, time and state. For example
  // `at("t2", 5, 16)` is a scheduled reminder titled "Reminder t2" for hour 16 of day 5. The title
  // is built from `r.id` because `id` has already been moved from.
  static api::ReminderItem at(std::string id, int day, int hour, std::string state = "scheduled") {
    auto r = CardWorld::nudge(std::move(id));
    r.title = "Reminder " + r.id;
    r.fireAt = CardWorld::millis(CardWorld::at(day, hour));
    r.state = api::ReminderState(state);
    return r;
  }
  // Compares the whole path exactly and ignores the HTTP method, so any request to that path
  // counts.
  static bool sentPath(const vorn::testing::ScriptedAPIClient& client, const std::string& path) {
    for (const auto& request : client.sent())
      if (request.path == path) return true;
    return false;
  }
  // Replaces all groups with two reminders today. The groups go in before the phase, so whatever
  // reacts to the phase turning loaded already finds them. In the column t1, the earlier one,
  // becomes the next card and t2 an ordinary row.
  void loadToday() {
    client::ReminderGroups groups;
    groups.today = {at("t1", 5, 14), at("t2", 5, 16)};
    world.reminders.groups = groups;
    world.reminders.phase = state::LoadPhase::loaded();
  }
  // The column in a window of its own, as the home places it; `forceHover` as the environment's.
  std::unique_ptr<QQuickWindow> show(QQmlEngine& engine, RemindersAgendaViewModel& agenda, bool forceHover = false) {
    // Filled in when the QML fails to load; the window is then null. The window gets a plain
    // pointer to the agenda, so callers declare the agenda first and it is destroyed after the
    // window.
    std::string error;
    auto window = qmlWindow(engine, R"(
      import QtQuick
      import Vorn.Design
      import Vorn.Reminders
      Window {
        id: window
        required property RemindersAgendaViewModel agenda
        required property bool hover
        width: 380; height: 500; visible: true
        RemindersAgenda { anchors.fill: parent; agenda: window.agenda; DesignEnvironment.forceHover: window.hover }
      })",
                            {{QStringLiteral("agenda"), QVariant::fromValue(&agenda)}, {QStringLiteral("hover"), forceHover}},
                            &error);
    EXPECT_TRUE(window) << error;
    // The function returns a value, so it cannot use ASSERT to stop the test. It records the
    // failure and returns null, which is why callers assert on the window before using it.
    if (!window) return window;
    EXPECT_TRUE(showWindow(*window));
    // Runs what showing the window queued, so that callers look up items in a settled column.
    kit.executor.runUntilIdle();
    return window;
  }
  static void key(QQuickWindow& window, int key) { sendKey(window, key); }
  // The row, next card or detail row of a reminder, through the visual tree (delegates and
  // loaded items are not QObject children of the window).
  static QQuickItem* row(QQuickItem* root, const QString& name, const QString& id) {
    // Both the name and the id have to match, since rows share an object name. The search is depth
    // first and the item itself is tested before its children, so the outermost match wins.
    if (root->objectName() == name && root->property("reminderId").toString() == id) return root;
    for (auto* child : root->childItems())
      if (auto* found = row(child, name, id)) return found;
    return nullptr;
  }

  // Each line's key is under `Qt::UserRole`: a kind, followed for headings of a day and for
  // reminders by a colon and a name or id. The kind is part of the key, so a reminder that turns
  // from a row into the next card goes from "row:t2" to "next:t2" and counts as a different line.
  static QStringList keys(RecordListModelBase& lines) {
    QStringList out;
    for (int i = 0; i < lines.rowCount(); ++i) out << lines.data(lines.index(i), Qt::UserRole).toString();
    return out;
  }
};

TEST_F(RemindersAgendaTest, QuietThenTheAgendaWithItsLinesKeyed) {
  permission.current = Auth::authorized;
  auto agenda = make();
  EXPECT_TRUE(agenda->showsQuiet());
  EXPECT_TRUE(agenda->quietSkeleton());
  // Nothing is drained from here on: the view model follows the store as soon as a value is
  // assigned. Loaded with no groups turns the skeleton into the empty text.
  world.reminders.phase = state::LoadPhase::loaded();
  EXPECT_TRUE(agenda->quietEmpty());
  EXPECT_EQ(agenda->quietText(), QStringLiteral("No reminders as of now."));
  EXPECT_FALSE(agenda->showsLine());

  // Attached before the first groups arrive, so that it watches the lines being inserted as well
  // as the later removal and change of keys. Its findings are read at the end.
  ListModelCheck check(*agenda->lines());
  client::ReminderGroups groups;
  groups.missed = {at("m", 4, 9, "missed")};
  groups.today = {at("t1", 5, 14), at("t2", 5, 16)};
  groups.later = {at("l", 8, 9)};
  world.reminders.groups = groups;
  EXPECT_TRUE(agenda->showsAgenda());
  // t1 is taken out of today to be the next card, and the today heading stands over what is left,
  // t2. The reminder on day 8 gets no line; the pill's "1 more" matches that one.
  EXPECT_EQ(keys(*agenda->lines()),
            (QStringList{"day:missed", "row:m", "next:t1", "day:today", "row:t2"}));
  EXPECT_EQ(agenda->pillText(), QStringLiteral("1 more coming up"));
  EXPECT_FALSE(agenda->showsSeeAll());

  groups.today.erase(groups.today.begin());  // t1 closed: t2 becomes the next card
  groups.done = {at("t1", 5, 14, "done")};
  world.reminders.groups = groups;
  // With t1 done, t2 is the next card and today has no rows left, so its heading goes too. The
  // done reminder gets no line in the column, but its presence turns on "see all".
  EXPECT_EQ(keys(*agenda->lines()), (QStringList{"day:missed", "row:m", "next:t2"}));
  EXPECT_TRUE(agenda->showsSeeAll());
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();
}

TEST_F(RemindersAgendaTest, TurningOnWhileNotAskedSaysSoForFourSeconds) {
  // Not determined means the system can still ask, so turning on sends a permission request
  // instead of opening the settings. The fake grants it.
  permission.current = Auth::notDetermined;
  auto agenda = make();
  ASSERT_TRUE(agenda->showsLine());
  EXPECT_EQ(agenda->lineText(), QStringLiteral("Notifications are off for Vorn."));
  EXPECT_EQ(agenda->lineButton(), QStringLiteral("Turn on"));
  EXPECT_EQ(agenda->lineMood(), QStringLiteral("concerned"));
  int putAway = 0;
  agenda->putAway = [&] { ++putAway; };
  agenda->turnOnNotifications();
  kit.executor.runUntilIdle();
  EXPECT_EQ(permission.requests, 1);
  EXPECT_EQ(agenda->lineText(), QStringLiteral("Notifications are on."));
  EXPECT_FALSE(agenda->lineOffersFix());
  EXPECT_EQ(agenda->lineMood(), QStringLiteral("happy"));
  // Moves the manual clock, so the four seconds pass without real waiting.
  kit.clock.advance(4s);
  EXPECT_FALSE(agenda->showsLine());
  // The panel is put away when the settings open, which did not happen here.
  EXPECT_EQ(putAway, 0);
}

TEST_F(RemindersAgendaTest, RefusedOpensTheSettingsAndPutsThePanelAwayAndSummonsReadAgain) {
  permission.current = Auth::denied;
  auto agenda = make();
  // Counted after `make()`, so the read done on construction is already included and the summon
  // must add exactly one.
  const int reads = permission.reads;
  // Adds one to the current value rather than writing a fixed number, so the value is sure to
  // change and watchers are told.
  world.navigator.summonCount = world.navigator.summonCount.get() + 1;
  kit.executor.runUntilIdle();
  EXPECT_EQ(permission.reads, reads + 1);
  int putAway = 0;
  agenda->putAway = [&] { ++putAway; };
  // Once refused, the system will not ask again, so the same call that requested permission in the
  // test above opens the settings here and puts the panel away once.
  agenda->turnOnNotifications();
  kit.executor.runUntilIdle();
  EXPECT_EQ(permission.settingsOpened, 1);
  EXPECT_EQ(putAway, 1);
  // Stands for the user allowing notifications in the settings and coming back: the new value is
  // noticed because activation triggers another read.
  permission.current = Auth::authorized;
  activation.activated();
  kit.executor.runUntilIdle();
  EXPECT_EQ(agenda->lineText(), QStringLiteral("Notifications are on."));
  // `activation` outlives the view model. The drain lets its watchers finish ending before the
  // signal is raised once more. No expectation follows: a watcher still calling into the destroyed
  // object would show as a crash or a sanitizer report.
  agenda.reset();
  kit.executor.runUntilIdle();
  activation.activated();  // the view model's watchers ended with it
  kit.executor.runUntilIdle();
}


// A failed read keeps the skeleton while the service is starting; the column and the sheet show
// the failure as soon as the start-up ends, without waiting for the next minute.
TEST_F(RemindersAgendaTest, TheSkeletonLeavesWhenTheStartUpEnds) {
  permission.current = Auth::authorized;
  Observable<bool> starting{true};
  // Reading through `reads` ties the answer to `starting`, so a later assignment reaches whoever
  // asked. The lambda holds a reference, so `starting` is declared before both view models and
  // outlives them.
  world.context.isStartingUp = [&starting](const Reads& reads) { return reads.read(starting); };
  world.reminders.phase = state::LoadPhase::failed(client::VornClientError::unreachable());
  auto agenda = make();
  RemindersListSheetViewModel sheet(world.context, world.reader,
                                    surfaces::reminders::ReminderNotices::from(&permission, nullptr), &activation);
  kit.executor.runUntilIdle();
  EXPECT_TRUE(agenda->quietSkeleton());
  EXPECT_TRUE(sheet.quietSkeleton());

  // Neither the clock nor the executor runs after this, so both view models must switch from
  // skeleton to failure on the assignment alone.
  starting = false;
  EXPECT_TRUE(agenda->quietFailure());
  EXPECT_TRUE(sheet.quietFailure());
}

TEST_F(RemindersAgendaTest, TheSheetCountsOpenRemindersAndRowsArrivingTakeFocusOnce) {
  permission.current = Auth::authorized;
  // The list has the focus before it has any rows. There is nothing to focus yet, so `focusedRow`
  // is still empty after the drain.
  world.navigator.focus = state::Focus::listOf(state::ListKind::reminders);
  RemindersListSheetViewModel sheet(world.context, world.reader,
                                    surfaces::reminders::ReminderNotices::from(&permission, nullptr), &activation);
  kit.executor.runUntilIdle();
  ListModelCheck check(*sheet.lines());
  EXPECT_TRUE(sheet.showsQuiet());
  EXPECT_EQ(sheet.focus().focusedRow, std::nullopt);

  client::ReminderGroups closedOnly;
  closedOnly.done = {at("d1", 5, 8, "done")};
  // The phase is left alone here: groups with content are enough to end the quiet state, even when
  // everything in them is closed. Closed reminders are listed but not counted, hence a count of 0
  // beside two lines.
  world.reminders.groups = closedOnly;
  EXPECT_FALSE(sheet.showsQuiet());
  EXPECT_EQ(sheet.count(), 0);
  EXPECT_EQ(keys(*sheet.lines()), (QStringList{"done", "done:d1"}));
  EXPECT_EQ(sheet.focus().focusedRow, "d1");  // rows arrived in an empty focused list

  // Reports that d1 lost the focus, which empties `focusedRow` but keeps d1 as the last row. The
  // next groups arrive in a list that already has rows, so they must not take the focus as the
  // first ones did.
  sheet.rowFocusChanged(QStringLiteral("d1"), false);
  client::ReminderGroups more = closedOnly;
  more.missed = {at("m", 4, 9, "missed")};
  more.today = {at("t", 5, 14)};
  world.reminders.groups = more;
  // The missed m and today's t are counted; d1 is done and is not.
  EXPECT_EQ(sheet.count(), 2);
  EXPECT_EQ(keys(*sheet.lines()), (QStringList{"day:missed", "row:m", "day:today", "row:t", "done", "done:d1"}));
  EXPECT_EQ(sheet.focus().focusedRow, std::nullopt);  // never again
  EXPECT_EQ(sheet.focus().listFocused(), "d1");       // the last row, still listed
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();
}


TEST_F(RemindersAgendaTest, ReturnOnAFocusedRowOpensItsCard) {
  permission.current = Auth::authorized;
  client::ReminderGroups groups;
  groups.today = {at("t1", 5, 14), at("t2", 5, 16)};
  world.reminders.groups = groups;
  world.reminders.phase = state::LoadPhase::loaded();
  auto agenda = make();
  QQmlEngine engine;
  auto window = show(engine, *agenda);
  ASSERT_TRUE(window);
  auto* row = findItem(window->contentItem(), QStringLiteral("nextCard"));
  ASSERT_TRUE(row);
  // Keys go to the window's active focus item, so the card needs the real focus before Return is
  // sent.
  row->forceActiveFocus();
  key(*window, Qt::Key_Return);
  kit.executor.runUntilIdle();
  auto top = world.navigator.top();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->kind, state::Layer::Kind::itemCard);
  EXPECT_EQ(top->item, state::ItemRef::reminder("t1"));
}

TEST_F(RemindersAgendaTest, LaterPutsTheMenuInPlaceAndTheRowGetsTheFocusBackOnTheNextTurn) {
  permission.current = Auth::authorized;
  loadToday();
  auto agenda = make();
  // Watches the lines through both rounds of the menu, so opening, cancelling and choosing must
  // all leave the model's signals consistent.
  ListModelCheck check(*agenda->lines());
  agenda->openLater(QStringLiteral("t2"));
  ASSERT_TRUE(agenda->later());
  EXPECT_TRUE(agenda->showsLater());
  EXPECT_FALSE(agenda->showsAgenda());
  EXPECT_NE(agenda->later()->accessibilityLabel().indexOf(QStringLiteral("Reminder t2")), -1);

  // Cancel: the agenda comes back at once, the focus on the next turn.
  agenda->later()->headerAction();
  EXPECT_FALSE(agenda->showsLater());
  EXPECT_TRUE(agenda->showsAgenda());
  // The row is not focused until the drain below. Checking on both sides of it pins the focus to
  // the next turn and not to the moment the menu closes.
  EXPECT_EQ(agenda->focus().focusedRow, std::nullopt);
  kit.executor.runUntilIdle();
  EXPECT_EQ(agenda->focus().focusedRow, "t2");
  // Closing the menu also gives the navigator's focus to the reminders list, not just the row's
  // focus inside the view model.
  EXPECT_EQ(world.navigator.focus.get(), std::optional(state::Focus::listOf(state::ListKind::reminders)));

  // A chosen time moves the reminder, then closes the menu the same way.
  world.client.on("POST /reminders/t1/later", R"({"changed":true,"fire_at":1,"id":"t1","ok":true})");
  agenda->openLater(QStringLiteral("t1"));
  ASSERT_TRUE(agenda->later());
  // `front()` on an empty list is undefined, so this has to stop the test. The first tile is taken
  // whatever time it offers; the test depends on the request and not on the time.
  ASSERT_FALSE(agenda->later()->currentTiles().empty());
  agenda->later()->choose(QString::fromStdString(agenda->later()->currentTiles().front().id));
  kit.executor.runUntilIdle();
  EXPECT_TRUE(sentPath(world.client, "/reminders/t1/later"));
  EXPECT_FALSE(agenda->showsLater());
  EXPECT_EQ(agenda->focus().focusedRow, "t1");
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();
}

TEST_F(RemindersAgendaTest, TheListFocusComingBackFocusesTheLastRowOrNothing) {
  permission.current = Auth::authorized;
  loadToday();
  // Stays alive beside the second agenda and shares its navigator. Each view model remembers its
  // own last row, so this one has nothing to restore.
  auto fresh = make();
  world.navigator.focus = state::Focus::listOf(state::ListKind::reminders);
  kit.executor.runUntilIdle();
  EXPECT_EQ(fresh->focus().focusedRow, std::nullopt);  // no row held the focus before

  auto agenda = make();
  // The row takes the focus, the navigator moves to the ask bar, and then the row reports the
  // loss. The loss clears `focusedRow` but not the memory of t2, which returns one drain after the
  // list gets the focus back.
  agenda->rowFocusChanged(QStringLiteral("t2"), true);
  world.navigator.focus = state::Focus::askBar();
  agenda->rowFocusChanged(QStringLiteral("t2"), false);
  EXPECT_EQ(agenda->focus().focusedRow, std::nullopt);
  world.navigator.focus = state::Focus::listOf(state::ListKind::reminders);
  EXPECT_EQ(agenda->focus().focusedRow, std::nullopt);
  kit.executor.runUntilIdle();
  EXPECT_EQ(agenda->focus().focusedRow, "t2");
}

TEST_F(RemindersAgendaTest, ABusyReminderIgnoresItsActions) {
  permission.current = Auth::authorized;
  loadToday();
  auto agenda = make();
  // Set after the view model exists, so the line's `busy` role has to follow the change and not
  // just its value at construction.
  world.actions.busy = std::set<std::string>{"t2"};
  auto& lines = *agenda->lines();
  // Roles are looked up by name, the way a QML delegate sees them, so the test does not depend on
  // their numbers.
  const int busyRole = lines.roleNames().key("busy");
  bool sawBusy = false;
  for (int i = 0; i < lines.rowCount(); ++i) {
    if (lines.data(lines.index(i), Qt::UserRole).toString() == QStringLiteral("row:t2"))
      sawBusy = lines.data(lines.index(i), busyRole).toBool();
  }
  EXPECT_TRUE(sawBusy);
  // Action 0 is checked against the done request and action 1 against the "Later" menu. The drain
  // that follows matters: without it a request still waiting in the queue would go unnoticed and
  // the negative checks would pass for nothing.
  agenda->act(QStringLiteral("t2"), 0);
  agenda->act(QStringLiteral("t2"), 1);
  kit.executor.runUntilIdle();
  EXPECT_FALSE(sentPath(world.client, "/reminders/t2/done"));
  EXPECT_FALSE(agenda->showsLater());
  agenda->act(QStringLiteral("t1"), 1);  // another reminder is not held up
  EXPECT_TRUE(agenda->showsLater());
}

TEST_F(RemindersAgendaTest, TheSheetRestoresTheLastRowWhileListedElseTheFirst) {
  permission.current = Auth::authorized;
  loadToday();
  RemindersListSheetViewModel sheet(world.context, world.reader,
                                    surfaces::reminders::ReminderNotices::from(&permission, nullptr), &activation);
  kit.executor.runUntilIdle();
  sheet.rowFocusChanged(QStringLiteral("t2"), true);
  // The row has to lose the focus again first, so that finding t2 focused below is a restore and
  // not a leftover.
  sheet.rowFocusChanged(QStringLiteral("t2"), false);
  world.navigator.focus = state::Focus::listOf(state::ListKind::reminders);
  kit.executor.runUntilIdle();
  EXPECT_EQ(sheet.focus().focusedRow, "t2");

  // t2 is the last row again, and it disappears while the focus is elsewhere. When the list gets
  // the focus back, t2 is no longer listed, so the first row, t1, takes its place.
  sheet.rowFocusChanged(QStringLiteral("t2"), false);
  world.navigator.focus = state::Focus::askBar();
  client::ReminderGroups groups;
  groups.today = {at("t1", 5, 14)};  // t2 is gone
  world.reminders.groups = groups;
  world.navigator.focus = state::Focus::listOf(state::ListKind::reminders);
  kit.executor.runUntilIdle();
  EXPECT_EQ(sheet.focus().focusedRow, "t1");

  // "Later" replaces the list; cancelling brings it back with that row focused.
  sheet.openLater(QStringLiteral("t1"));
  EXPECT_TRUE(sheet.showsLater());
  EXPECT_FALSE(sheet.showsList());
  EXPECT_FALSE(sheet.showsLine());
  // Escape cancels the menu here, as the header's action does in the column test; both bring the
  // list back and focus the row on the next drain.
  sheet.later()->escape();
  EXPECT_TRUE(sheet.showsList());
  kit.executor.runUntilIdle();
  EXPECT_EQ(sheet.focus().focusedRow, "t1");

  // Without `onClose` the close button closes the reminders list layer.
  world.navigator.show(state::Layer::listSheet(state::ListKind::reminders));
  sheet.close();
  EXPECT_FALSE(world.navigator.top());
}

TEST_F(RemindersAgendaTest, TheMetaLineComparesNamesInTheUsersLocale) {
  permission.current = Auth::authorized;
  auto visit = at("v", 5, 14);
  visit.kind = api::ReminderKind("visit");
  visit.origin = api::ReminderOrigin("reader");
  visit.who.name = "ISI Cohen";
  client::ReminderGroups groups;
  groups.today = {visit};
  world.reminders.groups = groups;
  // Sets the locale before making a new agenda, so the line is built in that locale from the
  // start. Both calls use the same reminder, so a difference in the result comes from the locale.
  const auto meta = [&](const char* locale) {
    world.calendars.set(CardWorld::berlin(), locale);
    auto agenda = make();
    auto& lines = *agenda->lines();
    // Finds the line by reminder id and not by key: the only reminder of the day is the next card,
    // so its key is not "row:v".
    const int id = lines.roleNames().key("reminderId");
    const int role = lines.roleNames().key("meta");
    for (int i = 0; i < lines.rowCount(); ++i) {
      if (lines.data(lines.index(i), id).toString() == QStringLiteral("v"))
        return lines.data(lines.index(i), role).toString().toStdString();
    }
    // A missing line gives a text that matches neither expectation, so the failure message says
    // what happened.
    return std::string("(no line)");
  };
  // "isi" is in "visit"; in Turkish the capital I lowers to a dotless one, which is not.
  EXPECT_EQ(meta("en_US"), "Visit");
  EXPECT_EQ(meta("tr_TR"), "Visit \u00B7 ISI Cohen");
}

TEST_F(RemindersAgendaTest, TheSheetCountsDoneThisWeek) {
  permission.current = Auth::authorized;
  client::ReminderGroups groups;
  groups.today = {at("t1", 5, 14)};
  groups.done = {at("d1", 5, 8, "done"), at("d2", 5, 9, "done")};
  world.reminders.groups = groups;
  RemindersListSheetViewModel sheet(world.context, world.reader,
                                    surfaces::reminders::ReminderNotices::from(&permission, nullptr), &activation);
  auto& lines = *sheet.lines();
  const int count = lines.roleNames().key("count");
  const int padTop = lines.roleNames().key("padTop");
  // Has to stop the test on failure, because the checks below address lines by position: 0 is the
  // today heading and 2 the done heading. Unlike the column, the sheet has no next card, so t1 is
  // an ordinary row.
  ASSERT_EQ(keys(lines), (QStringList{"day:today", "row:t1", "done", "done:d1", "done:d2"}));
  EXPECT_EQ(lines.data(lines.index(2), count).toInt(), 2);
  EXPECT_EQ(lines.data(lines.index(0), padTop).toDouble(), 8);   // the first heading
  EXPECT_EQ(lines.data(lines.index(2), padTop).toDouble(), 16);  // every other
  // The sheet counts open reminders, just t1, while the done heading above carries its own count
  // of 2 for d1 and d2.
  EXPECT_EQ(sheet.count(), 1);
}

TEST_F(RemindersAgendaTest, ArrowsMoveThroughTheOrderAndNamedActionsAct) {
  permission.current = Auth::authorized;
  loadToday();
  auto agenda = make();
  QQmlEngine engine;
  auto window = show(engine, *agenda);
  ASSERT_TRUE(window);
  auto* next = row(window->contentItem(), QStringLiteral("nextCard"), QStringLiteral("t1"));
  auto* second = row(window->contentItem(), QStringLiteral("agendaRow"), QStringLiteral("t2"));
  ASSERT_TRUE(next);
  ASSERT_TRUE(second);
  next->forceActiveFocus();
  key(*window, Qt::Key_Down);
  EXPECT_TRUE(second->hasActiveFocus());
  // The key moved the focus in the window; the view model must have been told, since it restores
  // rows from what it was told.
  EXPECT_EQ(agenda->focus().focusedRow, "t2");
  key(*window, Qt::Key_Down);  // the end of the order: ignored
  EXPECT_TRUE(second->hasActiveFocus());
  key(*window, Qt::Key_Up);
  EXPECT_TRUE(next->hasActiveFocus());
  key(*window, Qt::Key_Up);
  EXPECT_TRUE(next->hasActiveFocus());

  // The row's accessibility actions: open, the close word, "Later".
  auto* face = QAccessible::queryAccessibleInterface(second);
  ASSERT_TRUE(face);
  auto* actions = face->actionInterface();
  ASSERT_TRUE(actions);
  // `mid(1)` drops the first action, the one that opens the row, and compares just the two that
  // have names of their own.
  EXPECT_EQ(actions->actionNames().mid(1), (QStringList{"Done", "Later"}));
  actions->doAction(QStringLiteral("Later"));
  EXPECT_TRUE(agenda->showsLater());
  agenda->closeLater();
  kit.executor.runUntilIdle();
  // Back on the row whose menu closed.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Looked up again on each try: the menu took the agenda's place, so the row may be a new
        // item and the old pointer may no longer be valid.
        second = row(window->contentItem(), QStringLiteral("agendaRow"), QStringLiteral("t2"));
        return second && second->hasActiveFocus();
      },
      20000));
}

TEST_F(RemindersAgendaTest, ForcedHoverLiftsRowsButNotTheNextCard) {
  permission.current = Auth::authorized;
  loadToday();
  auto agenda = make();
  QQmlEngine engine;
  auto window = show(engine, *agenda, true);
  ASSERT_TRUE(window);
  auto* next = row(window->contentItem(), QStringLiteral("nextCard"), QStringLiteral("t1"));
  auto* second = row(window->contentItem(), QStringLiteral("agendaRow"), QStringLiteral("t2"));
  ASSERT_TRUE(next);
  ASSERT_TRUE(second);
  // The same forced hover reaches both items: the row lifts and enables its strip, while the next
  // card stays as it was.
  EXPECT_TRUE(second->property("lifted").toBool());
  EXPECT_FALSE(next->property("highlighted").toBool());
  auto* strip = second->findChild<QQuickItem*>(QStringLiteral("agendaRowStrip"));
  ASSERT_TRUE(strip);
  EXPECT_TRUE(strip->isEnabled());
}

// A row's "Later" and done circle are made the first time it lifts, and kept after.
TEST_F(RemindersAgendaTest, ARowMakesItsStripWhenItFirstLiftsAndKeepsIt) {
  permission.current = Auth::authorized;
  loadToday();
  auto agenda = make();
  QQmlEngine engine;
  auto window = show(engine, *agenda);
  ASSERT_TRUE(window);
  auto* second = row(window->contentItem(), QStringLiteral("agendaRow"), QStringLiteral("t2"));
  ASSERT_TRUE(second);
  auto* strip = second->findChild<QQuickItem*>(QStringLiteral("agendaRowStrip"));
  ASSERT_TRUE(strip);
  // Counts buttons by class name over the visual tree below the strip. QML adds a suffix to the
  // class names of its types, so the test compares the beginning only.
  auto buttons = [&] {
    int n = 0;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
      if (QByteArray(i->metaObject()->className()).startsWith("VornButton")) ++n;
      for (QQuickItem* c : i->childItems()) walk(c);
    };
    walk(strip);
    return n;
  };
  EXPECT_FALSE(second->property("lifted").toBool());
  EXPECT_EQ(buttons(), 0);
  // The window's `hover` is bound to the forced hover, so the row lifts after it was created at
  // rest. The button count goes 0, 1 and, back at rest, still 1: neither removed nor made twice.
  window->setProperty("hover", true);
  QTRY_VERIFY(second->property("lifted").toBool());
  EXPECT_EQ(buttons(), 1);
  window->setProperty("hover", false);
  QTRY_VERIFY(!second->property("lifted").toBool());
  EXPECT_EQ(buttons(), 1);
}

// The times stand in monospaced digits, and the next card says what it is.
TEST_F(RemindersAgendaTest, TimesTakeMonospacedDigitsAndTheNextCardNamesItself) {
  permission.current = Auth::authorized;
  loadToday();
  auto agenda = make();
  QQmlEngine engine;
  auto window = show(engine, *agenda);
  ASSERT_TRUE(window);
  auto* next = row(window->contentItem(), QStringLiteral("nextCard"), QStringLiteral("t1"));
  auto* second = row(window->contentItem(), QStringLiteral("agendaRow"), QStringLiteral("t2"));
  ASSERT_TRUE(next && second);
  EXPECT_TRUE(next->property("sentence").toString().startsWith(QStringLiteral("Next reminder, ")));
  // The two kinds of line name their time text differently. For both the test checks the type, a
  // digit width above zero, and that the digits as laid out share one width.
  for (auto [item, name] : {std::pair{second, "rowTime"}, std::pair{next, "soonWords"}}) {
    auto* time = findItem(item, QString::fromLatin1(name));
    ASSERT_TRUE(time) << name;
    EXPECT_TRUE(QByteArray(time->metaObject()->className()).startsWith("vorn::ui::DigitText")) << name;
    EXPECT_GT(time->property("digitWidth").toDouble(), 0) << name;
    EXPECT_TRUE(digitsTakeOneWidth(time)) << name;
  }
}

TEST_F(RemindersAgendaTest, ADetailRowOpensWhileBusyAndShowsItsActionsOnlyLifted) {
  permission.current = Auth::authorized;
  loadToday();
  // Puts the sheet's layer on the navigator before the view model is made, so the list already has
  // the focus when the rows come on screen.
  world.navigator.show(state::Layer::listSheet(state::ListKind::reminders));
  RemindersListSheetViewModel sheet(world.context, world.reader,
                                    surfaces::reminders::ReminderNotices::from(&permission, nullptr), &activation);
  kit.executor.runUntilIdle();
  QQmlEngine engine;
  std::string error;
  auto window = qmlWindow(engine, R"(
    import QtQuick
    import Vorn.Design
    import Vorn.Reminders
    Window {
      id: window
      required property RemindersListSheetViewModel sheet
      property bool hover: false
      width: 800; height: 700; visible: true
      RemindersListSheet { sheet: window.sheet; DesignEnvironment.forceHover: window.hover }
    })",
                          {{QStringLiteral("sheet"), QVariant::fromValue(&sheet)}}, &error);
  ASSERT_TRUE(window) << error;
  ASSERT_TRUE(showWindow(*window));
  kit.executor.runUntilIdle();
  // The sheet came on screen with the list focused: its first row took the focus.
  auto* first = row(window->contentItem(), QStringLiteral("detailRow"), QStringLiteral("t1"));
  auto* second = row(window->contentItem(), QStringLiteral("detailRow"), QStringLiteral("t2"));
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_TRUE(first->hasActiveFocus());
  auto* actions = first->findChild<QQuickItem*>(QStringLiteral("detailRowActions"));
  auto* restActions = second->findChild<QQuickItem*>(QStringLiteral("detailRowActions"));
  ASSERT_TRUE(actions);
  ASSERT_TRUE(restActions);
  EXPECT_TRUE(actions->isEnabled());       // focused: lifted
  EXPECT_FALSE(restActions->isEnabled());  // at rest the actions let clicks through to the row
  // t2 is not focused, so it is the forced hover alone that lifts it and enables its actions.
  window->setProperty("hover", true);
  EXPECT_TRUE(second->property("lifted").toBool());
  EXPECT_TRUE(restActions->isEnabled());

  // Busy: the content is disabled, yet Return still opens the card.
  world.actions.busy = std::set<std::string>{"t1"};
  kit.executor.runUntilIdle();
  // Being busy wins over being lifted: t1's actions are disabled although hover is still forced
  // on.
  EXPECT_FALSE(actions->isEnabled());
  first->forceActiveFocus();
  key(*window, Qt::Key_Down);
  EXPECT_TRUE(second->hasActiveFocus());
  // Going down and up again shows that the busy row still takes the focus from the arrows. Return
  // is then pressed on t1, and its card must end up on top of the list sheet.
  key(*window, Qt::Key_Up);
  key(*window, Qt::Key_Return);
  kit.executor.runUntilIdle();
  auto top = world.navigator.top();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->kind, state::Layer::Kind::itemCard);
  EXPECT_EQ(top->item, state::ItemRef::reminder("t1"));
}

TEST_F(RemindersAgendaTest, TheEntryMakesBothPerPageOverItsNotifications) {
  permission.current = Auth::denied;
  RemindersEntry entry(world.context, world.reader, kit.executor);
  int putAway = 0;
  // Comes before the two view models are made, as they are expected to use this permission,
  // activation and callback.
  entry.setNotifications({&permission, nullptr, &activation, [&putAway] { ++putAway; }});
  // The agenda is a child of the page, so Qt deletes it with the page and the test must not. The
  // page is declared after `entry` and is therefore destroyed first.
  QObject page;
  auto* agenda = entry.agendaFor(&page, {QStringLiteral("l1")});
  auto* sheet = entry.listSheetFor(&page);
  ASSERT_TRUE(agenda);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(agenda->parent(), &page);
  kit.executor.runUntilIdle();
  EXPECT_TRUE(agenda->showsLine());  // read through the permission given
  EXPECT_TRUE(sheet->showsLine());
  agenda->turnOnNotifications();
  kit.executor.runUntilIdle();
  EXPECT_EQ(permission.settingsOpened, 1);
  EXPECT_EQ(putAway, 1);
}

}  // namespace
}  // namespace vorn::ui::testing
