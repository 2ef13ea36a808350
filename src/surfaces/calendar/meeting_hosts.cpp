// The known video services and the web calendar, by host. Each service matches its own host
// and that host's subdomains, never a host that merely ends in the same letters.

#include <array>
#include <string_view>

#include "surfaces/calendar/meeting_place.h"

namespace vorn::surfaces::calendar {
namespace {

enum class Match { exact, domain };

struct ServiceHosts {
  std::string_view label;
  Match match;
  std::array<std::string_view, 2> hosts;  // an empty second entry is unused
};

constexpr std::array<ServiceHosts, 6> services = {{
    {"Google Meet", Match::exact, {"meet.google.com", ""}},
    {"Zoom", Match::domain, {"zoom.us", ""}},
    {"Slack huddle", Match::domain, {"slack.com", ""}},
    {"Microsoft Teams", Match::domain, {"teams.microsoft.com", "teams.live.com"}},
    {"Webex", Match::domain, {"webex.com", ""}},
    {"Whereby", Match::domain, {"whereby.com", ""}},
}};

// Zoom's second domain counts for its subdomains only.
constexpr std::string_view zoomSecondDomain = "zoomgov.com";

// The web calendar's own site (not its subdomains); its event pages live under /calendar/.
constexpr std::string_view webCalendarDomain = "google.com";

bool isSubdomain(std::string_view host, std::string_view domain) {
  return host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

bool matches(const ServiceHosts& service, std::string_view host) {
  for (std::string_view candidate : service.hosts) {
    if (candidate.empty()) continue;
    if (host == candidate) return true;
    if (service.match == Match::domain && isSubdomain(host, candidate)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string_view> knownServiceLabel(std::string_view host) {
  for (const auto& service : services) {
    if (matches(service, host)) return service.label;
    if (service.label == "Zoom" && isSubdomain(host, zoomSecondDomain)) return service.label;
  }
  return std::nullopt;
}

}  // namespace vorn::surfaces::calendar

namespace vorn::surfaces::calendar::detail {

bool isWebCalendarHost(std::string_view host) { return host == webCalendarDomain; }

}  // namespace vorn::surfaces::calendar::detail
