#include "platform/login_session.h"

namespace vorn::platform {

bool screenLocked(const LoginSessionState& state) {
  if (state.lockedHint == true) return true;
  if (state.active) return !*state.active;
  return false;
}

}  // namespace vorn::platform
