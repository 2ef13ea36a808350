/*
 * Pins down the pure rules behind reminders: which later times are offered, how a reminder is
 * worded, which buttons lead and how groups become sorted sections. Most tests run a table of
 * cases through one static function, with the current time and calendar passed in, so nothing
 * depends on the machine's clock or zone. Presets from the server go through filtering, sorting
 * and a cut to four, and built-in fallbacks step in when none survive. The chat card's origin
 * words are checked at the end.
 */
#include "surfaces/reminders/reminder_rules.h"

#include <gtest/gtest.h>

#include "surfaces/reminders/reminder_chat_card.h"
#include "surfaces/reminders/reminder_fixtures.h"

namespace vorn::surfaces::reminders {
namespace {

using namespace std::chrono_literals;
using testing::millis;
using testing::reminder;
using testing::wall;
using Choice = ReminderRules::LaterChoice;
using Lead = ReminderRules::Lead;
using Close = ReminderRules::Close;

const design::Calendar utc("UTC");
// Equal start and end mean no night at all, so sleep hours can't filter anything in tests that use
// this.
constexpr state::SleepHours noNight{0, 0, 600};

// Takes the key first, while ReminderPreset itself starts with the time in milliseconds.
api::ReminderPreset preset(std::string key, design::Instant at, std::string label = "x") {
  return {millis(at), std::move(key), std::move(label)};
}
// Takes raw milliseconds so that a case can sit one millisecond past a limit.
api::ReminderPreset presetMs(std::string key, std::int64_t at) { return {at, std::move(key), "x"}; }

std::vector<std::string> ids(const std::vector<Choice>& choices) {
  std::vector<std::string> out;
  for (const auto& c : choices) out.push_back(c.id);
  return out;
}

// The lead time is a strict limit: 60000 ms ahead is rejected and 60001 ms is accepted. The
// night's end is open, so 06:59 is rejected and 07:00 is offered.
TEST(LaterChoices, PresetsMustLieMoreThanAMinuteAheadAndOutsideTheNight) {
  const auto now = wall(utc, 2026, 1, 5, 12);
  // The bounds are minutes of the day: 1320 is 22:00 and 420 is 07:00, so this night wraps past
  // midnight.
  const state::SleepHours night{1320, 420, 600};
  struct Case {
    const char* name;
    api::ReminderPreset preset;
    state::SleepHours sleep;
    bool offered;
  };
  const std::vector<Case> cases{
      {"exactly 60 s ahead", presetMs("a", millis(now) + 60000), noNight, false},
      {"60.001 s ahead", presetMs("a", millis(now) + 60001), noNight, true},
      {"23:30 in the night", preset("a", wall(utc, 2026, 1, 5, 23, 30)), night, false},
      {"06:59 in the night", preset("a", wall(utc, 2026, 1, 6, 6, 59)), night, false},
      {"07:00 after the night", preset("a", wall(utc, 2026, 1, 6, 7, 0)), night, true},
      {"23:30 without a night", preset("a", wall(utc, 2026, 1, 5, 23, 30)), state::SleepHours{600, 600, 600}, true},
      {"past", preset("a", now - 1h), noNight, false},
  };
  for (const auto& c : cases) {
    auto choices = ReminderRules::laterChoices({c.preset}, now, utc, c.sleep);
    // A rejected preset doesn't have to leave an empty list, because fallbacks may take its place.
    // Those carry no preset, so comparing the preset tells the two apart.
    const bool offered = choices.size() == 1 && choices.front().preset == c.preset;
    EXPECT_EQ(offered, c.offered) << c.name;
  }
}

TEST(LaterChoices, EarliestPresetPerKeyAndAtMostFour) {
  const auto now = wall(utc, 2026, 1, 5, 7);
  auto nine = wall(utc, 2026, 1, 5, 9);
  auto eight = wall(utc, 2026, 1, 5, 8);
  // The earlier time wins although it's listed second, and its label comes along: 08:00 gives
  // "Eight".
  auto sameKey = ReminderRules::laterChoices({preset("k", nine, "Nine"), preset("k", eight, "Eight")}, now, utc, noNight);
  ASSERT_EQ(sameKey.size(), 1u);
  EXPECT_EQ(sameKey.front(), (Choice{"k", "Eight", eight, preset("k", eight, "Eight")}));
  EXPECT_EQ(sameKey.front().action().preset, preset("k", eight, "Eight"));

  // With equal times the incoming order stays, so "b" comes before "a"; the keys play no part in
  // sorting.
  auto sameTime = ReminderRules::laterChoices({preset("b", nine), preset("a", nine)}, now, utc, noNight);
  EXPECT_EQ(ids(sameTime), (std::vector<std::string>{"b", "a"}));

  std::vector<api::ReminderPreset> six;
  // The hours are shuffled to show that sorting comes before the cut to four. Cutting first would
  // keep 14, 9, 13 and 10 and lose 11 and 12.
  for (int hour : {14, 9, 13, 10, 12, 11}) six.push_back(preset("p" + std::to_string(hour), wall(utc, 2026, 1, 5, hour)));
  EXPECT_EQ(ids(ReminderRules::laterChoices(six, now, utc, noNight)),
            (std::vector<std::string>{"p9", "p10", "p11", "p12"}));
}

// The only preset lies in the past, so filtering empties the list and the fallbacks apply. They
// obey the night too: in the last check it runs from minute 600 to 599, which leaves out only
// 09:59. From 08:00 the candidates are 09:00, 18:00 and 10:00 on later days, and all fall inside.
// 10:00 is minute 600, so the night's start counts as night.
TEST(LaterChoices, FallbacksWhenNoPresetIsLeft) {
  const std::vector<api::ReminderPreset> past{preset("old", wall(utc, 2026, 1, 1, 9))};
  struct Case {
    int hour, minute;
    std::vector<std::string> expected;
  };
  // 2026-01-05 is a Monday.
  const std::vector<Case> cases{
      {15, 59, {"in_an_hour", "this_evening", "tomorrow_morning", "next_week"}},
      {16, 0, {"in_an_hour", "this_evening", "tomorrow_morning", "next_week"}},
      {16, 30, {"in_an_hour", "tomorrow_morning", "next_week"}},
  };
  // The evening choice is 18:00. At 16:00 it's still offered, two hours ahead; at 16:30, with an
  // hour and a half left, it's dropped.
  for (const auto& c : cases) {
    const auto now = wall(utc, 2026, 1, 5, c.hour, c.minute);
    auto choices = ReminderRules::laterChoices(past, now, utc, noNight);
    EXPECT_EQ(ids(choices), c.expected) << c.hour << ":" << c.minute;
    EXPECT_EQ(choices.front().at, now + 1h);
    EXPECT_EQ(choices.front().label, "In an hour");
    // No preset is attached, so action() carries the time in until instead.
    EXPECT_FALSE(choices.front().preset);
    EXPECT_EQ(choices.front().action().until, now + 1h);
  }
  // Every fallback in the night: none.
  EXPECT_TRUE(ReminderRules::laterChoices(past, wall(utc, 2026, 1, 5, 8), utc, state::SleepHours{600, 599, 600}).empty());
}

TEST(LaterChoices, NextWeekIsTheComingMonday) {
  const auto sunday = wall(utc, 2026, 1, 4, 12);
  auto onSunday = ReminderRules::fallbackChoices(sunday, utc);
  ASSERT_EQ(ids(onSunday), (std::vector<std::string>{"in_an_hour", "this_evening", "tomorrow_morning", "next_week"}));
  // On a Sunday, tomorrow morning and next week are the same moment, Monday at 10:00, and both
  // stay in the list.
  EXPECT_EQ(onSunday[2].at, wall(utc, 2026, 1, 5, 10));
  EXPECT_EQ(onSunday[3].at, wall(utc, 2026, 1, 5, 10));

  auto onMonday = ReminderRules::fallbackChoices(wall(utc, 2026, 1, 5, 12), utc);
  // On a Monday the choice skips the current day and lands seven days on, from the 5th to the
  // 12th.
  EXPECT_EQ(onMonday[3].at, wall(utc, 2026, 1, 12, 10));
  EXPECT_EQ(onMonday[3].label, "Next week");
}

TEST(LaterChoices, WallTimesHoldAcrossAClockChange) {
  const design::Calendar berlin("Europe/Berlin");
  // Saturday 28 March 2026; clocks go forward in the night to Sunday.
  const auto now = wall(berlin, 2026, 3, 28, 12);
  auto choices = ReminderRules::fallbackChoices(now, berlin);
  ASSERT_EQ(ids(choices), (std::vector<std::string>{"in_an_hour", "this_evening", "tomorrow_morning", "next_week"}));
  // The first choice is elapsed time, exactly 3600 s, while the others are set by the wall clock
  // and must keep their hour across the change.
  EXPECT_EQ(choices[0].at - now, 3600s);
  EXPECT_EQ(choices[1].at, wall(berlin, 2026, 3, 28, 18));
  // The fourth field is the weekday, counted from 1 for Sunday, so the 29th gives 1 and the 30th
  // gives 2.
  EXPECT_EQ(berlin.components(choices[2].at), (design::CalendarComponents{2026, 3, 29, 1, 10, 0, 0}));
  EXPECT_EQ(berlin.components(choices[3].at), (design::CalendarComponents{2026, 3, 30, 2, 10, 0, 0}));
  EXPECT_EQ(choices[3].at - choices[2].at, 24h);
  // The night loses an hour, so 10:00 on Saturday to 10:00 on Sunday is 23 hours. Adding a flat 24
  // hours would land on 11:00.
  EXPECT_EQ(choices[2].at - wall(berlin, 2026, 3, 28, 10), 23h);
}

// The switch goes by calendar day: 23:00 tomorrow still takes the time style, and midnight an hour
// later, two days ahead, takes the moment style. A past day also takes the time style.
TEST(ReminderWords, LaterStyle) {
  const auto now = wall(utc, 2026, 1, 5, 12);
  EXPECT_EQ(ReminderRules::laterStyle(wall(utc, 2026, 1, 5, 20), now, utc), design::WhenStyle::time);
  EXPECT_EQ(ReminderRules::laterStyle(wall(utc, 2026, 1, 6, 23), now, utc), design::WhenStyle::time);
  EXPECT_EQ(ReminderRules::laterStyle(wall(utc, 2026, 1, 7, 0), now, utc), design::WhenStyle::moment);
  EXPECT_EQ(ReminderRules::laterStyle(wall(utc, 2026, 1, 1, 9), now, utc), design::WhenStyle::time);
}

// A reminder that isn't done gets no note, even with a reason set. The reason is trimmed, a blank
// one counts as none, and a full stop is added unless it already ends in a mark such as "?" or
// "!". A reason given by "vorn" gets a prefix, except "Not acted on", which stands alone. "Vorn
// got it wrong" gains a second sentence.
TEST(ReminderWords, ClosedNote) {
  struct Case {
    std::string state;
    std::optional<std::string> closedBy, reason;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"scheduled", "vorn", "Sent.", ""},
      {"done", std::nullopt, std::nullopt, "You marked it done."},
      {"done", "you", "  \n", "You marked it done."},
      {"done", "you", "Paid it", "Paid it."},
      {"done", "you", "Paid it?", "Paid it?"},
      {"done", "you", "Done!", "Done!"},
      {"done", "you", "Vorn got it wrong", "Vorn got it wrong. It won't come back."},
      {"done", "someone", " Handled ", "Handled."},
      {"done", "vorn", std::nullopt, "Vorn closed it."},
      {"done", "vorn", "Not acted on", "Not acted on."},
      {"done", "vorn", "She paid.", "Vorn closed it: She paid."},
  };
  for (const auto& c : cases) {
    auto r = reminder("r");
    r.state = api::ReminderState(c.state);
    if (c.closedBy) r.closedBy = api::ClosedBy(*c.closedBy);
    r.closeReason = c.reason;
    EXPECT_EQ(ReminderRules::closedNote(r), c.expected) << c.state << " " << c.reason.value_or("-");
  }
}

// A nudge names the asker when a name is known and the speaker isn't "you"; a missing or unknown
// speaker such as "robot" still counts as the other person. Notes are worded by origin. For an
// unknown kind such as "wish", the check flag picks between "Check-back" and the plain "Reminder".
TEST(ReminderWords, KindWords) {
  struct Case {
    std::string kind;
    std::string origin = "desk";
    std::optional<std::string> name{};
    std::optional<std::string> speaker{};
    bool check = false;
    std::string expected;
  };
  const std::vector<Case> cases{
      {.kind = "check", .expected = "Check-back"},
      {.kind = "promise", .expected = "Your promise"},
      {.kind = "nudge", .expected = "Nudge"},
      {.kind = "nudge", .name = "Ana Lima", .speaker = "you", .expected = "Nudge"},
      {.kind = "nudge", .name = "Ana Lima", .speaker = "them", .expected = "Ana asked"},
      {.kind = "nudge", .name = "Ana Lima", .expected = "Ana asked"},
      {.kind = "nudge", .name = "Ana Lima", .speaker = "robot", .expected = "Ana asked"},
      {.kind = "plan", .expected = "Plan"},
      {.kind = "event", .expected = "Event"},
      {.kind = "expiry", .expected = "Expires"},
      {.kind = "visit", .expected = "Visit"},
      {.kind = "handover", .expected = "Hand over"},
      {.kind = "deadline", .expected = "Deadline"},
      {.kind = "note", .origin = "chat", .expected = "You asked"},
      {.kind = "note", .origin = "desk", .expected = "You added"},
      {.kind = "note", .origin = "self_chat", .expected = "Note to self"},
      {.kind = "note", .origin = "reader", .expected = "Reminder"},
      {.kind = "wish", .check = true, .expected = "Check-back"},
      {.kind = "wish", .expected = "Reminder"},
  };
  for (const auto& c : cases) {
    auto r = reminder("r", std::nullopt, c.kind);
    r.origin = api::ReminderOrigin(c.origin);
    r.who.name = c.name;
    // Leaves the speaker as the fixture made it when the case names none.
    if (c.speaker) r.source.speaker = api::Speaker(*c.speaker);
    r.check = c.check;
    EXPECT_EQ(ReminderRules::kindWords(r), c.expected) << c.kind << " " << c.origin;
  }
}

// The line wins over the why, unless it only repeats the title; then the why is used. Both are
// trimmed.
TEST(ReminderWords, VornLineAndFirstName) {
  auto r = reminder("r");
  EXPECT_EQ(ReminderRules::vornLine(r), std::nullopt);
  r.why = "  Because you said so \n";
  EXPECT_EQ(ReminderRules::vornLine(r), "Because you said so");
  r.line = "Pay rent";  // the title again
  EXPECT_EQ(ReminderRules::vornLine(r), "Because you said so");
  r.line = " Rent is due Friday ";
  EXPECT_EQ(ReminderRules::vornLine(r), "Rent is due Friday");

  // The name is trimmed and cut at the first whitespace, but text that opens like a phone number
  // is kept whole. Digits outside ASCII count as well.
  const std::vector<std::pair<std::string, std::string>> names{
      {"  Ana Lima ", "Ana"},
      {"+49 170 1234", "+49 170 1234"},
      {"(030) 1234", "(030) 1234"},
      {"\xD9\xA3 Ana", "\xD9\xA3 Ana"},  // Arabic-Indic digit three
      {"Ana  Lima", "Ana"},
      {"\tMarie-Claire Dubois", "Marie-Claire"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [name, first] : names) EXPECT_EQ(ReminderRules::firstName(name), first) << name;
}

// A message button needs canMessage, a thread and a name that isn't blank; the last three rows
// each lack one of them. With all three, a nudge puts the message first and a promise puts closing
// first. The check flag changes an event's closing from gotIt to itCame.
TEST(ReminderWords, Leads) {
  struct Case {
    std::string kind;
    bool check, canMessage;
    std::optional<std::string> thread, name;
    std::vector<Lead> expected;
  };
  const std::vector<Case> cases{
      {"note", false, false, std::nullopt, std::nullopt, {Lead::closing(Close::done)}},
      {"event", false, false, std::nullopt, std::nullopt, {Lead::closing(Close::gotIt)}},
      {"event", true, false, std::nullopt, std::nullopt, {Lead::closing(Close::itCame)}},
      {"check", false, false, std::nullopt, std::nullopt, {Lead::closing(Close::itCame)}},
      {"nudge", false, true, "t1", " Ana Lima", {Lead::message("Ana"), Lead::closing(Close::done)}},
      {"promise", false, true, "t1", "Ana Lima", {Lead::closing(Close::done), Lead::message("Ana")}},
      {"nudge", false, true, std::nullopt, "Ana", {Lead::closing(Close::done)}},
      {"nudge", false, true, "t1", "  ", {Lead::closing(Close::done)}},
      {"nudge", false, false, "t1", "Ana", {Lead::closing(Close::done)}},
  };
  for (const auto& c : cases) {
    auto r = reminder("r", std::nullopt, c.kind);
    r.check = c.check;
    r.canMessage = c.canMessage;
    r.messageThread = c.thread;
    r.who.name = c.name;
    EXPECT_EQ(ReminderRules::leads(r), c.expected) << c.kind;
  }
}

TEST(ReminderSectionsRule, GroupsSortAndListedChecksDrop) {
  client::ReminderGroups groups;
  groups.now = {reminder("n2", 50), reminder("n1", 10)};
  groups.today = {reminder("t1", 5)};
  groups.soon = {reminder("s1", 300)};
  groups.later = {reminder("l1", 200, "note", "B"), reminder("l2", 200, "note", "A"), reminder("l3")};
  groups.missed = {reminder("m1", 2), reminder("m0", 1)};
  groups.done = {reminder("d1", 1)};
  // The now group goes ahead of today even when its times are later: n1 at 10 and n2 at 50 precede
  // t1 at 5. In later, l3 has no time and comes first, l2 and l1 tie at 200 and go by title, and
  // s1 at 300 ends the list.
  auto sections = ReminderRules::sections(groups, {});
  auto idsOf = [](const Reminders& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r.id);
    return out;
  };
  EXPECT_EQ(idsOf(sections.today), (std::vector<std::string>{"n1", "n2", "t1"}));
  EXPECT_EQ(idsOf(sections.later), (std::vector<std::string>{"l3", "l2", "l1", "s1"}));
  EXPECT_EQ(idsOf(sections.missed), (std::vector<std::string>{"m0", "m1"}));
  // Keyboard order follows the sections from today through later and missed, with the done group
  // last.
  EXPECT_EQ(ReminderRules::focusOrder(sections, groups.done),
            (std::vector<std::string>{"n1", "n2", "t1", "l3", "l2", "l1", "s1", "m0", "m1", "d1"}));

  groups.today.front().check = true;
  groups.missed.front().check = true;
  // An item is dropped only when it's both a check-back and in the listed ids. That removes t1 and
  // m1, which were just flagged.
  auto listed = ReminderRules::sections(groups, {"t1", "m1", "n1"});
  EXPECT_EQ(idsOf(listed.today), (std::vector<std::string>{"n1", "n2"}));  // n1 is listed but no check-back
  EXPECT_EQ(idsOf(listed.missed), (std::vector<std::string>{"m0"}));
}

TEST(ReminderSectionsRule, EqualTimesOrderByComposedTitle) {
  // "é" composed and decomposed sort alike, before "f".
  auto sorted = ReminderRules::byTime({reminder("f", 1, "note", "f"), reminder("e2", 1, "note", "e\xCC\x81"),
                                       reminder("z", 0, "note", "z"), reminder("e1", 1, "note", "\xC3\xA9")});
  std::vector<std::string> out;
  for (const auto& r : sorted) out.push_back(r.id);
  // Time decides first, so z at 0 leads. Both spellings of "é" compare as the composed form, which
  // sorts after "f"; they tie and keep their incoming order, e2 before e1. Left decomposed, e2
  // would start with a plain "e" and jump ahead of "f".
  EXPECT_EQ(out, (std::vector<std::string>{"z", "f", "e2", "e1"}));
}

// Only the reader origin uses the name. An empty name still counts as present and leaves the words
// ending in a space, while an absent one gives no words at all. Unknown origins such as "email"
// give none either.
TEST(ReminderChatCardOrigin, WordsWhereItCameFrom) {
  struct Case {
    std::string origin;
    std::optional<std::string> name;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases{
      {"chat", std::nullopt, "you asked in chat"},
      {"desk", "Ana", "you added it"},
      {"self_chat", std::nullopt, "from your note to yourself"},
      {"reader", "Ana Lima", "from your chat with Ana Lima"},
      {"reader", "", "from your chat with "},
      {"reader", std::nullopt, std::nullopt},
      {"loop", "Ana", std::nullopt},
      {"sweep", std::nullopt, std::nullopt},
      {"email", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    auto r = reminder("r");
    r.origin = api::ReminderOrigin(c.origin);
    r.who.name = c.name;
    EXPECT_EQ(ReminderChatCard::origin(r), c.expected) << c.origin;
  }
}

}  // namespace
}  // namespace vorn::surfaces::reminders
