// The "Up to you" list sheet over a 3,000-row overview: its sections alone, the sheet's first
// publish (sections, one record per heading and row, the keyed list model), and a reload that
// changes one row, beside the items store's own reload of the same change (the floor). The
// AppRows pair does the same with rows as the service sends them (a due time, the reason, why now,
// attention reasons, two pieces of evidence) and the overview decoded on a pool thread, as the app
// decodes it; the time runs from the reload to the sheet's publish on the main thread.
// Allocations are counted by replacing the global operator new; row signals by the list model's.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "support/loop_overview.h"
#include "support/pool_items.h"

#include <QCoreApplication>

#include <string>

#include "runtime/testing/manual_clock.h"
#include "runtime/thread_pool.h"
#include "state/items/items_store.h"
#include "state/items/loop_rows.h"
#include "support/client_scripted_api.h"
#include "surfaces/loops/loops_column.h"
#include "surfaces/items/item_list_sheet.h"
#include "ui/items/items_list_sheet_view_model.h"

namespace {

using namespace vorn;

constexpr int kRows = 3000;

std::string overview(int changedRow) { return bench::overview(kRows, changedRow); }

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

using surfaces::items::ItemsList;

void BM_SheetSectionsOnly(benchmark::State& state) {
  Fixture f;
  f.load(overview(-1));
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    const surfaces::items::ItemSheetRows lists{f.items.yours.get(), f.items.waiting.get(), f.items.handledToday.get()};
    auto sections = surfaces::items::ItemListSheet::sections(ItemsList::upToYou, lists, f.clock.wallNow());
    benchmark::DoNotOptimize(sections);
  }
  counters(state, before);
}
BENCHMARK(BM_SheetSectionsOnly)->Unit(benchmark::kMillisecond);

void BM_SheetFirstPublish(benchmark::State& state) {
  Fixture f;
  f.load(overview(-1));
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    ui::ItemsListSheetViewModel sheet(ItemsList::upToYou, f.sources(), f.executor, f.clock);
    benchmark::DoNotOptimize(sheet.rows()->rowCount());
  }
  counters(state, before);
}
BENCHMARK(BM_SheetFirstPublish)->Unit(benchmark::kMillisecond);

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

void BM_SheetReloadOneRow(benchmark::State& state) {
  Fixture f;
  const std::string bodies[2] = {overview(5), overview(6)};
  f.load(bodies[0]);
  ui::ItemsListSheetViewModel sheet(ItemsList::upToYou, f.sources(), f.executor, f.clock);
  auto* model = sheet.rows();
  long signals = 0;
  QObject::connect(model, &QAbstractItemModel::dataChanged, [&] { ++signals; });
  QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++signals; });
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, [&] { ++signals; });
  QObject::connect(model, &QAbstractItemModel::rowsMoved, [&] { ++signals; });
  QObject::connect(model, &QAbstractItemModel::layoutChanged, [&] { ++signals; });
  QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++signals; });
  // Rows no one has read signal nothing: read every row once, as a view showing them all would.
  for (int row = 0; row < model->rowCount(); ++row) benchmark::DoNotOptimize(model->data(model->index(row, 0), Qt::UserRole));
  int turn = 1;
  std::size_t before = bench::allocations.load();
  for (auto _ : state) f.load(bodies[turn++ % 2]);
  counters(state, before);
  state.counters["rowSignals"] = benchmark::Counter(static_cast<double>(signals), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SheetReloadOneRow)->Unit(benchmark::kMillisecond);

using PoolFixture = bench::PoolItems;

void BM_StoreReloadOneRowFloorAppRows(benchmark::State& state) {
  PoolFixture f;
  const std::string bodies[2] = {bench::appOverview(kRows, 5), bench::appOverview(kRows, 6)};
  if (!f.load(bodies[0])) state.SkipWithError("the overview never landed");
  int turn = 1;
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    if (!f.load(bodies[turn++ % 2])) state.SkipWithError("the overview never landed");
  }
  counters(state, before);
}
BENCHMARK(BM_StoreReloadOneRowFloorAppRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SheetReloadOneRowAppRows(benchmark::State& state) {
  PoolFixture f;
  const std::string bodies[2] = {bench::appOverview(kRows, 5), bench::appOverview(kRows, 6)};
  if (!f.load(bodies[0])) state.SkipWithError("the overview never landed");
  ui::ItemsListSheetViewModel sheet(ItemsList::upToYou, f.sources(), f.executor, f.clock);
  f.executor.runUntilIdle();
  auto* model = sheet.rows();
  // Rows no one has read signal nothing: read every row once, as a view showing them all would.
  for (int row = 0; row < model->rowCount(); ++row) benchmark::DoNotOptimize(model->data(model->index(row, 0), Qt::UserRole));
  int turn = 1;
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    if (!f.load(bodies[turn++ % 2])) state.SkipWithError("the overview never landed");
  }
  counters(state, before);
}
BENCHMARK(BM_SheetReloadOneRowAppRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
