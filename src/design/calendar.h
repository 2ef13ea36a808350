#pragma once
// A calendar with its time zone, on ICU: the components of an instant, starts of day, day
// differences and wall times. A value: copies are independent.
//
//   Calendar calendar("Europe/Berlin");                       // Gregorian
//   Calendar hebrew("Asia/Jerusalem", "he_IL@calendar=hebrew");
//   auto parts = calendar.components(instant);                // month 1 = the calendar's first month
//   auto evening = calendar.wallTime(instant, 18, 30, 0);     // that day at 18:30:00
//
// Month numbers count from 1 (ICU counts from 0); weekday 1 is Sunday. Not for concurrent use
// from several threads: each thread takes its own copy.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace vorn::design {

using Instant = std::chrono::system_clock::time_point;

struct CalendarComponents {
  int year = 0;
  int month = 1;    // 1 = the first month of the calendar's year
  int day = 1;      // day of the month
  int weekday = 1;  // 1 = Sunday ... 7 = Saturday
  int hour = 0;     // 0-23
  int minute = 0;
  int second = 0;
  bool operator==(const CalendarComponents&) const = default;
};

class Calendar {
 public:
  // The calendar of the locale (Gregorian unless the locale names another, "@calendar=...")
  // in the IANA time zone. An unknown zone is UTC under the name "Etc/Unknown", as ICU does.
  explicit Calendar(std::string_view timeZone, std::string_view locale = "en_US");
  Calendar(const Calendar& other);
  Calendar& operator=(const Calendar& other);
  Calendar(Calendar&&) noexcept;
  Calendar& operator=(Calendar&&) noexcept;
  ~Calendar();

  static bool isKnownTimeZone(std::string_view timeZone);

  // Whether both compute alike: the same calendar system, zone and week rules, whatever
  // instant each last worked on.
  bool operator==(const Calendar& other) const;

  std::string timeZone() const;
  // The calendar system's name ("gregorian", "hebrew" ...).
  std::string type() const;
  // The same calendar in another zone.
  Calendar withTimeZone(std::string_view timeZone) const;

  CalendarComponents components(Instant instant) const;
  // The first instant of the instant's day (when midnight is skipped, the first existing time).
  Instant startOfDay(Instant instant) const;
  // Calendar days from the day of `from` to the day of `to` (their starts of day); positive ahead.
  int dayDifference(Instant from, Instant to) const;
  // Whether both instants fall on one calendar day. The day of `b` is remembered, so asking this of
  // many instants against one now asks ICU once.
  bool sameDay(Instant a, Instant b) const;
  // The instant of a calendar date and wall time (month 1 = the first month). Out-of-range values
  // give nothing; skipped and repeated wall times resolve as in wallTime.
  std::optional<Instant> date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) const;
  // The instant's day moved by whole calendar days, keeping its wall time where it exists.
  Instant addingDays(Instant instant, int days) const;
  // The instant's day at hour:minute:second (milliseconds 0). Out-of-range values give nothing,
  // never a roll-over into the next hour or day. A wall time the zone skips gives the next existing
  // time (02:30 on a spring-forward night at 02:00 gives 03:00); a repeated one gives the first.
  std::optional<Instant> wallTime(Instant day, int hour, int minute, int second) const;

  const icu::Calendar& icuCalendar() const { return *calendar_; }

 private:
  explicit Calendar(std::unique_ptr<icu::Calendar> calendar);
  void setInstant(Instant instant) const;
  Instant instant() const;

  struct Day {
    Instant start;
    Instant end;  // the next day's start
    bool contains(Instant instant) const { return start <= instant && instant < end; }
  };
  const Day& dayOf(Instant instant) const;

  mutable std::unique_ptr<icu::Calendar> calendar_;
  mutable std::optional<Day> day_;  // the last day asked about
};

}  // namespace vorn::design
