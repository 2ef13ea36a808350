// A reload changing one loop of 3,000 to the frame that shows it, with the loops column or the
// "Up to you" sheet drawn (run under xvfb-run; the basic render loop draws on the GUI thread).
// The rows are as the service sends them and are decoded on a pool thread, as the app decodes
// them; the changed loop is the first one listed, so the frame redraws it. The time runs from
// the reload to the swap; the CPU time is the GUI thread's: the store's part, the view model's
// and the frame's. The floor is the same reload with nothing following the store and no frame.

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <string>

#include "runtime/testing/manual_clock.h"
#include "runtime/thread_pool.h"
#include "state/items/items_store.h"
#include "support/client_scripted_api.h"
#include "support/frame_tail.h"
#include "support/loop_overview.h"
#include "support/pool_items.h"
#include "surfaces/items/item_list_sheet.h"
#include "ui/design/design_test_kit.h"
#include "ui/items/items_list_sheet_view_model.h"
#include "ui/loops/loops_column_view_model.h"
#include "vorn_qml_plugins.h"

namespace {

using namespace vorn;

constexpr int kRows = 3000;
constexpr int kIterations = 40;

// The design kit made before the store, for the views drawn over it.
struct KitFirst {
  ui::testing::DesignTestKit kit;
};
struct PoolFixture : KitFirst, bench::PoolItems {};

// The loop's row number in the overview ("loop-<n>").
int rowOf(const std::string& id) { return std::stoi(id.substr(id.find('-') + 1)); }

// Reloads alternating between the two bodies, each timed to the frame it causes.
void reloadFrames(benchmark::State& state, PoolFixture& f, QQuickView& view, const std::string (&bodies)[2]) {
  QSignalSpy frames(&view, &QQuickWindow::frameSwapped);
  // The first frames of the shown view.
  while (frames.wait(200)) {
  }
  std::vector<double> times;
  int turn = 1;
  for (auto _ : state) {
    const std::string& body = bodies[turn++ % 2];
    bool landed = true;
    if (!bench::timeFrame(state, frames, times, [&] { landed = f.load(body); })) break;
    if (!landed) {
      state.SkipWithError("the overview never landed");
      break;
    }
  }
  bench::reportFrameTail(state, std::move(times));
}

void BM_StoreReloadOneRowFloor(benchmark::State& state) {
  PoolFixture f;
  const std::string bodies[2] = {bench::appOverview(kRows, -1), bench::appOverview(kRows, 0)};
  if (!f.load(bodies[0])) state.SkipWithError("the overview never landed");
  int turn = 1;
  for (auto _ : state) {
    if (!f.load(bodies[turn++ % 2])) state.SkipWithError("the overview never landed");
  }
}
BENCHMARK(BM_StoreReloadOneRowFloor)->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ColumnReloadOneRowToFrame(benchmark::State& state) {
  PoolFixture f;
  if (!f.load(bench::appOverview(kRows, -1))) state.SkipWithError("the overview never landed");
  ui::LoopsColumnViewModel column(f.sources(), f.executor, f.clock);
  f.executor.runUntilIdle();
  if (column.cardIds().empty()) {
    state.SkipWithError("no cards");
    return;
  }
  const int first = rowOf(column.cardIds().front());
  const std::string bodies[2] = {bench::appOverview(kRows, -1), bench::appOverview(kRows, first)};
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setInitialProperties({{QStringLiteral("column"), QVariant::fromValue(&column)}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Loops/LoopsColumn.qml")));
  if (!view.rootObject()) {
    state.SkipWithError("the column did not load");
    return;
  }
  view.resize(620, 900);
  view.show();
  reloadFrames(state, f, view, bodies);
  state.counters["cards"] = static_cast<double>(column.cards()->rowCount());
}
BENCHMARK(BM_ColumnReloadOneRowToFrame)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SheetReloadOneRowToFrame(benchmark::State& state) {
  PoolFixture f;
  const auto list = surfaces::items::ItemsList::upToYou;
  if (!f.load(bench::appOverview(kRows, -1))) state.SkipWithError("the overview never landed");
  // The sheet's first listed loop: the column's "yours" order is not the sheet's.
  ui::ItemsListSheetViewModel sheet(list, f.sources(), f.executor, f.clock);
  f.executor.runUntilIdle();
  auto* rows = sheet.rows();
  const int isRow = rows->roleNames().key("isRow", -1);
  const int loopID = rows->roleNames().key("loopID", -1);
  std::string firstID;
  for (int row = 0; row < rows->rowCount() && firstID.empty() && isRow >= 0 && loopID >= 0; ++row) {
    const QModelIndex at = rows->index(row, 0);
    if (rows->data(at, isRow).toBool()) firstID = rows->data(at, loopID).toString().toStdString();
  }
  if (firstID.empty()) {
    state.SkipWithError("no rows");
    return;
  }
  const std::string bodies[2] = {bench::appOverview(kRows, -1), bench::appOverview(kRows, rowOf(firstID))};
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setInitialProperties({{QStringLiteral("sheet"), QVariant::fromValue(&sheet)}, {QStringLiteral("maxHeight"), 900}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Items/ItemsListSheet.qml")));
  if (!view.rootObject()) {
    state.SkipWithError("the sheet did not load");
    return;
  }
  view.resize(440, 900);
  view.show();
  reloadFrames(state, f, view, bodies);
}
BENCHMARK(BM_SheetReloadOneRowToFrame)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
