// The first frame of the first-run window (the real OnboardingWindow.qml over its view model on
// a scripted service) at 500 x 580, on the welcome step and on the people step with a list,
// against the first frame of an empty window of the same size. Offscreen, each iteration
// creates the window, shows it, waits for its first frame and destroys it.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <memory>

#include "ui/onboarding/onboarding_window.h"
#include "ui/onboarding/onboarding_world.h"
#include "vorn_qml_plugins.h"

namespace {

const char* kEmpty = R"(import QtQuick
Window {
  width: 500; height: 580; visible: false; color: "#101014"
  Rectangle { anchors.fill: parent; color: "#15161b" }
})";

void firstFrame(benchmark::State& state, QQmlComponent& component, QVariantMap properties,
                vorn::ui::testing::OnboardingWorld* world) {
  for (auto _ : state) {
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(properties)));
    if (!window) {
      state.SkipWithError(component.errorString().toUtf8().constData());
      return;
    }
    QSignalSpy frames(window.get(), &QQuickWindow::frameSwapped);
    window->show();
    if (world) world->kit.executor.runUntilIdle();
    if (frames.isEmpty() && !frames.wait(10000)) {
      state.SkipWithError("no frame");
      return;
    }
    window.reset();
    if (world) world->kit.executor.runUntilIdle();
  }
}

void onboarding(benchmark::State& state, vorn::surfaces::OnboardingStep step) {
  vorn::ui::testing::OnboardingWorld world;
  if (step == vorn::surfaces::OnboardingStep::people) world.somePeople();
  world.at(step);
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine, vorn::ui::OnboardingWindow::windowUrl());
  firstFrame(state, component, {{QStringLiteral("vm"), QVariant::fromValue(&world.view)}}, &world);
}

void BM_OnboardingWelcomeFirstFrame(benchmark::State& state) { onboarding(state, vorn::surfaces::OnboardingStep::welcome); }
void BM_OnboardingPeopleFirstFrame(benchmark::State& state) { onboarding(state, vorn::surfaces::OnboardingStep::people); }

void BM_EmptyWindowFirstFrame(benchmark::State& state) {
  vorn::ui::testing::DesignTestKit kit;
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(kEmpty, QUrl(QStringLiteral("qrc:/bench/Empty.qml")));
  firstFrame(state, component, {}, nullptr);
}

BENCHMARK(BM_OnboardingWelcomeFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OnboardingPeopleFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmptyWindowFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
