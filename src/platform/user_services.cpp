/*
 * Maps each kickstart outcome to a number by a plain switch; a value outside the enumerators also
 * gives none.
 */
#include "platform/user_services.h"

namespace vorn::platform {

std::optional<int> kickstartExitCode(KickstartResult result) {
  switch (result) {
    case KickstartResult::started: return 0;
    case KickstartResult::notLoaded: return 113;
    case KickstartResult::failed: return 1;
    case KickstartResult::unreachable: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace vorn::platform
