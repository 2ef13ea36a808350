// The first frame of the panel's home on the sample service (headline, columns, ask bar,
// corner bar) at 1440 x 900, against the first frame of an empty panel of the same size.
// Offscreen, each iteration creates the window, waits for its first frame and destroys it.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <memory>

#include "ui/home/home_world.h"
#include "vorn_qml_plugins.h"

namespace {

const char* kHome = R"(import QtQuick
import Vorn.Home
Window {
  id: window
  required property HomeEntry entry
  width: 1440; height: 900; visible: true; color: "#101014"
  HomeView { anchors.fill: parent; entry: window.entry }
})";

const char* kEmpty = R"(import QtQuick
Window {
  width: 1440; height: 900; visible: true; color: "#101014"
  Rectangle { anchors.fill: parent; color: "#15161b" }
})";

void firstFrame(benchmark::State& state, const char* source, QVariantMap properties,
                vorn::ui::testing::HomeWorld* world) {
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  for (auto _ : state) {
    QQmlComponent component(&engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/bench/Home.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(properties)));
    if (!window) {
      state.SkipWithError(component.errorString().toUtf8().constData());
      return;
    }
    if (world) world->executor.runUntilIdle();
    QSignalSpy frames(window.get(), &QQuickWindow::frameSwapped);
    if (frames.isEmpty() && !frames.wait(10000)) {
      state.SkipWithError("no frame");
      return;
    }
    window.reset();
    if (world) world->executor.runUntilIdle();
  }
}

void BM_HomeFirstFrame(benchmark::State& state) {
  vorn::ui::testing::HomeWorld world;
  world.navigator().panelDidShow();
  world.settle();
  firstFrame(state, kHome, {{QStringLiteral("entry"), QVariant::fromValue(world.entry)}}, &world);
}

void BM_EmptyPanelFirstFrame(benchmark::State& state) {
  vorn::ui::testing::DesignTestKit kit;
  firstFrame(state, kEmpty, {}, nullptr);
}

BENCHMARK(BM_HomeFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmptyPanelFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
