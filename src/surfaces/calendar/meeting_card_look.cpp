/*
 * Turns the card's inputs and the formatter's current time into one plain value that the views can
 * draw. MeetingCardLook::of first fills the parts that need no event, returns early without one,
 * then builds the rest from the small functions in meeting_card. Those keep no state, so the same
 * inputs give the same look. Wire times go through eventTime, which clamps them, before they are
 * compared with now.
 */
#include "surfaces/calendar/meeting_card_look.h"

#include "surfaces/calendar/event_time.h"
#include "surfaces/calendar/meeting_rules.h"
#include "text/text.h"

namespace vorn::surfaces::calendar {
namespace meeting_card {

using Kind = RsvpState::Kind;

// An event at hand wins over loading, so a card that already has a copy keeps showing it while a
// newer one is read.
MeetingCardBody body(const api::CalendarEvent* event, bool loading) {
  if (event) return MeetingCardBody::event;
  return loading ? MeetingCardBody::reading : MeetingCardBody::notFound;
}

std::string dayWord(const design::WhenFormatter& when, design::Instant start) {
  switch (when.dayOffset(start)) {
    case -1: return "Yesterday";
    case 0: return "Today";
    case 1: return "Tomorrow";
    default: return when.dateWords(start);
  }
}

std::optional<std::string> placeSymbol(MeetingPlace::Kind kind) {
  switch (kind) {
    case MeetingPlace::Kind::call: return "video";
    case MeetingPlace::Kind::inPerson: return "mappin.and.ellipse";
    case MeetingPlace::Kind::unknown: return "questionmark.circle";
  }
  return std::nullopt;
}

MeetingHeading heading(const api::CalendarEvent& event, const design::WhenFormatter& when,
                       const std::optional<MeetingCardModel::CalendarWords>& calendarPlace) {
  MeetingHeading look;
  const auto start = eventTime(event.startMs);
  const auto end = eventTime(event.endMs);
  const bool cancelled = event.status == "cancelled";
  look.time = dayWord(when, start) + (event.allDay ? ", all day" : ", " + MeetingRules::timeRange(start, end, when));
  look.struck = cancelled;
  // A cancelled or all-day event gets no countdown, and so no pulse either.
  if (!cancelled && !event.allDay) {
    look.countdown = MeetingRules::untilWords(start, end, when.now);
    // A countdown may still be there once the meeting has started, but the pulse stops at the
    // start.
    look.pulse = look.countdown && when.now < start;
  }
  MeetingPlace place(event.meetLink, event.location);
  // The symbol is set together with the label, so an icon does not appear without its words.
  if (place.label) {
    look.place = place.label;
    look.placeSymbol = placeSymbol(place.kind);
  }
  if (calendarPlace) {
    look.calendarWords = calendarPlace->words;
    look.calendarColor = calendarPlace->color;
    look.calendarReading = "On " + calendarPlace->words;
  }
  return look;
}

// A meeting from 9:00 to 10:00 has its row until 10:00, where the strict comparison drops it. With
// a lead of 600 seconds the row turns prominent at 8:50 exactly.
std::optional<MeetingJoinRow> joinRow(const api::CalendarEvent& event, design::Instant now) {
  MeetingPlace place(event.meetLink, event.location);
  if (!place.join || !after(event.endMs, now)) return std::nullopt;
  const auto start = eventTime(event.startMs);
  const bool prominent = now >= start - std::chrono::seconds(static_cast<int>(joinLeadSeconds));
  return MeetingJoinRow{*place.join, prominent};
}

// Needs the user among the attendees, so an event whose guests are not loaded yet shows no answer
// section.
bool showsGoing(const api::CalendarEvent& event, design::Instant now) {
  return me(event) != nullptr && after(event.endMs, now);
}

// A description of whitespace alone counts as no note.
std::optional<std::string> note(const api::CalendarEvent& event) {
  if (!event.description) return std::nullopt;
  auto trimmed = text::trimWhitespace(*event.description);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

bool foundIn(const api::CalendarEvent& event) { return event.source && *event.source == "whatsapp"; }

std::vector<AnswerButtonLook> answerButtons(const api::CalendarEvent& event, const RsvpState& answer) {
  const auto* mine = me(event);
  std::vector<AnswerButtonLook> buttons;
  for (RsvpReply reply : allReplies) {
    // The highlight follows the response stored in the event, not the state of the answer. The
    // model writes a new answer into the event at once, so the highlight moves before the service
    // has replied.
    const bool highlighted = mine && mine->response && *mine->response == rawValue(reply);
    buttons.push_back({reply, std::string(label(reply)), highlighted, !answer.busy()});
  }
  return buttons;
}

AnswerNote answerNote(const RsvpState& answer) {
  switch (answer.kind) {
    case Kind::idle:
    case Kind::sending: return {AnswerNote::Kind::plain, "Your answer goes to the organizer.", std::nullopt};
    case Kind::choosingScope: return {AnswerNote::Kind::scope, scopeQuestion, std::nullopt};
    case Kind::checking: return {AnswerNote::Kind::plain, "Checking that Calendar has your answer", std::nullopt};
    case Kind::failed:
      return {AnswerNote::Kind::error, MeetingCardModel::failureLine(answer.reply, answer.reason), "Try again"};
    case Kind::unsure: return {AnswerNote::Kind::error, unsureText, "Check again"};
  }
  return {};
}

GuestListLook guests(const api::CalendarEvent& event, bool guestsFailed, bool expanded) {
  GuestListLook look;
  if (event.attendees.empty()) {
    // Failure is tested first because after a failed read the guests are usually not loaded
    // either, and the card would otherwise go on saying that it is reading.
    if (guestsFailed) {
      look.placeholder = "Couldn't read the guest list.";
    } else if (!event.attendeesLoaded) {
      look.placeholder = "Reading the guest list";
      look.sweep = true;
    } else {
      look.placeholder = "Nobody else on this one.";
    }
    return look;
  }
  for (const auto& guest : MeetingRules::visibleGuests(event.attendees, expanded)) {
    look.rows.push_back({MeetingRules::listedName(guest), MeetingRules::answer(guest.response), MeetingRules::name(guest),
                         guest.response && *guest.response == "declined"});
  }
  // The comparison also guards the unsigned subtraction. With 9 attendees and 6 rows the text is
  // "Show 3 more"; with all 9 listed there is none.
  if (event.attendees.size() > look.rows.size()) {
    look.more = "Show " + std::to_string(event.attendees.size() - look.rows.size()) + " more";
  }
  return look;
}

bool sweepRuns(bool isOn, bool onScreen, bool reduceMotion) { return isOn && onScreen && !reduceMotion; }
bool pulseRuns(bool isOn, bool reduceMotion) { return isOn && !reduceMotion; }

}  // namespace meeting_card

MeetingCardLook MeetingCardLook::of(const MeetingCardInputs& inputs, const design::WhenFormatter& when) {
  MeetingCardLook look;
  look.body = meeting_card::body(inputs.event, inputs.loading);
  look.note = meeting_card::answerNote(inputs.answer);
  look.copyTitle = inputs.copied ? "Copied" : "Copy link";
  look.copySymbol = inputs.copied ? "checkmark" : "link";
  look.ask = inputs.canAsk;
  // Without an event the title, heading and sections keep their defaults.
  if (!inputs.event) return look;
  const auto& event = *inputs.event;
  look.title = event.title;
  look.heading = meeting_card::heading(event, when, inputs.calendarPlace);
  look.cancelled = event.status == "cancelled";
  // A cancelled meeting can be neither joined nor answered, so both parts stay at their defaults.
  // The answer buttons below are filled in any case; going tells whether the section shows.
  if (!look.cancelled) {
    look.join = meeting_card::joinRow(event, when.now);
    look.going = meeting_card::showsGoing(event, when.now);
  }
  look.answers = meeting_card::answerButtons(event, inputs.answer);
  look.guestsTitle = MeetingRules::guestsTitle(event.attendees);
  look.guests = meeting_card::guests(event, inputs.guestsFailed, inputs.showAllGuests);
  look.noteText = meeting_card::note(event);
  look.foundIn = meeting_card::foundIn(event);
  return look;
}

}  // namespace vorn::surfaces::calendar
