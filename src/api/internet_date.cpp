/*
 * Reads fixed-position date-time text without locale or time zone data. Both parsers share
 * fields() for the first 19 characters; parseInternetDate then walks the fraction and offset with
 * one cursor and turns the result into epoch milliseconds through a day count. Any mismatch,
 * including trailing characters, gives nullopt.
 */
#include "api/internet_date.h"

#include <cctype>

namespace vorn::api {
namespace {

bool digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day falls at the end of its year. For 1970-01-01, y
  // becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The date and time of the first 19 characters ("T" or "t" between them), checked for range.
std::optional<WallDateTime> fields(std::string_view text) {
  WallDateTime at;
  // The length test must stay ahead of the direct text[...] reads, which have no bounds check;
  // digits() checks its own range.
  if (!digits(text, 0, 4, at.year) || text.size() < 19 || text[4] != '-' || !digits(text, 5, 2, at.month) ||
      text[7] != '-' || !digits(text, 8, 2, at.day) || (text[10] != 'T' && text[10] != 't') ||
      !digits(text, 11, 2, at.hour) || text[13] != ':' || !digits(text, 14, 2, at.minute) || text[16] != ':' ||
      !digits(text, 17, 2, at.second)) {
    return std::nullopt;
  }
  // Second 60 is let through for leap seconds and counts as the first second of the next minute.
  if (at.month < 1 || at.month > 12 || at.day < 1 || at.day > 31 || at.hour > 23 || at.minute > 59 ||
      at.second > 60) {
    return std::nullopt;
  }
  return at;
}

}  // namespace

std::optional<std::int64_t> parseInternetDate(std::string_view text) {
  auto wall = fields(text);
  if (!wall || text.size() < 20) return std::nullopt;
  std::size_t at = 19;
  std::int64_t millis = 0;
  if (text[at] == '.') {
    ++at;
    std::size_t first = at;
    int scale = 100;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      // Digits weigh 100, 10, 1, then scale reaches 0 and further ones are only skipped: ".2509"
      // gives 250.
      if (scale > 0) millis += (text[at] - '0') * scale;
      scale /= 10;
      ++at;
    }
    if (at == first) return std::nullopt;
  }
  if (at >= text.size()) return std::nullopt;
  std::int64_t offsetMinutes = 0;
  if (text[at] == 'Z' || text[at] == 'z') {
    ++at;
  } else if (text[at] == '+' || text[at] == '-') {
    int oh = 0, om = 0;
    if (!digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' || !digits(text, at + 4, 2, om) ||
        oh > 23 || om > 59) {
      return std::nullopt;
    }
    // Local time is ahead of UTC for "+", so the offset is subtracted below: 09:30+01:00 becomes
    // 08:30 UTC.
    offsetMinutes = (oh * 60 + om) * (text[at] == '-' ? -1 : 1);
    at += 6;
  } else {
    return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  std::int64_t seconds =
      daysFromCivil(wall->year, static_cast<unsigned>(wall->month), static_cast<unsigned>(wall->day)) * 86400 +
      wall->hour * 3600 + wall->minute * 60 + wall->second - offsetMinutes * 60;
  return seconds * 1000 + millis;
}

std::optional<WallDateTime> parseWallDateTime(std::string_view text) {
  // fields() ignores what follows character 19 and also takes "t", so both are ruled out here.
  if (text.size() != 19 || text[10] != 'T') return std::nullopt;
  return fields(text);
}

}  // namespace vorn::api
