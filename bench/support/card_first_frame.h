// A card's first frame, timed the same way for every card bench: from `open` (show the card's
// layer and hand the host its view model, or set the host's `floor`) to the window's next frame.
// `close` puts the card away untimed. Reports the median and, on the second run, the ratio of
// that run's median to the first (the floor).

#pragma once

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace vorn::bench {

inline double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

inline void cardFirstFrames(benchmark::State& state, const char* host, const char* url,
                            const std::function<void(QQuickWindow&)>& open,
                            const std::function<void(QQuickWindow&)>& close) {
  static std::vector<double> medians;
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  component.setData(host, QUrl(QString::fromUtf8(url)));
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
  if (!window) {
    state.SkipWithError(component.errorString().toUtf8().constData());
    return;
  }
  QSignalSpy shown(window.get(), &QQuickWindow::frameSwapped);
  shown.wait(10000);
  std::vector<double> times;
  for (auto _ : state) {
    QSignalSpy frame(window.get(), &QQuickWindow::frameSwapped);
    QElapsedTimer timer;
    timer.start();
    open(*window);
    window->requestUpdate();
    if (frame.isEmpty()) frame.wait(2000);
    times.push_back(double(timer.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    window->setProperty("floor", false);
    close(*window);
    QSignalSpy cleared(window.get(), &QQuickWindow::frameSwapped);
    window->requestUpdate();
    cleared.wait(2000);
    state.ResumeTiming();
  }
  state.counters["median_ms"] = median(times);
  medians.push_back(median(times));
  if (medians.size() == 2) state.counters["ratio_to_floor"] = medians[1] / medians[0];
}

// A card bench's main: the GUI application the windows need, then the benchmarks.
inline int runCardBenchmarks(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vorn::bench
