#pragma once
// Words an instant relative to a reference instant in short, fixed English:
//
//   WhenFormatter when{clock.wallNow(), Calendar("Europe/Berlin"), /*uses24Hour=*/false};
//   when.time(t);        // "9:05 AM"
//   when.moment(t);      // "Tomorrow 9 AM", "Tue 4 Mar, 9:05 AM"
//   when.countdown(t);   // "now", "in 5 min", or the moment
//   when.string(t, WhenStyle::since);
//
// `now` is handed in (from the injected clock, or a fixed time in sample-data mode); the
// calendar's zone decides what today is. Month and weekday names are English in every locale;
// digits are ASCII.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "design/calendar.h"
#include "platform/clock_format.h"

namespace vorn::design {

enum class WhenStyle { moment, countdown, since, time, day, sentence };
inline constexpr std::array<WhenStyle, 6> allWhenStyles = {WhenStyle::moment, WhenStyle::countdown, WhenStyle::since,
                                                          WhenStyle::time,   WhenStyle::day,       WhenStyle::sentence};

// A style's name as the views pass it ("moment", "countdown", "since", "time", "day", "sentence"),
// and the style of a name (none for another text).
std::string_view whenStyleName(WhenStyle style);
std::optional<WhenStyle> whenStyleNamed(std::string_view name);

struct WhenFormatter {
  Instant now;
  Calendar calendar;
  bool uses24Hour = false;

  std::string time(Instant date) const;
  // Calendar days from now's day to the date's day: -1 yesterday, 0 today, 1 tomorrow.
  int dayOffset(Instant date) const;
  std::string dateWords(Instant date) const;
  std::string moment(Instant date) const;
  std::string sentence(Instant date) const;
  std::string countdown(Instant date) const;
  std::string since(Instant date) const;
  std::string string(Instant date, WhenStyle style) const;

  // Whether clock times show 24 hours: the desktop's forced choice when the user made one
  // (24-hour winning over 12-hour), else the locale's hour cycle.
  static bool desktopUses24Hour(const platform::ClockFormatDefaults& defaults, std::string_view locale);

  // Two formatters with the same now, calendar and hour cycle write the same words.
  bool operator==(const WhenFormatter&) const = default;
};

// Whether the locale's default hour cycle runs 0-23 or 1-24 (ICU's pattern generator).
bool localeUses24Hour(std::string_view locale);

}  // namespace vorn::design
