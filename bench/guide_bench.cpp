// One step of the guided tour: the frame after the tour moves to another step over a stand-in
// home (the scene, the hole, a new tip measured from the memo), against the frame after one
// rectangle moves in the same window without the tour. Offscreen, motion reduced; each
// iteration makes the change, runs its events and draws one frame at once (grabWindow).

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/guide/guide_model.h"
#include "state/root/navigator.h"
#include "ui/design/design_context.h"
#include "ui/guide/guide_entry.h"
#include "vorn_qml_plugins.h"

namespace {

using namespace vorn;

const char* kHome = R"(import QtQuick
import Vorn.Bridge
import Vorn.Design
import Vorn.Guide
Window {
  id: window
  required property GuideEntry guide
  property bool tour: true
  property real shift: 0
  width: 1440; height: 900; visible: true; color: "#16161b"
  Item {
    id: home
    objectName: "home"
    anchors.fill: parent
    DesignEnvironment.reduceMotionOverride: true
    component Part: Rectangle {
      property string target
      radius: 14; color: "#2b2b33"
      GuideMark.target: target
      GuideMark.board: window.guide.board
      Text { anchors.centerIn: parent; text: parent.target; color: "#9a9aa6" }
    }
    Part { target: "headline"; x: 340 + window.shift; y: 96; width: 760; height: 44 }
    Part { target: "askBar"; x: 340; y: 171; width: 760; height: 44 }
    Part { target: "calendar"; x: 40; y: 260; width: 340; height: 600 }
    Part { target: "loops"; x: 420; y: 260; width: 600; height: 600 }
    Part { target: "reminders"; x: 1060; y: 260; width: 340; height: 420 }
    Part { target: "history"; x: 1228; y: 24; width: 32; height: 32 }
    Part { target: "contacts"; x: 1316; y: 24; width: 32; height: 32 }
    GuideOverlay { anchors.fill: parent; visible: window.tour; overlay: window.guide.overlay }
  }
})";

struct World {
  ManualExecutor executor;
  ManualClock clock{executor};
  design::FixedAppearance appearance;
  ui::DesignContext context{executor, clock, appearance};
  ui::DesignTokens tokens{context};
  ui::DesignTokens::Installation installed{tokens};
  platform::MemoryUserDefaults defaults;
  state::Navigator navigator{clock, [](bool) {}};
  state::GuideModel guide{navigator, defaults, state::HomeSources{}, clock, true};
  ui::GuideEntry entry{guide};
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;

  bool open(bool tour) {
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(kHome, QUrl(QStringLiteral("qrc:/bench/Guide.qml")));
    window.reset(qobject_cast<QQuickWindow*>(
        component.createWithInitialProperties({{QStringLiteral("guide"), QVariant::fromValue(&entry)},
                                               {QStringLiteral("tour"), tour}})));
    if (!window) return false;
    return nextFrame();
  }
  bool nextFrame() {
    QSignalSpy frames(window.get(), &QQuickWindow::frameSwapped);
    return frames.wait(10000);
  }
  // The change's bindings and items, then one frame drawn at once.
  void draw() {
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window->grabWindow());
  }
};

void BM_TourStepChange(benchmark::State& state) {
  World world;
  if (!world.open(true)) return state.SkipWithError("no window");
  world.guide.start();  // six steps: no loop on this home
  if (!world.nextFrame()) return state.SkipWithError("no frame");
  const int count = static_cast<int>(world.guide.steps->size());
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % count;
    world.guide.phase = state::GuideModel::Phase::step(step);
    world.draw();
  }
}
BENCHMARK(BM_TourStepChange)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RectangleMove(benchmark::State& state) {
  World world;
  if (!world.open(false)) return state.SkipWithError("no window");
  int step = 0;
  for (auto _ : state) {
    world.window->setProperty("shift", ++step % 2 * 10);
    world.draw();
  }
}
BENCHMARK(BM_RectangleMove)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
