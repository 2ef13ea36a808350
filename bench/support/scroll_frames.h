// Frame timing shared by the frame benches: a plain floor shown from QML text, the sample
// overview of many loops, the scroll itself (each iteration moves the list and times the frame
// from the move to the swap), reporting the frames' median and 95th percentile.

#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QSize>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "state/items/loop_rows.h"
#include "frame_tail.h"
#include "support/client_scripted_api.h"

namespace vorn::bench {

// Shows `qml` in `view` at `size`; false, with the benchmark skipped, when it does not load. A
// local URL: under a remote one the imports load asynchronously and the component is not ready
// when it is created.
inline bool showFloor(benchmark::State& state, QQuickView& view, const char* qml, QSize size) {
  auto* component = new QQmlComponent(view.engine(), &view);
  component->setData(qml, QUrl(QStringLiteral("qrc:/bench/Plain.qml")));
  QObject* root = component->create();
  if (!root) {
    state.SkipWithError(component->errorString().toStdString().c_str());
    return false;
  }
  view.setContent(QUrl(), component, root);
  view.resize(size);
  view.show();
  return true;
}

// The overview body of `count` open loops waiting on the user, each with what a card shows: a
// due time (some within the hour), the reason, why now, a status line, the account, the message
// it answers, the evidence and its stakes; a third are group threads.
inline std::string loopsOverview(int count) {
  constexpr std::int64_t morning = 1767603600000;  // 2026-01-05 09:00 UTC, the manual clock's start
  std::vector<api::CommitmentRow> rows;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    auto row = testing::loopRow("loop-" + n, "you");
    row.title = "Send the signed lease to the agent " + n;
    row.chatName = "Ana Lima";
    row.reason = "She asked on Monday.";
    row.whyNowText = "The agent needs it before the viewing";
    row.statusLine = "Due " + std::string(i % 2 ? "today" : "Friday");
    row.accountLabel = "Work";
    row.stakes = "The flat goes to the next tenant";
    row.attentionScore = 100 - i % 100;
    row.importance = api::Importance::Case::high;
    row.targetAt = morning + (i % 5 == 0 ? 1800000 : 86400000 * (1 + i % 6));
    row.timing = api::LoopTiming{.ageDays = i % 9, .state = "fresh", .targetAt = row.targetAt};
    row.replyTo = api::LoopReplyTo{.eventId = "evt-" + n, .mentions = {}, .sender = "Ana Lima",
                                   .senderHandle = "491511234567@s.whatsapp.net", .speaker = api::Speaker::Case::them,
                                   .text = "Could you send me the signed lease today?", .timestamp = morning - 3600000};
    row.evidence = {api::LoopEvidence{.eventId = "evt-" + n, .mentions = {}, .sender = "Ana Lima",
                                      .senderHandle = "491511234567@s.whatsapp.net", .source = "whatsapp",
                                      .speaker = api::Speaker::Case::them, .text = "Could you send me the signed lease today?",
                                      .timestamp = morning - 3600000}};
    if (i % 3 == 0) row.groupName = "Flat share";
    rows.push_back(std::move(row));
  }
  return testing::overviewBody(rows);
}

// Scrolls the list named `list` (the root or one of its children) by `step` each iteration.
inline void scrollFrames(benchmark::State& state, QQuickView& view, const QString& name, qreal step) {
  auto* list = view.rootObject()->objectName() == name ? view.rootObject()
                                                       : view.rootObject()->findChild<QQuickItem*>(name);
  if (!list) {
    state.SkipWithError("no list");
    return;
  }
  QSignalSpy frames(&view, &QQuickWindow::frameSwapped);
  frames.wait(5000);
  std::vector<double> times;
  qreal y = 0;
  for (auto _ : state) {
    if (!timeFrame(state, frames, times, [&] { list->setProperty("contentY", y += step); })) return;
  }
  reportFrameTail(state, std::move(times));
}

// Scrolls the list by `step` for `frames` frames in each iteration, a fling's worth; the manual
// time is the whole stretch's, from the first move to the last swap.
inline void scrollStretches(benchmark::State& state, QQuickView& view, const QString& name, qreal step, int frames) {
  auto* list = view.rootObject()->objectName() == name ? view.rootObject()
                                                       : view.rootObject()->findChild<QQuickItem*>(name);
  if (!list) {
    state.SkipWithError("no list");
    return;
  }
  QSignalSpy swaps(&view, &QQuickWindow::frameSwapped);
  swaps.wait(5000);
  qreal y = 0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
      swaps.clear();
      list->setProperty("contentY", y += step);
      if (!swaps.wait(5000)) {
        state.SkipWithError("no frame");
        return;
      }
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
  }
  state.counters["frames"] = frames;
}

}  // namespace vorn::bench
