#include "platform/linux/freedesktop_notifications.h"

#include <systemd/sd-bus.h>

#include <atomic>
#include <set>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/dbus_test_bus.h"
#include "support/fake_notification_server.h"
#include "support/process_environment.h"

namespace vorn::platform {
namespace {

using namespace std::chrono_literals;
using testing::FakeNotificationServer;

// Another client of the bus, sending signals that look like the server's.
class Forger : public testing::FakeBusService {
 public:
  using FakeBusService::FakeBusService;
  void emitAction(std::uint32_t id, const char* action) {
    sd_bus_emit_signal(bus_, "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked", "us",
                       id, action);
    sd_bus_flush(bus_);
  }
};

template <class T>
T settle(ManualExecutor& executor, Task<T> task) {
  auto handle = spawn(executor, std::move(task));
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!handle.isDone() && std::chrono::steady_clock::now() < deadline) {
    executor.runUntilIdle();
    std::this_thread::sleep_for(1ms);
  }
  return handle.result();
}

// Runs the executor until done() holds or a generous deadline passes.
template <class F>
bool waitFor(ManualExecutor& executor, F done, std::chrono::milliseconds limit = 20s) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    executor.runUntilIdle();
    std::this_thread::sleep_for(1ms);
  }
  return done();
}

// Runs the executor for a while, for signals that must not have any effect.
void drain(ManualExecutor& executor, std::chrono::milliseconds span = 300ms) {
  waitFor(executor, [] { return false; }, span);
}

NotificationCategory reminderCategory() {
  return {"vorn-reminder",
          {{"vorn-reminder-done", "Done"}, {"vorn-reminder-hour", "In an hour"}, {"vorn-reminder-tomorrow", "Tomorrow"}},
          "A reminder from Vorn"};
}

NotificationRequest reminder(std::string id) {
  NotificationRequest request;
  request.identifier = "vorn-reminder-" + id;
  request.title = "Call <Ana>";
  request.body = "Bring \"tea\" & 'cake' <now>";
  request.category = "vorn-reminder";
  request.thread = "vorn-reminder.call";
  request.userInfo = {{"vorn_reminder", std::string("banner")}, {"reminder_id", id}, {"fire_at", std::int64_t{42}}};
  return request;
}

struct Harness {
  vorn::testing::DbusTestBus daemon;
  ManualExecutor executor;
  std::unique_ptr<FreedesktopNotifications> centre;
  std::vector<NotificationResponse> responses;
  std::filesystem::path file;

  bool start() {
    if (daemon.address().empty()) return false;
    centre = std::make_unique<FreedesktopNotifications>(SdBusConnection::openAddress(daemon.address()),
                                                        FreedesktopNotifications::Options{.main = executor.core(), .recordFile = file});
    centre->setResponseHandler([this](NotificationResponse r) { responses.push_back(std::move(r)); });
    settle(executor, centre->setCategories({reminderCategory()}));
    return true;
  }
};

TEST(FreedesktopNotificationsTest, RepeatedIdentifierReplacesTheEarlierNotification) {
  vorn::testing::DbusTestBus daemon;
  if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
  ManualExecutor executor;
  FreedesktopNotifications notifications(SdBusConnection::openAddress(daemon.address()));
  EXPECT_EQ(settle(executor, notifications.requestAuthorization()), 1);  // no server yet
  EXPECT_EQ(settle(executor, notifications.status()), NotificationAuthorization::denied);

  FakeNotificationServer server(daemon.address());
  ASSERT_TRUE(server.ready());
  EXPECT_EQ(settle(executor, notifications.requestAuthorization()), 2);
  EXPECT_EQ(settle(executor, notifications.status()), NotificationAuthorization::authorized);
  settle(executor, notifications.post({"vorn-daemon-dead", "Title", "Body", true}));
  settle(executor, notifications.post({"vorn-whatsapp-relink", "Other", "B", false}));
  settle(executor, notifications.post({"vorn-daemon-dead", "Title", "Again", true}));
  std::lock_guard lock(server.mutex);
  ASSERT_EQ(server.received.size(), 3u);
  EXPECT_EQ(server.received[0].app, "Vorn");
  EXPECT_EQ(server.received[0].replaces, 0u);
  EXPECT_EQ(server.received[0].sound, "message-new-instant");
  EXPECT_EQ(server.received[1].sound, "");
  EXPECT_EQ(server.received[1].hints["suppress-sound"], "true");
  EXPECT_EQ(server.received[2].replaces, 1u);
  EXPECT_EQ(server.received[2].body, "Again");
}

