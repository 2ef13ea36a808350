/*
 * Holds the rules of the sign-in exchange as functions without state: which services exist, which
 * replies and links are accepted, what the user reads after a failure, and which callback URL
 * completes an attempt. The URL checks all build on split() and hostOf(), which refuse input they
 * can't take apart instead of repairing it. A refusal comes back as none or false, and the
 * coordinator turns it into a failed attempt or an ignored URL.
 */
#include "state/signin/oauth_connect_policy.h"

#include <algorithm>
#include <cctype>

namespace vorn::state {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The parts of an absolute URL "scheme://authority/path?query#fragment".
struct URLParts {
  // The parts are views into the text given to split(), so that text must outlive them. Query and
  // fragment are optional to keep "absent" apart from "present but empty": a bare trailing "?"
  // still gives a query.
  std::string_view scheme;
  std::string_view authority;
  std::string_view path;
  std::optional<std::string_view> query;
  std::optional<std::string_view> fragment;
};

std::optional<URLParts> split(std::string_view url) {
  for (char c : url) {
    // Spaces and control characters are refused anywhere in the text; bytes above 0x7f pass.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
  }
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  URLParts parts;
  parts.scheme = url.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(parts.scheme.front()))) return std::nullopt;
  for (char c : parts.scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return std::nullopt;
  rest.remove_prefix(2);
  // The fragment is cut off before the query is looked for, because a "?" after the "#" belongs to
  // the fragment.
  if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
    parts.fragment = rest.substr(hash + 1);
    rest = rest.substr(0, hash);
  }
  if (const auto question = rest.find('?'); question != std::string_view::npos) {
    parts.query = rest.substr(question + 1);
    rest = rest.substr(0, question);
  }
  const auto slash = rest.find('/');
  // Without a slash the position is npos, and substr() then takes the whole rest as the authority.
  parts.authority = rest.substr(0, slash);
  parts.path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  return parts;
}

// The host of an authority without user information; none when it carries a user.
std::optional<std::string_view> hostOf(std::string_view authority, bool* hasPort = nullptr) {
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  std::string_view host = authority;
  // A bracketed IPv6 host contains colons itself, so its end is found by the bracket: "[::1]:80"
  // gives "[::1]" with a port.
  if (!host.empty() && host.front() == '[') {
    const auto close = host.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    if (hasPort) *hasPort = close + 1 < host.size();
    return host.substr(0, close + 1);
  }
  const auto colon = host.find(':');
  // The colon alone counts as a port, even with no digits after it. When the result is none,
  // hasPort may be left unset.
  if (hasPort) *hasPort = colon != std::string_view::npos;
  return host.substr(0, colon);
}

const api::JSONValue* member(const api::JSONValue& reply, std::string_view key) {
  return reply.isObject() ? reply.find(key) : nullptr;
}

}  // namespace

// A short code for log lines, such as "http_503"; the sentences for the user come from
// failureMessage().
std::string OAuthConnectRequestError::errorCode() const {
  switch (kind) {
    case Kind::transport: return "transport_" + std::to_string(code);
    case Kind::http: return "http_" + std::to_string(code);
    case Kind::invalidURL: return "invalid_url";
    case Kind::invalidResponse: return "invalid_response";
    case Kind::invalidJSON: return "invalid_json";
  }
  return "invalid_response";
}

