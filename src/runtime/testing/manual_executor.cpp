#include "runtime/testing/manual_executor.h"

#include <stdexcept>

namespace vorn {

ManualExecutor::ManualExecutor() : now_(TimePoint(std::chrono::hours(24))) {}

ManualExecutor::~ManualExecutor() {
  closeCore();  // other threads' late posts are dropped from here on
  std::deque<std::function<void()>> queue;
  TimerQueue timers;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    queue.swap(queue_);
    timers = timers_.takeAll();
  }
  queue.clear();
  timers = TimerQueue();
  destroyPendingTasks();
}

void ManualExecutor::post(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    if (closing_) return;
    queue_.push_back(std::move(fn));
  }
  posted_.notify_all();
}

TimerHandle ManualExecutor::postAfter(std::chrono::nanoseconds delay, std::function<void()> fn) {
  auto handle = TimerHandle::make();
  {
    std::lock_guard lock(mutex_);
    if (closing_) return handle;
    if (delay < std::chrono::nanoseconds::zero()) delay = std::chrono::nanoseconds::zero();
    timers_.add(now_ + delay, std::move(fn), handle);
  }
  posted_.notify_all();
  return handle;
}

bool ManualExecutor::runOne() {
  std::function<void()> fn;
  {
    std::lock_guard lock(mutex_);
    if (!queue_.empty()) {
      fn = std::move(queue_.front());
      queue_.pop_front();
    } else {
      bool found = false;
      while (!found) {
        auto due = timers_.takeDue(now_);
        if (!due) break;
        found = !due->cancelled;
        if (found) fn.swap(due->fn);
      }
      if (!found) return false;
    }
  }
  fn();
  return true;
}

std::size_t ManualExecutor::runUntilIdle() {
  std::size_t count = 0;
  while (runOne()) {
    if (++count > 1'000'000) throw std::logic_error("ManualExecutor: work did not settle");
  }
  return count;
}

void ManualExecutor::advance(std::chrono::nanoseconds delay) {
  if (delay < std::chrono::nanoseconds::zero()) delay = std::chrono::nanoseconds::zero();
  TimePoint target;
  {
    std::lock_guard lock(mutex_);
    target = now_ + delay;
  }
  runUntilIdle();
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      auto next = timers_.nextDue();
      if (!next || *next > target) {
        now_ = target;
        break;
      }
      if (*next > now_) now_ = *next;
    }
    runUntilIdle();
  }
  runUntilIdle();
}

bool ManualExecutor::advanceToNextTimer() {
  {
    std::lock_guard lock(mutex_);
    auto next = timers_.nextDue();
    if (!next) return false;
    if (*next > now_) now_ = *next;
  }
  runUntilIdle();
  return true;
}

bool ManualExecutor::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    runUntilIdle();
    if (done()) return true;
    std::unique_lock lock(mutex_);
    bool ready = posted_.wait_until(lock, deadline, [this] {
      return !queue_.empty() || timers_.hasDue(now_);
    });
    if (!ready) {
      lock.unlock();
      runUntilIdle();
      return done();
    }
  }
}

ManualExecutor::TimePoint ManualExecutor::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::size_t ManualExecutor::pendingTimers() const {
  std::lock_guard lock(mutex_);
  return timers_.pending();
}

bool ManualExecutor::hasPostedWork() const {
  std::lock_guard lock(mutex_);
  return !queue_.empty();
}

}  // namespace vorn