TEST(FreedesktopNotificationsTest, NotifyCarriesButtonsHintsAndBodyEscapedOnlyForMarkupServers) {
  Harness h;
  if (!h.start()) GTEST_SKIP() << h.daemon.reason();
  {
    FakeNotificationServer server(h.daemon.address(), {"actions", "body", "body-markup"});
    ASSERT_TRUE(server.ready());
    NotificationCapabilities caps = settle(h.executor, h.centre->capabilities());
    EXPECT_TRUE(caps.available);
    EXPECT_TRUE(caps.actions);
    EXPECT_TRUE(caps.bodyMarkup);
    EXPECT_EQ(caps.server, "fake");

    EXPECT_EQ(settle(h.executor, h.centre->add(reminder("r1"))), std::nullopt);
    auto sent = server.last();
    EXPECT_EQ(sent.app, "Vorn");
    EXPECT_EQ(sent.summary, "Call <Ana>");  // the summary is never markup
    EXPECT_EQ(sent.body, "Bring &quot;tea&quot; &amp; &apos;cake&apos; &lt;now&gt;");
    EXPECT_EQ(sent.actions, (std::vector<std::string>{"default", "", "vorn-reminder-done", "Done", "vorn-reminder-hour",
                                                      "In an hour", "vorn-reminder-tomorrow", "Tomorrow"}));
    EXPECT_EQ(sent.hints["desktop-entry"], "com.vorn.Vorn");
    EXPECT_EQ(sent.hints["urgency"], "1");
    EXPECT_EQ(sent.hints["sound-name"], "message-new-instant");
    EXPECT_EQ(sent.hints.count("suppress-sound"), 0u);
    EXPECT_EQ(sent.hints.count("transient"), 0u);
    EXPECT_EQ(sent.expire, -1);

    auto shown = settle(h.executor, h.centre->delivered());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.identifier, "vorn-reminder-r1");
    EXPECT_EQ(shown[0].request.category, "vorn-reminder");
    EXPECT_EQ(shown[0].request.thread, "vorn-reminder.call");
    EXPECT_EQ(shown[0].request.userInfo, reminder("r1").userInfo);
    EXPECT_EQ(shown[0].serverId, 1u);
    EXPECT_TRUE(shown[0].request.title.empty());
  }
  {
    // A plain server: no markup, no buttons.
    FakeNotificationServer server(h.daemon.address(), {"body"});
    ASSERT_TRUE(server.ready());
    auto request = reminder("r2");
    request.sound = false;
    EXPECT_EQ(settle(h.executor, h.centre->add(request)), std::nullopt);
    auto sent = server.last();
    EXPECT_EQ(sent.body, "Bring \"tea\" & 'cake' <now>");
    EXPECT_TRUE(sent.actions.empty());
    EXPECT_EQ(sent.hints["suppress-sound"], "true");
    EXPECT_EQ(sent.hints.count("sound-name"), 0u);

    server.refuse = true;
    auto error = settle(h.executor, h.centre->add(reminder("r3")));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "refused");
  }
}

TEST(FreedesktopNotificationsTest, ReplaceRemoveAndCloseKeepTheRecord) {
  Harness h;
  if (!h.start()) GTEST_SKIP() << h.daemon.reason();
  FakeNotificationServer server(h.daemon.address());
  ASSERT_TRUE(server.ready());
  settle(h.executor, h.centre->add(reminder("r1")));
  settle(h.executor, h.centre->add(reminder("r2")));
  settle(h.executor, h.centre->add(reminder("r1")));
  EXPECT_EQ(server.last().replaces, 1u);
  EXPECT_EQ(settle(h.executor, h.centre->delivered()).size(), 2u);

  settle(h.executor, h.centre->removeDelivered({"vorn-reminder-r1", "vorn-reminder-unknown"}));
  {
    std::lock_guard lock(server.mutex);
    EXPECT_EQ(server.closed, (std::vector<std::uint32_t>{1}));
  }
  auto shown = settle(h.executor, h.centre->delivered());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].request.identifier, "vorn-reminder-r2");

  // The user closed it on the desktop.
  server.emitClosed(2);
  EXPECT_TRUE(waitFor(h.executor, [&] { return settle(h.executor, h.centre->delivered()).empty(); }));
  // A fresh post under the closed identifier is not a replace.
  settle(h.executor, h.centre->add(reminder("r2")));
  EXPECT_EQ(server.last().replaces, 0u);
}

