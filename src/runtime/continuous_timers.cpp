#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <thread>

#include "runtime/clock.h"

namespace vorn::detail {

struct ContinuousTimers::State {
  Executor* executor = nullptr;
  std::shared_ptr<ExecutorCore> core;
  std::mutex mutex;
  std::multimap<std::chrono::nanoseconds, std::pair<TimerHandle, std::function<void()>>> due;
  int timerFd = -1;
  int wakeFd = -1;
  bool stopping = false;
  std::thread thread;

  void arm() {  // mutex held
    itimerspec setting{};
    if (!due.empty()) {
      auto at = due.begin()->first.count();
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
        const auto now = ContinuousTimers::now();
        while (!due.empty() && due.begin()->first <= now) {
          ready.push_back(std::move(due.begin()->second));
          due.erase(due.begin());
        }
        arm();
      }
      for (auto& entry : ready) {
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
}

ContinuousTimers::~ContinuousTimers() {
  if (!state_->thread.joinable()) return;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  std::uint64_t one = 1;
  (void)!::write(state_->wakeFd, &one, sizeof one);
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
  if (!state_->thread.joinable()) {
    state_->timerFd = ::timerfd_create(CLOCK_BOOTTIME, TFD_CLOEXEC | TFD_NONBLOCK);
    state_->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (state_->timerFd < 0 || state_->wakeFd < 0) {
      // No boot-time timer: the monotonic clock's timer instead.
      if (state_->timerFd >= 0) ::close(state_->timerFd);
      if (state_->wakeFd >= 0) ::close(state_->wakeFd);
      state_->timerFd = state_->wakeFd = -1;
      return state_->executor->postAfter(delay, std::move(fn));
    }
    state_->thread = std::thread([state = state_.get()] { state->loop(); });
  }
  state_->due.emplace(now() + (delay > std::chrono::nanoseconds::zero() ? delay : std::chrono::nanoseconds(1)),
                      std::make_pair(handle, std::move(fn)));
  state_->arm();
  return handle;
}

}  // namespace vorn::detail
