// The reminder surfaces drawn on an X server (run under xvfb-run) into PNGs in the folder named
// by VORN_RENDER_DIR: the later menu in both faces, and on the sample service a reminder card in
// every step (built as the layer host builds it) and the closed line.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "api/epoch_milliseconds.h"
#include "ui/support/qml_window.h"
#include "ui/support/render_sheet.h"
#include "design/calendar_source.h"
#include "design/day_clock_reader.h"
#include "platform/clock_format.h"
#include "ui/design/design_test_kit.h"
#include "ui/reminders/fake_picker.h"
#include "demo/demo_client.h"
#include "state/items/item_reads.h"
#include "state/pictures/pictures_parts.h"
#include "surfaces/reminders/reminders_context.h"
#include "ui/history/history_entry.h"
#include "ui/reminders/closed_reminder_line_model.h"
#include "ui/reminders/later_menu_model.h"
#include "ui/reminders/reminder_card_view_model.h"
#include "ui/reminders/reminders_agenda_view_model.h"
#include "ui/reminders/reminders_list_sheet_view_model.h"
#include "ui/reminders/notification_guide_line_model.h"
#include "support/fake_notification_permission.h"
#include "support/sample_world.h"
#include "platform/app_activation.h"
#include "vorn_qml_plugins.h"

namespace vorn::ui::testing {
namespace {

using namespace std::chrono_literals;

// One window is shot twice, first with the presets and then in the picking face with words typed
// and a refusal set. Time and queued work move on the kit's fake clock and executor, so each
// change is followed by runUntilIdle before its picture is taken.
TEST(RemindersRenderTest, LaterMenuChoosingAndPicking) {
  const QString output = renderPath("reminders_later_menu.png");
  // An unset render folder fails the test instead of skipping it, so a run that writes no picture
  // cannot pass unnoticed.
  ASSERT_FALSE(output.isEmpty()) << "VORN_RENDER_DIR is not set";
  DesignTestKit kit;
  const design::Calendar berlin("Europe/Berlin");
  design::FixedCalendarSource calendars{berlin, "en_US"};
  platform::NoClockFormatDefaults desktop;
  const auto now = *berlin.date(2026, 1, 5, 12, 0, 0);
  // The reader is pinned to Monday 5 January 2026, 12:00 in Berlin, and the presets and the
  // preview below are written against that day. Moving this date means moving them too, or labels
  // such as "This evening" stop matching their times.
  design::DayClockReader reader(kit.clock, calendars, desktop, pinnedAt(now, berlin));
  auto picker = std::make_shared<FakePicker>(kit.clock, kit.executor);
  // The reply is fixed and does not depend on what is typed. It names Friday 9 January, 16:00,
  // four days after the pinned Monday, which is what "friday 4 pm" means further down, so the
  // words and this instant have to change together.
  picker->client.on("POST /reminders/preview",
                    "{\"defaulted\":false,\"fire_at\":" + std::to_string(epochMilliseconds(*berlin.date(2026, 1, 9, 16, 0, 0))) +
                        ",\"label\":\"x\",\"title\":\"x\",\"why\":\"x\"}");
  picker->setPresets({{epochMilliseconds(*berlin.date(2026, 1, 5, 18, 0, 0)), "evening", "This evening"},
                      {epochMilliseconds(*berlin.date(2026, 1, 6, 9, 0, 0)), "tomorrow", "Tomorrow morning"},
                      {epochMilliseconds(*berlin.date(2026, 1, 8, 9, 0, 0)), "thursday", "Thursday"},
                      {epochMilliseconds(*berlin.date(2026, 1, 12, 9, 0, 0)), "next_week", "Next week"}});
  // The test keeps its own handle on the picker because it sets the refusal through it later. The
  // menu is declared before the engine and the window, so it is destroyed after the QML that is
  // bound to it.
  LaterMenuModel menu(picker, reader, kit.executor, std::string("Pay rent"));

  QQmlEngine engine;
  std::string error;
  auto window = qmlWindow(engine, R"(
    import QtQuick
    import Vorn.Design
    import Vorn.Reminders
    Window {
      id: window
      required property LaterMenuModel later
      width: 540; height: 220; visible: true; color: "#1c1c22"
      Item {
        anchors.fill: parent
        DesignEnvironment.escapeStack: stack
        EscapeStack { id: stack }
        LaterMenu { x: 24; y: 24; width: 492; later: window.later }
      }
    })",
                          {{QStringLiteral("later"), QVariant::fromValue(&menu)}}, &error, QStringLiteral("qrc:/test/LaterMenuRender.qml"));
  ASSERT_TRUE(window) << error;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  kit.executor.runUntilIdle();
  std::vector<QImage> shots{restingShot(*window)};

