#pragma once
// "Latest wins": a slot for one detached task at a time. Starting a task in the slot cancels
// the one it held, so a reload never races the load it replaces.
//
//   TaskSlot<void> load;
//   load.start(executor, reload());        // cancels the previous reload, if any
//   load.cancel();                         // cancels the current one and empties the slot
//
//   auto handle = slot.start(executor, connect());
//   co_await handle;
//   slot.release(handle);                  // empties the slot only if it still holds this task
//
// Thread-safe; the lock is never held while a task is cancelled or started.

#include <mutex>
#include <utility>

#include "runtime/executor.h"
#include "runtime/task.h"

namespace vorn {

template <class T = void>
class TaskSlot {
 public:
  TaskSlot() = default;
  TaskSlot(const TaskSlot&) = delete;
  TaskSlot& operator=(const TaskSlot&) = delete;

  // Cancels the task held, then starts `task` on `executor` and holds it.
  TaskHandle<T> start(Executor& executor, Task<T> task) {
    TaskHandle<T> started = spawn(executor, std::move(task));
    hold(started);
    return started;
  }

  // Holds a task started elsewhere, cancelling the one held before.
  void hold(TaskHandle<T> handle) {
    TaskHandle<T> previous;
    {
      std::lock_guard lock(mutex_);
      previous = std::exchange(current_, handle);
    }
    if (previous && previous.state() != handle.state()) previous.cancel();
  }

  // Cancels the task held and empties the slot.
  void cancel() {
    TaskHandle<T> previous;
    {
      std::lock_guard lock(mutex_);
      previous = std::exchange(current_, {});
    }
    previous.cancel();
  }

  // Cancels the task held, keeping it in the slot (a later start() still replaces it).
  void interrupt() const { current().cancel(); }

  // Empties the slot when it still holds `handle`; false when a newer task took its place.
  bool release(const TaskHandle<T>& handle) {
    std::lock_guard lock(mutex_);
    if (!current_ || current_.state() != handle.state()) return false;
    current_ = {};
    return true;
  }

  // The task held (an empty handle when none).
  TaskHandle<T> current() const {
    std::lock_guard lock(mutex_);
    return current_;
  }
  // True while the task held has not ended.
  bool running() const {
    auto held = current();
    return held && !held.isDone();
  }
  // True when `handle` is the task held.
  bool holds(const TaskHandle<T>& handle) const {
    std::lock_guard lock(mutex_);
    return current_ && current_.state() == handle.state();
  }

 private:
  mutable std::mutex mutex_;
  TaskHandle<T> current_;
};

}  // namespace vorn
