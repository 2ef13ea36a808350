#pragma once
// Registers the global Super+K key, retrying a failed registration after 0.5, 2 and 5 s, and
// turns each press into one call of onHotKey on the main executor.
//
//   HotKeyCenter keys(hotKey, executor, clock);
//   keys.onHotKey = [] { coordinator.handleShortcut(); };
//   keys.attemptRegistration();

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/global_hot_key.h"
#include "runtime/clock.h"
#include "runtime/owner_guard.h"

namespace vorn::surfaces {

class HotKeyCenter {
 public:
  static constexpr std::array<double, 3> registrationRetryDelays{0.5, 2.0, 5.0};

  HotKeyCenter(platform::GlobalHotKey& hotKey, Executor& executor, VornClock& clock);
  HotKeyCenter(const HotKeyCenter&) = delete;
  HotKeyCenter& operator=(const HotKeyCenter&) = delete;

  void attemptRegistration();
  bool registered() const { return registered_; }
  int nextRegistrationRetry() const { return nextRetry_; }
  bool registrationRetryScheduled() const { return retryScheduled_; }
  // The server time of the last press (the panel's activation time).
  std::uint32_t lastPressTime() const { return lastPressTime_; }

  std::function<void()> onHotKey;

 private:
  void scheduleRegistrationRetry();

  platform::GlobalHotKey& hotKey_;
  Executor& executor_;
  VornClock& clock_;
  bool registered_ = false;
  int nextRetry_ = 0;
  bool retryScheduled_ = false;
  bool capabilityLogged_ = false;
  std::uint32_t lastPressTime_ = 0;
  TimerHandle retry_;
  OwnerGuard guard_;
};

}  // namespace vorn::surfaces
