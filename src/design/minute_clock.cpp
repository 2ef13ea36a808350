/*
 * Publishes the current minute by rescheduling itself one tick at a time. The constructor and both
 * setters go through restart(), which drops the old timer and then picks a mode: a fixed time
 * publishes nothing, off screen publishes one unrounded moment, and on screen hands over to
 * tick().
 */
#include "design/minute_clock.h"

#include <chrono>

namespace vorn::design {

using namespace std::chrono;

// Floors in local time and shifts back, which matters for offsets that aren't whole minutes: t =
// 100 s with offset 30 gives 130, 120, then 90 s.
TimePoint minuteStart(TimePoint t, int utcOffsetSeconds) {
  auto local = t + seconds(utcOffsetSeconds);
  auto floored = floor<minutes>(local);
  return time_point_cast<TimePoint::duration>(floored) - seconds(utcOffsetSeconds);
}

std::vector<TimePoint> minuteSchedule(TimePoint start, bool paused, std::size_t count, int utcOffsetSeconds) {
  std::vector<TimePoint> out;
  if (count == 0) return out;
  if (paused) {
    out.push_back(start);
    return out;
  }
  TimePoint first = minuteStart(start, utcOffsetSeconds);
  for (std::size_t i = 0; i < count; ++i) out.push_back(first + minutes(static_cast<int>(i)));
  return out;
}

MinuteClock::MinuteClock(VornClock& clock, int utcOffsetSeconds) : clock_(clock), offset_(utcOffsetSeconds) {
  restart();
}

// The scheduled callback captures this, so the timer must not outlive the object.
MinuteClock::~MinuteClock() { timer_.cancel(); }

void MinuteClock::setOnScreen(bool onScreen) {
  // A repeated false must not replace the held moment with a later one.
  if (onScreen == onScreen_) return;
  onScreen_ = onScreen;
  restart();
}

void MinuteClock::setFixedNow(std::optional<TimePoint> fixedNow) {
  if (fixedNow == fixedNow_) return;
  fixedNow_ = fixedNow;
  restart();
}

void MinuteClock::restart() {
  timer_.cancel();
  timer_ = {};
  if (fixedNow_) {
    minute_.set(std::nullopt);
    return;
  }
  if (!onScreen_) {
    minute_.set(clock_.wallNow());
    return;
  }
  tick();
}

void MinuteClock::tick() {
  TimePoint now = clock_.wallNow();
  TimePoint current = minuteStart(now, offset_);
  minute_.set(current);
  auto delay = duration_cast<nanoseconds>(current + minutes(1) - now);
  if (delay <= nanoseconds::zero()) delay = nanoseconds(1);
  timer_ = clock_.schedule(delay, [this] { tick(); });
}

}  // namespace vorn::design
