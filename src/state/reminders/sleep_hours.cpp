/*
 * Moves a time that falls within the night to the morning that ends it, and returns other times
 * unchanged.
 */
#include "state/reminders/sleep_hours.h"

#include <algorithm>

namespace vorn::state {

std::chrono::system_clock::time_point SleepHours::afterTheNight(std::chrono::system_clock::time_point date,
                                                                const design::Calendar& calendar) const {
  auto parts = calendar.components(date);
  int m = parts.hour * 60 + parts.minute;
  // Equal bounds mean no night at all, not one of 24 hours.
  if (start == end) return date;
  bool crosses = start > end;
  bool night = crosses ? (m >= start || m < end) : (start <= m && m < end);
  if (!night) return date;
  // The later of the two, so the moved time does not land before the night's end.
  int target = std::max(end, morning);
  auto day = calendar.startOfDay(date);
  // With 1380, 480 and 600, 23:30 (minute 1410) moves to 10:00 the next day, while 02:00 (minute
  // 120) already lies on the right day and moves to 10:00 the same day.
  if (crosses && m >= start) day = calendar.addingDays(day, 1);
  if (target < 0) return date;
  auto moved = calendar.wallTime(day, target / 60, target % 60, 0);
  return moved ? *moved : date;
}

}  // namespace vorn::state
