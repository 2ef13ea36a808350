/*
 * Checks the sample data that DemoData builds for a chosen instant, zone and locale. Each test
 * makes its own data and compares it with fixed instants and texts, so the machine's clock plays
 * no part. Times hang on now itself, on now floored to the quarter hour, or on the wall hours of a
 * calendar day. Many cases sit where these part: at midnight, on a clock change or a second before
 * a limit.
 */
#include "demo/demo_data.h"

#include <gtest/gtest.h>

#include <set>

#include "api/epoch_milliseconds.h"
#include "demo/demo_fixture.h"

namespace vorn::demo {
namespace {

using namespace std::chrono_literals;
using testing::sampleData;

// A local wall time in a zone.
Instant at(std::string zone, int year, int month, int day, int hour, int minute, int second = 0) {
  // The result is dereferenced without a check, so only wall times that exist may be passed; in
  // Berlin 02:30 on 2026-03-29 is skipped by the clock change.
  return *design::Calendar(zone).date(year, month, day, hour, minute, second);
}

std::int64_t ms(Instant t) { return vorn::epochMilliseconds(t); }

TEST(DemoDataTest, RoundedNowFloorsToTheQuarterHour) {
  struct Case {
    int hour, minute, second, wantHour, wantMinute;
  };
  // The cases stand on either side of a quarter: 8:29:59 falls back to 8:15 and 8:30:00 stays.
  // 23:59:30 gives 23:45, where rounding to the nearest quarter would land on the next day.
  for (const Case& c : {Case{10, 7, 59, 10, 0}, Case{10, 15, 0, 10, 15}, Case{23, 59, 30, 23, 45}, Case{8, 29, 59, 8, 15},
                        Case{8, 30, 0, 8, 30}, Case{8, 44, 1, 8, 30}}) {
    const DemoData data = sampleData(at("Europe/Berlin", 2026, 3, 4, c.hour, c.minute, c.second));
    EXPECT_EQ(data.roundedNow(), at("Europe/Berlin", 2026, 3, 4, c.wantHour, c.wantMinute)) << c.hour << ":" << c.minute;
  }
}

TEST(DemoDataTest, TheFirstLoopCarriesItsMeetingTimeOnBothClocks) {
  struct Case {
    int hour, minute;
    const char* locale;
    const char* time;
    const char* inMessage;
    const char* day;
  };
  // The meeting starts two hours after the floored time. 13:52 floors to 13:45 and gives 15:45;
  // 22:40 floors to 22:30 and gives 00:30, which is past midnight and so reads "tomorrow". Full
  // hours lose their minutes on the twelve-hour clock.
  for (const Case& c : {Case{13, 7, "en_US", "3 PM", "3 pm", "today"}, Case{13, 52, "de_DE", "15:45", "15:45", "today"},
                        Case{21, 59, "en_US", "11:45 PM", "11:45 pm", "today"},
                        Case{22, 40, "en_US", "12:30 AM", "12:30 am", "tomorrow"}}) {
    SCOPED_TRACE(c.time);
    const DemoData data = sampleData(at("Europe/Berlin", 2026, 3, 4, c.hour, c.minute), "Europe/Berlin", c.locale);
    const auto rows = data.loops();
    const auto& r1 = rows[0];
    EXPECT_EQ(r1.statusLine, "Maya asked for " + std::string(c.time) + " " + c.day);
    EXPECT_EQ(r1.evidence.at(0).text,
              "can we do the build review " + std::string(c.day) + "? " + std::string(c.inMessage) + " works for me");
    EXPECT_EQ(r1.allowedActions.at(0).label, "Accept " + std::string(c.time));
    EXPECT_EQ(r1.allowedActions[0].start, ms(data.roundedNow() + 120min));
    EXPECT_EQ(*r1.allowedActions[0].end - *r1.allowedActions[0].start, 1'800'000);
  }
}

TEST(DemoDataTest, LoopsHaveDistinctIdsRosterThreadsAndStableValues) {
  const DemoData data = sampleData();
  const auto rows = data.loops();
  ASSERT_EQ(rows.size(), 17u);
  std::set<std::string> unique;
  for (const auto& row : rows) {
    unique.insert(row.id);
    if (row.id == "loop-leads-offsite") {
      EXPECT_EQ(row.threadId, "thread-loop-leads-offsite@g.us");
    } else {
      // A name that is not on the roster stops the test here, before the lookup below is
      // dereferenced.
      ASSERT_TRUE(DemoData::personNamed(*row.chatName)) << row.id;
      EXPECT_EQ(row.threadId, DemoData::personNamed(*row.chatName)->userId);
    }
  }
  EXPECT_EQ(unique.size(), 17u);
  // Building the rows twice gives equal ones, so nothing in them may come from a random source or
  // the running clock.
  EXPECT_EQ(rows, data.loops());
  EXPECT_EQ(rows[9].timing.state, "older");
  EXPECT_EQ(rows[6].snoozedUntil, ms(data.now() + 3h));
  EXPECT_EQ(rows[1].allowedActions[0].text, std::string(preparedReply(2)));
  EXPECT_EQ(preparedReply(2).size(), 77u);
  EXPECT_EQ(preparedReply(3).size(), 56u);
  EXPECT_EQ(rows[16].completedAt, ms(data.now() - 30min));
  EXPECT_TRUE(rows[16].allowedActions.empty());
}

TEST(DemoDataTest, TheLoopsChatMessagesAreLowerCase) {
  const auto rows = sampleData().loops();
  for (std::size_t i = 0; i < 8; ++i) {
    ASSERT_FALSE(rows[i].evidence.empty()) << rows[i].id;
    const std::string& text = rows[i].evidence.back().text;
    EXPECT_EQ(text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << rows[i].id << ": " << text;
  }
}

TEST(DemoDataTest, PresetsDropTheEveningFromNinetyMinutesBeforeIt) {
  const auto keys = [](Instant now) {
    std::vector<std::string> out;
    for (const auto& p : sampleData(now).presets().presets) out.push_back(p.key);
    return out;
  };
  EXPECT_EQ(keys(at("Europe/Berlin", 2026, 3, 4, 16, 29, 59)),
            (std::vector<std::string>{"hour", "evening", "tomorrow", "next_week"}));
  // 16:30 is exactly ninety minutes before 18:00, and the limit itself already counts as too late;
  // one second earlier the evening is still offered.
  EXPECT_EQ(keys(at("Europe/Berlin", 2026, 3, 4, 16, 30, 0)), (std::vector<std::string>{"hour", "tomorrow", "next_week"}));
  const auto presets = sampleData(at("Europe/Berlin", 2026, 3, 4, 9, 0)).presets().presets;
  // At 9:00 the evening is still there, so index 2 is tomorrow and index 3 is next week, which
  // falls a week after tomorrow's preset and not a week after today.
  EXPECT_EQ(presets[2].fireAt, ms(at("Europe/Berlin", 2026, 3, 5, 10, 0)));
  EXPECT_EQ(presets[3].fireAt, ms(at("Europe/Berlin", 2026, 3, 12, 10, 0)));
}

TEST(DemoDataTest, SlotLabelsFollowTheLocalesClock) {
  const Instant now = at("Europe/Berlin", 2026, 3, 4, 9, 0);  // a Wednesday
  const auto labels = [&](const char* locale) {
    std::vector<std::string> out;
    for (const auto& slot : sampleData(now, "Europe/Berlin", locale).slots().slots) out.push_back(slot.label);
    return out;
  };
  // The first two slots are named by "Tomorrow", the third by its date. The locale changes only
  // the clock: the day and month stay English under de_DE.
  EXPECT_EQ(labels("en_US"), (std::vector<std::string>{"Tomorrow 11 AM", "Tomorrow 3 PM", "Fri 6 Mar, 10 AM"}));
  EXPECT_EQ(labels("de_DE"), (std::vector<std::string>{"Tomorrow 11:00", "Tomorrow 15:00", "Fri 6 Mar, 10:00"}));
  const auto slots = sampleData(now).slots();
  EXPECT_EQ(slots.timezone, "Europe/Berlin");
  EXPECT_EQ(slots.slots[0].end - slots.slots[0].start, 1'800'000);
}

TEST(DemoDataTest, ADaylightSavingDayMovesFixedOffsetsButKeepsWallHours) {
  // Berlin springs forward on 2026-03-29 at 02:00: that day has 23 hours.
  const Instant now = at("Europe/Berlin", 2026, 3, 28, 9, 0);
  const DemoData data = sampleData(now);
  const auto tomorrow = data.events(now + 24h);
  ASSERT_EQ(tomorrow.size(), 4u);
  // "t1" sits 36,000 s after midnight: 11:00 summer time, not 10:00.
  EXPECT_EQ(tomorrow[1].startMs, ms(at("Europe/Berlin", 2026, 3, 29, 11, 0)));
  // The slot reaches the same 11:00 another way: it keeps its wall hour on the short day, while
  // the event is moved there by its fixed offset.
  EXPECT_EQ(data.slots().slots[0].start, ms(at("Europe/Berlin", 2026, 3, 29, 11, 0)));
  EXPECT_EQ(data.presets().presets[2].fireAt, ms(at("Europe/Berlin", 2026, 3, 29, 10, 0)));
}

TEST(DemoDataTest, TheCalendarFollowsRoundedNowTodayAndFixedOffsetsElsewhere) {
  const Instant now = at("Europe/Berlin", 2026, 3, 4, 23, 10);
  const DemoData data = sampleData(now);
  const auto today = data.events(now);
  ASSERT_EQ(today.size(), 6u);
  EXPECT_EQ(today.front().id, "mtg-standup");
  // 23:10 floors to 23:00. The standup lies 90 minutes before that and the dinner eight hours
  // after, at 7:00 the next morning; it is still listed under today, because today's entries are
  // not cut at midnight.
  EXPECT_EQ(today.front().startMs, ms(at("Europe/Berlin", 2026, 3, 4, 21, 30)));
  EXPECT_EQ(today.back().id, "mtg-dinner");
  EXPECT_EQ(today.back().startMs, ms(at("Europe/Berlin", 2026, 3, 5, 7, 0)));
  for (int d : {-2, 4, 10}) EXPECT_TRUE(data.events(now + std::chrono::hours(24 * d)).empty()) << d;
  const auto partner = today[1];
  EXPECT_EQ(partner.id, "mtg-partner");
  EXPECT_EQ(partner.attendeeCount, 7);
  EXPECT_TRUE(partner.attendees[0].isSelf);
  EXPECT_EQ(partner.attendees[2].response, std::string("tentative"));
  EXPECT_TRUE(partner.description);
  // Two hours on is 01:10 on 5 March: the calendar day of the argument selects the list, not the
  // hours elapsed.
  const auto tomorrow = data.events(now + 2h);
  EXPECT_TRUE(tomorrow[0].allDay);
  EXPECT_EQ(tomorrow[0].attendeeCount, 0);
  EXPECT_EQ(tomorrow[0].endMs - tomorrow[0].startMs, 86'400'000);
  EXPECT_EQ(data.events(now - 24h).size(), 3u);
  bool vendorCancelled = false;
  for (const auto& e : today) vendorCancelled |= e.id == "mtg-vendor" && e.status == "cancelled";
  EXPECT_TRUE(vendorCancelled);
}

TEST(DemoDataTest, RemindersAndMessagesFollowTheBuilder) {
  const DemoData data = sampleData();
  const auto reminders = data.reminders();
  const auto& g = reminders.groups;
  EXPECT_EQ(g.now.size() + g.today.size() + g.soon.size() + g.later.size() + g.missed.size() + g.done.size(), 8u);
  const auto& call = g.now.at(0);
  EXPECT_EQ(call.id, "rem-call-nora");
  EXPECT_EQ(call.firedAt, call.fireAt);
  EXPECT_TRUE(call.canMessage);
  // A source thread comes in three forms here: the handle with a prefix, the bare handle of the
  // missed reminder below, and none.
  EXPECT_EQ(call.source.threadId, "thread-" + *call.who.handle);
  EXPECT_EQ(call.source.at, ms(data.now() - 10h));
  const auto& money = g.missed.at(0);
  EXPECT_EQ(money.missedAt, money.fireAt);
  EXPECT_EQ(money.source.threadId, money.who.handle);
  EXPECT_FALSE(g.today[0].source.threadId);
  EXPECT_EQ(g.done[0].closedAt, ms(data.now() - 1800min));
  EXPECT_EQ(reminders.holding.later, 4);

  // Someone who is not on the roster keeps the name as given but has no handle, so the item cannot
  // offer a message.
  SampleReminder stranger;
  stranger.id = "x";
  stranger.who = "Nobody Known";
  stranger.state = "scheduled";
  const auto item = data.reminder(stranger);
  EXPECT_EQ(item.who.name, "Nobody Known");
  EXPECT_FALSE(item.who.handle);
  EXPECT_FALSE(item.canMessage);

  const auto rows = data.loops();
  const auto history = data.messages(rows[0]);
  ASSERT_EQ(history.messages.size(), 3u);
  EXPECT_EQ(history.messages[0].timestamp, rows[0].createdAt - 240'000);
  EXPECT_EQ(history.messages[1].reaction->to, history.messages[0].id);
  EXPECT_TRUE(data.messages(rows[8]).messages.empty());

  const auto proposals = data.proposals();
  ASSERT_EQ(proposals.size(), 3u);
  // The first proposal and the first loop's first action share one hash, and both start two hours
  // after the floored time.
  EXPECT_EQ(proposals[0].stateHash, *rows[0].allowedActions[0].stateHash);
  // 10:07 Berlin rounds to 10:00; two hours later is 11:00 UTC.
  EXPECT_EQ(proposals[0].payload.at("fields"),
            api::JSONValue(api::JSONValue::Object{
                {"start", api::JSONValue(api::JSONValue::Object{{"dateTime", api::JSONValue("2026-01-05T11:00:00Z")}})}}));
}

TEST(DemoDataTest, InstantsOfMillisecondsAreClampedToTheirRange) {
  EXPECT_EQ(ms(instantOfMs(-5)), -5);
  EXPECT_EQ(ms(instantOfMs(1'767'603'600'000)), 1'767'603'600'000);
  // Out-of-range input is held at a limit, not wrapped to the other sign. On a clock counting
  // nanoseconds in 64 bits that limit is about 9,223,372,036,854 ms, so the test asks only for
  // more than 9,000,000,000,000 and leaves the exact end open.
  EXPECT_GT(ms(instantOfMs(INT64_MAX)), 9'000'000'000'000);
  EXPECT_LT(ms(instantOfMs(INT64_MIN)), -9'000'000'000'000);
}

}  // namespace
}  // namespace vorn::demo
