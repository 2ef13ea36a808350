#include "services/daemon_watchdog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/service_identity.h"
#include "runtime/testing/manual_clock.h"
#include "support/fake_transport.h"
#include "support/fake_user_services.h"

namespace vorn::services {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using vorn::testing::FakeTransport;

struct WatchdogTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  bool healthy = false;
  bool asleep = false;
  bool installed = true;
  int kicks = 0, reprovisions = 0, notifications = 0, probes = 0;
  std::vector<std::string> log;
  std::unique_ptr<DaemonWatchdog> dog = make();

  std::unique_ptr<DaemonWatchdog> make() {
    DaemonWatchdog::Behaviours b;
    b.label = "com.vorn.Vorn.backend";
    b.isHealthy = [this]() -> Task<bool> {
      ++probes;
      co_return healthy;
    };
    b.isAsleep = [this] { return asleep; };
    b.kickstart = [this]() -> Task<void> {
      ++kicks;
      co_return;
    };
    b.reprovision = [this] { ++reprovisions; };
    b.notifyDead = [this]() -> Task<void> {
      ++notifications;
      co_return;
    };
    b.agentInstalled = [this] { return installed; };
    b.log = [this](std::string_view message, std::string_view tag) {
      log.push_back(std::string(tag) + " " + std::string(message));
    };
    return std::make_unique<DaemonWatchdog>(executor, clock, std::move(b));
  }
  void checks(int n) {
    for (int i = 0; i < n; ++i) clock.advance(30s);
  }
};

TEST_F(WatchdogTest, LadderOfRevivalsWithOneNotificationPerOutage) {
  dog->start();
  executor.runUntilIdle();  // first check at once
  checks(11);
  EXPECT_EQ(kicks, 2);
  EXPECT_EQ(reprovisions, 1);
  EXPECT_EQ(notifications, 1);
  EXPECT_TRUE(dog->deadConfirmed());
  checks(4);
  EXPECT_EQ(kicks, 3);
  EXPECT_EQ(notifications, 1);

  healthy = true;
  checks(1);
  EXPECT_FALSE(dog->deadConfirmed());
  EXPECT_EQ(log.back(), "watchdog:com.vorn.Vorn.backend healthy again — counters reset");
  healthy = false;
  checks(12);
  EXPECT_EQ(notifications, 2);
}

TEST_F(WatchdogTest, LogLinesOfTheFirstRevival) {
  dog->start();
  executor.runUntilIdle();
  checks(3);
  EXPECT_THAT(log, ElementsAre("watchdog:com.vorn.Vorn.backend started",
                               "watchdog:com.vorn.Vorn.backend silent poll #1 (revivals=0)",
                               "watchdog:com.vorn.Vorn.backend silent poll #2 (revivals=0)",
                               "watchdog:com.vorn.Vorn.backend silent poll #3 (revivals=0)",
                               "watchdog:com.vorn.Vorn.backend silent poll #4 (revivals=0)",
                               "watchdog:com.vorn.Vorn.backend kickstarting"));
}

TEST_F(WatchdogTest, ThreeSilentThenHealthyRevivesNothingAndSleepResetsTheCount) {
  dog->start();
  executor.runUntilIdle();
  checks(2);
  healthy = true;
  checks(1);
  EXPECT_EQ(kicks, 0);
  EXPECT_EQ(log.back(), "watchdog:com.vorn.Vorn.backend healthy again — counters reset");

  healthy = false;
  checks(2);
  asleep = true;
  int probesBefore = probes;
  checks(5);
  EXPECT_EQ(probes, probesBefore);
  EXPECT_EQ(kicks, 0);
  asleep = false;
  checks(1);
  EXPECT_EQ(log.back(), "watchdog:com.vorn.Vorn.backend silent poll #1 (revivals=0)");
  EXPECT_EQ(std::count(log.begin(), log.end(), "watchdog:com.vorn.Vorn.backend asleep — counter reset"), 1);
}

TEST_F(WatchdogTest, NoAgentAtStartWaitsForTheInstallRun) {
  installed = false;
  dog->start();
  dog->start();
  executor.runUntilIdle();
  EXPECT_FALSE(dog->running());
  EXPECT_EQ(probes, 0);
  EXPECT_THAT(log, ElementsAre("watchdog:com.vorn.Vorn.backend no agent installed in the service manager — not watching"));
  dog->installRunEnded();
  EXPECT_FALSE(dog->running());
  installed = true;
  dog->installRunEnded();
  executor.runUntilIdle();
  EXPECT_TRUE(dog->running());
  EXPECT_EQ(probes, 1);
  dog->start();
  executor.runUntilIdle();
  EXPECT_EQ(probes, 1);
}

