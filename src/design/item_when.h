#pragma once
// The formatter item cards and the message gist word their times with:
//
//   ItemWhen::Sources sources{clock, calendars, desktopClockFormat};
//   auto when = ItemWhen::formatter(fixedNow, sources);   // nullopt: the clock's now
//
// The calendar and the locale are the user's current ones, read at each call.

#include <optional>

#include "design/calendar_source.h"
#include "design/when_formatter.h"
#include "runtime/clock.h"

namespace vorn::design {

struct ItemWhen {
  struct Sources {
    const VornClock& clock;
    const CalendarSource& calendars;
    const platform::ClockFormatDefaults& defaults;
  };

  static WhenFormatter formatter(std::optional<Instant> now, const Sources& sources);
};

}  // namespace vorn::design
