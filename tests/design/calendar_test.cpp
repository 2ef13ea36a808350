/*
 * Checks the calendar that turns instants into local days and wall times, and the source that
 * picks its zone and locale from the system. Expected instants are written in UTC, so
 * daylight-saving gaps and repeats show up as exact offsets. Several cases reuse, copy or reassign
 * one calendar, because it may remember the day it last worked on and that memory must not change
 * an answer or an equality. The source cases use a fixed environment and a temporary link in place
 * of the machine's own settings.
 */
#include "design/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "design/calendar_source.h"

namespace vorn::design {
namespace {

using namespace std::chrono;

// Goes through chrono alone, so expected values do not depend on the calendar under test.
Instant utc(year_month_day day, int hour = 0, int minute = 0, int second = 0) {
  return sys_days(day) + hours(hour) + minutes(minute) + seconds(second);
}

TEST(CalendarTest, WallTimeOfADay) {
  struct Case {
    const char* name;
    const char* zone;
    Instant day;
    int h, m, s;
    // Empty when the calendar must refuse the time.
    std::optional<Instant> expected;
  };
  const Case cases[] = {
      {"plain", "Europe/Berlin", utc(2025y / June / 10, 12), 18, 30, 15, utc(2025y / June / 10, 16, 30, 15)},
      {"last second", "UTC", utc(2025y / June / 10, 1), 23, 59, 59, utc(2025y / June / 10, 23, 59, 59)},
      {"midnight", "UTC", utc(2025y / June / 10, 22), 0, 0, 0, utc(2025y / June / 10)},
      // 02:00 to 03:00 does not exist on 30 March in Berlin: the next existing time is 03:00 CEST.
      {"skipped", "Europe/Berlin", utc(2025y / March / 30, 12), 2, 30, 0, utc(2025y / March / 30, 1)},
      {"first after the gap", "Europe/Berlin", utc(2025y / March / 30, 12), 3, 0, 0, utc(2025y / March / 30, 1)},
      // 02:30 happens twice on 26 October: the first is still summer time.
      {"repeated", "Europe/Berlin", utc(2025y / October / 26, 12), 2, 30, 0, utc(2025y / October / 26, 0, 30)},
      {"after the repeat", "Europe/Berlin", utc(2025y / October / 26, 12), 3, 0, 0, utc(2025y / October / 26, 2)},
      // No roll-over: "12:75" is no time.
      {"minute 75", "UTC", utc(2025y / June / 10), 12, 75, 0, std::nullopt},
      {"hour 24", "UTC", utc(2025y / June / 10), 24, 0, 0, std::nullopt},
      {"second 60", "UTC", utc(2025y / June / 10), 12, 0, 60, std::nullopt},
      {"negative", "UTC", utc(2025y / June / 10), -1, 0, 0, std::nullopt},
  };
  // The instant only selects the local day. In the plain case 12:00 UTC lies on 10 June in Berlin,
  // where 18:30:15 summer time is 16:30:15 UTC.
  for (const auto& c : cases) {
    EXPECT_EQ(Calendar(c.zone).wallTime(c.day, c.h, c.m, c.s), c.expected) << c.name;
  }
}

TEST(CalendarTest, DatesRefuseDaysAndMonthsThatDoNotExist) {
  Calendar utcCalendar("UTC");
  EXPECT_EQ(utcCalendar.date(2024, 2, 29, 8), utc(2024y / February / 29, 8));
  EXPECT_EQ(utcCalendar.date(2025, 2, 29), std::nullopt);
  EXPECT_EQ(utcCalendar.date(2025, 13, 1), std::nullopt);
  EXPECT_EQ(utcCalendar.date(2025, 0, 1), std::nullopt);
  EXPECT_EQ(utcCalendar.date(2025, 4, 31), std::nullopt);
  // The same numbers name a real time in UTC but fall into Berlin's gap, where the next existing
  // time, 03:00 CEST, is 01:00 UTC.
  EXPECT_EQ(utcCalendar.date(2025, 3, 30, 2, 30), utc(2025y / March / 30, 2, 30));
  EXPECT_EQ(Calendar("Europe/Berlin").date(2025, 3, 30, 2, 30), utc(2025y / March / 30, 1));
}

TEST(CalendarTest, StartOfDaySkippedMidnightIsTheFirstExistingTime) {
  // Santiago moved from 00:00 -04 to 01:00 -03 on 8 September 2024.
  Calendar santiago("America/Santiago");
  // 16:00 UTC is 13:00 local on that day; its first moment is 04:00 UTC, which the clock shows as
  // 01:00, so code must not expect hour 0 at a day's start.
  EXPECT_EQ(santiago.startOfDay(utc(2024y / September / 8, 16)), utc(2024y / September / 8, 4));
  EXPECT_EQ(santiago.components(utc(2024y / September / 8, 4)).hour, 1);
  // 16:00 UTC is already 01:00 on 11 June in Tokyo, a day that began at 15:00 UTC on the 10th.
  EXPECT_EQ(Calendar("Asia/Tokyo").startOfDay(utc(2025y / June / 10, 16)), utc(2025y / June / 10, 15));
}

// One calendar answers many questions in a row, as a list's recompute asks; what it remembers of
// one day must not leak into the answer for another day, zone or copy.
TEST(CalendarTest, SameDayAndDayDifferenceAcrossManyQuestions) {
  struct Case {
    const char* name;
    const char* zone;
    Instant a;
    Instant b;
    bool same;
    int difference;  // from a to b
  };
  // The difference counts local midnights crossed, not spans of 24 hours: one second over midnight
  // gives 1, and the last case gives 7 although it spans six days and 13 hours.
  const Case cases[] = {
      {"same hour", "UTC", utc(2025y / June / 10, 9), utc(2025y / June / 10, 9, 30), true, 0},
      {"last second and midnight", "UTC", utc(2025y / June / 10, 23, 59, 59), utc(2025y / June / 11), false, 1},
      {"the day before", "UTC", utc(2025y / June / 11), utc(2025y / June / 10, 23, 59, 59), false, -1},
      {"midnight in Tokyo", "Asia/Tokyo", utc(2025y / June / 10, 14, 59, 59), utc(2025y / June / 10, 15), false, 1},
      {"one Tokyo day", "Asia/Tokyo", utc(2025y / June / 10, 15), utc(2025y / June / 11, 14, 59, 59), true, 0},
      {"23 hours in spring", "Europe/Berlin", utc(2025y / March / 29, 23), utc(2025y / March / 30, 21, 59), true, 0},
      {"after the short day", "Europe/Berlin", utc(2025y / March / 30, 21, 59), utc(2025y / March / 30, 22), false, 1},
      {"25 hours in autumn", "Europe/Berlin", utc(2025y / October / 25, 22), utc(2025y / October / 26, 22, 59), true, 0},
      {"skipped midnight", "America/Santiago", utc(2024y / September / 8, 4), utc(2024y / September / 9, 2, 59), true, 0},
      {"a week ahead", "UTC", utc(2025y / June / 10, 12), utc(2025y / June / 17, 1), false, 7},
  };
  Calendar shared("UTC");
  // The second round meets a shared calendar that has already answered for the other UTC days, so
  // the first cases are asked again with a different history.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Calendar calendar(c.zone);
      if (std::string_view(c.zone) == "UTC") calendar = shared;  // one calendar across the UTC cases
      EXPECT_EQ(calendar.sameDay(c.a, c.b), c.same);
      // Asking in the opposite order lets either instant be the one answered from memory.
      EXPECT_EQ(calendar.sameDay(c.b, c.a), c.same);
      EXPECT_EQ(calendar.dayDifference(c.a, c.b), c.difference);
      EXPECT_EQ(calendar.dayDifference(c.b, c.a), -c.difference);
      // Copied back so that whatever these questions left in the calendar reaches the next UTC
      // case.
      if (std::string_view(c.zone) == "UTC") shared = calendar;
    }
  }
  // A day remembered in one zone is not the day in another: 14:00 and 20:00 UTC are one day in
  // UTC and two in Tokyo.
  Calendar tokyo("Asia/Tokyo");
  EXPECT_FALSE(tokyo.sameDay(utc(2025y / June / 10, 14), utc(2025y / June / 10, 20)));
  EXPECT_TRUE(tokyo.sameDay(utc(2025y / June / 10, 16), utc(2025y / June / 10, 20)));
  // The new zone must not inherit Tokyo's day, which would split these two instants.
  EXPECT_TRUE(tokyo.withTimeZone("UTC").sameDay(utc(2025y / June / 10, 14), utc(2025y / June / 10, 20)));
  tokyo = Calendar("UTC");
  EXPECT_TRUE(tokyo.sameDay(utc(2025y / June / 10, 14), utc(2025y / June / 10, 20)));
  // Tokyo's 11 June runs from 15:00 UTC on the 10th to 15:00 UTC on the 11th and holds both
  // instants, so a day kept through the assignment would wrongly answer true.
  EXPECT_FALSE(tokyo.sameDay(utc(2025y / June / 11, 2), utc(2025y / June / 10, 20)));
  Calendar copied(Calendar("Asia/Tokyo"));
  EXPECT_EQ(copied.dayDifference(utc(2025y / June / 10, 14), utc(2025y / June / 10, 20)), 1);
}

