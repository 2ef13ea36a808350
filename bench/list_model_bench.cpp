// RecordListModel::publish with 3,000 keyed rows: into an empty model, with one row inserted at
// the top, re-sorted, and with every other row removed (3,000 and 30,000 rows); a view's reading
// of every role of every row; and, with a ListView on an X server (run under xvfb-run), the frame
// of a scattered change (every other row removed, or added back), of a fresh list, of one row
// inserted at the top and of a re-sort, from the publish to the swap, against the frame of one
// row removed (the floor). Frames report their median and 95th
// percentile as counters (milliseconds).

#include <benchmark/benchmark.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/frame_tail.h"
#include "ui/bridge/record_list_model.h"

namespace {

using vorn::ui::ListRole;
using vorn::ui::RecordListModel;

struct Row {
  std::string id;
  std::string title;
  std::string subtitle;
  int order = 0;
  bool unread = false;
  friend bool operator==(const Row&, const Row&) = default;
};

constexpr int kRows = 3000;

std::vector<ListRole<Row>> roles() {
  return {
      {"rowId", [](const Row& r) { return QVariant(QString::fromStdString(r.id)); }},
      {"title", [](const Row& r) { return QVariant(QString::fromStdString(r.title)); }},
      {"subtitle", [](const Row& r) { return QVariant(QString::fromStdString(r.subtitle)); }},
      {"order", [](const Row& r) { return QVariant(r.order); }},
      {"unread", [](const Row& r) { return QVariant(r.unread); }},
  };
}

RecordListModel<Row> makeModel() {
  return RecordListModel<Row>(roles(), [](const Row& r) { return r.id; });
}

std::vector<Row> sampleRows(int count, int firstId = 0) {
  std::vector<Row> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int id = firstId + i;
    rows.push_back(Row{"loop-" + std::to_string(id), "Follow up on the proposal number " + std::to_string(id),
                       "Waiting on a reply since last week", id, id % 3 == 0});
  }
  return rows;
}

