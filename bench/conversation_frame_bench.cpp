// Frames while an answer streams: 400 deltas into the newest of 60 turns of the transcript,
// against the same deltas appended to plain Texts, one a line, only the last one growing (the
// floor), on an X server (run under
// xvfb-run, QSG_RENDER_LOOP=basic). Each iteration adds one delta and waits for the frame it
// causes; the manual time is the frame's, from the delta to the swap. The median and the 95th
// percentile of the 400 frames are reported as counters (milliseconds), and beside them the
// process's CPU time per frame (all its threads), which the machine's load does not inflate as
// it does the wall time.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "support/scroll_frames.h"
#include "ui/conversation/conversation_test_root.h"
#include "vorn_qml_plugins.h"

namespace {

using namespace vorn;
using namespace std::chrono_literals;
using Root = ui::testing::ConversationTestRoot;
using Turn = state::ChatStore::Turn;

constexpr int kTurns = 60;
constexpr int kDeltas = 400;

const char* kTranscript = R"(import QtQuick
import Vorn.Conversation
Item {
  required property ConversationViewModel conversation
  width: 760; height: 900
  ConversationView { anchors.fill: parent; conversation: parent.conversation }
})";

// The floor: the answer's lines as plain Texts in a column, only the last one growing, as the
// least a view that shows the streamed words must lay out per delta.
const char* kPlain = R"(import QtQuick
Item {
  width: 760; height: 900
  Column { objectName: "plain"; x: 24; width: 712 }
})";

const char* kPlainLine = R"(import QtQuick
Text { width: 712; wrapMode: Text.Wrap; textFormat: Text.PlainText; color: "#f2f2f5"; font.pointSize: 13 })";

// Word by word, with the answer's markdown, links and an emoji now and then.
std::string delta(int i) {
  std::string out;
  switch (i % 8) {
    case 0: out = " **rent**"; break;
    case 3: out = " https://www.example.org/r"; break;
    case 5: out = "\n- item "; break;
    case 7: out = " \xF0\x9F\x91\x8D"; break;
    default: out = " word"; break;
  }
  if (i % 8 != 0 && i % 8 != 7) out.append(std::to_string(i));
  return out;
}

std::vector<Turn> history(Root::Instant now) {
  std::vector<Turn> turns;
  for (int i = 0; i < kTurns; ++i) {
    std::string n = std::to_string(i);
    std::string question = "Question ";
    question.append(n);
    std::string answer = "Answer ";
    answer.append(n).append(" with *some* words.\n\n- one\n- two\n\nSee https://example.org");
    std::string id = "t";
    id.append(n);
    turns.push_back(Root::answered(id, now - std::chrono::minutes(kTurns - i), question, answer));
  }
  turns.back().isAnswering = true;
  turns.back().text = "The deposit is";
  turns.back().response.reset();
  return turns;
}

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <typename Step>
void stream(benchmark::State& state, QQuickView& view, Step step) {
  QSignalSpy frames(&view, &QQuickWindow::frameSwapped);
  frames.wait(5000);
  std::vector<double> times;
  std::vector<double> cpu;
  int i = 0;
  for (auto _ : state) {
    const double before = processCpuSeconds();
    if (!bench::timeFrame(state, frames, times, [&] { step(i++); })) return;
    cpu.push_back(processCpuSeconds() - before);
  }
  bench::reportFrameTail(state, std::move(times));
  if (cpu.empty()) return;
  std::sort(cpu.begin(), cpu.end());
  state.counters["cpu_median_ms"] = cpu[cpu.size() / 2] * 1e3;
  state.counters["cpu_p95_ms"] = cpu[std::min(cpu.size() - 1, cpu.size() * 95 / 100)] * 1e3;
}

void BM_DeltasIntoPlainTextFloor(benchmark::State& state) {
  QQuickView view;
  if (!bench::showFloor(state, view, kPlain, QSize(760, 900))) return;
  auto* column = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("plain"));
  QQmlComponent line(view.engine());
  line.setData(kPlainLine, QUrl(QStringLiteral("qrc:/bench/PlainLine.qml")));
  std::string words = "The deposit is";
  QQuickItem* last = nullptr;
  const auto newLine = [&] {
    last = qobject_cast<QQuickItem*>(line.create());
    if (!last) return;
    last->setParent(column);
    last->setParentItem(column);
  };
  newLine();
  if (!last) {
    state.SkipWithError(line.errorString().toStdString().c_str());
    return;
  }
  stream(state, view, [&](int i) {
    std::string piece = delta(i);
    if (const auto at = piece.find('\n'); at != std::string::npos) {
      words += piece.substr(0, at);
      last->setProperty("text", QString::fromStdString(words));
      newLine();
      words = piece.substr(at + 1);
    } else {
      words += piece;
    }
    last->setProperty("text", QString::fromStdString(words));
  });
}
BENCHMARK(BM_DeltasIntoPlainTextFloor)->UseManualTime()->Iterations(kDeltas)->Unit(benchmark::kMillisecond);

void BM_DeltasIntoTranscript(benchmark::State& state) {
  Root r;
  r.settle();
  r.chat.turns = history(r.clock.wallNow());
  r.settle();
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
  QQmlComponent component(view.engine());
  component.setData(kTranscript, QUrl(QStringLiteral("qrc:/bench/Transcript.qml")));
  QObject* root = component.createWithInitialProperties({{QStringLiteral("conversation"), QVariant::fromValue(&r.transcript)}});
  if (!root) {
    state.SkipWithError(component.errorString().toStdString().c_str());
    return;
  }
  view.setContent(QUrl(), &component, root);
  view.resize(760, 900);
  view.show();
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    r.settle();
  }
  stream(state, view, [&](int i) {
    std::string more = delta(i);
    r.chat.turns.modify([&](std::vector<Turn>& turns) { turns.back().text += more; });
    r.settle();  // the row's change and the follow-up scroll, posted to the executor
  });
}
BENCHMARK(BM_DeltasIntoTranscript)->UseManualTime()->Iterations(kDeltas)->Unit(benchmark::kMillisecond);

}  // namespace
