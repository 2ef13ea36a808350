#pragma once
// firstOf(a, b): runs two tasks side by side and yields the outcome of the first to end (its
// value or its exception). The other is then cancelled, and firstOf returns only after both
// have ended.
//
//   ConnectionEnd end = co_await firstOf(readLines(), watchdog());
//
// bothOf(a, b): runs two tasks side by side and returns once both have ended; the first
// exception (of a, then of b) is rethrown, the other task still having run to its end. A task
// starts only when awaited, so two awaits in a row run one after the other: bothOf is the join.
//
//   co_await bothOf(settings.reload(), connections.reload());
//
// Both run as children of the awaiting task: cancelling it cancels both. When both end in the
// same turn, the one that ended first wins.

#include <atomic>
#include <exception>
#include <memory>

#include "runtime/task.h"

namespace vorn {

namespace detail {

template <class T>
class FirstEndAwaiter : public WaitAwaiter<FirstEndAwaiter<T>, /*Cancellable=*/false> {
 public:
  FirstEndAwaiter(std::shared_ptr<TaskState<T>> a, std::shared_ptr<TaskState<T>> b)
      : a_(std::move(a)), b_(std::move(b)) {}
  bool startWait(const std::shared_ptr<Resumer>& resumer) {
    auto shared = std::make_shared<Shared>();
    shared->resumer = resumer;
    winner_ = shared;
    auto callback = [shared](int index) {
      int none = -1;
      if (shared->winner.compare_exchange_strong(none, index)) shared->resumer->fire(false);
    };
    if (!a_->onDone([callback] { callback(0); })) callback(0);
    if (!b_->onDone([callback] { callback(1); })) callback(1);
    return true;
  }
  // 0 when the first task ended first, else 1.
  int await_resume() {
    this->endWait();
    return winner_->winner.load();
  }

 private:
  struct Shared {
    std::atomic<int> winner{-1};
    std::shared_ptr<Resumer> resumer;
  };
  std::shared_ptr<TaskState<T>> a_;
  std::shared_ptr<TaskState<T>> b_;
  std::shared_ptr<Shared> winner_;
};

// A root of its own in the parent's executor and owner, cancelled with the parent.
inline std::shared_ptr<TaskContext> childContext(const TaskContext& parent) {
  auto context = std::make_shared<TaskContext>();
  context->executor = parent.executor;
  context->owner = parent.owner;
  context->hasOwner = parent.hasOwner;
  context->cancel = CancelState::linkedTo(parent.cancel);
  return context;
}

}  // namespace detail

template <class T>
Task<T> firstOf(Task<T> a, Task<T> b) {
  auto parent = co_await currentContext();
  auto first = spawnInContext(detail::childContext(*parent), std::move(a));
  auto second = spawnInContext(detail::childContext(*parent), std::move(b));
  int winner = co_await detail::FirstEndAwaiter<T>(first.state(), second.state());
  auto& loser = winner == 0 ? second : first;
  loser.cancel();
  try {
    co_await loser;
  } catch (...) {
    // The loser's own outcome is dropped.
  }
  if constexpr (std::is_void_v<T>) {
    (winner == 0 ? first : second).result();
  } else {
    co_return (winner == 0 ? first : second).result();
  }
}

inline Task<void> bothOf(Task<void> a, Task<void> b) {
  auto parent = co_await currentContext();
  auto first = spawnInContext(detail::childContext(*parent), std::move(a));
  auto second = spawnInContext(detail::childContext(*parent), std::move(b));
  std::exception_ptr error;
  try {
    co_await first;
  } catch (...) {
    error = std::current_exception();
  }
  try {
    co_await second;
  } catch (...) {
    if (!error) error = std::current_exception();
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace vorn
