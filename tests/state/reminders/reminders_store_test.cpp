/*
 * Checks how the reminders store loads its lists, keeps them grouped and sorted, and moves a time
 * out of the night. The fixture answers requests by path from `answers` and records them in `log`,
 * so a test scripts bodies, calls `pass` and then compares groups, counts and requested paths.
 * Local changes through `place`, `drop` and `fetchOne` work on the groups that the last load left
 * behind. The table for `SleepHours` needs no store, just a calendar.
 */
#include "state/reminders/reminders_store.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;
using Scripted = vorn::testing::ScriptedAPIClient;

// Fire times are given relative to this instant while the store groups them by its clock, so the
// expected groups hold only as long as the manual clock starts at about this time.
constexpr std::int64_t nowMs = 1767603600000;  // 2026-01-05 09:00 UTC
constexpr std::int64_t dayMs = 86400000;

api::ReminderItem reminder(std::string id, std::string state, std::optional<std::int64_t> fireAt) {
  api::ReminderItem r;
  r.id = std::move(id);
  r.title = "R " + r.id;
  r.state = api::ReminderState(state);
  r.fireAt = fireAt;
  return r;
}

std::vector<std::string> ids(const std::vector<api::ReminderItem>& list) {
  std::vector<std::string> out;
  for (const auto& r : list) out.push_back(r.id);
  return out;
}

class RemindersStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path is logged before the lookup, so failed requests appear in the log too. A path
    // without a scripted answer fails as unreachable, which is how tests make a part of the load
    // fail.
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      log.push_back(request.path);
      auto found = answers.find(request.path);
      if (found == answers.end()) return Scripted::failWith(client::VornClientError::unreachable());
      return Scripted::answer(found->second);
    };
  }
  // Draining the executor brings the load to its end, so the checks that follow see a finished
  // pass.
  void pass() {
    store.reload();
    executor.runUntilIdle();
  }
  std::string listBody(const std::vector<api::ReminderItem>& soon, int closed = 2) {
    std::string list = "[";
    for (std::size_t i = 0; i < soon.size(); ++i) list += (i ? "," : "") + api::encode(soon[i]);
    // The "later" total is set to the number of soon reminders, because the store's count takes in
    // the scheduled ones in today, soon and later together. With one soon reminder it starts at 1.
    return R"({"generated_at":1,"groups":{"soon":)" + list + R"(]},"holding":{"closed_this_week":)" +
           std::to_string(closed) + R"(,"later":)" + std::to_string(soon.size()) + "}}";
  }

  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  Scripted client;
  std::vector<std::string> log;
  std::map<std::string, std::string> answers;
  RemindersStore store{client, executor, clock, calendars};
};

TEST_F(RemindersStoreTest, PassesFailedFirstThenUnchangedAndHoursUntilTheFirstSuccess) {
  std::vector<LoadPhase::Kind> phases;
  auto watch = store.phase.observe([&](const LoadPhase& p) { phases.push_back(p.kind); });
  pass();
  // `phases` begins with loading, so observing does not report the value already present. The zero
  // `notified` further down relies on the same.
  EXPECT_EQ(phases, (std::vector{LoadPhase::Kind::loading, LoadPhase::Kind::failed}));
  EXPECT_EQ(log, (std::vector<std::string>{"/reminders", "/reminders/presets", "/reminders/hours"}));
  // With no hours loaded the defaults stand, in minutes after midnight: 1380 is 23:00, 480 is
  // 08:00 and 600 is 10:00, for the start, the end and the morning.
  EXPECT_EQ(store.sleep.get(), (SleepHours{1380, 480, 600}));

  answers["/reminders"] = listBody({reminder("a", "scheduled", nowMs + 2 * dayMs)});
  answers["/reminders/hours"] = R"({"day_start":0,"days":0,"learned":false,"morning":540,"sleep_end":420,"sleep_start":1320,"source":"owner","vorn_hours":{"day_start":0,"morning":600,"sleep_end":480,"sleep_start":1380}})";
  log.clear();
  pass();
  // The presets request still fails in this pass, and the generation rises all the same: the list
  // alone decides whether a load counts.
  EXPECT_EQ(store.generation(), 1);
  EXPECT_EQ(store.sleep.get(), (SleepHours{1320, 420, 540}));
  EXPECT_EQ(ids(store.groups->soon), std::vector<std::string>{"a"});

  int notified = 0;
  auto g = store.groups.observe([&](const auto&) { ++notified; });
  auto h = store.holding.observe([&](const auto&) { ++notified; });
  log.clear();
  clock.advance(5s);
  pass();
  // The body is identical to the last one, so neither groups nor holding notify and the generation
  // stays, yet the load time moves on by the five seconds.
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(store.generation(), 1);
  EXPECT_EQ(store.lastLoaded.get(), clock.wallNow());
  // The hours were loaded in the pass before and are not asked for again, unlike the presets.
  EXPECT_EQ(log, (std::vector<std::string>{"/reminders", "/reminders/presets"}));
}

