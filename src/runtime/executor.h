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
// Other threads (pool jobs, the transport's I/O thread, channel producers) never hold an
// Executor&: they post through its shared core, which the executor closes first thing in its
// destructor. A post after that is dropped, so work finishing late is harmless:
//
//   std::shared_ptr<ExecutorCore> core = executor.core();   // taken on the executor's thread
//   std::thread([core] { core->post([] { ... }); });          // false, fn dropped, once closed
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
  static TimerHandle make() { return TimerHandle(std::make_shared<State>()); }
  // onCancelled runs once, on the thread of the first cancel() (an executor's hook to re-arm).
  static TimerHandle make(std::function<void()> onCancelled) {
    auto state = std::make_shared<State>();
    state->onCancelled = std::move(onCancelled);
    return TimerHandle(std::move(state));
  }

  // Thread-safe; after it returns the timer's function does not start (it may already be running).
  void cancel() const {
    if (!state_ || state_->cancelled.exchange(true, std::memory_order_acq_rel)) return;
    if (state_->onCancelled) state_->onCancelled();
  }
  bool isCancelled() const { return state_ && state_->cancelled.load(std::memory_order_acquire); }

 private:
  struct State {
    std::atomic<bool> cancelled{false};
    std::function<void()> onCancelled;  // set before the handle is shared, never changed
  };
  explicit TimerHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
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
  // Destroys one frame (which destroys the child tasks it awaits) unless it has ended already.
  void destroy(std::uint64_t id) {
    std::coroutine_handle<> frame;
    {
      std::lock_guard lock(mutex_);
      auto it = frames_.find(id);
      if (it == frames_.end()) return;
      frame = it->second;
      frames_.erase(it);
    }
    frame.destroy();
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

class Executor;

// The part of an executor that other threads may keep: posts reach the executor while it lives
// and are dropped once it has closed the core. Thread-safe.
class ExecutorCore {
 public:
  explicit ExecutorCore(Executor* executor) : executor_(executor) {}
  ExecutorCore(const ExecutorCore&) = delete;
  ExecutorCore& operator=(const ExecutorCore&) = delete;

  // Hands fn to the executor; false (and fn is released on the calling thread) once closed.
  bool post(std::function<void()> fn);
  bool isClosed() const {
    std::lock_guard lock(mutex_);
    return executor_ == nullptr;
  }
  // Called by the executor as its destruction begins; waits for posts in progress.
  void close() {
    std::lock_guard lock(mutex_);
    executor_ = nullptr;
  }

 private:
  mutable std::mutex mutex_;
  Executor* executor_;
};

class Executor {
 public:
  Executor() = default;
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;
  virtual ~Executor() { core_->close(); }

  // Runs fn on this executor after the functions already posted. Any thread.
  virtual void post(std::function<void()> fn) = 0;
  // Runs fn on this executor once delay has passed (on the executor's clock), unless cancelled.
  // Timers due at the same time run in the order they were posted.
  virtual TimerHandle postAfter(std::chrono::nanoseconds delay, std::function<void()> fn) = 0;

  TaskRegistry& tasks() { return tasks_; }
  // What other threads hold to post here (see the top of this file).
  const std::shared_ptr<ExecutorCore>& core() const { return core_; }

 protected:
  // Implementations call this first in their destructor: later posts from other threads are
  // dropped, and the ones in progress have finished when it returns.
  void closeCore() { core_->close(); }
  void destroyPendingTasks() { tasks_.destroyAll(); }

 private:
  std::shared_ptr<ExecutorCore> core_ = std::make_shared<ExecutorCore>(this);
  TaskRegistry tasks_;
};

inline bool ExecutorCore::post(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    if (executor_ != nullptr) {
      executor_->post(std::move(fn));
      return true;
    }
  }
  return false;  // fn goes out of scope here, outside the lock
}

}  // namespace vorn
