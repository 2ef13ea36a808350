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
// (really, bounded) for such posts, and for the descriptors watched with watchReadable(), whose
// functions run as steps whenever their descriptor is readable.
// Everything else is for the test's own thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <poll.h>

#include "runtime/descriptor_watch.h"
#include "runtime/executor.h"
#include "runtime/timer_queue.h"

namespace vorn {

class ManualExecutor final : public Executor, public DescriptorWaits {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Virtual time starts one day after the clock's epoch, so "long ago" stays representable.
  ManualExecutor();
  ~ManualExecutor() override;

  void post(std::function<void()> fn) override;
  TimerHandle postAfter(std::chrono::nanoseconds delay, std::function<void()> fn) override;
  std::unique_ptr<ReadableWatch> watchReadable(int fd, std::function<void()> ready) override;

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
  struct Watches {
    std::mutex mutex;
    std::map<std::uint64_t, std::pair<int, std::shared_ptr<std::function<void()>>>> entries;
    std::uint64_t nextId = 1;
  };
  class Watch;

  bool runOne();  // one posted function, else one due timer, else the watches of readable descriptors
  // Waits up to timeoutMs (0: only looks) for a watched descriptor, or for a post while waiting
  // (wakeFd_); runs the functions of the readable ones. Whether any ran.
  bool runReadyWatches(int timeoutMs);
  bool watching() const;

  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> queue_;
  TimerQueue timers_;
  TimePoint now_;
  bool closing_ = false;
  bool polling_ = false;  // runUntil() waits in poll(): posts write wakeFd_
  int wakeFd_ = -1;
  std::shared_ptr<Watches> watches_ = std::make_shared<Watches>();
  // runReadyWatches()'s lists, kept for their capacity.
  std::vector<std::uint64_t> pollIds_;
  std::vector<pollfd> pollFds_;
};

}  // namespace vorn