TEST(CalendarTest, ComponentsAndZones) {
  Calendar tokyo("Asia/Tokyo");
  // 20:15:07 UTC is 05:15:07 the next morning in Tokyo. The fourth field is the weekday counted
  // from Sunday as 1, so Tuesday is 3.
  EXPECT_EQ(tokyo.components(utc(2025y / March / 3, 20, 15, 7)), (CalendarComponents{2025, 3, 4, 3, 5, 15, 7}));
  EXPECT_EQ(tokyo.withTimeZone("UTC").components(utc(2025y / March / 3, 20)).day, 3);
  EXPECT_EQ(tokyo.timeZone(), "Asia/Tokyo");
  Calendar copy = tokyo;
  // Changing the copy's zone must leave the calendar it was copied from alone.
  copy = copy.withTimeZone("Europe/Berlin");
  EXPECT_EQ(tokyo.timeZone(), "Asia/Tokyo");
  EXPECT_EQ(copy.timeZone(), "Europe/Berlin");
  EXPECT_TRUE(Calendar::isKnownTimeZone("Europe/Berlin"));
  EXPECT_FALSE(Calendar::isKnownTimeZone("Mars/Olympus"));
  // An unknown zone computes as UTC, so the hour stays 20.
  EXPECT_EQ(Calendar("Mars/Olympus").components(utc(2025y / March / 3, 20)).hour, 20);
  // Keeps the local time, not the elapsed hours: noon CET is 11:00 UTC, noon CEST the next day
  // 10:00 UTC.
  EXPECT_EQ(Calendar("Europe/Berlin").addingDays(utc(2025y / March / 29, 11), 1), utc(2025y / March / 30, 10));
}

