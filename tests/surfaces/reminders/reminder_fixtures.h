#pragma once
// Small reminder records and times for the reminder rules' tests.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "api/epoch_milliseconds.h"
#include "api/wire/reminders.h"
#include "design/calendar.h"

namespace vorn::surfaces::reminders::testing {

inline api::ReminderItem reminder(std::string id, std::optional<std::int64_t> fireAt = std::nullopt,
                                  std::string kind = "note", std::string title = "Pay rent") {
  api::ReminderItem r;
  r.id = std::move(id);
  r.title = std::move(title);
  r.kind = api::ReminderKind(kind);
  r.state = api::ReminderState("scheduled");
  r.origin = api::ReminderOrigin("desk");
  r.fireAt = fireAt;
  return r;
}

// The instant of a wall time in the calendar's zone.
inline design::Instant wall(const design::Calendar& calendar, int year, int month, int day, int hour, int minute = 0,
                            int second = 0) {
  return *calendar.date(year, month, day, hour, minute, second);
}

inline std::int64_t millis(design::Instant instant) { return epochMilliseconds(instant); }

}  // namespace vorn::surfaces::reminders::testing
