/*
 * Drives a CalendarStore against scripted answers and hand-moved time, so that requests, cache
 * writes and removals can be counted exactly. Start-of-day instants key the store's cache, the
 * scripted bodies and the expected lists alike. Most tests push a store task through run, which
 * drains the executor; those that look at a load halfway spawn the task themselves and release its
 * answers one by one. The cases go from single loads through selection, staleness and failures to
 * pruning, resync and a store destroyed in the middle of its work.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/epoch_milliseconds.h"
#include "client/records/envelopes.h"
#include "runtime/channel.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/calendar/calendar_store.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using namespace std::chrono;
using client::VornClientError;

// The defaults describe a confirmed, timed meeting, the kind nextUp counts; tests change status or
// allDay to take an event out.
api::CalendarEvent event(std::string id, Instant start, Instant end, std::string title = "Meeting") {
  api::CalendarEvent e;
  e.id = std::move(id);
  e.title = std::move(title);
  e.startMs = epochMilliseconds(start);
  e.endMs = epochMilliseconds(end);
  e.calendarId = "primary";
  e.kind = "meeting";
  e.status = "confirmed";
  return e;
}

// Encodes through the client's own response type, so a scripted body has the shape the store
// decodes. An empty list gives a valid body for a day without events.
std::string envelope(const std::vector<api::CalendarEvent>& events) {
  client::CalendarEventsResponse response;
  response.events = events;
  return api::encode(response);
}

std::vector<std::string> ids(const std::vector<api::CalendarEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.id);
  return out;
}

// Wednesday 14 January 2026, 10:00 in Berlin. Requests are answered at once from `bodies`
// (by day start), or held until the test answers them when `holding` is set.
struct CalendarStoreTest : ::testing::Test {
  // Keeps the sending end of the channel a request is waiting on. The request is kept too, so a
  // test can tell which day an entry belongs to.
  struct Held {
    client::APIRequest request;
    Sender<std::string> answer;
    void reply(std::string body) const { answer.send(std::move(body)); }
    // The error travels through the channel as an exception and surfaces where the request is
    // awaited, as a failed network call would.
    void fail(VornClientError error) const { answer.fail(std::make_exception_ptr(error)); }
  };

  // The clock's starting time calls at(), which reads this calendar, so berlin and executor must
  // be declared before clock.
  design::Calendar berlin{"Europe/Berlin", "de_DE"};
  ManualExecutor executor;
  ManualClock clock{executor, at(14, 10)};
  testing::ScriptedAPIClient client;
  std::map<Instant, std::string> bodies;
  bool holding = false;
  std::vector<Held> held;
  std::unique_ptr<CalendarStore> store;

  Instant at(int day, int hour = 0, int minute = 0, int month = 1) const {
    // The optional is dereferenced unchecked, so callers must pass a date and time that exist in
    // 2026.
    return *berlin.date(2026, month, day, hour, minute);
  }

  void SetUp() override {
    // The handler itself is no coroutine: it returns a task made elsewhere, so no suspended frame
    // depends on the lambda's captures. The mode and the bodies are read at each request, which
    // lets a test change either between loads.
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      if (holding) {
        auto channel = makeChannel<std::string>();
        held.push_back(Held{request, channel.sender});
        return waitFor(std::move(channel.receiver));
      }
      auto start = timeFromEpochMilliseconds(std::stoll(*request.queryValue("start_ms")));
      auto found = bodies.find(*start);
      // A day without a scripted body answers with an empty envelope and still counts as loaded,
      // so tests script only the days whose events they check.
      return testing::ScriptedAPIClient::answer(found == bodies.end() ? envelope({}) : found->second);
    };
    store = std::make_unique<CalendarStore>(client, clock, executor, berlin);
  }

  // Static and given the receiver by value, so a waiting request owns all it needs and does not
  // reach back into the fixture.
  static Task<std::string> waitFor(Receiver<std::string> answer) {
    auto body = co_await answer.next();
    // An empty result means the channel ended without a body, which is reported as an unreachable
    // service.
    if (!body) throw VornClientError::unreachable();
    co_return *body;
  }

  // Runs a store task to its end on the manual executor.
  void run(Task<void> task) {
    auto handle = spawn(executor, std::move(task));
    // Draining to idle also finishes work the task started without waiting for it, such as
    // prefetches, so request counts after run are complete.
    executor.runUntilIdle();
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(handle.isDone());
    handle.result();
  }

  // The days asked for, in request order.
  std::vector<Instant> requestedDays() const {
    // Repeats are kept, so a day loaded twice appears twice.
    std::vector<Instant> out;
    for (const auto& request : client.sent()) {
      out.push_back(*timeFromEpochMilliseconds(std::stoll(*request.queryValue("start_ms"))));
    }
    return out;
  }
  std::vector<Instant> cachedDays() const {
    std::vector<Instant> out;
    for (const auto& [day, state] : store->days()) out.push_back(day);
    return out;
  }
  // Both ends are included and the days are in January: range(8, 22) gives 15 days.
  std::vector<Instant> range(int first, int last) const {
    std::vector<Instant> out;
    for (int day = first; day <= last; ++day) out.push_back(at(day));
    return out;
  }
};

TEST_F(CalendarStoreTest, ADayNeverFetchedIsEmptyAndFetchesNothing) {
  EXPECT_EQ(store->selectedDay(), at(14));
  // Reading an unknown day returns a default state. It must neither add an entry nor start a
  // request, or merely showing a day would load it.
  EXPECT_EQ(store->state(at(20, 13, 30)), DayState{});
  EXPECT_EQ(store->nextUp(7200), std::nullopt);
  executor.runUntilIdle();
  EXPECT_TRUE(client.sent().empty());
}

TEST_F(CalendarStoreTest, RequestsSpanTheLocalDayOrderedByName) {
  run(store->reload(at(14, 15, 20)));
  ASSERT_EQ(client.sent().size(), 1u);
  const auto request = client.sent()[0];
  EXPECT_EQ(request.method, client::HTTPMethod::get);
  EXPECT_EQ(request.path, "/calendar/events");
  ASSERT_EQ(request.query.size(), 2u);
  // The end is the start of the next local day, and end_ms comes before start_ms because the query
  // is ordered by name, not by the order of time.
  EXPECT_EQ(request.query[0], (client::QueryItem{"end_ms", std::to_string(epochMilliseconds(at(15)))}));
  EXPECT_EQ(request.query[1], (client::QueryItem{"start_ms", std::to_string(epochMilliseconds(at(14)))}));
  // Any time of the day reads that day's entry.
  EXPECT_EQ(store->state(at(14, 23, 59)).phase, LoadPhase::loaded());
  EXPECT_EQ(store->state(at(14, 23, 59)).loadedAt, clock.wallNow());
}

TEST_F(CalendarStoreTest, ClockChangeDaysSpan23And25Hours) {
  // Berlin moves its clocks forward on 29 March 2026 and back on 25 October. The end therefore has
  // to come from the calendar: adding 24 hours would give 86,400,000 ms on both days, instead of
  // 23 hours (82,800,000) and 25 hours (90,000,000).
  run(store->reload(at(29, 12, 0, 3)));
  run(store->reload(at(25, 12, 0, 10)));
  ASSERT_EQ(client.sent().size(), 2u);
  auto span = [](const client::APIRequest& r) {
    return std::stoll(*r.queryValue("end_ms")) - std::stoll(*r.queryValue("start_ms"));
  };
  EXPECT_EQ(span(client.sent()[0]), 82'800'000);
  EXPECT_EQ(span(client.sent()[1]), 90'000'000);
}

TEST_F(CalendarStoreTest, RefreshMovesOnlyASelectionOlderThan36Hours) {
  struct Row {
    int selected;
    int after;
  };
  // The rows fit an age counted from the end of the selected day: at 10:00 on the 14th, the 12th
  // ended 34 hours ago and stays, while the 11th ended 58 hours ago and moves to today. A future
  // day stays as well.
  for (const Row& row : {Row{11, 14}, Row{9, 14}, Row{12, 12}, Row{13, 13}, Row{16, 16}}) {
    run(store->select(at(row.selected, 18)));
    // The count taken before the refresh is also the index of the first request the refresh sends.
    std::size_t before = client.sent().size();
    run(store->refresh());
    EXPECT_EQ(store->selectedDay(), at(row.after)) << row.selected;
    ASSERT_GT(requestedDays().size(), before);
    EXPECT_EQ(requestedDays()[before], at(row.after)) << row.selected;  // the shown day first
  }
}

TEST_F(CalendarStoreTest, SelectLoadsTheDayFirstThenItsNeighboursAndToday) {
  holding = true;
  auto selecting = spawn(executor, store->select(at(17, 9)));
  executor.runUntilIdle();
  ASSERT_EQ(held.size(), 1u);  // the shown day alone, until it has arrived
  EXPECT_EQ(store->state(at(17)).phase, LoadPhase::loading());
  held[0].reply(envelope({event("a", at(17, 9), at(17, 10))}));
  executor.runUntilIdle();
  // The select is finished while three requests are still unanswered, so it waits for the shown
  // day but not for the prefetches.
  EXPECT_TRUE(selecting.isDone());
  // After the shown day come the day before, the day after and then today, which here is not a
  // neighbour and needs its own request.
  EXPECT_EQ(requestedDays(), (std::vector<Instant>{at(17), at(16), at(18), at(14)}));
  EXPECT_EQ(held.size(), 4u);  // three passes at once
  EXPECT_EQ(ids(store->state(at(17)).events), (std::vector<std::string>{"a"}));
}

TEST_F(CalendarStoreTest, PrefetchNeverRefreshesADayThatOnceLoaded) {
  run(store->select(at(14)));
  EXPECT_EQ(requestedDays(), (std::vector<Instant>{at(14), at(13), at(15)}));
  // Three hours would make the days stale under a 60 second limit, yet prefetching looks only at
  // whether a day has ever loaded. The 15th is requested again because it is now the shown day,
  // not because of its age.
  clock.advance(hours(3));
  run(store->select(at(15)));
  // 14 and 15 loaded before; only 16 is new.
  EXPECT_EQ(requestedDays(), (std::vector<Instant>{at(14), at(13), at(15), at(15), at(16)}));
}

TEST_F(CalendarStoreTest, SelectingTheSelectedDayReloadsItSilently) {
  run(store->select(at(14)));
  int selectionChanges = 0;
  Connection c = store->observeSelectedDay([&selectionChanges](const Instant&) { ++selectionChanges; });
  std::size_t before = client.sent().size();
  // 16:00 falls on the day already selected, so observers hear nothing. The reload costs one
  // request, since both neighbours have loaded before.
  run(store->select(at(14, 16)));
  EXPECT_EQ(selectionChanges, 0);
  EXPECT_EQ(client.sent().size(), before + 1);
  run(store->select(at(15)));
  EXPECT_EQ(selectionChanges, 1);
}

TEST_F(CalendarStoreTest, AfterMidnightAnOldSelectionMovesToTheNewToday) {
  clock.setWall(at(14, 23));
  run(store->reload(at(14)));
  clock.setWall(at(15, 0, 5));
  // The 14th ended five minutes ago, far inside the 36 hours refresh allows. The selection moves
  // all the same, because it was on today and today is now the 15th.
  store->refreshIfStale(60);
  executor.runUntilIdle();
  EXPECT_EQ(store->selectedDay(), at(15));
  EXPECT_EQ(requestedDays().back(), at(15));
}

TEST_F(CalendarStoreTest, AfterMidnightAFutureSelectionStays) {
  clock.setWall(at(14, 23));
  run(store->select(at(17)));
  // Makes sure the new today has never been loaded, so the last request below being for the 17th
  // shows that the check follows the selection and not today.
  ASSERT_FALSE(store->days().contains(at(15)));
  clock.setWall(at(15, 0, 5));
  store->refreshIfStale(60);
  executor.runUntilIdle();
  EXPECT_EQ(store->selectedDay(), at(17));
  EXPECT_EQ(requestedDays().back(), at(17));  // an hour old: stale
}

TEST_F(CalendarStoreTest, StalenessIsLoadedWithinMaxAge) {
  run(store->select(at(14)));
  std::size_t before = client.sent().size();
  clock.advance(seconds(59));
  store->refreshIfStale(60);
  executor.runUntilIdle();
  EXPECT_EQ(client.sent().size(), before);
  // This brings the age to exactly 60 seconds, which already counts as stale: a day is fresh only
  // while its age is below the limit.
  clock.advance(seconds(1));
  store->refreshIfStale(60);
  executor.runUntilIdle();
  EXPECT_EQ(client.sent().size(), before + 1);
}

TEST_F(CalendarStoreTest, ADayThatNeverLoadedIsAlwaysRequested) {
  client.onSend = [](client::APIRequest) { return testing::ScriptedAPIClient::failWith(VornClientError::unreachable()); };
  store->refreshIfStale(60);
  executor.runUntilIdle();
  EXPECT_EQ(store->state(at(14)), (DayState{LoadPhase::failed(VornClientError::unreachable()), {}, std::nullopt}));
  // No time has passed since the failure, but without a loadedAt there is no age to compare, so
  // the day is requested again.
  store->refreshIfStale(60);
  executor.runUntilIdle();
  EXPECT_EQ(client.sent().size(), 2u);
}

TEST_F(CalendarStoreTest, AFailedReloadKeepsTheEventsAndLoadedAt) {
  bodies[at(14)] = envelope({event("a", at(14, 9), at(14, 10))});
  run(store->reload(at(14)));
  DayState loaded = store->state(at(14));
  clock.advance(minutes(5));

  holding = true;
  std::vector<DayState> writes;
  // The callback receives only the day, so the new state is read back from the store; it is
  // already written when the notice arrives.
  Connection c = store->observeDays([&](const Instant& day) { writes.push_back(store->state(day)); });
  store->refreshIfStale(60);
  executor.runUntilIdle();
  ASSERT_EQ(held.size(), 1u);
  EXPECT_TRUE(writes.empty());  // no loading phase for a day that loaded: the agenda stays
  held[0].fail(VornClientError::http(500));
  executor.runUntilIdle();
  DayState failed = store->state(at(14));
  EXPECT_EQ(failed.phase, LoadPhase::failed(VornClientError::http(500)));
  EXPECT_EQ(failed.events, loaded.events);
  EXPECT_EQ(failed.loadedAt, loaded.loadedAt);
  // The failure is the single write: only the phase changed, and the old loadedAt still tells how
  // old the kept events are.
  EXPECT_EQ(writes.size(), 1u);
}

TEST_F(CalendarStoreTest, FirstLoadShowsLoadingThenTheFailure) {
  holding = true;
  std::vector<LoadPhase> phases;
  Connection c = store->observeDays([&](const Instant& day) { phases.push_back(store->state(day).phase); });
  auto reload = spawn(executor, store->reload(at(14)));
  executor.runUntilIdle();
  held.at(0).fail(VornClientError::timedOut());
  executor.runUntilIdle();
  EXPECT_EQ(phases, (std::vector<LoadPhase>{LoadPhase::loading(), LoadPhase::failed(VornClientError::timedOut())}));
  EXPECT_TRUE(reload.isDone());
  // A load error ends up in the day's phase and not in the task, so a caller awaiting reload does
  // not have to catch it.
  EXPECT_FALSE(reload.failed());
}

TEST_F(CalendarStoreTest, BodiesOfEveryShape) {
  api::CalendarEvent a = event("a", at(14, 9), at(14, 10));
  struct Row {
    const char* name;
    std::string body;
    LoadPhase phase;
    std::vector<std::string> ids;
  };
  const std::string decodingList = "LossyList<CalendarEvent>";
  // Lists are read leniently: the bare array loses its unreadable object and its number but keeps
  // the good event. An object with missing or unreadable events loads as an empty day. Only a body
  // that is neither object nor array, or not JSON at all, fails.
  for (const Row& row : {
           Row{"envelope", envelope({a}), LoadPhase::loaded(), {"a"}},
           Row{"bareArray", "[" + api::encode(a) + R"(,{"id":"broken"},42])", LoadPhase::loaded(), {"a"}},
           Row{"objectWithoutEvents", R"({"cached":true})", LoadPhase::loaded(), {}},
           Row{"envelopeWithUnreadableEvents", R"({"events":"soon"})", LoadPhase::loaded(), {}},
           Row{"number", "42", LoadPhase::failed(VornClientError::decoding(decodingList)), {}},
           Row{"string", R"("events")", LoadPhase::failed(VornClientError::decoding(decodingList)), {}},
           Row{"notJSON", "<html>", LoadPhase::failed(VornClientError::decoding(decodingList)), {}},
       }) {
    bodies[at(14)] = row.body;
    // Each row gets its own store, because a failed load keeps earlier events and would carry one
    // row's result into the next.
    CalendarStore fresh(client, clock, executor, berlin);
    run(fresh.reload(at(14)));
    EXPECT_EQ(fresh.state(at(14)).phase, row.phase) << row.name;
    EXPECT_EQ(ids(fresh.state(at(14)).events), row.ids) << row.name;
    EXPECT_EQ(fresh.state(at(14)).loadedAt.has_value(), row.phase == LoadPhase::loaded()) << row.name;
  }
}

TEST_F(CalendarStoreTest, EventsByStartThenComposedTitle) {
  // At equal starts, titles compare by code point after composing, so capitals precede "apple" and
  // É follows it. Compared as sent, the decomposed title would begin with a plain E and land
  // between Apple and Fig. Composed, the two Éclair titles are equal and keep the order in which
  // they were listed.
  bodies[at(14)] = envelope({
      event("precomposed", at(14, 9), at(14, 10), "\u00C9clair"),
      event("fig", at(14, 9), at(14, 10), "Fig"),
      event("decomposed", at(14, 9), at(14, 10), "E\u0301clair"),
      event("apple", at(14, 9), at(14, 10), "Apple"),
      event("lower", at(14, 9), at(14, 10), "apple"),
      event("early", at(14, 8), at(14, 9), "Zulu"),
  });
  run(store->reload(at(14)));
  EXPECT_EQ(ids(store->state(at(14)).events),
            (std::vector<std::string>{"early", "apple", "fig", "lower", "precomposed", "decomposed"}));
}

TEST_F(CalendarStoreTest, NextUp) {
  Instant now = at(14, 10);
  auto timed = [](std::string id, Instant start, Instant end, std::string status = "confirmed") {
    auto e = event(std::move(id), start, end);
    e.status = std::move(status);
    return e;
  };
  auto wholeDay = timed("allday", at(14), at(15));
  wholeDay.allDay = true;
  struct Row {
    const char* name;
    std::vector<api::CalendarEvent> events;
    double within;
    std::optional<std::string> expected;
  };
  // A meeting counts while its end is after now and its start is at most within seconds ahead:
  // 7200 is in, 7201 is out, and one ending exactly now is over. Only the exact status "cancelled"
  // excludes, so "Cancelled" still counts. The earliest start wins, and the first listed wins a
  // tie.
  for (const Row& row : {
           Row{"allDayIgnored", {wholeDay}, 7200, std::nullopt},
           Row{"cancelledIgnored", {timed("c", now - minutes(5), now + minutes(30), "cancelled")}, 7200, std::nullopt},
           Row{"otherCaseCounts", {timed("C", now + minutes(5), now + minutes(30), "Cancelled")}, 7200, "C"},
           Row{"endedExactlyNow", {timed("ended", now - hours(1), now)}, 7200, std::nullopt},
           Row{"inProgress", {timed("running", now - minutes(20), now + minutes(10))}, 7200, "running"},
           Row{"beyondWithin", {timed("later", now + seconds(7201), now + hours(3))}, 7200, std::nullopt},
           Row{"atWithin", {timed("edge", now + seconds(7200), now + hours(3))}, 7200, "edge"},
           Row{"earliestStart", {timed("second", now + hours(1), now + hours(2)), timed("first", now + minutes(30), now + hours(2))},
               7200, "first"},
           Row{"sameStartFirstListed", {timed("one", now + hours(1), now + hours(2)), timed("two", now + hours(1), now + hours(3))},
               7200, "one"},
           Row{"farLimits", {[&] {
                  // The widest possible times and window: subtracting now from this start would
                  // overflow 64-bit milliseconds, so the comparison has to cope with the extremes.
                  auto e = timed("far", now, now);
                  e.startMs = std::numeric_limits<std::int64_t>::min();
                  e.endMs = std::numeric_limits<std::int64_t>::max();
                  return e;
                }()},
               std::numeric_limits<double>::max(), "far"},
       }) {
    bodies[at(14)] = envelope(row.events);
    CalendarStore fresh(client, clock, executor, berlin);
    run(fresh.reload(at(14)));
    auto found = fresh.nextUp(row.within);
    EXPECT_EQ(found ? std::optional<std::string>(found->id) : std::nullopt, row.expected) << row.name;
  }
  // "skip" starts at 10:05 and would win over "take" at 10:50, so finding "take" proves that the
  // predicate drops events before the earliest is chosen.
  bodies[at(14)] = envelope({timed("skip", now + minutes(5), now + hours(1)), timed("take", now + minutes(50), now + hours(1))});
  run(store->reload(at(14)));
  auto found = store->nextUp(7200, [](const api::CalendarEvent& e) { return e.id == "skip"; });
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, "take");
  // Tomorrow's meetings do not count, even within the window.
  clock.setWall(at(14, 23, 30));
  // At 23:30 this meeting is 45 minutes away, 2700 of the 7200 seconds allowed. It is still not
  // found, because nextUp looks only at today's entry.
  bodies[at(15)] = envelope({timed("tomorrow", at(15, 0, 15), at(15, 1))});
  run(store->reload(at(15)));
  EXPECT_EQ(store->nextUp(7200), std::nullopt);
}

TEST_F(CalendarStoreTest, PruneKeepsTheNearestFifteenWithTodayBeside) {
  // Reloading alone does not prune: the cache grows to 20 days, above its limit, until a selection
  // trims it.
  for (int day = 5; day <= 24; ++day) run(store->reload(at(day)));
  ASSERT_EQ(store->days().size(), 20u);
  std::vector<Instant> removed;
  std::size_t requests = client.sent().size();
  Connection c = store->observeDays([&](const Instant& day) {
    // Observers are told of writes and removals alike, so a day still in the cache is a write and
    // is passed over.
    if (store->days().contains(day)) return;
    removed.push_back(day);
    EXPECT_EQ(client.sent().size(), requests);  // pruning comes before the selection's request
  });
  run(store->select(at(15)));
  // Three kept days (today is the day before) and the twelve nearest others.
  EXPECT_EQ(cachedDays(), range(8, 22));
  // Removals go from the nearest dropped day outward, the earlier day first at equal distance: 7
  // and 23 are both 8 days from the 15th, 6 and 24 are 9 away and 5 is 10 away.
  EXPECT_EQ(removed, (std::vector<Instant>{at(7), at(23), at(6), at(24), at(5)}));
  // Reloaders of dropped days go with them.
  EXPECT_EQ(store->reloaderDays(), range(8, 22));
}

TEST_F(CalendarStoreTest, PruneKeepsFourAndElevenWithTodayApart) {
  for (int day = 5; day <= 24; ++day) run(store->reload(at(day)));
  // Kept regardless of distance are 19, 20, 21 and today, the 14th. The eleven nearest others are
  // 15 to 18, 22 to 24 and 10 to 13, which together make 10 to 24.
  run(store->select(at(20)));
  EXPECT_EQ(cachedDays(), range(10, 24));
  EXPECT_EQ(store->days().size(), CalendarStore::maxCachedDays);
}

TEST_F(CalendarStoreTest, ResyncKeepsFourDaysAndLoadsEachAgain) {
  run(store->select(at(17)));  // keeps 16, 17, 18 and today, 14
  // Four days plus these nine make 13, below the limit of 15, so the removals counted later come
  // from the resync and not from pruning.
  for (int day = 5; day <= 13; ++day) run(store->reload(at(day)));
  ASSERT_EQ(store->days().size(), 13u);
  std::size_t before = client.sent().size();
  int writes = 0;
  Connection c = store->observeDays([&writes](const Instant&) { ++writes; });
  holding = true;
  store->resync();
  // Checked before the executor runs: the removals and their notices happen inside the call, and
  // only the reloads are left for later.
  EXPECT_EQ(cachedDays(), (std::vector<Instant>{at(14), at(16), at(17), at(18)}));
  EXPECT_EQ(writes, 9);  // one notice per removal
  executor.runUntilIdle();
  EXPECT_EQ(client.sent().size(), before + 4);
  EXPECT_EQ(held.size(), 4u);  // four passes at once, fresh days included
  EXPECT_EQ(store->reloaderDays(), (std::vector<Instant>{at(14), at(16), at(17), at(18)}));
  // Loaded days keep their events and phase until the answers arrive.
  EXPECT_EQ(store->state(at(17)).phase, LoadPhase::loaded());
}

TEST_F(CalendarStoreTest, ADayDroppedWhileItsPassRanIsStoredAgain) {
  holding = true;
  auto reload = spawn(executor, store->reload(at(9)));
  executor.runUntilIdle();
  ASSERT_EQ(held.size(), 1u);
  // The selection is still the 14th, so the resync has no reason to keep the 9th and drops its
  // entry while the answer is outstanding.
  store->resync();
  EXPECT_FALSE(store->days().contains(at(9)));
  // A reloader with a pass in flight is never dropped.
  auto reloaders = store->reloaderDays();
  EXPECT_NE(std::find(reloaders.begin(), reloaders.end(), at(9)), reloaders.end());
  // The late answer creates the entry anew instead of being thrown away, so the caller still
  // waiting on the reload gets the day it asked for.
  held[0].reply(envelope({event("kept", at(9, 12), at(9, 13))}));
  executor.runUntilIdle();
  EXPECT_TRUE(reload.isDone());
  EXPECT_EQ(ids(store->state(at(9)).events), (std::vector<std::string>{"kept"}));
  EXPECT_EQ(store->state(at(9)).phase, LoadPhase::loaded());
}

TEST_F(CalendarStoreTest, KicksDuringAPassFoldIntoOne) {
  holding = true;
  store->refreshIfStale(60);  // a kick while no pass exists starts one
  executor.runUntilIdle();
  ASSERT_EQ(held.size(), 1u);
  // All of these arrive while the first pass waits for its answer. They only mark that one more
  // pass is needed, and the reload joins that repeat, because the running pass may hold data from
  // before it was asked.
  store->refreshIfStale(60);
  store->resync();
  store->refreshIfStale(60);
  auto waiting = spawn(executor, store->reload(at(14)));
  executor.runUntilIdle();
  std::size_t today = 0;
  // The resync also loads other days, so held is filtered by start_ms to count today's requests
  // alone.
  for (const auto& h : held) today += h.request.queryValue("start_ms") == std::to_string(epochMilliseconds(at(14))) ? 1 : 0;
  EXPECT_EQ(today, 1u);
  held[0].reply(envelope({}));
  executor.runUntilIdle();
  EXPECT_FALSE(waiting.isDone());  // waits for the repeat
  today = 0;
  for (const auto& h : held) today += h.request.queryValue("start_ms") == std::to_string(epochMilliseconds(at(14))) ? 1 : 0;
  EXPECT_EQ(today, 2u);
  // The repeat is the newest request, so it is the last entry; answering it releases the waiting
  // reload.
  held.back().reply(envelope({}));
  executor.runUntilIdle();
  EXPECT_TRUE(waiting.isDone());
  // Answers whatever is still open, and sends again to entries already answered, so that a third
  // pass for today would show up in the final count of two.
  for (const auto& h : held) h.reply(envelope({}));
  executor.runUntilIdle();
  today = 0;
  for (const auto& h : held) today += h.request.queryValue("start_ms") == std::to_string(epochMilliseconds(at(14))) ? 1 : 0;
  EXPECT_EQ(today, 2u);
}

TEST_F(CalendarStoreTest, AStoreGoneWhilePassesRunStaysGone) {
  holding = true;
  auto selecting = spawn(executor, store->select(at(17)));
  store->resync();
  executor.runUntilIdle();
  ASSERT_FALSE(held.empty());
  // The store is destroyed while its requests are suspended. The replies that follow resume those
  // passes, which must end without touching the store.
  store.reset();
  for (const auto& h : held) h.reply(envelope({}));
  executor.runUntilIdle();
  EXPECT_TRUE(selecting.isDone());
  EXPECT_TRUE(selecting.failed());  // CancelledError: its store is gone
}

}  // namespace
}  // namespace vorn::state
