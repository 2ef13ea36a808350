// The assembled application of an installed copy with its background agents, offscreen: a private
// systemd user manager in this process's own mount and network namespaces (its session bus is the
// app's), the agents installed from the copy's own resources (the real install script and
// launcher, a service runtime that starts the stand-in service), the real VornClient. Restart
// from the status line and from settings, the memory switch, and a developer build, where nothing
// claims a restart. Skipped, with the reason, where no private user manager can start (it needs
// root for its namespaces).

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/composition_root.h"
#include "platform/linux/termination_signals.h"
#include "platform/paths.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "services/property_list.h"
#include "state/root/attention_target.h"
#include "state/root/root_stores.h"
#include "support/agent_bundle.h"
#include "support/user_manager.h"
#include "ui/bridge/qt_main_executor.h"
#include "ui/settings/connections_view_model.h"

extern char** environ;

namespace vorn::app {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> namespaceProblem = std::string("not entered");

constexpr const char* token = "live-agents-token";
constexpr const char* backend = "com.vorn.Vorn.backend";

// The unit's main process, none while it is not running.
std::optional<int> mainPID(const std::string& label) {
  const std::string command = "systemctl --user show -p MainPID --value " + label + ".service 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  char line[64] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  ::pclose(pipe);
  const int pid = read ? std::atoi(line) : 0;
  return pid > 0 ? std::optional<int>(pid) : std::nullopt;
}

void copyShippedConfig(const fs::path& tree) {
  fs::create_directories(tree / "share" / "vorn");
  fs::copy_file(VORN_SHIPPED_CONFIG, tree / "share" / "vorn" / "config.json", fs::copy_options::overwrite_existing);
}

struct LiveAgents : ::testing::Test {
  fs::path folder;
  testing::UserManager manager;
  pid_t terminalService = -1;
  ui::QtMainExecutor executor;
  SystemClock clock{executor};
  platform::MemoryUserDefaults defaults;
  std::unique_ptr<CompositionRoot> root;
  std::vector<services::RunResult> runs;
  std::vector<std::string> toasts;
  Connection runsSeen, toastsSeen;

  void SetUp() override {
    if (namespaceProblem) GTEST_SKIP() << "no private user manager: " << *namespaceProblem;
    std::string pattern = (fs::temp_directory_path() / "vorn-live-agents-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    ::chmod(folder.c_str(), 0755);
    if (auto why = manager.start(folder)) GTEST_SKIP() << *why;
  }
  void TearDown() override {
    toastsSeen = {};
    runsSeen = {};
    root.reset();
    if (terminalService > 0) {
      ::kill(terminalService, SIGKILL);
      ::waitpid(terminalService, nullptr, 0);
    }
    manager.stop();
    std::error_code ignored;
    if (!folder.empty()) fs::remove_all(folder, ignored);
  }

  fs::path home() const { return manager.home(); }
  fs::path agentSettings() const {
    return platform::agentsFolder(platform::processEnvironment()) / (std::string(backend) + ".environment.plist");
  }
  fs::path requestLog() const { return folder / "requests.log"; }

  // An installed copy: <root>/<build>/bin/vorn with its shipped configuration and its resources
  // (the agents and a service runtime), <root>/current naming the build. The executable's path.
  fs::path installedCopy() {
    const fs::path rootFolder = home() / ".local" / "opt" / "Vorn";
    const fs::path tree = rootFolder / "b212";
    fs::create_directories(tree / "bin");
    std::ofstream(tree / "bin" / "vorn") << "";
    copyShippedConfig(tree);
    fs::create_symlink(tree, rootFolder / "current");
    testing::makeAgentBundle(rootFolder / "current" / "lib" / "vorn",
                             {VORN_AGENT_FILES, VORN_AGENT_LAUNCHER, VORN_STAND_IN_AGENT}, requestLog());
    return tree / "bin" / "vorn";
  }
  // A developer's build: the program and its configuration, no service runtime beside it; the
  // service runs in the developer's terminal.
  fs::path developerBuild() {
    const fs::path tree = home() / "src" / "vorn" / "build";
    fs::create_directories(tree / "bin");
    std::ofstream(tree / "bin" / "vorn") << "";
    copyShippedConfig(tree);
    std::vector<std::string> env;
    for (char** at = environ; *at; ++at) env.emplace_back(*at);
    env.push_back("VORN_BUILD_VERSION=");
    env.push_back("VORN_STAND_IN_LOG=" + requestLog().string());
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(VORN_STAND_IN_AGENT), const_cast<char*>("backend"), nullptr};
    EXPECT_EQ(::posix_spawn(&terminalService, VORN_STAND_IN_AGENT, nullptr, nullptr, argv.data(), envp.data()), 0);
    return tree / "bin" / "vorn";
  }