TEST_F(RemindersStoreTest, RefreshIfStaleAtFiftyNineAndSixtySeconds) {
  answers["/reminders"] = listBody({});
  pass();
  log.clear();
  // At 59 seconds the list is still fresh; one second more gives exactly 60, which already counts
  // as stale.
  clock.advance(59s);
  store.refreshIfStale(60);
  executor.runUntilIdle();
  EXPECT_TRUE(log.empty());
  clock.advance(1s);
  store.refreshIfStale(60);
  executor.runUntilIdle();
  EXPECT_FALSE(log.empty());
}

TEST_F(RemindersStoreTest, PlaceAndDropTable) {
  answers["/reminders"] = listBody({reminder("s", "scheduled", nowMs + 2 * dayMs)}, 4);
  pass();
  // The steps build on one another: each one starts from the groups the previous step left, and
  // its lists give the full expected contents. Adding or moving a step changes the expectations of
  // those after it.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> now, today, soon, later, missed, done;
    std::int64_t laterCount;
  };
  std::vector<Step> steps = {
      {"ten days ahead moves to later", [&] { store.place(reminder("s", "scheduled", nowMs + 10 * dayMs)); },
       {}, {}, {}, {"s"}, {}, {}, 1},
      {"yesterday is today", [&] { store.place(reminder("y", "scheduled", nowMs - dayMs)); }, {}, {"y"}, {}, {"s"}, {}, {}, 2},
      {"no time sorts first in today", [&] { store.place(reminder("n", "scheduled", std::nullopt)); }, {}, {"n", "y"}, {}, {"s"}, {}, {}, 3},
      {"equal keys keep the earlier first",
       [&] {
         // Both fire three days ahead, so their sort keys tie and the order of placing decides:
         // e1, then e2.
         store.place(reminder("e1", "scheduled", nowMs + 3 * dayMs));
         store.place(reminder("e2", "scheduled", nowMs + 3 * dayMs));
       },
       {}, {"n", "y"}, {"e1", "e2"}, {"s"}, {}, {}, 5},
      {"done goes to the front of done",
       [&] {
         // Placing a known id moves it, so y and n leave today. Each goes to the front of done,
         // which puts n, placed second, before y, and the later count falls from 5 to 3.
         store.place(reminder("y", "done", nowMs));
         store.place(reminder("n", "done", nowMs));
       },
       {}, {}, {"e1", "e2"}, {"s"}, {}, {"n", "y"}, 3},
      {"due and missed", [&] {
         // A due and a missed reminder get groups of their own and leave the later count at 3.
         store.place(reminder("d", "due", nowMs));
         store.place(reminder("m", "missed", nowMs));
       }, {"d"}, {}, {"e1", "e2"}, {"s"}, {"m"}, {"n", "y"}, 3},
      {"drop an id not held", [&] { store.drop("zzz"); }, {"d"}, {}, {"e1", "e2"}, {"s"}, {"m"}, {"n", "y"}, 3},
      {"drop", [&] { store.drop("e1"); }, {"d"}, {}, {"e2"}, {"s"}, {"m"}, {"n", "y"}, 2},
      {"a time past the clock's range (2286) is later, last",
       [&] { store.place(reminder("far", "scheduled", 9'999'999'999'999)); }, {"d"}, {}, {"e2"}, {"s", "far"}, {"m"},
       {"n", "y"}, 3},
  };
  for (const auto& step : steps) {
    step.act();
    const auto& g = store.groups.get();
    EXPECT_EQ(ids(g.now), step.now) << step.what;
    EXPECT_EQ(ids(g.today), step.today) << step.what;
    EXPECT_EQ(ids(g.soon), step.soon) << step.what;
    EXPECT_EQ(ids(g.later), step.later) << step.what;
    EXPECT_EQ(ids(g.missed), step.missed) << step.what;
    EXPECT_EQ(ids(g.done), step.done) << step.what;
    EXPECT_EQ(store.holding.get()->later, step.laterCount) << step.what;
    // The closed total stays at the loaded 4 even after two reminders were placed as done; `place`
    // adjusts the later count alone.
    EXPECT_EQ(store.holding.get()->closedThisWeek, 4) << step.what;
  }
  // Placing and dropping are not loads, so the generation is still that of the single pass.
  EXPECT_EQ(store.generation(), 1);
}

