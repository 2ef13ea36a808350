/*
 * Pins down how reminder data is decoded, stored, turned into notifications and read back, and how
 * the policy decides what to show, remove or open. Feed text is decoded leniently field by field,
 * while the ledger and permission records are refused whole when a part is bad. Notes travel out
 * through a platform request and return through a parser that checks the identifier against the
 * user info. The policy tests call static functions with plain values, passing the current time in
 * as an argument, so results do not depend on the clock. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "services/notifications/notification_test_helpers.h"
#include "services/notifications/reminder_feed.h"
#include "services/notifications/reminder_note.h"
#include "services/notifications/reminder_policy.h"

namespace vorn::services::notifications {
namespace {

using test_helpers::note;

using namespace std::chrono_literals;
using Role = ReminderNote::Role;

// A failed decode is recorded as a non-fatal failure with the offending text, and a default feed
// is returned so the calling test keeps running instead of dereferencing an empty optional.
ReminderFeed feedOf(std::string_view json) {
  auto feed = ReminderFeed::decode(json);
  EXPECT_TRUE(feed) << json;
  return feed.value_or(ReminderFeed{});
}

TEST(ReminderFeedTest, DefaultsAndLenientFields) {
  ReminderFeed empty = feedOf("{}");
  EXPECT_EQ(empty, ReminderFeed{});
  // An absent list differs from an empty one here: live and upcoming are optional, so a consumer
  // can tell "not told" from "told there are none".
  EXPECT_FALSE(empty.live);
  EXPECT_FALSE(empty.upcoming);

  struct Case {
    const char* json;
    bool notify;
    std::int64_t bookings;
  };
  // A value of the wrong type falls back to the field's default rather than failing the feed. Only
  // a real false turns notify off, so null and "no" leave it true. A booking count must be a
  // whole, non-negative number: 4 is kept, while -3, 2.5 and the string "4" all become 0.
  const Case cases[] = {
      {R"({"reminders_notify": null})", true, 0},   {R"({"reminders_notify": "no"})", true, 0},
      {R"({"reminders_notify": false})", false, 0}, {R"({"bookings": -3})", true, 0},
      {R"({"bookings": 2.5})", true, 0},            {R"({"bookings": 4})", true, 4},
      {R"({"bookings": "4"})", true, 0},
  };
  for (const auto& c : cases) {
    ReminderFeed feed = feedOf(c.json);
    EXPECT_EQ(feed.notify, c.notify) << c.json;
    EXPECT_EQ(feed.bookings, c.bookings) << c.json;
  }
  // One non-text element makes a list of texts unreadable as a whole.
  ReminderFeed lists = feedOf(R"({"paused_kinds": ["a", 1], "live": ["x", "y"], "reminders_sound": false})");
  // The same kind of damage ends differently by field: an unreadable pausedKinds becomes an empty
  // list, whereas an unreadable live becomes absent, as the null element below shows.
  EXPECT_TRUE(lists.pausedKinds.empty());
  EXPECT_EQ(lists.live, (std::vector<std::string>{"x", "y"}));
  EXPECT_FALSE(lists.sound);
  EXPECT_FALSE(feedOf(R"({"live": ["x", null]})").live);

  // Decoding as a whole fails when the text is not a complete JSON object. Valid JSON of another
  // shape, such as an array or a number, is refused as well.
  for (const char* bad : {"[]", "3", "not json", "", "{\"due\": ["}) EXPECT_FALSE(ReminderFeed::decode(bad)) << bad;
}

TEST(ReminderFeedTest, DueAndUpcomingElements) {
  ReminderFeed feed = feedOf(R"({"due": [
      {"id": "a", "title": "Call Ana", "fire_at": 2.5, "late": true, "message_name": "Ana"},
      {"title": "no id"},
      {"id": "b", "notify_title": null, "title": "ignored", "fire_at": 2.4, "kind": 3},
      {"id": "c", "title": "T", "fire_at": -0.5, "body": "B", "late": "yes"},
      {"id": "d", "fire_at": "soon"},
      {"id": "e", "title": "E", "fire_at": "soon", "kind": "check"},
      7],
    "upcoming": [{"id": "u1", "fire_at": 1000.5}, {"id": "u2", "fire_at": "x"}, {"id": "u3", "fire_at": 1e300},
                 {"id": "u4", "fire_at": 5, "kind": "call"}]})");
  // Seven elements go in and four survive. The one without an id, the one without any title ("d")
  // and the bare 7 are dropped, and their neighbours are unaffected. The size is asserted fatally
  // because the lines below index into the list.
  ASSERT_EQ(feed.due.size(), 4u);
  EXPECT_EQ(feed.due[0], (ReminderFeed::Due{"a", "note", "Call Ana", "", 3, true, "Ana"}));
  // A notify_title that is present but null still takes precedence over title, so the title ends
  // up empty instead of "ignored". The numeric kind falls back to "note", and 2.4 rounds to 2.
  EXPECT_EQ(feed.due[1], (ReminderFeed::Due{"b", "note", "", "", 2, std::nullopt, std::nullopt}));
  EXPECT_EQ(feed.due[2], (ReminderFeed::Due{"c", "note", "T", "B", -1, std::nullopt, std::nullopt}));
  // An unreadable fire time does not drop a due element; it only leaves the time empty. Element
  // "d" had the same bad time but went because it had no title.
  EXPECT_EQ(feed.due[3], (ReminderFeed::Due{"e", "check", "E", "", std::nullopt, std::nullopt, std::nullopt}));
  ASSERT_TRUE(feed.upcoming);
  // Upcoming elements are stricter than due ones, since they need a usable time: "u2" has text and
  // "u3" has 1e300, which does not fit in 64 bits, so both go. A missing kind stays empty here
  // instead of becoming "note".
  EXPECT_EQ(*feed.upcoming, (std::vector<ReminderFeed::Upcoming>{{"u1", 1001, std::nullopt}, {"u4", 5, "call"}}));
  // Every element failing still gives a present, empty list.
  ReminderFeed none = feedOf(R"({"upcoming": [{"id": 1}]})");
  ASSERT_TRUE(none.upcoming);
  EXPECT_TRUE(none.upcoming->empty());
}

TEST(ReminderFeedTest, Rounding) {
  struct Case {
    double value;
    std::optional<std::int64_t> ms;
  };
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The range is lopsided: -2^63 is
  // accepted because it is exactly the smallest 64-bit value, but 2^63 is one past the largest and
  // must be refused before conversion, which would otherwise be undefined.
  const Case cases[] = {{2.5, 3}, {2.4, 2}, {-0.5, -1}, {-2.5, -3}, {1e19, std::nullopt},
                        {-9223372036854775808.0, INT64_MIN}, {9223372036854775808.0, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(roundedMilliseconds(c.value), c.ms) << c.value;
  // A missing fire time is written as 0, so a reminder without a time still gets a stable key.
  EXPECT_EQ(occurrenceKey("r1", std::nullopt), "r1|0");
  EXPECT_EQ(occurrenceKey("r1", 1700000000123), "r1|1700000000123");
}

TEST(ReminderLedgerTest, RoundTripBoundAndBadVia) {
  ReminderLedger ledger;
  ledger.posted["a|1"] = {1.5, ReminderVia::banner};
  ledger.posted["b|0"] = {2, ReminderVia::summary};
  ledger.posted["c|3"] = {3, ReminderVia::desk};
  EXPECT_EQ(ReminderLedger::decode(ledger.encode()), ledger);
  // The exact text is compared, so key order, spacing and the form of whole numbers (2, not 2.0)
  // are part of what this test holds fixed.
  EXPECT_EQ(ledger.encode(), R"({"posted":{"a|1":{"at":1.5,"via":"banner"},"b|0":{"at":2,"via":"summary"},"c|3":{"at":3,"via":"desk"}}})");

  // One bad entry refuses the entire ledger, unlike the feed. An unknown via, a missing via and a
  // missing "posted" object each lead to no ledger at all.
  EXPECT_FALSE(ReminderLedger::decode(R"({"posted":{"a|1":{"at":1,"via":"shelf"}}})"));
  EXPECT_FALSE(ReminderLedger::decode(R"({"posted":{"a|1":{"at":1}}})"));
  EXPECT_FALSE(ReminderLedger::decode(R"({})"));
  EXPECT_FALSE(ReminderLedger::decode("garbage"));

  // 501 entries: the oldest goes; of two at the cut, the smaller key stays.
  ReminderLedger big;
  // These 499 entries carry times 100 to 598, all newer than the two added next. Those two tie at
  // 50, so the tie alone decides which one is cut to get from 501 to 500.
  for (int i = 0; i < 499; ++i) big.posted[std::string("k") + std::to_string(1000 + i)] = {100.0 + i, ReminderVia::banner};
  big.posted["zz"] = {50, ReminderVia::banner};
  big.posted["aa"] = {50, ReminderVia::banner};
  big.bound();
  EXPECT_EQ(big.posted.size(), 500u);
  EXPECT_TRUE(big.posted.count("aa"));
  EXPECT_FALSE(big.posted.count("zz"));
}

TEST(ReminderLedgerTest, PermissionAsks) {
  // The fraction .25 is exact in binary, so the value survives encoding and decoding and can be
  // compared with plain equality.
  ReminderPermissionAsks asks{2, 1700000000.25};
  EXPECT_EQ(asks.encode(), R"({"count":2,"last":1700000000.25})");
  EXPECT_EQ(ReminderPermissionAsks::decode(asks.encode()), asks);
  EXPECT_FALSE(ReminderPermissionAsks::decode(R"({"count":2})"));
  EXPECT_FALSE(ReminderPermissionAsks::decode(R"({"count":"2","last":0})"));
}

TEST(ReminderNoteTest, IdentifiersThreadsAndUserInfo) {
  ReminderNote banner{Role::banner, {"r1"}, "", "Call", "Body", "vorn-reminder", true, 42, std::nullopt, "Ana"};
  EXPECT_EQ(banner.identifier(), "vorn-reminder-r1");
  // An empty kind is grouped under "note", while a named kind gets its own thread. The summary
  // further down ignores its kind and keeps one fixed thread.
  EXPECT_EQ(banner.thread(), "vorn-reminder.note");
  banner.kind = "call";
  EXPECT_EQ(banner.thread(), "vorn-reminder.call");
  ReminderNote summary = note(Role::summary, {});
  summary.kind = "anything";
  EXPECT_EQ(summary.thread(), "vorn-reminder.summary");
  EXPECT_EQ(summary.identifier(), "vorn-reminder-summary");
  // A note without ids must stay usable: id() is empty, the user info still carries an empty list,
  // and a backstop's identifier simply ends after its prefix.
  EXPECT_FALSE(summary.id());
  EXPECT_EQ(std::get<std::vector<std::string>>(summary.userInfo().at("reminder_ids")), std::vector<std::string>{});
  ReminderNote bare = note(Role::backstop, {});
  EXPECT_EQ(bare.identifier(), "vorn-reminder-backstop-");

  // A banner written and read back keeps everything but its shown texts.
  platform::NotificationRequest request = banner.request();
  // A banner has no delivery time, whereas the backstop below must have one.
  EXPECT_FALSE(request.at);
  EXPECT_EQ(request.category, "vorn-reminder");
  auto back = ReminderNote::parse(request);
  ASSERT_TRUE(back);
  ReminderNote expected = banner;
  expected.title.clear();
  expected.body.clear();
  EXPECT_EQ(*back, expected);

  // A backstop drops its message name and is scheduled for its whole second.
  const auto at = std::chrono::system_clock::time_point(1700000000s + 700ms);
  ReminderNote backstop{Role::backstop, {"r1"}, "call", "A", "B", "", false, 42, at, "Ana"};
  platform::NotificationRequest scheduled = backstop.request();
  ASSERT_TRUE(scheduled.at);
  // The 700 ms are cut off, not rounded, so 1700000000.7 becomes 1700000000. Parsing then returns
  // the cut time, so a note read back does not equal the original to the millisecond.
  EXPECT_EQ(scheduled.at->time_since_epoch(), 1700000000s);
  auto parsed = ReminderNote::parse(scheduled);
  ASSERT_TRUE(parsed);
  EXPECT_FALSE(parsed->messageName);
  EXPECT_EQ(parsed->at, std::chrono::system_clock::time_point(1700000000s));
  // The reminder's own fire time is carried separately from the delivery time, so shortening the
  // latter leaves 42 untouched.
  EXPECT_EQ(parsed->fireAt, 42);
}

TEST(ReminderNoteTest, ParsingRefusals) {
  using Info = platform::NotificationUserInfo;
  const std::string long129(129, 'a');
  struct Case {
    const char* identifier;
    Info info;
    bool note;
  };
  // The id in the user info must be a string and must match the one spelled in the identifier.
  // "backstop-x" is refused because that identifier already means the backstop for "x", which the
  // stored id contradicts.
  const Case cases[] = {
      {"vorn-reminder-r1", {{"reminder_id", std::string("r1")}}, true},
      {"vorn-reminder-r1", {{"reminder_id", std::string("r2")}}, false},
      {"vorn-reminder-r1", {}, false},
      {"vorn-reminder-r1", {{"reminder_id", std::int64_t{1}}}, false},
      {"vorn-reminder-summary", {{"reminder_id", std::string("summary")}}, true},  // the summary itself
      {"vorn-reminder-backstop-x", {{"reminder_id", std::string("backstop-x")}}, false},
      {"vorn-reminder-backstop-r1", {{"reminder_id", std::string("r1")}}, true},
      {"vorn-booking-booked-b1", {{"reminder_id", std::string("b1")}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ReminderNote::parse(c.identifier, c.info).has_value(), c.note) << c.identifier;
  // Identifier and user info agree here, so the length of 129, one above the limit, is what causes
  // the refusal.
  Info tooLong{{"reminder_id", long129}};
  EXPECT_FALSE(ReminderNote::parse("vorn-reminder-" + long129, tooLong));

  auto summary = ReminderNote::parse(
      "vorn-reminder-summary",
      Info{{"reminder_ids", std::vector<std::string>{"a", "summary", "b c", "d"}}, {"reminder_kind", std::string("k")}});
  ASSERT_TRUE(summary);
  // Invalid ids are filtered out of a summary one by one instead of refusing the note: "summary"
  // is reserved and "b c" contains a space.
  EXPECT_EQ(summary->ids, (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(summary->kind, "k");

  auto stringFire = ReminderNote::parse("vorn-reminder-r1", Info{{"reminder_id", std::string("r1")},
                                                                   {"fire_at", std::string("12")}});
  ASSERT_TRUE(stringFire);
  EXPECT_FALSE(stringFire->fireAt);
}

TEST(ReminderPolicyTest, ValidIDs) {
  struct Case {
    std::string id;
    bool valid;
  };
  // Ids are 1 to 128 characters from a small ASCII set. "summary" and anything starting with
  // "backstop-" are reserved because identifiers are built by appending the id to
  // "vorn-reminder-": an id of "summary" would produce the summary's own identifier. The
  // reservation is exact, so "summary1" and "x-backstop-1" pass.
  const Case cases[] = {
      {"aZ09-_.:", true},       {std::string(128, 'a'), true}, {"", false},
      {std::string(129, 'a'), false}, {"summary", false},      {"backstop-1", false},
      {"backstop-", false},     {"a b", false},                {"a/b", false},
      {"caf\u00e9", false},     {"summary1", true},            {"x-backstop-1", true},
  };
  for (const auto& c : cases) EXPECT_EQ(ReminderPolicy::validID(c.id), c.valid) << c.id;
}

TEST(ReminderPolicyTest, SummaryCopyAndIDs) {
  EXPECT_EQ(ReminderPolicy::summaryCopy(1), std::make_pair(std::string("More reminders"), std::string("One more reminder is due.")));
  EXPECT_EQ(ReminderPolicy::summaryCopy(0).second, "0 more reminders are due.");
  EXPECT_EQ(ReminderPolicy::summaryCopy(12).second, "12 more reminders are due.");
  using Set = std::optional<std::set<std::string>>;
  // Earlier ids are kept only if live, then the new ones are merged in, sorted and without
  // duplicates. Here "a" is not live and drops out, but returns because it is among the new ids,
  // which are not filtered. With no live set all earlier ids stay; with an empty one none do.
  EXPECT_EQ(ReminderPolicy::summaryIDs({"a", "b"}, Set{{"b"}}, {"c", "a"}), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ReminderPolicy::summaryIDs({"a", "b"}, std::nullopt, {"b", "c"}), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ReminderPolicy::summaryIDs({"a", "b"}, Set{std::set<std::string>{}}, {"c"}), (std::vector<std::string>{"c"}));
}

TEST(ReminderPolicyTest, Withdrawals) {
  using Set = std::optional<std::set<std::string>>;
  const ReminderNote banner = note(Role::banner, {"a"});
  const ReminderNote backstop = note(Role::backstop, {"b"});
  const ReminderNote summary = note(Role::summary, {"a", "b"});
  const ReminderNote emptySummary = note(Role::summary, {});
  const std::vector<ReminderNote> delivered{banner, backstop, summary};
  EXPECT_TRUE(ReminderPolicy::withdrawals(delivered, std::nullopt, {}, false).empty());
  // Ids named in the third argument are withdrawn even when the live set is unknown. The summary
  // also lists "b" but stays, as it is judged by the live set.
  EXPECT_EQ(ReminderPolicy::withdrawals(delivered, std::nullopt, {"b"}, false),
            std::vector<std::string>{"vorn-reminder-backstop-b"});
  EXPECT_EQ(ReminderPolicy::withdrawals(delivered, Set{std::set<std::string>{}}, {}, false),
            (std::vector<std::string>{"vorn-reminder-a", "vorn-reminder-backstop-b", "vorn-reminder-summary"}));
  // The final flag spares the summary even though none of its reminders is live any more.
  EXPECT_EQ(ReminderPolicy::withdrawals(delivered, Set{std::set<std::string>{}}, {}, true),
            (std::vector<std::string>{"vorn-reminder-a", "vorn-reminder-backstop-b"}));
  // One live id is enough to keep a summary. It goes once none of its ids is live, which also
  // covers a summary with no ids.
  EXPECT_TRUE(ReminderPolicy::withdrawals({summary}, Set{{"b"}}, {}, false).empty());
  EXPECT_EQ(ReminderPolicy::withdrawals({summary}, Set{{"c"}}, {}, false), std::vector<std::string>{"vorn-reminder-summary"});
  EXPECT_TRUE(ReminderPolicy::withdrawals({summary}, Set{{"c"}}, {}, true).empty());
  EXPECT_EQ(ReminderPolicy::withdrawals({emptySummary}, Set{{"c"}}, {}, false),
            std::vector<std::string>{"vorn-reminder-summary"});
  EXPECT_TRUE(ReminderPolicy::withdrawals({banner, backstop}, Set{{"a", "b"}}, {}, false).empty());
}

TEST(ReminderPolicyTest, Backstops) {
  const auto now = std::chrono::system_clock::time_point(1'700'000'000s);
  const std::int64_t nowMs = 1'700'000'000'000;
  std::vector<ReminderFeed::Upcoming> upcoming;
  // The list is built latest first, from u59 at 60 s ahead down to u0 at 1 s ahead, so the
  // expected order below proves that the function sorts by time itself.
  for (int i = 59; i >= 0; --i) upcoming.push_back({std::string("u") + std::to_string(i), nowMs + 1000 * (i + 1), std::nullopt});
  // Its time matches the feed, but u55 lies outside the 50 soonest reminders, so it is no longer
  // wanted.
  const ReminderNote pendingLate = note(Role::backstop, {"u55"}, nowMs + 56000, true);
  const ReminderNote pendingSame = note(Role::backstop, {"u0"}, nowMs + 1000, true);
  const ReminderNote pendingDuplicate = note(Role::backstop, {"u0"}, nowMs + 1000, true);
  const ReminderNote pendingBanner = note(Role::banner, {"u1"});
  auto change = ReminderPolicy::reconcileBackstops(upcoming, {pendingLate, pendingSame, pendingDuplicate, pendingBanner},
                                                   true, {}, true, now);
  ASSERT_EQ(change.add.size(), 49u);  // 50 wanted, u0 already pending as wanted
  EXPECT_EQ(change.add.front().ids, std::vector<std::string>{"u1"});
  EXPECT_EQ(change.add.back().ids, std::vector<std::string>{"u49"});
  // An upcoming entry carries only an id, a time and a kind, so the text has to be generic.
  EXPECT_EQ(change.add.front().title, "A reminder from Vorn");
  EXPECT_EQ(change.add.front().body, "Open Vorn to see it.");
  // A backstop is delivered 180 s after its reminder's fire time; u1 fires at 2 s ahead.
  EXPECT_EQ(change.add.front().at, now + 2s + 180s);
  EXPECT_EQ(change.remove, (std::vector<std::string>{"vorn-reminder-backstop-u55", "vorn-reminder-backstop-u0"}));

  // Changing only the sound re-adds every wanted backstop.
  EXPECT_EQ(ReminderPolicy::reconcileBackstops(upcoming, {pendingSame}, true, {}, false, now).add.size(), 50u);
  // Disabled: nothing added, every pending backstop removed, banners left alone.
  auto off = ReminderPolicy::reconcileBackstops(upcoming, {pendingSame, pendingBanner}, false, {}, true, now);
  EXPECT_TRUE(off.add.empty());
  EXPECT_EQ(off.remove, std::vector<std::string>{"vorn-reminder-backstop-u0"});

  // Exactly 180 s ago is not wanted; 179.999 s is. Paused kinds, bad ids and duplicates skip.
  std::vector<ReminderFeed::Upcoming> edge{{"old", nowMs - 180000, std::nullopt},
                                           {"fresh", nowMs - 179999, std::nullopt},
                                           {"p", nowMs + 5, "call"},
                                           {"n", nowMs + 6, std::nullopt},
                                           {"summary", nowMs + 7, std::nullopt},
                                           {"fresh", nowMs + 8, "x"}};
  auto some = ReminderPolicy::reconcileBackstops(edge, {}, true, {"call"}, true, now);
  ASSERT_EQ(some.add.size(), 2u);
  // The fire time plus 180 s must lie after now: "fresh" still has 1 ms left, while "old" lands
  // exactly on now. The earlier "fresh" entry wins, hence the empty kind checked next.
  EXPECT_EQ(some.add[0].ids, std::vector<std::string>{"fresh"});
  EXPECT_EQ(some.add[0].kind, "");
  EXPECT_EQ(some.add[1].ids, std::vector<std::string>{"n"});
  // A skipped entry leaves its id free for a later one.
  auto paused = ReminderPolicy::reconcileBackstops(edge, {}, true, {"call", ""}, true, now);
  // An empty string among the paused kinds matches entries without a kind, so the first "fresh"
  // and "n" are skipped and the later "fresh" of kind "x" is taken.
  ASSERT_EQ(paused.add.size(), 1u);
  EXPECT_EQ(paused.add[0].kind, "x");
}

TEST(ReminderPolicyTest, Routes) {
  using Kind = ReminderRoute::Kind;
  using Info = platform::NotificationUserInfo;
  const Info banner{{"reminder_id", std::string("r1")}};
  const Info summary{{"reminder_ids", std::vector<std::string>{"r1"}}};
  // A check category may carry a suffix after a dot. The table also accepts the bare name but
  // refuses "vorn-reminder-checkers", so a plain prefix comparison would not be enough.
  const std::string check = "vorn-reminder-check.0123456789ab";
  struct Case {
    std::string identifier;
    std::string category;
    std::string action;
    Info info;
    std::optional<ReminderRoute> route;
  };
  const ReminderAction hour{ReminderAction::Kind::later, "in_an_hour"};
  const ReminderAction tomorrow{ReminderAction::Kind::later, "tomorrow_morning"};
  // An action counts only in a category that offers it: "hour" works for plain reminders but not
  // for checks, "arrived" the other way round, and "tomorrow" in both. Backstops and the summary
  // open on a default tap but refuse "done", even when the backstop is given the plain category.
  // The booking row has a valid reminder id, so its refusal comes from the identifier.
  const Case cases[] = {
      {"vorn-reminder-r1", "vorn-reminder", "default", banner, ReminderRoute{Kind::open, "r1", {}}},
      {"vorn-reminder-r1", "vorn-reminder", "vorn-reminder-done", banner,
       ReminderRoute{Kind::act, "r1", {ReminderAction::Kind::done, {}}}},
      {"vorn-reminder-r1", "vorn-reminder", "vorn-reminder-hour", banner, ReminderRoute{Kind::act, "r1", hour}},
      {"vorn-reminder-r1", "vorn-reminder", "vorn-reminder-tomorrow", banner, ReminderRoute{Kind::act, "r1", tomorrow}},
      {"vorn-reminder-r1", check, "vorn-reminder-tomorrow", banner, ReminderRoute{Kind::act, "r1", tomorrow}},
      {"vorn-reminder-r1", "vorn-reminder", "vorn-reminder-arrived", banner, std::nullopt},
      {"vorn-reminder-r1", check, "vorn-reminder-arrived", banner,
       ReminderRoute{Kind::act, "r1", {ReminderAction::Kind::arrived, {}}}},
      {"vorn-reminder-r1", "vorn-reminder-check", "vorn-reminder-message", banner, ReminderRoute{Kind::message, "r1", {}}},
      {"vorn-reminder-r1", check, "vorn-reminder-hour", banner, std::nullopt},
      {"vorn-reminder-r1", "vorn-reminder-checkers", "vorn-reminder-arrived", banner, std::nullopt},
      {"vorn-reminder-backstop-r1", "", "default", banner, ReminderRoute{Kind::open, "r1", {}}},
      {"vorn-reminder-backstop-r1", "vorn-reminder", "vorn-reminder-done", banner, std::nullopt},
      {"vorn-reminder-summary", "", "default", summary, ReminderRoute{Kind::reminders, "", {}}},
      {"vorn-reminder-summary", "", "vorn-reminder-done", summary, std::nullopt},
      {"vorn-booking-booked-1", "vorn-booking", "default", banner, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReminderPolicy::route(c.identifier, c.category, c.action, c.info), c.route) << c.identifier << " " << c.action;
}

}  // namespace
}  // namespace vorn::services::notifications
