/*
 * Runs functions once a delay has passed on CLOCK_BOOTTIME, which also counts time spent
 * suspended. Pending functions wait in a map ordered by absolute due time, and one timerfd is kept
 * armed for the earliest. When it expires, the due entries are taken out under the mutex and run
 * on the executor: directly if its loop watches the descriptor, otherwise posted by a thread that
 * the first schedule() starts.
 */
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/clock.h"
#include "runtime/descriptor_watch.h"

namespace vorn::detail {

struct ContinuousTimers::State {
  Executor* executor = nullptr;
  std::shared_ptr<ExecutorCore> core;
  std::mutex mutex;
  // Keyed by absolute boot time; entries with equal times keep the order they were added. A
  // cancelled entry stays until its time comes and is skipped then.
  std::multimap<std::chrono::nanoseconds, std::pair<TimerHandle, std::function<void()>>> due;
  int timerFd = -1;
  int wakeFd = -1;
  bool stopping = false;
  std::thread thread;
  // Where the executor's loop waits on descriptors, it watches timerFd itself: a timer that
  // comes due then wakes only that loop, not a thread that posts to it.
  std::unique_ptr<ReadableWatch> watch;

  // The due entries, taken out; the timer armed for the rest. mutex held.
  std::vector<std::pair<TimerHandle, std::function<void()>>> takeDue() {
    std::vector<std::pair<TimerHandle, std::function<void()>>> ready;
    const auto now = ContinuousTimers::now();
    while (!due.empty() && due.begin()->first <= now) {
      ready.push_back(std::move(due.begin()->second));
      due.erase(due.begin());
    }
    arm();
    return ready;
  }

  // The watch's function, on the executor's thread.
  void fireDue() {
    // The count is not used, but reading it clears the descriptor, which would otherwise stay
    // readable and call this again on each turn.
    std::uint64_t count = 0;
    (void)!::read(timerFd, &count, sizeof count);
    std::vector<std::pair<TimerHandle, std::function<void()>>> ready;
    {
      std::lock_guard lock(mutex);
      ready = takeDue();
    }
    // Run with the mutex released, since a function may call schedule(), which takes it. The check
    // comes just before each call because an earlier function of the batch may have cancelled a
    // later one.
    for (auto& [handle, fn] : ready) {
      if (!handle.isCancelled()) fn();
    }
  }

  void arm() {  // mutex held
    // All zeros disarms the timer, which is what an empty map needs.
    itimerspec setting{};
    if (!due.empty()) {
      auto at = due.begin()->first.count();
      // Zero would disarm instead of firing; 1 ns is long past, so it expires at once. A due time
      // of 90'500'000'000 becomes 90 s and 500'000'000 ns.
      if (at <= 0) at = 1;
      setting.it_value.tv_sec = static_cast<time_t>(at / 1'000'000'000);
      setting.it_value.tv_nsec = static_cast<long>(at % 1'000'000'000);
    }
    ::timerfd_settime(timerFd, TFD_TIMER_ABSTIME, &setting, nullptr);
  }

  void loop() {
    pollfd fds[2] = {{timerFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
      if (::poll(fds, 2, -1) < 0) continue;
      std::uint64_t count = 0;
      if (fds[0].revents & POLLIN) (void)!::read(timerFd, &count, sizeof count);
      if (fds[1].revents & POLLIN) (void)!::read(wakeFd, &count, sizeof count);
      std::vector<std::pair<TimerHandle, std::function<void()>>> ready;
      {
        std::lock_guard lock(mutex);
        if (stopping) return;
        ready = takeDue();
      }
      for (auto& entry : ready) {
        // Goes through the core, which drops the post once the executor has closed it.
        // Cancellation is tested on the executor's thread, so a cancel() between post and run
        // still counts.
        core->post([handle = entry.first, fn = std::move(entry.second)] {
          if (!handle.isCancelled()) fn();
        });
      }
    }
  }
};

ContinuousTimers::ContinuousTimers(Executor& executor) : state_(std::make_unique<State>()) {
  state_->executor = &executor;
  state_->core = executor.core();
  if (auto* waits = dynamic_cast<DescriptorWaits*>(&executor)) {
    state_->timerFd = ::timerfd_create(CLOCK_BOOTTIME, TFD_CLOEXEC | TFD_NONBLOCK);
    if (state_->timerFd >= 0) {
      state_->watch = waits->watchReadable(state_->timerFd, [state = state_.get()] { state->fireDue(); });
      if (!state_->watch) {
        ::close(state_->timerFd);
        state_->timerFd = -1;
      }
    }
  }
}

ContinuousTimers::~ContinuousTimers() {
  if (state_->watch) {
    state_->watch.reset();  // before the descriptor it watches is closed
    ::close(state_->timerFd);
    return;
  }
  // No thread means no open descriptors either: the constructor and schedule() close theirs when
  // setup fails.
  if (!state_->thread.joinable()) return;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  std::uint64_t one = 1;
  (void)!::write(state_->wakeFd, &one, sizeof one);
  // The thread polls both descriptors and uses the state by raw pointer, so it must end before
  // either goes.
  state_->thread.join();
  ::close(state_->timerFd);
  ::close(state_->wakeFd);
}

std::chrono::nanoseconds ContinuousTimers::now() {
  timespec at{};
  ::clock_gettime(CLOCK_BOOTTIME, &at);
  return std::chrono::seconds(at.tv_sec) + std::chrono::nanoseconds(at.tv_nsec);
}

TimerHandle ContinuousTimers::schedule(std::chrono::nanoseconds delay, std::function<void()> fn) {
  TimerHandle handle = TimerHandle::make();
  std::lock_guard lock(state_->mutex);
  // Tested under the mutex, so concurrent first calls start one thread.
  if (!state_->watch && !state_->thread.joinable()) {
    state_->timerFd = ::timerfd_create(CLOCK_BOOTTIME, TFD_CLOEXEC | TFD_NONBLOCK);
    state_->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (state_->timerFd < 0 || state_->wakeFd < 0) {
      // No boot-time timer: the monotonic clock's timer instead.
      if (state_->timerFd >= 0) ::close(state_->timerFd);
      if (state_->wakeFd >= 0) ::close(state_->wakeFd);
      // Back to the initial state, so the next call tries again.
      state_->timerFd = state_->wakeFd = -1;
      return state_->executor->postAfter(delay, std::move(fn));
    }
    state_->thread = std::thread([state = state_.get()] { state->loop(); });
  }
  state_->due.emplace(now() + (delay > std::chrono::nanoseconds::zero() ? delay : std::chrono::nanoseconds(1)),
                      std::make_pair(handle, std::move(fn)));
  // The new entry may be the earliest, so the timer is set again.
  state_->arm();
  return handle;
}

}  // namespace vorn::detail
