#pragma once
// What the session's window system offers the panel, read from Qt's platform name and the
// environment.
//
//   if (!windowOpacityWorks(platformName)) ...   // fade the window's content instead
//   if (hasXDisplay(environment)) ...            // Super+K can be grabbed on the X root window

#include <string_view>

#include "platform/environment.h"

namespace vorn::platform {

// Whether the platform plugin sets a window's opacity: X11 does; Wayland's cannot (it would say
// so in the log at every fade).
bool windowOpacityWorks(std::string_view platformName);

// Whether an X display (X11 or Xwayland) is there to connect to: DISPLAY is set.
bool hasXDisplay(const EnvironmentLookup& environment);

}  // namespace vorn::platform
