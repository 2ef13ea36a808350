// RecordListModel::publish of keyed rows, every change at 3,000, 9,000 and 30,000 rows, each
// twice: the model alone (Publish/<change>/<rows>), and with a ListView on an X server (run under
// xvfb-run) timed from the publish to the swap (View/<change>/<rows>); the view's delegate is the
// app's loop card, each row's card view model made beforehand from a loop as the service sends it. The changes: into an empty
// list, unchanged (the model alone: it draws nothing), one row inserted at the top, one row
// removed (the floor of a change), re-sorted,
// every other row removed and every other row added back. Beside them, a view's reading of every
// role of every row. Frames report their median and 95th percentile as counters (milliseconds);
// the model cases report rows, so growth with the rows reads off one run.

#include <benchmark/benchmark.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/frame_tail.h"
#include "support/loop_overview.h"
#include "ui/bridge/record_list_model.h"
#include "ui/design/design_test_kit.h"
#include "ui/loops/loop_card_view_model.h"
#include "vorn_qml_plugins.h"

namespace {

using vorn::ui::ListRole;
using vorn::ui::RecordListModel;

struct Row {
  std::string id;
  std::string title;
  std::string subtitle;
  int order = 0;
  bool unread = false;
  vorn::ui::LoopCardViewModel* card = nullptr;  // the view's rows only
  friend bool operator==(const Row&, const Row&) = default;
};

constexpr int kSizes[] = {3000, 9000, 30000};

std::vector<ListRole<Row>> roles() {
  return {
      {"rowId", [](const Row& r) { return QVariant(QString::fromStdString(r.id)); }},
      {"title", [](const Row& r) { return QVariant(QString::fromStdString(r.title)); }},
      {"subtitle", [](const Row& r) { return QVariant(QString::fromStdString(r.subtitle)); }},
      {"order", [](const Row& r) { return QVariant(r.order); }},
      {"unread", [](const Row& r) { return QVariant(r.unread); }},
      {"card", [](const Row& r) { return QVariant::fromValue(r.card); }},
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
                       "Waiting on a reply since last week", id, id % 3 == 0, nullptr});
  }
  return rows;
}

void BM_ReadEveryRole(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto model = makeModel();
  model.publish(sampleRows(count));
  const auto roleCount = model.roleNames().size();
  for (auto _ : state) {
    for (int row = 0; row < model.rowCount(); ++row) {
      const auto index = model.index(row, 0);
      for (int role = 0; role < roleCount; ++role) benchmark::DoNotOptimize(model.data(index, Qt::UserRole + role));
    }
  }
  state.SetItemsProcessed(state.iterations() * count * roleCount);
}
std::vector<Row> everyOther(const std::vector<Row>& rows) {
  std::vector<Row> kept;
  for (std::size_t i = 0; i < rows.size(); i += 2) kept.push_back(rows[i]);
  return kept;
}

// A change: the rows before it and after it, for a count of rows.
struct Change {
  const char* name;
  std::pair<std::vector<Row>, std::vector<Row>> (*make)(int rows);
};

const Change kChanges[] = {
    {"Fresh", [](int n) { return std::pair{std::vector<Row>{}, sampleRows(n)}; }},
    {"Unchanged", [](int n) { return std::pair{sampleRows(n), sampleRows(n)}; }},
    {"OneInsertedAtTop",
     [](int n) {
       auto rows = sampleRows(n);
       auto withNew = sampleRows(1, n);
       withNew.insert(withNew.end(), rows.begin(), rows.end());
       return std::pair{rows, withNew};
     }},
    {"OneRowRemoved",
     [](int n) {
       auto rows = sampleRows(n);
       auto less = rows;
       less.erase(less.begin() + static_cast<std::ptrdiff_t>(less.size() / 2));
       return std::pair{rows, less};
     }},
    {"Resorted",
     [](int n) {
       auto rows = sampleRows(n);
       auto shuffled = rows;
       std::mt19937 random(7);
       std::shuffle(shuffled.begin(), shuffled.end(), random);
       return std::pair{rows, shuffled};
     }},
    {"EveryOtherRowRemoved",
     [](int n) {
       auto rows = sampleRows(n);
       return std::pair{rows, everyOther(rows)};
     }},
    {"EveryOtherRowAdded",
     [](int n) {
       auto rows = sampleRows(n);
       return std::pair{everyOther(rows), rows};
     }},
};

// The model alone: each iteration publishes `from` untimed, then times the publish of `to`.
void publishChange(benchmark::State& state, const Change& change) {
  const auto [from, to] = change.make(static_cast<int>(state.range(0)));
  auto model = makeModel();
  for (auto _ : state) {
    state.PauseTiming();
    model.publish(from);
    state.ResumeTiming();
    model.publish(to);
    benchmark::DoNotOptimize(model.rowCount());
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
}

const char* kList = R"(import QtQuick
import Vorn.Loops
ListView {
  width: 620; height: 900; spacing: 12
  delegate: LoopCard { width: ListView.view.width }
})";

// One loop card view model for each row id of a change (ids 0 to rows), as the column makes them.
struct Cards {
  std::vector<std::unique_ptr<vorn::ui::LoopCardViewModel>> byId;
  explicit Cards(int rows) {
    using namespace vorn;
    const auto now = std::chrono::system_clock::time_point(std::chrono::milliseconds(1767603600000));
    const design::WhenFormatter when{now, design::Calendar("UTC"), true};
    const PlainReads reads;
    for (int id = 0; id <= rows; ++id) {
      auto card = std::make_unique<ui::LoopCardViewModel>(ui::LoopCardViewModel::Parts{});
      card->update(bench::appRow(id, -1), ui::LoopCardViewModel::Style::card, std::nullopt, id == 0, now, when, reads);
      byId.push_back(std::move(card));
    }
  }
  std::vector<Row> with(std::vector<Row> rows) const {
    for (auto& row : rows) row.card = byId.at(static_cast<std::size_t>(row.order)).get();
    return rows;
  }
};

// Shows a ListView over `model`; each iteration publishes `from` untimed and waits for its frame,
// then times `to` from the publish to the swap.
void viewFrames(benchmark::State& state, const std::vector<Row>& from, const std::vector<Row>& to) {
  auto model = makeModel();
  model.publish(from);
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(":/qt/qml"));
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


void viewChange(benchmark::State& state, const Change& change) {
  vorn::ui::testing::DesignTestKit kit;
  const int rows = static_cast<int>(state.range(0));
  const Cards cards(rows);
  const auto [from, to] = change.make(rows);
  viewFrames(state, cards.with(from), cards.with(to));
  state.counters["rows"] = static_cast<double>(state.range(0));
}

[[maybe_unused]] const bool registered = [] {
  for (const auto& change : kChanges) {
    for (int rows : kSizes) {
      benchmark::RegisterBenchmark((std::string("Publish/") + change.name).c_str(), publishChange, change)
          ->Arg(rows)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  for (const auto& change : kChanges) {
    // An unchanged publish signals nothing, so the view draws no frame: the model case times it.
    if (std::string_view(change.name) == "Unchanged") continue;
    for (int rows : kSizes) {
      benchmark::RegisterBenchmark((std::string("View/") + change.name).c_str(), viewChange, change)
          ->Arg(rows)
          ->UseManualTime()
          ->Iterations(30)
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (int rows : kSizes) benchmark::RegisterBenchmark("ReadEveryRole", BM_ReadEveryRole)->Arg(rows)->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
