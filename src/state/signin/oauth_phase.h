#pragma once
// The services a browser sign-in connects and the phase the sign-in flow shows.

#include <optional>
#include <string>
#include <string_view>

namespace vorn::state {

enum class OAuthService { google, gcal, gcalAccount };

// "google", "gcal", "gcal-account": what the starter receives and reports back.
constexpr std::string_view rawValue(OAuthService service) {
  switch (service) {
    case OAuthService::google: return "google";
    case OAuthService::gcal: return "gcal";
    case OAuthService::gcalAccount: return "gcal-account";
  }
  return {};
}

struct OAuthPhase {
  enum class Kind { idle, waiting, confirming, connected, already, failed };
  Kind kind = Kind::idle;
  OAuthService service = OAuthService::google;  // all but idle
  std::optional<std::string> text;              // already: the renewed e-mail address; failed: the sentence

  static OAuthPhase idle() { return {}; }
  static OAuthPhase waiting(OAuthService s) { return {Kind::waiting, s, std::nullopt}; }
  static OAuthPhase confirming(OAuthService s) { return {Kind::confirming, s, std::nullopt}; }
  static OAuthPhase connected(OAuthService s) { return {Kind::connected, s, std::nullopt}; }
  static OAuthPhase already(OAuthService s, std::optional<std::string> email) { return {Kind::already, s, std::move(email)}; }
  static OAuthPhase failed(OAuthService s, std::string message) { return {Kind::failed, s, std::move(message)}; }
  bool operator==(const OAuthPhase&) const = default;
};

}  // namespace vorn::state
