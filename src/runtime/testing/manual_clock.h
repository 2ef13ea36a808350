#pragma once
// A clock for tests: time moves only when the test says so.
//
//   ManualExecutor executor;
//   ManualClock clock(executor);            // wall time starts at 2026-01-05 09:00:00 UTC
//   clock.advance(std::chrono::seconds(5)); // wall and monotonic move together; due sleeps fire
//   clock.setWall(someTime);                // the wall clock jumps; monotonic time does not
//
// Sleeps are timers of the executor, so advancing the clock or the executor is the same.

#include <chrono>
#include <functional>

#include "runtime/clock.h"
#include <memory>
#include <vector>

#include "runtime/testing/manual_executor.h"

namespace vorn {

class ManualClock final : public VornClock {
 public:
  // 2026-01-05 09:00:00 UTC, a Monday.
  static constexpr std::chrono::system_clock::time_point defaultWallStart() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1767603600));
  }

  explicit ManualClock(ManualExecutor& executor,
                       std::chrono::system_clock::time_point wallStart = defaultWallStart())
      : executor_(executor), monotonicStart_(executor.now()), wallStart_(wallStart) {}

  std::chrono::system_clock::time_point wallNow() const override {
    return wallStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(executor_.now() - monotonicStart_);
  }
  std::chrono::steady_clock::time_point monotonicNow() const override { return executor_.now(); }
  TimerHandle schedule(std::chrono::nanoseconds delay, std::function<void()> fn) override {
    return executor_.postAfter(delay, std::move(fn));
  }

  void advance(std::chrono::nanoseconds delay) { executor_.advance(delay); }

  // The continuous clock counts suspended time; a suspend moves it alone and fires the
  // continuous timers it made due.
  std::chrono::nanoseconds continuousNow() const override {
    return executor_.now().time_since_epoch() + suspended_;
  }
  TimerHandle scheduleContinuous(std::chrono::nanoseconds delay, std::function<void()> fn) override {
    auto entry = std::make_shared<ContinuousEntry>(ContinuousEntry{continuousNow() + delay, std::move(fn), false, {}});
    continuous_.push_back(entry);
    TimerHandle handle = executor_.postAfter(delay, [entry] { fireOnce(*entry); });
    entry->handle = handle;
    return handle;
  }
  void suspend(std::chrono::nanoseconds duration) {
    suspended_ += duration;
    const auto now = continuousNow();
    std::vector<std::shared_ptr<ContinuousEntry>> keep;
    for (auto& entry : continuous_) {
      if (entry->fired || entry->handle.isCancelled()) continue;
      if (entry->deadline <= now) {
        executor_.post([entry] { fireOnce(*entry); });
      } else {
        keep.push_back(entry);
      }
    }
    continuous_ = std::move(keep);
  }
  void setWall(std::chrono::system_clock::time_point wall) {
    wallStart_ = wall;
    monotonicStart_ = executor_.now();
  }
  ManualExecutor& executor() { return executor_; }

 private:
  struct ContinuousEntry {
    std::chrono::nanoseconds deadline;
    std::function<void()> fn;
    bool fired = false;
    TimerHandle handle;
  };
  static void fireOnce(ContinuousEntry& entry) {
    if (entry.fired || entry.handle.isCancelled()) return;
    entry.fired = true;
    entry.fn();
  }

  ManualExecutor& executor_;
  std::chrono::nanoseconds suspended_{0};
  std::vector<std::shared_ptr<ContinuousEntry>> continuous_;
  std::chrono::steady_clock::time_point monotonicStart_;
  std::chrono::system_clock::time_point wallStart_;
};

}  // namespace vorn
