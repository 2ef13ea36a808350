#pragma once
// The user's current calendar (with the host's time zone) and locale, read at each call so that
// they follow the system's settings. The application uses SystemCalendarSource; tests fix both.
//
//   SystemCalendarSource system(platform::processEnvironment());
//   Calendar today = system.currentCalendar();      // TZ, else /etc/localtime
//   std::string locale = system.currentLocale();     // "de_DE" from LC_ALL, LC_TIME or LANG

#include <filesystem>
#include <string>

#include "design/calendar.h"
#include "platform/environment.h"

namespace vorn::design {

class CalendarSource {
 public:
  virtual ~CalendarSource() = default;
  virtual Calendar currentCalendar() const = 0;
  // An ICU locale identifier ("en_US", "de_DE").
  virtual std::string currentLocale() const = 0;
};

class FixedCalendarSource final : public CalendarSource {
 public:
  FixedCalendarSource(Calendar calendar, std::string locale) : calendar_(std::move(calendar)), locale_(std::move(locale)) {}
  Calendar currentCalendar() const override { return calendar_; }
  std::string currentLocale() const override { return locale_; }
  void set(Calendar calendar, std::string locale) {
    calendar_ = std::move(calendar);
    locale_ = std::move(locale);
  }

 private:
  Calendar calendar_;
  std::string locale_;
};

class SystemCalendarSource final : public CalendarSource {
 public:
  // localtime: the host's zone link; the zone is its target's path under a "zoneinfo" folder.
  explicit SystemCalendarSource(platform::EnvironmentLookup environment,
                                std::filesystem::path localtime = "/etc/localtime");
  Calendar currentCalendar() const override;
  std::string currentLocale() const override;

  std::string currentTimeZone() const;

 private:
  platform::EnvironmentLookup environment_;
  std::filesystem::path localtime_;
};

// An ICU locale identifier from a POSIX locale name: "de_DE.UTF-8@euro" gives "de_DE"; "C" and
// "POSIX" give "en_US_POSIX"; an empty name gives "en_US".
std::string icuLocaleFromPosix(std::string_view posix);

}  // namespace vorn::design
