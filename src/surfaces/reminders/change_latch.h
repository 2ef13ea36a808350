#pragma once
// A one-shot latch a task can await: opened once, from any thread.
//
//   auto latch = ChangeLatch::watching(navigator.summonCount);   // opens on the first change
//   co_await latch->wait();
//
// The waiter is resumed outside the lock. Cancelling the waiting task opens the latch (the wait
// then throws CancelledError). One task waits on a latch.

#include <memory>
#include <mutex>

#include "runtime/observable.h"
#include "runtime/task.h"

namespace vorn::surfaces::reminders {

class ChangeLatch : public std::enable_shared_from_this<ChangeLatch> {
 public:
  // A closed latch that opens on the first change of `value` (main thread).
  template <class T>
  static std::shared_ptr<ChangeLatch> watching(Observable<T>& value) {
    auto latch = std::make_shared<ChangeLatch>();
    latch->watch_ = value.observe([weak = std::weak_ptr<ChangeLatch>(latch)](const T&) {
      if (auto strong = weak.lock()) strong->open();
    });
    return latch;
  }

  void open() {
    std::shared_ptr<detail::Resumer> waiter;
    {
      std::lock_guard lock(mutex_);
      opened_ = true;
      waiter = std::move(waiter_);
      waiter_.reset();
    }
    if (waiter) waiter->fire(false);
  }

  bool isOpen() const {
    std::lock_guard lock(mutex_);
    return opened_;
  }

  class WaitAwaiter : public detail::WaitAwaiter<WaitAwaiter> {
   public:
    explicit WaitAwaiter(std::shared_ptr<ChangeLatch> latch) : latch_(std::move(latch)) {}
    bool startWait(const std::shared_ptr<detail::Resumer>& resumer) {
      std::lock_guard lock(latch_->mutex_);
      if (latch_->opened_) return false;
      latch_->waiter_ = resumer;
      return true;
    }
    void await_resume() {
      if (this->endWait()) {
        latch_->open();
        throw CancelledError();
      }
    }

   private:
    std::shared_ptr<ChangeLatch> latch_;
  };

  [[nodiscard]] WaitAwaiter wait() { return WaitAwaiter(shared_from_this()); }

 private:
  mutable std::mutex mutex_;
  bool opened_ = false;
  std::shared_ptr<detail::Resumer> waiter_;
  Connection watch_;
};

}  // namespace vorn::surfaces::reminders
