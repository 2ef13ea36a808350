#pragma once
// ISO 8601 internet date-times in UTC at whole seconds: 2025-03-04T17:05:09Z.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::services {

// Truncates to whole seconds.
std::string isoUTC(std::chrono::system_clock::time_point time);

// Reads "YYYY-MM-DDTHH:MM:SS" followed by "Z" or "+HH:MM"/"-HH:MM". Fractional seconds and any
// other form give nothing.
std::optional<std::chrono::system_clock::time_point> parseIsoUTC(std::string_view text);

}  // namespace vorn::services
