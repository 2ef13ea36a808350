#pragma once
// Cooperative cancellation.
//
//   auto state = std::make_shared<CancelState>();
//   CancelRegistration r(state, [] { /* wake the waiter */ });
//   state->cancel();          // runs the callbacks once, on the calling thread
//
// Tasks carry a CancelState in their context; every waiting primitive of the runtime registers
// a callback and raises CancelledError when it fires, and raises it at once when the task is
// already cancelled as the wait begins (quiet waits included: a quiet wait only ends early,
// without raising, when the cancellation comes while it waits). CancelState::linkedTo(parent)
// makes a state that is cancelled together with its parent but can also be cancelled alone.
//
// Two ways a task ends early:
// - Cancelled (TaskHandle::cancel(), a parent's cancellation): CancelledError comes out of the
//   wait, catch blocks and destructors run as usual, and the error travels up the chain.
// - Its owner is gone (OwnerGuard, ui::ViewModelScope): the frames bound to the owner are never
//   resumed. On the executor's next turn they are destroyed where they wait, through the
//   executor's task registry like at executor teardown; the task's handle holds CancelledError
//   and the first frame outside the owner (the one that awaited OwnerGuard::guarded) goes on
//   with CancelledError. A member coroutine therefore runs none of its catch blocks then, and
//   only its locals' destructors, which must not reach the owner.
// So a member coroutine may, on cancellation, clean up its owner in a catch block and rethrow;
// it may not rely on that cleanup having run once its owner is gone.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace vorn {

// Raised at a suspension point of a cancelled task. Catch it only to clean up and rethrow,
// or at the top of a task that ends quietly when cancelled. Never swallow it inside a loop: the
// next wait raises it again anyway.
class CancelledError : public std::exception {
 public:
  const char* what() const noexcept override { return "cancelled"; }
};

// Thread-safe. Callbacks run outside the lock, in registration order, exactly once.
class CancelState {
 public:
  using Callback = std::function<void()>;

  CancelState() = default;
  CancelState(const CancelState&) = delete;
  CancelState& operator=(const CancelState&) = delete;
  ~CancelState() {
    if (parent_ && parentId_ != 0) parent_->removeCallback(parentId_);
  }

  bool isCancelled() const { return cancelled_.load(std::memory_order_acquire); }

  void cancel() {
    std::vector<std::pair<std::uint64_t, Callback>> callbacks;
    {
      std::lock_guard lock(mutex_);
      if (cancelled_.load(std::memory_order_relaxed)) return;
      cancelled_.store(true, std::memory_order_release);
      callbacks.swap(callbacks_);
    }
    for (auto& entry : callbacks) entry.second();
  }

  // Returns 0 (and runs the callback at once) when already cancelled.
  std::uint64_t addCallback(Callback callback) {
    {
      std::lock_guard lock(mutex_);
      if (!cancelled_.load(std::memory_order_relaxed)) {
        auto id = nextId_++;
        callbacks_.emplace_back(id, std::move(callback));
        return id;
      }
    }
    callback();
    return 0;
  }

  void removeCallback(std::uint64_t id) {
    if (id == 0) return;
    std::lock_guard lock(mutex_);
    for (auto it = callbacks_.begin(); it != callbacks_.end(); ++it) {
      if (it->first == id) {
        callbacks_.erase(it);
        return;
      }
    }
  }

  // A new state cancelled whenever `parent` is (a null parent gives an unlinked state).
  static std::shared_ptr<CancelState> linkedTo(const std::shared_ptr<CancelState>& parent) {
    auto child = std::make_shared<CancelState>();
    if (!parent) return child;
    std::weak_ptr<CancelState> weak = child;
    child->parent_ = parent;
    child->parentId_ = parent->addCallback([weak] {
      if (auto strong = weak.lock()) strong->cancel();
    });
    return child;
  }

 private:
  mutable std::mutex mutex_;
  std::atomic<bool> cancelled_{false};
  std::uint64_t nextId_ = 1;
  std::vector<std::pair<std::uint64_t, Callback>> callbacks_;
  std::shared_ptr<CancelState> parent_;
  std::uint64_t parentId_ = 0;
};

// Removes its callback when destroyed (or reset).
class CancelRegistration {
 public:
  CancelRegistration() = default;
  CancelRegistration(std::shared_ptr<CancelState> state, CancelState::Callback callback)
      : state_(std::move(state)) {
    if (state_) id_ = state_->addCallback(std::move(callback));
  }
  CancelRegistration(CancelRegistration&& other) noexcept
      : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
  CancelRegistration& operator=(CancelRegistration&& other) noexcept {
    if (this != &other) {
      reset();
      state_ = std::move(other.state_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  CancelRegistration(const CancelRegistration&) = delete;
  CancelRegistration& operator=(const CancelRegistration&) = delete;
  ~CancelRegistration() { reset(); }

  void reset() {
    if (state_) state_->removeCallback(id_);
    state_.reset();
    id_ = 0;
  }

 private:
  std::shared_ptr<CancelState> state_;
  std::uint64_t id_ = 0;
};

}  // namespace vorn