  menu.choose(QStringLiteral("pick"));
  kit.executor.runUntilIdle();
  menu.setWords(QStringLiteral("friday 4 pm"));
  // This is fake time, not a sleep: work due within 400 ms of the typing becomes ready here, and
  // the next line runs it. Without both steps the shot could be taken before the typed words have
  // had their effect.
  kit.clock.advance(400ms);
  kit.executor.runUntilIdle();
  // The refusal is set after the preview has had its turn, so the second shot is taken with both
  // in place.
  picker->setRefusal(std::string("Choose a time in the future."));
  kit.executor.runUntilIdle();
  shots.push_back(restingShot(*window));
  // Guards against a second picture that merely repeats the first, which would happen if "pick"
  // had not changed the drawn menu.
  EXPECT_NE(shots[0], shots[1]);
  ASSERT_TRUE(sideBySide(shots).save(output, "PNG"));
}

// Lays shots out in rows of `perRow`.
QImage sheetOf(const std::vector<QImage>& shots, int perRow) {
  // The first shot gives the cell size for the whole sheet, so the list must not be empty and the
  // shots should share one size.
  const int width = shots.front().width();
  const int height = shots.front().height();
  // Rounds up so that a partly filled last row still gets its height: nine shots at four per row
  // give (9 + 3) / 4 = 3 rows, where plain division would give 2.
  const int rows = (static_cast<int>(shots.size()) + perRow - 1) / perRow;
  QImage sheet(width * perRow, height * rows, QImage::Format_ARGB32);
  // A new QImage starts with undefined pixels, so the cells left over in the last row need this
  // fill; nine shots in rows of four leave three black cells.
  sheet.fill(Qt::black);
  QPainter painter(&sheet);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const int at = static_cast<int>(i);
    // The remainder picks the column and the quotient the row. With four 600 by 560 shots per row,
    // index 5 lands in column 1 of row 1, at x 600, y 560.
    painter.drawImage((at % perRow) * width, (at / perRow) * height, shots[i]);
  }
  return sheet;
}

// Member order matters: the world is built on the kit's executor and clock, the model comes from
// the world, and the reader uses the calendars that belong to the world. Members are destroyed in
// reverse, so the kit goes last.
struct SampleService {
  DesignTestKit kit;
  vorn::testing::SampleWorld world{kit.executor, kit.clock};
  design::FixedCalendarSource& calendars = world.calendars;
  std::unique_ptr<state::NativeVorn> model = world.makeModel();
  platform::NoClockFormatDefaults desktop;
  design::DayClockReader reader{kit.clock, calendars, desktop, pinnedAt(kit.clock.wallNow(), design::Calendar("Europe/Berlin"))};

  SampleService() {
    // Starting the model may leave work queued or due a little later, so one fake second passes
    // and the executor is drained. Tests then begin with a model that has been given the chance to
    // load its data.
    model->start();
    kit.clock.advance(1s);
    kit.executor.runUntilIdle();
  }
  ~SampleService() {
    // The model is dropped by hand, ahead of the other members, so that anything its teardown
    // queues still runs while the kit and the world exist.
    model.reset();
    kit.executor.runUntilIdle();
  }
};

// The sample service with its reminders and the desktop parts the agenda and the list sheet ask for.
struct SampleReminders : SampleService {
  // Built after the base constructor has started and drained the model, and destroyed before the
  // base destructor resets it. The result is optional, so tests assert it before dereferencing.
  std::optional<surfaces::reminders::RemindersContext> context =
      surfaces::reminders::RemindersContext::from(*model, kit.executor);
  vorn::testing::FakeNotificationPermission permission;
  platform::AppActivation activation;

  // Hands over the address of the fake permission, so a test picks the notification state by
  // setting permission.current before it builds the view model.
  surfaces::reminders::ReminderNotices::Sources notices() {
    return surfaces::reminders::ReminderNotices::from(&permission, nullptr);
  }
};

