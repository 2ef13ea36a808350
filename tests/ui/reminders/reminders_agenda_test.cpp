// The reminders column's view model over the real reminders store on the manual clock: what it
// shows, its rows as a keyed list, and turning notifications on.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/app_activation.h"
#include "support/fake_notification_permission.h"
#include "ui/design/design_test_kit.h"
#include "ui/reminders/card_world.h"
#include "ui/reminders/fake_picker.h"
#include "ui/reminders/reminders_agenda_view_model.h"
#include "ui/reminders/reminders_list_sheet_view_model.h"
#include "ui/support/list_model_check.h"

namespace vorn::ui::testing {
namespace {

using namespace std::chrono_literals;
using Auth = platform::NotificationAuthorization;

struct RemindersAgendaTest : ::testing::Test {
  DesignTestKit kit;
  CardWorld world{kit.executor, kit.clock};
  vorn::testing::FakeNotificationPermission permission;
  platform::AppActivation activation;

  std::unique_ptr<RemindersAgendaViewModel> make(std::set<std::string> listed = {}) {
    auto agenda = std::make_unique<RemindersAgendaViewModel>(
        world.context, world.reader, surfaces::reminders::ReminderNotices::from(&permission, nullptr), &activation,
        std::move(listed));
    kit.executor.runUntilIdle();
    return agenda;
  }
  static api::ReminderItem at(std::string id, int day, int hour, std::string state = "scheduled") {
    auto r = CardWorld::nudge(std::move(id));
    r.title = "Reminder " + r.id;
    r.fireAt = CardWorld::millis(CardWorld::at(day, hour));
    r.state = api::ReminderState(state);
    return r;
  }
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
  world.reminders.phase = state::LoadPhase::loaded();
  EXPECT_TRUE(agenda->quietEmpty());
  EXPECT_EQ(agenda->quietText(), QStringLiteral("No reminders as of now."));
  EXPECT_FALSE(agenda->showsLine());

  ListModelCheck check(*agenda->lines());
  client::ReminderGroups groups;
  groups.missed = {at("m", 4, 9, "missed")};
  groups.today = {at("t1", 5, 14), at("t2", 5, 16)};
  groups.later = {at("l", 8, 9)};
  world.reminders.groups = groups;
  EXPECT_TRUE(agenda->showsAgenda());
  EXPECT_EQ(keys(*agenda->lines()),
            (QStringList{"day:missed", "row:m", "next:t1", "day:today", "row:t2"}));
  EXPECT_EQ(agenda->pillText(), QStringLiteral("1 more coming up"));
  EXPECT_FALSE(agenda->showsSeeAll());

  groups.today.erase(groups.today.begin());  // t1 closed: t2 becomes the next card
  groups.done = {at("t1", 5, 14, "done")};
  world.reminders.groups = groups;
  EXPECT_EQ(keys(*agenda->lines()), (QStringList{"day:missed", "row:m", "next:t2"}));
  EXPECT_TRUE(agenda->showsSeeAll());
  EXPECT_TRUE(check.problems().isEmpty()) << check.report();
}

TEST_F(RemindersAgendaTest, TurningOnWhileNotAskedSaysSoForFourSeconds) {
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
  kit.clock.advance(4s);
  EXPECT_FALSE(agenda->showsLine());
  EXPECT_EQ(putAway, 0);
}

TEST_F(RemindersAgendaTest, RefusedOpensTheSettingsAndPutsThePanelAwayAndSummonsReadAgain) {
  permission.current = Auth::denied;
  auto agenda = make();
  const int reads = permission.reads;
  world.navigator.summonCount = world.navigator.summonCount.get() + 1;
  kit.executor.runUntilIdle();
  EXPECT_EQ(permission.reads, reads + 1);
  int putAway = 0;
  agenda->putAway = [&] { ++putAway; };
  agenda->turnOnNotifications();
  kit.executor.runUntilIdle();
  EXPECT_EQ(permission.settingsOpened, 1);
  EXPECT_EQ(putAway, 1);
  permission.current = Auth::authorized;
  activation.activated();
  kit.executor.runUntilIdle();
  EXPECT_EQ(agenda->lineText(), QStringLiteral("Notifications are on."));
  agenda.reset();
  kit.executor.runUntilIdle();
  activation.activated();  // the view model's watchers ended with it
  kit.executor.runUntilIdle();
}


TEST_F(RemindersAgendaTest, TheSheetCountsOpenRemindersAndRowsArrivingTakeFocusOnce) {
  permission.current = Auth::authorized;
  world.navigator.focus = state::Focus::listOf(state::ListKind::reminders);
  RemindersListSheetViewModel sheet(world.context, world.reader,
                                    surfaces::reminders::ReminderNotices::from(&permission, nullptr), &activation);
  kit.executor.runUntilIdle();
  ListModelCheck check(*sheet.lines());
  EXPECT_TRUE(sheet.showsQuiet());
  EXPECT_EQ(sheet.focus().focusedRow, std::nullopt);

  client::ReminderGroups closedOnly;
  closedOnly.done = {at("d1", 5, 8, "done")};
  world.reminders.groups = closedOnly;
  EXPECT_FALSE(sheet.showsQuiet());
  EXPECT_EQ(sheet.count(), 0);
  EXPECT_EQ(keys(*sheet.lines()), (QStringList{"done", "done:d1"}));
  EXPECT_EQ(sheet.focus().focusedRow, "d1");  // rows arrived in an empty focused list

  sheet.focus().rowFocused(std::nullopt);
  client::ReminderGroups more = closedOnly;
  more.missed = {at("m", 4, 9, "missed")};
  more.today = {at("t", 5, 14)};
  world.reminders.groups = more;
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
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQuick
    import Vorn.Reminders
    Window {
      id: window
      required property RemindersAgendaViewModel agenda
      width: 380; height: 500; visible: true
      RemindersAgenda { anchors.fill: parent; agenda: window.agenda }
    })",
                    QUrl(QStringLiteral("qrc:/test/RemindersAgendaKeys.qml")));
  ASSERT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(
      component.createWithInitialProperties({{QStringLiteral("agenda"), QVariant::fromValue(agenda.get())}})));
  ASSERT_TRUE(window);
  window->requestActivate();
  QTest::qWait(50);
  kit.executor.runUntilIdle();
  auto* row = findItem(window->contentItem(), QStringLiteral("agendaRow"));
  ASSERT_TRUE(row);
  row->forceActiveFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QGuiApplication::sendEvent(window.get(), &press);
  kit.executor.runUntilIdle();
  auto top = world.navigator.top();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->kind, state::Layer::Kind::itemCard);
  EXPECT_EQ(top->item, state::ItemRef::reminder("t1"));
}

}  // namespace
}  // namespace vorn::ui::testing
