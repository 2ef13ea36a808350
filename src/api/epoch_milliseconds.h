#pragma once
// Milliseconds since 1970-01-01 00:00 UTC, the unit of every timestamp on the wire: the time's
// offset from the epoch in milliseconds, rounded to the nearest integer, halves away from zero.

#include <chrono>
#include <cmath>
#include <cstdint>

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

}  // namespace vorn
