/*
 * Checks the reader that supplies views with the current minute, a calendar and a formatter. Its
 * time comes from a pinned instant if there is one, else from a published minute, else from a
 * timer it arms for the next minute boundary. The tests drive a manual clock and count the pending
 * timers, to show that the reader arms one just when it has to tick by itself. The later cases
 * check how locale, the desktop's clock setting and an explicit zone or calendar shape what it
 * shows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "design/calendar_days.h"
#include "design/calendar_source.h"
#include "design/day_clock_reader.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"

namespace vorn::design {
namespace {

using namespace std::chrono;

// Stands in for the desktop's clock setting. A test sets the flags before it builds the reader.
struct FakeClockFormat final : platform::ClockFormatDefaults {
  bool force24 = false;
  bool force12 = false;
  bool forces24HourTime() const override { return force24; }
  bool forces12HourTime() const override { return force12; }
};

Instant readerUtc(year_month_day day, int hour = 0, int minute = 0, int second = 0) {
  return sys_days(day) + hours(hour) + minutes(minute) + seconds(second);
}

// Monday 5 January 2026, 09:00:40 UTC.
const Instant start = readerUtc(2026y / January / 5, 9, 0, 40);

DayClockInputs pinnedTo(Instant pinned, std::optional<std::string> zone = std::nullopt) {
  DayClockInputs inputs;
  inputs.pinned = pinned;
  inputs.timeZone = std::move(zone);
  return inputs;
}

// The inputs keep a pointer, so the observable must outlive the reader built from them.
DayClockInputs following(Observable<std::optional<Instant>>& minute) {
  DayClockInputs inputs;
  inputs.minute = &minute;
  return inputs;
}

struct DayClockReaderTest : ::testing::Test {
  // Declared before the clock, which is built on it; members are initialised in this order.
  ManualExecutor executor;
  ManualClock clock{executor, start};
  FixedCalendarSource system{Calendar("UTC", "en_US"), "en_US"};
  FakeClockFormat desktop;
};

TEST_F(DayClockReaderTest, PinnedTimeWinsOverThePublishedMinute) {
  Observable<std::optional<Instant>> minute(readerUtc(2026y / January / 5, 9, 0));
  Instant pinned = readerUtc(2026y / March / 1, 12);
  DayClockInputs inputs = following(minute);
  // Pin and published minute are both set, so the outcome shows which one wins.
  inputs.pinned = pinned;
  DayClockReader reader(clock, system, desktop, inputs);
  EXPECT_EQ(reader.now().get(), pinned);
  minute.set(readerUtc(2026y / January / 5, 9, 1));
  clock.advance(minutes(5));
  EXPECT_EQ(reader.now().get(), pinned);
  EXPECT_EQ(reader.formatter().now, pinned);
  // A fixed time needs no wake-ups, so no timer may be left waiting.
  EXPECT_EQ(executor.pendingTimers(), 0u);
}

TEST_F(DayClockReaderTest, FollowsThePublishedMinuteWithoutATimerOfItsOwn) {
  Observable<std::optional<Instant>> minute(readerUtc(2026y / January / 5, 9, 0));
  DayClockReader reader(clock, system, desktop, following(minute));
  EXPECT_EQ(reader.now().get(), readerUtc(2026y / January / 5, 9, 0));
  EXPECT_EQ(executor.pendingTimers(), 0u);
  minute.set(readerUtc(2026y / January / 5, 9, 1));
  EXPECT_EQ(reader.now().get(), readerUtc(2026y / January / 5, 9, 1));
  // The minute clock stops publishing (a fixed time upstream): the reader ticks by itself.
  minute.set(std::nullopt);
  // With nothing published, the time falls back to the wall clock, 09:00:40, cut to the start of
  // its minute.
  EXPECT_EQ(reader.now().get(), readerUtc(2026y / January / 5, 9, 0));
  EXPECT_EQ(executor.pendingTimers(), 1u);
  minute.set(readerUtc(2026y / January / 5, 10, 0));
  // A new published minute takes over again, and the reader's own timer has to go.
  EXPECT_EQ(executor.pendingTimers(), 0u);
  // A pin set later wins at once.
  reader.setPinned(readerUtc(2026y / February / 2, 8));
  EXPECT_EQ(reader.now().get(), readerUtc(2026y / February / 2, 8));
}

TEST_F(DayClockReaderTest, TicksItselfAtEachMinuteBoundary) {
  // Without inputs there is neither a pin nor a published minute, so the reader ticks by itself
  // from the start.
  DayClockReader reader(clock, system, desktop);
  std::vector<Instant> ticks;
  // The connection is held in a variable to keep the observer attached. Observing does not report
  // the current value, so the list starts empty.
  Connection c = reader.now().observe([&ticks](const Instant& now) { ticks.push_back(now); });
  EXPECT_EQ(reader.now().get(), readerUtc(2026y / January / 5, 9, 0));
  // The start is 40 seconds into the minute: 19 more stay inside it and the 20th reaches the
  // boundary.
  clock.advance(seconds(19));  // 09:00:59
  EXPECT_TRUE(ticks.empty());
  clock.advance(seconds(1));  // 09:01:00
  clock.advance(seconds(60));  // 09:02:00
  EXPECT_EQ(ticks, (std::vector<Instant>{readerUtc(2026y / January / 5, 9, 1), readerUtc(2026y / January / 5, 9, 2)}));
  EXPECT_EQ(reader.formatter().now, readerUtc(2026y / January / 5, 9, 2));
  // Re-armed to the boundary, not every 60 s: after the wall clock jumps, the next tick still
  // lands on a minute start.
  clock.setWall(readerUtc(2026y / January / 5, 9, 2, 50));
  clock.advance(seconds(10));  // the armed timer fires at wall 09:03:00
  clock.advance(seconds(60));  // 09:04:00
  EXPECT_EQ(ticks.back(), readerUtc(2026y / January / 5, 9, 4));
  // Ticks replace their timer and do not add to it.
  EXPECT_EQ(executor.pendingTimers(), 1u);
}

TEST_F(DayClockReaderTest, MinuteBoundariesAreTheZonesOwn) {
  // Monrovia kept 44 min 30 s behind UTC until 1972: its minutes start at :30 UTC.
  clock.setWall(readerUtc(1971y / January / 5, 12, 0, 0));
  DayClockInputs monrovia;
  monrovia.timeZone = "Africa/Monrovia";
  DayClockReader reader(clock, system, desktop, monrovia);
  // 12:00:00 UTC is 11:15:30 local time, and that minute began 30 seconds earlier. Cutting the UTC
  // time to a minute would give 12:00:00 here.
  EXPECT_EQ(reader.now().get(), readerUtc(1971y / January / 5, 11, 59, 30));
  // Half a minute is enough to reach 11:16:00 local time, which is 12:00:30 UTC.
  clock.advance(seconds(30));
  EXPECT_EQ(reader.now().get(), readerUtc(1971y / January / 5, 12, 0, 30));
  EXPECT_EQ(reader.formatter().time(reader.now().get()), "11:16 AM");
}

TEST_F(DayClockReaderTest, SystemLocaleHonoursTheDesktopsForcedClock) {
  struct Row {
    const char* systemLocale;
    std::optional<std::string> explicitLocale;
    bool force24, force12;
    bool expected;
  };
  // A forced clock counts only when the locale in use is the system's own, left out or named. With
  // another locale the flags are ignored: de_DE stays at 24 hours although 12 is forced.
  for (const Row& row : {
           Row{"en_US", std::nullopt, false, false, false},
           Row{"en_US", std::nullopt, true, false, true},
           Row{"de_DE", std::nullopt, false, false, true},
           Row{"de_DE", std::nullopt, false, true, false},
           Row{"en_US", std::string("en_US"), true, false, true},  // the system's own locale, named
           Row{"en_US", std::string("de_DE"), false, true, true},  // another locale: its hour cycle alone
           Row{"en_US", std::string("de_DE"), false, false, true},
           Row{"de_DE", std::string("en_US"), true, false, false},
           Row{"de_DE", std::string("en_US"), false, false, false},
       }) {
    // A source for this row, as the fixture's one is bound to en_US.
    FixedCalendarSource source(Calendar("UTC", row.systemLocale), row.systemLocale);
    FakeClockFormat forced;
    forced.force24 = row.force24;
    forced.force12 = row.force12;
    DayClockInputs inputs = pinnedTo(start);
    inputs.locale = row.explicitLocale;
    DayClockReader reader(clock, source, forced, inputs);
    EXPECT_EQ(reader.uses24Hour(), row.expected)
        << row.systemLocale << " / " << row.explicitLocale.value_or("-") << " " << row.force24 << row.force12;
    // The formatter must carry the same choice, or the texts would disagree with the reader.
    EXPECT_EQ(reader.formatter().uses24Hour, row.expected);
  }
}

TEST_F(DayClockReaderTest, AnExplicitZoneMovesTheDayBoundary) {
  // 23:30 UTC on the 5th is 08:30 on the 6th in Tokyo, so the two readers share an instant but not
  // a date.
  Instant lateUTC = readerUtc(2026y / January / 5, 23, 30);
  DayClockReader utcReader(clock, system, desktop, pinnedTo(lateUTC));
  DayClockReader tokyo(clock, system, desktop, pinnedTo(lateUTC, "Asia/Tokyo"));
  Instant morning = readerUtc(2026y / January / 6, 1, 0);
  EXPECT_EQ(utcReader.formatter().dayOffset(morning), 1);
  EXPECT_EQ(tokyo.formatter().dayOffset(morning), 0);
  EXPECT_EQ(tokyo.calendar().timeZone(), "Asia/Tokyo");
  // 01:00 UTC is 10:00 in Tokyo, and the full hour is written without minutes.
  EXPECT_EQ(tokyo.formatter().moment(morning), "Today 10 AM");
  // An explicit calendar takes the zone on top of it.
  DayClockInputs german = pinnedTo(lateUTC, "Europe/Berlin");
  // The calendar's own UTC gives way to the Berlin zone, where it is already 00:30 on the 6th, so
  // the morning falls on the same day.
  german.calendar = Calendar("UTC", "de_DE");
  DayClockReader berlin(clock, system, desktop, german);
  EXPECT_EQ(berlin.formatter().dayOffset(morning), 0);
  // Only the zone was replaced; the German week, which starts on Monday, is still there.
  EXPECT_EQ(firstWeekday(berlin.calendar()), 2);
}

}  // namespace
}  // namespace vorn::design
