#pragma once
// Event times on the wire are epoch milliseconds; these compare them with system times without
// overflow. A value the time type cannot hold lies before or after every system time.

#include <cstdint>

#include "api/epoch_milliseconds.h"
#include "design/calendar.h"

namespace vorn::surfaces::calendar {

using design::Instant;

inline Instant eventTime(std::int64_t milliseconds) { return clampedTimeFromEpochMilliseconds(milliseconds); }
inline bool atOrBefore(std::int64_t milliseconds, Instant t) { return eventTime(milliseconds) <= t; }
inline bool after(std::int64_t milliseconds, Instant t) { return eventTime(milliseconds) > t; }

}  // namespace vorn::surfaces::calendar
