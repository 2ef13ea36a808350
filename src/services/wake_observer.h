#pragma once
// Parks the WhatsApp transport over sleep and resumes it when the user is back: after a wake,
// when the screens wake, when the network comes back while awake, or when the link monitor finds
// it still parked while a display is lit. Every event is a line of the app log (tag "wake").
//
//   WakeObserver wake(executor, clock, actions);
//   wake.start(sessionEvents, networkPath);
//   bool asleep = wake.sleeping();
//
// The suspend holds a sleep delay of the session while it runs; a new one is taken after the
// resume. Linux has no dark wake, so every wake counts as a full one.

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/session_events.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/signal.h"
#include "runtime/task.h"

namespace vorn::services {

class WakeObserver {
 public:
  enum class WakeProbeResult { real, dark, failed };

  struct Actions {
    std::function<Task<void>()> suspend;    // errors ignored by the action
    std::function<Task<bool>()> reconnect;  // false when it failed
    std::function<Task<void>()> seed;
    std::function<void(std::string_view)> eventLog;
    std::function<bool()> displayAwake;
    std::function<WakeProbeResult()> wakeProbe;  // defaults to real
  };

  static constexpr std::array<int, 8> wakeRetryDelays = {2, 3, 5, 10, 20, 30, 30, 30};

  WakeObserver(Executor& executor, VornClock& clock, Actions actions);
  ~WakeObserver();
  WakeObserver(const WakeObserver&) = delete;
  WakeObserver& operator=(const WakeObserver&) = delete;

  // Subscribes once; either source may be null.
  void start(platform::SessionEvents* session, platform::NetworkPath* network);

  Task<void> handleWillSleep();
  Task<void> handleWake(WakeProbeResult probe);
  Task<void> handleScreensWoke();
  Task<void> handlePath(bool satisfied);
  Task<void> resumeIfStillParked();

  bool sleeping() const { return sleeping_; }
  // A share of the sleep delay it holds (none when it holds none): the suspend waits until the
  // park and every share have ended.
  std::shared_ptr<platform::SleepDelay> holdSleepDelay() const { return delay_; }
  bool resumePending() const { return resumePending_; }
  bool retrying() const { return retrying_; }

 private:
  Task<void> kick(std::string reason);
  Task<void> retryReconnectAfterWake();
  void log(std::string_view line) const;
  void takeDelay();

  Executor& executor_;
  VornClock& clock_;
  Actions a_;
  platform::SessionEvents* session_ = nullptr;
  std::shared_ptr<platform::SleepDelay> delay_;
  bool resumePending_ = false;
  bool retrying_ = false;
  bool started_ = false;
  std::optional<std::chrono::steady_clock::time_point> lastKickAt_;
  bool sawFirstPath_ = false;
  bool lastPathSatisfied_ = false;
  bool sleeping_ = false;
  std::vector<Connection> connections_;
  OwnerGuard guard_;
};

}  // namespace vorn::services
