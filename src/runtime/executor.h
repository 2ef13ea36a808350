#pragma once
// The executor interface every store and task runs on.
//
//   executor.post([] { ... });                                  // soon, in FIFO order
//   TimerHandle t = executor.postAfter(std::chrono::seconds(2), [] { ... });
//   t.cancel();                                                  // the function will not run
//
// The application backs the main executor with its event loop; tests use
// runtime/testing/manual_executor.h. post() may be called from any thread.
//
// Detached tasks (runtime/task.h) register their coroutine frames with the executor they run
// on; an implementation calls destroyPendingTasks() in its destructor, after it has stopped
// running and dropped its queued functions, so that tasks still waiting are freed.

#include <atomic>
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <map>

namespace vorn {

class TimerHandle {
 public:
  TimerHandle() = default;
  static TimerHandle make() { return TimerHandle(std::make_shared<std::atomic<bool>>(false)); }

  // Thread-safe; after it returns the timer's function does not start (it may already be running).
  void cancel() const {
    if (cancelled_) cancelled_->store(true, std::memory_order_release);
  }
  bool isCancelled() const { return cancelled_ && cancelled_->load(std::memory_order_acquire); }

 private:
  explicit TimerHandle(std::shared_ptr<std::atomic<bool>> flag) : cancelled_(std::move(flag)) {}
  std::shared_ptr<std::atomic<bool>> cancelled_;
};

// Coroutine frames of detached tasks that have not finished yet.
class TaskRegistry {
 public:
  std::uint64_t add(std::coroutine_handle<> frame) {
    std::lock_guard lock(mutex_);
    auto id = nextId_++;
    frames_.emplace(id, frame);
    return id;
  }
  void remove(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    frames_.erase(id);
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return frames_.size();
  }
  // Destroys every frame still registered, oldest first (each destroys the child tasks it awaits).
  void destroyAll() {
    for (;;) {
      std::coroutine_handle<> frame;
      {
        std::lock_guard lock(mutex_);
        if (frames_.empty()) return;
        auto it = frames_.begin();
        frame = it->second;
        frames_.erase(it);
      }
      frame.destroy();
    }
  }

 private:
  mutable std::mutex mutex_;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, std::coroutine_handle<>> frames_;
};

class Executor {
 public:
  Executor() = default;
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;
  virtual ~Executor() = default;

  // Runs fn on this executor after the functions already posted. Any thread.
  virtual void post(std::function<void()> fn) = 0;
  // Runs fn on this executor once delay has passed (on the executor's clock), unless cancelled.
  // Timers due at the same time run in the order they were posted.
  virtual TimerHandle postAfter(std::chrono::nanoseconds delay, std::function<void()> fn) = 0;

  TaskRegistry& tasks() { return tasks_; }

 protected:
  void destroyPendingTasks() { tasks_.destroyAll(); }

 private:
  TaskRegistry tasks_;
};

}  // namespace vorn
