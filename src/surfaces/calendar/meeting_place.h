#pragma once
// Where a meeting happens, from an event's meet link and location: a call with the link that
// joins it and the name of its service, a place, or nothing known.
//
//   MeetingPlace place(event.meetLink, event.location);
//   if (place.kind == MeetingPlace::Kind::call) open(*place.join);   // "Zoom", "Video call" ...
//
// Only an http or https URL with a host ever becomes a join link, and a service's name is
// given only to its own hosts and their subdomains. Pure; any input gives a place.

#include <optional>
#include <string>
#include <string_view>

namespace vorn::surfaces::calendar {

struct MeetingPlace {
  enum class Kind { call, inPerson, unknown };

  Kind kind = Kind::unknown;
  std::optional<std::string> label;  // call and inPerson
  std::optional<std::string> join;   // call: the link exactly as written

  MeetingPlace() = default;
  MeetingPlace(const std::optional<std::string>& link, const std::optional<std::string>& location);

  bool operator==(const MeetingPlace&) const = default;
};

// The label of a known video service for a lower-case host without "www.", if it is one.
std::optional<std::string_view> knownServiceLabel(std::string_view host);

namespace detail {
// Whether a lower-case host without "www." is the web calendar's own domain.
bool isWebCalendarHost(std::string_view host);
}  // namespace detail

}  // namespace vorn::surfaces::calendar
