#pragma once
// Task<T>: a lazy coroutine task. Awaiting it runs it in the awaiting task's context (same
// executor, same cancellation); its value or exception comes out of the co_await.
//
//   Task<int> answer() { co_await clock.sleep(1s); co_return 42; }
//   Task<void> caller() { int v = co_await answer(); ... }
//
//   TaskHandle<int> h = spawn(executor, answer());      // detached; starts on the next turn
//   h.cancel();                                          // CancelledError at its suspension points
//   int v = co_await h;                                  // from another task: waits for the outcome
//                                                        // (the awaiter's own cancellation does
//                                                        // not end this wait)
//
//   co_await checkCancelled();              // throws CancelledError when cancelled
//   if (co_await cancellationRequested())   // asks without throwing
//   co_await yieldNow();                    // lets the work already posted run first
//   auto context = co_await currentContext();
//
// Rules:
// - Tasks run on their executor's thread. Waiting primitives resume the task by posting to that
//   executor, so the order of events is the order of the executor's queue.
// - Coroutine lambdas: a lambda's captures live in the lambda object, not in the coroutine frame.
//   Pass the lambda itself to spawn(executor, lambda) (it is kept alive until the task ends), or
//   use a lambda without captures taking its state as parameters.
// - A task's frame is freed when it finishes; frames of detached tasks still waiting when the
//   executor is destroyed are freed by the executor.

#include <cassert>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/cancellation.h"
#include "runtime/executor.h"

namespace vorn {

// What a running task carries: where it resumes, its cancellation, and the owner it is bound to.
// Contexts are made by spawn(), OwnerGuard and firstOf(); one context hosts one detached root or
// one owned part of a chain.
struct TaskContext {
  Executor* executor = nullptr;
  std::shared_ptr<CancelState> cancel;
  std::weak_ptr<const void> owner;  // set by OwnerGuard
  bool hasOwner = false;
  // For an owned part awaited from a frame outside it (OwnerGuard::guarded): that frame's context.
  std::shared_ptr<TaskContext> parent;
  // Ends the part of the chain running in this context instead of resuming it once the owner is
  // gone: destroys its frames and lets the first frame outside the owner go on. Set by the frame
  // at the top of that part while it waits; executor thread only.
  std::function<void()> abandon;
  CancelRegistration ownerWatch;  // posts the abandonment when the owner goes

  TaskContext() = default;
  TaskContext(const TaskContext&) = delete;
  TaskContext& operator=(const TaskContext&) = delete;

  bool ownerGone() const { return hasOwner && owner.expired(); }
  bool isCancelled() const { return (cancel && cancel->isCancelled()) || ownerGone(); }
  void throwIfCancelled() const {
    if (isCancelled()) throw CancelledError();
  }
};

template <class T = void>
class Task;
template <class T = void>
class TaskHandle;

namespace detail {

// Destroys the owned part of a chain whose owner is gone (the outermost part whose owner is gone
// when owned parts nest). Executor thread, between two resumptions.
inline void abandonOwned(std::shared_ptr<TaskContext> context) {
  while (context->parent && context->parent->ownerGone()) context = context->parent;
  if (!context->abandon) return;
  auto abandon = std::move(context->abandon);
  context->abandon = nullptr;
  abandon();
}

// Once the context's owner is gone (its cancellation fires then), posts the abandonment of the
// frames bound to it: the chain may be running right now (the owner destroyed from inside it).
inline void watchOwner(const std::shared_ptr<TaskContext>& context) {
  if (!context->hasOwner || !context->cancel) return;
  std::weak_ptr<TaskContext> weak = context;
  context->ownerWatch = CancelRegistration(context->cancel, [weak, core = context->executor->core()] {
    core->post([weak] {
      if (auto strong = weak.lock(); strong && strong->ownerGone()) abandonOwned(std::move(strong));
    });
  });
}

// Resumes one suspended coroutine once, on its executor, by completion or by cancellation.
// Posts go through the executor's core: once the executor is gone they are dropped. A frame
// whose owner is gone is not resumed: its owned part is abandoned instead.
class Resumer : public std::enable_shared_from_this<Resumer> {
 public:
  Resumer(std::coroutine_handle<> handle, std::shared_ptr<TaskContext> context)
      : handle_(handle), context_(std::move(context)), core_(context_->executor->core()) {}

