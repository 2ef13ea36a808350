#pragma once
// The owner's night and morning, in minutes of the day. A time in the night moves to the morning.
//
//   SleepHours sleep;                                   // 23:00 to 08:00, morning 10:00
//   auto at = sleep.afterTheNight(picked, calendar);    // unchanged outside the night

#include <chrono>

#include "design/calendar.h"

namespace vorn::state {

struct SleepHours {
  int start = 1380;
  int end = 480;
  int morning = 600;

  std::chrono::system_clock::time_point afterTheNight(std::chrono::system_clock::time_point date,
                                                      const design::Calendar& calendar) const;
  bool operator==(const SleepHours&) const = default;
};

}  // namespace vorn::state