// A shown window of `size` holding the view `type` laid out by `geometry`, bound to its view model
// as `name`, with every row's hover forced while the window's `hover` is on.
std::unique_ptr<QQuickWindow> hoverWindow(QQmlEngine& engine, const QString& type, const QString& geometry,
                                          const QString& name, QObject* model, QSize size, std::string* error) {
  // The arguments are all strings because the arg overload that fills several places at once takes
  // strings, hence QString::number for the sizes. With type "RemindersAgenda" and name "agenda"
  // the property line becomes "required property RemindersAgendaViewModel agenda" and the view
  // gets "agenda: window.agenda". A type therefore needs a view model of the same name plus
  // "ViewModel".
  const QByteArray source = QStringLiteral(R"(
    import QtQuick
    import Vorn.Design
    import Vorn.Reminders
    Window {
      id: window
      required property %1ViewModel %2
      property bool hover: false
      width: %3; height: %4; visible: true; color: "#1c1c22"
      %1 { %5; %2: window.%2; DesignEnvironment.forceHover: window.hover }
    })")
                                .arg(type, name, QString::number(size.width()), QString::number(size.height()), geometry)
                                .toUtf8();
  auto window = qmlWindow(engine, source.constData(), {{name, QVariant::fromValue(model)}}, error,
                          QStringLiteral("qrc:/test/%1Render.qml").arg(type));
  // A window that never gets exposed is turned into a null result with its own message, so callers
  // have a single check for both kinds of failure.
  if (window && !QTest::qWaitForWindowExposed(window.get())) {
    if (error) *error = "the window was not exposed";
    window.reset();
  }
  return window;
}

// At rest, with every row hovered, and with the later menu `openLater` opens.
std::vector<QImage> restHoverAndLater(QQuickWindow& window, SampleService& service, const std::function<void()>& openLater) {
  std::vector<QImage> shots{restingShot(window)};
  // The window's hover property is bound to DesignEnvironment.forceHover, so no pointer has to be
  // moved over the rows.
  window.setProperty("hover", true);
  shots.push_back(restingShot(window));
  // Hover is switched off before the menu opens, so the third picture differs from the resting one
  // by the menu alone.
  window.setProperty("hover", false);
  // The callback names the row when it runs, not when it is passed in. The drain after it lets the
  // opened menu settle into the window before the shot.
  openLater();
  service.kit.executor.runUntilIdle();
  shots.push_back(restingShot(window));
  return shots;
}