TEST(FreedesktopNotificationsTest, OnlyTheServersSignalsForRecordedIdsPressButtons) {
  Harness h;
  if (!h.start()) GTEST_SKIP() << h.daemon.reason();
  FakeNotificationServer server(h.daemon.address());
  ASSERT_TRUE(server.ready());
  Forger forger(h.daemon.address());
  std::vector<std::string> tokens;
  h.centre->setActivationHandler([&](std::string token) { tokens.push_back(token); });
  settle(h.executor, h.centre->add(reminder("r1")));

  forger.emitAction(1, "vorn-reminder-done");  // another client
  server.emitAction(7, "vorn-reminder-done");  // not ours
  drain(h.executor);
  EXPECT_TRUE(h.responses.empty());

  server.emitAction(1, "vorn-reminder-hour");
  ASSERT_TRUE(waitFor(h.executor, [&] { return !h.responses.empty(); }));
  EXPECT_EQ(h.responses[0].action, "vorn-reminder-hour");
  EXPECT_EQ(h.responses[0].request.identifier, "vorn-reminder-r1");
  EXPECT_EQ(h.responses[0].request.category, "vorn-reminder");
  EXPECT_EQ(h.responses[0].request.userInfo, reminder("r1").userInfo);

  server.emitToken(7, "not-ours");
  server.emitToken(1, "token-1");
  server.emitAction(1, "default");
  ASSERT_TRUE(waitFor(h.executor, [&] { return h.responses.size() == 2; }));
  EXPECT_EQ(h.responses[1].action, notificationDefaultAction);
  EXPECT_EQ(tokens, (std::vector<std::string>{"token-1"}));  // before the click's response
}

TEST(FreedesktopNotificationsTest, ANewServerClearsTheShownEntriesButKeepsTheScheduledOnes) {
  Harness h;
  if (!h.start()) GTEST_SKIP() << h.daemon.reason();
  auto backstop = reminder("r9");
  backstop.identifier = "vorn-reminder-backstop-r9";
  backstop.category.clear();
  backstop.at = std::chrono::sys_seconds(std::chrono::seconds(1'900'000'000));
  {
    FakeNotificationServer server(h.daemon.address());
    ASSERT_TRUE(server.ready());
    settle(h.executor, h.centre->add(reminder("r1")));
    settle(h.executor, h.centre->add(backstop));
    EXPECT_EQ(server.count(), 1u);  // the backstop waits for its time
    EXPECT_EQ(settle(h.executor, h.centre->delivered()).size(), 1u);
  }
  FakeNotificationServer next(h.daemon.address());
  ASSERT_TRUE(next.ready());
  EXPECT_TRUE(waitFor(h.executor, [&] { return settle(h.executor, h.centre->delivered()).empty(); }));
  auto scheduled = settle(h.executor, h.centre->pending());
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].request.identifier, "vorn-reminder-backstop-r9");
  EXPECT_EQ(scheduled[0].request.at, backstop.at);
  EXPECT_EQ(scheduled[0].request.body, backstop.body);  // kept for its post

  // The old server id means nothing to the new server.
  next.emitAction(1, "vorn-reminder-done");
  drain(h.executor);
  EXPECT_TRUE(h.responses.empty());

  settle(h.executor, h.centre->removePending({"vorn-reminder-backstop-r9"}));
  EXPECT_TRUE(settle(h.executor, h.centre->pending()).empty());
}

