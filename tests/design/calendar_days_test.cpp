/*
 * Checks day arithmetic on calendars with real zones, the limits of the time type, and the first
 * weekday taken from environment variables. Days are stepped by the local calendar, so their
 * length in hours varies. The locale cases run the whole path from variables to locale name to
 * calendar.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "design/calendar_days.h"

namespace vorn::design {
namespace {

using namespace std::chrono;

TEST(CalendarDays, DayStartsAndCalendarDaysAcrossClockChanges) {
  Calendar berlin("Europe/Berlin", "de_DE");
  Instant spring = *berlin.date(2026, 3, 29, 12);
  Instant start = *dayStart(berlin, spring);
  EXPECT_EQ(start, *berlin.date(2026, 3, 29));
  // Berlin skips an hour on this day, so the next midnight comes after 23 hours.
  EXPECT_EQ(*addingDays(berlin, start, 1) - start, hours(23));
  Instant autumn = *berlin.date(2026, 10, 25);
  EXPECT_EQ(*addingDays(berlin, autumn, 1) - autumn, hours(25));
  EXPECT_EQ(*addingDays(berlin, autumn, -1), *berlin.date(2026, 10, 24));
  // The day lasts 25 hours: 24 hours after midnight it is 23:00 on the same date.
  EXPECT_TRUE(isSameDay(berlin, autumn, autumn + hours(24)));
  EXPECT_FALSE(isSameDay(berlin, autumn, autumn + hours(25)));
  EXPECT_EQ(utcOffsetSeconds(berlin, autumn), 7200);
  EXPECT_EQ(utcOffsetSeconds(berlin, autumn + hours(24)), 3600);
}

TEST(CalendarDays, WhatTheTimeTypeCannotHoldIsNothing) {
  Calendar utc("UTC");
  Instant last = Instant::max();
  EXPECT_EQ(addingDays(utc, last, 1), std::nullopt);
  EXPECT_EQ(addingDays(utc, Instant::min(), -1), std::nullopt);
  EXPECT_TRUE(dayStart(utc, last).has_value());
  // The last instant falls at 23:47 UTC, so its day has a start but the next midnight is out of
  // range.
  EXPECT_EQ(addingDays(utc, *dayStart(utc, last), 1), std::nullopt);
  // Seconds clamp to the limit, where days give nothing.
  EXPECT_EQ(addingSeconds(last, 1), Instant::max());
  EXPECT_EQ(addingSeconds(Instant::min(), -1e30), Instant::min());
  EXPECT_EQ(addingSeconds(Instant{}, 1.5), Instant{} + milliseconds(1500));
  // The span is twice what the duration can count, so it has to be taken in floating point.
  EXPECT_DOUBLE_EQ(secondsApart(Instant::min(), Instant::max()) / 1e9,
                   2.0 * static_cast<double>(Instant::duration::max().count()) / 1e18);
}

TEST(CalendarDays, FirstWeekdayFromTheLocaleOfTheWeek) {
  auto environment = [](std::map<std::string, std::string, std::less<>> values) {
    return platform::fixedEnvironment(std::move(values));
  };
  struct Row {
    std::map<std::string, std::string, std::less<>> variables;
    std::string locale;
    int firstWeekday;
  };
  for (const Row& row : {
           // LC_ALL goes before LC_TIME and LANG. Weekdays count from Sunday as 1, so 2 is Monday
           // and 7 Saturday.
           Row{{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "de_DE", 2},
           Row{{{"LC_TIME", "en_US.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "en_US", 1},
           Row{{{"LANG", "ar_EG.UTF-8"}}, "ar_EG", 7},
           // ICU's root locale, which counts weeks from Sunday.
           Row{{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "", 1},
           Row{{{"LANG", "POSIX"}}, "", 1},
           Row{{}, "", 1},
       }) {
    std::string locale = weekLocale(environment(row.variables));
    EXPECT_EQ(locale, row.locale);
    EXPECT_EQ(firstWeekday(Calendar("UTC", locale)), row.firstWeekday) << row.locale;
    EXPECT_EQ(Calendar("UTC", locale).type(), "gregorian");
  }
}

}  // namespace
}  // namespace vorn::design