TEST(RemindersRenderTest, ReminderCardInEveryStepOnTheSampleService) {
  const QString output = renderPath("reminder_card.png");
  ASSERT_FALSE(output.isEmpty()) << "VORN_RENDER_DIR is not set";
  SampleService service;
  auto context = surfaces::reminders::RemindersContext::from(*service.model, service.kit.executor);
  ASSERT_TRUE(context);
  auto& store = *context->reminders;
  std::optional<api::ReminderItem> quoted;
  std::optional<api::ReminderItem> plain;
  const auto groups = store.shown();
  // Takes the first match in the order now, today, soon, later, missed. A reminder that has a
  // quote but cannot be messaged fits neither pick.
  for (const auto* group : {&groups.now, &groups.today, &groups.soon, &groups.later, &groups.missed}) {
    for (const auto& r : *group) {
      const bool hasQuote = r.source.quote && !r.source.quote->empty();
      // The compose step below writes a message for this reminder, so a quote alone is not enough.
      if (hasQuote && !quoted && r.canMessage) quoted = r;
      if (!hasQuote && !plain) plain = r;
    }
  }
  ASSERT_TRUE(quoted);
  ASSERT_TRUE(plain);

  QQmlEngine engine;
  std::string error;
  // Both properties start out null and each Loader is active while its own is set, so the card and
  // the closed line share one spot in one window without being drawn together.
  auto window = qmlWindow(engine, R"(
    import QtQuick
    import Vorn.Design
    import Vorn.Reminders
    Window {
      id: window
      property ReminderCardViewModel card
      property ClosedReminderLineModel closed
      width: 600; height: 560; visible: true; color: "#1c1c22"
      Item {
        anchors.fill: parent
        DesignEnvironment.escapeStack: stack
        EscapeStack { id: stack }
        Loader {
          x: 30; y: 20; width: 540
          active: window.card
          sourceComponent: ReminderCardView { card: window.card }
        }
        Loader {
          x: 30; y: 20; width: 540
          active: window.closed
          sourceComponent: ClosedReminderLine { closed: window.closed; width: 540 }
        }
      }
    })",
                          {}, &error, QStringLiteral("qrc:/test/ReminderCardRender.qml"));
  ASSERT_TRUE(window) << error;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

  state::ItemReads reads;
  HistoryEntry histories({*service.world.sample, reads, service.kit.executor, service.kit.clock,
                          &state::chatPictures(*service.model), [&] {
                            // The time is read on each call, so the formatter follows the fake
                            // clock as the shots advance it.
                            return design::WhenFormatter{service.kit.clock.wallNow(), design::Calendar("Europe/Berlin"), true};
                          }});
  using Mode = surfaces::reminders::ReminderCardModel::Mode;
  std::vector<QImage> shots;
  // Draws one card from start to finish: build, show, apply the optional change, let 400 ms of
  // fake time pass, shoot, and detach. An empty function means the mode is drawn as it opens.
  auto shoot = [&](const api::ReminderItem& reminder, Mode mode, const std::function<void(ReminderCardViewModel&)>& then) {
    auto card = std::make_unique<ReminderCardViewModel>(surfaces::reminders::ReminderCardModel::make(reminder.id, *context, mode),
                                                        service.reader, service.kit.executor, [] {}, &histories);
    window->setProperty("card", QVariant::fromValue(card.get()));
    service.kit.executor.runUntilIdle();
    if (then) then(*card);
    service.kit.clock.advance(400ms);
    service.kit.executor.runUntilIdle();
    shots.push_back(restingShot(*window));
    // The card dies when this lambda returns, so the window has to let go of it and come to rest
    // first. The assertion leaves the lambda alone; the test body goes on with the next shot.
    window->setProperty("card", QVariant::fromValue<ReminderCardViewModel*>(nullptr));
    ASSERT_TRUE(waitForRest(*window));
  };
  shoot(*quoted, Mode::actions, {});
  shoot(*plain, Mode::actions, {});
  shoot(*quoted, Mode::later, {});
  shoot(*quoted, Mode::pickTime, [&](ReminderCardViewModel& card) { card.later()->setWords(QStringLiteral("friday 4 pm")); });
  shoot(*quoted, Mode::compose, [&](ReminderCardViewModel& card) { card.setMessage(QStringLiteral("Sure, sending them tonight")); });
  shoot(*quoted, Mode::edit, [&](ReminderCardViewModel& card) { card.setEditWords(QStringLiteral("tomorrow 9")); });
  shoot(*quoted, Mode::actions, [&](ReminderCardViewModel& card) { card.showSource(true); });
  auto done = *plain;
  done.state = api::ReminderState("done");
  // The card is made from the reminder's id and the context, so changing the local copy would not
  // be enough; the done state has to be in the store too.
  store.place(done);
  shoot(done, Mode::actions, {});

  ClosedReminderLineModel line(done, *context->actions, service.kit.executor);
  window->setProperty("closed", QVariant::fromValue(&line));
  shots.push_back(restingShot(*window));
  // The line is declared after the window and is destroyed before it, so the window must drop its
  // pointer here.
  window->setProperty("closed", QVariant::fromValue<ClosedReminderLineModel*>(nullptr));

  // Compares neighbours only: with nine shots, pairs 0 and 1 up to 7 and 8. Two equal pictures
  // further apart would not be noticed.
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_NE(shots[i - 1], shots[i]) << i;
  ASSERT_TRUE(sheetOf(shots, 4).save(output, "PNG"));
}


TEST(RemindersRenderTest, AgendaOnTheSampleServiceAndItsQuietStates) {
  const QString output = renderPath("reminders_agenda.png");
  ASSERT_FALSE(output.isEmpty()) << "VORN_RENDER_DIR is not set";
  SampleReminders service;
  ASSERT_TRUE(service.context);
  auto& context = service.context;
  // Set before the view model is built; with notifications denied, the agenda is expected to show
  // its line as well as the reminders.
  service.permission.current = platform::NotificationAuthorization::denied;
  auto agenda = std::make_unique<RemindersAgendaViewModel>(*context, service.reader, service.notices(),
                                                           &service.activation, std::set<std::string>{});
  service.kit.executor.runUntilIdle();
  ASSERT_TRUE(agenda->showsAgenda());
  ASSERT_TRUE(agenda->showsLine());
  // The callback below takes order.back(), which needs at least one row.
  ASSERT_FALSE(agenda->column().order.empty());

  QQmlEngine engine;
  std::string error;
  auto window = hoverWindow(engine, QStringLiteral("RemindersAgenda"), QStringLiteral("x: 16; y: 16; width: 348; height: 588"),
                            QStringLiteral("agenda"), agenda.get(), QSize(380, 620), &error);
  ASSERT_TRUE(window) << error;
  // Forced hover lifts every row (not the next card); then the later menu of the last row in place.
  auto shots = restHoverAndLater(*window, service, [&] {
    agenda->openLater(QString::fromStdString(agenda->column().order.back()));
  });
  // The later menu is closed and the executor drained so that it does not carry over into the
  // quiet pictures.
  agenda->closeLater();
  service.kit.executor.runUntilIdle();

  // The quiet states: loading, failed, loaded with nothing.
  auto& store = *context->reminders;
  // With the groups emptied, the phase alone tells the next three states apart. They join the
  // three earlier shots, making six in the picture.
  store.groups = client::ReminderGroups{};
  for (auto phase : {state::LoadPhase::loading(),
                     state::LoadPhase::failed(client::VornClientError::unreachable()),
                     state::LoadPhase::loaded()}) {
    store.phase = phase;
    service.kit.executor.runUntilIdle();
    EXPECT_TRUE(agenda->showsQuiet());
    shots.push_back(restingShot(*window));
  }
  ASSERT_TRUE(sideBySide(shots).save(output, "PNG"));
  // Order matters: the window is bound to the agenda and goes first, then the agenda, and the
  // drain runs what they left queued while the service is still alive.
  window.reset();
  agenda.reset();
  service.kit.executor.runUntilIdle();
}


