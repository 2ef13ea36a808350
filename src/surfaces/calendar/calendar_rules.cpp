/*
 * Turns a day's events and a calendar into plain values: sorted agenda entries, week strip days, a
 * join decision and heading text. The agenda asks the join rule about each timed event, the strip
 * builds on the week, and both heading texts measure distance from today in calendar days. Nothing
 * here reads a clock or keeps state between calls, so the caller supplies the current time and
 * should pass the same one to everything it draws together.
 */
#include "surfaces/calendar/calendar_rules.h"

#include <algorithm>
#include <array>

#include "design/calendar_days.h"
#include "surfaces/calendar/event_time.h"
#include "surfaces/calendar/meeting_place.h"

namespace vorn::surfaces::calendar {
namespace {

constexpr std::array<const char*, 7> weekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> monthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                    "July",    "August",   "September", "October", "November", "December"};

// The % operator keeps the sign of its left side, so n is added before the second %: wrapped(-1,
// 7) is (-1 + 7) % 7 = 6, a valid index where a plain % would give -1.
int wrapped(int value, int n) { return ((value % n) + n) % n; }

// Weekdays count from 1 for Sunday: 1 + 6 = 7 wraps to index 0, and 7 + 6 = 13 wraps to index 6,
// Saturday.
const char* weekdayName(int weekday) { return weekdayNames[static_cast<std::size_t>(wrapped(weekday + 6, 7))]; }

constexpr bool isCancelled(const api::CalendarEvent& event) { return event.status == "cancelled"; }

struct TimedKey {
  Instant at;
  int rank;
  CalendarRules::Entry entry;
};

}  // namespace

std::string CalendarRules::Entry::id() const {
  switch (kind) {
    case Kind::allDay: return "allday-" + event.id;
    case Kind::event: return "event-" + event.id;
    case Kind::now: return "now";
  }
  return "now";
}

std::vector<CalendarRules::Entry> CalendarRules::agenda(const std::vector<api::CalendarEvent>& events, Instant day,
                                                        Instant now, const Calendar& calendar) {
  std::vector<Entry> allDay;
  std::vector<TimedKey> timed;
  for (const auto& event : events) {
    if (event.allDay) {
      Entry entry;
      entry.kind = Entry::Kind::allDay;
      entry.event = event;
      allDay.push_back(std::move(entry));
      continue;
    }
    Entry entry;
    entry.kind = Entry::Kind::event;
    entry.event = event;
    // The start counts as inside and the end as outside, so at its exact end an event stops being
    // live and becomes past. A cancelled event is never live, yet it still becomes past.
    entry.live = !isCancelled(event) && atOrBefore(event.startMs, now) && after(event.endMs, now);
    entry.past = atOrBefore(event.endMs, now);
    entry.joinable = isJoinable(event, now);
    timed.push_back(TimedKey{eventTime(event.startMs), 1, std::move(entry)});
  }
  if (allDay.empty() && timed.empty()) return {};
  // Titles by code unit, case-sensitive: "Zeta" before "alpha".
  std::stable_sort(allDay.begin(), allDay.end(), [](const Entry& a, const Entry& b) { return a.event.title < b.event.title; });
  if (!timed.empty() && design::isSameDay(calendar, now, day)) {
    Entry line;
    line.kind = Entry::Kind::now;
    line.at = now;
    timed.push_back(TimedKey{now, 2, std::move(line)});
  }
  // Events with the same start share rank 1, so only the stable sort keeps them in the order they
  // came in.
  std::stable_sort(timed.begin(), timed.end(), [](const TimedKey& a, const TimedKey& b) {
    if (a.at != b.at) return a.at < b.at;
    return a.rank < b.rank;
  });
  std::vector<Entry> out = std::move(allDay);
  out.reserve(out.size() + timed.size());
  for (auto& key : timed) out.push_back(std::move(key.entry));
  return out;
}

bool CalendarRules::isJoinable(const api::CalendarEvent& event, Instant now) {
  if (isCancelled(event) || event.allDay) return false;
  if (!MeetingPlace(event.meetLink, event.location).join) return false;
  // For a 10:00 start, now + 600 s reaches it at 9:50 exactly, which already counts; at the exact
  // end the event is no longer joinable.
  return atOrBefore(event.startMs, design::addingSeconds(now, 600)) && after(event.endMs, now);
}

std::vector<Instant> CalendarRules::week(Instant containing, const Calendar& calendar) {
  Instant s = design::dayStart(calendar, containing).value_or(containing);
  int w = calendar.components(s).weekday;
  // Days back to the first day of the week: with weeks from Monday (2), a Sunday (1) gives 1 - 2 =
  // -1, wrapped to 6, and a Monday gives 0.
  int back = wrapped(w - design::firstWeekday(calendar), 7);
  auto first = design::addingDays(calendar, s, -back);
  // Day arithmetic that fails shortens the result instead of raising an error, so callers must not
  // count on seven entries.
  if (!first) return {s};
  std::vector<Instant> days;
  for (int i = 0; i < 7; ++i) {
    if (auto day = design::addingDays(calendar, *first, i)) days.push_back(*day);
  }
  return days;
}

std::vector<CalendarRules::StripDay> CalendarRules::stripDays(Instant selected, Instant today, const Calendar& calendar) {
  Instant s = design::dayStart(calendar, selected).value_or(selected);
  Instant t = design::dayStart(calendar, today).value_or(today);
  std::vector<StripDay> out;
  // These comparisons are exact, which is why both dates were cut to their day starts above; a raw
  // 14:30 would mark no day.
  for (Instant d : week(s, calendar)) out.push_back(StripDay{d, d == t, d == s});
  return out;
}

std::optional<int> CalendarRules::step(DayKey key) {
  switch (key) {
    case DayKey::left: return -1;
    case DayKey::right: return 1;
    case DayKey::other: return std::nullopt;
  }
  return std::nullopt;
}

// The argument order turns round here: the day counted from goes first, so tomorrow seen from
// today gives 1.
int CalendarRules::offset(Instant of, Instant from, const Calendar& calendar) {
  return calendar.dayDifference(from, of);
}

std::string CalendarRules::title(Instant date, Instant today, const Calendar& calendar) {
  switch (offset(date, today, calendar)) {
    case -1: return "Yesterday";
    case 0: return "Today";
    case 1: return "Tomorrow";
    // From two days away the weekday stands alone, so different Fridays share one title and the
    // date line has to tell them apart.
    default: return weekdayName(calendar.components(date).weekday);
  }
}

std::string CalendarRules::dateLine(Instant date, Instant today, const Calendar& calendar) {
  auto parts = calendar.components(date);
  // Months count from 1: March is 3 + 11 = 14, wrapped to index 2.
  std::string line = std::to_string(parts.day) + " " + monthNames[static_cast<std::size_t>(wrapped(parts.month + 11, 12))];
  int distance = offset(date, today, calendar);
  // The weekday is added only where the title says Yesterday, Today or Tomorrow; on other days the
  // title already is the weekday.
  if (distance >= -1 && distance <= 1) line = std::string(weekdayName(parts.weekday)) + " " + line;
  // The year is compared with today's, so on 31 December 2025 tomorrow reads "Thursday 1 January
  // 2026".
  if (parts.year != calendar.components(today).year) line += " " + std::to_string(parts.year);
  return line;
}

}  // namespace vorn::surfaces::calendar
