#include "surfaces/calendar/meeting_place.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

#include "client/service_url.h"
#include "text/text.h"

namespace vorn::surfaces::calendar {
namespace {

// The first link in free text: "https?://" up to white space or one of < > " ' ).
const icu::RegexPattern* linkPattern() {
  static const icu::RegexPattern* pattern = [] {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    icu::RegexPattern* compiled =
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(R"(https?://[^\s<>"')]+)"), UREGEX_CASE_INSENSITIVE,
                                   where, status);
    return U_SUCCESS(status) ? compiled : nullptr;
  }();
  return pattern;
}

std::optional<std::string> firstLink(std::string_view text) {
  if (text.find("://") == std::string_view::npos) return std::nullopt;  // no match can exist
  const icu::RegexPattern* pattern = linkPattern();
  if (!pattern) return std::nullopt;
  icu::UnicodeString subject = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(subject, status));
  if (U_FAILURE(status) || !matcher || !matcher->find(status) || U_FAILURE(status)) return std::nullopt;
  icu::UnicodeString found = matcher->group(status);
  if (U_FAILURE(status)) return std::nullopt;
  std::string out;
  found.toUTF8String(out);
  return out;
}

// The host as the service table reads it: lower case, without a leading "www.".
std::string tableHost(std::string host) {
  if (host.starts_with("www.")) host.erase(0, 4);
  return host;
}

bool isEventPage(std::string_view link) {
  auto url = client::parseHTTPURL(link);
  return url && detail::isWebCalendarHost(tableHost(url->host)) && url->path.starts_with("/calendar/");
}

}  // namespace

MeetingPlace::MeetingPlace(const std::optional<std::string>& link, const std::optional<std::string>& location) {
  std::string loc(text::trimWhitespace(location.value_or("")));
  std::string lk(text::trimWhitespace(link.value_or("")));

  std::optional<std::string> candidate;
  if (!lk.empty() && !isEventPage(lk)) {
    candidate = lk;
  } else {
    candidate = firstLink(loc);
  }

  // Only an http(s) URL with a host joins a call; anything else is no link at all.
  std::optional<client::ParsedURL> url;
  if (candidate) url = client::parseHTTPURL(*candidate);
  if (url) {
    kind = Kind::call;
    if (auto service = knownServiceLabel(tableHost(url->host))) {
      label = std::string(*service);
    } else if (loc.empty() || loc == *candidate) {
      label = "Video call";
    } else {
      label = loc;
    }
    join = *candidate;
    return;
  }
  if (loc.empty()) return;
  kind = Kind::inPerson;
  label = loc;
}

}  // namespace vorn::surfaces::calendar
