/*
 * Walks the completed sessions from the newest back and counts an unbroken run of early crashes of
 * the current build. shouldEnterSafeMode compares that count with the threshold, unless the
 * environment switches the rule off.
 */
#include "services/crash_loop.h"

#include <cmath>

namespace vorn::services {

namespace {

// Inside [0, limit]; not-a-number fails.
bool within(double seconds, double limit) { return seconds >= 0 && seconds <= limit; }

double secondsBetween(WallTime from, WallTime to) { return std::chrono::duration<double>(to - from).count(); }

}  // namespace

int AppCrashLoopProtection::qualifyingFailureCount(const LaunchAssessment& assessment, WallTime now) const {
  int count = 0;
  const auto& sessions = assessment.completedSessions;
  for (auto it = sessions.rbegin(); it != sessions.rend(); ++it) {
    const SessionRecord& session = it->session;
    // A session in another mode is passed over without ending the run, so failures on both sides
    // of it add up.
    if (session.interfaceMode != InterfaceMode::normal) continue;
    if (session.build != assessment.currentBuild) break;
    if (it->exit != SessionOutcome::Exit::unclean) break;
    // A recorded answer decides alone. Without one, the crash must come within startupWindow of
    // the interface's start: by default 90 s counts and 91 s ends the run.
    if (session.interfaceStartupCompleted) {
      if (*session.interfaceStartupCompleted) break;
    } else {
      if (!session.interfaceStartedAt) break;
      if (!within(secondsBetween(*session.interfaceStartedAt, it->endedAt), startupWindow.count())) break;
    }
    if (!within(secondsBetween(it->endedAt, now), recentWindow.count())) break;
    if (++count >= failureThreshold) return count;
  }
  return count;
}

bool shouldEnterSafeMode(const LaunchAssessment& assessment, WallTime now, const platform::EnvironmentLookup& env) {
  if (env && env("VORN_DISABLE_CRASH_LOOP_PROTECTION") == std::optional<std::string>("1")) return false;
  AppCrashLoopProtection rule;
  return rule.qualifyingFailureCount(assessment, now) >= rule.failureThreshold;
}

}  // namespace vorn::services
