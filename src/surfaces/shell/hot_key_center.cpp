/*
 * Drives registration as a small state machine: an attempt either succeeds, stops for lack of a
 * way to grab, or schedules the next attempt from the delay table. Presses are passed on through
 * the executor.
 */
#include "surfaces/shell/hot_key_center.h"

#include <fmt/format.h>

#include "runtime/log.h"

namespace vorn::surfaces {

HotKeyCenter::HotKeyCenter(platform::GlobalHotKey& hotKey, Executor& executor, VornClock& clock)
    : hotKey_(hotKey), executor_(executor), clock_(clock) {
  hotKey_.onPress = guard_.bind([this](std::uint32_t serverTime) {
    // Stored before the post, so the time is already set when onHotKey runs.
    lastPressTime_ = serverTime;
    executor_.post(guard_.bind([this] {
      if (onHotKey) onHotKey();
    }));
  });
}

void HotKeyCenter::attemptRegistration() {
  if (registered_) return;
  const auto capability = hotKey_.capability();
  if (!capabilityLogged_) {
    capabilityLogged_ = true;
    if (!capability.global) log::systemLog("Vorn: " + capability.note);
  }
  // Nothing to grab on: no attempt, and no retries.
  if (!capability.grabs) return;
  const auto result = hotKey_.registerKey();
  if (result.ok) {
    registered_ = true;
    nextRetry_ = 0;
    retryScheduled_ = false;
    log::systemLog("Vorn: global Super+K registered");
    return;
  }
  log::systemLog(fmt::format("Vorn: Super+K grab failed ({})", result.status));
  scheduleRegistrationRetry();
}

void HotKeyCenter::scheduleRegistrationRetry() {
  // Three retries at most: nextRetry_ goes 0, 1, 2, and at 3 the table is used up.
  if (nextRetry_ > 2 || retryScheduled_) return;
  const double pause = registrationRetryDelays[static_cast<std::size_t>(nextRetry_)];
  ++nextRetry_;
  retryScheduled_ = true;
  retry_ = clock_.schedule(fromSeconds(pause), guard_.bind([this] {
    // Cleared before the attempt, or another failure would find a retry pending and end the chain.
    retryScheduled_ = false;
    attemptRegistration();
  }));
}

}  // namespace vorn::surfaces
