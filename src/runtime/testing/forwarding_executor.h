#pragma once
// A ManualExecutor seen through another executor whose loop may not wait on descriptors
// (watchReadable gives null unless `watches`), for comparing the two ways a component can wait.
// Counts the posts made from threads other than the one that made it.
//
//   ManualExecutor executor;
//   ForwardingExecutor unwatched(executor, /*watches=*/false);
//   CurlHttpTransport transport(unwatched);   // reads its sockets on its own thread
//   executor.runUntil(...);                   // runs what reaches either

#include <atomic>
#include <thread>

#include "runtime/testing/manual_executor.h"

namespace vorn {

class ForwardingExecutor final : public Executor, public DescriptorWaits {
 public:
  ForwardingExecutor(ManualExecutor& inner, bool watches) : inner_(inner), watches_(watches) {}
  ~ForwardingExecutor() override {
    closeCore();
    destroyPendingTasks();
  }

  void post(std::function<void()> fn) override {
    if (std::this_thread::get_id() != owner_) postsFromOtherThreads.fetch_add(1, std::memory_order_relaxed);
    inner_.post(std::move(fn));
  }
  TimerHandle postAfter(std::chrono::nanoseconds delay, std::function<void()> fn) override {
    return inner_.postAfter(delay, std::move(fn));
  }
  std::unique_ptr<ReadableWatch> watchReadable(int fd, std::function<void()> ready) override {
    return watches_ ? inner_.watchReadable(fd, std::move(ready)) : nullptr;  // null: not watched
  }

  std::atomic<int> postsFromOtherThreads{0};

 private:
  ManualExecutor& inner_;
  const bool watches_;
  const std::thread::id owner_ = std::this_thread::get_id();
};

}  // namespace vorn