// Equal calendars compute alike whatever instant each last worked on; the zone, the calendar
// system and the week's rules tell them apart.
TEST(CalendarTest, EqualWhenTheyComputeAlike) {
  Calendar berlin("Europe/Berlin");
  Calendar worked = berlin;
  // The result is dropped; the call is there to make this calendar work on a day before the
  // comparison.
  worked.startOfDay(utc(2025y / March / 3, 20));
  EXPECT_TRUE(worked.sameDay(utc(2025y / March / 3, 9), utc(2025y / March / 3, 20)));
  EXPECT_EQ(worked, berlin);
  EXPECT_EQ(Calendar("Europe/Berlin"), berlin);
  EXPECT_NE(berlin.withTimeZone("Asia/Tokyo"), berlin);
  EXPECT_NE(Calendar("Europe/Berlin", "he_IL@calendar=hebrew"), berlin);
  EXPECT_NE(Calendar("Europe/Berlin", "de_DE"), Calendar("Europe/Berlin", "en_US")) << "the week starts on Monday";
}

TEST(CalendarSourceTest, ZoneAndLocaleFromTheEnvironment) {
  // The process id keeps test runs at the same time out of each other's folder.
  auto folder = std::filesystem::temp_directory_path() / ("vorn-calendar-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto link = folder / "localtime";
  // Creating a link fails where one exists, so a leftover from a broken-off run goes first.
  std::filesystem::remove(link);
  std::filesystem::create_symlink("/usr/share/zoneinfo/Asia/Tokyo", link);

  // TZ goes before the link, and its leading colon is not part of the name.
  EXPECT_EQ(SystemCalendarSource(platform::fixedEnvironment({{"TZ", ":Europe/Berlin"}}), link).currentTimeZone(),
            "Europe/Berlin");
  // A zone name that is not known is passed over for the link.
  EXPECT_EQ(SystemCalendarSource(platform::fixedEnvironment({{"TZ", "Nowhere/Else"}}), link).currentTimeZone(),
            "Asia/Tokyo");
  EXPECT_EQ(SystemCalendarSource(platform::fixedEnvironment({}), link).currentTimeZone(), "Asia/Tokyo");
  // With neither a variable nor a link, the zone is UTC.
  EXPECT_EQ(SystemCalendarSource(platform::fixedEnvironment({}), folder / "missing").currentTimeZone(), "UTC");

  SystemCalendarSource locales(platform::fixedEnvironment({{"LC_TIME", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}), link);
  EXPECT_EQ(locales.currentLocale(), "de_DE");
  EXPECT_EQ(locales.currentCalendar().timeZone(), "Asia/Tokyo");
  // LC_ALL wins over LC_TIME even when it is just C, which maps to ICU's POSIX locale.
  EXPECT_EQ(SystemCalendarSource(platform::fixedEnvironment({{"LC_ALL", "C"}, {"LC_TIME", "de_DE"}}), link).currentLocale(),
            "en_US_POSIX");
  // Removes the link itself; the zone file it points to is not followed.
  std::filesystem::remove_all(folder);

  // Both the encoding and the modifier after the @ are cut off.
  EXPECT_EQ(icuLocaleFromPosix("sr_RS.UTF-8@latin"), "sr_RS");
  EXPECT_EQ(icuLocaleFromPosix("POSIX"), "en_US_POSIX");
  EXPECT_EQ(icuLocaleFromPosix(""), "en_US");
}

}  // namespace
}  // namespace vorn::design
