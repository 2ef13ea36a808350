// The application's graph in a live run, offscreen: the real VornClient against a loopback
// stand-in of the local service (health proof, token, the few routes used), a private session
// bus with a stand-in notification server, no system bus. The background services are built but
// not started (nothing touches the agents' port here; tests/app/live_agents_e2e_test.cpp runs
// them under a private user service manager).

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/composition_root.h"
#include "app/onboarding_surface.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "state/root/attention_target.h"
#include "support/dbus_test_bus.h"
#include "support/fake_notification_server.h"
#include "support/forked_relay.h"
#include "support/loopback_ports.h"
#include "ui/bridge/qt_main_executor.h"
#include "ui/onboarding/onboarding_window.h"

extern char** environ;

namespace vorn::app {
namespace {

namespace fs = std::filesystem;

using testing::accepts;
using testing::freePort;

std::map<std::string, std::string> emptySlots(const Wiring& wiring) {
  std::map<std::string, std::string> slots;
  for (const auto& left : wiring.left()) slots.emplace(std::string(slotName(left.slot)), left.reason);
  return slots;
}

// The private session bus lives as long as the process: GLib's shared connection to it (the
// keyring and GSettings use one) ends the process when its bus goes away. The daemon ends with
// the process.
testing::DbusTestBus& sessionBus() {
  static auto* bus = new testing::DbusTestBus;
  return *bus;
}

// The service's address is read once per process (as a live run reads it), so every case's
// stand-in listens on the one port the first case chose. The base URL names it "localhost", which
// libcurl tries at 127.0.0.1 first, then [::1].
int servicePort() {
  static const int port = freePort();
  return port;
}

// Whether something accepts connections on the loopback address (127.0.0.1 or ::1) and port.
bool acceptsOn(const std::string& host, int port) {
  if (host == "127.0.0.1") return accepts(port);
  const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  address.sin6_port = htons(static_cast<std::uint16_t>(port));
  address.sin6_addr = in6addr_loopback;
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

struct LiveApp : ::testing::Test {
  fs::path folder;
  testing::DbusTestBus& bus = sessionBus();
  std::unique_ptr<testing::FakeNotificationServer> notifications;
  pid_t service = -1;
  int port = servicePort();
  ui::QtMainExecutor executor;
  SystemClock clock{executor};
  platform::MemoryUserDefaults defaults;
  std::unique_ptr<CompositionRoot> root;

  std::string serviceHost = "127.0.0.1";

  // The stand-in service on the loopback address `host`, then the environment the run reads, then
  // `beforeApp`, then the graph.
  void make(bool onboarded = true, std::string host = "127.0.0.1", const std::function<void()>& beforeApp = {}) {
    serviceHost = std::move(host);
    if (bus.address().empty()) GTEST_SKIP() << "no private bus: " << bus.reason();
    std::string pattern = (fs::temp_directory_path() / "vorn-live-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    for (const auto& [name, value] : std::map<std::string, std::string>{
             {"HOME", folder.string()},
             {"XDG_CONFIG_HOME", (folder / "config").string()},
             {"XDG_DATA_HOME", (folder / "data").string()},
             {"XDG_RUNTIME_DIR", folder.string()},
             {"DBUS_SESSION_BUS_ADDRESS", bus.address()},
             {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (folder / "no-system-bus").string()},
             {"VORN_BASE_URL", "http://localhost:" + std::to_string(port)},
             {"VORN_HTTP_TOKEN", "live-app-token"},
             {"VORN_BUILD_VERSION", "live"},
             {"VORN_STAND_IN_ONBOARDED", onboarded ? "1" : "0"},
             {"VORN_STAND_IN_LOG", (folder / "requests.log").string()}}) {
      ::setenv(name.c_str(), value.c_str(), 1);
    }
    ::unsetenv("VORN_TEST_CONFIGURATION");
    ::unsetenv("VORN_HTTP_PORT");
    notifications = std::make_unique<testing::FakeNotificationServer>(bus.address());
    ASSERT_TRUE(notifications->ready());
    spawnService();
    ASSERT_TRUE(QTest::qWaitFor([&] { return acceptsOn(serviceHost, port); }, 20000))
        << "the stand-in service did not listen";
    if (beforeApp) beforeApp();
    // An installed copy: <root>/<build>/bin/vorn with <root>/current naming it.
    const fs::path build = folder / ".local" / "opt" / "Vorn" / "live";
    fs::create_directories(build / "bin");
    fs::create_symlink(build, build.parent_path() / "current");
    root = std::make_unique<CompositionRoot>(World{.executor = executor,
                                                   .clock = clock,
                                                   .commandLine = CommandLine{},
                                                   .environment = platform::processEnvironment(),
                                                   .executable = (build / "bin" / "vorn").string(),
                                                   .defaults = defaults});
  }
  ~LiveApp() override {
    root.reset();
    notifications.reset();
    if (service > 0) {
      ::kill(service, SIGTERM);
      ::waitpid(service, nullptr, 0);
    }
    std::error_code ignored;
    if (!folder.empty()) fs::remove_all(folder, ignored);
  }
  // The stand-in service on the port, at serviceHost.
  void spawnService() {
    std::vector<std::string> variables{"VORN_HTTP_PORT=" + std::to_string(port), "VORN_STAND_IN_HOST=" + serviceHost};
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    for (char** at = environ; *at != nullptr; ++at) envp.push_back(*at);
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(VORN_STAND_IN_AGENT), const_cast<char*>("backend"), nullptr};
    ASSERT_EQ(::posix_spawn(&service, VORN_STAND_IN_AGENT, nullptr, nullptr, argv.data(), envp.data()), 0);
  }
  int streamsOpened() const {
    std::ifstream log(folder / "requests.log");
    int count = 0;
    for (std::string line; std::getline(log, line);) count += line == "backend GET /events";
    return count;
  }
  // The coordinator asks the service who the user is and shows the panel or the first run.
  void start() {
    root->coordinator().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->coordinator().onboarded().has_value(); }, 20000));
  }
  state::NativeVorn& model() { return root->panel()->model(); }
};

