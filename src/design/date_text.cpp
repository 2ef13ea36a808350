/*
 * Turns a date-time text into an instant, trying the form that carries its own zone before reading
 * it as wall time in the given zone.
 */
#include "design/date_text.h"

#include "api/epoch_milliseconds.h"
#include "api/internet_date.h"
#include "design/calendar.h"
#include "design/calendar_source.h"
#include "platform/environment.h"

namespace vorn::design::ConversationISO {

std::optional<std::chrono::system_clock::time_point> date(const std::optional<std::string>& text,
                                                          std::string_view timeZone) {
  if (!text || text->empty()) return std::nullopt;
  // A text with its own zone is settled here, so timeZone has no effect on it.
  if (auto ms = api::parseInternetDate(*text)) return timeFromEpochMilliseconds(*ms);
  auto wall = api::parseWallDateTime(*text);
  if (!wall) return std::nullopt;
  Calendar calendar(timeZone, "en_US_POSIX");
  return calendar.date(wall->year, wall->month, wall->day, wall->hour, wall->minute, wall->second);
}

std::optional<std::chrono::system_clock::time_point> date(const std::optional<std::string>& text) {
  // Returns before the environment and the localtime link are read, which empty text doesn't need.
  if (!text || text->empty()) return std::nullopt;
  SystemCalendarSource system(platform::processEnvironment());
  return date(text, system.currentCalendar().timeZone());
}

}  // namespace vorn::design::ConversationISO
