#pragma once
// Date-time texts of the service. The internet form (RFC 3339: date, "T", time, then "Z" or
// ±hh:mm, optionally with "." and fraction digits) reads to epoch milliseconds, fractions
// truncated. The zone-less form "yyyy-MM-dd'T'HH:mm:ss" reads to its wall-clock fields, which the
// caller places in a zone.
//
//   parseInternetDate("2025-03-04T09:30:00.250+01:00")   // 1741077000250
//   parseWallDateTime("2025-03-04T09:30:00")->hour        // 9

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorn::api {

struct WallDateTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const WallDateTime&) const = default;
};

std::optional<std::int64_t> parseInternetDate(std::string_view text);
// Exactly the 19 characters of the zone-less form; nothing for anything else.
std::optional<WallDateTime> parseWallDateTime(std::string_view text);

}  // namespace vorn::api
