/*
 * Turns event times, guest lists and invitation answers into the words and rows a meeting card
 * shows. The functions keep no state: the current time and the formatter come in as arguments.
 * Both time texts share one minute rounding, so their thresholds apply to rounded minutes, not to
 * raw seconds.
 */
#include "surfaces/calendar/meeting_rules.h"

#include <chrono>
#include <cmath>

#include "surfaces/calendar/event_time.h"
#include "text/text.h"

namespace vorn::surfaces::calendar {
namespace {

// Seconds from a to b as whole minutes, halves away from zero.
// Computed in floating point, so instants at the ends of the time type cannot overflow.
long long roundedMinutes(design::Instant a, design::Instant b) {
  using Seconds = std::chrono::duration<double>;
  double seconds = std::chrono::duration_cast<Seconds>(b.time_since_epoch()).count() -
                   std::chrono::duration_cast<Seconds>(a.time_since_epoch()).count();
  // 89 seconds give 1 and 90 give 2; anything under 30 gives 0, which untilWords handles itself.
  return std::llround(seconds / 60);
}

// 59 gives "59 min", 60 gives "1 h" and 95 gives "1 h 35 min".
std::string length(long long minutes) {
  if (minutes < 60) return std::to_string(minutes) + " min";
  long long hours = minutes / 60;
  long long rest = minutes % 60;
  if (rest == 0) return std::to_string(hours) + " h";
  return std::to_string(hours) + " h " + std::to_string(rest) + " min";
}

}  // namespace

std::string MeetingRules::askPrompt(const api::CalendarEvent& event, const design::WhenFormatter& formatter) {
  return "Help me with the meeting \u201C" + event.title + "\u201D " + formatter.sentence(eventTime(event.startMs));
}

// Up to five guests, or an expanded list, come back whole in their given order. A longer list is
// cut to five rows with the owner moved last, so the owner stays visible wherever they stood:
// eight guests become the first four others, then the owner.
std::vector<api::CalendarAttendee> MeetingRules::visibleGuests(const std::vector<api::CalendarAttendee>& guests,
                                                               bool expanded) {
  if (expanded || guests.size() < 6) return guests;
  std::vector<api::CalendarAttendee> others;
  const api::CalendarAttendee* owner = nullptr;
  for (const auto& guest : guests) {
    if (!guest.isSelf) {
      others.push_back(guest);
    } else if (!owner) {
      // Points into the caller's vector, so it stays valid while others grows and shrinks. A
      // further self entry is left out of the cut list.
      owner = &guest;
    }
  }
  std::size_t shown = owner ? 4 : 5;
  if (others.size() > shown) others.resize(shown);
  if (owner) others.push_back(*owner);
  return others;
}

std::string MeetingRules::name(const api::CalendarAttendee& guest) {
  std::string_view named = text::trimSpacesAndTabs(guest.name ? std::string_view(*guest.name) : "");
  if (!named.empty()) return std::string(named);
  std::string_view email = text::trimSpacesAndTabs(guest.email ? std::string_view(*guest.email) : "");
  if (!email.empty()) {
    // Skipping leading "@" characters keeps the result from being empty: "@ana" gives "ana".
    std::size_t begin = email.find_first_not_of('@');
    if (begin == std::string_view::npos) return std::string(email);  // only "@" characters
    std::size_t end = email.find('@', begin);
    return std::string(email.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
  }
  return "Guest";
}

std::string MeetingRules::listedName(const api::CalendarAttendee& guest) {
  std::string named = name(guest);
  if (!guest.isSelf) return named;
  // Keeps a guest already named "you", in any case, from reading "you (you)".
  if (text::lowercased(named) == "you") return "You";
  return named + " (you)";
}

std::optional<std::string> MeetingRules::answer(const std::optional<std::string>& response) {
  if (!response) return "No reply yet";
  // An accepted guest gets no words; an unrecognised response reads the same as a missing one.
  if (*response == "accepted") return std::nullopt;
  if (*response == "declined") return "Can't go";
  if (*response == "tentative") return "Maybe";
  return "No reply yet";
}

// Counts the list it is given, so it needs the full one, not the cut from visibleGuests.
std::string MeetingRules::guestsTitle(const std::vector<api::CalendarAttendee>& guests) {
  std::size_t going = 0;
  for (const auto& guest : guests) going += guest.response == "accepted" ? 1 : 0;
  if (going == 0) return "Guests";
  return "Guests \u00B7 " + std::to_string(going) + " going";
}

std::string MeetingRules::timeRange(design::Instant start, design::Instant end, const design::WhenFormatter& formatter) {
  if (!(end > start)) return formatter.time(start);
  return formatter.time(start) + " to " + formatter.time(end) + ", " + length(roundedMinutes(start, end));
}

std::optional<std::string> MeetingRules::untilWords(design::Instant start, design::Instant end, design::Instant now) {
  // Tested first, so a meeting whose end is not after its start never reads as on now.
  if (now >= end) return std::nullopt;
  if (now >= start) {
    long long left = roundedMinutes(now, end);
    // 59 minutes 30 seconds left round to 60 and drop the count.
    if (left > 59) return "On now";
    // The last 29 seconds round to 0 and are raised to 1.
    return "On now, " + std::to_string(std::max(left, 1LL)) + " min left";
  }
  long long until = roundedMinutes(now, start);
  // 29 seconds ahead reads "Starting now", 30 seconds "Starts in 1 min".
  if (until < 1) return "Starting now";
  if (until > 59) return std::nullopt;
  return "Starts in " + std::to_string(until) + " min";
}

}  // namespace vorn::surfaces::calendar