namespace OAuthConnectPolicy {

// Also serves as the list of known services: open() and authorizationURL() refuse a name that has
// no path here.
std::optional<std::string> startPath(std::string_view service) {
  if (service == "google") return "/connect/google";
  if (service == "gcal") return "/connect/gcal";
  if (service == "gcal-account") return "/calendar/accounts";
  return std::nullopt;
}

std::optional<std::string> authorizationURL(const api::JSONValue& reply, std::string_view service) {
  if (!startPath(service)) return std::nullopt;
  const std::string* link = nullptr;
  if (const auto* redirect = member(reply, "redirect_url")) link = redirect->asString();
  // Only gcal-account may use "url", and only when "redirect_url" is missing or not a string.
  if (!link && service == "gcal-account") {
    if (const auto* url = member(reply, "url")) link = url->asString();
  }
  if (!link) return std::nullopt;
  auto parts = split(*link);
  // The link goes to the user's browser, so it must be https, name a host, and carry neither user
  // information nor a fragment. A port is allowed.
  if (!parts || !equalsIgnoringCase(parts->scheme, "https") || parts->fragment) return std::nullopt;
  auto host = hostOf(parts->authority);
  if (!host || host->empty()) return std::nullopt;
  return *link;
}

// Asked before the link is looked for, since such a reply ends the attempt as a success without
// the browser. A missing value or one that isn't a boolean counts as false.
bool alreadyConnected(const api::JSONValue& reply, std::string_view service) {
  if (service != "gcal") return false;
  const auto* value = member(reply, "already_connected");
  return value && value->asBool() && *value->asBool();
}

std::optional<std::string> enrollmentRequestID(const api::JSONValue& reply) {
  const auto* value = member(reply, "enrollment_request_id");
  const std::string* id = value ? value->asString() : nullptr;
  // Both ends are allowed: 20 and 64 characters pass, 19 and 65 don't. Without a valid id no
  // cancellation is sent later.
  if (!id || id->size() < 20 || id->size() > 64) return std::nullopt;
  for (char c : *id) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return std::nullopt;
  }
  return *id;
}

std::string failureMessage(const OAuthConnectRequestError& error, std::string_view service) {
  using Kind = OAuthConnectRequestError::Kind;
  constexpr std::string_view couldNotStart = "Vorn couldn't start the connection. Please try again.";
  switch (error.kind) {
    case Kind::invalidURL:
    case Kind::invalidResponse:
    case Kind::invalidJSON: return std::string(couldNotStart);
    case Kind::transport:
      if (error.code == OAuthConnectRequestError::timedOut) {
        return "The connection service took too long to respond. Check your internet connection and try again.";
      }
      if (error.code == OAuthConnectRequestError::notConnectedToInternet) {
        return "This computer appears to be offline. Connect to the internet and try again.";
      }
      // The remaining transport codes share this sentence, among them cannotConnect,
      // badServerResponse and connectionLost.
      return "Vorn couldn't reach the connection service. Check your internet connection and try again.";
    case Kind::http:
      // Only status 503 has sentences of its own, and only for these two services: 503 for
      // gcal-account or 500 for gcal gives the general one.
      if (error.code == 503 && service == "gcal") return "Calendar connection is unavailable right now. Please try again later.";
      if (error.code == 503 && service == "google") return "Secure Google sign-in is unavailable right now. Please try again later.";
      return std::string(couldNotStart);
  }
  return std::string(couldNotStart);
}

std::optional<std::string> requestURL(std::string_view backend, std::string_view path) {
  auto parts = split(backend);
  // The path is appended at the end, so a query or fragment in the base would swallow it.
  if (!parts || parts->query || parts->fragment) return std::nullopt;
  if (!equalsIgnoringCase(parts->scheme, "http") && !equalsIgnoringCase(parts->scheme, "https")) return std::nullopt;
  auto host = hostOf(parts->authority);
  if (!host || host->empty()) return std::nullopt;
  // The two are joined as they stand, so the base should come without a trailing slash and the
  // path with a leading one.
  return std::string(backend) + std::string(path);
}

}  // namespace OAuthConnectPolicy

namespace AuthenticationCallbackPolicy {

// A first sorting by the text before the colon, ignoring case; the full form is checked later by
// isExpectedCompletion().
bool isCallbackScheme(std::string_view url) {
  const auto colon = url.find(':');
  return colon != std::string_view::npos && equalsIgnoringCase(url.substr(0, colon), scheme);
}

bool isExpectedCompletion(std::string_view url) {
  auto parts = split(url);
  if (!parts || !equalsIgnoringCase(parts->scheme, scheme)) return false;
  // The completion URL carries no data, so even an empty query or fragment is refused.
  if (parts->query || parts->fragment) return false;
  bool hasPort = false;
  auto host = hostOf(parts->authority, &hasPort);
  if (!host || hasPort || !equalsIgnoringCase(*host, "oauth")) return false;
  // Unlike scheme and host, the path is compared exactly: "/Complete" and "/complete/" both fail.
  return parts->path == "/complete";
}

}  // namespace AuthenticationCallbackPolicy

}  // namespace vorn::state
