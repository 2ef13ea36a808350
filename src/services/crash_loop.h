#pragma once
// The crash-loop rule: repeated early crashes of the interface lead the next launch into safe
// mode (the interface is held back until the user retries it).
//
//   const auto assessment = tracker.beginSession();   // first: the time must be read after it
//   if (shouldEnterSafeMode(assessment, clock.wallNow(), env)) ...

#include <chrono>

#include "platform/environment.h"
#include "services/session_tracker.h"

namespace vorn::services {

struct AppCrashLoopProtection {
  int failureThreshold = 3;
  std::chrono::duration<double> startupWindow{90.0};
  std::chrono::duration<double> recentWindow{600.0};

  // Qualifying failures counted from the newest session backwards, at most failureThreshold.
  int qualifyingFailureCount(const LaunchAssessment& assessment, WallTime now) const;
};

// False when VORN_DISABLE_CRASH_LOOP_PROTECTION is exactly "1"; otherwise whether the default
// rule counts at least three failures.
bool shouldEnterSafeMode(const LaunchAssessment& assessment, WallTime now, const platform::EnvironmentLookup& env);

}  // namespace vorn::services
