#pragma once
// Day arithmetic on a Calendar that says when a day cannot be formed, instead of wrapping or
// overflowing the time type. Stores and rules that key by day use these.
//
//   auto start = dayStart(calendar, now);                 // nothing past the time type's range
//   auto tomorrow = addingDays(calendar, *start, 1);      // calendar day addition, not 24 h
//   int first = firstWeekday(calendar);                   // 1 = Sunday ... 7 = Saturday

#include <optional>
#include <string>

#include "design/calendar.h"
#include "platform/environment.h"

namespace vorn::design {

// The first instant of the instant's day; nothing when it falls outside the time type.
std::optional<Instant> dayStart(const Calendar& calendar, Instant instant);
// The instant moved by whole calendar days (wall time kept where it exists); nothing when the
// calendar fails or the result falls outside the time type.
std::optional<Instant> addingDays(const Calendar& calendar, Instant instant, int days);
// Whether both instants lie on the same calendar day.
bool isSameDay(const Calendar& calendar, Instant a, Instant b);
// The calendar's first day of the week, 1 = Sunday ... 7 = Saturday (the locale's choice).
int firstWeekday(const Calendar& calendar);
// The zone's offset from UTC at the instant, in seconds (daylight saving included).
int utcOffsetSeconds(const Calendar& calendar, Instant instant);

// The instant moved by a span of seconds, saturating at the time type's ends.
Instant addingSeconds(Instant instant, double seconds);
// |a - b| in seconds, without overflow.
double secondsApart(Instant a, Instant b);

// The ICU locale whose week the user sees: the first of LC_ALL, LC_TIME and LANG that is set;
// "C", "POSIX" or none give ICU's root locale ("").
std::string weekLocale(const platform::EnvironmentLookup& environment);

}  // namespace vorn::design
