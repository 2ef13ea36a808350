#pragma once
// A value that tells its observers when an assignment changes it.
//
//   Observable<LoadPhase> phase{LoadPhase::idle};
//   Connection c = phase.observe([](const LoadPhase& now) { ... });
//   phase = LoadPhase::loading;   // notifies
//   phase = LoadPhase::loading;   // equal value: no notification
//
// Observers run synchronously, after the new value is stored. Main thread.

#include <utility>

#include "runtime/signal.h"

namespace vorn {

template <class T>
class Observable {
 public:
  Observable() = default;
  explicit Observable(T initial) : value_(std::move(initial)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& get() const { return value_; }
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }

  // Stores value; true (and observers notified) only when it differs from the current one.
  bool set(T value) {
    if (value_ == value) return false;
    value_ = std::move(value);
    changed_.emit(value_);
    return true;
  }
  Observable& operator=(T value) {
    set(std::move(value));
    return *this;
  }

  // Edits the value in place and notifies, changed or not (for edits too costly to copy).
  template <class F>
  void modify(F&& edit) {
    edit(value_);
    changed_.emit(value_);
  }

  // The observer stays connected while the returned connection lives.
  Connection observe(typename Signal<T>::Callback callback) { return changed_.connect(std::move(callback)); }

 private:
  T value_{};
  Signal<T> changed_;
};

}  // namespace vorn