TEST_F(RemindersStoreTest, LookupOrderFilterAndFetchOne) {
  auto inNow = reminder("x", "due", nowMs);
  inNow.title = "now";
  auto inMissed = reminder("x", "missed", nowMs);
  inMissed.title = "missed";
  auto other = reminder("o", "due", nowMs);
  other.accountId = "B";
  // The same id stands in two groups, with missed written first in the body. Finding "now" shows
  // that the lookup goes by its own order of groups and not by that of the reply.
  answers["/reminders"] = R"({"generated_at":1,"groups":{"missed":[)" + api::encode(inMissed) + R"(],"now":[)" +
                          api::encode(inNow) + "," + api::encode(other) + R"(]},"holding":{"closed_this_week":0,"later":0}})";
  pass();
  EXPECT_EQ(store.reminder("x")->title, "now");
  store.accountFilter = std::string("A");
  // The filter hides o, which belongs to account B, but keeps x, which has no account set. The
  // lookup by id below ignores the filter.
  EXPECT_EQ(ids(store.shown().now), std::vector<std::string>{"x"});
  EXPECT_TRUE(store.reminder("o"));

  // The id contains a slash, a question mark and a hash, which would split the path or cut it
  // short, so they are percent-encoded. The fetched reminder is also placed: one day ahead is
  // tomorrow, hence soon.
  answers["/reminders/a%2Fb%3Fc%23d"] = api::encode(reminder("a/b?c#d", "scheduled", nowMs + dayMs));
  auto handle = spawn(executor, store.fetchOne("a/b?c#d"));
  executor.runUntilIdle();
  ASSERT_TRUE(handle.result());
  EXPECT_EQ(ids(store.groups->soon), std::vector<std::string>{"a/b?c#d"});
  auto missing = spawn(executor, store.fetchOne("gone"));
  executor.runUntilIdle();
  EXPECT_FALSE(missing.result());
}

TEST(SleepHoursTest, Table) {
  design::Calendar berlin("Europe/Berlin");
  auto at = [&](int y, int mo, int d, int h, int mi, int s = 0) { return *berlin.date(y, mo, d, h, mi, s); };
  // The default night runs from 23:00 to 08:00 with the morning at 10:00. The start belongs to the
  // night and the end does not, so 23:00 moves while 08:00 stays.
  SleepHours night;
  struct Case {
    const char* what;
    SleepHours hours;
    std::chrono::system_clock::time_point in, out;
  };
  // A start later than the end means the night crosses midnight, so 23:30 moves to the next date
  // and 02:00 stays on its own. Equal start and end mean no night. A morning before the end gives
  // way to the end: with 420, or 07:00, and an end at 08:00, the result is 08:00.
  std::vector<Case> cases = {
      {"evening moves to next morning", night, at(2026, 1, 5, 23, 30), at(2026, 1, 6, 10, 0)},
      {"23:00 exactly", night, at(2026, 1, 5, 23, 0), at(2026, 1, 6, 10, 0)},
      {"after midnight", night, at(2026, 1, 6, 2, 0), at(2026, 1, 6, 10, 0)},
      {"07:59:59", night, at(2026, 1, 6, 7, 59, 59), at(2026, 1, 6, 10, 0)},
      {"08:00 unchanged", night, at(2026, 1, 6, 8, 0), at(2026, 1, 6, 8, 0)},
      {"22:59 unchanged", night, at(2026, 1, 6, 22, 59), at(2026, 1, 6, 22, 59)},
      {"no night", SleepHours{0, 0, 600}, at(2026, 1, 6, 3, 0), at(2026, 1, 6, 3, 0)},
      {"night within a day", SleepHours{60, 300, 600}, at(2026, 1, 6, 3, 0), at(2026, 1, 6, 10, 0)},
      {"before a day night", SleepHours{60, 300, 600}, at(2026, 1, 6, 0, 30), at(2026, 1, 6, 0, 30)},
      {"morning before the end", SleepHours{1380, 480, 420}, at(2026, 1, 6, 3, 0), at(2026, 1, 6, 8, 0)},
      // 29 March 2026: Berlin skips 02:00 to 03:00; a 02:30 morning becomes 03:00.
      {"clock change", SleepHours{1380, 60, 150}, at(2026, 3, 28, 23, 30), at(2026, 3, 29, 3, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.hours.afterTheNight(c.in, berlin), c.out) << c.what;
}

}  // namespace
}  // namespace vorn::state
