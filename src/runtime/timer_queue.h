#pragma once
// The pending timers of an executor: ordered by due time, equal times in posting order.
// Not thread-safe: the executor guards it with its own lock.

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/executor.h"

namespace vorn {

class TimerQueue {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  struct Due {
    std::function<void()> fn;
    bool cancelled = false;
  };

  // Adds a timer; true when it is now the earliest one.
  bool add(TimePoint due, std::function<void()> fn, TimerHandle handle) {
    auto it = timers_.emplace(std::make_pair(due, nextSequence_++), Timer{std::move(fn), std::move(handle)}).first;
    return it == timers_.begin();
  }

  // The sequence number the next added timer gets.
  std::uint64_t nextSequence() const { return nextSequence_; }

  // Takes out the earliest timer due by now and added before sequenceLimit (cancelled or not).
  std::optional<Due> takeDue(TimePoint now, std::uint64_t sequenceLimit = std::numeric_limits<std::uint64_t>::max()) {
    for (auto it = timers_.begin(); it != timers_.end() && it->first.first <= now; ++it) {
      if (it->first.second >= sequenceLimit) continue;
      Due due{std::move(it->second.fn), it->second.handle.isCancelled()};
      timers_.erase(it);
      return due;
    }
    return std::nullopt;
  }

  // Drops cancelled timers at the front, moving their functions into dropped (for the caller to
  // release outside its lock), and gives the earliest remaining due time.
  std::optional<TimePoint> nextDue(std::vector<std::function<void()>>* dropped = nullptr) {
    while (!timers_.empty() && timers_.begin()->second.handle.isCancelled()) {
      if (dropped != nullptr) dropped->push_back(std::move(timers_.begin()->second.fn));
      timers_.erase(timers_.begin());
    }
    if (timers_.empty()) return std::nullopt;
    return timers_.begin()->first.first;
  }

  // Whether a timer (cancelled or not) is due by now.
  bool hasDue(TimePoint now) const { return !timers_.empty() && timers_.begin()->first.first <= now; }

  // Timers neither run nor cancelled.
  std::size_t pending() const {
    std::size_t count = 0;
    for (const auto& entry : timers_) {
      if (!entry.second.handle.isCancelled()) ++count;
    }
    return count;
  }

  // Moves every timer out, for the caller to release outside its lock.
  TimerQueue takeAll() {
    TimerQueue all;
    all.timers_.swap(timers_);
    return all;
  }

 private:
  struct Timer {
    std::function<void()> fn;
    TimerHandle handle;
  };
  std::map<std::pair<TimePoint, std::uint64_t>, Timer> timers_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace vorn
