/*
 * Keeps one observable current minute and builds formatters from it. Every change of input goes
 * through update, which picks the source: the pinned time, then the published minute, then the
 * reader's own timer while on screen. tick sets the minute and arms the next timer, so at most one
 * chain of timers should run; ticking_ guards that.
 */
#include "design/day_clock_reader.h"

#include <chrono>

#include "design/calendar_days.h"
#include "design/minute_clock.h"

namespace vorn::design {

DayClockReader::DayClockReader(VornClock& clock, const CalendarSource& system,
                               const platform::ClockFormatDefaults& desktop, Inputs inputs)
    : clock_(clock), system_(system), desktop_(desktop), inputs_(std::move(inputs)) {
  if (inputs_.minute) minuteConnection_ = inputs_.minute->observe([this](const std::optional<Instant>&) { update(); });
  // Sets the first value without waiting for the minute clock to change.
  update();
}

// The pending callback holds this, so it must not outlive the reader.
DayClockReader::~DayClockReader() { timer_.cancel(); }

void DayClockReader::setPinned(std::optional<Instant> pinned) {
  inputs_.pinned = pinned;
  update();
}

void DayClockReader::setOnScreen(bool onScreen) {
  if (onScreen == onScreen_) return;
  onScreen_ = onScreen;
  update();
}

void DayClockReader::update() {
  std::optional<Instant> given = inputs_.pinned;
  if (!given && inputs_.minute) given = inputs_.minute->get();
  // A given time makes the reader's own timer needless, even off screen.
  if (given) {
    timer_.cancel();
    timer_ = {};
    ticking_ = false;
    now_.set(*given);
    return;
  }
  if (!onScreen_) {
    timer_.cancel();
    timer_ = {};
    ticking_ = false;
    return;
  }
  // A chain already running is left alone; a second tick would arm another timer.
  if (!ticking_) tick();
}

void DayClockReader::tick() {
  ticking_ = true;
  Instant wall = clock_.wallNow();
  // The zone's offset matters because not every offset from UTC has been a whole number of
  // minutes.
  Instant current = minuteStart(wall, utcOffsetSeconds(calendar(), wall));
  now_.set(current);
  // Re-armed to the next boundary each time, so a late timer never drifts the schedule.
  auto delay = std::chrono::duration_cast<std::chrono::nanoseconds>(current + std::chrono::minutes(1) - wall);
  // At 9:05:20 the delay is 40 s. The floor of 1 ns keeps it positive.
  if (delay <= std::chrono::nanoseconds::zero()) delay = std::chrono::nanoseconds(1);
  timer_ = clock_.schedule(delay, [this] { tick(); });
}

std::string DayClockReader::locale() const { return inputs_.locale ? *inputs_.locale : system_.currentLocale(); }

Calendar DayClockReader::calendar() const {
  Calendar base = inputs_.calendar ? *inputs_.calendar : system_.currentCalendar();
  // A given zone overrides the calendar's own, even when the calendar was given too.
  return inputs_.timeZone ? base.withTimeZone(*inputs_.timeZone) : base;
}

bool DayClockReader::uses24Hour() const {
  std::string chosen = locale();
  // The desktop's clock setting applies only to the system's locale; another locale follows its
  // own custom. The comparison is by value, so giving the system's locale explicitly changes
  // nothing.
  if (chosen == system_.currentLocale()) return WhenFormatter::desktopUses24Hour(desktop_, chosen);
  return localeUses24Hour(chosen);
}

WhenFormatter DayClockReader::formatter(Instant date) const { return WhenFormatter{date, calendar(), uses24Hour()}; }

}  // namespace vorn::design
