// The design components' costs:
// - a ListView of 500 kit rows (avatar, countdown time, tag, two actions) scrolled three rows per
//   frame, against the same list of plain text delegates (the floor): median and 95th percentile
//   of the time from moving the list to its frame on screen;
// - one minute tick re-wording the visible rows, to its frame;
// - WhenFormatter.moment per call against ICU's own formatting of the same instant.
// Run under xvfb-run (the xcb platform); without a display it falls back to offscreen.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <benchmark/benchmark.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "design/calendar.h"
#include "design/when_formatter.h"
#include "ui/design/components_test_kit.h"
#include "vorn_qml_plugins.h"

namespace {

// The callers set the clock to 09:00 UTC on 5 January 2026 first, and JavaScript counts months
// from 0, so Date.UTC gives that same instant. Rows 0 to 49 fall due 1 to 50 minutes later; row 50
// starts again at 1 minute.
const char* kRows = R"(import QtQuick
import Vorn.Design
Window {
  width: 520; height: 800; visible: true; color: "#1e1f24"
  property alias list: list
  ListView {
    id: list; anchors.fill: parent; model: 500
    delegate: ListRow {
      required property int index
      width: 520; title: "Follow up with person " + index; detail: "Work"
      avatarName: "Person " + index; tagName: "Home"; opens: true
      when: new Date(Date.UTC(2026, 0, 5, 9, 0, 0) + (index % 50 + 1) * 60000); whenStyle: "countdown"
      actions: [{ title: "Done", systemImage: "checkmark" }, { title: "Snooze", systemImage: "clock" }]
    }
  }
})";

// Keeps the window size, model length and list alias of kRows, so show and scroll can drive either
// source. The scroll arithmetic relies on the height of 36.
const char* kPlain = R"(import QtQuick
Window {
  width: 520; height: 800; visible: true; color: "#1e1f24"
  property alias list: list
  ListView {
    id: list; anchors.fill: parent; model: 500
    delegate: Item {
      required property int index
      width: 520; height: 36
      Text { x: 10; anchors.verticalCenter: parent.verticalCenter; text: "Follow up with person " + index; color: "#f2f2f5" }
      Text { anchors.right: parent.right; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter; text: "in 5 min"; color: "#b8b8bc" }
    }
  }
})";

// Owns the window, while list is borrowed from inside it and must not be used after the window is
// gone. A null list tells the caller to stop.
struct Shown {
  std::unique_ptr<QQuickWindow> window;
  QQuickItem* list = nullptr;
};

// The window depends on the caller's engine, so callers declare the engine before their Shown and
// the window is destroyed first. The wait for a first frame keeps start-up out of the measured
// frames.
Shown show(QQmlEngine& engine, const char* source, benchmark::State& state) {
  QQmlComponent component(&engine);
  component.setData(source, QUrl(QStringLiteral("qrc:/bench/Rows.qml")));
  Shown shown;
  shown.window.reset(qobject_cast<QQuickWindow*>(component.create()));
  if (!shown.window) {
    state.SkipWithError(component.errorString().toUtf8().constData());
    return shown;
  }
  shown.list = shown.window->property("list").value<QQuickItem*>();
  QSignalSpy first(shown.window.get(), &QQuickWindow::frameSwapped);
  first.wait(10000);
  return shown;
}

// Milliseconds from `change` to the next frame on screen.
template <class Change>
double toFrame(QQuickWindow* window, Change change) {
  // Connected before the change, so a swap during it is recorded. wait() returns early only for a
  // new signal, so without the isEmpty() check a frame that had already arrived could cost the
  // full 2 seconds.
  QSignalSpy frame(window, &QQuickWindow::frameSwapped);
  QElapsedTimer timer;
  timer.start();
  change();
  window->requestUpdate();
  if (frame.isEmpty()) frame.wait(2000);
  return double(timer.nsecsElapsed()) / 1e6;
}

