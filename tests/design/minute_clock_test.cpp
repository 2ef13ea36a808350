/*
 * Checks the rounding of times to minutes and a clock that publishes each new minute. Time is
 * moved by hand, so boundaries are hit exactly without waiting.
 */
#include "design/minute_clock.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"

namespace vorn::design {
namespace {

using namespace std::chrono;

// The manual clock's start counts as 09:00:00, so an hour of 8 lies before it.
TimePoint at(int h, int m, int s) { return ManualClock::defaultWallStart() + hours(h - 9) + minutes(m) + seconds(s); }

TEST(MinuteScheduleTest, StartsAtTheMinuteAndStepsByMinutes) {
  auto running = minuteSchedule(at(10, 41, 37), false, 3);
  EXPECT_EQ(running, (std::vector<TimePoint>{at(10, 41, 0), at(10, 42, 0), at(10, 43, 0)}));
  // With the flag set, the result is the one given time, unrounded, and the count of 3 is ignored.
  EXPECT_EQ(minuteSchedule(at(10, 41, 37), true, 3), std::vector<TimePoint>{at(10, 41, 37)});
  // A zone 5:30 east keeps whole minutes; one 30 s off would not.
  EXPECT_EQ(minuteStart(at(10, 41, 37), 19800), at(10, 41, 0));
  // Local time is 10:42:07, which rounds down to 10:42:00; taking the 30 s off again gives
  // 10:41:30.
  EXPECT_EQ(minuteStart(at(10, 41, 37), 30), at(10, 41, 30));
}

TEST(MinuteClockTest, PublishesEachMinuteBoundaryAndPausesOffScreen) {
  ManualExecutor executor;
  ManualClock clock(executor, at(10, 41, 37));
  MinuteClock minuteClock(clock);
  EXPECT_EQ(minuteClock.minute().get(), at(10, 41, 0));
  clock.advance(seconds(22));
  EXPECT_EQ(minuteClock.minute().get(), at(10, 41, 0));
  clock.advance(seconds(1));
  EXPECT_EQ(minuteClock.minute().get(), at(10, 42, 0));
  clock.advance(seconds(60));
  EXPECT_EQ(minuteClock.minute().get(), at(10, 43, 0));

  clock.advance(seconds(5));
  minuteClock.setOnScreen(false);
  // Going off screen publishes the exact time, seconds included, and leaves no timer pending.
  EXPECT_EQ(minuteClock.minute().get(), at(10, 43, 5));
  clock.advance(minutes(10));
  EXPECT_EQ(minuteClock.minute().get(), at(10, 43, 5));
  EXPECT_EQ(executor.pendingTimers(), 0u);

  minuteClock.setOnScreen(true);
  EXPECT_EQ(minuteClock.minute().get(), at(10, 53, 0));
}

TEST(MinuteClockTest, AFixedNowStopsTheClock) {
  ManualExecutor executor;
  ManualClock clock(executor, at(10, 41, 37));
  MinuteClock minuteClock(clock);
  minuteClock.setFixedNow(at(8, 0, 0));
  // A fixed time empties the published minute; clearing it publishes the current minute at once.
  EXPECT_EQ(minuteClock.minute().get(), std::nullopt);
  clock.advance(hours(1));
  EXPECT_EQ(minuteClock.minute().get(), std::nullopt);
  minuteClock.setFixedNow(std::nullopt);
  EXPECT_EQ(minuteClock.minute().get(), at(11, 41, 0));
}

}  // namespace
}  // namespace vorn::design
