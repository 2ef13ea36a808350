#pragma once
// Milliseconds since 1970-01-01 00:00 UTC, the unit of every timestamp on the wire: the time's
// offset from the epoch in milliseconds, rounded to the nearest integer, halves away from zero.
// timeFromEpochMilliseconds is the way back, checked: a wire value the time type cannot hold
// gives nothing (clampedTimeFromEpochMilliseconds: the nearest end of the range).

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace vorn {

template <class Duration>
std::int64_t epochMilliseconds(std::chrono::time_point<std::chrono::system_clock, Duration> time) {
  using namespace std::chrono;
  const auto sinceEpoch = time.time_since_epoch();
  if constexpr (std::ratio_less_equal_v<typename Duration::period, std::milli> &&
                std::is_integral_v<typename Duration::rep>) {
    const auto fine = duration_cast<duration<std::int64_t, typename Duration::period>>(sinceEpoch).count();
    constexpr std::int64_t perMilli = std::ratio_divide<std::milli, typename Duration::period>::num /
                                      std::ratio_divide<std::milli, typename Duration::period>::den;
    std::int64_t whole = fine / perMilli;
    const std::int64_t rest = fine % perMilli;
    if (2 * rest >= perMilli) ++whole;
    if (2 * rest <= -perMilli) --whole;
    return whole;
  } else {
    return std::llround(duration<double, std::milli>(sinceEpoch).count());
  }
}

// The system time `milliseconds` after the epoch; nothing when the time point cannot hold it.
inline std::optional<std::chrono::system_clock::time_point> timeFromEpochMilliseconds(std::int64_t milliseconds) {
  using namespace std::chrono;
  using Rep = system_clock::duration::rep;
  using Ticks = std::ratio_divide<std::milli, system_clock::period>;
  static_assert(Ticks::den == 1, "the system clock counts at least milliseconds");
  constexpr Rep perMilli = static_cast<Rep>(Ticks::num);
  if (milliseconds > std::numeric_limits<Rep>::max() / perMilli ||
      milliseconds < std::numeric_limits<Rep>::min() / perMilli) {
    return std::nullopt;
  }
  return system_clock::time_point(system_clock::duration(static_cast<Rep>(milliseconds) * perMilli));
}

// The same, clamped to the time point's range: for comparisons, where a time too far off to hold
// still lies before or after every other.
inline std::chrono::system_clock::time_point clampedTimeFromEpochMilliseconds(std::int64_t milliseconds) {
  using std::chrono::system_clock;
  if (auto time = timeFromEpochMilliseconds(milliseconds)) return *time;
  return milliseconds < 0 ? system_clock::time_point::min() : system_clock::time_point::max();
}

}  // namespace vorn
