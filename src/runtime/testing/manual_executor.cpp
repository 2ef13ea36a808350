/*
 * Runs posted functions, timers and descriptor callbacks one at a time on the calling thread,
 * against a virtual now_ that advance() and advanceToNextTimer() move. post() and postAfter() fill
 * the queue and timers under mutex_; runOne() takes one item and runs it unlocked, so it may post
 * more. The running methods all repeat that step through runUntilIdle(). Watches sit in a shared
 * table with its own mutex.
 */
#include "runtime/testing/manual_executor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace vorn {

// Removes its table entry when destroyed. The weak pointer lets it outlive the executor, whose
// destructor drops the table.
class ManualExecutor::Watch final : public ReadableWatch {
 public:
  Watch(std::weak_ptr<Watches> watches, std::uint64_t id) : watches_(std::move(watches)), id_(id) {}
  ~Watch() override {
    if (auto watches = watches_.lock()) {
      std::lock_guard lock(watches->mutex);
      watches->entries.erase(id_);
    }
  }

 private:
  std::weak_ptr<Watches> watches_;
  std::uint64_t id_;
};

ManualExecutor::ManualExecutor()
    : now_(TimePoint(std::chrono::hours(24))), wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

ManualExecutor::~ManualExecutor() {
  closeCore();  // other threads' late posts are dropped from here on
  std::deque<std::function<void()>> queue;
  TimerQueue timers;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    // Moved out so the functions are destroyed without mutex_ held: what they captured may call
    // post() or postAfter() while dying, and these lock it, then return early because closing_ is
    // set.
    queue.swap(queue_);
    timers = timers_.takeAll();
  }
  queue.clear();
  timers = TimerQueue();
  {
    std::lock_guard lock(watches_->mutex);
    watches_->entries.clear();
  }
  // From here a Watch destroyed late, such as one held by a task destroyed just below, finds no
  // table and does nothing.
  watches_.reset();
  destroyPendingTasks();
  if (wakeFd_ >= 0) close(wakeFd_);
}

void ManualExecutor::post(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    if (closing_) return;
    queue_.push_back(std::move(fn));
    if (polling_) {
      std::uint64_t one = 1;
      (void)!write(wakeFd_, &one, sizeof one);
    }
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
    if (polling_) {
      std::uint64_t one = 1;
      (void)!write(wakeFd_, &one, sizeof one);
    }
  }
  posted_.notify_all();
  return handle;
}

std::unique_ptr<ReadableWatch> ManualExecutor::watchReadable(int fd, std::function<void()> ready) {
  if (fd < 0 || !ready || wakeFd_ < 0) return nullptr;
  std::lock_guard lock(watches_->mutex);
  const auto id = watches_->nextId++;
  watches_->entries.emplace(id, std::make_pair(fd, std::make_shared<std::function<void()>>(std::move(ready))));
  return std::make_unique<Watch>(watches_, id);
}

bool ManualExecutor::watching() const {
  std::lock_guard lock(watches_->mutex);
  return !watches_->entries.empty();
}

bool ManualExecutor::runReadyWatches(int timeoutMs) {
  // The kept lists, taken for this call (a function run here may run the executor again).
  std::vector<std::uint64_t> ids;
  std::vector<pollfd> fds;
  ids.swap(pollIds_);
  fds.swap(pollFds_);
  ids.clear();
  fds.clear();
  {
    std::lock_guard lock(watches_->mutex);
    for (const auto& [id, entry] : watches_->entries) {
      ids.push_back(id);
      fds.push_back({.fd = entry.first, .events = POLLIN, .revents = 0});
    }
  }
  // The wake descriptor goes last, so fds[i] still matches ids[i] for each watch. A mere look
  // (timeout 0) does not sleep and needs no waking.
  if (!fds.empty() && timeoutMs != 0) fds.push_back({.fd = wakeFd_, .events = POLLIN, .revents = 0});
  bool ran = false;
  if (!ids.empty() && poll(fds.data(), fds.size(), timeoutMs) > 0) {
    if (timeoutMs != 0 && fds.back().revents != 0) {
      std::uint64_t value = 0;
      (void)!read(wakeFd_, &value, sizeof value);
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // A hang-up or error sets revents too, so either also runs the function.
      if (fds[i].revents == 0) continue;
      std::shared_ptr<std::function<void()>> ready;
      {
        // Looked up again: an earlier function may have ended this watch.
        std::lock_guard lock(watches_->mutex);
        auto it = watches_->entries.find(ids[i]);
        // The copied pointer keeps the function alive if it destroys its own watch while running.
        if (it != watches_->entries.end()) ready = it->second.second;
      }
      if (!ready) continue;
      (*ready)();
      ran = true;
    }
  }
  pollIds_.swap(ids);
  pollFds_.swap(fds);
  return ran;
}

bool ManualExecutor::runOne() {
  std::function<void()> fn;
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    if (!queue_.empty()) {
      fn = std::move(queue_.front());
      queue_.pop_front();
      found = true;
    } else {
      while (!found) {
        auto due = timers_.takeDue(now_);
        if (!due) break;
        found = !due->cancelled;
        if (found) fn.swap(due->fn);
      }
    }
  }
  if (!found) return runReadyWatches(0);  // outside the lock: what the watches run may post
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
  // Work already posted runs at the old time, so a timer it sets counts its delay from there.
  runUntilIdle();
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      auto next = timers_.nextDue();
      // With timers at 10 s and 30 s, advance(20 s) from 0 stops at 10 s to run the first, then
      // finds 30 s beyond the target and ends at 20 s. A 5 s timer set by the first is due at 15 s
      // and still fires in this call.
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

// The timeout is real time while now_ stays put, so timers due later in virtual time do not fire
// by waiting here.
bool ManualExecutor::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    runUntilIdle();
    if (done()) return true;
    if (watching()) {
      {
        std::lock_guard lock(mutex_);
        // Checked under the same lock that sets polling_: a post from another thread is either
        // seen here or finds polling_ set and writes wakeFd_, so poll() cannot sleep through it.
        if (!queue_.empty() || timers_.hasDue(now_)) continue;
        polling_ = true;
      }
      // Rounded up, so 0.3 ms left polls for 1 ms instead of counting as expired.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() > 0) runReadyWatches(static_cast<int>(std::min<std::int64_t>(left.count(), 60'000)));
      {
        std::lock_guard lock(mutex_);
        polling_ = false;
      }
      if (left.count() > 0) continue;
      runUntilIdle();
      return done();
    }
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
