// The calendar widget's day step: the time from a Right key press to the first frame of the next
// (prefetched) day, median of 20, against publishing the same rows into a plain ListView of text
// rows (the floor). Run under xvfb-run (the xcb platform); without a display it falls back to
// offscreen.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ui/calendar/calendar_test_kit.h"
#include "vorn_qml_plugins.h"

namespace {

using vorn::ui::testing::CalendarTestKit;

// Twelve meetings on each day from 5 to 31 January.
void fillMonth(CalendarTestKit& kit) {
  // The benchmark goes back to day 5 once day 30 is selected, so day 31 is filled only to be the
  // neighbour of day 30.
  for (int day = 5; day <= 31; ++day) {
    std::vector<vorn::api::CalendarEvent> events;
    for (int i = 0; i < 12; ++i) {
      char id[32];
      char title[64];
      std::snprintf(id, sizeof id, "d%d-%d", day, i);
      std::snprintf(title, sizeof title, "Meeting %d of day %d", i, day);
      // Each meeting lasts 45 minutes and begins on the hour, from 7:00 to 18:00, so none overlap.
      auto e = CalendarTestKit::event(id, title, kit.at(day, 7 + i), kit.at(day, 7 + i, 45));
      char link[96];
      std::snprintf(link, sizeof link, "https://meet.example.com/%s", id);
      // Of the twelve rows four get a link, four a room and four neither.
      if (i % 3 == 0) e.meetLink = std::string(link);
      if (i % 3 == 1) e.location = std::string("Room ") += std::to_string(i);
      events.push_back(e);
    }
    kit.days[kit.at(day)] = CalendarTestKit::envelope(events);
  }
}

// Sorts its own copy. With an even count it takes the upper of the two middle values, so 20
// samples give the eleventh smallest; no samples give 0.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Milliseconds from `change` to the next frame on screen.
template <class Change>
double toFrame(QQuickWindow& window, Change change) {
  // The spy is connected before the change, so a frame swapped while the change runs is not
  // missed; the wait below is then skipped.
  QSignalSpy frame(&window, &QQuickWindow::frameSwapped);
  QElapsedTimer timer;
  timer.start();
  change();
  // Asks for a frame even if the change itself has not scheduled one. When none arrives, the wait
  // ends after 2 s and the sample is about 2,000 ms.
  window.requestUpdate();
  if (frame.isEmpty()) frame.wait(2000);
  return double(timer.nsecsElapsed()) / 1e6;
}

void BM_RightKeyToNextDay(benchmark::State& state) {
  CalendarTestKit kit;
  fillMonth(kit);
  // Loads the store before the widget exists, so the loading is in no sample.
  kit.run(kit.store.refresh());
  QQmlEngine engine;
  // Lets the engine find the Vorn.Calendar module among the program's resources.
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport Vorn.Calendar\n"
                    "CalendarWidget { width: 360; height: 600 }",
                    QUrl(QStringLiteral("qrc:/bench/Widget.qml")));
  std::unique_ptr<QObject> object(
      component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(kit.widget())}}));
  auto* widget = qobject_cast<QQuickItem*>(object.get());
  // A failed creation gives a null object, which the cast passes on as null, so this one check
  // covers both cases.
  if (!widget) {
    state.SkipWithError(component.errorString().toUtf8().constData());
    return;
  }
  QQuickWindow window;
  window.resize(360, 600);
  // Sets the visual parent only; the unique_ptr still owns the item.
  widget->setParentItem(window.contentItem());
  window.show();
  // A window that is not exposed draws no frames, so timing must wait for this.
  if (!QTest::qWaitForWindowExposed(&window)) {
    state.SkipWithError("the window was not exposed");
    return;
  }
  // Key events sent to the window go to the item with focus.
  widget->forceActiveFocus();
  std::vector<double> frames;
  for (auto _ : state) {
    // The next day is prefetched: the store loads the neighbours of every selection.
    frames.push_back(toFrame(window, [&] {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
      // sendEvent delivers at once and does not take the event, so it can live on the stack.
      // Draining the executor next keeps the work the key started inside the sample.
      QCoreApplication::sendEvent(&window, &press);
      kit.executor.runUntilIdle();
    }));
    // Work still queued after the frame runs here, outside the sample. It still counts in the
    // iteration's own time, so median_ms is the figure to compare.
    kit.executor.runUntilIdle();
    QTest::qWait(5);
    if (kit.store.selectedDay() >= kit.at(30)) kit.run(kit.store.select(kit.at(5)));
  }
  state.counters["median_ms"] = median(frames);
}

void BM_PlainListFloor(benchmark::State& state) {
  CalendarTestKit kit;
  QStringListModel rows;
  QQmlEngine engine;
  QQmlComponent component(&engine);
  // The delegate's required property must be called display, the role name under which
  // QStringListModel offers its strings.
  component.setData(R"(import QtQuick
ListView {
  width: 360; height: 600
  delegate: Text { required property string display; width: 360; height: 36; text: display; color: "white" }
})",
                    QUrl(QStringLiteral("qrc:/bench/Plain.qml")));
  std::unique_ptr<QObject> object(component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&rows)}}));
  auto* list = qobject_cast<QQuickItem*>(object.get());
  if (!list) {
    state.SkipWithError(component.errorString().toUtf8().constData());
    return;
  }
  QQuickWindow window;
  window.resize(360, 600);
  list->setParentItem(window.contentItem());
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    state.SkipWithError("the window was not exposed");
    return;
  }
  std::vector<double> frames;
  int day = 5;
  for (auto _ : state) {
    // The texts are made before the timer starts, so the sample covers only publishing them and
    // drawing.
    QStringList texts;
    for (int i = 0; i < 12; ++i)
      texts << QStringLiteral("%1:00  Meeting %2 of day %3").arg(7 + i).arg(i).arg(day);
    frames.push_back(toFrame(window, [&] { rows.setStringList(texts); }));
    QTest::qWait(5);
    // Days run from 5 to 30 and start over, so each list differs from the one before it.
    day = day == 30 ? 5 : day + 1;
  }
  state.counters["median_ms"] = median(frames);
}

// The fixed 20 iterations give the median its 20 samples. Real time is used because waiting for a
// frame takes hardly any CPU time.
BENCHMARK(BM_PlainListFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_RightKeyToNextDay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which chooses its platform plugin when it is
  // constructed.
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
