#pragma once
// Small rules that the wire records define about their own values.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/wire/types.h"

namespace vorn::api {

// Loops.

// The label of a loop's progress: "Waiting for their email" while waitingForEmail, else the
// label of its state ("agreed" gives "Time agreed", ...); nothing for a state without one.
std::optional<std::string_view> progressLabel(const LoopProgress& progress);

// Seconds since 1970 as whole milliseconds: times 1000, rounded to nearest, halves away from
// zero (the "until" of a snooze or a later move). Nothing when not finite or out of range.
std::optional<std::int64_t> millisecondsFromSeconds(double seconds);

// The person a loop is with, as the loop names them: chatName trimmed of spaces and tabs;
// nothing when absent or empty after trimming.
std::optional<std::string> personName(const CommitmentRow& row);
// The loop's group: groupName trimmed of spaces and tabs when not empty, else personName(row).
std::optional<std::string> groupName(const CommitmentRow& row);

// Reminders.

// Whether a minute of the day lies in the owner's sleep window: from sleepStart up to (not
// including) sleepEnd, across midnight when sleepEnd is earlier; empty when the two are equal.
bool isInSleepWindow(const ReminderHoursResponse& hours, std::int64_t minuteOfDay);

// Calendar.

// The palette index of an account colour: the value modulo the palette size, negative values
// wrapping to a non-negative index. 0 for an empty palette.
std::size_t accountColorIndex(std::int64_t color, std::size_t paletteSize);

// A calendar's colour as 0xRRGGBB: six hexadecimal digits, with or without a leading "#".
// Nothing when absent or of another form.
std::optional<std::uint32_t> calendarColorRgb(const CalendarItem& calendar);

// Assistant proposals.

enum class ProposalStatusGroup {
  other,         // a status the application does not test
  awaitingUser,  // "proposed", "review"
  underWay,      // "confirmed", "running", "uncertain": re-read while it holds
  result,        // "verified", "failed", "conflict"
  setAside,      // "dismissed", "superseded", "snoozed"
};
ProposalStatusGroup proposalStatusGroup(std::string_view status);

// A "proposed" proposal whose expiresAt is at or before now (epoch milliseconds).
bool isExpired(const AssistantProposal& proposal, std::int64_t nowMs);

// A calendar proposal whose payload operation is "create" or "patch", confirmed (confirmedAt
// present), with status "failed", "uncertain", "running" or "confirmed".
bool canCheckResult(const AssistantProposal& proposal);

// The "title" of each entry of waitingFor, in order, skipping entries without one.
std::vector<std::string> waitingForTitles(const AssistantProposal& proposal);

// Asks and learned rules.

// "Screenshot from <sender>" for a screenshot, "Photo from <sender>" for any other kind.
std::string pictureLabel(const ChatAttachment& attachment);

// "From one of your corrections" for 1, else "From <n> of your corrections".
std::string correctionsText(const LearnedRule& rule);

// The people a recipient lookup offers: its person alone when present, else its choices.
std::vector<ChatPersonChoice> recipientCandidates(const RecipientResolutionResponse& response);

// Observability.

// Signed out: not authenticated (unless activation is pending), or Google sign-in required, or
// status "pending", "pending_google" or "sign_in_required".
bool isSignedOut(const ObservabilityConsent& consent);

}  // namespace vorn::api