// The slots a live run leaves empty, with their reasons: only what this machine lacks.
TEST_F(LiveApp, ALiveRunLeavesOnlyWhatThisComputerLacks) {
  make();
  const std::map<std::string, std::string> expected{
      {"activate", "no Linux counterpart: the desktop raises the window"},
      {"compositor", "not on X11: the windowing system composites"},
      {"systemBus", "no system bus: no login session events"},
  };
  EXPECT_EQ(emptySlots(root->wiring()), expected) << root->wiring().listing();
}

// The tray's rows in a live run, and the agent line's fix: the settings' Connections section,
// where the background services show with their restart.
TEST_F(LiveApp, TheTraysAgentLineOpensTheConnectionsSettings) {
  make();
  root->menu().install(false, {});
  root->menu().menuWillOpen();
  std::vector<std::string> visible;
  for (const auto& row : root->menu().rows())
    if (row.visible && row.id != surfaces::MenuRow::Id::separator) visible.push_back(row.title);
  EXPECT_EQ(visible, (std::vector<std::string>{"Open Vorn", "Vorn " + std::string(VORN_PROJECT_VERSION),
                                               "Check for Updates\u2026", "Quit Vorn"}));
  start();
  root->menu().activate(surfaces::MenuRow::Id::watchdog);
  ASSERT_TRUE(QTest::qWaitFor([&] { return root->panel() != nullptr; }, 20000));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return model().navigator().top() == state::Layer::settings(state::SettingsSection::connections); }, 20000));
}

// Clicks on notifications go where their table says: "vorn-delight-catch" brings the panel up as it
// was, "vorn-daemon-dead" to the Connections settings, an update notice nowhere.
TEST_F(LiveApp, NotificationClicksGoWhereTheirTableSays) {
  make();
  start();
  auto& centre = root->background()->notificationCentre();
  auto post = [&](const std::string& identifier) {
    platform::NotificationRequest request;
    request.identifier = identifier;
    request.title = "A notice";
    bool added = false;
    spawn(executor, [](platform::FreedesktopNotifications* c, platform::NotificationRequest r, bool* done) -> Task<void> {
      (void)co_await c->add(std::move(r));
      *done = true;
    }(&centre, std::move(request), &added));
    EXPECT_TRUE(QTest::qWaitFor([&] { return added; }, 10000));
  };
  auto click = [&](const std::string& identifier) {
    post(identifier);
    root->background()->notifications()->activate(identifier);
  };
  click("vorn-delight-catch");
  ASSERT_TRUE(QTest::qWaitFor([&] { return root->panel() && root->panel()->isOpen(); }, 20000));
  EXPECT_EQ(model().navigator().top(), std::nullopt) << "the panel comes up as it was, not landed anywhere";
  model().navigator().show(state::Layer::contacts());

  // What the panel does while the two clicks are handled: posting the next notice goes through
  // the executor after the work those clicks queued, so by its end they have been carried out.
  std::vector<std::optional<state::Layer>> moves;
  bool hidden = false;
  bool recording = true;
  Connection movesSeen = model().navigator().layers.observe([&](const std::vector<state::Layer>&) {
    if (recording) moves.push_back(model().navigator().top());
  });
  Connection hidingSeen = model().navigator().isPresented.observe([&](bool presented) {
    if (recording && !presented) hidden = true;
  });
  click("vorn-delight-catch");
  click("vorn-update-9.9.9");
  post("vorn-daemon-dead");
  recording = false;
  EXPECT_FALSE(hidden) << "a delight-catch click on an open panel never toggles it away";
  EXPECT_TRUE(root->panel()->isOpen());
  EXPECT_TRUE(moves.empty()) << "neither the delight-catch nor the update click moved the panel";
  EXPECT_EQ(model().navigator().top(), state::Layer::contacts());

  root->background()->notifications()->activate("vorn-daemon-dead");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return model().navigator().top() == state::Layer::settings(state::SettingsSection::connections); }, 20000));
}

