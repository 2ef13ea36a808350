// The agents against a real systemd user manager: units registered, masked, killed, revived
// and stopped, and a first launch from a fake install tree with the real install script, the
// real launcher and the stand-in agents. Skipped, with the reason, where no private user
// manager can start (it needs root for its own mount and network namespaces).

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <systemd/sd-bus.h>

#include <cstring>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/app_config.h"
#include "platform/linux/backstop_timer.h"
#include "platform/linux/proc_port_owners.h"
#include "platform/linux/systemd_user_services.h"
#include "platform/net/curl_http_transport.h"
#include "platform/paths.h"
#include "platform/port_owners.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/thread_pool.h"
#include "services/backend_startup.h"
#include "services/bundled_agents.h"
#include "services/crash_loop.h"
#include "services/daemon_watchdog.h"
#include "services/session_tracker.h"
#include "services/wake_observer.h"
#include "services_fixture.h"
#include "support/agent_bundle.h"
#include "support/user_manager.h"

// POSIX leaves this declaration to the program.
extern char** environ;

namespace vorn::services {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::AgentStatus;
using testing::TempFolder;
using testing::readText;
using testing::writeText;

// Empty means that the private namespaces were entered. It starts out set, so the tests skip
// themselves unless main has replaced it.
std::optional<std::string> namespaceProblem = std::string("not entered");

// A label with ".service" added is the unit's name, both in the install tree and for systemctl.
constexpr const char* backend = "com.vorn.Vorn.backend";
constexpr const char* whatsapp = "com.vorn.Vorn.whatsapp";

void executable(const fs::path& file, const std::string& text) {
  writeText(file, text);
  ::chmod(file.c_str(), 0755);
}

// Starts argv[0] by its path, without a PATH search, with the test's own environment plus
// extraEnv. The caller has to reap the child with waitpid.
pid_t spawnWith(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** at = environ; *at; ++at) env.emplace_back(*at);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> args, envp;
  // posix_spawn wants pointers to non-const characters but does not write through them. The
  // strings only have to live until the call returns, because the child gets its own copy.
  for (auto& a : const_cast<std::vector<std::string>&>(argv)) args.push_back(a.data());
  args.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  ::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data());
  return pid;
}

// Gives each test its own folder, user manager and services object. Coroutines run on the manual
// executor while the units are real processes, so every wait has to move both kinds of time; until
// and run do that.
struct UserManagerTest : ::testing::Test {
  TempFolder temp;
  vorn::testing::UserManager manager;
  ManualExecutor executor;
  ManualClock clock{executor};
  fs::path resources = temp.path / "prefix" / "lib" / "vorn";
  std::unique_ptr<platform::SystemdUserServices> services;

  void SetUp() override {
    if (namespaceProblem) GTEST_SKIP() << "no private user manager: " << *namespaceProblem;
    ::chmod(temp.path.c_str(), 0755);
    if (auto why = manager.start(temp.path)) GTEST_SKIP() << *why;
    // Unit files are looked up in the install tree at the moment a label is asked for, so a test
    // may write them after SetUp.
    services = std::make_unique<platform::SystemdUserServices>(
        platform::SdBusConnection::openAddress(manager.busAddress()), clock,
        [this](const std::string& label) { return resources / "systemd" / (label + ".service"); });
  }
  // googletest calls this even when SetUp skipped, so it also runs with no services and no started
  // manager. The services object goes first because its connection leads to the manager's bus.
  void TearDown() override {
    services.reset();
    manager.stop();
  }

  // Drives the manual clock along with real time until cond holds or the deadline passes.
  template <class F>
  bool until(F cond, std::chrono::milliseconds deadline = 30s) {
    // The deadline is real time, so a manual clock that lags behind cannot stretch it.
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!cond()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      executor.runUntilIdle();
      // The real sleep lets systemd and the agents work, and the equal step of the manual clock
      // lets timers in the tested code fire. A 10 s timeout there takes 2000 turns, so at least 10
      // s of real time.
      std::this_thread::sleep_for(5ms);
      clock.advance(5ms);
    }
    // Work that became ready together with the condition is finished before the caller checks its
    // effects.
    executor.runUntilIdle();
    return true;
  }
  // A task advances only while until pumps the executor. The deadline must be longer than any wait
  // inside the task, since manual time runs behind real time: the 15 s unregister below gets 20 s.
  template <class T>
  T run(Task<T> task, std::chrono::milliseconds deadline = 30s) {
    auto handle = spawn(executor, std::move(task));
    EXPECT_TRUE(until([&] { return handle.isDone(); }, deadline));
    return handle.result();
  }
  std::optional<int> pid(const char* label) { return run(services->runningPID(label)); }
};

