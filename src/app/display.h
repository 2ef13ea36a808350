#pragma once
// Failing clearly when there is no display to open a window on.

#include <optional>
#include <string>

#include "platform/environment.h"

namespace vorn::app {

// Why no window can be shown, when that is plain before Qt starts: no platform plugin chosen
// (QT_QPA_PLATFORM) and no X11 display in the environment.
std::optional<std::string> missingDisplay(const platform::EnvironmentLookup& environment);

// While alive, a fatal Qt message (the platform plugin could not connect to its display) ends
// the process with a one-line explanation and exit status 1 instead of an abort.
class DisplayFailureGuard {
 public:
  DisplayFailureGuard();
  ~DisplayFailureGuard();
  DisplayFailureGuard(const DisplayFailureGuard&) = delete;
  DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
};

}  // namespace vorn::app
