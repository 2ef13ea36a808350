// Frames scrolling the loops column with 3,000 cards against a plain ListView of 3,000
// rectangles of the same height, on an X server (run under xvfb-run, QSG_RENDER_LOOP=basic).
// Each iteration moves the list 24 points and waits for the next frame; the manual time is
// the frame's, from the move to the swap.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <string>

#include "runtime/testing/manual_clock.h"
#include "state/items_store.h"
#include "state/loop_rows.h"
#include "support/client_scripted_api.h"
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

std::string overview() {
  std::vector<api::CommitmentRow> rows;
  for (int i = 0; i < kRows; ++i) {
    auto row = testing::loopRow("loop-" + std::to_string(i), "you");
    row.title = "Send the signed lease to the agent " + std::to_string(i);
    row.chatName = "Ana Lima";
    row.reason = "She asked on Monday.";
    rows.push_back(std::move(row));
  }
  return testing::overviewBody(rows);
}

void scroll(benchmark::State& state, QQuickView& view) {
  auto* list = view.rootObject()->objectName() == QLatin1String("loopCards")
                   ? view.rootObject()
                   : view.rootObject()->findChild<QQuickItem*>(QStringLiteral("loopCards"));
  if (!list) {
    state.SkipWithError("no list");
    return;
  }
  QSignalSpy frames(&view, &QQuickWindow::frameSwapped);
  frames.wait(5000);
  qreal y = 0;
  for (auto _ : state) {
    frames.clear();
    QElapsedTimer timer;
    timer.start();
    y += kStep;
    list->setProperty("contentY", y);
    if (!frames.wait(5000)) {
      state.SkipWithError("no frame");
      return;
    }
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
}

void BM_ScrollPlainListFloor(benchmark::State& state) {
  QQuickView view;
  QQmlComponent component(view.engine());
  // A local URL: under a remote one the imports load asynchronously and the component is not
  // ready when it is created.
  component.setData(kPlain, QUrl(QStringLiteral("qrc:/bench/Plain.qml")));
  QObject* root = component.create();
  if (!root) {
    state.SkipWithError(component.errorString().toStdString().c_str());
    return;
  }
  view.setContent(QUrl(), &component, root);
  view.resize(620, 900);
  view.show();
  scroll(state, view);
}
BENCHMARK(BM_ScrollPlainListFloor)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_ScrollLoopsColumn(benchmark::State& state) {
  ui::testing::DesignTestKit kit;
  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedCalendarSource calendars{design::Calendar("UTC"), "en_US"};
  vorn::testing::ScriptedAPIClient client;
  state::ItemsStore items{client, executor, clock, calendars};
  client.on("GET /commitments/overview", overview());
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
BENCHMARK(BM_ScrollLoopsColumn)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QSG_RENDER_LOOP", "basic");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
