#include "client/conversation_wire.h"

#include "api/coder.h"
#include "api/epoch_milliseconds.h"
#include "api/internet_date.h"
#include "design/calendar.h"
#include "design/calendar_source.h"
#include "platform/environment.h"

namespace vorn::api {

using client::ConversationWire::Search;

void Coder<Search>::decode(simdjson::dom::element value, const PathNode& at, Search& out) {
  RecordCoder<Search>::decode(value, at, out);
}

void Coder<Search>::encode(JsonWriter& writer, const Search& value) { RecordCoder<Search>::encode(writer, value); }

template <>
Search decode<Search>(std::string_view json) {
  const ParsedDocument document(json);
  Search out{};
  Coder<Search>::decode(document.root(), kRootPath, out);
  return out;
}

}  // namespace vorn::api

namespace vorn::client::ConversationISO {

std::optional<std::chrono::system_clock::time_point> date(const std::optional<std::string>& text,
                                                          std::string_view timeZone) {
  if (!text || text->empty()) return std::nullopt;
  if (auto ms = api::parseInternetDate(*text)) return timeFromEpochMilliseconds(*ms);
  auto wall = api::parseWallDateTime(*text);
  if (!wall) return std::nullopt;
  design::Calendar calendar(timeZone, "en_US_POSIX");
  return calendar.date(wall->year, wall->month, wall->day, wall->hour, wall->minute, wall->second);
}

std::optional<std::chrono::system_clock::time_point> date(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  design::SystemCalendarSource system(platform::processEnvironment());
  return date(text, system.currentCalendar().timeZone());
}

}  // namespace vorn::client::ConversationISO
