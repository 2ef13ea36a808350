#pragma once
// FeedbackLog: the last 80 lines about failed store operations, sent along with feedback
// reports. Any thread.
//
//   feedback.record("contacts", error);   // "2026-01-05T09:00:00Z native contacts: http 500"

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "client/vorn_client_error.h"
#include "runtime/clock.h"

namespace vorn::state {

class FeedbackLog {
 public:
  static constexpr std::size_t capacity = 80;

  explicit FeedbackLog(const VornClock& clock) : clock_(clock) {}
  FeedbackLog(const FeedbackLog&) = delete;
  FeedbackLog& operator=(const FeedbackLog&) = delete;

  // One line of the clock's time (ISO 8601, UTC), " native ", the area, ": " and the error's
  // description; a cancellation is not recorded. Never fails.
  void record(std::string_view area, const client::VornClientError& error) noexcept;
  // "http 500", "could not decode <reason>", "unauthorized", "unreachable", "timed out",
  // "cancelled", "invalid response".
  static std::string describe(const client::VornClientError& error);
  // Oldest first.
  std::vector<std::string> lines() const;

 private:
  const VornClock& clock_;
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
};

// Wall time as "YYYY-MM-DDTHH:MM:SSZ".
std::string iso8601(std::chrono::system_clock::time_point time);

}  // namespace vorn::state
