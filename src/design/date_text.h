#pragma once
// The instants of the service's date-time texts (proposal payloads): the internet form with a
// zone, else a wall time read in a calendar's zone.
//
//   auto when = design::ConversationISO::date("2025-03-04T09:30:00+01:00", "Europe/Berlin");

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::design::ConversationISO {

// The instant of a date-time text: the internet form with a zone (with or without fractions),
// else "yyyy-MM-ddTHH:mm:ss" as wall time in timeZone (an IANA id; a skipped wall time reads as
// the next existing time, a repeated one as the first). Nothing for none, empty or unreadable text.
std::optional<std::chrono::system_clock::time_point> date(const std::optional<std::string>& text,
                                                          std::string_view timeZone);
// The same in the system's time zone.
std::optional<std::chrono::system_clock::time_point> date(const std::optional<std::string>& text);

}  // namespace vorn::design::ConversationISO
