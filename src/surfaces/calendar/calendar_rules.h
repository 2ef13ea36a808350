#pragma once
// The rules behind the home calendar: a day's agenda with its now line, the join window, the
// week strip, day steps from arrow keys, and the day heading and date line in fixed English.
//
//   auto rows = CalendarRules::agenda(state.events, day, now, calendar);
//   auto strip = CalendarRules::stripDays(selected, today, calendar);
//   CalendarRules::title(day, today, calendar);      // "Today", "Tomorrow", "Friday"
//   CalendarRules::dateLine(day, today, calendar);   // "Tuesday 14 March", "2 January 2026"
//
// Pure and stateless; all day arithmetic is the calendar's.

#include <optional>
#include <string>
#include <vector>

#include "api/wire/calendar.h"
#include "design/calendar.h"

namespace vorn::surfaces::calendar {

using design::Calendar;
using design::Instant;

struct CalendarRules {
  // One agenda row: an all-day event, a timed event with its state at build time, or the now line.
  struct Entry {
    enum class Kind { allDay, event, now };
    Kind kind = Kind::now;
    api::CalendarEvent event;  // allDay and event
    bool past = false;         // event
    bool live = false;
    bool joinable = false;
    Instant at{};  // now

    // "allday-<id>", "event-<id>" or "now".
    std::string id() const;
    bool operator==(const Entry&) const = default;
  };

  // One day of the week strip.
  struct StripDay {
    Instant date;  // start of the day
    bool isToday = false;
    bool isSelected = false;
    bool operator==(const StripDay&) const = default;
  };

  enum class DayKey { left, right, other };

  // All-day events by title, then timed events by start with the now line among them (today
  // only, and only beside at least one timed event).
  static std::vector<Entry> agenda(const std::vector<api::CalendarEvent>& events, Instant day, Instant now,
                                   const Calendar& calendar);
  // From 600 s before the start until the end; never all-day, cancelled or without a join link.
  static bool isJoinable(const api::CalendarEvent& event, Instant now);
  // The seven day starts of the week holding the date, from the calendar's first weekday.
  static std::vector<Instant> week(Instant containing, const Calendar& calendar);
  static std::vector<StripDay> stripDays(Instant selected, Instant today, const Calendar& calendar);
  // -1 for left, +1 for right.
  static std::optional<int> step(DayKey key);
  static std::string title(Instant date, Instant today, const Calendar& calendar);
  static std::string dateLine(Instant date, Instant today, const Calendar& calendar);
  // Calendar days from the day of `from` to the day of `of`.
  static int offset(Instant of, Instant from, const Calendar& calendar);
};

}  // namespace vorn::surfaces::calendar
