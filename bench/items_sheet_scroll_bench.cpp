// Frames scrolling the "Up to you" list sheet with 3,000 loops against a plain ListView of 3,000
// rectangles, on an X server (run under xvfb-run, QSG_RENDER_LOOP=basic).
// Each iteration moves the list 24 points and waits for the next frame; the manual time is
// the frame's, from the move to the swap; the median and the 95th percentile are reported as
// counters (milliseconds).

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <benchmark/benchmark.h>

#include <string>

#include "runtime/testing/manual_clock.h"
#include "state/items/items_store.h"
#include "support/scroll_frames.h"
#include "ui/design/design_test_kit.h"
#include "ui/items/items_list_sheet_view_model.h"
#include "vorn_qml_plugins.h"

namespace {

using namespace vorn;

constexpr int kRows = 3000;
constexpr qreal kStep = 24;

const char* kPlain = R"(import QtQuick
ListView {
  objectName: "lazyRows"
  width: 440; height: 900; model: 3000
  delegate: Rectangle { required property int index; width: 424; height: 52; radius: 10; color: "#1c1c21"
    Text { x: 18; y: 16; text: "Loop " + index; color: "#f2f2f5" } }
})";

void scroll(benchmark::State& state, QQuickView& view) {
  bench::scrollFrames(state, view, QStringLiteral("lazyRows"), kStep);
}

void BM_ScrollPlainListFloor(benchmark::State& state) {
  QQuickView view;
  if (bench::showFloor(state, view, kPlain, QSize(440, 900))) scroll(state, view);
}
BENCHMARK(BM_ScrollPlainListFloor)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_ScrollItemsSheet(benchmark::State& state) {
  ui::testing::DesignTestKit kit;
  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  vorn::testing::ScriptedAPIClient client;
  state::ItemsStore items{client, executor, clock, calendars};
  client.on("GET /commitments/overview", bench::loopsOverview(kRows));
  items.reload();
  executor.runUntilIdle();
  surfaces::loops::LoopsSources sources;
  sources.items = &items;
  ui::ItemsListSheetViewModel sheet(surfaces::items::ItemsList::upToYou, sources, executor, clock);
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setInitialProperties({{QStringLiteral("sheet"), QVariant::fromValue(&sheet)}, {QStringLiteral("maxHeight"), 900}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Items/ItemsListSheet.qml")));
  view.resize(440, 900);
  view.show();
  scroll(state, view);
}
BENCHMARK(BM_ScrollItemsSheet)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
