/*
 * Builds each wording from the date's parts in the calendar's zone and its day offset from now.
 * string() picks the method for a style; countdown and since first look at the elapsed seconds and
 * turn to day-based words only outside their short ranges. The methods only read the formatter,
 * while the hour cycles asked of ICU are kept in one map for the whole process, behind a mutex.
 */
#include "design/when_formatter.h"

#include <map>
#include <mutex>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace vorn::design {
namespace {

constexpr std::array<const char*, 7> weekdayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A non-negative index into a table of n names.
int wrapped(int value, int n) { return ((value % n) + n) % n; }

std::string twoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

double secondsBetween(Instant from, Instant to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace

std::string WhenFormatter::time(Instant date) const {
  auto parts = calendar.components(date);
  if (uses24Hour) return twoDigits(parts.hour) + ":" + twoDigits(parts.minute);
  // Hours 0 and 12 both leave 0 and are written as 12: 0 gives 12 AM, 12 gives 12 PM and 13 gives
  // 1 PM.
  int h = parts.hour % 12;
  if (h == 0) h = 12;
  const char* suffix = parts.hour < 12 ? "AM" : "PM";
  if (parts.minute == 0) return std::to_string(h) + " " + suffix;
  return std::to_string(h) + ":" + twoDigits(parts.minute) + " " + suffix;
}

int WhenFormatter::dayOffset(Instant date) const { return calendar.sameDay(date, now) ? 0 : calendar.dayDifference(now, date); }

std::string WhenFormatter::dateWords(Instant date) const {
  auto parts = calendar.components(date);
  // Adding one less than the table length turns numbers counted from 1 into indexes from 0:
  // weekday 1 gives 7 % 7 = 0, "Sun", and month 3 gives 14 % 12 = 2, "Mar".
  std::string text = std::string(weekdayNames[static_cast<size_t>(wrapped(parts.weekday + 6, 7))]) + " " +
                     std::to_string(parts.day) + " " + monthNames[static_cast<size_t>(wrapped(parts.month + 11, 12))];
  // The year appears only when it differs from now's, so on 30 December a date on 2 January shows
  // its year.
  if (parts.year != calendar.components(now).year) text += " " + std::to_string(parts.year);
  return text;
}

std::string WhenFormatter::moment(Instant date) const {
  switch (dayOffset(date)) {
    case -1: return "Yesterday " + time(date);
    case 0: return "Today " + time(date);
    case 1: return "Tomorrow " + time(date);
    default: return dateWords(date) + ", " + time(date);
  }
}

std::string WhenFormatter::sentence(Instant date) const {
  switch (dayOffset(date)) {
    case -1: return "yesterday at " + time(date);
    case 0: return "at " + time(date);
    case 1: return "tomorrow at " + time(date);
    default: return dateWords(date) + " at " + time(date);
  }
}

std::string WhenFormatter::countdown(Instant date) const {
  double ahead = secondsBetween(now, date);
  if (std::fabs(ahead) < 60) return "now";
  if (ahead > 0) {
    // Rounding can reach the hour: 90 s is 1.5 and reads "in 2 min", while 3570 s is 59.5, rounds
    // to 60 and falls through to the moment.
    double minutes = std::round(ahead / 60);  // halves away from zero
    if (minutes < 60) return "in " + std::to_string(static_cast<int>(minutes)) + " min";
  }
  return moment(date);
}

std::string WhenFormatter::since(Instant date) const {
  double ago = secondsBetween(date, now);
  // A date up to a minute ahead still counts as now, as does one less than ten minutes back.
  if (ago < -60) return moment(date);
  if (ago < 600) return "now";
  switch (dayOffset(date)) {
    case -1: return "since yesterday " + time(date);
    case 0: return "since " + time(date);
    default: return "since " + dateWords(date) + ", " + time(date);
  }
}

std::string WhenFormatter::string(Instant date, WhenStyle style) const {
  switch (style) {
    case WhenStyle::moment: return moment(date);
    case WhenStyle::countdown: return countdown(date);
    case WhenStyle::since: return since(date);
    case WhenStyle::time: return time(date);
    case WhenStyle::sentence: return sentence(date);
    case WhenStyle::day:
      switch (dayOffset(date)) {
        case -1: return "Yesterday";
        case 0: return "Today";
        case 1: return "Tomorrow";
        default: return dateWords(date);
      }
  }
  return moment(date);
}

bool WhenFormatter::macUses24Hour(const platform::ClockFormatDefaults& defaults, std::string_view locale) {
  if (defaults.forces24HourTime()) return true;
  if (defaults.forces12HourTime()) return false;
  return localeUses24Hour(locale);
}

namespace {
bool askIcuUses24Hour(std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  // The view need not end in a null, so a string is made for c_str(); the temporary lives until
  // the Locale is built.
  icu::Locale icuLocale(std::string(locale).c_str());
  std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(icuLocale, status));
  // A failure answers false, which means the 12-hour form.
  if (U_FAILURE(status) || !generator) return false;
  UDateFormatHourCycle cycle = generator->getDefaultHourCycle(status);
  if (U_FAILURE(status)) return false;
  return cycle == UDAT_HOUR_CYCLE_23 || cycle == UDAT_HOUR_CYCLE_24;
}
}  // namespace

bool localeUses24Hour(std::string_view locale) {
  // ICU's pattern generator takes about a millisecond to make: one answer per locale.
  static std::mutex mutex;
  static std::map<std::string, bool, std::less<>> answers;
  // Held through the ICU call too, so two threads asking for the same new locale make one
  // generator.
  std::lock_guard lock(mutex);
  auto found = answers.find(locale);
  if (found != answers.end()) return found->second;
  // Bounds the map: the 65th distinct locale empties it, and earlier ones are asked of ICU again.
  if (answers.size() >= 64) answers.clear();
  bool answer = askIcuUses24Hour(locale);
  answers.emplace(std::string(locale), answer);
  return answer;
}

std::string_view whenStyleName(WhenStyle style) {
  switch (style) {
    case WhenStyle::moment: return "moment";
    case WhenStyle::countdown: return "countdown";
    case WhenStyle::since: return "since";
    case WhenStyle::time: return "time";
    case WhenStyle::day: return "day";
    case WhenStyle::sentence: return "sentence";
  }
  return "moment";
}

std::optional<WhenStyle> whenStyleNamed(std::string_view name) {
  // Compares with whenStyleName's exact text, so a new style needs both a case there and an entry
  // in allWhenStyles to be found.
  for (WhenStyle style : allWhenStyles) {
    if (whenStyleName(style) == name) return style;
  }
  return std::nullopt;
}

}  // namespace vorn::design
