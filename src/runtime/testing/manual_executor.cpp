#include "runtime/testing/manual_executor.h"

#include <stdexcept>

namespace vorn {

ManualExecutor::ManualExecutor() : now_(TimePoint(std::chrono::hours(24))) {}

ManualExecutor::~ManualExecutor() {
  std::deque<std::function<void()>> queue;
  std::map<std::pair<TimePoint, std::uint64_t>, Timer> timers;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    queue.swap(queue_);
    timers.swap(timers_);
  }
  queue.clear();
  timers.clear();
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
    timers_.emplace(std::make_pair(now_ + delay, nextSequence_++), Timer{std::move(fn), handle});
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
      while (!found && !timers_.empty()) {
        auto first = timers_.begin();
        if (first->first.first > now_) break;
        found = !first->second.handle.isCancelled();
        if (found) fn.swap(first->second.fn);
        timers_.erase(first);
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
      while (!timers_.empty() && timers_.begin()->second.handle.isCancelled()) timers_.erase(timers_.begin());
      if (timers_.empty() || timers_.begin()->first.first > target) {
        now_ = target;
        break;
      }
      if (timers_.begin()->first.first > now_) now_ = timers_.begin()->first.first;
    }
    runUntilIdle();
  }
  runUntilIdle();
}

bool ManualExecutor::advanceToNextTimer() {
  {
    std::lock_guard lock(mutex_);
    while (!timers_.empty() && timers_.begin()->second.handle.isCancelled()) timers_.erase(timers_.begin());
    if (timers_.empty()) return false;
    if (timers_.begin()->first.first > now_) now_ = timers_.begin()->first.first;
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
      return !queue_.empty() || (!timers_.empty() && timers_.begin()->first.first <= now_);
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
  std::size_t count = 0;
  for (const auto& entry : timers_) {
    if (!entry.second.handle.isCancelled()) ++count;
  }
  return count;
}

bool ManualExecutor::hasPostedWork() const {
  std::lock_guard lock(mutex_);
  return !queue_.empty();
}

}  // namespace vorn
