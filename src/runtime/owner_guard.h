#pragma once
// Callbacks and tasks that hold their owner weakly and do nothing once it is gone.
//
//   class Store {
//    public:
//     void start() {
//       timer = clock.schedule(1s, guard_.bind([this] { refresh(); }));   // no-op once gone
//       guard_.spawn(executor, [this]() -> Task<void> { co_await poll(); }); // stops once gone
//       reloader = Reloader(executor, clock, guard_.bindTask([this] { return fetch(); }));
//     }
//    private:
//     OwnerGuard guard_;   // before the members whose initialisers use it
//   };
//
// If members' destructors may call back into the owner (a signal), call guard_.reset() first in
// the owner's destructor. Main thread.
//
// When the guard is destroyed, bound callbacks stop calling through, and the frames bound to it
// are never resumed again: on the executor's next turn they are destroyed where they wait, as
// executor teardown does. A detached task's handle then holds CancelledError; for guarded() and
// bindTask() the first frame outside the owner goes on with CancelledError (bindTask's ends
// quietly). What this means for a member coroutine of the owner:
// - Catch blocks and code after a wait do not run when the owner goes, so `catch
//   (CancelledError&) { loading = false; throw; }` may touch `this`: it runs only for other
//   cancellations (its handle cancelled, a parent task cancelled), while the owner lives.
// - Locals are destroyed in either case: their destructors must not reach the owner (no scope
//   guard that resets a member, no `this` captured in a local's destructor).
// - Cancelling its own task (handle.cancel(), guard_.reset() on a live owner) raises
//   CancelledError at the next wait as usual.

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "runtime/cancellation.h"
#include "runtime/task.h"

namespace vorn {

class WeakOwner {
 public:
  WeakOwner() = default;
  explicit WeakOwner(std::weak_ptr<const void> token) : token_(std::move(token)) {}
  bool alive() const { return !token_.expired(); }
  const std::weak_ptr<const void>& token() const { return token_; }

 private:
  std::weak_ptr<const void> token_;
};

namespace detail {

// A context bound to the owner: cancelled with it (or alone); watchOwner() abandons it once the
// owner is gone.
inline std::shared_ptr<TaskContext> ownedContext(Executor& executor, std::weak_ptr<const void> owner,
                                                 const std::shared_ptr<CancelState>& ownerCancel,
                                                 std::shared_ptr<TaskContext> parent) {
  auto context = std::make_shared<TaskContext>();
  context->executor = &executor;
  context->owner = std::move(owner);
  context->hasOwner = true;
  context->cancel = CancelState::linkedTo(ownerCancel);
  context->parent = std::move(parent);
  return context;
}

// Awaits an owned task from a frame outside the owner. Once the owner is gone the owned frames
// are destroyed without being resumed, and this frame goes on with CancelledError.
template <class T>
class OwnedAwaiter {
 public:
  OwnedAwaiter(Task<T> task, std::shared_ptr<TaskContext> context)
      : task_(std::move(task)), context_(std::move(context)), inner_(std::move(task_).inContext(context_)) {}
  OwnedAwaiter(const OwnedAwaiter&) = delete;
  OwnedAwaiter& operator=(const OwnedAwaiter&) = delete;
  ~OwnedAwaiter() { context_->abandon = nullptr; }

  bool await_ready() const noexcept { return false; }
  template <class P>
    requires HasTaskContext<P>
  bool await_suspend(std::coroutine_handle<P> parent) {
    context_->abandon = [this, parent] {
      abandoned_ = true;
      parent.resume();
    };
    return inner_.await_suspend(parent);
  }
  T await_resume() {
    context_->abandon = nullptr;
    context_->ownerWatch.reset();
    if (abandoned_) {
      task_ = Task<T>();  // destroys the owned frames
      throw CancelledError();
    }
    return inner_.await_resume();
  }

 private:
  Task<T> task_;
  std::shared_ptr<TaskContext> context_;
  typename Task<T>::Awaiter inner_;
  bool abandoned_ = false;
};

template <class T>
Task<T> runOwned(std::weak_ptr<const void> owner, std::shared_ptr<CancelState> ownerCancel, Task<T> task) {
  auto parent = co_await currentContext();
  if (owner.expired()) throw CancelledError();
  auto context = ownedContext(*parent->executor, owner, ownerCancel, parent);
  watchOwner(context);
  CancelRegistration link(parent->cancel, [cancel = context->cancel] { cancel->cancel(); });
  co_return co_await OwnedAwaiter<T>(std::move(task), std::move(context));
}

template <class F>
Task<void> runOwnedVoid(std::weak_ptr<const void> owner, std::shared_ptr<CancelState> ownerCancel, F fn) {
  if (owner.expired()) co_return;
  try {
    co_await runOwned<void>(owner, std::move(ownerCancel), fn());
  } catch (const CancelledError&) {
    if (!owner.expired()) throw;  // the caller's own cancellation goes on
  }
}

}  // namespace detail

class OwnerGuard {
 public:
  OwnerGuard() : token_(std::make_shared<char>('\0')), cancel_(std::make_shared<CancelState>()) {}
  OwnerGuard(const OwnerGuard&) = delete;
  OwnerGuard& operator=(const OwnerGuard&) = delete;
  ~OwnerGuard() { reset(); }

  // Ends the owner's life early (as if destroyed).
  void reset() {
    token_.reset();
    cancel_->cancel();
  }

  WeakOwner weak() const { return WeakOwner(token_); }
  bool alive() const { return static_cast<bool>(token_); }

  // A callable forwarding to fn while the owner lives. A non-void result comes as std::optional.
  template <class F>
  auto bind(F fn) const {
    return [token = std::weak_ptr<const void>(token_), fn = std::move(fn)](auto&&... args) mutable {
      using R = std::invoke_result_t<F&, decltype(args)...>;
      if constexpr (std::is_void_v<R>) {
        if (!token.expired()) fn(std::forward<decltype(args)>(args)...);
      } else {
        if (token.expired()) return std::optional<R>();
        return std::optional<R>(fn(std::forward<decltype(args)>(args)...));
      }
    };
  }

  // A callable returning Task<void> that runs fn()'s task bound to the owner: nothing when the
  // owner is already gone, and it ends quietly when the owner goes while it waits.
  template <class F>
  auto bindTask(F fn) const {
    return [token = std::weak_ptr<const void>(token_), cancel = cancel_, fn = std::move(fn)]() {
      return detail::runOwnedVoid(token, cancel, fn);
    };
  }

  // The task, bound to the owner, to be awaited from the current task.
  template <class T>
  Task<T> guarded(Task<T> task) const {
    return detail::runOwned<T>(token_, cancel_, std::move(task));
  }

  // A detached task bound to the owner.
  template <class T>
  TaskHandle<T> spawn(Executor& executor, Task<T> task) const {
    return spawnInContext(detail::ownedContext(executor, token_, cancel_, nullptr), std::move(task));
  }
  template <class F>
    requires(!detail::IsTask<std::decay_t<F>>::value)
  auto spawn(Executor& executor, F&& fn) const {
    return spawn(executor, detail::invokeHolding(std::decay_t<F>(std::forward<F>(fn))));
  }

 private:
  std::shared_ptr<const void> token_;
  std::shared_ptr<CancelState> cancel_;
};

}  // namespace vorn
