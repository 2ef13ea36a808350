#pragma once
// Wording and selection rules of the meeting card: the question put to the assistant, the short
// guest list, guests' names and answers, the guest section's title, the time range and how soon
// the meeting starts or how long it still runs.
//
//   MeetingRules::askPrompt(event, when);            // Help me with the meeting “Standup” at 9 AM
//   MeetingRules::timeRange(start, end, when);       // "9 AM to 10:30 AM, 1 h 30 min"
//   MeetingRules::untilWords(start, end, now);       // "Starts in 5 min", "On now, 12 min left"
//
// Pure: every rule depends on its arguments alone.

#include <optional>
#include <string>
#include <vector>

#include "api/wire/calendar.h"
#include "design/when_formatter.h"

namespace vorn::surfaces::calendar {

struct MeetingRules {
  static std::string askPrompt(const api::CalendarEvent& event, const design::WhenFormatter& formatter);
  // Everyone when expanded or fewer than six; else four others and the owner, or five others.
  static std::vector<api::CalendarAttendee> visibleGuests(const std::vector<api::CalendarAttendee>& guests,
                                                          bool expanded);
  static std::string name(const api::CalendarAttendee& guest);
  // The name, with the owner marked: "You" or "Ana (you)".
  static std::string listedName(const api::CalendarAttendee& guest);
  // Nothing for an accepted guest.
  static std::optional<std::string> answer(const std::optional<std::string>& response);
  static std::string guestsTitle(const std::vector<api::CalendarAttendee>& guests);
  static std::string timeRange(design::Instant start, design::Instant end, const design::WhenFormatter& formatter);
  static std::optional<std::string> untilWords(design::Instant start, design::Instant end, design::Instant now);
};

}  // namespace vorn::surfaces::calendar
