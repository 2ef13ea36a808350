/*
 * Does day arithmetic on a clone of the calendar's ICU object, so the caller's Calendar keeps its
 * position and its remembered day. dayStart and addingDays take the same path: `at` clones and
 * sets the time, the fields change, and timeOf returns an instant or nothing. The functions on
 * seconds need no calendar and work on the time type directly.
 */
#include "design/calendar_days.h"

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

#include "design/calendar_source.h"

namespace vorn::design {
namespace {

using Nanos = std::chrono::nanoseconds;

UDate toUDate(Instant instant) {
  auto nanos = std::chrono::duration_cast<Nanos>(instant.time_since_epoch()).count();
  return static_cast<UDate>(nanos) / 1e6;
}

// Milliseconds from ICU as an instant, when the time type holds them.
std::optional<Instant> fromUDate(UDate millis) {
  if (!std::isfinite(millis)) return std::nullopt;
  // With nanosecond ticks this is about 9.22e12 ms, in the year 2262. Beyond it the result of
  // llround would not fit.
  constexpr double limit = static_cast<double>(std::numeric_limits<Instant::rep>::max()) / 1e6;
  // One millisecond of slack keeps the rounded value inside the range.
  if (millis >= limit - 1 || millis <= -limit + 1) return std::nullopt;
  auto nanos = std::chrono::nanoseconds(std::llround(millis * 1e6));
  return Instant(std::chrono::duration_cast<Instant::duration>(nanos));
}

std::unique_ptr<icu::Calendar> at(const Calendar& calendar, Instant instant) {
  std::unique_ptr<icu::Calendar> copy(calendar.icuCalendar().clone());
  UErrorCode status = U_ZERO_ERROR;
  copy->setTime(toUDate(instant), status);
  if (U_FAILURE(status)) return nullptr;
  return copy;
}

std::optional<Instant> timeOf(icu::Calendar& calendar) {
  UErrorCode status = U_ZERO_ERROR;
  UDate millis = calendar.getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return fromUDate(millis);
}

}  // namespace

std::optional<Instant> dayStart(const Calendar& calendar, Instant instant) {
  auto copy = at(calendar, instant);
  if (!copy) return std::nullopt;
  // The clone keeps the wall-time options set in Calendar, so a skipped midnight gives the next
  // existing time.
  copy->set(UCAL_HOUR_OF_DAY, 0);
  copy->set(UCAL_MINUTE, 0);
  copy->set(UCAL_SECOND, 0);
  copy->set(UCAL_MILLISECOND, 0);
  return timeOf(*copy);
}

std::optional<Instant> addingDays(const Calendar& calendar, Instant instant, int days) {
  auto copy = at(calendar, instant);
  if (!copy) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  copy->add(UCAL_DATE, days, status);
  if (U_FAILURE(status)) return std::nullopt;
  return timeOf(*copy);
}

bool isSameDay(const Calendar& calendar, Instant a, Instant b) {
  auto first = dayStart(calendar, a);
  // Two empty optionals compare equal, so without the first test two instants whose days cannot be
  // formed would count as one day.
  return first && first == dayStart(calendar, b);
}

int firstWeekday(const Calendar& calendar) { return static_cast<int>(calendar.icuCalendar().getFirstDayOfWeek()); }

int utcOffsetSeconds(const Calendar& calendar, Instant instant) {
  int32_t raw = 0;
  int32_t daylight = 0;
  UErrorCode status = U_ZERO_ERROR;
  // `false` says that the time is UTC and not local. Berlin in summer gives 3,600,000 + 3,600,000
  // ms, hence 7200.
  calendar.icuCalendar().getTimeZone().getOffset(toUDate(instant), false, raw, daylight, status);
  if (U_FAILURE(status)) return 0;
  return (raw + daylight) / 1000;
}

Instant addingSeconds(Instant instant, double seconds) {
  using Rep = Instant::rep;
  constexpr double ticksPerSecond = static_cast<double>(Instant::period::den) / static_cast<double>(Instant::period::num);
  const double ticks = seconds * ticksPerSecond;
  // NaN fails both comparisons below and would reach llround, so it leaves the instant unmoved.
  if (std::isnan(ticks)) return instant;
  constexpr double limit = static_cast<double>(std::numeric_limits<Rep>::max());  // 2^63
  Rep delta = ticks >= limit    ? std::numeric_limits<Rep>::max()
              : ticks <= -limit ? std::numeric_limits<Rep>::min()
                                : static_cast<Rep>(std::llround(ticks));
  Rep moved = 0;
  if (__builtin_add_overflow(instant.time_since_epoch().count(), delta, &moved)) {
    // The sum can overflow only in the direction of delta, so its sign names the end to stop at.
    return delta > 0 ? Instant::max() : Instant::min();
  }
  return Instant(Instant::duration(moved));
}

double secondsApart(Instant a, Instant b) {
  using Seconds = std::chrono::duration<double>;
  // Each side becomes a double before the subtraction, since the difference of two far-apart tick
  // counts could overflow.
  return std::fabs(std::chrono::duration_cast<Seconds>(a.time_since_epoch()).count() -
                   std::chrono::duration_cast<Seconds>(b.time_since_epoch()).count());
}

std::string weekLocale(const platform::EnvironmentLookup& environment) {
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    auto value = environment(name);
    // An empty variable counts as unset, and the next one is tried.
    if (!value || value->empty()) continue;
    std::string locale = icuLocaleFromPosix(*value);
    // A value that maps to en_US_POSIX ends the search with the root locale; later variables are
    // not consulted.
    return locale == "en_US_POSIX" ? std::string() : locale;
  }
  return {};
}

}  // namespace vorn::design