TEST(FreedesktopNotificationsTest, ButtonsStillRouteFromTheRecordAfterARestart) {
  vorn::testing::DbusTestBus daemon;
  if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
  std::string pattern = (std::filesystem::temp_directory_path() / "vorn-centre-XXXXXX").string();
  ASSERT_TRUE(::mkdtemp(pattern.data()));
  const std::filesystem::path folder = pattern;
  const auto file = folder / "notification-center.json";
  ManualExecutor executor;
  auto open = [&] {
    return std::make_unique<FreedesktopNotifications>(SdBusConnection::openAddress(daemon.address()),
                                                      FreedesktopNotifications::Options{.main = executor.core(), .recordFile = file});
  };
  auto backstop = reminder("r9");
  backstop.identifier = "vorn-reminder-backstop-r9";
  backstop.at = std::chrono::sys_seconds(std::chrono::seconds(1'900'000'000));
  auto server = std::make_unique<FakeNotificationServer>(daemon.address());
  ASSERT_TRUE(server->ready());
  {
    auto first = open();
    settle(executor, first->add(reminder("r1")));
    settle(executor, first->add(backstop));
  }
  {
    // Same bus, same server: the record still holds r1, so its buttons still count.
    auto second = open();
    std::vector<NotificationResponse> responses;
    second->setResponseHandler([&](NotificationResponse r) { responses.push_back(std::move(r)); });
    drain(executor, 100ms);
    EXPECT_EQ(settle(executor, second->delivered()).size(), 1u);
    server->emitAction(1, "vorn-reminder-done");
    ASSERT_TRUE(waitFor(executor, [&] { return !responses.empty(); }));
    EXPECT_EQ(responses[0].request.identifier, "vorn-reminder-r1");
    EXPECT_EQ(responses[0].request.userInfo, reminder("r1").userInfo);
    // A repeated identifier replaces the notification of the earlier run.
    settle(executor, second->add(reminder("r1")));
    EXPECT_EQ(server->last().replaces, 1u);
  }
  server.reset();
  FakeNotificationServer other(daemon.address());
  ASSERT_TRUE(other.ready());
  {
    // Another server at start: the shown entries go, the scheduled one stays.
    auto third = open();
    EXPECT_TRUE(waitFor(executor, [&] { return settle(executor, third->delivered()).empty(); }));
    auto scheduled = settle(executor, third->pending());
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].request.body, backstop.body);
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

TEST(FreedesktopNotificationsTest, TheRecordKeepsThe500NewestShownEntries) {
  vorn::testing::DbusTestBus daemon;
  if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
  ManualExecutor executor;
  int tick = 0;
  FreedesktopNotifications centre(
      SdBusConnection::openAddress(daemon.address()),
      {.main = executor.core(), .recordFile = {}, .now = [&] { return std::chrono::system_clock::time_point(std::chrono::seconds(++tick)); }});
  FakeNotificationServer server(daemon.address());
  ASSERT_TRUE(server.ready());
  for (int i = 0; i < 501; ++i) settle(executor, centre.add(reminder(std::to_string(i))));
  auto shown = settle(executor, centre.delivered());
  ASSERT_EQ(shown.size(), 500u);
  EXPECT_EQ(shown.front().request.identifier, "vorn-reminder-1");  // the oldest went
  EXPECT_EQ(shown.back().request.identifier, "vorn-reminder-500");
}

TEST(FreedesktopNotificationsTest, WillPresentDecidesHowAFrontmostPostIsShown) {
  Harness h;
  if (!h.start()) GTEST_SKIP() << h.daemon.reason();
  FakeNotificationServer server(h.daemon.address());
  ASSERT_TRUE(server.ready());
  NotificationPresentation answer;
  bool frontmost = true;
  int asked = 0;
  h.centre->setFrontmost([&] { return frontmost; });
  h.centre->setWillPresent([&](NotificationRequest) -> Task<NotificationPresentation> {
    ++asked;
    co_return answer;
  });
  struct Case {
    NotificationPresentation presentation;
    bool posted;
    std::map<std::string, std::string> expected;  // hints that must be there ("" : must be missing)
  };
  const Case cases[] = {
      {NotificationPresentation::none(), false, {}},
      {{true, true, true}, true, {{"urgency", "1"}, {"sound-name", "message-new-instant"}, {"transient", ""}}},
      {{true, false, true}, true, {{"transient", "true"}, {"sound-name", "message-new-instant"}}},
      {{true, false, false}, true, {{"suppress-sound", "true"}, {"sound-name", ""}}},
      {{false, true, false}, true, {{"urgency", "0"}, {"transient", ""}}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    answer = c.presentation;
    std::size_t before = server.count();
    EXPECT_EQ(settle(h.executor, h.centre->add(reminder("w" + std::to_string(n++)))), std::nullopt);
    ASSERT_EQ(server.count(), before + (c.posted ? 1 : 0));
    if (!c.posted) continue;
    auto hints = server.last().hints;
    for (const auto& [key, value] : c.expected) {
      if (value.empty())
        EXPECT_EQ(hints.count(key), 0u) << key;
      else
        EXPECT_EQ(hints[key], value) << key;
    }
  }
  EXPECT_EQ(asked, 5);
  frontmost = false;  // not asked while another window has the focus
  settle(h.executor, h.centre->add(reminder("x")));
  EXPECT_EQ(asked, 5);
  EXPECT_EQ(server.last().hints["sound-name"], "message-new-instant");
}

TEST(FreedesktopNotificationsTest, SettingsOpenTheDesktopsOwnNotificationPage) {
  struct Case {
    const char* desktop;
    std::vector<std::string> command;
  };
  const Case cases[] = {
      {"GNOME", {"gnome-control-center", "notifications"}},
      {"ubuntu:GNOME", {"gnome-control-center", "notifications"}},
      {"KDE", {"systemsettings", "kcm_notifications"}},
      {"XFCE", {"xfce4-notifyd-config"}},
      {"X-Cinnamon", {"cinnamon-settings", "notifications"}},
      {"MATE", {"mate-notification-properties"}},
      {"LXQt", {"lxqt-config-notificationd"}},
      {"Budgie:GNOME", {"budgie-control-center", "notifications"}},
      {"Sway", {}},
      {"", {}},
      {"GNOME-Flashback:Unity", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(notificationSettingsCommand(c.desktop), c.command) << c.desktop;

  // Started only when installed; otherwise the user is told where to look.
  std::vector<std::vector<std::string>> launched;
  std::set<std::string> programs;
  int unavailable = 0;
  FreedesktopNotifications centre(nullptr, {.main = nullptr, .recordFile = {}, .now = {},
                                            .launch = [&](std::vector<std::string> argv) { launched.push_back(argv); },
                                            .installed = [&](const std::string& p) { return programs.count(p) > 0; }});
  centre.setSettingsUnavailable([&] { ++unavailable; });
  vorn::testing::setForProcess("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
  centre.openSettings();
  EXPECT_TRUE(launched.empty());
  EXPECT_EQ(unavailable, 1);
  programs.insert("gnome-control-center");
  centre.openSettings();
  EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"gnome-control-center", "notifications"}}));
  vorn::testing::setForProcess("XDG_CURRENT_DESKTOP", "Sway");
  centre.openSettings();
  EXPECT_EQ(unavailable, 2);
  vorn::testing::setForProcess("XDG_CURRENT_DESKTOP", "");
}

}  // namespace
}  // namespace vorn::platform