  // Thread-safe; the first call wins and posts the resumption.
  bool fire(bool byCancel) {
    if (fired_.exchange(true, std::memory_order_acq_rel)) return false;
    byCancel_ = byCancel;
    core_->post([self = shared_from_this()] { self->run(); });
    return true;
  }
  // Marks the resumer used without posting (the coroutine goes on without suspending).
  bool claim() { return !fired_.exchange(true, std::memory_order_acq_rel); }
  bool fired() const { return fired_.load(std::memory_order_acquire); }
  bool byCancel() const { return byCancel_; }
  // The frame is gone: a resumption still posted does nothing. Executor thread.
  void detach() { detached_ = true; }

 private:
  void run() {
    if (detached_) return;
    if (context_->ownerGone()) {
      abandonOwned(context_);
      return;
    }
    handle_.resume();
  }

  std::coroutine_handle<> handle_;
  std::shared_ptr<TaskContext> context_;
  std::shared_ptr<ExecutorCore> core_;
  std::atomic<bool> fired_{false};
  bool byCancel_ = false;
  bool detached_ = false;
};

// One suspension of a task: arm() in await_suspend, end() in await_resume.
class Suspension {
 public:
  Suspension() = default;
  Suspension(const Suspension&) = delete;
  Suspension& operator=(const Suspension&) = delete;
  ~Suspension() {
    if (resumer_) resumer_->detach();
  }

  template <class P>
  void arm(std::coroutine_handle<P> handle, bool cancellable) {
    context_ = handle.promise().context();
    assert(context_ && context_->executor);
    resumer_ = std::make_shared<Resumer>(handle, context_);
    if (cancellable && context_->cancel) {
      registration_ = CancelRegistration(context_->cancel, [r = resumer_] { r->fire(true); });
    }
  }
  const std::shared_ptr<Resumer>& resumer() const { return resumer_; }
  const std::shared_ptr<TaskContext>& context() const { return context_; }

  // True when the wait was ended by cancellation.
  bool end() {
    registration_.reset();
    return resumer_ && resumer_->byCancel();
  }

 private:
  std::shared_ptr<TaskContext> context_;
  std::shared_ptr<Resumer> resumer_;
  CancelRegistration registration_;
};

template <class P>
concept HasTaskContext = requires(const P& p) {
  { p.context() } -> std::convertible_to<const std::shared_ptr<TaskContext>&>;
};

// The sequence every runtime wait follows (derive with CRTP):
// - the task's owner is gone: suspend and never resume (the owned chain is being destroyed);
// - a cancellable wait in a task already cancelled: no wait, endWait() says so and the awaiter
//   raises CancelledError (quiet waits too);
// - else one resumption is armed (cancellation fires it as well when Cancellable) and
//   Derived::startWait(resumer) begins the wait: true when it waits, false when the result is
//   there already;
// - await_resume calls endWait() first: true when cancellation ended or prevented the wait.
template <class Derived, bool Cancellable = true>
class WaitAwaiter {
 public:
  bool await_ready() const noexcept { return false; }
  template <class P>
    requires HasTaskContext<P>
  bool await_suspend(std::coroutine_handle<P> handle) {
    const auto& context = handle.promise().context();
    if (context->ownerGone()) return true;
    if (Cancellable && context->isCancelled()) {
      cancelledAtStart_ = true;
      return false;
    }
    suspension_.arm(handle, Cancellable);
    if (static_cast<Derived*>(this)->startWait(suspension_.resumer())) return true;
    // Ready at once, unless a cancellation from another thread already posted the resumption.
    return !suspension_.resumer()->claim();
  }

