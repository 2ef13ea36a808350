/*
 * Decides the words, symbols and states for the parts of a turn, as static functions that work
 * from their arguments and keep nothing between calls. presentTurn calls those for steps, meetings
 * and memory lines. The reminder functions belong together: reminderFooter picks the state,
 * reminderFooterLine words it, and showsMovedLine takes that state back as an argument. Where the
 * current time matters, the caller passes it in.
 */
#include "surfaces/conversation/turn_rules.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <memory>

#include "design/when_formatter.h"
#include "state/conversation/answer_summaries.h"
#include "text/ascii.h"
#include "text/text.h"

namespace vorn::surfaces::conversation {
namespace {

}  // namespace

// presentTurn passes working as true only until the first text arrives, so finished steps vanish
// once the answer starts, while an unfinished one keeps the list up. With 5 steps, from is 2 and
// the last three are returned in their old order.
std::vector<client::ChatStep> TurnRules::stepsShown(const std::vector<client::ChatStep>& steps, bool working) {
  if (steps.empty()) return {};
  bool allDone = std::all_of(steps.begin(), steps.end(), [](const client::ChatStep& s) { return s.isDone; });
  if (!working && allDone) return {};
  std::size_t from = steps.size() > 3 ? steps.size() - 3 : 0;
  return std::vector<client::ChatStep>(steps.begin() + static_cast<long>(from), steps.end());
}

std::string TurnRules::workingText(const std::vector<client::ChatStep>& steps) {
  return steps.empty() ? "Working on it\u2026" : "Reading\u2026";
}

std::string TurnRules::messageTitle(const api::ChatPersonChoice& choice) {
  return "Message " + choice.called.value_or(choice.name);
}

// The result points into choices, so it is valid only while that vector lives and is not changed.
// A handle that is no longer in the list gives null, and the first match wins among duplicates.
const api::ChatPersonChoice* TurnRules::picked(const std::vector<api::ChatPersonChoice>& choices,
                                               const std::optional<std::string>& selected) {
  if (!selected) return nullptr;
  auto it = std::find_if(choices.begin(), choices.end(), [&](const api::ChatPersonChoice& c) { return c.handle == *selected; });
  return it == choices.end() ? nullptr : &*it;
}

// A reason of only whitespace counts as no reason. The prefix is added for the closers "vorn" and
// "reader"; with another closer, or none, the reason stands alone.
std::string TurnRules::closedNote(const api::ReminderItem& reminder) {
  std::string reason(text::trimWhitespace(reminder.closeReason.value_or("")));
  if (reason.empty()) return "Closed. Nothing more to remind you of.";
  if (reminder.closedBy && (reminder.closedBy->rawValue() == "vorn" || reminder.closedBy->rawValue() == "reader")) {
    return "Vorn closed it: " + reason;
  }
  return reason;
}

// Undone wins over done, and done wins over an open picker. reminderFooterLine repeats the first
// two tests in the same order, so change both together or the line will not match the footer.
ReminderFooter TurnRules::reminderFooter(const state::ConversationModel::ReminderCard& card,
                                         const api::ReminderItem& reminder, bool hasLaterMenu) {
  if (card.undone) return ReminderFooter::deleted;
  if (reminder.state.rawValue() == "done") return ReminderFooter::closed;
  if (card.picking && hasLaterMenu) return ReminderFooter::later;
  return ReminderFooter::actions;
}

std::string TurnRules::reminderFooterLine(const state::ConversationModel::ReminderCard& card,
                                          const api::ReminderItem& reminder) {
  if (card.undone) return "Deleted. Vorn won't remind you.";
  if (reminder.state.rawValue() == "done") return closedNote(reminder);
  return {};
}

// A deleted or closed card hides the line even when movedTo is set, and so does an open picker.
bool TurnRules::showsMovedLine(const state::ConversationModel::ReminderCard& card, ReminderFooter footer) {
  return card.movedTo.has_value() && !card.picking &&
         (footer == ReminderFooter::actions || footer == ReminderFooter::later);
}

UndoPart TurnRules::undoPart(const state::ChatStore::UndoState& undo, Instant now) {
  using Kind = state::ChatStore::UndoState::Kind;
  switch (undo.kind) {
    case Kind::undone: return UndoPart::undone;
    case Kind::undoing: return UndoPart::undoing;
    // The end is exclusive: at exactly undo.until the button is already gone.
    case Kind::available: return now < undo.until ? UndoPart::button : UndoPart::nothing;
    default: return UndoPart::nothing;
  }
}

// Cites without a time are skipped, and if none has one the result is empty. The ts values are
// milliseconds since the clock's epoch.
std::optional<Instant> TurnRules::newest(const std::vector<client::ChatCite>& cites) {
  std::optional<std::int64_t> best;
  for (const auto& c : cites) {
    if (c.ts && (!best || *c.ts > *best)) best = c.ts;
  }
  if (!best) return std::nullopt;
  return Instant(std::chrono::milliseconds(*best));
}

std::string TurnRules::sourceName(const std::optional<std::string>& ownerName, std::string_view label) {
  if (ownerName) return *ownerName;
  return state::plainName(label);
}

ThumbLook TurnRules::thumb(Rating which, const std::optional<Rating>& rating, bool hovering) {
  ThumbLook look;
  look.symbol = which == Rating::up ? "hand.thumbsup" : "hand.thumbsdown";
  look.words = which == Rating::up ? "Good answer" : "Not a good answer";
  // An absent rating equals neither thumb, so both stay unchosen. For the tone, chosen wins over
  // hovering.
  look.chosen = rating == which;
  look.semibold = look.chosen;
  look.tone = look.chosen ? TextTone::secondary : hovering ? TextTone::tertiary : TextTone::quaternary;
  return look;
}

// Pressing the thumb that is already chosen clears the rating; pressing the other one switches to
// it.
std::optional<TurnRules::Rating> TurnRules::pressed(Rating which, const std::optional<Rating>& rating) {
  if (rating == which) return std::nullopt;
  return which;
}

std::string TurnRules::stamp(Instant date, const design::Calendar& calendar, bool uses24Hour) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString("EEE d MMM"), icu::Locale("en_US_POSIX"), status);
  std::string words;
  if (U_SUCCESS(status)) {
    std::string zone = calendar.timeZone();
    // The format takes ownership of the zone, so it must not be deleted here. ICU falls back to
    // GMT for a zone id it does not know.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
    icu::UnicodeString out;
    // ICU dates are a double of milliseconds since 1970.
    double millis = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count());
    format.format(millis, out);
    out.toUTF8String(words);
  }
  design::WhenFormatter formatter{date, calendar, uses24Hour};
  return words + ", " + formatter.time(date);
}