namespace vorn::platform {
namespace {

TEST(FreedesktopNotificationsScheduleTest, ScheduledRequestsAreShownWhenDueWhileRunning) {
  vorn::testing::DbusTestBus daemon;
  if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
  FakeNotificationServer server(daemon.address());
  ASSERT_TRUE(server.ready());
  ManualExecutor executor;
  ManualClock clock(executor);
  FreedesktopNotifications centre(SdBusConnection::openAddress(daemon.address()),
                                  {.main = executor.core(), .recordFile = {}, .now = [&] { return clock.wallNow(); }, .launch = {},
                                   .executor = &executor, .clock = &clock});
  NotificationRequest backstop = reminder("r1");
  backstop.identifier = "vorn-reminder-backstop-r1";
  backstop.category.clear();
  backstop.at = std::chrono::floor<std::chrono::seconds>(clock.wallNow()) + 2s;
  EXPECT_FALSE(settle(executor, centre.add(backstop)));
  EXPECT_EQ(settle(executor, centre.pending()).size(), 1u);
  clock.advance(1s);
  drain(executor, 100ms);
  EXPECT_EQ(server.count(), 0u);
  clock.advance(1s);
  ASSERT_TRUE(waitFor(executor, [&] { return server.count() == 1; }));
  EXPECT_TRUE(waitFor(executor, [&] { return settle(executor, centre.delivered()).size() == 1; }));
  EXPECT_TRUE(settle(executor, centre.pending()).empty());

  // Removed before it is due: never shown. A jump of the wall clock is noticed within 60 s.
  NotificationRequest later = backstop;
  later.identifier = "vorn-reminder-backstop-r2";
  later.at = std::chrono::floor<std::chrono::seconds>(clock.wallNow()) + 10s;
  settle(executor, centre.add(later));
  settle(executor, centre.removePending({"vorn-reminder-backstop-r2"}));
  clock.advance(20s);
  drain(executor, 100ms);
  EXPECT_EQ(server.count(), 1u);
  later.identifier = "vorn-reminder-backstop-r3";
  later.at = std::chrono::floor<std::chrono::seconds>(clock.wallNow()) + 3600s;
  settle(executor, centre.add(later));
  clock.setWall(clock.wallNow() + 3600s);
  clock.advance(59s);
  drain(executor, 100ms);
  EXPECT_EQ(server.count(), 1u);
  clock.advance(1s);
  EXPECT_TRUE(waitFor(executor, [&] { return server.count() == 2; }));
}

}  // namespace
}  // namespace vorn::platform
