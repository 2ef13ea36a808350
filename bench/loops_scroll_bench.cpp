// Frames scrolling the loops column with 3,000 cards against a plain ListView of 3,000
// rectangles of the same height, on an X server (run under xvfb-run, QSG_RENDER_LOOP=basic).
// The cards are full loops (due times, reasons, the message answered, evidence). With stretch:0
// each iteration moves the list 24 points and waits for the next frame; the manual time is the
// frame's, from the move to the swap; the median and the 95th percentile are reported as
// counters (milliseconds). With stretch:1 each iteration is a fling of 40 such frames, timed whole.

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <benchmark/benchmark.h>

#include <string>

#include "runtime/testing/manual_clock.h"
#include "state/items/items_store.h"
#include "support/scroll_frames.h"
#include "ui/design/design_test_kit.h"
#include "ui/loops/loops_column_view_model.h"
#include "vorn_qml_plugins.h"

namespace {

using namespace vorn;

constexpr int kRows = 3000;
constexpr qreal kStep = 24;

const char* kPlain = R"(import QtQuick
ListView {
  objectName: "loopCards"
  width: 620; height: 900; spacing: 12; model: 3000
  delegate: Rectangle { required property int index; width: 620; height: 70; radius: 16; color: "#1c1c21"
    Text { x: 18; y: 16; text: "Loop " + index; color: "#f2f2f5" } }
})";

constexpr int kStretch = 40;  // frames of one fling

// Single frames, or (the benchmark's argument 1) whole stretches of kStretch frames.
void scroll(benchmark::State& state, QQuickView& view) {
  if (state.range(0) == 1) {
    bench::scrollStretches(state, view, QStringLiteral("loopCards"), kStep, kStretch);
  } else {
    bench::scrollFrames(state, view, QStringLiteral("loopCards"), kStep);
  }
}

void frames(benchmark::internal::Benchmark* b) {
  b->ArgName("stretch")->Arg(0)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
}
void stretches(benchmark::internal::Benchmark* b) {
  b->ArgName("stretch")->Arg(1)->UseManualTime()->Iterations(600 / kStretch)->Unit(benchmark::kMillisecond);
}

void BM_ScrollPlainListFloor(benchmark::State& state) {
  QQuickView view;
  if (bench::showFloor(state, view, kPlain, QSize(620, 900))) scroll(state, view);
}
BENCHMARK(BM_ScrollPlainListFloor)->Apply(frames);
BENCHMARK(BM_ScrollPlainListFloor)->Apply(stretches);

void BM_ScrollLoopsColumn(benchmark::State& state) {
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
  ui::LoopsColumnViewModel column(sources, executor, clock);
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  view.setInitialProperties({{QStringLiteral("column"), QVariant::fromValue(&column)}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Loops/LoopsColumn.qml")));
  view.resize(620, 900);
  view.show();
  scroll(state, view);
}
BENCHMARK(BM_ScrollLoopsColumn)->Apply(frames);
BENCHMARK(BM_ScrollLoopsColumn)->Apply(stretches);

}  // namespace