  // The graph of that copy, launched as `vorn` is, with its panel open.
  void launch(const fs::path& executable) {
    root = std::make_unique<CompositionRoot>(World{.executor = executor,
                                                   .clock = clock,
                                                   .commandLine = CommandLine{},
                                                   .environment = platform::processEnvironment(),
                                                   .executable = executable.string(),
                                                   .defaults = defaults});
    ASSERT_NE(root->background(), nullptr);
    runsSeen = root->background()->runner().runEnded.connect([this](const services::RunResult& r) { runs.push_back(r); });
    ASSERT_EQ(root->launch(), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->coordinator().onboarded() == true; }, 90000))
        << "the coordinator never heard who the user is";
    root->menu().activate(surfaces::MenuRow::Id::open);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->panel() && root->panel()->isOpen(); }, 30000));
    toastsSeen = model().stores().toasts().current.observe([this](const std::optional<state::ToastQueue::Toast>& toast) {
      if (toast) toasts.push_back(toast->title);
    });
  }
  state::NativeVorn& model() { return root->panel()->model(); }
  const state::RootStores& stores() { return model().stores(); }

  // The status line once the store has looked again.
  std::optional<state::StatusLine> lookAgain() {
    bool done = false;
    spawn(executor, [](state::StatusStore* status, bool* finished) -> Task<void> {
      co_await status->refresh();
      *finished = true;
    }(&stores().status(), &done));
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
    return stores().status().line();
  }
  bool restartOffered() {
    auto line = lookAgain();
    return line && line->fix == state::StatusFix::restartService;
  }
  bool shown(const std::string& title) const { return std::find(toasts.begin(), toasts.end(), title) != toasts.end(); }

  // The Connections section's view model, as the settings view makes it.
  ui::ConnectionsSettingsViewModel* connectionsSettings() {
    model().navigator().show(state::Layer::settings(state::SettingsSection::connections));
    ui::ConnectionsSettingsViewModel* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (QWindow* window : QGuiApplication::topLevelWindows())
            if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && !found) found = pageViewModel(quick->contentItem());
          return found != nullptr;
        },
        30000);
    return found;
  }
  // The page view model under `item`: a child of its page, which sits in the visual tree.
  static ui::ConnectionsSettingsViewModel* pageViewModel(QQuickItem* item) {
    if (auto* own = item->findChild<ui::ConnectionsSettingsViewModel*>(QString(), Qt::FindDirectChildrenOnly)) return own;
    for (QQuickItem* child : item->childItems())
      if (auto* found = pageViewModel(child)) return found;
    return nullptr;
  }
};