 protected:
  bool endWait() { return cancelledAtStart_ || suspension_.end(); }
  bool cancelledAtStart() const { return cancelledAtStart_; }

 private:
  Suspension suspension_;
  bool cancelledAtStart_ = false;
};

struct CurrentContextAwaiter {
  std::shared_ptr<TaskContext> context;
  bool await_ready() const noexcept { return false; }
  template <class P>
    requires HasTaskContext<P>
  bool await_suspend(std::coroutine_handle<P> handle) noexcept {
    context = handle.promise().context();
    return false;
  }
  std::shared_ptr<TaskContext> await_resume() { return std::move(context); }
};

class TaskPromiseBase {
 public:
  const std::shared_ptr<TaskContext>& context() const { return context_; }

  std::suspend_always initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
      TaskPromiseBase& promise = handle.promise();
      if (promise.runningInline_) {
        // Finished before its first suspension: the awaiter continues without suspending.
        promise.completedInline_ = true;
        return std::noop_coroutine();
      }
      if (promise.continuation_) return promise.continuation_;
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error_ = std::current_exception(); }

 protected:
  template <class T>
  friend class vorn::Task;

  std::shared_ptr<TaskContext> context_;
  std::coroutine_handle<> continuation_;
  bool runningInline_ = false;
  bool completedInline_ = false;
  std::exception_ptr error_;
};

template <class T>
class TaskPromise final : public TaskPromiseBase {
 public:
  Task<T> get_return_object() noexcept;
  void return_value(T value) { value_.emplace(std::move(value)); }
  T take() {
    if (error_) std::rethrow_exception(error_);
    return std::move(*value_);
  }

 private:
  std::optional<T> value_;
};

template <>
class TaskPromise<void> final : public TaskPromiseBase {
 public:
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
  void take() {
    if (error_) std::rethrow_exception(error_);
  }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using value_type = T;

  Task() = default;
  explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }

  class Awaiter {
   public:
    Awaiter(std::coroutine_handle<promise_type> child, std::shared_ptr<TaskContext> context)
        : child_(child), childContext_(std::move(context)) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
      requires detail::HasTaskContext<P>
    bool await_suspend(std::coroutine_handle<P> parent) {
      assert(child_ && "awaiting an empty Task");
      promise_type& promise = child_.promise();
      promise.context_ = childContext_ ? childContext_ : parent.promise().context();
      promise.continuation_ = parent;
      promise.runningInline_ = true;
      child_.resume();
      promise.runningInline_ = false;
      return !promise.completedInline_;
    }
    T await_resume() { return child_.promise().take(); }

   private:
    std::coroutine_handle<promise_type> child_;
    std::shared_ptr<TaskContext> childContext_;
  };

  Awaiter operator co_await() && noexcept { return Awaiter(handle_, nullptr); }
  // Awaits the task running in another context (same executor) instead of the awaiter's.
  Awaiter inContext(std::shared_ptr<TaskContext> context) && { return Awaiter(handle_, std::move(context)); }

 private:
  std::coroutine_handle<promise_type> handle_;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// Outcome of a detached task, shared by its runner and its handles. Thread-safe.
template <class T>
class TaskState {
 public:
  explicit TaskState(std::shared_ptr<CancelState> cancel) : cancel_(std::move(cancel)) {}

  const std::shared_ptr<CancelState>& cancelState() const { return cancel_; }

  void succeed(Stored<T> value) {
    std::vector<std::function<void()>> callbacks;
    {
      std::lock_guard lock(mutex_);
      value_.emplace(std::move(value));
      done_ = true;
      callbacks.swap(callbacks_);
    }
    for (auto& callback : callbacks) callback();
  }
  void fail(std::exception_ptr error) {
    std::vector<std::function<void()>> callbacks;
    {
      std::lock_guard lock(mutex_);
      error_ = std::move(error);
      done_ = true;
      callbacks.swap(callbacks_);
    }
    for (auto& callback : callbacks) callback();
  }