// Sorts its own copy. With 200 frames the median is sorted element 100 and the 95th percentile
// element 190; with 60 they are 30 and 57. An empty vector has to leave early, because size() - 1
// would wrap round.
void report(benchmark::State& state, std::vector<double> frames) {
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
}

void scroll(benchmark::State& state, const char* source) {
  vorn::ui::testing::ComponentsTestKit kit;
  kit.kit.clock.setWall(std::chrono::sys_days(std::chrono::year(2026) / 1 / 5) + std::chrono::hours(9));
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  Shown shown = show(engine, source, state);
  if (!shown.list) return;
  std::vector<double> frames;
  double y = 0;
  for (auto _ : state) {
    // A step is 108 pixels and the last full offset is 500 * 36 - 800 = 17200. Step 159 reaches
    // 17172; step 160 would give 17280 and returns to 0, so a run of 200 frames includes one jump
    // to the top.
    y += 3 * 36;
    if (y > 500 * 36 - 800) y = 0;
    frames.push_back(toFrame(shown.window.get(), [&] { shown.list->setProperty("contentY", y); }));
  }
  report(state, frames);
}

void BM_ScrollPlainRows500(benchmark::State& state) { scroll(state, kPlain); }
void BM_ScrollKitRows500(benchmark::State& state) { scroll(state, kRows); }

// Row 0 is due at 09:01, which the first tick reaches, and 60 ticks end at 10:00, so rows are
// worded both before and after they fall due.
void BM_MinuteTickVisibleRows(benchmark::State& state) {
  vorn::ui::testing::ComponentsTestKit kit;
  kit.kit.clock.setWall(std::chrono::sys_days(std::chrono::year(2026) / 1 / 5) + std::chrono::hours(9));
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(":/qt/qml"));
  Shown shown = show(engine, kRows, state);
  if (!shown.list) return;
  std::vector<double> frames;
  for (auto _ : state) {
    frames.push_back(toFrame(shown.window.get(), [&] { kit.kit.clock.advance(std::chrono::minutes(1)); }));
  }
  report(state, frames);
}

const vorn::design::Instant kNow = std::chrono::sys_days(std::chrono::year(2026) / 3 / 4) + std::chrono::hours(8);
// 09:05 UTC on Friday 6 March, which is 10:05 in Berlin. It is computed from kNow, so it must stay
// below it.
const vorn::design::Instant kWhen = kNow + std::chrono::hours(49) + std::chrono::minutes(5);

void BM_WhenFormatterMoment(benchmark::State& state) {
  vorn::design::WhenFormatter when{kNow, vorn::design::Calendar("Europe/Berlin"), false};
  for (auto _ : state) benchmark::DoNotOptimize(when.moment(kWhen));
}

void BM_IcuDateFormat(benchmark::State& state) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createInstanceForSkeleton(icu::UnicodeString("EEEdMMMhmm"), icu::Locale("en_US"), status));
  if (U_FAILURE(status) || !format) {
    state.SkipWithError("no ICU format");
    return;
  }
  // The format takes ownership of the zone, so nothing here deletes it.
  format->adoptTimeZone(icu::TimeZone::createTimeZone("Europe/Berlin"));
  const UDate date = double(std::chrono::duration_cast<std::chrono::milliseconds>(kWhen.time_since_epoch()).count());
  for (auto _ : state) {
    // Both format and toUTF8String append to their target, so out and text must be new in each
    // pass.
    icu::UnicodeString out;
    format->format(date, out);
    std::string text;
    out.toUTF8String(text);
    benchmark::DoNotOptimize(text);
  }
}

// Real time is needed because most of a frame's cost may be waiting, which CPU time would miss.
BENCHMARK(BM_ScrollPlainRows500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
BENCHMARK(BM_ScrollKitRows500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
BENCHMARK(BM_MinuteTickVisibleRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);
BENCHMARK(BM_WhenFormatterMoment)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IcuDateFormat)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QGuiApplication, which picks its platform plugin when constructed. With
  // no DISPLAY this also replaces a platform set by the user.
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
