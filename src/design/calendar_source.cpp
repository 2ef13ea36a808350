/*
 * Works out the host's time zone and locale afresh on each call and keeps no result between calls.
 * The zone comes from TZ if the calendar knows it, else from the target of the localtime link,
 * else it is UTC.
 */
#include "design/calendar_source.h"

#include <system_error>

namespace vorn::design {

SystemCalendarSource::SystemCalendarSource(platform::EnvironmentLookup environment, std::filesystem::path localtime)
    : environment_(std::move(environment)), localtime_(std::move(localtime)) {}

std::string SystemCalendarSource::currentTimeZone() const {
  if (auto tz = environment_("TZ"); tz && !tz->empty()) {
    // Drops a leading colon, then everything up to and including "zoneinfo/" (9 characters):
    // ":/usr/share/zoneinfo/Europe/Berlin" gives "Europe/Berlin". A zone the calendar doesn't know
    // falls through to the link.
    std::string zone = tz->front() == ':' ? tz->substr(1) : *tz;
    auto marker = zone.find("zoneinfo/");
    if (marker != std::string::npos) zone = zone.substr(marker + 9);
    if (Calendar::isKnownTimeZone(zone)) return zone;
  }
  std::error_code error;
  // The error_code overload doesn't throw when the path is missing or is no link; the method then
  // ends in UTC.
  auto target = std::filesystem::read_symlink(localtime_, error);
  if (!error) {
    std::string path = target.string();
    auto marker = path.find("zoneinfo/");
    if (marker != std::string::npos) {
      std::string zone = path.substr(marker + 9);
      if (Calendar::isKnownTimeZone(zone)) return zone;
    }
  }
  return "UTC";
}

Calendar SystemCalendarSource::currentCalendar() const { return Calendar(currentTimeZone(), currentLocale()); }

std::string SystemCalendarSource::currentLocale() const {
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    if (auto value = environment_(name); value && !value->empty()) return icuLocaleFromPosix(*value);
  }
  return icuLocaleFromPosix("");
}

std::string icuLocaleFromPosix(std::string_view posix) {
  // Without a "." or "@" the search gives npos and the whole name stays. "C.UTF-8" is cut to "C"
  // before the comparisons below.
  std::string_view name = posix.substr(0, posix.find_first_of(".@"));
  if (name.empty()) return "en_US";
  if (name == "C" || name == "POSIX") return "en_US_POSIX";
  return std::string(name);
}

}  // namespace vorn::design
