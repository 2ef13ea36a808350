/*
 * Checks the functions that turn an event, an answer state and a moment into the words and flags a
 * card shows. No executor, store or client takes part: each test builds an event with the
 * fixture's helpers, passes a fixed time and compares the result. Some tests go through the
 * complete look, others call a single function to pin down its limits. Since the time is an
 * argument, the edges can be tested to the second.
 */
#include "surfaces/calendar/meeting_card_look.h"

#include <gtest/gtest.h>

#include "surfaces/calendar/meeting_card_fixture.h"

namespace vorn::surfaces::calendar {
namespace {

using namespace testing;
using namespace std::chrono;
using Kind = RsvpState::Kind;
namespace look = meeting_card;

// Events take their times in milliseconds while the functions take an instant, so the same start
// is kept in both forms below.
constexpr std::int64_t hourMs = 3'600'000;
// 2026-01-05 09:00 UTC, a Monday.
const design::Instant nine = design::Instant(seconds(1767603600));
const std::int64_t nineMs = 1767603600000;

// The UTC calendar makes day words and clock times independent of the machine's time zone.
design::WhenFormatter at(design::Instant now) { return {now, design::Calendar("UTC"), false}; }

TEST(MeetingCardLook, BodyByState) {
  auto e = meeting("e", nineMs, nineMs + hourMs);
  // Without an event, the loading flag alone chooses between reading and not found. With one, the
  // event is shown even while loading.
  EXPECT_EQ(look::body(nullptr, true), MeetingCardBody::reading);
  EXPECT_EQ(look::body(nullptr, false), MeetingCardBody::notFound);
  EXPECT_EQ(look::body(&e, true), MeetingCardBody::event);
  auto none = MeetingCardLook::of({.loading = false}, at(nine));
  EXPECT_FALSE(none.title);
  EXPECT_EQ(none.body, MeetingCardBody::notFound);
}

TEST(MeetingCardLook, AllDayTodayAndDayWords) {
  auto e = meeting("e", nineMs, nineMs + hourMs);
  e.allDay = true;
  e.meetLink = "https://meet.example.com/x";
  auto h = look::heading(e, at(nine), std::nullopt);
  EXPECT_EQ(h.time, "Today, all day");
  EXPECT_FALSE(h.countdown);
  EXPECT_TRUE(look::joinRow(e, nine));  // an all-day event with a link has its row
  e.allDay = false;
  struct Case {
    int days;
    std::string word;
  };
  // Now is 8:30 on Monday, and each case moves the event by whole days. With -1 it runs on Sunday
  // from 9 to 10, which must read "Yesterday, 9 AM to 10 AM, 1 h".
  for (const Case& c : std::vector<Case>{{-1, "Yesterday"}, {0, "Today"}, {1, "Tomorrow"}}) {
    auto shifted = e;
    shifted.startMs += c.days * 24 * hourMs;
    shifted.endMs += c.days * 24 * hourMs;
    EXPECT_EQ(look::heading(shifted, at(nine - minutes(30)), std::nullopt).time, c.word + ", 9 AM to 10 AM, 1 h");
  }
  // Five minutes before the start there is a countdown with a pulse. Five minutes after the start
  // the pulse is gone.
  auto soon = look::heading(e, at(nine - minutes(5)), std::nullopt);
  EXPECT_EQ(soon.countdown, "Starts in 5 min");
  EXPECT_TRUE(soon.pulse);
  EXPECT_FALSE(look::heading(e, at(nine + minutes(5)), std::nullopt).pulse);
}

TEST(MeetingCardLook, ACancelledMeetingWithALinkAndTheOwnerInvited) {
  auto e = meeting("e", nineMs, nineMs + hourMs);
  e.status = "cancelled";
  e.meetLink = "https://meet.example.com/x";
  e.description = "  Agenda \n";
  e.source = "whatsapp";
  // Five minutes before the start, with a link and an invited owner, the join row, the countdown
  // and the going buttons would otherwise be there. The cancelled status alone removes them, while
  // the note, the source and the guests remain.
  auto card = MeetingCardLook::of({.event = &e, .canAsk = true}, at(nine - minutes(5)));
  EXPECT_TRUE(card.cancelled);
  EXPECT_TRUE(card.heading.struck);
  EXPECT_FALSE(card.heading.countdown);
  EXPECT_FALSE(card.join);
  EXPECT_FALSE(card.going);
  EXPECT_EQ(card.noteText, "Agenda");
  EXPECT_TRUE(card.foundIn);
  EXPECT_TRUE(card.ask);
  EXPECT_EQ(card.guests.rows.size(), 3u);
}

TEST(MeetingCardLook, JoinProminenceAndTheRowsEnd) {
  auto e = meeting("e", nineMs, nineMs + hourMs);
  e.meetLink = "https://meet.example.com/x";
  // The row already exists 601 seconds ahead, only less prominent. Prominence begins at exactly
  // 600 seconds, ten minutes before the start, and that second is included.
  EXPECT_FALSE(look::joinRow(e, nine - seconds(601))->prominent);
  EXPECT_TRUE(look::joinRow(e, nine - seconds(600))->prominent);
  EXPECT_TRUE(look::joinRow(e, nine + minutes(59))->prominent);
  // The end is excluded: at minute 59 of the one hour meeting the row is still there, at minute 60
  // it is gone. The going buttons keep the same limit.
  EXPECT_FALSE(look::joinRow(e, nine + minutes(60)));
  EXPECT_TRUE(look::showsGoing(e, nine + minutes(59)));
  EXPECT_FALSE(look::showsGoing(e, nine + minutes(60)));
  // A link that is not a web address gives no row, even while the meeting runs.
  e.meetLink = "javascript:alert(1)";
  EXPECT_FALSE(look::joinRow(e, nine));
  // Without a guest marked as the owner there is nobody to answer for, so the buttons stay away.
  e.attendees = {guest("Ana", "accepted")};
  EXPECT_FALSE(look::showsGoing(e, nine));
  auto copied = MeetingCardLook::of({.copied = true}, at(nine));
  EXPECT_EQ(copied.copyTitle, "Copied");
  EXPECT_EQ(copied.copySymbol, "checkmark");
}

TEST(MeetingCardLook, PlaceCalendarNoteAndFoundIn) {
  auto e = meeting("e", nineMs, nineMs + hourMs);
  EXPECT_FALSE(look::heading(e, at(nine), std::nullopt).place);
  e.location = "Room 4";
  auto h = look::heading(e, at(nine), MeetingCardModel::CalendarWords{"Work · Team", 2});
  EXPECT_EQ(h.placeSymbol, "mappin.and.ellipse");
  EXPECT_EQ(h.calendarReading, "On Work · Team");
  EXPECT_EQ(h.calendarColor, 2);
  EXPECT_EQ(look::placeSymbol(MeetingPlace::Kind::call), "video");
  // A description of nothing but white space counts as no note.
  e.description = " \n ";
  EXPECT_FALSE(look::note(e));
  // Neither of these gives a line, though "whatsapp" in lower case does in the cancelled meeting
  // above. The spelling therefore matters.
  for (auto source : {"WhatsApp", "email"}) {
    e.source = source;
    EXPECT_FALSE(look::foundIn(e));
  }
}

TEST(MeetingCardLook, AnswerButtonsAndNotes) {
  auto e = meeting("e", nineMs, nineMs + hourMs);
  auto buttons = look::answerButtons(e, RsvpState::idle());
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0].title, "Going");
  // The highlight follows the owner's stored response, which the helper sets to accepted.
  EXPECT_TRUE(buttons[0].highlighted);
  EXPECT_EQ(buttons[2].title, "Can't go");
  e.attendees[1].response = "needsAction";
  for (const auto& b : look::answerButtons(e, RsvpState::idle())) EXPECT_FALSE(b.highlighted);
  // While an answer is on its way, waits for a scope or is being checked, a second one can't be
  // started. After a failure the buttons work again.
  for (auto kind : {Kind::sending, Kind::choosingScope, Kind::checking}) {
    for (const auto& b : look::answerButtons(e, RsvpState::of(kind, RsvpReply::tentative))) EXPECT_FALSE(b.enabled);
  }
  for (const auto& b : look::answerButtons(e, RsvpState::failed(RsvpReply::tentative, "x"))) EXPECT_TRUE(b.enabled);
  struct Case {
    RsvpState state;
    AnswerNote note;
  };
  // Sending keeps the idle note, so the text does not jump when a button is pressed. A failure
  // names the answer by its button, so tentative appears as "Maybe", and adds the reason after it.
  for (const Case& c : std::vector<Case>{
           {RsvpState::idle(), {AnswerNote::Kind::plain, "Your answer goes to the organizer.", std::nullopt}},
           {RsvpState::of(Kind::sending, RsvpReply::accepted), {AnswerNote::Kind::plain, "Your answer goes to the organizer.", std::nullopt}},
           {RsvpState::of(Kind::choosingScope, RsvpReply::accepted), {AnswerNote::Kind::scope, look::scopeQuestion, std::nullopt}},
           {RsvpState::of(Kind::checking, RsvpReply::accepted), {AnswerNote::Kind::plain, "Checking that Calendar has your answer", std::nullopt}},
           {RsvpState::failed(RsvpReply::tentative, "Locked."), {AnswerNote::Kind::error, "\u201CMaybe\u201D didn't reach Calendar. Locked.", "Try again"}},
           {RsvpState::of(Kind::unsure, RsvpReply::accepted), {AnswerNote::Kind::error, look::unsureText, "Check again"}},
       }) {
    EXPECT_EQ(look::answerNote(c.state), c.note);
  }
}

