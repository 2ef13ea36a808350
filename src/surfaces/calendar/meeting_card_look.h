#pragma once
// What the meeting card shows, from the card's model state, the event and the current time:
// which body, the heading's lines, which sections, the join row, the answer buttons and note,
// the guest list and when the two effects run. Pure functions; the views only lay these out.
//
//   auto look = MeetingCardLook::of({.event = &*card->detail.get(), .answer = card->answer.get(), ...}, when);
//   look.heading.time;          // "Today, 9 AM to 10 AM, 1 h"
//   look.join->prominent;        // from ten minutes before the start

#include <optional>
#include <string>
#include <vector>

#include "api/wire/calendar.h"
#include "design/when_formatter.h"
#include "surfaces/calendar/meeting_card_model.h"
#include "surfaces/calendar/meeting_place.h"

namespace vorn::surfaces::calendar {

enum class MeetingCardBody { reading, notFound, event };

struct MeetingHeading {
  std::string time;  // day word, then ", all day" or ", " and the time range
  bool struck = false;
  std::optional<std::string> countdown;
  bool pulse = false;  // before the start
  std::optional<std::string> placeSymbol;
  std::optional<std::string> place;
  std::optional<std::string> calendarWords;
  int calendarColor = 0;
  std::optional<std::string> calendarReading;  // "On " and the words
  bool operator==(const MeetingHeading&) const = default;
};

struct MeetingJoinRow {
  std::string link;
  bool prominent = false;
  bool operator==(const MeetingJoinRow&) const = default;
};

struct AnswerButtonLook {
  RsvpReply reply = RsvpReply::accepted;
  std::string title;
  bool highlighted = false;  // checkmark, tone primary
  bool enabled = true;
  bool operator==(const AnswerButtonLook&) const = default;
};

struct AnswerNote {
  enum class Kind { plain, scope, error };
  Kind kind = Kind::plain;
  std::string text;
  std::optional<std::string> action;  // "Try again", "Check again"
  bool operator==(const AnswerNote&) const = default;
};

struct GuestRowLook {
  std::string title;
  std::optional<std::string> detail;
  std::string avatarName;
  bool dimmed = false;
  bool operator==(const GuestRowLook&) const = default;
};

struct GuestListLook {
  std::optional<std::string> placeholder;
  bool sweep = false;
  std::vector<GuestRowLook> rows;
  std::optional<std::string> more;  // "Show 1 more"
  bool operator==(const GuestListLook&) const = default;
};

struct MeetingCardInputs {
  const api::CalendarEvent* event = nullptr;
  bool loading = false;
  bool guestsFailed = false;
  bool showAllGuests = false;
  bool copied = false;
  bool canAsk = false;
  RsvpState answer{};
  std::optional<MeetingCardModel::CalendarWords> calendarPlace{};
};

struct MeetingCardLook {
  MeetingCardBody body = MeetingCardBody::reading;
  std::optional<std::string> title;
  MeetingHeading heading;
  bool cancelled = false;
  std::optional<MeetingJoinRow> join;
  std::string copyTitle = "Copy link";
  std::string copySymbol = "link";
  bool going = false;  // the answer section
  std::vector<AnswerButtonLook> answers;
  AnswerNote note;
  std::string guestsTitle;
  GuestListLook guests;
  std::optional<std::string> noteText;  // the trimmed description
  bool foundIn = false;
  bool ask = false;

  static MeetingCardLook of(const MeetingCardInputs& inputs, const design::WhenFormatter& when);
};

namespace meeting_card {

inline constexpr const char* readingTitle = "Reading this meeting";
inline constexpr const char* notFoundTitle = "Vorn couldn't find this meeting";
inline constexpr const char* notFoundMessage = "It may have moved or been removed.";
inline constexpr const char* cancelledText = "This meeting was cancelled.";
inline constexpr const char* askTitle = "Ask Vorn about this";
inline constexpr const char* scopeQuestion = "This meeting repeats. Answer for this one, or the whole series?";
inline constexpr const char* unsureText = "Vorn couldn't confirm that Calendar has your answer.";
inline constexpr double joinLeadSeconds = 600;

MeetingCardBody body(const api::CalendarEvent* event, bool loading);
std::string dayWord(const design::WhenFormatter& when, design::Instant start);
MeetingHeading heading(const api::CalendarEvent& event, const design::WhenFormatter& when,
                       const std::optional<MeetingCardModel::CalendarWords>& calendarPlace);
std::optional<std::string> placeSymbol(MeetingPlace::Kind kind);
std::optional<MeetingJoinRow> joinRow(const api::CalendarEvent& event, design::Instant now);
bool showsGoing(const api::CalendarEvent& event, design::Instant now);
std::optional<std::string> note(const api::CalendarEvent& event);
bool foundIn(const api::CalendarEvent& event);
std::vector<AnswerButtonLook> answerButtons(const api::CalendarEvent& event, const RsvpState& answer);
AnswerNote answerNote(const RsvpState& answer);
GuestListLook guests(const api::CalendarEvent& event, bool guestsFailed, bool expanded);
// The sweep runs only when on, on screen and with motion allowed; the pulse when on and allowed.
bool sweepRuns(bool isOn, bool onScreen, bool reduceMotion);
bool pulseRuns(bool isOn, bool reduceMotion);

}  // namespace meeting_card

}  // namespace vorn::surfaces::calendar
