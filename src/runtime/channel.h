#pragma once
// Channels: a producer on any thread feeds values to one consumer task.
//
//   auto [tx, rx] = makeChannel<std::string>(BufferPolicy::unbounded());
//   tx.onTermination(executor, [](ChannelEnd why) { /* consumer stopped, or the producer finished */ });
//   tx.send("line");  tx.finish();  // or tx.fail(std::make_exception_ptr(error))
//
//   while (auto line = co_await rx.next()) { ... }   // std::nullopt after finish();
//                                                    // fail()'s exception is thrown once
//
// BufferPolicy::keepNewest(n) keeps the newest n undelivered values (older ones are dropped).
// The consumer stops when its Receiver is destroyed, when it calls stop(), or when its task is
// cancelled while waiting in next() (which then throws CancelledError); from then on send()
// returns false and buffered values are discarded. The termination callback runs once, posted to
// the executor it was given (never on the producer's thread, and not at all once that executor
// is gone): with ChannelEnd::finished after finish()/fail(), with ChannelEnd::cancelled when the
// consumer stopped first. A default Sender has no channel: its methods throw std::logic_error.

#include <cassert>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "runtime/task.h"

namespace vorn {

struct BufferPolicy {
  std::size_t limit = 0;  // 0: unbounded
  static BufferPolicy unbounded() { return {}; }
  static BufferPolicy keepNewest(std::size_t count) { return {count == 0 ? 1 : count}; }
};

enum class ChannelEnd { finished, cancelled };

namespace detail {

template <class T>
class ChannelState {
 public:
  explicit ChannelState(BufferPolicy policy) : policy_(policy) {}

  bool send(T value) {
    std::shared_ptr<Resumer> waiter;
    {
      std::lock_guard lock(mutex_);
      if (closed_ || stopped_) return false;
      if (policy_.limit != 0 && buffer_.size() >= policy_.limit) buffer_.pop_front();
      buffer_.push_back(std::move(value));
      waiter = std::move(waiter_);
    }
    if (waiter) waiter->fire(false);
    return true;
  }

  void close(std::exception_ptr error) {
    std::shared_ptr<Resumer> waiter;
    std::function<void(ChannelEnd)> callback;
    {
      std::lock_guard lock(mutex_);
      if (closed_ || stopped_) return;
      closed_ = true;
      error_ = std::move(error);
      waiter = std::move(waiter_);
      callback = std::move(onTermination_);
    }
    if (waiter) waiter->fire(false);
    if (callback) callback(ChannelEnd::finished);
  }

  void stop() {
    std::function<void(ChannelEnd)> callback;
    std::deque<T> dropped;
    {
      std::lock_guard lock(mutex_);
      if (stopped_) return;
      stopped_ = true;
      waiter_.reset();
      dropped.swap(buffer_);
      if (!closed_) callback = std::move(onTermination_);
      onTermination_ = nullptr;
    }
    if (callback) callback(ChannelEnd::cancelled);
  }

  void setOnTermination(const std::shared_ptr<ExecutorCore>& core, std::function<void(ChannelEnd)> callback) {
    // Runs on the executor; a callback dropped with the executor is released where it was dropped.
    auto posted = [core, callback = std::move(callback)](ChannelEnd end) mutable {
      core->post([callback = std::move(callback), end] { callback(end); });
    };
    std::optional<ChannelEnd> already;
    {
      std::lock_guard lock(mutex_);
      if (closed_) {
        already = ChannelEnd::finished;
      } else if (stopped_) {
        already = ChannelEnd::cancelled;
      } else {
        onTermination_ = std::move(posted);
        return;
      }
    }
    posted(*already);
  }

  bool isEnded() const {
    std::lock_guard lock(mutex_);
    return closed_ || stopped_;
  }

  // Consumer side. True when next() can complete without waiting.
  bool readyOrWait(std::shared_ptr<Resumer> waiter) {
    std::lock_guard lock(mutex_);
    if (!buffer_.empty() || closed_ || stopped_) return true;
    assert(!waiter_ && "a channel has one consumer");
    waiter_ = std::move(waiter);
    return false;
  }

  std::optional<T> take() {
    std::lock_guard lock(mutex_);
    if (!buffer_.empty()) {
      std::optional<T> value(std::move(buffer_.front()));
      buffer_.pop_front();
      return value;
    }
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    return std::nullopt;
  }

 private:
  BufferPolicy policy_;
  mutable std::mutex mutex_;
  std::deque<T> buffer_;
  bool closed_ = false;   // finished or failed by the producer
  bool stopped_ = false;  // the consumer stopped
  std::exception_ptr error_;
  std::shared_ptr<Resumer> waiter_;
  std::function<void(ChannelEnd)> onTermination_;
};

}  // namespace detail

// The producer's end. Copyable; every method is thread-safe.
template <class T>
class Sender {
 public:
  Sender() = default;
  explicit Sender(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}

  // False once the channel has ended (the value is dropped).
  bool send(T value) const { return checked().send(std::move(value)); }
  void finish() const { checked().close(nullptr); }
  void fail(std::exception_ptr error) const { checked().close(std::move(error)); }
  // callback(why) runs once on `executor` when the channel ends (see the top of this file).
  void onTermination(Executor& executor, std::function<void(ChannelEnd)> callback) const {
    checked().setOnTermination(executor.core(), std::move(callback));
  }
  bool isEnded() const { return checked().isEnded(); }
  explicit operator bool() const { return static_cast<bool>(state_); }

 private:
  detail::ChannelState<T>& checked() const {
    if (!state_) throw std::logic_error("Sender: a default sender has no channel");
    return *state_;
  }
  std::shared_ptr<detail::ChannelState<T>> state_;
};

// The consumer's end, used from one task at a time. Destroying it stops the channel.
template <class T>
class Receiver {
 public:
  Receiver() = default;
  explicit Receiver(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
  Receiver(Receiver&&) noexcept = default;
  Receiver& operator=(Receiver&& other) noexcept {
    if (this != &other) {
      stop();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  ~Receiver() { stop(); }

  void stop() {
    if (state_) state_->stop();
  }

  class NextAwaiter : public detail::WaitAwaiter<NextAwaiter> {
   public:
    explicit NextAwaiter(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
    bool startWait(const std::shared_ptr<detail::Resumer>& resumer) { return !state_->readyOrWait(resumer); }
    std::optional<T> await_resume() {
      if (this->endWait()) {
        state_->stop();
        throw CancelledError();
      }
      return state_->take();
    }

   private:
    std::shared_ptr<detail::ChannelState<T>> state_;
  };

  // The next value; std::nullopt once the producer finished (or the consumer stopped).
  [[nodiscard]] NextAwaiter next() {
    if (!state_) throw std::logic_error("Receiver: a default receiver has no channel");
    return NextAwaiter(state_);
  }

 private:
  std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T>
struct Channel {
  Sender<T> sender;
  Receiver<T> receiver;
};

template <class T>
Channel<T> makeChannel(BufferPolicy policy = BufferPolicy::unbounded()) {
  auto state = std::make_shared<detail::ChannelState<T>>(policy);
  return Channel<T>{Sender<T>(state), Receiver<T>(state)};
}

}  // namespace vorn
