#include "services/crash_loop.h"

#include <gtest/gtest.h>

#include "services_fixture.h"

namespace vorn::services {
namespace {

using namespace std::chrono_literals;
using testing::at;

constexpr long long NOW = 1767603600;

// An unclean, normal outcome of build "b" that crashed during start-up and ended `ago` before now.
SessionOutcome crash(std::chrono::seconds ago = 60s) {
  SessionOutcome o;
  o.session.build = "b";
  o.session.interfaceMode = InterfaceMode::normal;
  o.endedAt = at(NOW) - ago;
  o.session.startedAt = o.endedAt - 30s;
  o.session.interfaceStartedAt = o.endedAt - 20s;
  o.session.interfaceStartupCompleted = false;
  o.exit = SessionOutcome::Exit::unclean;
  return o;
}

template <class F>
SessionOutcome with(SessionOutcome o, F change) {
  change(o);
  return o;
}

TEST(CrashLoopTest, CountsRecentEarlyCrashesOfThisBuild) {
  auto pending = with(crash(), [](auto& o) { o.session.interfaceMode = InterfaceMode::pending; });
  auto safe = with(crash(), [](auto& o) { o.session.interfaceMode = InterfaceMode::safeMode; o.exit = SessionOutcome::Exit::clean; });
  auto clean = with(crash(), [](auto& o) { o.exit = SessionOutcome::Exit::clean; });
  auto otherBuild = with(crash(), [](auto& o) { o.session.build = "a"; });
  auto survived = with(crash(), [](auto& o) { o.session.interfaceStartupCompleted = true; });
  auto noFlag = [](std::chrono::seconds lived) {
    return with(crash(), [lived](auto& o) {
      o.session.interfaceStartupCompleted.reset();
      o.session.interfaceStartedAt = o.endedAt - lived;
    });
  };
  auto noFlagNoStart = with(noFlag(5s), [](auto& o) { o.session.interfaceStartedAt.reset(); });
  auto future = crash(-1s);

  struct Case {
    const char* name;
    std::vector<SessionOutcome> sessions;  // oldest first
    int count;
  };
  const Case cases[] = {
      {"three crashes", {crash(), crash(), crash()}, 3},
      {"two crashes", {crash(), crash()}, 2},
      {"stops counting at three", {crash(), crash(), crash(), crash()}, 3},
      {"pending and safe-mode outcomes are skipped", {crash(), pending, crash(), safe, crash()}, 3},
      {"a clean exit ends the walk", {crash(), clean, crash(), crash()}, 2},
      {"another build ends the walk", {crash(), crash(), otherBuild}, 0},
      {"a completed start-up ends the walk", {crash(), crash(), survived, crash()}, 1},
      {"no flag, 90 s after start counts", {noFlag(90s), noFlag(90s), noFlag(90s)}, 3},
      {"no flag, 91 s after start ends", {crash(), crash(), noFlag(91s)}, 0},
      {"no flag and no start ends", {crash(), noFlagNoStart}, 0},
      {"600 s ago counts", {crash(600s), crash(600s), crash(600s)}, 3},
      {"601 s ago ends", {crash(601s), crash(), crash()}, 2},
      {"an end after now ends", {crash(), crash(), future}, 0},
      {"empty history", {}, 0},
  };
  AppCrashLoopProtection rule;
  for (const Case& c : cases) {
    LaunchAssessment assessment{true, "b", c.sessions};
    EXPECT_EQ(rule.qualifyingFailureCount(assessment, at(NOW)), c.count) << c.name;
  }
}

TEST(CrashLoopTest, OnlyExactlyOneDisablesTheProtection) {
  LaunchAssessment loop{true, "b", {crash(), crash(), crash()}};
  EXPECT_TRUE(shouldEnterSafeMode(loop, at(NOW), platform::fixedEnvironment({})));
  EXPECT_TRUE(shouldEnterSafeMode(loop, at(NOW), platform::fixedEnvironment({{"VORN_DISABLE_CRASH_LOOP_PROTECTION", "true"}})));
  EXPECT_FALSE(shouldEnterSafeMode(loop, at(NOW), platform::fixedEnvironment({{"VORN_DISABLE_CRASH_LOOP_PROTECTION", "1"}})));
  LaunchAssessment two{true, "b", {crash(), crash()}};
  EXPECT_FALSE(shouldEnterSafeMode(two, at(NOW), platform::fixedEnvironment({})));
}

TEST(CrashLoopTest, ThreeQuickCrashLaunchesGiveSafeModeThroughTheTracker) {
  testing::TempFolder folder;
  auto file = folder.path / "ui-session-state.json";
  WallTime now = at(NOW);
  bool safe = false;
  for (int launch = 0; launch < 4; ++launch) {
    AppSessionTracker tracker(file, "b", "1", 100 + launch, [&] { return now; });
    auto assessment = tracker.beginSession();
    safe = shouldEnterSafeMode(assessment, now, platform::fixedEnvironment({}));
    if (safe) break;
    tracker.markInterfaceStarted();
    now += 10s;  // crashes during start-up; the next launch follows at once
  }
  EXPECT_TRUE(safe);
}

}  // namespace
}  // namespace vorn::services
