// RecordListModel::publish with 3,000 keyed rows: into an empty model, with one row inserted at
// the top, and re-sorted; and a view's reading of every role of every row.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
