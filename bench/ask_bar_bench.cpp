// The ask bar on an X server, over the root model on the sample service as the home makes it:
// - the process's CPU time over 10 s of the idle prominent bar with its glimmer turning, against
//   the same bar with `glimmers` false (the floor); the manual clock follows the wall clock in
//   100 ms steps, so the hints rotate in both;
// - a key press in the field to the frame that shows it, in message mode over 5,000 contacts
//   (each key re-lists the people), against a bare TextEdit (the floor). Median of 60 keys.
// Run under xvfb-run (the xcb platform); without a display it falls back to offscreen.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "api/vorn_json.h"
#include "api/wire/contacts.h"
#include "ui/ask/ask_test_root.h"
#include "vorn_qml_plugins.h"

namespace {

using namespace std::chrono_literals;
using vorn::ui::testing::AskTestRoot;

const char* kBarPage = R"(import QtQuick
import Vorn.Ask
Rectangle {
  id: page
  required property AskBarViewModel bar
  width: 640; height: 420; color: "#1d1b22"
  AskBar { bar: page.bar; x: 20; y: 30 }
})";

const char* kFloorPage = R"(import QtQuick
Rectangle {
  width: 640; height: 420; color: "#1d1b22"
  TextEdit { objectName: "askEdit"; x: 40; y: 40; width: 560; height: 40; font.pixelSize: 15; color: "white" }
})";

const char* const kFirst[] = {"Ana", "Bruno", "Chloé", "Dmitri", "Élodie", "Farah", "Giulia", "Hiro", "Ines", "Jonas"};
const char* const kLast[] = {"Lima", "Berg", "Núñez", "Okafor", "Weber", "Moreau", "Aalto", "Frost", "Vale", "Cole"};

// The sample's contact book replaced by 5,000 people.
std::string bigBook(std::string body) {
  auto book = vorn::api::decode<vorn::api::ContactBookResponse>(body);
  book.contacts.clear();
  for (int i = 0; i < 5000; ++i) {
    vorn::api::ContactBookEntry e;
    e.id = "c";
    e.id += std::to_string(i);
    e.displayName = std::string(kFirst[i % 10]) + " " + kLast[(i / 10) % 10] + " " + std::to_string(i);
    e.handle = std::to_string(4915100000000LL + i) + "@s.whatsapp.net";
    e.tier = vorn::api::PersonTier(i % 17 == 0 ? "important" : (i % 5 == 0 ? "low" : "normal"));
    e.lastSeen = i;
    book.contacts.push_back(std::move(e));
  }
  return vorn::VornJSON::encode(book);
}

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A window holding one page made from `source`, with the bar as its required property when given.
struct Shown {
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QObject> page;
  QQuickItem* edit = nullptr;

  bool show(const char* source, vorn::ui::AskBarViewModel* bar, benchmark::State& state) {
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    window.resize(640, 420);
    QQmlComponent component(&engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/bench/AskBarPage.qml")));
    QVariantMap properties;
    if (bar) properties.insert(QStringLiteral("bar"), QVariant::fromValue(bar));
    page.reset(component.createWithInitialProperties(properties));
    auto* item = qobject_cast<QQuickItem*>(page.get());
    if (!item) {
      state.SkipWithError(component.errorString().toUtf8().constData());
      return false;
    }
    item->setParentItem(window.contentItem());
    edit = item->findChild<QQuickItem*>(QStringLiteral("askEdit"));
    window.show();
    window.requestActivate();
    if (!QTest::qWaitForWindowExposed(&window)) {
      state.SkipWithError("the window was not exposed");
      return false;
    }
    return true;
  }
};

// Waits `span` of wall time with the manual clock keeping up in 100 ms steps.
void idle(AskTestRoot& root, std::chrono::milliseconds span) {
  for (auto waited = 0ms; waited < span; waited += 100ms) {
    QTest::qWait(100);
    root.clock.advance(100ms);
    root.executor.runUntilIdle();
  }
}

std::vector<double> idleCpu;

void idleBar(benchmark::State& state, bool glimmers) {
  AskTestRoot root;
  root.bar.setWidth(600);
  root.bar.setProminent(true);
  root.bar.setGlimmers(glimmers);
  Shown shown;
  if (!shown.show(kBarPage, &root.bar, state)) return;
  idle(root, 1s);
  for (auto _ : state) {
    const double before = processCpuSeconds();
    idle(root, 10s);
    const double spent = processCpuSeconds() - before;
    state.counters["cpu_ms"] = spent * 1000;
    state.counters["cpu_percent"] = spent * 10;
    idleCpu.push_back(spent);
  }
  if (idleCpu.size() == 2) state.counters["ratio_to_floor"] = idleCpu[1] / idleCpu[0];
}

std::vector<double> keyMedians;

// One key press, then the frame that shows it: "n" and Backspace in turn after "jo".
void keyToFrame(benchmark::State& state, bool floor) {
  AskTestRoot root;
  if (!floor) root.client.rewrites["/contacts"] = bigBook;
  Shown shown;
  if (floor) {
    if (!shown.show(kFloorPage, nullptr, state)) return;
  } else {
    root.bar.setWidth(600);
    root.bar.setShowsAccessory(true);
    root.ask.choose(vorn::state::ChipMode::Case::message);
    root.settle();
    if (!shown.show(kBarPage, &root.bar, state)) return;
    shown.edit = shown.page->findChild<QQuickItem*>(QStringLiteral("askEdit"));
  }
  if (!shown.edit) {
    state.SkipWithError("no field");
    return;
  }
  shown.edit->forceActiveFocus();
  QTest::keyClick(&shown.window, 'j');
  QTest::keyClick(&shown.window, 'o');
  root.executor.runUntilIdle();
  QTest::qWait(300);
  std::vector<double> times;
  bool typed = false;
  for (auto _ : state) {
    QSignalSpy frame(&shown.window, &QQuickWindow::frameSwapped);
    QElapsedTimer timer;
    timer.start();
    if (typed) {
      QTest::keyClick(&shown.window, Qt::Key_Backspace);
    } else {
      QTest::keyClick(&shown.window, 'n');
    }
    typed = !typed;
    root.executor.runUntilIdle();
    if (frame.isEmpty()) frame.wait(2000);
    times.push_back(double(timer.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    QTest::qWait(40);  // the frames of the change are drawn before the next key
    root.executor.runUntilIdle();
    state.ResumeTiming();
  }
  if (!floor && !root.ask.people().empty()) state.counters["people_listed"] = double(root.ask.people().size());
  state.counters["median_ms"] = median(times);
  keyMedians.push_back(median(times));
  if (keyMedians.size() == 2) state.counters["ratio_to_floor"] = keyMedians[1] / keyMedians[0];
}

void BM_IdleBarWithoutGlimmer(benchmark::State& state) { idleBar(state, false); }
void BM_IdleBarWithGlimmer(benchmark::State& state) { idleBar(state, true); }
void BM_KeyToFrameBareTextEdit(benchmark::State& state) { keyToFrame(state, true); }
void BM_KeyToFrameMessageMode(benchmark::State& state) { keyToFrame(state, false); }

}  // namespace

BENCHMARK(BM_IdleBarWithoutGlimmer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IdleBarWithGlimmer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeyToFrameBareTextEdit)->Iterations(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeyToFrameMessageMode)->Iterations(60)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
