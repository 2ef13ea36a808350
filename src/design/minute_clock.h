#pragma once
// The minute clock publishes the current minute to a window's views, so that every relative
// time changes together on the minute boundary; it stops while the window is off screen.
//
//   MinuteClock minutes(clock);
//   auto c = minutes.minute().observe([](const std::optional<TimePoint>& m) { ... });
//   minutes.setOnScreen(false);   // holds the moment of pausing, no more timers
//   minutes.setFixedNow(t);       // a fixed time: nothing published, nothing scheduled
//
// Time and timers come from the injected clock. Main executor only.

#include <optional>
#include <vector>

#include "design/environment.h"
#include "runtime/clock.h"
#include "runtime/observable.h"

namespace vorn::design {

// The start of the minute containing t, for a zone `utcOffsetSeconds` east of UTC.
TimePoint minuteStart(TimePoint t, int utcOffsetSeconds = 0);

// The first `count` dates of the schedule from `start`: paused, the start alone; running, the
// start of its minute, then every 60 s.
std::vector<TimePoint> minuteSchedule(TimePoint start, bool paused, std::size_t count, int utcOffsetSeconds = 0);

class MinuteClock {
 public:
  explicit MinuteClock(VornClock& clock, int utcOffsetSeconds = 0);
  ~MinuteClock();
  MinuteClock(const MinuteClock&) = delete;
  MinuteClock& operator=(const MinuteClock&) = delete;

  void setOnScreen(bool onScreen);
  void setFixedNow(std::optional<TimePoint> fixedNow);
  // Absent while a fixed time is set.
  Observable<std::optional<TimePoint>>& minute() { return minute_; }
  // Whether a timer waits for the next minute (only on screen without a fixed time).
  bool ticking() const { return onScreen_ && !fixedNow_; }

 private:
  void restart();
  void tick();

  VornClock& clock_;
  int offset_;
  bool onScreen_ = true;
  std::optional<TimePoint> fixedNow_;
  TimerHandle timer_;
  Observable<std::optional<TimePoint>> minute_;
};

}  // namespace vorn::design