  bool isDone() const {
    std::lock_guard lock(mutex_);
    return done_;
  }
  // Runs callback when the task ends (on the thread that ends it). False, and the callback is
  // dropped, when it has already ended.
  bool onDone(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    if (done_) return false;
    callbacks_.push_back(std::move(callback));
    return true;
  }
  // The outcome: a copy of the value, or the exception rethrown. Only once done.
  T outcome() const {
    std::lock_guard lock(mutex_);
    if (!done_) throw std::logic_error("the task has not ended yet");
    if (error_) std::rethrow_exception(error_);
    if constexpr (!std::is_void_v<T>) return *value_;
  }
  bool failed() const {
    std::lock_guard lock(mutex_);
    return done_ && error_;
  }

 private:
  std::shared_ptr<CancelState> cancel_;
  mutable std::mutex mutex_;
  bool done_ = false;
  std::optional<Stored<T>> value_;
  std::exception_ptr error_;
  std::vector<std::function<void()>> callbacks_;
};

// The self-destroying frame at the root of a detached task.
struct RootCoroutine {
  struct promise_type {
    std::shared_ptr<TaskContext> context_;
    TaskRegistry* registry = nullptr;
    std::uint64_t registryId = 0;
    std::shared_ptr<Resumer> starter;

    ~promise_type() {
      if (starter) starter->detach();
      if (context_) context_->abandon = nullptr;
      if (registry) registry->remove(registryId);
    }
    const std::shared_ptr<TaskContext>& context() const { return context_; }
    RootCoroutine get_return_object() noexcept {
      return RootCoroutine{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};

template <class T>
RootCoroutine runRoot(Task<T> task, std::shared_ptr<TaskState<T>> state) {
  try {
    std::shared_ptr<TaskContext> context = co_await CurrentContextAwaiter{};
    if (context->ownerGone()) throw CancelledError();  // bound to an owner already gone
    context.reset();
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      state->succeed(std::monostate{});
    } else {
      T value = co_await std::move(task);
      state->succeed(std::move(value));
    }
  } catch (...) {
    state->fail(std::current_exception());
  }
}

template <class F>
using TaskResultOf = typename std::invoke_result_t<F&>::value_type;

// Keeps the callable (and its captures) in the frame while its task runs.
template <class F>
Task<TaskResultOf<F>> invokeHolding(F fn) {
  auto task = fn();
  if constexpr (std::is_void_v<TaskResultOf<F>>) {
    co_await std::move(task);
  } else {
    co_return co_await std::move(task);
  }
}

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

}  // namespace detail

// Handle of a detached task. Copyable; dropping every handle does not cancel the task.
template <class T>
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
  const std::shared_ptr<detail::TaskState<T>>& state() const { return state_; }

  // False for a default handle, which has no task: result() and co_await throw
  // std::logic_error on it; the queries answer false and cancel() does nothing.
  explicit operator bool() const { return static_cast<bool>(state_); }
  // Thread-safe.
  void cancel() const {
    if (state_) state_->cancelState()->cancel();
  }
  bool isCancelled() const { return state_ && state_->cancelState()->isCancelled(); }
  bool isDone() const { return state_ && state_->isDone(); }
  bool failed() const { return state_ && state_->failed(); }
  // The outcome of a finished task (value copied, or its exception rethrown).
  T result() const { return checked().outcome(); }

  class JoinAwaiter : public detail::WaitAwaiter<JoinAwaiter, /*Cancellable=*/false> {
   public:
    explicit JoinAwaiter(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    bool await_ready() const { return state_->isDone(); }
    bool startWait(const std::shared_ptr<detail::Resumer>& resumer) {
      return state_->onDone([resumer] { resumer->fire(false); });
    }
    T await_resume() {
      this->endWait();
      return state_->outcome();
    }

   private:
    std::shared_ptr<detail::TaskState<T>> state_;
  };

  // Waits for the outcome. The awaiting task's cancellation does not end this wait.
  JoinAwaiter operator co_await() const {
    checked();
    return JoinAwaiter(state_);
  }

