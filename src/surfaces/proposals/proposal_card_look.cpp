/*
 * Builds all that a proposal card draws as one ProposalCardLook value. The overload that takes a
 * book first collects a Context through contextOf, then passes it to the other overload, which
 * picks a body by the proposal's action and adds the sections, the outcome line, the primary
 * button and the evidence. Busy, unsure and expired each feed several of these parts, so a changed
 * rule for one of them has to be followed through the button, the outcome and the status. The code
 * also maps CardOperation to and from its raw names.
 */
#include "surfaces/proposals/proposal_card_look.h"

#include <utility>

#include "state/proposals/payload_reads.h"
#include "state/proposals/proposal_rules.h"
#include "text/text.h"

namespace vorn::surfaces {

namespace Rules = state::ProposalRules;
using Busy = state::ProposalBook::Busy;
using design::VornColor::secondary;
using design::VornColor::tertiary;

// Sets only symbol and text; kind and the time members keep their defaults.
CardRow CardRow::fact(std::string symbol, std::string text) {
  CardRow row;
  row.symbol = std::move(symbol);
  row.text = std::move(text);
  return row;
}

std::string_view rawValue(CardOperation operation) {
  switch (operation) {
    case CardOperation::confirm: return "confirm";
    case CardOperation::recheck: return "recheck";
    case CardOperation::refreshMeeting: return "refreshMeeting";
    case CardOperation::checkResult: return "checkResult";
    case CardOperation::follow: return "follow";
  }
  return "confirm";
}

// Searches through rawValue, so both directions share one spelling. A new operation must be added
// to this list as well as to the switch, or its name will not be recognised here.
std::optional<CardOperation> cardOperationFromRaw(std::string_view raw) {
  for (auto op : {CardOperation::confirm, CardOperation::recheck, CardOperation::refreshMeeting,
                  CardOperation::checkResult, CardOperation::follow}) {
    if (rawValue(op) == raw) return op;
  }
  return std::nullopt;
}

namespace ProposalCardParts {

std::vector<std::string> waitingTitles(const api::AssistantProposal& proposal) {
  std::vector<std::string> titles;
  if (!proposal.waitingFor) return titles;
  for (const auto& entry : *proposal.waitingFor) {
    // An entry without a title is skipped, so it neither shows in the "Waiting for" line nor keeps
    // confirm disabled.
    if (auto found = entry.find("title"); found != entry.end()) titles.push_back(found->second);
  }
  return titles;
}

bool confirmDisabled(const ProposalCardState& card, const Context& context) {
  // Any single reason is enough to disable the button: work in progress, an unsure result, a book
  // that is not available, unfinished prerequisites, expiry or a missing guest email.
  if (card.busy || card.unsure) return true;
  if (!context.available) return true;
  if (!waitingTitles(card.proposal).empty()) return true;
  if (Rules::isExpired(card.proposal, context.now)) return true;
  // The typed address is trimmed before the test, so blanks around it do not block confirming. It
  // is tested only when the proposal needs one.
  if (Rules::needsEmail(card.proposal) && !Rules::isEmail(text::trimSpacesAndTabs(card.guestEmail))) return true;
  return false;
}

std::optional<PrimaryButton> primary(const ProposalCardState& card, const Context& context) {
  const auto& p = card.proposal;
  const bool busy = card.busy.has_value();
  const bool expired = Rules::isExpired(p, context.now);
  // The first matching case wins, so the order is the rule. An unsure result comes first: the user
  // is offered a check of what happened before any chance to confirm again.
  if (card.unsure) {
    return PrimaryButton{1, card.busy == Busy::rechecking ? "Checking\u2026" : "Check again", "arrow.clockwise", false,
                         CardOperation::recheck, busy};
  }
  // Must come before the confirm case. An expired agreed meeting that is still "proposed" gets a
  // refresh here; other expired proposals go on to a confirm button that confirmDisabled turns
  // off.
  if (card.needsRefresh || (expired && Rules::hasAgreedMeeting(p))) {
    return PrimaryButton{2, card.busy == Busy::refreshing ? "Updating\u2026" : "Refresh the meeting", "arrow.clockwise",
                         true, CardOperation::refreshMeeting, busy};
  }
  if (p.status == "proposed" && p.action != "review") {
    const bool confirming = card.busy == Busy::confirming;
    std::string symbol = p.action == "whatsapp" ? "paperplane" : "calendar.badge.plus";
    // Uses confirmDisabled and not just busy as the other cases do, since confirming has further
    // conditions. The symbol is dropped while confirming.
    return PrimaryButton{3, confirming ? "Checking\u2026" : Rules::confirmLabel(p), confirming ? "" : std::move(symbol),
                         true, CardOperation::confirm, confirmDisabled(card, context)};
  }
  if (Rules::canCheckResult(p)) {
    return PrimaryButton{4, card.busy == Busy::checking ? "Checking Calendar\u2026" : Rules::checkLabel(p),
                         "arrow.clockwise", false, CardOperation::checkResult, busy};
  }
  // The function is tested before the call because calling an empty std::function throws. Without
  // a follow-up card the verified proposal has no button.
  if (p.status == "verified" && context.followup && context.followup(p.id)) {
    return PrimaryButton{5, "Review WhatsApp confirmation", "bubble.left", true, CardOperation::follow, false};
  }
  return std::nullopt;
}

std::optional<OutcomeLine> outcome(const ProposalCardState& card, Time now) {
  const auto& p = card.proposal;
  // The order sets what the user sees: an error hides everything else, running confirmation hides
  // the stored outcome, and expiry is mentioned only when nothing else has a line.
  if (card.error) return OutcomeLine{*card.error, design::VornColor::primary, false};
  if (card.busy == Busy::confirming) return OutcomeLine{"Checking the result. Your action is saved.", tertiary, false};
  if (auto line = Rules::outcomeLine(p)) return OutcomeLine{std::move(*line), secondary, p.status == "verified"};
  if (Rules::isExpired(p, now)) {
    return OutcomeLine{Rules::hasAgreedMeeting(p) ? "This preview went stale. Refresh it before booking."
                                                  : "This preview expired. Ask Vorn to prepare it again.",
                       tertiary, false};
  }
  return std::nullopt;
}

EvidenceSection evidence(const ProposalCardState& card) {
  using State = EvidenceSection::State;
  EvidenceSection section;
  section.state = card.evidence.state;
  section.retryTitle = "Try again";
  section.heading = "Why this is ready";
  section.noteLabel = "Conversation note";
  section.notePrompt = "Anything Vorn should keep in mind\u2026";
  section.saveTitle = "Save note";
  switch (section.state) {
    case State::loading: section.status = "Reading the conversation\u2026"; break;
    case State::failed: section.status = "Couldn't read the conversation."; break;
    // Hidden and shown need no status line; both are listed so that the switch covers each state.
    case State::hidden:
    case State::shown: break;
  }
  if (section.state == State::shown) {
    // Said only once the evidence is shown, so a card still loading or failed does not claim that
    // the messages are gone.
    if (card.evidence.items.empty()) section.empty = "The messages behind this are no longer on this computer.";
    for (const auto& item : card.evidence.items) section.bubbles.push_back({item.id, item.text, item.isFromUser});
  }
  // A draft wins even when it is empty: clearing the field shows an empty note and does not bring
  // the saved one back. Its presence alone also enables saving below.
  section.noteText = card.noteDraft ? *card.noteDraft : card.note.value_or("");
  section.footer = card.noteSaved ? "Saved. Vorn will check this conversation again." : "Only you and Vorn see this.";
  section.saveEnabled = card.noteDraft.has_value();
  return section;
}

}  // namespace ProposalCardParts

ProposalCardLook ProposalCardLook::of(const ProposalCardState& card, const Context& context) {
  namespace Parts = ProposalCardParts;
  const auto& p = card.proposal;
  const bool expired = Rules::isExpired(p, context.now);
  ProposalCardLook look;
  look.id = p.id;

  // Symbol and colour follow different rules: a verified WhatsApp reply keeps its bubble but takes
  // the done ink. A proposed card that has expired falls back to the secondary colour.
  look.statusSymbol = p.action == "whatsapp" ? "bubble.left" : p.status == "verified" ? "checkmark" : "calendar";
  look.statusColour = p.status == "verified"                 ? design::ink(design::Meaning::done)
                      : p.status == "proposed" && !expired ? design::ink(design::Meaning::vorn)
                                                             : secondary;
  look.statusLabel = Rules::statusLabel(p, context.now, card.busy == Busy::refreshing);
  look.title = p.title;
  if (!p.why.empty()) look.why = p.why;

  // An action other than these three leaves the body at its default, while the sections further
  // down are still filled in.
  if (p.action == "whatsapp") {
    look.body = Body::reply;
    look.replyLabel = context.fromNumber ? "Vorn's reply, from " + *context.fromNumber : "Vorn's reply";
    const std::string* text = state::payload::stringAt(p.payload, {"text"});
    look.replyText = text ? *text : "";
  } else if (p.action == "calendar") {
    // Parts::agreedMeeting writes into look itself, because it also fills the email block, the
    // place rows and the note; calendarChange just returns rows.
    if (Rules::hasAgreedMeeting(p)) {
      look.body = Body::agreedMeeting;
      Parts::agreedMeeting(card, context, look);
    } else {
      look.body = Body::calendarChange;
      look.rows = Parts::calendarChange(card, context);
    }
  } else if (p.action == "review") {
    look.body = Body::review;
    if (const std::string* request = state::payload::stringAt(p.payload, {"request"})) look.reviewRequest = *request;
    if (const std::string* question = state::payload::stringAt(p.payload, {"question"})) look.reviewQuestion = *question;
  }
  // Comparing with an optional true keeps a missing flag and an explicit false alike: neither adds
  // the section.
  if (state::payload::boolAt(p.payload, {"recurrence"}) == std::optional<bool>(true)) look.recurrence = Parts::recurrence(card);
  look.availability = Parts::availability(p, context.timeZone);
  if (const auto titles = Parts::waitingTitles(p); !titles.empty()) {
    std::string line = "Waiting for: ";
    // Titles "A" and "B" give "Waiting for: A, B. Completed steps stay saved."
    for (std::size_t i = 0; i < titles.size(); ++i) line += (i ? ", " : "") + titles[i];
    look.waiting = line + ". Completed steps stay saved.";
  }

  look.outcome = Parts::outcome(card, context.now);
  // Loading and failed count as open too, so the toggle offers to hide them.
  look.evidenceToggle =
      card.evidence.state == state::ProposalBook::Evidence::State::hidden ? "View evidence" : "Hide evidence";
  look.primary = Parts::primary(card, context);
  look.evidence = Parts::evidence(card);
  // Has to follow the lines that set statusLabel and title, as it joins both.
  look.accessibilityLabel = look.statusLabel + ": " + look.title;
  return look;
}

ProposalCardLook::Context ProposalCardLook::contextOf(const ProposalCardState& card, const state::ProposalBook& book,
                                                      std::chrono::system_clock::time_point now) {
  Context context;
  context.available = book.available.get();
  // Captures the book by reference and looks the link up at each call, so the Context must not
  // outlive the book.
  context.followup = [&book](const std::string& id) -> std::optional<std::string> {
    const auto& links = book.followups.get();
    auto found = links.find(id);
    // A link counts only while the card it names is in the book, so the follow button is not
    // offered for a card that cannot be opened.
    if (found == links.end() || !book.card(found->second)) return std::nullopt;
    return found->second;
  };
  context.fromNumber = book.fromNumber(card.proposal);
  context.targetPlace = book.targetPlace(card.proposal);
  context.now = now;
  context.timeZone = book.calendar().timeZone();
  return context;
}

ProposalCardLook ProposalCardLook::of(const ProposalCardState& card, const state::ProposalBook& book,
                                      std::chrono::system_clock::time_point now) {
  return of(card, contextOf(card, book, now));
}

}  // namespace vorn::surfaces
