/*
 * Collects failed operations as text lines in a bounded queue in memory. record() stamps the line
 * with iso8601() and words it with describe(), then appends it under the mutex. lines() copies the
 * queue under the same mutex, so callers hold a snapshot that later records do not change.
 */
#include "state/root/feedback_log.h"

#include <chrono>
#include <cstdio>

namespace vorn::state {

std::string iso8601(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Rounds down rather than toward zero, which keeps the time of day non-negative before 1970: 1.5
  // s before the epoch becomes -2 s and prints as 1969-12-31T23:59:58Z.
  auto seconds = floor<std::chrono::seconds>(time);
  auto day = floor<days>(seconds);
  year_month_day date{day};
  hh_mm_ss clock{seconds - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                static_cast<long>(clock.seconds().count()));
  return text;
}

std::string FeedbackLog::describe(const client::VornClientError& error) {
  using Kind = client::VornClientError::Kind;
  switch (error.kind()) {
    case Kind::http: return "http " + std::to_string(error.status());
    case Kind::decoding: return "could not decode " + error.typeName();
    case Kind::unauthorized: return "unauthorized";
    case Kind::unreachable: return "unreachable";
    case Kind::timedOut: return "timed out";
    case Kind::cancelled: return "cancelled";
    case Kind::invalidResponse: return "invalid response";
  }
  // Reached when the kind matches none of the cases above.
  return error.what();
}

void FeedbackLog::record(std::string_view area, const client::VornClientError& error) noexcept {
  if (error.is(client::VornClientError::Kind::cancelled)) return;
  try {
    // Built before the lock is taken, so other threads do not wait for the formatting. It sits
    // inside the try because an exception leaving a noexcept function would end the program.
    std::string line = iso8601(clock_.wallNow()) + " native " + std::string(area) + ": " + describe(error);
    std::lock_guard lock(mutex_);
    // Added first and trimmed afterwards: the 81st line pushes out the oldest.
    lines_.push_back(std::move(line));
    while (lines_.size() > capacity) lines_.pop_front();
  } catch (...) {
    // Out of memory: the line is lost, the caller goes on.
  }
}

std::vector<std::string> FeedbackLog::lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

}  // namespace vorn::state