 private:
  detail::TaskState<T>& checked() const {
    if (!state_) throw std::logic_error("TaskHandle: a default handle has no task");
    return *state_;
  }
  std::shared_ptr<detail::TaskState<T>> state_;
};

// Starts `task` as a detached task in `context` on the context's executor's next turn.
template <class T>
TaskHandle<T> spawnInContext(std::shared_ptr<TaskContext> context, Task<T> task) {
  assert(context && context->executor);
  if (!context->cancel) context->cancel = std::make_shared<CancelState>();
  auto state = std::make_shared<detail::TaskState<T>>(context->cancel);
  auto root = detail::runRoot<T>(std::move(task), state);
  auto& promise = root.handle.promise();
  promise.context_ = context;
  promise.registry = &context->executor->tasks();
  promise.registryId = promise.registry->add(root.handle);
  // Once its owner is gone the root is destroyed instead of resumed, and its outcome is
  // CancelledError for whoever awaits the handle.
  context->abandon = [handle = root.handle, state] {
    auto& registry = *handle.promise().registry;
    registry.destroy(handle.promise().registryId);
    state->fail(std::make_exception_ptr(CancelledError()));
  };
  detail::watchOwner(context);
  promise.starter = std::make_shared<detail::Resumer>(root.handle, context);
  promise.starter->fire(false);
  return TaskHandle<T>(std::move(state));
}

// A detached (top-level) task with its own cancellation.
template <class T>
TaskHandle<T> spawn(Executor& executor, Task<T> task) {
  auto context = std::make_shared<TaskContext>();
  context->executor = &executor;
  context->cancel = std::make_shared<CancelState>();
  return spawnInContext(std::move(context), std::move(task));
}

// Same, from a callable returning a Task; the callable lives until the task ends.
template <class F>
  requires(!detail::IsTask<std::decay_t<F>>::value && detail::IsTask<std::invoke_result_t<std::decay_t<F>&>>::value)
auto spawn(Executor& executor, F&& fn) {
  return spawn(executor, detail::invokeHolding(std::decay_t<F>(std::forward<F>(fn))));
}

namespace detail {

// The checks below never return into a frame whose owner is gone: it stays suspended until its
// owned part is abandoned.
struct CheckCancelledAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
    requires HasTaskContext<P>
  bool await_suspend(std::coroutine_handle<P> handle) {
    const auto& context = handle.promise().context();
    cancelled = context->isCancelled();
    return context->ownerGone();
  }
  void await_resume() const {
    if (cancelled) throw CancelledError();
  }
  bool cancelled = false;
};

struct CancellationRequestedAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
    requires HasTaskContext<P>
  bool await_suspend(std::coroutine_handle<P> handle) {
    const auto& context = handle.promise().context();
    cancelled = context->isCancelled();
    return context->ownerGone();
  }
  bool await_resume() const noexcept { return cancelled; }
  bool cancelled = false;
};

// Raises CancelledError when the task is cancelled as it yields.
class YieldAwaiter : public WaitAwaiter<YieldAwaiter> {
 public:
  bool startWait(const std::shared_ptr<Resumer>& resumer) {
    resumer->fire(false);
    return true;
  }
  void await_resume() {
    if (endWait()) throw CancelledError();
  }
};

}  // namespace detail

// co_await currentContext(): the running task's context (to spawn work in it, or to test it).
inline detail::CurrentContextAwaiter currentContext() { return {}; }
// co_await checkCancelled(): throws CancelledError when the running task is cancelled.
inline detail::CheckCancelledAwaiter checkCancelled() { return {}; }
// co_await cancellationRequested(): whether the running task is cancelled (without throwing).
inline detail::CancellationRequestedAwaiter cancellationRequested() { return {}; }
// co_await yieldNow(): lets the functions already posted to the executor run first.
inline detail::YieldAwaiter yieldNow() { return {}; }

}  // namespace vorn
