/*
 * Checks the calendar's rules on fixed moments: how events become ordered agenda rows with a now
 * line, when a call can be joined, which days a week holds and how dates are worded. Rules that
 * depend on the current time take it as an argument, so the results do not hang on the real clock.
 * The fixture's helpers build Berlin moments and events from them. Agenda tests compare row ids,
 * whose prefixes show kind, order and the place of the now line at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "api/epoch_milliseconds.h"
#include "surfaces/calendar/calendar_rules.h"

namespace vorn::surfaces::calendar {
namespace {

using namespace std::chrono;
using Kind = CalendarRules::Entry::Kind;

// Wednesday 14 January 2026 in Berlin.
struct CalendarRulesTest : ::testing::Test {
  // The German locale starts the week on Monday, which the week and strip tests count on.
  Calendar berlin{"Europe/Berlin", "de_DE"};
  // The hour comes first, then minute, day, month and year: at(0, 0, 15) is midnight on 15 January
  // 2026. The result of date() is dereferenced unchecked, so pass only times that exist.
  Instant at(int hour, int minute = 0, int day = 14, int month = 1, int year = 2026) const {
    return *berlin.date(year, month, day, hour, minute);
  }
  static api::CalendarEvent event(std::string id, Instant start, Instant end, std::string title = "Meeting") {
    api::CalendarEvent e;
    e.id = std::move(id);
    e.title = std::move(title);
    e.startMs = epochMilliseconds(start);
    e.endMs = epochMilliseconds(end);
    e.status = "confirmed";
    return e;
  }
  // Start and end keep their defaults; the all-day tests depend on title and input order alone.
  static api::CalendarEvent allDay(std::string id, std::string title) {
    api::CalendarEvent e;
    e.id = std::move(id);
    e.title = std::move(title);
    e.allDay = true;
    return e;
  }
  static std::vector<std::string> ids(const std::vector<CalendarRules::Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& entry : entries) out.push_back(entry.id());
    return out;
  }
};

TEST_F(CalendarRulesTest, NoLoneNowLine) {
  // The second argument picks the day, the third is now. Without a timed event today gets no now
  // line, so an empty day yields no rows at all.
  EXPECT_TRUE(CalendarRules::agenda({}, at(0), at(10), berlin).empty());
  auto onlyAllDay = CalendarRules::agenda({allDay("h", "Holiday")}, at(0), at(10), berlin);
  EXPECT_EQ(ids(onlyAllDay), (std::vector<std::string>{"allday-h"}));
}

TEST_F(CalendarRulesTest, NowLineOnlyOnTodayBetweenTheEvents) {
  // The later event comes first, so the expected order also proves sorting by start.
  std::vector<api::CalendarEvent> events = {event("late", at(15), at(16)), event("early", at(9), at(10))};
  EXPECT_EQ(ids(CalendarRules::agenda(events, at(0), at(12), berlin)),
            (std::vector<std::string>{"event-early", "now", "event-late"}));
  // Another day: the same events without a now line.
  EXPECT_EQ(ids(CalendarRules::agenda(events, at(0, 0, 15), at(12), berlin)),
            (std::vector<std::string>{"event-early", "event-late"}));
  // The day is passed as 23:59, yet it still counts as today, and the now row carries the real now
  // of 12:00.
  auto rows = CalendarRules::agenda(events, at(23, 59), at(12), berlin);
  EXPECT_EQ(rows[1].kind, Kind::now);
  EXPECT_EQ(rows[1].at, at(12));
}

TEST_F(CalendarRulesTest, EventStartingOrEndingExactlyNow) {
  std::vector<api::CalendarEvent> events = {event("starts", at(10), at(11)), event("ends", at(9), at(10))};
  auto rows = CalendarRules::agenda(events, at(0), at(10), berlin);
  // The start is inclusive and the end exclusive: at 10:00 the 9 to 10 event is past and the 10 to
  // 11 event is live. The now line goes below an event that starts at this very moment.
  ASSERT_EQ(ids(rows), (std::vector<std::string>{"event-ends", "event-starts", "now"}));
  EXPECT_TRUE(rows[0].past);
  EXPECT_FALSE(rows[0].live);
  EXPECT_FALSE(rows[1].past);
  EXPECT_TRUE(rows[1].live);
}

TEST_F(CalendarRulesTest, CancelledEventUnderWay) {
  auto cancelled = event("c", at(9), at(11));
  cancelled.status = "cancelled";
  cancelled.meetLink = "https://zoom.us/j/1";
  // Now lies inside the event and it has a link, yet cancelled overrules both live and joinable.
  // It still takes its place above the now line and turns past only at its end, 11:00.
  auto rows = CalendarRules::agenda({cancelled}, at(0), at(10), berlin);
  ASSERT_EQ(ids(rows), (std::vector<std::string>{"event-c", "now"}));
  EXPECT_FALSE(rows[0].live);
  EXPECT_FALSE(rows[0].joinable);
  EXPECT_FALSE(rows[0].past);
  EXPECT_TRUE(CalendarRules::agenda({cancelled}, at(0), at(11), berlin)[0].past);
  // Only the exact word counts as cancelled.
  cancelled.status = "Cancelled";
  EXPECT_TRUE(CalendarRules::agenda({cancelled}, at(0), at(10), berlin)[0].live);
}

TEST_F(CalendarRulesTest, AllDayByCodeUnitsThenInputOrder) {
  std::vector<api::CalendarEvent> events = {allDay("a", "alpha"), allDay("z", "Zeta"), allDay("b1", "beta"),
                                            allDay("b2", "beta")};
  // By code units "Zeta" comes before "alpha", because Z is 0x5A and a is 0x61; a sort that
  // ignores case would put it last. The two "beta" entries keep their input order, which needs a
  // stable sort.
  EXPECT_EQ(ids(CalendarRules::agenda(events, at(0), at(10), berlin)),
            (std::vector<std::string>{"allday-z", "allday-a", "allday-b1", "allday-b2"}));
}

TEST_F(CalendarRulesTest, TimedEventsWithTheSameStartKeepTheirOrder) {
  std::vector<api::CalendarEvent> events = {event("second", at(9), at(10), "B"), event("first", at(9), at(9, 30), "A")};
  // Neither the title nor the earlier end (9:30) breaks the tie. The events lie on the 14th while
  // the 15th is asked for, so agenda() does not drop events of other days; the caller has to pass
  // the right ones.
  EXPECT_EQ(ids(CalendarRules::agenda(events, at(0, 0, 15), at(10), berlin)),
            (std::vector<std::string>{"event-second", "event-first"}));
}

TEST_F(CalendarRulesTest, JoinWindow) {
  auto call = event("j", at(10), at(11));
  call.meetLink = "https://meet.google.com/abc";
  struct Row {
    Instant now;
    bool joinable;
  };
  // The window opens exactly 600 s before the start, at 9:50:00, and closes at the end:
  // 10:59:59.999 can still join, 11:00 cannot.
  for (const Row& row : {Row{at(10) - seconds(601), false}, Row{at(10) - seconds(600), true}, Row{at(10), true},
                         Row{at(11) - milliseconds(1), true}, Row{at(11), false}}) {
    EXPECT_EQ(CalendarRules::isJoinable(call, row.now), row.joinable) << epochMilliseconds(row.now);
  }
  auto withoutLink = event("n", at(10), at(11));
  // A place that is not a link does not make an event joinable, while a call link in the same
  // field does, as the last case shows.
  withoutLink.location = "Room 2";
  EXPECT_FALSE(CalendarRules::isJoinable(withoutLink, at(10)));
  auto wholeDay = call;
  wholeDay.allDay = true;
  EXPECT_FALSE(CalendarRules::isJoinable(wholeDay, at(10)));
  auto linkInLocation = event("l", at(10), at(11));
  linkInLocation.location = "https://zoom.us/j/5";
  EXPECT_TRUE(CalendarRules::isJoinable(linkInLocation, at(10)));
}

TEST_F(CalendarRulesTest, TimesAtTheLimitsNeverOverflow) {
  auto far = event("f", at(10), at(11));
  // Taking the ten-minute lead from the smallest 64-bit value, or scaling either limit to a finer
  // unit, would overflow, which is undefined for signed integers. The event must simply count as
  // under way.
  far.startMs = std::numeric_limits<std::int64_t>::min();
  far.endMs = std::numeric_limits<std::int64_t>::max();
  far.meetLink = "https://zoom.us/j/1";
  auto rows = CalendarRules::agenda({far}, at(0), at(10), berlin);
  ASSERT_EQ(ids(rows), (std::vector<std::string>{"event-f", "now"}));
  EXPECT_TRUE(rows[0].live);
  EXPECT_TRUE(rows[0].joinable);
  EXPECT_TRUE(CalendarRules::isJoinable(far, Instant::max() - seconds(1)));
}

TEST_F(CalendarRulesTest, WeekStartsOnTheCalendarsFirstWeekday) {
  // The 18th is a Sunday. It closes the German week of 12 to 18 January, but opens the American
  // one of 18 to 24 January.
  Instant sunday = at(15, 0, 18);
  auto monday = CalendarRules::week(sunday, berlin);
  ASSERT_EQ(monday.size(), 7u);
  EXPECT_EQ(monday.front(), at(0, 0, 12));
  EXPECT_EQ(monday.back(), at(0, 0, 18));
  Calendar us("America/New_York", "en_US");
  Instant usSunday = *us.date(2026, 1, 18, 15);
  auto sundayFirst = CalendarRules::week(usSunday, us);
  ASSERT_EQ(sundayFirst.size(), 7u);
  EXPECT_EQ(sundayFirst.front(), *us.date(2026, 1, 18));
  EXPECT_EQ(sundayFirst.back(), *us.date(2026, 1, 24));
}

TEST_F(CalendarRulesTest, WeekAcrossTheClockChangeHoldsSevenDayStarts) {
  // Berlin time with a Sunday-first locale puts the clock change on the first day of the week, so
  // the six later days show whether it was handled.
  Calendar sundayFirst("Europe/Berlin", "en_US");
  auto days = CalendarRules::week(at(12, 0, 1, 4), sundayFirst);
  ASSERT_EQ(days.size(), 7u);
  EXPECT_EQ(days[0], at(0, 0, 29, 3));
  for (Instant day : days) EXPECT_EQ(sundayFirst.components(day).hour, 0);
  // Clocks go forward on 29 March 2026, so that day has 23 hours. Adding a fixed 24 hours would
  // give 01:00 on the 30th and fail the hour check above.
  EXPECT_EQ(days[1] - days[0], hours(23));
  EXPECT_EQ(days[2] - days[1], hours(24));
}

TEST_F(CalendarRulesTest, StripDaysMarkTodayAndSelection) {
  // The strip runs from Monday the 12th, so index 2 is the 14th and index 4 the 16th. Both are
  // matched by day, whatever the time of day passed in.
  auto strip = CalendarRules::stripDays(at(18, 0, 16), at(9, 30), berlin);
  ASSERT_EQ(strip.size(), 7u);
  EXPECT_EQ(strip[2], (CalendarRules::StripDay{at(0), true, false}));
  EXPECT_EQ(strip[4], (CalendarRules::StripDay{at(0, 0, 16), false, true}));
  auto otherWeek = CalendarRules::stripDays(at(12, 0, 22), at(9, 30), berlin);
  ASSERT_EQ(otherWeek.size(), 7u);
  for (const auto& day : otherWeek) EXPECT_FALSE(day.isToday);
  EXPECT_TRUE(otherWeek[3].isSelected);
}

TEST_F(CalendarRulesTest, OnlyLeftAndRightStep) {
  EXPECT_EQ(CalendarRules::step(CalendarRules::DayKey::left), -1);
  EXPECT_EQ(CalendarRules::step(CalendarRules::DayKey::right), 1);
  // No value is different from a step of 0: it says the key is not for the calendar.
  EXPECT_EQ(CalendarRules::step(CalendarRules::DayKey::other), std::nullopt);
}

TEST_F(CalendarRulesTest, HeadingsAndDateLines) {
  struct Row {
    Instant date;
    const char* title;
    const char* line;
  };
  Instant today = at(9, 30);
  // Yesterday, today and tomorrow take a relative title, so the weekday moves into the date line;
  // other days have the weekday as title. The year appears only when it differs from today's.
  // 23:59 on the 13th is under ten hours back and still reads "Yesterday", because calendar days
  // count, not hours.
  for (const Row& row : {
           Row{at(23, 59, 13), "Yesterday", "Tuesday 13 January"},
           Row{at(0), "Today", "Wednesday 14 January"},
           Row{at(8, 0, 15), "Tomorrow", "Thursday 15 January"},
           Row{at(8, 0, 16), "Friday", "16 January"},
           Row{at(8, 0, 12), "Monday", "12 January"},
           Row{at(8, 0, 17, 3), "Tuesday", "17 March"},
           Row{at(8, 0, 2, 1, 2027), "Saturday", "2 January 2027"},
           Row{at(8, 0, 31, 12, 2025), "Wednesday", "31 December 2025"},
       }) {
    EXPECT_EQ(CalendarRules::title(row.date, today, berlin), row.title);
    EXPECT_EQ(CalendarRules::dateLine(row.date, today, berlin), row.line);
  }
  // A relative day in another year keeps its weekday and adds the year.
  Instant newYear = at(10, 0, 1, 1, 2026);
  EXPECT_EQ(CalendarRules::title(at(10, 0, 31, 12, 2025), newYear, berlin), "Yesterday");
  EXPECT_EQ(CalendarRules::dateLine(at(10, 0, 31, 12, 2025), newYear, berlin), "Wednesday 31 December 2025");
  // Only two hours apart, but across midnight and a month's end, so one day.
  EXPECT_EQ(CalendarRules::offset(at(1, 0, 1, 2), at(23, 0, 31, 1), berlin), 1);
}

TEST_F(CalendarRulesTest, EntryIdentities) {
  // Both events have the id 7; the kind prefix keeps their row ids apart.
  auto rows = CalendarRules::agenda({allDay("7", "Off"), event("7", at(9), at(10))}, at(0), at(9, 30), berlin);
  EXPECT_EQ(ids(rows), (std::vector<std::string>{"allday-7", "event-7", "now"}));
}

}  // namespace
}  // namespace vorn::surfaces::calendar