// The link is lowercased first, so case does not matter, and the first match wins. A link that
// matches no service falls through to the location, which may itself be absent.
std::optional<std::string> TurnRules::place(const client::ChatMeeting& meeting) {
  if (meeting.link) {
    std::string link = text::asciiLower(*meeting.link);
    if (link.find("meet.google") != std::string::npos) return "Google Meet";
    if (link.find("zoom") != std::string::npos) return "Zoom";
    if (link.find("teams") != std::string::npos) return "Teams";
  }
  return meeting.location;
}

// A link wins over a location, even a link that place does not recognise.
std::string TurnRules::meetingSymbol(const client::ChatMeeting& meeting) {
  if (meeting.link) return "video";
  if (meeting.location) return "mappin.and.ellipse";
  return "calendar";
}

std::string TurnRules::meetingID(std::string_view ref) {
  std::string last;
  std::size_t from = 0;
  // The bound includes ref.size() so that a trailing colon still leads to one last, empty piece.
  // For "meeting:abc:" the pieces are "meeting", "abc" and "", and the result is "abc". An empty
  // ref gives an empty string.
  while (from <= ref.size()) {
    std::size_t colon = ref.find(':', from);
    std::string_view piece = ref.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from);
    if (!piece.empty()) last = std::string(piece);
    if (colon == std::string_view::npos) break;
    from = colon + 1;
  }
  return last;
}

// rfind from position 0 can match only at the start, so this is a prefix test. It depends on the
// exact wording of the lines presentTurn gets from state::memoryLines.
std::string TurnRules::memorySymbol(std::string_view line) {
  return line.rfind("Two people", 0) == 0 ? "person.2" : "clock.arrow.circlepath";
}

// With fewer than two numbers there is nothing to tell apart, so no sender is named. The entry in
// the list is preferred; the label on the confirmation serves only when its account is not in the
// list.
std::optional<state::SendingNumber> TurnRules::from(const std::vector<state::SendingNumber>& numbers,
                                                    const client::ChatConfirmation& c) {
  if (numbers.size() < 2 || !c.accountId) return std::nullopt;
  for (const auto& n : numbers) {
    if (n.id == *c.accountId) return n;
  }
  if (c.accountLabel) return state::SendingNumber{*c.accountId, *c.accountLabel};
  return std::nullopt;
}

// Phases other than sent and discarded, a failed one included, keep the full card, where sendTitle
// can offer "Try again".
DraftView TurnRules::draftView(Phase phase) {
  if (phase == Phase::sent) return DraftView::sent;
  if (phase == Phase::discarded) return DraftView::cancelled;
  return DraftView::full;
}

std::string TurnRules::sentLine(const std::optional<state::SendingNumber>& from) {
  return from ? "Sent from " + from->name : "Sent";
}

std::string TurnRules::cancelledLine(const state::ChatStore::Draft& draft, const client::ChatConfirmation& c) {
  return draft.note.value_or("Message to " + c.recipient + " cancelled.");
}

std::string TurnRules::failedLine(const state::ChatStore::Draft& draft) {
  return draft.note.value_or("Couldn't send. Your message is kept.");
}

std::optional<std::string> TurnRules::pick(std::string_view currentID, std::string_view pickedID) {
  if (pickedID == currentID) return std::nullopt;
  return std::string(pickedID);
}

}  // namespace vorn::surfaces::conversation