// Takes one unit through the states in order: no unit file, a file that is not registered,
// enabled, running, stopped, unregistered and masked. Each step starts from the state the one
// before left behind.
TEST_F(UserManagerTest, UnitsRegisterMaskRestartAndStop) {
  // Restart=on-failure is what separates the two endings below: systemd counts death by SIGKILL as
  // a failure and death by SIGTERM as a clean exit. The short RestartSec keeps the wait for the
  // new process small, and registering needs the [Install] section to know where to link the unit.
  writeText(resources / "systemd" / (std::string(backend) + ".service"),
            "[Service]\nExecStart=/bin/sleep 600\nRestart=on-failure\nRestartSec=100ms\n\n[Install]\nWantedBy=default.target\n");
  EXPECT_EQ(run(services->status("com.vorn.Vorn.unknown")), AgentStatus::notFound);
  EXPECT_EQ(run(services->kickstart("com.vorn.Vorn.unknown")), platform::KickstartResult::notLoaded);
  EXPECT_EQ(run(services->status(backend)), AgentStatus::notRegistered);
  EXPECT_EQ(run(services->registerAgent(backend)), std::nullopt);
  EXPECT_EQ(run(services->status(backend)), AgentStatus::enabled);
  EXPECT_EQ(run(services->kickstart(backend)), platform::KickstartResult::started);
  std::optional<int> first;
  // The process is polled for, as the accepted start and a visible process id are two separate
  // events. It has to be an ASSERT because the id is dereferenced for the kill.
  ASSERT_TRUE(until([&] { return (first = pid(backend)).has_value(); }));

  // Killed with SIGKILL, the manager starts it again.
  ::kill(*first, SIGKILL);
  std::optional<int> second;
  // While the unit restarts there may be no process, or still the old one, so only a different id
  // counts.
  EXPECT_TRUE(until([&] { return (second = pid(backend)) && *second != *first; }));

  // The quit stop: SIGTERM ends it cleanly, so it stays down.
  run(bundled_agents::stopForQuit(*services, clock, 10s, temp.path / "agents" / "quit-requested"));
  EXPECT_EQ(pid(backend), std::nullopt);
  EXPECT_TRUE(fs::exists(temp.path / "agents" / "quit-requested"));

  // Unregistered within 15 s.
  EXPECT_EQ(run(services->kickstart(backend)), platform::KickstartResult::started);
  EXPECT_EQ(run(services->unregisterAndWait(backend, 15s), 20s), std::nullopt);
  EXPECT_EQ(run(services->status(backend)), AgentStatus::notRegistered);
  EXPECT_EQ(pid(backend), std::nullopt);

  // The user's mask is a "no" that registering never lifts.
  ASSERT_EQ(manager.systemctl(std::string("mask ") + backend + ".service"), 0);
  EXPECT_EQ(run(services->status(backend)), AgentStatus::requiresApproval);
  (void)run(services->registerAgent(backend));
  // Only the state afterwards matters, so the answer of the registration is dropped.
  EXPECT_EQ(run(services->status(backend)), AgentStatus::requiresApproval);
}

// The reminder backstops' transient timer, as the real user manager runs it.
TEST_F(UserManagerTest, TheBackstopTimerRunsItsProgramWhenDue) {
  const fs::path marker = temp.path / "backstop-ran";
  const fs::path program = temp.path / "fake-vorn";
  // The script writes its first argument and DISPLAY on one line, so a single comparison proves
  // both the argument and the environment passed on.
  executable(program, "#!/bin/sh\necho \"$1 $DISPLAY\" > " + marker.string() + "\n");
  sd_bus* bus = nullptr;
  ASSERT_GE(sd_bus_new(&bus), 0);
  sd_bus_set_address(bus, manager.busAddress().c_str());
  // Makes the connection introduce itself with the Hello call that a message bus expects first.
  // Like the address, it has to be set before the start.
  sd_bus_set_bus_client(bus, 1);
  ASSERT_GE(sd_bus_start(bus), 0);
  const platform::BackstopProgram fake{program.string(), {{"DISPLAY", ":7"}}};
  std::string why;
  // A first arming for much later, replaced by one due in two seconds.
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  ASSERT_TRUE(platform::armBackstopTimer(bus, now + 3600s, fake, &why)) << why;
  // The first timer is still waiting here, an hour away. Had it stayed in force, the marker could
  // not appear within the 20 s below.
  ASSERT_TRUE(platform::armBackstopTimer(bus, now + 2s, fake, &why)) << why;
  // The shell creates the file before echo fills it, so existence alone could give an empty read.
  EXPECT_TRUE(until([&] { return fs::exists(marker) && !readText(marker).empty(); }, 20s));
  EXPECT_EQ(readText(marker), "--deliver-scheduled :7\n");
  // An empty store stops it.
  EXPECT_TRUE(platform::armBackstopTimer(bus, std::nullopt, fake, &why)) << why;
  sd_bus_flush_close_unref(bus);
}

