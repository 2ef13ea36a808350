/*
 * Turns a proposal or a failed call into the card's wording and the yes/no answers that decide
 * which actions are offered. The functions keep no state, and those that depend on expiry are
 * handed the time. They match status, action and payload strings with the special cases first,
 * then fall through to a general wording, so an unknown status or operation still gets a label.
 * Outcome text from the proposal passes showable and then tidyDashes before it is shown.
 */
#include "state/proposals/proposal_rules.h"

#include <vector>

#include "api/epoch_milliseconds.h"
#include "state/proposals/payload_reads.h"
#include "text/text.h"

namespace vorn::state::ProposalRules {
namespace {

constexpr std::size_t kOutcomeLimit = 200;

// Returns at least one piece and keeps empty ones: "b..com" at '.' gives "b", "" and "com". The
// pieces are views into text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// The spaced dashes go first: a word, spaced long dash and word become "Moved, see notes", where
// the bare replacement would leave a spaced hyphen. An unspaced range such as 9 to 10 becomes
// "9-10".
std::string tidyDashes(std::string text) {
  text = text::replaceAll(text, " \u2014 ", ", ");
  text = text::replaceAll(text, "\u2014", "-");
  text = text::replaceAll(text, " \u2013 ", ", ");
  return text::replaceAll(text, "\u2013", "-");
}

// Lets through text that looks like a sentence: a capital first, at most 200 graphemes, and no
// brace, which keeps out codes and embedded JSON.
bool showable(const std::string& text) {
  return text::startsWithUppercaseLetter(text) && text::graphemeCount(text) <= kOutcomeLimit &&
         text.find('{') == std::string::npos;
}

}  // namespace

bool isRunning(std::string_view status) { return status == "confirmed" || status == "running" || status == "uncertain"; }

bool isFinished(std::string_view status) { return status == "verified" || status == "failed" || status == "conflict"; }

bool hasAgreedMeeting(const api::AssistantProposal& proposal) {
  return payload::objectAt(proposal.payload, {"agreed_meeting"}) != nullptr;
}

std::optional<std::string> operation(const api::AssistantProposal& proposal) {
  if (const std::string* value = payload::stringAt(proposal.payload, {"operation"})) return *value;
  return std::nullopt;
}

bool isExpired(const api::AssistantProposal& proposal, Time now) {
  return proposal.status == "proposed" && proposal.expiresAt <= epochMilliseconds(now);
}

std::string statusLabel(const api::AssistantProposal& proposal, Time now, bool refreshing) {
  const std::string& s = proposal.status;
  // Expiry comes before the plain "proposed" wording, so the ready labels are given only while the
  // proposal can still be confirmed.
  if (isExpired(proposal, now)) return refreshing ? "Updating meeting\u2026" : "Needs review";
  if (s == "proposed") return hasAgreedMeeting(proposal) ? "Ready to book" : "Ready for you";
  if (s == "review") return "For review";
  if (s == "verified") return "Completed";
  if (s == "conflict") return "Needs a fresh look";
  if (s == "failed") return "Needs attention";
  if (s == "uncertain") return "Checking the result";
  if (s == "confirmed" || s == "running") return "On its way";
  if (s == "dismissed" || s == "superseded" || s == "snoozed") return "Set aside";
  return "For review";
}

std::string confirmLabel(const api::AssistantProposal& proposal) {
  // Tested ahead of action and operation, so an agreed meeting keeps this label whatever its
  // operation is.
  if (hasAgreedMeeting(proposal)) return "Create meeting and send invite";
  if (proposal.action == "whatsapp") return "Confirm and send";
  const auto op = operation(proposal);
  if (op == "create") return "Book it";
  if (op == "cancel") return "Cancel the meeting";
  if (op == "rsvp") return "Send my response";
  return "Confirm calendar change";
}

bool canCheckResult(const api::AssistantProposal& proposal) {
  if (proposal.action != "calendar" || !proposal.confirmedAt) return false;
  const auto op = operation(proposal);
  // A missing operation differs from both names and is refused too, as are "cancel" and "rsvp".
  if (op != "create" && op != "patch") return false;
  const std::string& s = proposal.status;
  return s == "failed" || s == "uncertain" || s == "running" || s == "confirmed";
}

std::string checkLabel(const api::AssistantProposal& proposal) {
  // Failure outranks the operation: a failed move reads "Check and try again", not "Check the
  // move".
  if (proposal.status == "failed") return "Check and try again";
  return operation(proposal) == "patch" ? "Check the move" : "Check the booking";
}

std::string doneWords(const api::AssistantProposal& proposal) {
  const auto op = operation(proposal);
  if (op == "create") return "Meeting created";
  if (op == "cancel") return "Meeting cancelled";
  if (op == "rsvp") return "Response saved";
  return "Calendar updated";
}

std::optional<std::string> outcomeLine(const api::AssistantProposal& proposal) {
  if (proposal.status == "verified") {
    if (proposal.action == "calendar") return doneWords(proposal) + ". Verified in Calendar.";
    return "Message sent.";
  }
  if (proposal.outcome) {
    // The stage is read only when there is no reason string. A reason that is present but not
    // showable, such as "timeout", does not fall back to the stage; the line then depends on the
    // status alone.
    const std::string* taken = payload::stringAt(proposal.outcome, {"reason"});
    if (!taken) taken = payload::stringAt(proposal.outcome, {"stage"});
    if (taken && showable(*taken)) return tidyDashes(*taken);
  }
  if (isRunning(proposal.status)) return "Checking the result. Your action is saved.";
  return std::nullopt;
}

std::string copy(const client::VornClientError& error) {
  using Kind = client::VornClientError::Kind;
  switch (error.kind()) {
    case Kind::unauthorized: return "Vorn can't reach its service. Restarting it usually fixes this.";
    case Kind::unreachable: return "Vorn's service isn't answering. It may still be starting.";
    case Kind::timedOut: return "That took too long. Try again.";
    case Kind::cancelled: return "Stopped.";
    case Kind::invalidResponse:
    case Kind::decoding: return "That didn't go through. Try again.";
    case Kind::http: {
      const int status = error.status();
      // These statuses are picked out before the general ranges: 503 gives the error's own
      // message, while 502 gets the "couldn't reach" text and 404 the "couldn't finish" one.
      if (status == 409 || status == 422 || status == 503) {
        std::string friendly = error.friendlyMessage();
        // A 409 with only a generic message gets wording that sends the user back to the details;
        // a more specific message is kept.
        if (status == 409 && (friendly == "That changed in the meantime. Try again." ||
                              friendly == "That didn't go through. Try again.")) {
          return "This needs a fresh look. Check the details before confirming.";
        }
        return friendly;
      }
      if (status == 429 || status >= 500) return "Vorn couldn't reach the service. Try again in a moment.";
      return "Vorn couldn't finish this step. Try again.";
    }
  }
  return "That didn't go through. Try again.";
}

bool needsEmail(const api::AssistantProposal& proposal) {
  // A missing flag counts as false, since an empty optional does not equal true.
  return payload::boolAt(proposal.payload, {"agreed_meeting", "needs_email"}) == std::optional<bool>(true);
}

bool isEmail(std::string_view text) {
  const auto halves = split(text, '@');
  if (halves.size() != 2 || halves[0].empty()) return false;
  if (text.find(' ') != std::string_view::npos) return false;
  const auto labels = split(halves[1], '.');
  if (labels.size() < 2) return false;
  for (std::string_view label : labels) {
    if (label.empty()) return false;
  }
  return true;
}

}  // namespace vorn::state::ProposalRules
