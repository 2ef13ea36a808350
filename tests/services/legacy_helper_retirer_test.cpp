#include "services/legacy_helper_retirer.h"

#include <csignal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/log.h"
#include "runtime/testing/manual_clock.h"
#include "services_fixture.h"

namespace vorn::services {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::TempFolder;
using testing::writeText;

// A process that ends after the given signals (none: never).
struct ScriptedProcess final : platform::HeldProcess {
  int id;
  std::vector<int> endsOn;
  std::vector<int>* received;
  bool ended = false;
  ScriptedProcess(int id, std::vector<int> endsOn, std::vector<int>* received) : id(id), endsOn(std::move(endsOn)), received(received) {}
  int pid() const override { return id; }
  bool gone() const override { return ended; }
  bool signal(int s) override {
    received->push_back(id * 100 + s);
    if (std::find(endsOn.begin(), endsOn.end(), s) != endsOn.end()) ended = true;
    return true;
  }
};

struct FakeProcesses final : platform::RunningProcesses {
  std::vector<std::shared_ptr<ScriptedProcess>> all;
  std::vector<std::string> asked;
  std::vector<std::shared_ptr<platform::HeldProcess>> named(std::string_view name) override {
    asked.emplace_back(name);
    std::vector<std::shared_ptr<platform::HeldProcess>> out;
    for (auto& p : all)
      if (!p->ended) out.push_back(p);
    return out;
  }
};

struct RetirerTest : ::testing::Test {
  TempFolder temp;
  ManualExecutor executor;
  ManualClock clock{executor};
  FakeProcesses processes;
  platform::MemoryUserDefaults defaults;
  std::vector<int> signals;
  std::shared_ptr<log::MemorySink> sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped{sink};
  std::filesystem::path loginItem = temp.path / "autostart" / "com.vorn.VornSpotlight.desktop";
  LegacyHelperRetirer retirer{executor, clock, {&processes, loginItem, &defaults}};

  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (auto& e : sink->entries()) out.push_back(e.message);
    return out;
  }
  void settle(std::chrono::nanoseconds total) {
    for (auto at = 0ns; at < total; at += 50ms) {
      executor.runUntilIdle();
      clock.advance(50ms);
    }
    executor.runUntilIdle();
  }
};

TEST_F(RetirerTest, NothingThereLogsNothingAndRunsOnce) {
  defaults.set(LegacyHelperRetirer::ensuredBuildKey, std::string("12"));
  retirer.retire();
  settle(6s);
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(defaults.contains(LegacyHelperRetirer::ensuredBuildKey));
  EXPECT_EQ(processes.asked.size(), 4u);  // now, 0.5 s, 2 s, 5 s

  defaults.set(LegacyHelperRetirer::ensuredBuildKey, std::string("12"));
  retirer.retire();
  settle(6s);
  EXPECT_TRUE(defaults.contains(LegacyHelperRetirer::ensuredBuildKey));
  EXPECT_EQ(processes.asked.size(), 4u);
}

TEST_F(RetirerTest, LoginItemIsRemoved) {
  writeText(loginItem, "[Desktop Entry]\n");
  retirer.unregisterLoginItemIfPresent();
  EXPECT_FALSE(std::filesystem::exists(loginItem));
  EXPECT_THAT(messages(), ElementsAre("Vorn: legacy VornSpotlight login item unregistered"));
  EXPECT_EQ(LegacyHelperRetirer::loginItemPath(platform::fixedEnvironment({{"XDG_CONFIG_HOME", "/c"}})),
            std::filesystem::path("/c/autostart/com.vorn.VornSpotlight.desktop"));
}

TEST_F(RetirerTest, AskedFirstThenForced) {
  processes.all = {std::make_shared<ScriptedProcess>(1, std::vector<int>{SIGTERM}, &signals),
                   std::make_shared<ScriptedProcess>(2, std::vector<int>{SIGKILL}, &signals)};
  auto handle = spawn(executor, retirer.retireRunningProcesses());
  settle(1s);
  EXPECT_THAT(signals, ElementsAre(100 + SIGTERM, 200 + SIGTERM));  // both asked before either is forced
  settle(3s);
  EXPECT_TRUE(handle.isDone());
  EXPECT_THAT(signals, ElementsAre(100 + SIGTERM, 200 + SIGTERM, 200 + SIGKILL));
  EXPECT_THAT(messages(), ElementsAre("Vorn: retiring 2 legacy VornSpotlight process(es)",
                                      "Vorn: legacy VornSpotlight process retired"));
}

TEST_F(RetirerTest, ASurvivorIsReported) {
  processes.all = {std::make_shared<ScriptedProcess>(3, std::vector<int>{}, &signals)};
  auto handle = spawn(executor, retirer.retireRunningProcesses());
  settle(2900ms);
  EXPECT_FALSE(handle.isDone());
  settle(200ms);
  EXPECT_TRUE(handle.isDone());
  EXPECT_THAT(messages(), ElementsAre("Vorn: retiring 1 legacy VornSpotlight process(es)",
                                      "Vorn: a legacy VornSpotlight process did not exit"));
}

}  // namespace
}  // namespace vorn::services