// A reminder's notice raises it only in a panel that is in front, never in safe mode, never
// while the panel is away.
TEST_F(LiveApp, AReminderIsRaisedOnlyInAPanelInFront) {
  make();
  start();
  root->menu().activate(surfaces::MenuRow::Id::open);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return root->panel() && root->panel()->isOpen() && root->panelWindow()->opacity() > 0; }, 20000));
  auto& reminders = root->background()->notifications()->reminders();
  auto raised = [&]() -> std::string {
    const auto& now = model().navigator().raised.get();
    return now ? now->id : std::string();
  };
  reminders.raiseOnce("shown");
  EXPECT_EQ(raised(), "shown");

  root->menu().safeModeActive = true;
  reminders.raiseOnce("in-safe-mode");
  EXPECT_EQ(raised(), "shown") << "safe mode raises nothing";
  root->menu().safeModeActive = false;

  root->panel()->hide();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !root->panelWindow()->isVisible(); }, 20000));
  reminders.raiseOnce("away");
  EXPECT_EQ(raised(), "") << "a hidden panel raises nothing";
}

// The first run's notification step asks this desktop (the notification server answers: allowed),
// and setting up arms the readiness notice, which comes once the first reading is done and ends
// the first run: the tray icon is back.
TEST_F(LiveApp, TheFirstRunsNotificationsAndTheReadyNotice) {
  make(false);
  start();
  ASSERT_EQ(root->coordinator().onboarded(), false);
  auto* surface = dynamic_cast<OnboardingSurfaceWindow*>(root->coordinator().onboarding());
  ASSERT_NE(surface, nullptr);
  surfaces::OnboardingModel& onboarding = surface->window().model();
  onboarding.go(surfaces::OnboardingStep::notify);
  onboarding.allowNotifications();
  EXPECT_TRUE(QTest::qWaitFor([&] { return onboarding.step.get() == surfaces::OnboardingStep::done; }, 20000));
  EXPECT_TRUE(onboarding.notificationsOn.get()) << "a desktop that answers allows notifications";

  onboarding.stamp();
  ASSERT_TRUE(QTest::qWaitFor([&] { return onboarding.stamped.get(); }, 20000));
  EXPECT_EQ(defaults.string("vorn.readyNotification.v1"), "armed");
  // The notifier looks 20 s after arming; the stand-in's first reading is done.
  auto ready = [&] {
    std::lock_guard lock(notifications->mutex);
    for (const auto& notice : notifications->received)
      if (notice.summary == "Vorn is ready") return true;
    return false;
  };
  ASSERT_TRUE(QTest::qWaitFor(ready, 60000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !root->coordinator().firstRun(); }, 10000));
}

// Another program takes the port while the service is down, answers the app's proof without one
// over a kept-alive connection and, once the service is back, hands whatever comes on that
// connection on to it: no request with the token reaches it, and the app goes on talking to the
// service.
TEST_F(LiveApp, AProgramThatKeptAConnectionFromBeforeTheProofNeverGetsTheToken) {
  make();
  start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return streamsOpened() >= 1; }, 20000));
  ::kill(service, SIGTERM);
  ::waitpid(service, nullptr, 0);
  service = -1;
  // The same user: the service's closing connections hold the port against any other until they time out.
  testing::ForkedRelay relay(port, testing::ForkedRelay::Mode::relay, /*asOtherUser=*/false);
  ASSERT_TRUE(relay.ready()) << relay.failure();
  ASSERT_TRUE(QTest::qWaitFor([&] { return relay.requestCount("/health") >= 1; }, 30000));

  ASSERT_TRUE(relay.releasePort());
  const int before = streamsOpened();
  spawnService();
  EXPECT_TRUE(QTest::qWaitFor([&] { return streamsOpened() > before; }, 60000)) << "the app did not reach the service";
  EXPECT_EQ(relay.tokensSeen(), std::vector<std::string>{});
}

// The service listens on [::1] only and a program of another user takes 127.0.0.1 on its port,
// which libcurl tries first for "localhost", handing every request on to the service: it is
// refused before it sees the challenge, and the app goes on to the service at [::1].
TEST_F(LiveApp, AProgramOfAnotherUserInFrontOfTheServiceNeverSeesTheChallenge) {
  if (::getuid() != 0) GTEST_SKIP() << "not root: no program of another user can be made here";
  std::optional<testing::ForkedRelay> relay;
  make(/*onboarded=*/true, "::1", [&] {
    relay.emplace(port, testing::ForkedRelay::Mode::forward, /*asOtherUser=*/true, "127.0.0.1",
                  testing::ForkedRelay::Upstream{"::1", port});
  });
  ASSERT_TRUE(relay->ready()) << relay->failure();
  ASSERT_NE(relay->uid(), ::getuid());
  start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return streamsOpened() >= 1; }, 20000)) << "the app did not reach the service";
  EXPECT_EQ(relay->seen(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vorn::app
