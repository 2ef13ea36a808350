/*
 * Runs startBackend from start to finish on a manual executor and clock, with a real manager and
 * port reconciler over a fake transport and fake port owners. A test lays out files and the state
 * of the port, calls start(), then reads the recorded install runs, the log lines and the files
 * left behind. The outcome turns on whether a bundled runtime exists and is intact, and on whether
 * the port is free, held by a service that proves itself, or held by one that must go.
 */
#include "services/backend_startup.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/service_identity.h"
#include "runtime/log.h"
#include "runtime/testing/manual_clock.h"
#include "services_fixture.h"
#include "support/fake_port_owners.h"
#include "support/fake_transport.h"

namespace vorn::services {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::TempFolder;
using testing::writeText;
using vorn::testing::FakePortOwners;
using vorn::testing::FakeProcess;
using vorn::testing::FakeTransport;
namespace identity = client::service_identity;

// Declaration order matters: members are constructed from top to bottom, and the later ones hold
// addresses of, or call into, the earlier ones. Executor and clock come first, then the runner,
// and then the manager and reconciler.
struct StartupTest : ::testing::Test {
  TempFolder temp;
  ManualExecutor executor;
  ManualClock clock{executor};
  FakeTransport transport{executor};
  FakePortOwners owners;
  platform::AppConfig config = platform::AppConfig::parse(R"({"CFBundleVersion":"77"})", "");
  platform::MemoryUserDefaults defaults;
  fs::path resources = temp.path / "lib" / "vorn";
  fs::path support = temp.path / "data" / "Vorn";
  std::map<std::string, std::string, std::less<>> variables{{"HOME", (temp.path / "home").string()},
                                                            {"XDG_DATA_HOME", (temp.path / "data").string()},
                                                            {"XDG_CONFIG_HOME", (temp.path / "config").string()}};
  std::vector<RunRequest> runs;
  // Stands in for running a script: it records the request and reports success at once.
  SetupRunner runner{executor, [this](std::string s, StringPairs e) -> Task<RunResult> {
                       runs.push_back({s, e});
                       co_return RunResult::ok();
                     }};
  BackendManager manager{{platform::fixedEnvironment(variables), &config, &defaults, resources,
                          [] { return std::string("tok"); },
                          [this](std::string s, StringPairs e) { runner.run(std::move(s), std::move(e)); }}};
  // Expects version 77 and the token tok, the same values as the configuration and the manager, so
  // a proving service has to match both.
  PortReconciler reconciler{{&transport, &owners, &clock, [this] { return owners.occupied(); },
                             [] { return std::optional<std::string>("77"); }, [] { return std::string("tok"); }, nullptr,
                             47893}};
  std::shared_ptr<log::MemorySink> sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped{sink};

  // The smallest layout that counts as an intact runtime: an executable interpreter, os.py as the
  // sign of a standard library, and the install script. Leaving parts out leads to the developer
  // or damaged cases.
  void runtime() {
    writeText(resources / "backend-runtime" / "bin" / "python3.12", "#!/bin/sh\n");
    ::chmod((resources / "backend-runtime" / "bin" / "python3.12").c_str(), 0755);
    writeText(resources / "backend-runtime" / "lib" / "python3.12" / "os.py", "");
    writeText(resources / "daemon" / "bin" / "install-launchd.sh", "exit 0\n");
  }
  // Puts an owner on the port and answers /health with a proof. The reply has to be computed per
  // request, because the proof covers the challenge sent in the request header.
  void provingService() {
    owners.processes.push_back(std::make_shared<FakeProcess>(500, true));
    FakeTransport::Reply computed;
    computed.compute = [](const platform::HttpRequest& request) {
      auto challenge = request.headers.value(identity::challengeHeader).value_or("");
      FakeTransport::Reply reply = FakeTransport::json(200, R"({"version":"77"})");
      reply.headers.add(std::string(identity::proofHeader), identity::proofFor("tok", challenge, "77"));
      return reply;
    };
    transport.reply("/health", computed);
  }
  // Seeds the quit marker, the bytecode cache and the old models folder before each run, so a test
  // can tell which of them startup removed.
  void start(int servicePort = BackendManager::port) {
    writeText(support / "agents" / "quit-requested", "");
    writeText(support / "pycache" / "x.pyc", "x");
    writeText(support / "models.noindex" / "m", "x");
    BackendStartup s{&manager, &reconciler, &runner,
                     InstallPlaces{resources, support, support / "agents", temp.path / "config" / "systemd" / "user"},
                     &clock, nullptr, [this] { return owners.occupied(); }, servicePort};
    auto handle = spawn(executor, startBackend(std::move(s)));
    // Work and time advance by turns, for at most 20 rounds of 500 ms, or 10 s of manual time. The
    // bound turns a startup that never finishes into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 20 && !handle.isDone(); ++i) {
      executor.runUntilIdle();
      clock.advance(500ms);
    }
    executor.runUntilIdle();
    ASSERT_TRUE(handle.isDone());
    handle.result();
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (auto& e : sink->entries()) out.push_back(e.message);
    return out;
  }
  // Uses at() twice, so a missing run or a missing flag throws and does not read as an empty
  // value.
  std::string forced(std::size_t i) { return runs.at(i).env.at("VORN_INSTALL_FORCE_RELOAD"); }
};