TEST_F(WatchdogTest, GoneWatchdogStopsChecking) {
  dog->start();
  executor.runUntilIdle();
  dog.reset();
  checks(3);
  EXPECT_EQ(probes, 1);
}

TEST(WatchdogProbeTest, AnyAnswerIsAliveAndOnlyAProvenBodyReachesTheReceiver) {
  ManualExecutor executor;
  FakeTransport transport(executor);
  std::vector<std::string> bodies;
  auto receive = [&](const std::string& body) { bodies.push_back(body); };
  auto run = [&](Task<bool> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    return handle.result();
  };
  transport.reply("/status", FakeTransport::json(503, "down"));
  EXPECT_TRUE(run(watchdog::probe(transport, "http://127.0.0.1:8788/status", receive)));
  EXPECT_TRUE(bodies.empty());
  transport.reply("/gone", FakeTransport::failure(platform::TransportError::Kind::cannotConnect));
  EXPECT_FALSE(run(watchdog::probe(transport, "http://127.0.0.1:8788/gone", receive)));

  transport.serveHealth("tok", "77");
  auto token = [] { return std::string("tok"); };
  EXPECT_TRUE(run(watchdog::probe(transport, "http://127.0.0.1:47893/health", receive, token,
                                  [] { return std::optional<std::string>("77"); })));
  EXPECT_EQ(bodies.size(), 1u);
  EXPECT_TRUE(run(watchdog::probe(transport, "http://127.0.0.1:47893/health", receive, token,
                                  [] { return std::optional<std::string>("78"); })));
  EXPECT_EQ(bodies.size(), 1u);  // alive, but the unproven body is not handed on
  transport.serveForeignHealth();
  EXPECT_TRUE(run(watchdog::probe(transport, "http://127.0.0.1:47893/health", receive, token,
                                  [] { return std::optional<std::string>("77"); })));
  EXPECT_EQ(bodies.size(), 1u);
}

TEST(WatchdogKickTest, LostUnitIsRegisteredAgainInBundledModeOnly) {
  ManualExecutor executor;
  vorn::testing::FakeUserServices services;
  std::vector<std::string> log;
  int restarts = 0;
  bool bundled = false;
  auto deps = [&] {
    return watchdog::KickDependencies{&services, "com.vorn.Vorn.backend", std::string("com.vorn.backend"),
                                      [&] { return bundled; }, [&] { ++restarts; },
                                      [&](std::string_view m, std::string_view tag) {
                                        log.push_back(std::string(tag) + " " + std::string(m));
                                      }};
  };
  auto run = [&](Task<void> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    handle.result();
  };
  services.kickstarts["com.vorn.Vorn.backend"] = platform::KickstartResult::notLoaded;
  services.kickstarts["com.vorn.backend"] = platform::KickstartResult::unreachable;
  run(watchdog::kick(deps()));
  EXPECT_THAT(services.calls, ElementsAre("kickstart com.vorn.Vorn.backend", "kickstart com.vorn.backend"));
  EXPECT_THAT(log, ElementsAre("watchdog:com.vorn.Vorn.backend kickstart exit=113"));

  services.calls.clear();
  log.clear();
  bundled = true;
  services.statuses["com.vorn.Vorn.backend"] = {platform::AgentStatus::enabled};
  run(watchdog::kick(deps()));
  EXPECT_THAT(services.calls,
              ElementsAre("kickstart com.vorn.Vorn.backend", "kickstart com.vorn.backend", "status com.vorn.Vorn.backend",
                          "unregister com.vorn.Vorn.backend", "register com.vorn.Vorn.backend",
                          "status com.vorn.Vorn.backend", "kickstart com.vorn.Vorn.backend"));
  EXPECT_EQ(log[1], "watchdog:com.vorn.Vorn.backend not loaded — registering again");
  EXPECT_EQ(restarts, 0);

  services.statuses["com.vorn.Vorn.backend"] = {platform::AgentStatus::requiresApproval};
  run(watchdog::kick(deps()));
  EXPECT_EQ(restarts, 1);
}

}  // namespace
}  // namespace vorn::services
