/*
 * Checks how dates become words: clock times, countdowns, day names and full dates. A
 * WhenFormatter is built from a now, a calendar with its time zone and an hour-cycle flag, and the
 * same date reads differently when one of these changes. The first tests set those three directly.
 * Later ones check how the flag follows from desktop settings and locale, and how ItemWhen gathers
 * all three from a clock, a calendar source and the desktop defaults.
 */
#include "design/when_formatter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "design/item_when.h"
#include "runtime/testing/manual_clock.h"

namespace vorn::design {
namespace {

using namespace std::chrono;
using std::chrono::March;

// A UTC instant, built without the code under test.
Instant utcAt(year_month_day day, int hour = 0, int minute = 0, double second = 0) {
  // The seconds arrive as a double, so they are cast to Instant's own tick before being added;
  // whole hours and minutes convert without loss.
  return sys_days(day) + hours(hour) + minutes(minute) + duration_cast<Instant::duration>(duration<double>(second));
}

// Stands in for the desktop's clock setting. With both flags false it forces nothing, which leaves
// the choice to the locale.
struct FormatterClockFormat final : platform::ClockFormatDefaults {
  bool force24 = false;
  bool force12 = false;
  bool forces24HourTime() const override { return force24; }
  bool forces12HourTime() const override { return force12; }
};

// Monday 3 March 2025, 09:00:00 UTC.
const Instant monday = utcAt(2025y / March / 3, 9);

// The trailing defaults keep most rows short: 12-hour clock, now at Monday 09:00, zone UTC. A row
// that changes a later field has to spell out the ones before it.
struct Case {
  const char* name;
  WhenStyle style;
  Instant date;
  std::string expected;
  bool uses24Hour = false;
  Instant now = monday;
  const char* zone = "UTC";
};

// In the since style, times up to 60 s ahead and less than 600 s ago read as "now". Further ahead
// it falls back to the moment wording; further back it says "since", adding the day once the start
// is not today.
TEST(WhenFormatterTest, WordsEachStyleAtItsBoundaries) {
  // Countdown minutes are rounded to the nearest: 89 / 60 is 1.48 and gives 1, 90 / 60 is 1.5 and
  // gives 2. At 3570 s, 59.5 would round to 60, so the wording changes to a moment, where the time
  // 9:59:30 is cut to 9:59. Less than a minute on either side of now is "now".
  const Case cases[] = {
      // Clock times.
      {"midnight", WhenStyle::time, utcAt(2025y / March / 3, 0, 0), "12 AM"},
      {"after midnight", WhenStyle::time, utcAt(2025y / March / 3, 0, 5), "12:05 AM"},
      {"noon", WhenStyle::time, utcAt(2025y / March / 3, 12, 0), "12 PM"},
      {"afternoon", WhenStyle::time, utcAt(2025y / March / 3, 13, 7), "1:07 PM"},
      {"on the hour", WhenStyle::time, utcAt(2025y / March / 3, 9, 0), "9 AM"},
      {"24 h after midnight", WhenStyle::time, utcAt(2025y / March / 3, 0, 5), "00:05", true},
      {"24 h morning", WhenStyle::time, utcAt(2025y / March / 3, 9, 0), "09:00", true},
      {"24 h evening", WhenStyle::time, utcAt(2025y / March / 3, 21, 0), "21:00", true},
      // Countdown.
      {"59.9 s ahead", WhenStyle::countdown, monday + milliseconds(59900), "now"},
      {"60 s ahead", WhenStyle::countdown, monday + seconds(60), "in 1 min"},
      {"89 s ahead", WhenStyle::countdown, monday + seconds(89), "in 1 min"},
      {"90 s ahead rounds half up", WhenStyle::countdown, monday + seconds(90), "in 2 min"},
      {"3569 s ahead", WhenStyle::countdown, monday + seconds(3569), "in 59 min"},
      {"3570 s ahead is a moment", WhenStyle::countdown, monday + seconds(3570), "Today 9:59 AM"},
      {"59 s ago", WhenStyle::countdown, monday - seconds(59), "now"},
      {"60 s ago is a moment", WhenStyle::countdown, monday - seconds(60), "Today 8:59 AM"},
      // Since.
      {"starts 60 s ahead", WhenStyle::since, monday + seconds(60), "now"},
      {"starts 61 s ahead", WhenStyle::since, monday + seconds(61), "Today 9:01 AM"},
      {"599 s ago", WhenStyle::since, monday - seconds(599), "now"},
      {"600 s ago", WhenStyle::since, monday - seconds(600), "since 8:50 AM"},
      {"since yesterday", WhenStyle::since, utcAt(2025y / March / 2, 23), "since yesterday 11 PM"},
      {"since two days ago", WhenStyle::since, utcAt(2025y / March / 1, 8), "since Sat 1 Mar, 8 AM"},
      // Moments and sentences.
      {"moment yesterday", WhenStyle::moment, utcAt(2025y / March / 2, 23, 59), "Yesterday 11:59 PM"},
      {"moment tomorrow", WhenStyle::moment, utcAt(2025y / March / 4, 9), "Tomorrow 9 AM"},
      {"moment this year", WhenStyle::moment, utcAt(2025y / March / 6, 9, 5), "Thu 6 Mar, 9:05 AM"},
      {"moment another year", WhenStyle::moment, utcAt(2025y / December / 31, 23, 30), "Wed 31 Dec 2025, 11:30 PM", false,
       utcAt(2026y / January / 5, 9)},
      {"sentence yesterday", WhenStyle::sentence, utcAt(2025y / March / 2, 18), "yesterday at 6 PM"},
      {"sentence today", WhenStyle::sentence, utcAt(2025y / March / 3, 18, 30), "at 6:30 PM"},
      {"sentence tomorrow", WhenStyle::sentence, utcAt(2025y / March / 4, 7), "tomorrow at 7 AM"},
      {"sentence later", WhenStyle::sentence, utcAt(2025y / March / 6, 9), "Thu 6 Mar at 9 AM"},
      // The day style never shows a time.
      {"day yesterday", WhenStyle::day, utcAt(2025y / March / 2, 12), "Yesterday"},
      {"day today", WhenStyle::day, utcAt(2025y / March / 3, 23, 59), "Today"},
      {"day tomorrow", WhenStyle::day, utcAt(2025y / March / 4, 0), "Tomorrow"},
      {"day later", WhenStyle::day, utcAt(2025y / March / 6, 12), "Thu 6 Mar"},
      // The calendar's zone decides the day: 23:30 UTC is 00:30 tomorrow in Berlin.
      {"late in UTC", WhenStyle::moment, utcAt(2025y / March / 3, 23, 30), "Today 11:30 PM", false, utcAt(2025y / March / 3, 20)},
      {"tomorrow in Berlin", WhenStyle::moment, utcAt(2025y / March / 3, 23, 30), "Tomorrow 12:30 AM", false,
       utcAt(2025y / March / 3, 20), "Europe/Berlin"},
  };
  for (const auto& c : cases) {
    WhenFormatter when{c.now, Calendar(c.zone), c.uses24Hour};
    EXPECT_EQ(when.string(c.date, c.style), c.expected) << c.name;
  }
}

TEST(WhenFormatterTest, DayOffsetCountsCalendarDaysNotHours) {
  // Now is 30 s past midnight, so 23:59 the evening before is only 90 s away and must still count
  // as another day.
  WhenFormatter when{utcAt(2025y / March / 3, 0, 0, 30), Calendar("UTC"), false};
  EXPECT_EQ(when.dayOffset(utcAt(2025y / March / 2, 23, 59)), -1);  // a minute ago
  EXPECT_EQ(when.dayOffset(utcAt(2025y / March / 3, 23, 59)), 0);
  EXPECT_EQ(when.dayOffset(utcAt(2025y / March / 10, 0, 1)), 7);
  // A full year back gives -365, since 29 February 2024 lies before 3 March 2024.
  EXPECT_EQ(when.dayOffset(utcAt(2024y / March / 3, 12)), -365);
  // Across a daylight-saving change the day is still one day.
  Calendar berlin("Europe/Berlin");
  // Berlin moves its clocks forward on 30 March 2025, which makes that day 23 hours long. From
  // then on midnight falls at 22:00 UTC, so that instant already belongs to the 31st. With the
  // winter offset it would read 23:00 on the 30th and give 1.
  WhenFormatter spring{utcAt(2025y / March / 29, 11), berlin, false};
  EXPECT_EQ(spring.dayOffset(utcAt(2025y / March / 30, 21, 59)), 1);  // 23:59 CEST on the 30th
  EXPECT_EQ(spring.dayOffset(utcAt(2025y / March / 30, 22, 0)), 2);
}

TEST(WhenFormatterTest, ThirteenthMonthWrapsInTheMonthTable) {
  // 4 September 2025 is 11 Elul 5785, the thirteenth month of the Hebrew year.
  Calendar hebrew("UTC", "en_US@calendar=hebrew");
  ASSERT_EQ(hebrew.type(), "hebrew");
  Instant elul = utcAt(2025y / September / 4, 9);
  // The wrap below depends on this number, so the test stops here if the calendar does not report
  // 13.
  ASSERT_EQ(hebrew.components(elul).month, 13);
  WhenFormatter when{utcAt(2025y / September / 1, 9), hebrew, false};
  // Month 13 wraps to the first entry of a table of twelve: (13 - 1) % 12 = 0, "Jan". The 11 is
  // the Hebrew day, and no year is added because now lies in the same Hebrew year.
  EXPECT_EQ(when.string(elul, WhenStyle::day), "Thu 11 Jan");
  // Tishri of the next year is month 1, in another year.
  EXPECT_EQ(when.dateWords(utcAt(2025y / September / 24, 9)), "Wed 2 Jan 5786");
}

TEST(WhenFormatterTest, ForcedClockFormatOverTheLocaleHourCycle) {
  struct Force {
    bool force24, force12;
    const char* locale;
    bool expected;
  };
  // Forced 24-hour time wins even when both flags are set, forced 12-hour time comes next, and the
  // locale decides when neither is set.
  const Force cases[] = {
      {false, false, "en_US", false}, {false, false, "en_GB", true}, {false, false, "de_DE", true},
      {true, false, "en_US", true},   {true, false, "en_GB", true},  {true, false, "de_DE", true},
      {false, true, "en_US", false},  {false, true, "en_GB", false}, {false, true, "de_DE", false},
      {true, true, "en_US", true},    {true, true, "de_DE", true},
  };
  for (const auto& c : cases) {
    FormatterClockFormat defaults;
    defaults.force24 = c.force24;
    defaults.force12 = c.force12;
    EXPECT_EQ(WhenFormatter::desktopUses24Hour(defaults, c.locale), c.expected)
        << c.locale << " force24=" << c.force24 << " force12=" << c.force12;
  }
  EXPECT_TRUE(localeUses24Hour("ja_JP"));  // H in ICU's data
  EXPECT_FALSE(localeUses24Hour("en_AU"));
}

TEST(WhenFormatterTest, ItemWhenTakesTheClocksNowUnlessGivenOne) {
  ManualExecutor executor;
  ManualClock clock(executor, monday);
  FixedCalendarSource calendars(Calendar("Europe/Berlin"), "de_DE");
  FormatterClockFormat defaults;
  // The sources are set up once, and later changes to clock, calendars and defaults are seen
  // through them.
  ItemWhen::Sources sources{clock, calendars, defaults};

  auto live = ItemWhen::formatter(std::nullopt, sources);
  EXPECT_EQ(live.now, monday);
  EXPECT_EQ(live.calendar.timeZone(), "Europe/Berlin");
  EXPECT_TRUE(live.uses24Hour);
  // Berlin is one hour ahead of UTC in early March, so 09:00 UTC reads 10:00.
  EXPECT_EQ(live.time(monday), "10:00");

  clock.advance(minutes(5));
  Instant fixed = utcAt(2025y / March / 1, 8);
  // A given now wins over the clock, which has moved on by five minutes; the next line shows the
  // clock's own value.
  EXPECT_EQ(ItemWhen::formatter(fixed, sources).now, fixed);
  EXPECT_EQ(ItemWhen::formatter(std::nullopt, sources).now, monday + minutes(5));

  // The user's settings are read at each call.
  defaults.force12 = true;
  calendars.set(Calendar("America/New_York"), "de_DE");
  auto later = ItemWhen::formatter(std::nullopt, sources);
  EXPECT_FALSE(later.uses24Hour);
  // New York is five hours behind UTC on this date, so 09:00 becomes 4. The forced 12-hour clock
  // overrides de_DE, which would otherwise give 24-hour time.
  EXPECT_EQ(later.time(monday), "4 AM");
}

TEST(WhenFormatterTest, StyleNamesGoBothWays) {
  // Each style must survive the trip to its name and back, so a style added without a matching
  // name fails here.
  for (WhenStyle style : allWhenStyles) EXPECT_EQ(whenStyleNamed(whenStyleName(style)), style);
  EXPECT_EQ(whenStyleName(WhenStyle::since), "since");
  // Names are matched by exact case; an unknown or empty name gives no style.
  EXPECT_EQ(whenStyleNamed("Moment"), std::nullopt);
  EXPECT_EQ(whenStyleNamed(""), std::nullopt);
}

}  // namespace
}  // namespace vorn::design
