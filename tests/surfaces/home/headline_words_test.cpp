/*
 * Checks the sentence at the top of the home against a fixed instant, so each expected minute and
 * clock time can be worked out by hand. HeadlineWords::focus picks one thing to say from meetings,
 * the first loop and the due reminder; HeadlineWords::line stands before it, waits for the loops
 * and drops meetings that don't count. The helpers build their items from offsets to now, where a
 * negative offset lies in the past.
 */
#include "surfaces/home/headline_words.h"

#include <gtest/gtest.h>

#include "api/epoch_milliseconds.h"

namespace vorn::surfaces {
namespace {

using namespace std::chrono;
using Instant = system_clock::time_point;

// Monday 5 January 2026, 09:00 UTC.
const Instant now = Instant(seconds(1767603600));

// Start and end are offsets from now: -5 and 10 minutes make a meeting that is under way.
api::CalendarEvent meeting(std::string title, seconds start, seconds end, std::string status = "confirmed") {
  api::CalendarEvent e;
  // Copied before the title is moved on the next line; the other way round the id would be read
  // from a moved-from string.
  e.id = title;
  e.title = std::move(title);
  e.startMs = epochMilliseconds(now + start);
  e.endMs = epochMilliseconds(now + end);
  e.status = std::move(status);
  return e;
}

// The default thread is a one-to-one chat; a thread ending in "@g.us" makes the words speak of a
// group. Without a due offset the row has no target time, so it is neither overdue nor given a
// "by" time.
api::CommitmentRow loop(std::string title, std::optional<std::string> chat, std::optional<seconds> due,
                        std::string thread = "49151@s.whatsapp.net") {
  api::CommitmentRow row;
  row.id = "l1";
  row.title = std::move(title);
  row.chatName = std::move(chat);
  row.threadId = std::move(thread);
  if (due) row.timing.targetAt = epochMilliseconds(now + *due);
  return row;
}

api::ReminderItem reminder(std::string title) {
  api::ReminderItem r;
  r.id = "r1";
  r.title = std::move(title);
  return r;
}

// Times are written in UTC, the zone of now: a loop due two hours after 09:00 reads "by 11:00".
design::WhenFormatter when() { return {now, design::Calendar("UTC"), true}; }

// The order is a meeting under way, one starting within 600 seconds, the first loop, the due
// reminder, and last the caught-up line, which names a later meeting if there is one. Many rows
// pass a loop and a reminder as well, to show that the earlier rule wins.
TEST(HeadlineWords, FocusTakesTheFirstRuleThatApplies) {
  const auto ana = loop("Send the deck", "Ana Ruiz", hours(2));
  const auto due = reminder("Call the bank");
  struct Case {
    const char* name;
    std::vector<api::CalendarEvent> meetings;
    std::optional<api::CommitmentRow> first;
    std::optional<api::ReminderItem> due;
    std::string words;
  };
  // Minutes are rounded to the nearest and never fall below 1: 90 s is 1.5 and gives 2, 20 s gives
  // 0 and is raised to 1. At 600 s the meeting still leads, at 601 s it no longer does. A loop
  // gets a "by" time only if it is due later the same day: 20 hours on is tomorrow, so the time is
  // left out.
  const std::vector<Case> cases = {
      {"two under way: the first listed",
       {meeting("Standup", -minutes(5), minutes(10)), meeting("Sync", -minutes(1), minutes(30))}, ana, due,
       "Standup is on now."},
      {"ending exactly now is not under way", {meeting("Review", -hours(1), seconds(0))}, std::nullopt, std::nullopt,
       "You're all caught up."},
      {"30 s away", {meeting("Call", seconds(30), hours(1))}, ana, due, "Call starts in 1 minute."},
      {"20 s rounds to 0, still 1", {meeting("Call", seconds(20), hours(1))}, ana, due, "Call starts in 1 minute."},
      {"90 s away", {meeting("Call", seconds(90), hours(1))}, ana, due, "Call starts in 2 minutes."},
      {"600 s away", {meeting("Call", seconds(600), hours(1))}, ana, due, "Call starts in 10 minutes."},
      {"the earliest upcoming, not the first listed",
       {meeting("Later", minutes(8), hours(1)), meeting("Sooner", minutes(3), hours(1))}, std::nullopt, std::nullopt,
       "Sooner starts in 3 minutes."},
      {"601 s away: the loop wins", {meeting("Call", seconds(601), hours(1))}, ana, due,
       "Ana is waiting on you. Send the deck by 11:00."},
      {"due tomorrow: no time", {}, loop("Send the deck", "Ana Ruiz", hours(20)), std::nullopt,
       "Ana is waiting on you. Send the deck."},
      {"overdue", {}, loop("Send the deck", "Ana Ruiz", -hours(1)), std::nullopt,
       "Ana is still waiting on you. Send the deck."},
      {"a group chat", {}, loop("Book the hall", "Climbing crew", std::nullopt, "1203@g.us"), std::nullopt,
       "The Climbing crew group is waiting on you. Book the hall."},
      {"a name starting with a digit is kept whole", {}, loop("Pay", "4 Flat share", std::nullopt), std::nullopt,
       "4 Flat share is waiting on you. Pay."},
      {"a name led by an emoji is kept whole", {}, loop("Pay", "\U0001F600 Ana Lima", std::nullopt), std::nullopt,
       "\U0001F600 Ana Lima is waiting on you. Pay."},
      {"a name in another script keeps its first word", {}, loop("Pay", "\u00C9lodie Roux", std::nullopt), std::nullopt,
       "\u00C9lodie is waiting on you. Pay."},
      {"no name, overdue", {}, loop("File taxes", std::nullopt, -minutes(1)), std::nullopt,
       "Up first: File taxes. It's overdue."},
      {"no name, due today", {}, loop("File taxes", std::nullopt, minutes(90)), std::nullopt,
       "Up first: File taxes by 10:30."},
      {"the due reminder", {}, std::nullopt, due, "Due now: Call the bank."},
      {"caught up with a later meeting", {meeting("Lunch", minutes(11), hours(1))}, std::nullopt, std::nullopt,
       "You're all caught up. Lunch at 09:11."},
      {"caught up", {}, std::nullopt, std::nullopt, "You're all caught up."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A null pointer stands for no loop or no reminder. The addresses point into the optionals of
    // the table, which outlives the call.
    EXPECT_EQ(HeadlineWords::focus(c.meetings, c.first ? &*c.first : nullptr, c.due ? &*c.due : nullptr, now,
                                   when()),
              c.words);
  }
}

// The thread is a one-to-one one here, so it is the group name that brings the group wording.
// Blanks around it are trimmed.
TEST(HeadlineWords, AGroupNameStandsInForAMissingChatName) {
  auto row = loop("Bring snacks", std::nullopt, std::nullopt);
  row.groupName = "  Parents  ";
  EXPECT_EQ(HeadlineWords::focus({}, &row, nullptr, now, when()), "The Parents group is waiting on you. Bring snacks.");
  // For the lead of a bundle the trimmed bundle title replaces the row's own title.
  row.bundleLead = true;
  row.bundleTitle = " Party prep ";
  EXPECT_EQ(HeadlineWords::focus({}, &row, nullptr, now, when()), "The Parents group is waiting on you. Party prep.");
}

TEST(HeadlineWords, LineWaitsForTheLoopsAndSkipsAllDayAndCancelledMeetings) {
  // Begins with no loops held and a phase of idle, which reads like loading: nothing is claimed
  // about the day yet.
  HeadlineWords::LineInputs in{now, 0, state::LoadPhase::idle(), {}, std::nullopt, std::nullopt, when()};
  EXPECT_EQ(HeadlineWords::line(in), "Reading your day\u2026");
  in.loopsPhase = state::LoadPhase::loading();
  EXPECT_EQ(HeadlineWords::line(in), "Reading your day\u2026");
  in.loopsPhase = state::LoadPhase::failed(client::VornClientError::unreachable());
  // After a failure the line is empty, since "all caught up" can't be known without the loops.
  EXPECT_EQ(HeadlineWords::line(in), "");
  in.loopsPhase = state::LoadPhase::loaded();
  EXPECT_EQ(HeadlineWords::line(in), "You're all caught up.");

  auto allDay = meeting("Holiday", -hours(1), hours(5));
  allDay.allDay = true;
  // Both skipped meetings would otherwise lead: the holiday spans now and the cancelled one starts
  // in two minutes. That leaves dinner, three hours after 09:00.
  in.today = {allDay, meeting("Cancelled", minutes(2), hours(1), "cancelled"), meeting("Dinner", hours(3), hours(4))};
  EXPECT_EQ(HeadlineWords::line(in), "You're all caught up. Dinner at 12:00.");

  // With a loop held the phase no longer matters.
  in.loopsHeld = 1;
  in.loopsPhase = state::LoadPhase::loading();
  in.due = reminder("Water plants");
  EXPECT_EQ(HeadlineWords::line(in), "Due now: Water plants.");
}

}  // namespace
}  // namespace vorn::surfaces
