#pragma once
// What one proposal card shows, worked out from the book's card state: every text, symbol,
// colour, row and decision of its five sections (header, details, outcome line, actions row,
// evidence). The card views only lay it out; every press calls one book operation by the
// proposal's id.
//
//   auto look = ProposalCardLook::of(*book.card(id), book, clock.wallNow());
//   if (look.primary) button(look.primary->title, look.primary->operation, look.primary->disabled);
//
// Payload values of another JSON type than the one a part expects count as absent and hide only
// that part. Times in payloads are read by ConversationISO::date in the context's time zone.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/color.h"
#include "design/when_formatter.h"
#include "state/proposals/proposal_book.h"
#include "state/root/store_slots.h"

namespace vorn::surfaces {

using ProposalCardState = state::ProposalBook::Card;

// One fact line of a card: a symbol with words, or with times. A time line with a start shows
// the start's day, "·", its time and, when there is one, "to" and the end's time.
struct CardRow {
  enum class Kind { fact, time, place };
  Kind kind = Kind::fact;
  std::string symbol;                 // none for a place row, whose dot leads
  std::string text;                   // the words (after the times when both)
  std::string lead;                   // a word before the times ("Currently")
  std::optional<std::int64_t> day;    // epoch ms shown in the day style, followed by "·"
  std::optional<std::int64_t> at;     // epoch ms shown in atStyle
  design::WhenStyle atStyle = design::WhenStyle::time;
  std::optional<std::int64_t> until;  // epoch ms shown after "to" in the time style
  std::string dot;                    // a place row's account colour ("#RRGGBB")
  bool operator==(const CardRow&) const = default;

  static CardRow fact(std::string symbol, std::string text);
};

// The guest address field of an agreed meeting whose guest has no known address.
struct EmailBlock {
  std::string label;     // also the prompt
  std::string text;      // the card's guestEmail, as typed
  bool fieldDisabled = false;
  std::string sentence;  // "Saved to <recipient> when you confirm."
  bool offersAsk = false;
  std::string askTitle;
  bool askDisabled = false;
  bool operator==(const EmailBlock&) const = default;
};

struct RecurrenceSection {
  std::string question;
  std::string occurrenceTitle;
  std::string seriesTitle;
  std::optional<std::string> link;  // the provider's address, when it passes the card's test
  std::string linkTitle;
  std::string linkSymbol;
  bool disabled = false;
  bool operator==(const RecurrenceSection&) const = default;
};

struct AvailabilitySection {
  std::optional<std::string> question;
  std::vector<CardRow> rows;
  bool operator==(const AvailabilitySection&) const = default;
};

struct OutcomeLine {
  std::string text;
  design::Rgba colour;
  bool check = false;  // the green check before the text
  bool operator==(const OutcomeLine&) const = default;
};

enum class CardOperation { confirm, recheck, refreshMeeting, checkResult, follow };
std::string_view rawValue(CardOperation operation);
std::optional<CardOperation> cardOperationFromRaw(std::string_view raw);

struct PrimaryButton {
  int rule = 0;  // 1...5
  std::string title;
  std::string symbol;   // none
  bool filled = false;  // filled in the assistant's colour, else quiet in the primary tone
  CardOperation operation = CardOperation::confirm;
  bool disabled = false;
  bool operator==(const PrimaryButton&) const = default;
};

struct EvidenceBubble {
  std::string id;
  std::string text;
  bool yours = false;
  bool operator==(const EvidenceBubble&) const = default;
};

struct EvidenceSection {
  using State = state::ProposalBook::Evidence::State;
  State state = State::hidden;
  std::string status;  // the loading or failed line
  std::string retryTitle;
  std::string heading;
  std::optional<std::string> empty;  // shown when the conversation's messages are gone
  std::vector<EvidenceBubble> bubbles;
  std::string noteLabel;
  std::string notePrompt;
  std::string noteText;  // the draft, else the saved note, else empty
  std::string footer;
  std::string saveTitle;
  bool saveEnabled = false;
  bool operator==(const EvidenceSection&) const = default;
};

struct ProposalCardLook {
  enum class Body { none, reply, review, agreedMeeting, calendarChange };

  std::string id;
  // Header.
  std::string statusSymbol;
  design::Rgba statusColour;
  std::string statusLabel;
  std::string title;
  std::optional<std::string> why;  // shown when not empty
  // Details.
  Body body = Body::none;
  std::string replyLabel;
  std::string replyText;
  std::optional<std::string> reviewRequest;
  std::optional<std::string> reviewQuestion;
  std::vector<CardRow> rows;       // the meeting's rows before the address field, or the change's rows
  std::optional<EmailBlock> email;
  std::vector<CardRow> placeRows;  // the meeting's calendar, after the address field
  std::string meetingNote;         // agreed meetings only
  std::optional<RecurrenceSection> recurrence;
  std::optional<AvailabilitySection> availability;
  std::optional<std::string> waiting;
  // Outcome and actions.
  std::optional<OutcomeLine> outcome;
  std::string evidenceToggle;
  std::optional<PrimaryButton> primary;
  EvidenceSection evidence;
  std::string accessibilityLabel;  // "<status label>: <title>"
  bool operator==(const ProposalCardLook&) const = default;

