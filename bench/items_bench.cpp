// The items store over a 3,000-row overview: a reload that changes everything (fetch, replace,
// recompute) beside decoding the same bytes alone (the floor), an unchanged reload, and one
// hide plus close. Allocations are counted by replacing the global operator new.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "client/records/envelopes.h"
#include "client/vorn_json.h"
#include "runtime/testing/manual_clock.h"
#include "state/items/items_store.h"
#include "state/items/loop_rows.h"
#include "support/client_scripted_api.h"


namespace {

using namespace vorn;

constexpr int kRows = 3000;

// The generation goes into every title, so two generations differ in all rows while ids,
// directions and closures stay the same. With 3,000 rows, 1,000 are "them", 2,000 are "you" and
// every tenth, 300 in all, is done.
std::string overview(int generation) {
  std::vector<api::CommitmentRow> rows;
  for (int i = 0; i < kRows; ++i) {
    auto row = testing::loopRow("loop-" + std::to_string(i), i % 3 == 0 ? "them" : "you");
    row.title = "Send the signed lease to the agent, round " + std::to_string(generation);
    row.chatName = "Ana Lima";
    row.accountId = i % 2 ? "A" : "B";
    if (i % 10 == 0) {
      row.status = "done";
      row.closure = api::LoopClosure{"user", true, 1767603600000, {}, "You marked it done."};
    }
    rows.push_back(std::move(row));
  }
  return testing::overviewBody(rows);
}

// Member order matters: the clock is built on the executor, and the store takes references to
// everything above it, so it is declared last and destroyed first.
struct Fixture {
  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  vorn::testing::ScriptedAPIClient client;
  state::ItemsStore items{client, executor, clock, calendars};
  void load(const std::string& body) {
    client.on("GET /commitments/overview", body);
    items.reload();
    // Drains the queued work before returning, so a timed load covers the whole reload and not
    // just its start.
    executor.runUntilIdle();
  }
};

void BM_DecodeOverviewFloor(benchmark::State& state) {
  const std::string body = overview(0);
  // Read after the body is built, so that building it is left out; kAvgIterations then divides the
  // difference by the iterations.
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    auto decoded = VornJSON::decode<client::CommitmentsOverviewResponse>(body);
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DecodeOverviewFloor)->Unit(benchmark::kMillisecond);

void BM_ChangedReload(benchmark::State& state) {
  Fixture f;
  const std::string bodies[2] = {overview(1), overview(2)};
  int turn = 0;
  // Starting from bodies[1] makes the first timed load, bodies[0], a change as well; from there
  // the two alternate and no load repeats the one before.
  f.load(bodies[1]);
  std::size_t before = bench::allocations.load();
  for (auto _ : state) f.load(bodies[turn++ % 2]);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChangedReload)->Unit(benchmark::kMillisecond);

void BM_UnchangedReload(benchmark::State& state) {
  Fixture f;
  const std::string body = overview(1);
  f.load(body);
  int notified = 0;
  // Observed only after the first load, whose change would otherwise count. The check after the
  // loop also relies on observe not calling back at once on registration.
  auto a = f.items.all.observe([&](const auto&) { ++notified; });
  auto y = f.items.yours.observe([&](const auto&) { ++notified; });
  for (auto _ : state) f.load(body);
  if (notified != 0) state.SkipWithError("an unchanged reload notified observers");
}
BENCHMARK(BM_UnchangedReload)->Unit(benchmark::kMillisecond);

void BM_HideAndMarkClosed(benchmark::State& state) {
  Fixture f;
  f.load(overview(1));
  int i = 0;
  for (auto _ : state) {
    // 7 and 3,000 share no factor, so the ids visit each row once before repeating: loop-0,
    // loop-7, and at i = 429, 3003 % 3000 gives loop-3.
    std::string id = "loop-" + std::to_string((i++ * 7) % kRows);
    f.items.hide(id);
    f.items.markClosed(id, "user", "You marked it done.");
  }
}
BENCHMARK(BM_HideAndMarkClosed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