TEST(MeetingCardLook, GuestsAndPlaceholders) {
  auto e = meeting("e", nineMs, nineMs + hourMs);
  e.attendees = {guest("A", "accepted"), guest("B", "declined"), guest("Me", "accepted", true), guest("C", std::nullopt),
                 guest("D", "tentative"), guest("E", "accepted")};
  // Six guests give five rows and "Show 1 more". The owner is third in the event but fifth here,
  // after D, so being on the list does not fix the position.
  auto list = look::guests(e, false, false);
  ASSERT_EQ(list.rows.size(), 5u);
  EXPECT_EQ(list.rows[3].title, "D");
  EXPECT_EQ(list.rows[4].title, "Me (you)");
  EXPECT_EQ(list.more, "Show 1 more");
  EXPECT_TRUE(list.rows[1].dimmed);
  EXPECT_EQ(list.rows[1].detail, "Can't go");
  EXPECT_FALSE(list.rows[0].detail);
  auto all = look::guests(e, false, true);
  EXPECT_EQ(all.rows.size(), 6u);
  EXPECT_FALSE(all.more);
  // Exactly five guests fit, so there is nothing more to show.
  e.attendees.resize(5);
  EXPECT_FALSE(look::guests(e, false, false).more);
  // An empty list has three readings. Not loaded means still reading, with the sweep; loaded means
  // nobody else is invited; and a failed read wins over both, even when the list is marked as
  // loaded.
  e.attendees.clear();
  e.attendeesLoaded = false;
  EXPECT_EQ(look::guests(e, false, false).placeholder, "Reading the guest list");
  EXPECT_TRUE(look::guests(e, false, false).sweep);
  EXPECT_EQ(look::guests(e, true, false).placeholder, "Couldn't read the guest list.");
  EXPECT_FALSE(look::guests(e, true, false).sweep);
  e.attendeesLoaded = true;
  EXPECT_EQ(look::guests(e, false, false).placeholder, "Nobody else on this one.");
  EXPECT_EQ(look::guests(e, true, false).placeholder, "Couldn't read the guest list.");
}

TEST(MeetingCardLook, EffectsRunOnlyWhenAllowed) {
  // The sweep needs the first two flags on and the third off. Each of the other calls changes one
  // flag from this case and must stop it.
  EXPECT_TRUE(look::sweepRuns(true, true, false));
  EXPECT_FALSE(look::sweepRuns(true, false, false));
  EXPECT_FALSE(look::sweepRuns(true, true, true));
  EXPECT_FALSE(look::sweepRuns(false, true, false));
  EXPECT_TRUE(look::pulseRuns(true, false));
  EXPECT_FALSE(look::pulseRuns(true, true));
}

}  // namespace
}  // namespace vorn::surfaces::calendar
