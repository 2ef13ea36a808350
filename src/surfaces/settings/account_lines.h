#pragma once
// The general section's foot: the last-read line, the sign-out row and the version line.
//
//   LastReadLine::words(lastRead, now, formatter);      // "Last read 5 min ago"
//   LastReadLine::Shown line = LastReadLine::of(whatsappState, lastRead, now, formatter);
//   SignOutRow row = SignOutRow::of(isSignedIn, accountLine, signOut);
//   VersionCheck check; auto n = check.begin(); ... check.timedOut(n);

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/wire/accounts.h"
#include "design/when_formatter.h"
#include "state/settings/settings_store.h"

namespace vorn::surfaces::settings {

namespace LastReadLine {
using Instant = std::chrono::system_clock::time_point;
enum class Tone { none, amber, tertiary };
struct Shown {
  std::string text;
  Tone tone = Tone::none;
  bool operator==(const Shown&) const = default;
};
// "Last read just now" below 60 s (also ahead), minutes, hours, then the moment's words.
std::string words(Instant lastRead, Instant now, const design::WhenFormatter& formatter);
Shown of(const std::optional<std::string>& whatsappState, const std::optional<Instant>& lastRead, Instant now,
         const design::WhenFormatter& formatter);
// The answer's date; none without "last_read_at".
std::optional<Instant> dateOf(const api::LastReadResponse& answer);
inline constexpr std::string_view path = "/reading/last";
inline constexpr std::string_view disconnected = "WhatsApp is disconnected";
}  // namespace LastReadLine

struct SignOutRow {
  bool confirming = false;  // the strip instead of the row
  bool working = false;
  std::optional<std::string> failure;
  std::optional<std::string> signedInAs;  // "Signed in as ..." with its "Sign out" button
  static SignOutRow of(bool isSignedIn, std::string_view accountLine, state::SignOutState signOut);
  bool operator==(const SignOutRow&) const = default;

  static constexpr std::string_view message =
      "Vorn stops until you sign in with Google again. Everything on this computer stays.";
  static constexpr std::string_view confirmTitle = "Sign out";
  static constexpr std::string_view workingTitle = "Signing out";
  static constexpr std::string_view failed = "Vorn couldn't sign out. Check your connection and try again.";
  static constexpr std::string_view button = "Sign out";
};

// The update check of the version line. Each check is numbered; the 12 s fallback ends only the
// check that started it.
class VersionCheck {
 public:
  static constexpr std::chrono::seconds fallback{12};
  bool checking() const { return checking_; }
  // None while a check runs (the button is disabled).
  std::optional<std::uint64_t> begin();
  void timedOut(std::uint64_t check);
  // An update message: ends any check; its text is the toast's title.
  void answered() { checking_ = false; }
  // Spins only while checking and on screen.
  static bool spins(bool checking, bool onScreen) { return checking && onScreen; }

  static std::string versionText(std::string_view appVersion) { return "Vorn " + std::string(appVersion); }
  static constexpr std::string_view tooltip = "Check for updates";
  static constexpr std::string_view symbol = "arrow.clockwise";

 private:
  bool checking_ = false;
  std::uint64_t count_ = 0;
};

}  // namespace vorn::surfaces::settings
