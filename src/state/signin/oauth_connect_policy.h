#pragma once
// The stateless rules of the browser sign-in: which sign-in link is acceptable, whether the
// service says the calendar is already connected, which enrollment id to keep, the failure
// sentences, and the one callback URL that ends a sign-in.

#include <optional>
#include <string>
#include <string_view>

#include "api/json_value.h"

namespace vorn::state {

// A failed request to the local service.
struct OAuthConnectRequestError {
  enum class Kind { transport, http, invalidURL, invalidResponse, invalidJSON };
  // The transport codes the log and the sentences know.
  static constexpr int timedOut = -1001;
  static constexpr int cannotConnect = -1004;
  static constexpr int connectionLost = -1005;
  static constexpr int notConnectedToInternet = -1009;
  static constexpr int badServerResponse = -1011;

  Kind kind = Kind::invalidResponse;
  int code = 0;  // transport: the code above; http: the status

  static OAuthConnectRequestError transport(int code) { return {Kind::transport, code}; }
  static OAuthConnectRequestError http(int status) { return {Kind::http, status}; }
  static OAuthConnectRequestError of(Kind kind) { return {kind, 0}; }
  // "transport_-1001", "http_503", "invalid_url", "invalid_response", "invalid_json".
  std::string errorCode() const;
  bool operator==(const OAuthConnectRequestError&) const = default;
};

namespace OAuthConnectPolicy {
inline constexpr std::string_view invalidLink = "The connection service returned an invalid sign-in link. Please try again.";
inline constexpr std::string_view browserNotOpened = "Vorn couldn't open the secure sign-in window. Please try again.";
inline constexpr std::string_view unexpectedResponse = "Vorn received an unexpected sign-in response. Please try again.";
inline constexpr std::string_view cancelledOrIncomplete =
    "Sign-in was cancelled or could not be completed. Please try again.";

// "/connect/google", "/connect/gcal", "/calendar/accounts"; none for another service.
std::optional<std::string> startPath(std::string_view service);
std::optional<std::string> authorizationURL(const api::JSONValue& reply, std::string_view service);
bool alreadyConnected(const api::JSONValue& reply, std::string_view service);
std::optional<std::string> enrollmentRequestID(const api::JSONValue& reply);
std::string failureMessage(const OAuthConnectRequestError& error, std::string_view service);
// The backend followed by the path, when the backend is an http(s) URL with a host and no user.
std::optional<std::string> requestURL(std::string_view backend, std::string_view path);
}  // namespace OAuthConnectPolicy

namespace AuthenticationCallbackPolicy {
inline constexpr std::string_view scheme = "vorn-auth";
// vorn-auth://oauth/complete exactly: scheme and host in any letter case, nothing else.
bool isExpectedCompletion(std::string_view url);
// Whether the text is a vorn-auth URL at all (the instance ignores every other URI).
bool isCallbackScheme(std::string_view url);
}  // namespace AuthenticationCallbackPolicy

}  // namespace vorn::state
