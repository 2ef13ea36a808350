/*
 * Checks the wording and guest-list rules of a meeting card by calling the static functions of
 * MeetingRules with hand-made guests and fixed times. The guest tests build their attendees with a
 * small helper and compare names or titles. The time tests share a fixture with one start time in
 * UTC and two formatters, so the expected strings don't depend on the machine's clock or zone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "api/epoch_milliseconds.h"
#include "surfaces/calendar/meeting_rules.h"

namespace vorn::surfaces::calendar {
namespace {

using namespace std::chrono;
using design::Calendar;
using design::Instant;
using design::WhenFormatter;

api::CalendarAttendee guest(std::optional<std::string> name, std::optional<std::string> email = std::nullopt,
                            bool isSelf = false, std::optional<std::string> response = std::nullopt) {
  api::CalendarAttendee g;
  g.name = std::move(name);
  g.email = std::move(email);
  g.isSelf = isSelf;
  g.response = std::move(response);
  return g;
}

// Reduces guests to their names so that a failed comparison shows order and membership; a guest
// without a name appears as "?".
std::vector<std::string> names(const std::vector<api::CalendarAttendee>& guests) {
  std::vector<std::string> out;
  for (const auto& g : guests) out.push_back(g.name.value_or("?"));
  return out;
}

TEST(MeetingRules, ShortGuestList) {
  std::vector<api::CalendarAttendee> five = {guest("a"), guest("b"), guest("c"), guest("d"), guest("e")};
  EXPECT_EQ(names(MeetingRules::visibleGuests(five, false)), (std::vector<std::string>{"a", "b", "c", "d", "e"}));

  std::vector<api::CalendarAttendee> six = {guest("a"), guest("b"), guest("me", {}, true), guest("d"), guest("e"),
                                            guest("f")};
  // The short list holds five. With six guests the user's own entry moves to the end and the last
  // other guest, "f", drops out, so the user is still listed.
  EXPECT_EQ(names(MeetingRules::visibleGuests(six, false)), (std::vector<std::string>{"a", "b", "d", "e", "me"}));
  // The expanded list keeps the given order, with "me" back in third place.
  EXPECT_EQ(names(MeetingRules::visibleGuests(six, true)), (std::vector<std::string>{"a", "b", "me", "d", "e", "f"}));

  std::vector<api::CalendarAttendee> others = {guest("a"), guest("b"), guest("c"), guest("d"), guest("e"), guest("f")};
  EXPECT_EQ(names(MeetingRules::visibleGuests(others, false)), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(MeetingRules, GuestNames) {
  struct Row {
    api::CalendarAttendee guest;
    const char* name;
    const char* listed;
  };
  for (const Row& row : {
           Row{guest(" \t Ana Lima  "), "Ana Lima", "Ana Lima"},
           Row{guest("   ", "  bo@example.org "), "bo", "bo"},
           Row{guest(std::nullopt, "@@cy@example.org"), "cy", "cy"},
           Row{guest(std::nullopt, "@@@"), "@@@", "@@@"},
           Row{guest(std::nullopt, std::nullopt), "Guest", "Guest"},
           Row{guest("\nDee"), "\nDee", "\nDee"},
           Row{guest("YoU", std::nullopt, true), "YoU", "You"},
           Row{guest(std::nullopt, "me@example.org", true), "me", "me (you)"},
           Row{guest("Eve", std::nullopt, true), "Eve", "Eve (you)"},
       }) {
    EXPECT_EQ(MeetingRules::name(row.guest), row.name);
    EXPECT_EQ(MeetingRules::listedName(row.guest), row.listed);
  }
}

TEST(MeetingRules, AnswersAndTitle) {
  EXPECT_EQ(MeetingRules::answer(std::nullopt), "No reply yet");
  // Acceptance gives no words at all, and the match is case-sensitive: "Accepted" on the next line
  // is treated like an unknown answer.
  EXPECT_EQ(MeetingRules::answer("accepted"), std::nullopt);
  EXPECT_EQ(MeetingRules::answer("Accepted"), "No reply yet");
  EXPECT_EQ(MeetingRules::answer("declined"), "Can't go");
  EXPECT_EQ(MeetingRules::answer("tentative"), "Maybe");
  EXPECT_EQ(MeetingRules::answer("needsAction"), "No reply yet");

  // "ACCEPTED" is not counted either, and a count of zero leaves the bare title.
  EXPECT_EQ(MeetingRules::guestsTitle({guest("a", {}, false, "declined"), guest("b", {}, false, "ACCEPTED")}), "Guests");
  // The user's own acceptance counts: a, b and d make 3, and the tentative c is left out.
  EXPECT_EQ(MeetingRules::guestsTitle({guest("a", {}, false, "accepted"), guest("b", {}, true, "accepted"),
                                       guest("c", {}, false, "tentative"), guest("d", {}, false, "accepted")}),
            "Guests \u00B7 3 going");
}

// Members are initialised in the order of declaration, so utc must come before start, and both
// before the formatters that use them.
struct MeetingRulesWording : ::testing::Test {
  Calendar utc{"UTC"};
  Instant start = *utc.date(2026, 1, 5, 9, 0);
  // The formatter's present is 8:00 on the day of the meeting, which makes the start "today"; the
  // last argument selects the 24-hour clock.
  WhenFormatter twelve{start - hours(1), utc, false};
  WhenFormatter twentyFour{start - hours(1), utc, true};
};

TEST_F(MeetingRulesWording, TimeRange) {
  EXPECT_EQ(MeetingRules::timeRange(start, start + minutes(45), twelve), "9 AM to 9:45 AM, 45 min");
  EXPECT_EQ(MeetingRules::timeRange(start, start + minutes(120), twelve), "9 AM to 11 AM, 2 h");
  EXPECT_EQ(MeetingRules::timeRange(start, start + minutes(90), twentyFour), "09:00 to 10:30, 1 h 30 min");
  // Lengths round to the nearest minute, with the half going up: 29 s gives 0 min and 30 s gives 1
  // min. The clock times drop the seconds, so both ends read 9 AM.
  EXPECT_EQ(MeetingRules::timeRange(start, start + seconds(29), twelve), "9 AM to 9 AM, 0 min");
  EXPECT_EQ(MeetingRules::timeRange(start, start + seconds(30), twelve), "9 AM to 9 AM, 1 min");
  EXPECT_EQ(MeetingRules::timeRange(start, start, twelve), "9 AM");
  // An end at or before the start leaves only the start time.
  EXPECT_EQ(MeetingRules::timeRange(start, start - minutes(5), twelve), "9 AM");
}

TEST_F(MeetingRulesWording, UntilWords) {
  Instant end = start + hours(2);
  struct Row {
    Instant now;
    std::optional<std::string> words;
  };
  // Before the start, minutes are rounded and words appear only below 60: 59 min 36 s rounds to 60
  // and gives nothing, 59 min 24 s gives 59, and 20 s rounds to 0, "Starting now". During the
  // meeting the last 20 s still read as 1 min left. The start belongs to the meeting, the end does
  // not.
  for (const Row& row : {
           Row{start - (minutes(59) + seconds(36)), std::nullopt},
           Row{start - (minutes(59) + seconds(24)), "Starts in 59 min"},
           Row{start - minutes(5), "Starts in 5 min"},
           Row{start - seconds(31), "Starts in 1 min"},
           Row{start - seconds(20), "Starting now"},
           Row{start, "On now"},
           Row{end - minutes(75), "On now"},
           Row{end - minutes(59), "On now, 59 min left"},
           Row{end - seconds(20), "On now, 1 min left"},
           Row{end, std::nullopt},
           Row{end + hours(1), std::nullopt},
       }) {
    EXPECT_EQ(MeetingRules::untilWords(start, end, row.now), row.words) << epochMilliseconds(row.now);
  }
  // The extreme instants stand for a meeting without real bounds; subtracting min() from a
  // present-day time would overflow a signed count, yet the answer must still be "On now".
  EXPECT_EQ(MeetingRules::untilWords(Instant::min(), Instant::max(), start), "On now");
}

TEST_F(MeetingRulesWording, AskPrompt) {
  api::CalendarEvent event;
  event.title = "Budget review";
  event.startMs = epochMilliseconds(start);
  EXPECT_EQ(MeetingRules::askPrompt(event, twelve), "Help me with the meeting \u201CBudget review\u201D at 9 AM");
  // One day later than the formatter's today, so the prompt gains "tomorrow" before the time.
  event.startMs = epochMilliseconds(start + hours(24));
  EXPECT_EQ(MeetingRules::askPrompt(event, twentyFour), "Help me with the meeting \u201CBudget review\u201D tomorrow at 09:00");
}

}  // namespace
}  // namespace vorn::surfaces::calendar