  // What the card reads besides its own state.
  struct Context {
    using Time = std::chrono::system_clock::time_point;
    bool available = true;                                  // the book's flag
    std::function<std::optional<std::string>(const std::string&)> followup;  // a follow-up id with a card
    std::optional<std::string> fromNumber;                  // the reply's sending number's name
    std::optional<state::TargetPlace> targetPlace;          // the event's calendar, with two Google accounts
    Time now;
    std::string timeZone = "UTC";  // where payload times without a zone are read
  };

  static ProposalCardLook of(const ProposalCardState& card, const Context& context);
  // The context from the book (its flag, follow-ups, lookups and calendar zone) at now.
  static ProposalCardLook of(const ProposalCardState& card, const state::ProposalBook& book,
                             std::chrono::system_clock::time_point now);
  static Context contextOf(const ProposalCardState& card, const state::ProposalBook& book,
                           std::chrono::system_clock::time_point now);
};

// The card's measures, in points.
struct ProposalCardMetrics {
  static constexpr double spacing = 12;        // between the card's sections
  static constexpr double insetSides = 16;
  static constexpr double insetEnds = 14;      // top and bottom
  static constexpr double cornerRadius = 16;
  static constexpr double headerSpacing = 4;
  static constexpr double statusSpacing = 6;   // the status row, the outcome line
  static constexpr double statusSymbolSize = 11;
  static constexpr double rowSymbolSize = 12;
  static constexpr double rowSymbolWidth = 16;
  static constexpr double rowSpacing = 6;      // inside a row
  static constexpr double bodySpacing = 8;     // between the rows of a body
  static constexpr double sectionSpacing = 4;  // recurrence and availability rows
  static constexpr double buttonSpacing = 2;   // the actions row and the scope buttons
  static constexpr double primaryGap = 8;      // the least gap before the primary button
  static constexpr double emailSpacing = 6;
  static constexpr double emailRowSpacing = 4;
  static constexpr double emailFieldWidth = 360;
  static constexpr double fieldHeight = 34;
  static constexpr double noteMinHeight = 64;
  static constexpr double reviewBubbleWidth = 420;
  static constexpr double evidenceBubbleWidth = 380;
  static constexpr double bubbleTextSize = 14;
  static constexpr double paneSpacing = 8;
  static constexpr double paneTop = 2;
  static constexpr double noteLabelTop = 4;
  static constexpr double failedSpacing = 4;
  static constexpr double footerSpacing = 6;
  static constexpr double placeDotSize = 7;
};

// The parts of a look, also used on their own.
namespace ProposalCardParts {

using Time = std::chrono::system_clock::time_point;
using Context = ProposalCardLook::Context;

// The texts the views show between times.
inline constexpr std::string_view toWord = "to";
inline constexpr std::string_view dayTimeSeparator = "\u00B7";
// What a provider link must begin with, exactly.
inline constexpr std::string_view providerPrefix = "https://calendar.google.com/";

// The "title" of each waiting entry, in order; entries without one skipped.
std::vector<std::string> waitingTitles(const api::AssistantProposal& proposal);
// The payload's fields.<key>.dateTime as an instant.
std::optional<std::int64_t> eventTime(const api::AssistantProposal& proposal, std::string_view key,
                                      std::string_view timeZone);
CardRow timeLine(const api::AssistantProposal& proposal, std::string_view timeZone);
std::optional<CardRow> placeRow(const std::optional<state::TargetPlace>& place);
std::vector<std::string> guests(const api::AssistantProposal& proposal);

// The agreed-meeting body: rows before the address field, the field, the place row.
void agreedMeeting(const ProposalCardState& card, const Context& context, ProposalCardLook& look);
// The calendar-change body's rows.
std::vector<CardRow> calendarChange(const ProposalCardState& card, const Context& context);
std::optional<RecurrenceSection> recurrence(const ProposalCardState& card);
std::optional<AvailabilitySection> availability(const api::AssistantProposal& proposal, std::string_view timeZone);
// The link when it begins with providerPrefix and reads as an address with a host.
std::optional<std::string> providerLink(const api::AssistantProposal& proposal);
bool isAddress(std::string_view url);

bool confirmDisabled(const ProposalCardState& card, const Context& context);
std::optional<PrimaryButton> primary(const ProposalCardState& card, const Context& context);
std::optional<OutcomeLine> outcome(const ProposalCardState& card, Time now);
EvidenceSection evidence(const ProposalCardState& card);

}  // namespace ProposalCardParts

}  // namespace vorn::surfaces
