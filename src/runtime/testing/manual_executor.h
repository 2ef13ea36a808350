#pragma once
// A deterministic executor for tests, with its own virtual monotonic time.
//
//   ManualExecutor executor;
//   ManualClock clock(executor);
//   auto h = spawn(executor, work());
//   executor.runUntilIdle();                  // runs everything posted (and timers already due)
//   clock.advance(std::chrono::seconds(30));  // fires due timers in time order, running until
//                                             // idle after each; equal times in posting order
//
// Other threads post through core() (dropped once the executor is gone); runUntil() waits
// (really, bounded) for such posts.
// Everything else is for the test's own thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "runtime/executor.h"
#include "runtime/timer_queue.h"

namespace vorn {

class ManualExecutor final : public Executor {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Virtual time starts one day after the clock's epoch, so "long ago" stays representable.
  ManualExecutor();
  ~ManualExecutor() override;

  void post(std::function<void()> fn) override;
  TimerHandle postAfter(std::chrono::nanoseconds delay, std::function<void()> fn) override;

  // Runs posted functions and timers due now until there are none. Returns how many ran.
  // Throws std::logic_error after a million steps (work that never settles).
  std::size_t runUntilIdle();
  // Moves virtual time forward by delay (not backward), firing timers as their times come.
  void advance(std::chrono::nanoseconds delay);
  // Advances to the next pending timer and runs until idle; false when no timer is pending.
  bool advanceToNextTimer();
  // Runs until done() holds, waiting up to timeout of real time for posts from other threads.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

  TimePoint now() const;
  std::size_t pendingTimers() const;  // timers not yet run nor cancelled
  bool hasPostedWork() const;

 private:
  bool runOne();  // one posted function, else one due timer

  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> queue_;
  TimerQueue timers_;
  TimePoint now_;
  bool closing_ = false;
};

}  // namespace vorn