// An installed copy: the launch installs the agents from its own resources, with the version its
// shipped configuration names; "Restart" on the status line and "Restart Vorn" in settings each
// restart the service through the install script, and the line and the toast say what happened;
// the memory answer reaches the agents' settings.
TEST_F(LiveAgents, AnInstalledCopysRestartsReachItsService) {
  launch(installedCopy());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !runs.empty(); }, 60000));
  EXPECT_TRUE(runs[0].success) << runs[0].failure;
  std::optional<int> first;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (first = mainPID(backend)).has_value(); }, 30000));
  auto installed = services::readStringPropertyList(agentSettings()).value_or(services::StringPairs{});
  EXPECT_EQ(installed["VORN_APP_VERSION"], VORN_PROJECT_VERSION);
  EXPECT_EQ(installed["VORN_HTTP_TOKEN"], token);
  EXPECT_EQ(installed["VORN_MEMORY_ENABLED"], "1");

  // Once the status line has heard the service, it stops; the line offers its restart, which
  // brings it back. (Before a first answer, a stopped service reads as one starting up.)
  ASSERT_TRUE(QTest::qWaitFor([&] { return stores().status().everAnswered().get(); }, 30000));
  ASSERT_EQ(manager.systemctl(std::string("stop ") + backend + ".service"), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return restartOffered(); }, 30000)) << "the line never offered the restart";
  const std::size_t before = runs.size();
  model().perform(state::StatusSlot::Fix::restartService);
  EXPECT_FALSE(shown("Vorn couldn't restart its service."));
  EXPECT_EQ(stores().status().line(), std::nullopt) << "a restart handed off clears the line";
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs.size() > before; }, 60000));
  EXPECT_TRUE(runs.back().success) << runs.back().failure;
  std::optional<int> second;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (second = mainPID(backend)).has_value(); }, 30000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !restartOffered(); }, 30000)) << "the service answers again";

  // "Restart Vorn" in the Connections section restarts the running service.
  ui::ConnectionsSettingsViewModel* connections = connectionsSettings();
  ASSERT_NE(connections, nullptr);
  connections->restartService();
  EXPECT_TRUE(shown("Restarting Vorn's service."));
  EXPECT_FALSE(shown("Vorn couldn't restart its service."));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs.size() > before + 1; }, 60000));
  EXPECT_TRUE(runs.back().success) << runs.back().failure;
  std::optional<int> third;
  EXPECT_TRUE(QTest::qWaitFor([&] { return (third = mainPID(backend)) && *third != *second; }, 30000));

  // The memory answer "no" is the service's memory switch: its settings change and it restarts.
  model().desk().setMemoryOfferAnswer(std::string("no"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs.size() > before + 2; }, 60000));
  EXPECT_TRUE(runs.back().success) << runs.back().failure;
  installed = services::readStringPropertyList(agentSettings()).value_or(services::StringPairs{});
  EXPECT_EQ(installed["VORN_MEMORY_ENABLED"], "0");
  EXPECT_EQ(installed.count("VORN_INSTALL_FORCE_RELOAD"), 0u) << "control keys stay out of the agents' settings";
  EXPECT_TRUE(QTest::qWaitFor([&] { auto now = mainPID(backend); return now && *now != *third; }, 30000));
}

// A developer's build has no service runtime beside it: the service in the terminal is the
// developer's to restart. Neither restart claims one, nothing is installed, and the service runs
// on untouched.
TEST_F(LiveAgents, ADevelopersBuildClaimsNoRestart) {
  launch(developerBuild());
  model().perform(state::StatusSlot::Fix::restartService);
  EXPECT_TRUE(shown("Vorn couldn't restart its service."));
  ui::ConnectionsSettingsViewModel* connections = connectionsSettings();
  ASSERT_NE(connections, nullptr);
  toasts.clear();
  connections->restartService();
  EXPECT_TRUE(shown("Vorn couldn't restart its service.")) << "the queue shows it after what it showed before";
  EXPECT_FALSE(shown("Restarting Vorn's service."));
  bool ranAny = false;
  Connection running = root->background()->runner().running.observe([&](bool now) { ranAny = ranAny || now; });
  model().desk().setMemoryOfferAnswer(std::string("no"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return defaults.boolean("vorn.memory.enabled") == false; }, 30000))
      << "the answer reaches the service manager";
  EXPECT_FALSE(ranAny) << "no install run is started for it";
  EXPECT_TRUE(runs.empty());
  EXPECT_FALSE(fs::exists(agentSettings()));
  EXPECT_EQ(::waitpid(terminalService, nullptr, WNOHANG), 0) << "the terminal's service still runs";
}

}  // namespace
}  // namespace vorn::app

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
  if (!listing) vorn::app::namespaceProblem = vorn::testing::UserManager::enterPrivateNamespaces();
  // As `vorn` runs: the token the agents get and the client sends, no test configuration, and
  // SIGTERM read as a terminate request (GLib's shared session connection raises it when a test's
  // user manager, and with it the bus, goes away).
  ::setenv("VORN_HTTP_TOKEN", vorn::app::token, 1);
  ::unsetenv("VORN_HTTP_PORT");
  ::unsetenv("VORN_TEST_CONFIGURATION");
  vorn::platform::TerminationSignals::block();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