void BM_PublishFresh(benchmark::State& state) {
  const auto rows = sampleRows(kRows);
  for (auto _ : state) {
    auto model = makeModel();
    model.publish(rows);
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_PublishFresh)->Unit(benchmark::kMicrosecond);

void BM_PublishOneInsertedAtTop(benchmark::State& state) {
  const auto rows = sampleRows(kRows);
  auto withNew = sampleRows(1, kRows);
  withNew.insert(withNew.end(), rows.begin(), rows.end());
  auto model = makeModel();
  for (auto _ : state) {
    state.PauseTiming();
    model.publish(rows);
    state.ResumeTiming();
    model.publish(withNew);
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_PublishOneInsertedAtTop)->Unit(benchmark::kMicrosecond);

void BM_PublishResorted(benchmark::State& state) {
  const auto rows = sampleRows(kRows);
  auto shuffled = rows;
  std::mt19937 random(7);
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  auto model = makeModel();
  for (auto _ : state) {
    state.PauseTiming();
    model.publish(rows);
    state.ResumeTiming();
    model.publish(shuffled);
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_PublishResorted)->Unit(benchmark::kMicrosecond);

void BM_PublishUnchanged(benchmark::State& state) {
  const auto rows = sampleRows(kRows);
  auto model = makeModel();
  model.publish(rows);
  for (auto _ : state) {
    model.publish(rows);
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_PublishUnchanged)->Unit(benchmark::kMicrosecond);

void BM_ReadEveryRole(benchmark::State& state) {
  auto model = makeModel();
  model.publish(sampleRows(kRows));
  const auto roleCount = model.roleNames().size();
  for (auto _ : state) {
    for (int row = 0; row < model.rowCount(); ++row) {
      const auto index = model.index(row, 0);
      for (int role = 0; role < roleCount; ++role) benchmark::DoNotOptimize(model.data(index, Qt::UserRole + role));
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows * roleCount);
}
BENCHMARK(BM_ReadEveryRole)->Unit(benchmark::kMicrosecond);

std::vector<Row> everyOther(const std::vector<Row>& rows) {
  std::vector<Row> kept;
  for (std::size_t i = 0; i < rows.size(); i += 2) kept.push_back(rows[i]);
  return kept;
}

void BM_PublishEveryOtherRowRemoved(benchmark::State& state) {
  const auto rows = sampleRows(static_cast<int>(state.range(0)));
  const auto half = everyOther(rows);
  auto model = makeModel();
  for (auto _ : state) {
    state.PauseTiming();
    model.publish(rows);
    state.ResumeTiming();
    model.publish(half);
    benchmark::DoNotOptimize(model.rowCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PublishEveryOtherRowRemoved)->Arg(kRows)->Arg(10 * kRows)->Unit(benchmark::kMicrosecond);

const char* kList = R"(import QtQuick
ListView {
  width: 620; height: 900
  delegate: Text { required property string title; required property bool unread
    width: 620; height: 30; text: title; color: unread ? "#f2f2f5" : "#a0a0a8" }
})";

// Shows a ListView over `model`; each iteration publishes `from` untimed and waits for its frame,
// then times `to` from the publish to the swap.
void viewFrames(benchmark::State& state, const std::vector<Row>& from, const std::vector<Row>& to) {
  auto model = makeModel();
  model.publish(from);
  QQuickView view;
  QQmlComponent component(view.engine());
  component.setData(kList, QUrl(QStringLiteral("qrc:/bench/List.qml")));
  QObject* root = component.create();
  if (!root) {
    state.SkipWithError(component.errorString().toStdString().c_str());
    return;
  }
  root->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
  view.setContent(QUrl(), &component, root);
  view.resize(620, 900);
  view.show();
  QSignalSpy frames(&view, &QQuickWindow::frameSwapped);
  frames.wait(5000);
  std::vector<double> times;
  for (auto _ : state) {
    model.publish(from);
    frames.clear();
    frames.wait(5000);
    if (!vorn::bench::timeFrame(state, frames, times, [&] { model.publish(to); })) return;
  }
  vorn::bench::reportFrameTail(state, std::move(times));
}

void BM_ViewOneRowRemovedFloor(benchmark::State& state) {
  const auto rows = sampleRows(static_cast<int>(state.range(0)));
  auto less = rows;
  less.erase(less.begin() + static_cast<std::ptrdiff_t>(less.size() / 2));
  viewFrames(state, rows, less);
}
BENCHMARK(BM_ViewOneRowRemovedFloor)->Arg(kRows)->Arg(10 * kRows)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_ViewEveryOtherRowRemoved(benchmark::State& state) {
  const auto rows = sampleRows(static_cast<int>(state.range(0)));
  viewFrames(state, rows, everyOther(rows));
}
BENCHMARK(BM_ViewEveryOtherRowRemoved)->Arg(kRows)->Arg(10 * kRows)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_ViewEveryOtherRowAdded(benchmark::State& state) {
  const auto rows = sampleRows(static_cast<int>(state.range(0)));
  viewFrames(state, everyOther(rows), rows);
}
BENCHMARK(BM_ViewEveryOtherRowAdded)->Arg(kRows)->Arg(10 * kRows)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

// What the model-only cases above time, with the view drawing the result: the rows into an
// empty list, one row inserted at the top, the rows re-sorted.
void BM_ViewFresh(benchmark::State& state) {
  viewFrames(state, {}, sampleRows(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ViewFresh)->Arg(kRows)->Arg(10 * kRows)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_ViewOneInsertedAtTop(benchmark::State& state) {
  const auto rows = sampleRows(static_cast<int>(state.range(0)));
  auto withNew = sampleRows(1, static_cast<int>(rows.size()));
  withNew.insert(withNew.end(), rows.begin(), rows.end());
  viewFrames(state, rows, withNew);
}
BENCHMARK(BM_ViewOneInsertedAtTop)->Arg(kRows)->Arg(10 * kRows)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_ViewResorted(benchmark::State& state) {
  const auto rows = sampleRows(static_cast<int>(state.range(0)));
  auto shuffled = rows;
  std::mt19937 random(7);
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  viewFrames(state, rows, shuffled);
}
BENCHMARK(BM_ViewResorted)->Arg(kRows)->Arg(10 * kRows)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