// The session's sleep events as logind sends them; its delay is counted while held.
struct SleepingSession final : platform::SessionEvents {
  // Each living delay adds one to the session's count and takes it off when destroyed. It refers
  // to that count, so the session must outlive whoever holds a delay.
  struct Delay final : platform::SleepDelay {
    explicit Delay(int& held) : held(held) { ++held; }
    ~Delay() override { --held; }
    int& held;
  };
  Signal<bool> sleep, shutdown;
  Signal<> screens;
  int held = 0;
  bool available() const override { return true; }
  Signal<bool>& prepareForSleep() override { return sleep; }
  Signal<bool>& prepareForShutdown() override { return shutdown; }
  Signal<>& screensWoke() override { return screens; }
  std::unique_ptr<platform::SleepDelay> takeSleepDelay(std::string) override { return std::make_unique<Delay>(held); }
  bool displayIsAwake() const override { return true; }
};

void makeBundle(const fs::path& resources, const fs::path& requestLog) {
  vorn::testing::makeAgentBundle(resources, {VORN_AGENT_FILES, VORN_AGENT_LAUNCHER, VORN_STAND_IN_AGENT}, requestLog);
}

// Follows one installation from start to quit: the port is freed, the install script runs, the
// watchdog starts, the service is adopted, sleep and wake reach it, and both units stop. The order
// matters, as the later parts talk to the service that the install started.
TEST_F(UserManagerTest, FirstLaunchInstallsAndStartsBothAgentsAfterReclaimingThePort) {
  const fs::path requests = temp.path / "requests.log";
  makeBundle(resources, requests);
  // Something else holds the port and cannot prove it is this build's service.
  pid_t foreign = spawnWith({VORN_STAND_IN_AGENT, "backend"},
                            {"VORN_HTTP_TOKEN=someone-else", "VORN_BUILD_VERSION=212", "VORN_STAND_IN_IGNORE_TERM=1"});
  // The foreign process names the same build, 212, so only its token gives it away. It is told to
  // ignore SIGTERM, which is why the reclaim ends in SIGKILL.
  ASSERT_GT(foreign, 0);
  // Without this wait the startup could find the port still free and reclaim nothing.
  ASSERT_TRUE(until([] { return platform::portIsOccupied(BackendManager::port); }));

  const auto env = platform::processEnvironment();
  // Build 212 and the token "e2e-token" are repeated in the runner, the reconciler and the health
  // probe. They must agree, or the installed service would not be recognised as this build's own.
  platform::AppConfig config = platform::AppConfig::parse(R"({"CFBundleVersion":"212","CFBundleShortVersionString":"1.4"})", "");
  platform::MemoryUserDefaults defaults;
  ThreadPool pool(2);
  platform::CurlHttpTransport transport(executor);
  platform::ProcPortOwners owners;
  InstallPlaces places{resources, platform::supportFolder(env), platform::agentsFolder(env),
                       bundled_agents::userUnitFolder(env)};
  SetupRunner runner(executor, SetupRunner::liveExecute({places, services.get(), &defaults, &clock, &pool, "212"}));
  // The manager only hands the script and its environment to the runner. The end of the install is
  // learned from runEnded.
  BackendManager backendManager({env, &config, &defaults, resources, [] { return std::string("e2e-token"); },
                                 [&](std::string s, StringPairs e) { runner.run(std::move(s), std::move(e)); }});
  PortReconciler reconciler({&transport, &owners, &clock, [] { return platform::portIsOccupied(BackendManager::port); },
                             [] { return std::optional<std::string>("212"); }, [] { return std::string("e2e-token"); },
                             nullptr, BackendManager::port});

  // The watchdog looked before the install and found nothing; it starts once the install ends.
  bool healthyBody = false;
  DaemonWatchdog::Behaviours b;
  b.label = backend;
  b.agentInstalled = [&] { return backendManager.daemonAgentInstalled(); };
  b.isHealthy = [&] {
    // The flag is set from the callback that receives the body, so it shows that the service
    // answered the watchdog's own probe and not just that the unit runs.
    return watchdog::probe(transport, "http://127.0.0.1:47893/health", [&](const std::string&) { healthyBody = true; },
                           [] { return std::string("e2e-token"); }, [] { return std::optional<std::string>("212"); });
  };
  DaemonWatchdog watch(executor, clock, b);
  watch.start();
  EXPECT_FALSE(watch.running());
  std::vector<RunResult> ended;
  // The watchdog is told of the end of each run because its first look found no agent and it did
  // not start then.
  Connection c = runner.runEnded.connect([&](const RunResult& r) {
    ended.push_back(r);
    watch.installRunEnded();
  });

  BackendStartup startup{&backendManager, &reconciler, &runner, places, &clock, &pool,
                         [] { return platform::portIsOccupied(BackendManager::port); }};
  // The deadline leaves room for the 8 s that the foreign process is given before SIGKILL.
  run(startBackend(startup), 40s);
  int status = 0;
  // WNOHANG returns the id only if the process is already dead, which proves that the startup
  // finished the reclaim before it returned. A blocking wait would hang if the process had
  // survived.
  EXPECT_EQ(::waitpid(foreign, &status, WNOHANG), foreign);  // reclaimed with SIGKILL after 8 s
  // The install may outlast startBackend, so its end gets a wait of its own, and the ASSERT guards
  // the access to ended[0].
  ASSERT_TRUE(until([&] { return !ended.empty(); }, 60s));
  EXPECT_TRUE(ended[0].success) << ended[0].failure;
  EXPECT_EQ(readText(places.supportFolder / ".daemon-build-id"), "b212\n");
  for (const char* label : {backend, whatsapp}) {
    EXPECT_EQ(run(services->status(label)), AgentStatus::enabled) << label;
    fs::path settings = places.agentsFolder / (std::string(label) + ".environment.plist");
    struct stat info {};
    ASSERT_EQ(::stat(settings.c_str(), &info), 0) << label;
    // The file holds the token, so only its owner may read it. The mask strips the file type bits
    // from the mode.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // An unreadable file turns into an empty list, so the comparison fails with a message instead
    // of a crash.
    EXPECT_EQ(readStringPropertyList(settings).value_or(StringPairs{})["VORN_HTTP_TOKEN"], "e2e-token");
  }
  EXPECT_TRUE(watch.running());
  EXPECT_TRUE(until([&] { return healthyBody; }, 60s));
  // A second launch adopts the proving service.
  EXPECT_EQ(run(reconciler.reconcilePort(), 20s), PortReconciler::State::adopted);

  // Sleep parks the transport through the running service; the wake resumes it.
  SleepingSession session;
  std::vector<std::string> wakeLog;
  // The coroutine reaches its captures through the lambda object, so post has to outlive the tasks
  // it returns. Only status 200 counts as success; for the reconnect that is the accepted value in
  // the log.
  auto post = [&](const char* path) -> Task<bool> {
    platform::HttpRequest request;
    request.method = "POST";
    request.url = std::string("http://127.0.0.1:47893") + path;
    request.body = "{}";
    platform::HttpResponse response = co_await platform::fetch(transport, std::move(request));
    co_return response.status == 200;
  };
  WakeObserver wake(executor, clock,
                    {[&]() -> Task<void> { co_await post("/whatsapp/suspend"); },
                     [&]() -> Task<bool> { co_return co_await post("/whatsapp/reconnect"); },
                     []() -> Task<void> { co_return; },
                     [&](std::string_view line) { wakeLog.emplace_back(line); }, [] { return true; }, nullptr});
  // There is no network path here, so only the session's signals drive the observer. It takes a
  // sleep delay at once.
  wake.start(&session, nullptr);
  EXPECT_EQ(session.held, 1);
  auto sawRequest = [&](const std::string& line) { return readText(requests).find(line) != std::string::npos; };
  session.sleep.emit(true);
  // Both halves are needed: the request shows that the service was told, and the released delay
  // shows that the observer no longer holds up the sleep.
  EXPECT_TRUE(until([&] { return sawRequest("backend POST /whatsapp/suspend") && session.held == 0; }));
  EXPECT_TRUE(wake.sleeping());
  EXPECT_FALSE(sawRequest("backend POST /whatsapp/reconnect"));
  session.sleep.emit(false);
  // The request is logged on the service's side before its answer is handled here, so the pending
  // flag is awaited too.
  EXPECT_TRUE(until([&] { return sawRequest("backend POST /whatsapp/reconnect") && !wake.resumePending(); }));
  EXPECT_FALSE(wake.sleeping());
  EXPECT_THAT(wakeLog, ::testing::Contains("reconnect kick (wake) accepted=true"));
  // A fresh delay is held again, ready for the next sleep.
  EXPECT_EQ(session.held, 1);

  // A real quit stops both units.
  run(bundled_agents::stopForQuit(*services, clock, 10s, bundled_agents::quitMarker(env)), 20s);
  EXPECT_EQ(pid(backend), std::nullopt);
  EXPECT_EQ(pid(whatsapp), std::nullopt);
}

