#pragma once
// What ties a view model to the Qt-free core: its subscriptions to observables and signals, and
// its tasks. Everything is dropped when the scope goes, so a view model destroyed by QML or by
// the composition root is never called back, and its tasks are never resumed into it: on the
// executor's next turn their frames are destroyed where they wait, and their handles hold
// CancelledError (runtime/owner_guard.h).
//
//   class InboxViewModel : public QObject {
//     Q_OBJECT
//     Q_PROPERTY(QString status READ status NOTIFY statusChanged)
//    public:
//     InboxViewModel(ItemsStore& store, Executor& executor, VornClock& clock) {
//       scope_.forward(store.phase, this, &InboxViewModel::statusChanged);   // observable -> signal
//       scope_.observe(store.rows, [this](const auto& rows) { rows_.publish(toRows(rows)); });
//       scope_.spawn(executor, [this]() -> Task<void> { co_await load(); });
//     }
//     Task<void> load() {
//       setLoading(true);
//       try {
//         rows_.publish(co_await store_.fetch());
//       } catch (const CancelledError&) {
//         setLoading(false);   // fine: never runs once the view model is gone
//         throw;
//       }
//       setLoading(false);
//     }
//    private:
//     ...
//     ViewModelScope scope_;   // declared last: it goes first
//   };
//
// Reading follows: after followWith(onChange), read(observable) returns the value and calls
// onChange on every later change of it (once per observable, however often it is read). Inputs
// given as Followed<T> (runtime/followed.h) have no other getter. A read before followWith
// throws std::logic_error: a view model never reads what it does not follow.
//
//   scope_.followWith([this] { schedule(); });          // first, in the constructor
//   bool busy() const { return scope_.read(inputs_.busy); }
//
// What a member coroutine may do on cancellation:
// - When the view model goes, nothing of the coroutine runs again: no catch block, no code after
//   the wait. Only its locals are destroyed, so a local's destructor must not reach the view
//   model (no scope guard resetting a member, no `this` in a local's destructor).
// - reset() ends the tasks the same way (their owner, the old scope, is gone).
// - Cancelled while the view model lives (handle.cancel(), a parent task's cancellation), it
//   gets CancelledError at the wait: catch blocks may touch `this` to clean up, then rethrow.
//
// Main thread.

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/executor.h"
#include "runtime/followed.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/signal.h"
#include "runtime/task.h"

namespace vorn::ui {

class ViewModelScope final : public Reads {
 public:
  ViewModelScope() = default;
  ViewModelScope(const ViewModelScope&) = delete;
  ViewModelScope& operator=(const ViewModelScope&) = delete;
  ~ViewModelScope() {
    connections_.clear();
    follows_.clear();
    guard_.reset();
  }

  // Emits receiver's signal whenever the observable changes. The signal takes no argument, or
  // the new value.
  template <class T, class Receiver, class... SignalArgs>
  void forward(Observable<T>& observable, Receiver* receiver, void (Receiver::*signal)(SignalArgs...)) {
    static_assert(sizeof...(SignalArgs) <= 1, "the signal takes no argument or the new value");
    connections_.emplace_back(observable.observe([receiver, signal](const T& value) {
      if constexpr (sizeof...(SignalArgs) == 0) {
        (void)value;
        (receiver->*signal)();
      } else {
        (receiver->*signal)(value);
      }
    }));
  }

  // Calls callback with each new value of the observable.
  template <class T, class F>
  void observe(Observable<T>& observable, F callback) {
    connections_.emplace_back(observable.observe(std::move(callback)));
  }

  // Calls callback with the observable's value now, then with each new value: for what a view
  // model acts on (a request it takes), not what it shows.
  template <class T, class F>
  void observeNow(Observable<T>& observable, F callback) {
    callback(observable.get());
    connections_.emplace_back(observable.observe(std::move(callback)));
  }

  // Calls callback on each emission of the signal.
  template <class... Args, class F>
  void observe(Signal<Args...>& signal, F callback) {
    connections_.emplace_back(signal.connect(std::move(callback)));
  }

  // What every read follows with; reads made before fail.
  void followWith(std::function<void()> onChange) { follows_.followWith(std::move(onChange)); }

  // read(observable) and read(input) give the value, followed from now on: each later change
  // calls the follower; follow(signal) follows a model whose getters are its reads (Reads).
  void followBy(const void* input, const Subscribe& subscribe) const override {
    if (!follows_.hasFollower()) throw std::logic_error("a view model follows before it reads: followWith first");
    follows_.followBy(input, subscribe);
  }
  // How many inputs the reads follow.
  std::size_t followedCount() const { return follows_.count(); }

  // A detached task bound to the scope: destroyed unresumed when the scope goes or is reset.
  template <class TaskOrFactory>
  auto spawn(Executor& executor, TaskOrFactory&& task) {
    return guard_->spawn(executor, std::forward<TaskOrFactory>(task));
  }

  // For callbacks handed to the core (timers, completion handlers): they do nothing once the
  // scope is gone.
  const OwnerGuard& guard() const { return *guard_; }

  // Drops every subscription and ends every task as if the scope had gone; it can be used again.
  void reset() {
    connections_.clear();
    follows_.clear();
    guard_ = std::make_unique<OwnerGuard>();
  }

 private:
  mutable std::vector<Connection> connections_;
  Follows follows_;
  std::unique_ptr<OwnerGuard> guard_ = std::make_unique<OwnerGuard>();
};

}  // namespace vorn::ui
