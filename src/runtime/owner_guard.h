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
// If members' destructors may call back into the owner (a Receiver's termination callback, a
// signal), call guard_.reset() first in the owner's destructor.
// When the guard is destroyed, bound callbacks stop calling through, and tasks bound to it are
// cancelled: their waits end and every later resumption throws CancelledError, so their code
// after the wait (including after waits that ignore cancellation) does not run. Main thread.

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

template <class T>
Task<T> runOwned(std::weak_ptr<const void> owner, std::shared_ptr<CancelState> ownerCancel, Task<T> task) {
  auto parent = co_await currentContext();
  if (owner.expired()) throw CancelledError();
  auto context = std::make_shared<TaskContext>(*parent);
  context->owner = owner;
  context->hasOwner = true;
  context->cancel = CancelState::linkedTo(ownerCancel);
  CancelRegistration link(parent->cancel, [cancel = context->cancel] { cancel->cancel(); });
  co_return co_await std::move(task).inContext(context);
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
    auto context = std::make_shared<TaskContext>();
    context->executor = &executor;
    context->owner = token_;
    context->hasOwner = true;
    context->cancel = CancelState::linkedTo(cancel_);
    return spawnInContext(std::move(context), std::move(task));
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