// One interface launch of the installed build that crashes once its interface has started.
constexpr const char* crashingLaunch = "--crashing-launch";

// Runs in a child process. SIGKILL cannot be caught and no destructor runs, so the state file
// stays as a real crash leaves it: a session begun, the interface started, no clean exit.
[[noreturn]] void crashAfterInterfaceStart(const char* stateFile, const char* build) {
  AppSessionTracker tracker(stateFile, build, "1.4", ::getpid(), [] { return std::chrono::system_clock::now(); });
  (void)tracker.beginSession();
  tracker.markInterfaceStarted();
  ::raise(SIGKILL);
  std::_Exit(1);
}

TEST_F(UserManagerTest, ThreeQuickCrashesOfTheInterfaceGiveSafeMode) {
  const fs::path requests = temp.path / "requests.log";
  makeBundle(resources, requests);
  const auto env = platform::processEnvironment();
  const fs::path stateFile = AppSessionTracker::defaultStateFile(env);
  const std::string build = AppSessionTracker::liveBuildIdentity(resources, "1.4", "212");
  // The children write this identity and the parent compares against it, so it is pinned down
  // before any launch.
  EXPECT_EQ(build, "b212");
  // Three crashing launches (or fewer), then one that exits cleanly; whether it chose safe mode.
  auto launch = [&](int crashes, bool retry = false) -> bool {
    for (int i = 0; i < crashes; ++i) {
      // The child execs this same test binary, and main recognises the first argument.
      pid_t child = spawnWith({"/proc/self/exe", crashingLaunch, stateFile.string(), build}, {});
      if (child <= 0) return ADD_FAILURE() << "no crashing launch", false;
      int status = 0;
      EXPECT_EQ(::waitpid(child, &status, 0), child);
      // An ordinary exit would mean that the child never reached its crash, so the signal itself
      // is checked.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    AppSessionTracker tracker(stateFile, build, "1.4", ::getpid(), [] { return std::chrono::system_clock::now(); });
    // The assessment covers the launches before this one, so it is taken before this launch leaves
    // any mark of its own.
    const LaunchAssessment assessment = tracker.beginSession();
    const bool safe = shouldEnterSafeMode(assessment, std::chrono::system_clock::now(), env);
    if (safe) tracker.markInterfaceSuppressedForSafeMode();
    // In safe mode the interface counts as started only after a retry. Otherwise the launch leaves
    // just the suppressed mark and a clean exit.
    if (!safe || retry) tracker.markInterfaceStarted();
    tracker.markCleanExit();
    return safe;
  };
  // Two crashes are not a loop yet; a clean run of the interface in between breaks the count;
  // three in a row are. A launch spent in safe mode neither counts nor ends the loop, until the
  // user retries the interface there.
  EXPECT_FALSE(launch(2));
  // The clean launch that ended the line above reset the count, so this is two crashes again and
  // not four.
  EXPECT_FALSE(launch(2));
  EXPECT_TRUE(launch(3));
  // No new crash is needed: the launch before was spent in safe mode, so the loop still stands.
  // The retry here starts the interface and exits cleanly, which is why the next launch is normal.
  EXPECT_TRUE(launch(0, true));
  EXPECT_FALSE(launch(0));
}

}  // namespace
}  // namespace vorn::services

int main(int argc, char** argv) {
  // The crashing child has to branch off before the namespaces and googletest are set up. Its four
  // arguments are the program, the flag, the state file and the build.
  if (argc == 4 && std::strcmp(argv[1], vorn::services::crashingLaunch) == 0)
    vorn::services::crashAfterInterfaceStart(argv[2], argv[3]);
  bool listing = false;
  // 18 is the length of the flag, so a form with a value such as "=1" matches too. Listing needs
  // no namespaces, and a build step may do it without root.
  for (int i = 1; i < argc; ++i) listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
  // Done while only the main thread exists, so that later threads and child processes inherit the
  // namespaces.
  if (!listing) vorn::services::namespaceProblem = vorn::testing::UserManager::enterPrivateNamespaces();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
