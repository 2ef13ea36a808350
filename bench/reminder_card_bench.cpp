// A reminder card's first frame: from the navigator showing the reminder's card layer (the host
// then builds the card's view model and view, as the layer host will) to the window's next
// frame, with the reminder already held in the store; against an empty ZoomCard of the same
// width built the same way (the floor). Median of 20 and the ratio to the floor.
// Run under xvfb-run (the xcb platform); without a display it falls back to offscreen.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "state/navigator.h"
#include "ui/design/design_test_kit.h"
#include "ui/reminders/card_world.h"
#include "ui/reminders/reminder_card_view_model.h"
#include "vorn_qml_plugins.h"

namespace {

using vorn::ui::ReminderCardViewModel;
using vorn::ui::testing::CardWorld;

const char* kHost = R"(import QtQuick
import Vorn.Design
import Vorn.Reminders
Window {
  id: window
  property ReminderCardViewModel card
  property bool floor: false
  width: 600; height: 560; visible: true; color: "#1c1c22"
  Item {
    anchors.fill: parent
    DesignEnvironment.escapeStack: stack
    EscapeStack { id: stack }
    Loader { x: 30; y: 20; width: 540; active: window.card; sourceComponent: ReminderCardView { card: window.card } }
    Loader { x: 30; y: 20; width: 540; active: window.floor; sourceComponent: ZoomCard { width: 540; offersClose: true } }
  }
})";

std::vector<double> medians;

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void firstFrames(benchmark::State& state, bool floor) {
  vorn::ui::testing::DesignTestKit kit;
  CardWorld world(kit.executor, kit.clock);
  world.reminders.place(CardWorld::nudge());
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(kHost, QUrl(QStringLiteral("qrc:/bench/CardHost.qml")));
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
  if (!window) {
    state.SkipWithError(component.errorString().toUtf8().constData());
    return;
  }
  QSignalSpy shown(window.get(), &QQuickWindow::frameSwapped);
  shown.wait(10000);
  const auto layer = vorn::state::Layer::itemCard(vorn::state::ItemRef::reminder("r1"), vorn::state::CardIntent::view);
  std::vector<double> times;
  for (auto _ : state) {
    std::unique_ptr<ReminderCardViewModel> card;
    QSignalSpy frame(window.get(), &QQuickWindow::frameSwapped);
    QElapsedTimer timer;
    timer.start();
    world.navigator.show(layer);
    if (floor) {
      window->setProperty("floor", true);
    } else {
      card = std::make_unique<ReminderCardViewModel>(world.card("r1"), world.reader, kit.executor);
      window->setProperty("card", QVariant::fromValue(card.get()));
    }
    window->requestUpdate();
    if (frame.isEmpty()) frame.wait(2000);
    times.push_back(double(timer.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    window->setProperty("floor", false);
    window->setProperty("card", QVariant::fromValue<ReminderCardViewModel*>(nullptr));
    world.navigator.close(layer);
    kit.executor.runUntilIdle();
    QSignalSpy cleared(window.get(), &QQuickWindow::frameSwapped);
    window->requestUpdate();
    cleared.wait(2000);
    state.ResumeTiming();
  }
  state.counters["median_ms"] = median(times);
  medians.push_back(median(times));
  if (medians.size() == 2) state.counters["ratio_to_floor"] = medians[1] / medians[0];
}

void BM_EmptyZoomCardFirstFrame(benchmark::State& state) { firstFrames(state, true); }
void BM_ReminderCardFirstFrame(benchmark::State& state) { firstFrames(state, false); }

}  // namespace

BENCHMARK(BM_EmptyZoomCardFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReminderCardFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
