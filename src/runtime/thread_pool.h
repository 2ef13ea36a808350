#pragma once
// A small pool of threads for background work whose results come back to the awaiting task.
//
//   ThreadPool pool(2);
//   Image image = co_await pool.run([path] { return decodeFile(path); });
//   // runs on a pool thread; the task resumes on its own executor with the value or exception
//
// The function must own what it uses (capture by value): if the awaiting task is cancelled it
// resumes at once with CancelledError and the function's eventual result is dropped.
// Destroying the pool runs the jobs already queued, then joins the threads. Results go back
// through the executor's core, so the pool and the executor may go in either order: a result
// that finds the executor gone is dropped.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include "runtime/task.h"

namespace vorn {

class ThreadPool {
 public:
  explicit ThreadPool(std::size_t threads = 2);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // Queues a job for a pool thread. Any thread.
  void submit(std::function<void()> job);

  template <class F>
  class RunAwaiter : public detail::WaitAwaiter<RunAwaiter<F>> {
   public:
    using R = std::invoke_result_t<F&>;
    RunAwaiter(ThreadPool& pool, F fn) : pool_(pool), fn_(std::move(fn)), slot_(std::make_shared<Slot>()) {}
    bool startWait(const std::shared_ptr<detail::Resumer>& resumer) {
      pool_.submit([fn = std::move(fn_), slot = slot_, resumer]() mutable {
        try {
          if constexpr (std::is_void_v<R>) {
            fn();
            slot->value.emplace();
          } else {
            slot->value.emplace(fn());
          }
        } catch (...) {
          slot->error = std::current_exception();
        }
        resumer->fire(false);  // dropped when the executor has gone meanwhile
      });
      return true;
    }
    R await_resume() {
      if (this->endWait()) throw CancelledError();
      if (slot_->error) std::rethrow_exception(slot_->error);
      if constexpr (!std::is_void_v<R>) return std::move(*slot_->value);
    }

   private:
    struct Slot {
      std::optional<detail::Stored<R>> value;
      std::exception_ptr error;
    };
    ThreadPool& pool_;
    F fn_;
    std::shared_ptr<Slot> slot_;
  };

  // Runs fn on a pool thread; co_await it from a task.
  template <class F>
  [[nodiscard]] RunAwaiter<std::decay_t<F>> run(F&& fn) {
    return RunAwaiter<std::decay_t<F>>(*this, std::forward<F>(fn));
  }

  std::size_t threadCount() const { return threads_.size(); }
  // Jobs queued or running; a job's result is posted back before it stops counting. Any thread.
  std::size_t pendingJobs() const;

 private:
  void work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::size_t running_ = 0;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace vorn