TEST(RemindersRenderTest, ListSheetOnTheSampleService) {
  const QString output = renderPath("reminders_list_sheet.png");
  ASSERT_FALSE(output.isEmpty()) << "VORN_RENDER_DIR is not set";
  SampleReminders service;
  ASSERT_TRUE(service.context);
  service.permission.current = platform::NotificationAuthorization::notDetermined;
  auto sheet = std::make_unique<RemindersListSheetViewModel>(*service.context, service.reader, service.notices(),
                                                             &service.activation);
  service.kit.executor.runUntilIdle();
  EXPECT_GT(sheet->count(), 0);
  EXPECT_FALSE(sheet->sheet().done.empty());
  // Fatal, unlike the two checks above it, because the callback below reads order.front().
  ASSERT_FALSE(sheet->sheet().order.empty());

  QQmlEngine engine;
  std::string error;
  auto window = hoverWindow(engine, QStringLiteral("RemindersListSheet"), QStringLiteral("x: 20; y: 20; width: 760; maxHeight: 680"),
                            QStringLiteral("sheet"), sheet.get(), QSize(800, 720), &error);
  ASSERT_TRUE(window) << error;
  auto shots = restHoverAndLater(*window, service, [&] {
    sheet->openLater(QString::fromStdString(sheet->sheet().order.front()));
  });
  ASSERT_TRUE(sideBySide(shots).save(output, "PNG"));
  window.reset();
  sheet.reset();
  service.kit.executor.runUntilIdle();
}


TEST(RemindersRenderTest, NotificationGuideLineWaitingAndWorked) {
  const QString output = renderPath("notification_guide_line.png");
  ASSERT_FALSE(output.isEmpty()) << "VORN_RENDER_DIR is not set";
  DesignTestKit kit;
  vorn::testing::FakeNotificationPermission permission;
  permission.current = platform::NotificationAuthorization::denied;
  platform::AppActivation activation;
  surfaces::reminders::NotificationGuide guide(kit.executor, kit.clock, &permission, activation);
  NotificationGuideLineModel line(guide);
  // The settings are opened while permission is still denied, which puts the line in its waiting
  // state for the first shot.
  guide.openVornsSettings();
  kit.executor.runUntilIdle();

  QQmlEngine engine;
  std::string error;
  auto window = qmlWindow(engine, R"(
    import QtQuick
    import Vorn.Reminders
    Window {
      id: window
      required property NotificationGuideLineModel guide
      width: 420; height: 80; visible: true; color: "#3a3f4a"
      NotificationGuideLine { anchors.centerIn: parent; guide: window.guide }
    })",
                          {{QStringLiteral("guide"), QVariant::fromValue(&line)}}, &error, QStringLiteral("qrc:/test/NotificationGuideLineRender.qml"));
  ASSERT_TRUE(window) << error;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  std::vector<QImage> shots{restingShot(*window)};
  permission.current = platform::NotificationAuthorization::authorized;
  // One fake second gives the guide time to notice the new permission, after which the line must
  // report that it worked.
  kit.clock.advance(1s);
  kit.executor.runUntilIdle();
  EXPECT_TRUE(line.worked());
  shots.push_back(restingShot(*window));
  ASSERT_TRUE(sideBySide(shots).save(output, "PNG"));
  // Three more fake seconds take the line away again. This is checked after the picture is saved,
  // so a failure here still leaves the PNG.
  kit.clock.advance(3s);
  kit.executor.runUntilIdle();
  EXPECT_FALSE(line.showing());
}

}  // namespace
}  // namespace vorn::ui::testing
