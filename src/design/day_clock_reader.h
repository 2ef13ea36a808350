#pragma once
// The current time and a WhenFormatter for the views that word times relative to now, so that
// they all show the same minute and the same 12- or 24-hour clock.
//
//   DayClockReader reader(clock, system, desktopClockFormat, {.minute = &minutes.minute()});
//   auto c = reader.now().observe([](const Instant& now) { ... });   // a new minute
//   std::string at = reader.formatter().time(start);                   // "9:05 AM" or "09:05"
//
// The time is the pinned time when one is set, else the published minute when there is one;
// with neither the reader ticks at each minute boundary of its zone on the injected clock, while
// its window is on screen: off screen it keeps the last minute and arms nothing, and coming back
// it takes the current minute at once.
// Locale, calendar and zone default to the system's. Main executor only.

#include <optional>
#include <string>

#include "design/calendar.h"
#include "design/calendar_source.h"
#include "design/when_formatter.h"
#include "platform/clock_format.h"
#include "runtime/clock.h"
#include "runtime/observable.h"

namespace vorn::design {

// What a reader words time from; anything left out is the system's.
struct DayClockInputs {
  std::optional<Instant> pinned;                          // a fixed now (sample data)
  Observable<std::optional<Instant>>* minute = nullptr;  // a window's minute clock; outlives the reader
  std::optional<std::string> locale;                      // an ICU locale identifier
  std::optional<Calendar> calendar;
  std::optional<std::string> timeZone;                    // an IANA zone
};

class DayClockReader {
 public:
  using Inputs = DayClockInputs;

  DayClockReader(VornClock& clock, const CalendarSource& system, const platform::ClockFormatDefaults& desktop,
                 Inputs inputs = {});
  ~DayClockReader();
  DayClockReader(const DayClockReader&) = delete;
  DayClockReader& operator=(const DayClockReader&) = delete;

  void setPinned(std::optional<Instant> pinned);
  void setOnScreen(bool onScreen);
  // Whether a timer waits for the next minute.
  bool ticking() const { return ticking_; }

  Observable<Instant>& now() { return now_; }
  // A formatter whose now is now().
  WhenFormatter formatter() const { return formatter(now_.get()); }
  WhenFormatter formatter(Instant date) const;

  // The locale, calendar and zone the formatter uses.
  std::string locale() const;
  Calendar calendar() const;
  bool uses24Hour() const;

 private:
  void update();
  void tick();

  VornClock& clock_;
  const CalendarSource& system_;
  const platform::ClockFormatDefaults& desktop_;
  Inputs inputs_;
  Connection minuteConnection_;
  TimerHandle timer_;
  bool ticking_ = false;
  bool onScreen_ = true;
  Observable<Instant> now_;
};

}  // namespace vorn::design
