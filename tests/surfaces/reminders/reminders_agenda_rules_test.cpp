/*
 * Covers the rules that turn reminder sections into the agenda: the next item, the day groups, the
 * time column, the line of detail and the countdown. All cases are judged against one fixed noon
 * in UTC, so day offsets can be worked out by hand. Day groups feed the split into what's shown
 * now and a count of what comes later. The final test feeds in times at the edges of the integer
 * range, which must be worded without throwing.
 */
#include "surfaces/reminders/reminders_agenda_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include "surfaces/reminders/reminder_fixtures.h"

namespace vorn::surfaces::reminders {
namespace {

using namespace std::chrono_literals;
using testing::millis;
using testing::reminder;
using testing::wall;
using Rules = RemindersAgendaRules;

const design::Calendar utc("UTC");
// Monday 5 January 2026, 12:00.
const design::WhenFormatter when{wall(utc, 2026, 1, 5, 12), utc, false};

// Goes through milliseconds, as the wire format does, so the rules convert the time back
// themselves.
api::ReminderItem at(std::string id, design::Instant time, std::string state = "scheduled") {
  auto r = reminder(std::move(id), millis(time));
  r.state = api::ReminderState(state);
  return r;
}

// Packs id, title and item count into one string, so a single comparison covers the grouping and
// its order.
std::vector<std::string> dayIDs(const std::vector<Rules::Day>& days) {
  std::vector<std::string> out;
  for (const auto& day : days) out.push_back(day.id + ":" + day.title + ":" + std::to_string(day.items.size()));
  return out;
}

// The sections are given as today, later, missed. The next reminder comes from today, or else from
// later; a missed one is never picked, even when it's all there is.
TEST(AgendaRules, NextAndWithout) {
  EXPECT_EQ(Rules::next({}), std::nullopt);
  EXPECT_EQ(Rules::next({{}, {}, {reminder("m")}}), std::nullopt);
  EXPECT_EQ(Rules::next({{}, {reminder("l")}, {reminder("m")}})->id, "l");
  EXPECT_EQ(Rules::next({{reminder("t")}, {reminder("l")}, {}})->id, "t");

  ReminderSections both{{reminder("x"), reminder("t")}, {reminder("l")}, {reminder("x")}};
  EXPECT_EQ(Rules::sections(both, std::nullopt), both);
  // Removes the id from each section that holds it, here both today and missed, and leaves the
  // others in place.
  auto without = Rules::sections(both, "x");
  EXPECT_EQ(without.today.size(), 1u);
  EXPECT_EQ(without.today.front().id, "t");
  EXPECT_TRUE(without.missed.empty());
  EXPECT_EQ(without.later.size(), 1u);
}

TEST(AgendaRules, DaysGroupByCalendarDayNotBy24Hours) {
  EXPECT_TRUE(Rules::days({}, when).empty());
  EXPECT_EQ(dayIDs(Rules::days({{}, {}, {reminder("m")}}, when)), (std::vector<std::string>{"missed:You missed:1"}));

  ReminderSections sections;
  sections.missed = {at("m", wall(utc, 2026, 1, 5, 8), "missed")};
  sections.today = {at("t", wall(utc, 2026, 1, 5, 18))};
  sections.later = {at("a", wall(utc, 2026, 1, 6, 23)), at("b", wall(utc, 2026, 1, 6, 23, 30)),
                    at("c", wall(utc, 2026, 1, 7, 1)),  // under 24 h after "a", two days ahead
                    reminder("none")};                   // no moment: today's offset
  auto days = Rules::days(sections, when);
  // Groups appear in the order their items are met, so day-0 comes last. It's a group of its own
  // with a date as its title, apart from "today", because it was built from the later section.
  EXPECT_EQ(dayIDs(days), (std::vector<std::string>{"missed:You missed:1", "today:Today:1", "day-1:Tomorrow:2",
                                                    "day-2:" + when.dateWords(wall(utc, 2026, 1, 7, 1)) + ":1",
                                                    "day-0:" + when.dateWords(when.now) + ":1"}));

  auto split = Rules::todayAndLater(days);
  // Counts reminders rather than days: two tomorrow, one on the 7th and the one without a time
  // make 4.
  EXPECT_EQ(split.later, 4);
  ASSERT_EQ(split.shown.size(), 2u);
  EXPECT_EQ(split.shown[0].id, "missed");
  EXPECT_EQ(split.shown[1].id, "today");
  EXPECT_EQ(Rules::todayAndLater({}), Rules::Shown{});

  // A reminder fired in the past but listed later gets a negative offset.
  auto back = Rules::days({{}, {at("p", wall(utc, 2026, 1, 3, 9))}, {}}, when);
  EXPECT_EQ(back.front().id, "day--2");
}

// A missed reminder from an earlier day shows that day, as "Yesterday" or a weekday; 1 January
// 2026 was a Thursday. One missed today, or one still scheduled for yesterday, shows the clock
// time instead.
TEST(AgendaRules, TimeColumn) {
  struct Case {
    const char* name;
    api::ReminderItem reminder;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"no moment", reminder("r"), ""},
      {"missed yesterday", at("r", wall(utc, 2026, 1, 4, 9), "missed"), "Yesterday"},
      {"missed four days ago", at("r", wall(utc, 2026, 1, 1, 9), "missed"), "Thu"},
      {"missed earlier today", at("r", wall(utc, 2026, 1, 5, 9), "missed"), when.time(wall(utc, 2026, 1, 5, 9))},
      {"scheduled yesterday", at("r", wall(utc, 2026, 1, 4, 9)), when.time(wall(utc, 2026, 1, 4, 9))},
      {"tomorrow", at("r", wall(utc, 2026, 1, 6, 9)), "9 AM"},
  };
  for (const auto& c : cases) EXPECT_EQ(Rules::time(c.reminder, when), c.expected) << c.name;
}

// The line joins the kind words with the name or, failing that, the origin words. The second part
// is left out when it's absent or would repeat the first.
TEST(AgendaRules, MetaLine) {
  auto nudge = reminder("r", std::nullopt, "nudge");
  nudge.origin = api::ReminderOrigin("reader");
  nudge.who.name = " Ana Lima ";
  EXPECT_EQ(Rules::meta(nudge, "en_US"), "Ana asked");  // the name is in the kind words already

  auto note = reminder("r", std::nullopt, "promise");
  note.origin = api::ReminderOrigin("reader");
  note.who.name = "ANA";
  EXPECT_EQ(Rules::meta(note, "en_US"), "Your promise · ANA");
  note.who.name = "";
  EXPECT_EQ(Rules::meta(note, "en_US"), "Your promise · from your chat with ");  // blank name: the origin words
  note.who.name.reset();
  EXPECT_EQ(Rules::meta(note, "en_US"), "Your promise");
  note.origin = api::ReminderOrigin("chat");
  EXPECT_EQ(Rules::meta(note, "en_US"), "Your promise · you asked in chat");

  // A missed reminder leaves out its kind words, so "loop", which has no origin words, gives no
  // line at all.
  auto missed = reminder("r", std::nullopt, "promise");
  missed.state = api::ReminderState("missed");
  missed.origin = api::ReminderOrigin("loop");
  EXPECT_EQ(Rules::meta(missed, "en_US"), std::nullopt);
  missed.origin = api::ReminderOrigin("desk");
  EXPECT_EQ(Rules::meta(missed, "en_US"), "you added it");

  // The first name found in the kind words, whatever its case.
  auto plan = reminder("r", std::nullopt, "plan");
  plan.origin = api::ReminderOrigin("reader");
  plan.who.name = "plan B";
  EXPECT_EQ(Rules::meta(plan, "en_US"), "Plan");
  // The name is looked for inside the kind words, not the other way round. "Planet" isn't found in
  // "Plan", so it stays.
  plan.who.name = "Planet B";
  EXPECT_EQ(Rules::meta(plan, "en_US"), "Plan · Planet B");
}

// Under a minute reads as now. The unit is chosen before rounding, so 3599 s stays in minutes and
// becomes 60 min. Rounding goes to the nearest: 90 s is 1.5 and gives 2 min, 5399 s just misses
// 1.5 h and gives 1 h, and 5400 s gives 2 h. A due state reads as now even with an hour to go.
TEST(AgendaRules, SoonCountdown) {
  const auto now = when.now;
  struct Case {
    const char* name;
    api::ReminderItem reminder;
    std::string expected;
  };
  auto ahead = [&](std::chrono::seconds s) { return at("r", now + s); };
  const design::WhenFormatter late{wall(utc, 2026, 1, 5, 23), utc, false};
  const std::vector<Case> cases{
      {"no moment", reminder("r"), ""},
      {"due, an hour ahead", at("r", now + 1h, "due"), "now"},
      {"past", ahead(-300s), "now"},
      {"59 s", ahead(59s), "now"},
      {"90 s", ahead(90s), "in 2 min"},
      {"3599 s", ahead(3599s), "in 60 min"},
      {"5399 s", ahead(5399s), "in 1 h"},
      {"5400 s", ahead(5400s), "in 2 h"},
  };
  for (const auto& c : cases) EXPECT_EQ(Rules::soon(c.reminder, when), c.expected) << c.name;
  // Only two hours ahead of the 23:00 formatter, but on another calendar day, so the moment words
  // replace the countdown.
  auto afterMidnight = at("r", wall(utc, 2026, 1, 6, 1));
  EXPECT_EQ(Rules::soon(afterMidnight, late), late.moment(wall(utc, 2026, 1, 6, 1)));
}

TEST(AgendaRules, TimesAtTheLimitsOfTheWireAreWordedWithoutACrash) {
  for (std::int64_t extreme : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    auto r = reminder("r", extreme);
    // A time the clock type can't hold is worded like a missing one, with empty text. The reminder
    // itself isn't lost: days() still puts it in a group.
    EXPECT_EQ(Rules::time(r, when), "");
    EXPECT_EQ(Rules::soon(r, when), "");
    EXPECT_EQ(Rules::days({{}, {r}, {}}, when).size(), 1u);
    EXPECT_NO_THROW(ReminderRules::laterChoices({{extreme, "k", "x"}}, when.now, utc, {}));
  }
  // The far ends the clock type still holds.
  auto far = at("r", design::Instant::max() - std::chrono::hours(24));
  EXPECT_FALSE(Rules::soon(far, when).empty());
  // A distant past that does fit the clock type counts as overdue, unlike the lowest wire value
  // above, which gives no text.
  auto early = at("r", design::Instant::min() + std::chrono::hours(24 * 365));
  EXPECT_EQ(Rules::soon(early, when), "now");
}

}  // namespace
}  // namespace vorn::surfaces::reminders
