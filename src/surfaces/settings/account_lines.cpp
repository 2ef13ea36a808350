/*
 * Turns account state and times into the words and flags of the last-read line and the sign-out
 * row, and numbers update checks so that a late timeout cannot end a newer one.
 */
#include "surfaces/settings/account_lines.h"

namespace vorn::surfaces::settings {

std::string LastReadLine::words(Instant lastRead, Instant now, const design::WhenFormatter& formatter) {
  // The cast and the divisions drop remainders: 119 s gives "1 min ago" and 7199 s gives "1 h
  // ago". A lastRead later than now is negative and falls under the first case.
  const auto d = std::chrono::duration_cast<std::chrono::seconds>(now - lastRead).count();
  if (d < 60) return "Last read just now";
  if (d < 3600) return "Last read " + std::to_string(d / 60) + " min ago";
  if (d < 86400) return "Last read " + std::to_string(d / 3600) + " h ago";
  return "Last read " + formatter.moment(lastRead);
}

LastReadLine::Shown LastReadLine::of(const std::optional<std::string>& whatsappState,
                                     const std::optional<Instant>& lastRead, Instant now,
                                     const design::WhenFormatter& formatter) {
  // Tested before the date, so a disconnected WhatsApp hides even a recent read.
  if (whatsappState && (*whatsappState == "logged_out" || *whatsappState == "not_linked" ||
                        *whatsappState == "notLinked")) {
    return {std::string(disconnected), Tone::amber};
  }
  if (!lastRead) return {};
  return {words(*lastRead, now, formatter), Tone::tertiary};
}

std::optional<LastReadLine::Instant> LastReadLine::dateOf(const api::LastReadResponse& answer) {
  if (!answer.lastReadAt) return std::nullopt;
  return Instant{} + std::chrono::milliseconds(*answer.lastReadAt);
}

SignOutRow SignOutRow::of(bool isSignedIn, std::string_view accountLine, state::SignOutState signOut) {
  SignOutRow row;
  // A failed sign-out keeps the strip up with its message; only idle brings back the plain row.
  if (isSignedIn && signOut != state::SignOutState::idle) {
    row.confirming = true;
    row.working = signOut == state::SignOutState::working;
    if (signOut == state::SignOutState::failed) row.failure = std::string(failed);
    return row;
  }
  if (isSignedIn) row.signedInAs = "Signed in as " + std::string(accountLine);
  return row;
}

std::optional<std::uint64_t> VersionCheck::begin() {
  if (checking_) return std::nullopt;
  checking_ = true;
  return ++count_;
}

void VersionCheck::timedOut(std::uint64_t check) {
  // If check 1 was answered and check 2 has begun, the timeout of 1 finds count_ at 2 and changes
  // nothing.
  if (check == count_) checking_ = false;
}

}  // namespace vorn::surfaces::settings
