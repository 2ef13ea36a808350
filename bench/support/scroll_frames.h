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

#include <string>
#include <vector>

#include "state/loop_rows.h"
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

// The overview body of `count` open loops waiting on the user.
inline std::string loopsOverview(int count) {
  std::vector<api::CommitmentRow> rows;
  for (int i = 0; i < count; ++i) {
    auto row = testing::loopRow("loop-" + std::to_string(i), "you");
    row.title = "Send the signed lease to the agent " + std::to_string(i);
    row.chatName = "Ana Lima";
    row.reason = "She asked on Monday.";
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

}  // namespace vorn::bench
