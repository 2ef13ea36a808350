#pragma once
// The injected clock. Every "now" and every sleep goes through a VornClock.
//
//   co_await clock.sleep(std::chrono::seconds(30));          // CancelledError when cancelled
//   bool full = co_await clock.sleepQuietly(backoff);         // false: cancelled, ended early;
//                                                             // CancelledError if cancelled before
//   auto wall = clock.wallNow();  auto mono = clock.monotonicNow();
//   co_await clock.sleepContinuous(std::chrono::seconds(60));  // counts suspended time too
//   co_await clock.sleepContinuous(clock.untilBeat(60s));      // about 60 s, on the shared beat
//
// SystemClock is the application's clock (timers on the main executor); tests use
// runtime/testing/manual_clock.h, whose time only moves when the test advances it.

#include <chrono>
#include <cmath>
#include <coroutine>
#include <functional>
#include <memory>

#include "runtime/executor.h"
#include "runtime/task.h"

namespace vorn {

// A duration from (possibly fractional) seconds, rounded to whole nanoseconds.
inline std::chrono::nanoseconds fromSeconds(double seconds) {
  return std::chrono::nanoseconds(static_cast<std::chrono::nanoseconds::rep>(std::llround(seconds * 1e9)));
}

class VornClock;

namespace detail {

class SleepAwaiter : public WaitAwaiter<SleepAwaiter> {
 public:
  SleepAwaiter(VornClock& clock, std::chrono::nanoseconds delay, bool throwing, bool continuous = false)
      : clock_(clock), delay_(delay), throwing_(throwing), continuous_(continuous) {}
  SleepAwaiter(const SleepAwaiter&) = delete;
  SleepAwaiter& operator=(const SleepAwaiter&) = delete;

  bool startWait(const std::shared_ptr<Resumer>& resumer);
  // sleep: void or CancelledError. sleepQuietly: true when the whole delay passed, false when a
  // cancellation ended it; CancelledError when the task was cancelled before it began.
  bool await_resume() {
    timer_.cancel();
    bool cancelled = endWait();
    if (cancelled && (throwing_ || cancelledAtStart())) throw CancelledError();
    return !cancelled;
  }

 private:
  VornClock& clock_;
  std::chrono::nanoseconds delay_;
  bool throwing_;
  bool continuous_;
  TimerHandle timer_;
};

}  // namespace detail

class VornClock {
 public:
  virtual ~VornClock() = default;

  virtual std::chrono::system_clock::time_point wallNow() const = 0;
  virtual std::chrono::steady_clock::time_point monotonicNow() const = 0;
  // Runs fn on the main executor once delay has passed on this clock (the sleeps' primitive).
  virtual TimerHandle schedule(std::chrono::nanoseconds delay, std::function<void()> fn) = 0;

  // The continuous clock: like the monotonic one, but it also counts the time the computer was
  // suspended. Its default follows the monotonic clock (a clock that never suspends).
  virtual std::chrono::nanoseconds continuousNow() const { return monotonicNow().time_since_epoch(); }
  // Runs fn on the main executor once delay has passed on the continuous clock.
  virtual TimerHandle scheduleContinuous(std::chrono::nanoseconds delay, std::function<void()> fn) {
    return schedule(delay, std::move(fn));
  }

  // The wait until the shared beat of period: the instant nearest to one period from now that
  // is a whole multiple of period on the continuous clock, so between half a period and one and
  // a half away. A loop that waits for it between its runs keeps its period (once on the beat,
  // each wait ends exactly one period after the last), and loops whose periods divide one
  // another wake at the same instants: one wake-up serves a 30 s and a 60 s poll once a minute.
  // A period of zero or less is returned as it is.
  std::chrono::nanoseconds untilBeat(std::chrono::nanoseconds period) const {
    if (period <= std::chrono::nanoseconds::zero()) return period;
    const auto now = continuousNow();
    const auto target = now + period;
    auto beat = target - target % period;
    if ((target % period) * 2 >= period) beat += period;
    return beat - now;
  }

  // Sleeps for delay; cancellation (also before it starts) raises CancelledError at once.
  // A delay of zero or less only checks for cancellation.
  [[nodiscard]] detail::SleepAwaiter sleep(std::chrono::nanoseconds delay) {
    return detail::SleepAwaiter(*this, delay, true);
  }
  // Sleeps for delay; cancellation ends the sleep early and it yields false. Started in a task
  // already cancelled it raises CancelledError, so a loop around it cannot spin.
  [[nodiscard]] detail::SleepAwaiter sleepQuietly(std::chrono::nanoseconds delay) {
    return detail::SleepAwaiter(*this, delay, false);
  }
  // sleep() on the continuous clock: a suspend during the wait counts towards it.
  [[nodiscard]] detail::SleepAwaiter sleepContinuous(std::chrono::nanoseconds delay) {
    return detail::SleepAwaiter(*this, delay, true, true);
  }
  // sleepQuietly() on the continuous clock.
  [[nodiscard]] detail::SleepAwaiter sleepContinuousQuietly(std::chrono::nanoseconds delay) {
    return detail::SleepAwaiter(*this, delay, false, true);
  }
};

inline bool detail::SleepAwaiter::startWait(const std::shared_ptr<Resumer>& resumer) {
  if (delay_ <= std::chrono::nanoseconds::zero()) return false;
  auto fire = [resumer] { resumer->fire(false); };
  timer_ = continuous_ ? clock_.scheduleContinuous(delay_, std::move(fire)) : clock_.schedule(delay_, std::move(fire));
  return true;
}

namespace detail {
// Timers on CLOCK_BOOTTIME (a timerfd served by its own thread, started on first use); due
// functions are posted to the executor.
class ContinuousTimers {
 public:
  explicit ContinuousTimers(Executor& executor);
  ~ContinuousTimers();
  ContinuousTimers(const ContinuousTimers&) = delete;
  ContinuousTimers& operator=(const ContinuousTimers&) = delete;
  static std::chrono::nanoseconds now();
  TimerHandle schedule(std::chrono::nanoseconds delay, std::function<void()> fn);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
}  // namespace detail

// The system's wall, monotonic and continuous clocks; sleeps are timers of the main executor,
// continuous ones a boot-time timer that its loop watches, or, where it cannot, a thread posts.
class SystemClock final : public VornClock {
 public:
  explicit SystemClock(Executor& mainExecutor) : executor_(mainExecutor), continuous_(mainExecutor) {}

  std::chrono::system_clock::time_point wallNow() const override { return std::chrono::system_clock::now(); }
  std::chrono::steady_clock::time_point monotonicNow() const override { return std::chrono::steady_clock::now(); }
  TimerHandle schedule(std::chrono::nanoseconds delay, std::function<void()> fn) override {
    return executor_.postAfter(delay, std::move(fn));
  }
  std::chrono::nanoseconds continuousNow() const override { return detail::ContinuousTimers::now(); }
  TimerHandle scheduleContinuous(std::chrono::nanoseconds delay, std::function<void()> fn) override {
    return continuous_.schedule(delay, std::move(fn));
  }

 private:
  Executor& executor_;
  detail::ContinuousTimers continuous_;
};

}  // namespace vorn