TEST_F(StartupTest, DeveloperBuildOnlyReports) {
  start();
  // The quit marker is cleared even in a developer build, while the bytecode cache is left alone.
  EXPECT_FALSE(fs::exists(support / "agents" / "quit-requested"));
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(fs::exists(support / "pycache"));
  EXPECT_THAT(lines(), ElementsAre("BackendManager: dev — no bundled runtime and nothing on :47893; start one with "
                                   "`python -m vorn.runtime`"));
  sink->clear();
  provingService();
  start();
  EXPECT_THAT(lines(), ElementsAre("BackendManager: dev — adopting the backend already on :47893"));
}

// The line a user is pointed to names the port the client uses, not the managed service's.
TEST_F(StartupTest, DeveloperBuildNamesThePortTheClientUses) {
  // Only the port passed to startup changes; the reconciler keeps 47893. The message must follow
  // the former.
  start(47993);
  EXPECT_THAT(lines(), ElementsAre("BackendManager: dev — no bundled runtime and nothing on :47993; start one with "
                                   "`python -m vorn.runtime`"));
  sink->clear();
  provingService();
  start(47993);
  EXPECT_THAT(lines(), ElementsAre("BackendManager: dev — adopting the backend already on :47993"));
}

TEST_F(StartupTest, DamagedRuntimeLogsAndInstallsNothing) {
  runtime();
  // The interpreter stays in bin, so this counts as a damaged bundled runtime and not as a
  // developer build.
  fs::remove_all(resources / "backend-runtime" / "lib");
  start();
  EXPECT_TRUE(runs.empty());
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_TRUE(lines()[0].starts_with("BackendManager: runtime corrupted: no Python standard library under "));
}

TEST_F(StartupTest, FreePortInstallsWithAForcedReloadAndRetiresTheObsoleteItems) {
  runtime();
  start();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].relativeScript, "bin/install-launchd.sh");
  EXPECT_EQ(forced(0), "1");
  EXPECT_EQ(runs[0].env.at("VORN_HTTP_TOKEN"), "tok");
  EXPECT_FALSE(fs::exists(support / "pycache"));
  EXPECT_FALSE(fs::exists(support / "models.noindex"));
  // The cache that reappears is removed once more 60 s later.
  writeText(support / "pycache" / "y.pyc", "y");
  // The second sweep is still pending although startup itself has finished. 50 s falls short of
  // its delay, and the further 10 s reach it.
  clock.advance(50s);
  executor.runUntilIdle();
  EXPECT_TRUE(fs::exists(support / "pycache"));
  clock.advance(10s);
  executor.runUntilIdle();
  EXPECT_FALSE(fs::exists(support / "pycache"));
}

TEST_F(StartupTest, AdoptedServiceReinstallsOnlyOnDriftOrANewShippedBuild) {
  runtime();
  provingService();
  // Adopting a service with no agent installed runs no script, but the cache is still swept.
  start();  // no agent installed: nothing
  EXPECT_TRUE(runs.empty());
  EXPECT_FALSE(fs::exists(support / "pycache"));

  // Installed with other settings: drift, "0".
  writeText(support / "agents" / "com.vorn.Vorn.backend.environment.plist",
            encodeStringPropertyList({{"VORN_HTTP_TOKEN", "old"}}));
  start();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(forced(0), "0");

  // Installed as intended: only a changed shipped build reloads.
  StringPairs intended = manager.daemonEnv();
  // The installed settings now equal the target, so drift is ruled out and the next start adds no
  // run.
  writeText(support / "agents" / "com.vorn.Vorn.backend.environment.plist", encodeStringPropertyList(intended));
  start();
  EXPECT_EQ(runs.size(), 1u);
  // The build id is the only thing that changed since the previous start, so it alone must cause
  // the second run, this time with a forced reload.
  writeText(resources / "daemon" / ".vorn-build-id", "b8\n");
  start();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(forced(1), "1");
}

TEST_F(StartupTest, ReclaimedPortInstallsWithAForcedReload) {
  runtime();
  owners.processes.push_back(std::make_shared<FakeProcess>(500, true));
  // The service answers with version 76 and no proof, so it is not adopted and its process has to
  // go.
  transport.reply("/health", FakeTransport::json(200, R"({"version":"76"})"));
  // Installed settings that match exactly rule out drift as the cause; the forced reload can only
  // come from reclaiming the port.
  writeText(support / "agents" / "com.vorn.Vorn.backend.environment.plist", encodeStringPropertyList(manager.daemonEnv()));
  start();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(forced(0), "1");
  EXPECT_TRUE(owners.processes[0]->gone());
}

}  // namespace
}  // namespace vorn::services
