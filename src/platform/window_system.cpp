/*
 * Two stateless tests; an empty lookup function, an unset DISPLAY and an empty one all give false.
 */
#include "platform/window_system.h"

namespace vorn::platform {

bool windowOpacityWorks(std::string_view platformName) { return !platformName.starts_with("wayland"); }

bool hasXDisplay(const EnvironmentLookup& environment) {
  return environment && !environment("DISPLAY").value_or("").empty();
}

}  // namespace vorn::platform
