/*
 * Converts between clock time points and fixed-layout date-time text using the standard calendar
 * types. The parser checks each field at its fixed position, then the calendar date, and applies
 * the zone offset last.
 */
#include "services/iso_time.h"

#include <cstdio>

namespace vorn::services {

namespace {

using namespace std::chrono;

// Takes exactly count ASCII digits, with no sign or space, and writes out only on success.
bool digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

}  // namespace

std::string isoUTC(system_clock::time_point time) {
  // Rounds toward the earlier second, so half a second before the 1970 epoch prints as 23:59:59 of
  // the day before, not as 00:00:00.
  auto secs = floor<seconds>(time);
  auto day = floor<days>(secs);
  year_month_day ymd{day};
  hh_mm_ss hms{secs - day};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
                static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
  return buffer;
}

std::optional<system_clock::time_point> parseIsoUTC(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // Twenty characters is the shortest form, 19 of date and time plus Z; the direct indexes below
  // rely on it.
  if (text.size() < 20) return std::nullopt;
  if (!digits(text, 0, 4, y) || text[4] != '-' || !digits(text, 5, 2, mo) || text[7] != '-' || !digits(text, 8, 2, d) ||
      text[10] != 'T' || !digits(text, 11, 2, h) || text[13] != ':' || !digits(text, 14, 2, mi) || text[16] != ':' ||
      !digits(text, 17, 2, s))
    return std::nullopt;
  // A leap second written as :60 is refused.
  if (h > 23 || mi > 59 || s > 59) return std::nullopt;
  year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  // Refuses dates that are not in the calendar, such as 2025-02-30.
  if (!ymd.ok()) return std::nullopt;
  auto zone = text.substr(19);
  minutes offset{0};
  if (zone != "Z") {
    int oh = 0, om = 0;
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !digits(zone, 1, 2, oh) || zone[3] != ':' ||
        !digits(zone, 4, 2, om) || oh > 23 || om > 59)
      return std::nullopt;
    offset = hours(oh) + minutes(om);
    if (zone[0] == '-') offset = -offset;
  }
  auto local = sys_days(ymd) + hours(h) + minutes(mi) + seconds(s);
  // The text gives local time, so the offset is taken away: 12:00:00+02:00 becomes 10:00:00Z.
  return time_point_cast<system_clock::duration>(local - offset);
}

}  // namespace vorn::services
