/*
 * Derives labels, groupings and yes/no answers from single wire records, without changing them or
 * keeping state between calls. Statuses and states are compared as exact, case-sensitive text, and
 * a value that is not listed falls through to a neutral result such as nullopt, false or
 * ProposalStatusGroup::other. Numeric rules check their range before converting, so extreme input
 * does not overflow.
 */
#include "api/wire/record_rules.h"

#include <array>
#include <cmath>
#include <utility>

#include "text/text.h"

namespace vorn::api {

// The email wait is tested first and hides the state, so an "agreed" loop still waiting for an
// email does not read "Time agreed". The returned view points at a string literal and therefore
// outlives progress.
std::optional<std::string_view> progressLabel(const LoopProgress& progress) {
  if (progress.waitingForEmail) return "Waiting for their email";
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kLabels{{
      {"agreed", "Time agreed"},
      {"waiting_on_them", "Waiting on them"},
      {"needs_you", "Your move"},
      {"checking", "Checking latest messages"},
      {"claimed_done", "Reported done"},
      {"withdrawn", "Withdrawn"},
      {"expired", "Time passed"},
  }};
  for (const auto& [state, label] : kLabels) {
    if (progress.state == state) return label;
  }
  return std::nullopt;
}

namespace {

// Treats absent, empty and blank text alike, so callers have a single "nothing" to handle. The
// result is an owned copy, independent of the row.
std::optional<std::string> trimmedNonEmpty(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  auto trimmed = text::trimSpacesAndTabs(*text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

}  // namespace

std::optional<std::string> personName(const CommitmentRow& row) { return trimmedNonEmpty(row.chatName); }

std::optional<std::string> groupName(const CommitmentRow& row) {
  // A groupName of only spaces counts as missing and falls back to the person, which may itself be
  // nothing.
  if (auto group = trimmedNonEmpty(row.groupName)) return group;
  return personName(row);
}

std::optional<std::int64_t> millisecondsFromSeconds(double seconds) {
  const double millis = std::round(seconds * 1000.0);
  // 2^63 is exactly representable; every double below it in magnitude fits an int64.
  constexpr double kLimit = 9223372036854775808.0;
  // The bounds differ on purpose: -2^63 fits an int64 while 2^63 does not. The isfinite test is
  // needed for NaN, which would pass both comparisons and make the cast undefined.
  if (!std::isfinite(millis) || millis >= kLimit || millis < -kLimit) return std::nullopt;
  return static_cast<std::int64_t>(millis);
}

bool isInSleepWindow(const ReminderHoursResponse& hours, std::int64_t minuteOfDay) {
  const std::int64_t start = hours.sleepStart;
  const std::int64_t end = hours.sleepEnd;
  if (start == end) return false;
  if (start < end) return minuteOfDay >= start && minuteOfDay < end;
  // The window crosses midnight, so either side is enough: with start 1320 and end 420, minute
  // 1380 passes the first test, 60 the second, and 720 neither.
  return minuteOfDay >= start || minuteOfDay < end;
}

std::size_t accountColorIndex(std::int64_t color, std::size_t paletteSize) {
  // Guards the modulo below against division by zero.
  if (paletteSize == 0) return 0;
  const auto size = static_cast<std::uint64_t>(paletteSize);
  if (color >= 0) return static_cast<std::size_t>(static_cast<std::uint64_t>(color) % size);
  // -(color + 1) cannot overflow; it is |color| - 1.
  const std::uint64_t magnitudeLessOne = static_cast<std::uint64_t>(-(color + 1));
  // With a palette of 8, -1 gives rest 1 and index 7, while -8 gives rest 0 and index 0. The outer
  // modulo turns a full multiple into 0, and the next line keeps it from yielding size, which is
  // one past the end.
  const std::uint64_t rest = (magnitudeLessOne % size + 1) % size;
  return static_cast<std::size_t>(rest == 0 ? 0 : size - rest);
}

std::optional<std::uint32_t> calendarColorRgb(const CalendarItem& calendar) {
  if (!calendar.color) return std::nullopt;
  std::string_view text = *calendar.color;
  // Removes one "#" at most; a second one fails as a digit below.
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  std::uint32_t rgb = 0;
  for (const char c : text) {
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    // Each digit shifts the earlier ones up four bits, so "1A" goes from 0x1 to 0x1A and six
    // digits fill 24 bits.
    rgb = (rgb << 4) | digit;
  }
  return rgb;
}

ProposalStatusGroup proposalStatusGroup(std::string_view status) {
  if (status == "proposed" || status == "review") return ProposalStatusGroup::awaitingUser;
  if (status == "confirmed" || status == "running" || status == "uncertain") return ProposalStatusGroup::underWay;
  if (status == "verified" || status == "failed" || status == "conflict") return ProposalStatusGroup::result;
  if (status == "dismissed" || status == "superseded" || status == "snoozed") return ProposalStatusGroup::setAside;
  return ProposalStatusGroup::other;
}

bool isExpired(const AssistantProposal& proposal, std::int64_t nowMs) {
  // Only "proposed" can expire here; "review" shares its status group but is not covered.
  return proposal.status == "proposed" && proposal.expiresAt <= nowMs;
}

bool canCheckResult(const AssistantProposal& proposal) {
  if (proposal.action != "calendar" || !proposal.confirmedAt) return false;
  const auto operation = proposal.payload.find("operation");
  if (operation == proposal.payload.end()) return false;
  const std::string* text = operation->second.asString();
  // The null test must come first, since the comparisons dereference text.
  if (text == nullptr || (*text != "create" && *text != "patch")) return false;
  const std::string& s = proposal.status;
  return s == "failed" || s == "uncertain" || s == "running" || s == "confirmed";
}

std::vector<std::string> waitingForTitles(const AssistantProposal& proposal) {
  std::vector<std::string> titles;
  if (!proposal.waitingFor) return titles;
  for (const auto& entry : *proposal.waitingFor) {
    const auto title = entry.find("title");
    // An entry whose title is empty is still kept, so the result can hold empty strings.
    if (title != entry.end()) titles.push_back(title->second);
  }
  return titles;
}

std::string pictureLabel(const ChatAttachment& attachment) {
  const bool screenshot = attachment.pictureKind.value() == ChatAttachment::PictureKind::Case::screenshot;
  return (screenshot ? "Screenshot from " : "Photo from ") + attachment.sender;
}

std::string correctionsText(const LearnedRule& rule) {
  // Only exactly 1 takes the singular wording; 0 gives "From 0 of your corrections".
  if (rule.sources == 1) return "From one of your corrections";
  return "From " + std::to_string(rule.sources) + " of your corrections";
}

std::vector<ChatPersonChoice> recipientCandidates(const RecipientResolutionResponse& response) {
  // A resolved person wins even when choices are present too. With neither, the list is empty.
  if (response.person) return {*response.person};
  if (response.choose) return *response.choose;
  return {};
}

bool isSignedOut(const ObservabilityConsent& consent) {
  const std::string& status = consent.status;
  // "activation_pending" excuses only the missing authentication; requiresGoogleSignIn below still
  // counts as signed out.
  if (!consent.authenticated && status != "activation_pending") return true;
  if (consent.requiresGoogleSignIn) return true;
  // These statuses apply even when authenticated is true.
  return status == "pending" || status == "pending_google" || status == "sign_in_required";
}

}  // namespace vorn::api
