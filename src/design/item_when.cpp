/*
 * Bundles the fixed or clock-read time with the user's calendar and 24-hour choice into one
 * formatter per call.
 */
#include "design/item_when.h"

namespace vorn::design {

WhenFormatter ItemWhen::formatter(std::optional<Instant> now, const Sources& sources) {
  return WhenFormatter{now.value_or(sources.clock.wallNow()), sources.calendars.currentCalendar(),
                       WhenFormatter::desktopUses24Hour(sources.defaults, sources.calendars.currentLocale())};
}

}  // namespace vorn::design
