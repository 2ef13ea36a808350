#pragma once
// Seconds since the user's last input, asked of the desktop.
//
//   double idle = co_await idleTime.seconds();   // -1 when no source answers

#include "runtime/task.h"

namespace vorn::platform {

class IdleTime {
 public:
  virtual ~IdleTime() = default;
  // -1 when it cannot be told: "at least 0" tests then fail, so nothing counts as idle or active.
  virtual Task<double> seconds() = 0;
};

}  // namespace vorn::platform
