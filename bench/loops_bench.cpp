// The home loops column over a 3,000-row overview: the ranking alone, the column's first
// publish (ranking, one card view model per listed loop, the keyed list model), and a reload
// that changes one row, beside the items store's own reload of the same change (the floor). The
// AppRows pair does the same with rows as the service sends them (a due time, the reason, why now,
// attention reasons, two pieces of evidence) and the overview decoded on a pool thread, as the app
// decodes it; the time runs from the reload to the column's publish on the main thread.
// Allocations are counted by replacing the global operator new; row signals by the list model's.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "support/loop_overview.h"
#include "support/pool_items.h"

#include <QCoreApplication>

#include <string>

#include "runtime/thread_pool.h"

#include "runtime/testing/manual_clock.h"
#include "state/items/items_store.h"
#include "state/items/loop_rows.h"
#include "support/client_scripted_api.h"
#include "surfaces/loops/loops_column.h"
#include "ui/loops/loops_column_view_model.h"

namespace {

using namespace vorn;

constexpr int kRows = 3000;

std::string overview(int changedRow) { return bench::overview(kRows, changedRow); }

std::string appOverview(int changedRow) { return bench::appOverview(kRows, changedRow); }

struct Fixture {
  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  vorn::testing::ScriptedAPIClient client;
  state::ItemsStore items{client, executor, clock, calendars};
  void load(const std::string& body) {
    client.on("GET /commitments/overview", body);
    items.reload();
    executor.runUntilIdle();
  }
  surfaces::loops::LoopsSources sources() {
    surfaces::loops::LoopsSources s;
    s.items = &items;
    return s;
  }
};

void counters(benchmark::State& state, std::size_t allocationsBefore) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocations.load() - allocationsBefore),
                                                benchmark::Counter::kAvgIterations);
}

void BM_RankAndFilterOnly(benchmark::State& state) {
  Fixture f;
  f.load(overview(-1));
  const auto sources = f.sources();
  const PlainReads reads;
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    auto column = surfaces::loops::LoopsColumn::state(sources.inputs(surfaces::HomeLoopsTab::yours, f.clock.wallNow(), reads));
    benchmark::DoNotOptimize(column);
  }
  counters(state, before);
}
BENCHMARK(BM_RankAndFilterOnly)->Unit(benchmark::kMillisecond);

void BM_ColumnFirstPublish(benchmark::State& state) {
  Fixture f;
  f.load(overview(-1));
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    ui::LoopsColumnViewModel column(f.sources(), f.executor, f.clock);
    benchmark::DoNotOptimize(column.cards()->rowCount());
  }
  counters(state, before);
}
BENCHMARK(BM_ColumnFirstPublish)->Unit(benchmark::kMillisecond);

void BM_StoreReloadOneRowFloor(benchmark::State& state) {
  Fixture f;
  const std::string bodies[2] = {overview(5), overview(6)};
  f.load(bodies[0]);
  int turn = 1;
  std::size_t before = bench::allocations.load();
  for (auto _ : state) f.load(bodies[turn++ % 2]);
  counters(state, before);
}
BENCHMARK(BM_StoreReloadOneRowFloor)->Unit(benchmark::kMillisecond);

void BM_ColumnReloadOneRow(benchmark::State& state) {
  Fixture f;
  const std::string bodies[2] = {overview(5), overview(6)};
  f.load(bodies[0]);
  ui::LoopsColumnViewModel column(f.sources(), f.executor, f.clock);
  auto* model = column.cards();
  long signals = 0;
  QObject::connect(model, &QAbstractItemModel::dataChanged, [&] { ++signals; });
  QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++signals; });
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, [&] { ++signals; });
  QObject::connect(model, &QAbstractItemModel::rowsMoved, [&] { ++signals; });
  QObject::connect(model, &QAbstractItemModel::layoutChanged, [&] { ++signals; });
  QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++signals; });
  int turn = 1;
  std::size_t before = bench::allocations.load();
  for (auto _ : state) f.load(bodies[turn++ % 2]);
  counters(state, before);
  state.counters["rowSignals"] = benchmark::Counter(static_cast<double>(signals), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColumnReloadOneRow)->Unit(benchmark::kMillisecond);

using PoolFixture = bench::PoolItems;

void BM_StoreReloadOneRowFloorAppRows(benchmark::State& state) {
  PoolFixture f;
  const std::string bodies[2] = {appOverview(5), appOverview(6)};
  if (!f.load(bodies[0])) state.SkipWithError("the overview never landed");
  int turn = 1;
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    if (!f.load(bodies[turn++ % 2])) state.SkipWithError("the overview never landed");
  }
  counters(state, before);
}
BENCHMARK(BM_StoreReloadOneRowFloorAppRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ColumnReloadOneRowAppRows(benchmark::State& state) {
  PoolFixture f;
  const std::string bodies[2] = {appOverview(5), appOverview(6)};
  if (!f.load(bodies[0])) state.SkipWithError("the overview never landed");
  ui::LoopsColumnViewModel column(f.sources(), f.executor, f.clock);
  f.executor.runUntilIdle();
  int turn = 1;
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    if (!f.load(bodies[turn++ % 2])) state.SkipWithError("the overview never landed");
  }
  counters(state, before);
  state.counters["cards"] = static_cast<double>(column.cards()->rowCount());
}
BENCHMARK(BM_ColumnReloadOneRowAppRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
