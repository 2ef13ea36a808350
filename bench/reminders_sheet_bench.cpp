// The reminders list sheet's view model over 1,000 reminders: built with its sections and lines
// published, then a reload that changes one reminder (time, allocations and row signals per
// call); against the agenda rules alone over the same groups (sections and days: the floor).
// Allocations are counted by replacing operator new.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"

#include <chrono>
#include <memory>
#include <string>

#include "api/epoch_milliseconds.h"
#include "surfaces/reminders/reminder_rules.h"
#include "surfaces/reminders/reminders_agenda_rules.h"
#include "ui/design/design_test_kit.h"
#include "ui/reminders/card_world.h"
#include "ui/reminders/reminders_list_sheet_view_model.h"

namespace {

using namespace vorn;
using namespace std::chrono;
using vorn::ui::testing::CardWorld;

// Measures the sheet's view model in two situations, and the plain rules under it, on one fixed
// set of groups. The floor calls the rules directly; the build bench makes a new sheet each
// iteration and clears it away with timing paused. The reload bench keeps one sheet alive, assigns
// new groups to the world's reminders and runs the executor until idle, so that the sheet's
// reaction falls inside the timed stretch. Each allocation count is a difference of two counter
// readings, averaged by report(). The file has its own main because the benchmarks run inside a
// QCoreApplication.
api::ReminderItem item(int i, design::Instant at, std::string state) {
  api::ReminderItem r = CardWorld::nudge("rem-" + std::to_string(i));
  r.title = "Pay invoice " + std::to_string(1000 - i);
  r.kind = api::ReminderKind(i % 4 == 0 ? "nudge" : "note");
  r.state = api::ReminderState(std::move(state));
  r.fireAt = epochMilliseconds(at);
  return r;
}

// 1,000 reminders over the six groups, around Monday 5 January 2026 12:00 in Berlin.
client::ReminderGroups groups() {
  const auto now = CardWorld::at(5, 12);
  client::ReminderGroups g;
  for (int i = 0; i < 1000; ++i) {
    const auto offset = minutes((i * 37) % (60 * 24 * 14));
    switch (i % 6) {
      case 0: g.now.push_back(item(i, now - minutes(i % 30), "due")); break;
      case 1: g.today.push_back(item(i, now + minutes(i % 600), "scheduled")); break;
      case 2: g.soon.push_back(item(i, now + hours(20) + offset / 14, "scheduled")); break;
      case 3: g.later.push_back(item(i, now + hours(48) + offset, "scheduled")); break;
      case 4: g.missed.push_back(item(i, now - hours(1) - offset / 7, "missed")); break;
      // All done reminders share one instant, three hours back, so time alone cannot order them.
      default: g.done.push_back(item(i, now - hours(3), "done")); break;
    }
  }
  return g;
}

// Both totals are divided by the iterations as doubles, so 3 signals over 2 calls read 1.5. Call
// it after the loop, when the count of iterations is complete.
void report(benchmark::State& state, std::size_t spent, std::size_t signals) {
  const auto calls = static_cast<double>(state.iterations());
  state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(spent) / calls);
  state.counters["row_signals/call"] = benchmark::Counter(static_cast<double>(signals) / calls);
}

struct World {
  ui::testing::DesignTestKit kit;
  // Takes the executor and clock from kit, so kit must be declared first; it is then also
  // destroyed last.
  CardWorld world{kit.executor, kit.clock};
};

void BM_AgendaRulesFloor(benchmark::State& state) {
  World w;
  const auto g = groups();
  const auto formatter = w.world.reader.formatter();
  std::size_t spent = 0;
  for (auto _ : state) {
    const auto before = bench::allocations.load();
    auto sections = surfaces::reminders::ReminderRules::sections(g, {});
    auto days = surfaces::reminders::RemindersAgendaRules::days(std::move(sections), formatter);
    benchmark::DoNotOptimize(days);
    spent += bench::allocations.load() - before;
  }
  report(state, spent, 0);
}

void BM_SheetBuilt(benchmark::State& state) {
  World w;
  w.world.reminders.groups = groups();
  std::size_t spent = 0;
  for (auto _ : state) {
    const auto before = bench::allocations.load();
    auto sheet = std::make_unique<ui::RemindersListSheetViewModel>(
        w.world.context, w.world.reader, surfaces::reminders::ReminderNotices::from(nullptr, nullptr), nullptr);
    benchmark::DoNotOptimize(sheet->lines()->rowCount());
    spent += bench::allocations.load() - before;
    state.PauseTiming();
    // The sheet goes first, then whatever is still queued runs, so the next build starts with an
    // idle executor.
    sheet.reset();
    w.kit.executor.runUntilIdle();
    state.ResumeTiming();
  }
  report(state, spent, 0);
}

void BM_SheetReloadChangingOne(benchmark::State& state) {
  World w;
  auto g = groups();
  w.world.reminders.groups = g;
  ui::RemindersListSheetViewModel sheet(w.world.context, w.world.reader,
                                        surfaces::reminders::ReminderNotices::from(nullptr, nullptr), nullptr);
  // Finishes the work left from building the sheet before the signals are connected, so
  // row_signals counts the reloads only.
  w.kit.executor.runUntilIdle();
  std::size_t signals = 0;
  auto* lines = sheet.lines();
  // As a view that has read every row: the list then tells it which rows changed.
  for (int i = 0; i < lines->rowCount(); ++i) benchmark::DoNotOptimize(lines->data(lines->index(i), Qt::UserRole));
  // Counts signals, not rows: one dataChanged over three rows adds 1.
  auto count = [&signals] { ++signals; };
  QObject::connect(lines, &QAbstractItemModel::dataChanged, count);
  QObject::connect(lines, &QAbstractItemModel::rowsInserted, count);
  QObject::connect(lines, &QAbstractItemModel::rowsRemoved, count);
  QObject::connect(lines, &QAbstractItemModel::rowsMoved, count);
  QObject::connect(lines, &QAbstractItemModel::modelReset, count);
  std::size_t spent = 0;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // today[5] is the reminder with i = 31. The round number makes its title new each time, while
    // fireAt stays, so its place by time does not change.
    g.today[5].title = "Pay invoice, round " + std::to_string(++round);
    // Copied while timing is paused and before the counter is read, so the reload pays only for
    // the move and what follows.
    auto next = g;
    state.ResumeTiming();
    const auto before = bench::allocations.load();
    w.world.reminders.groups = std::move(next);
    w.kit.executor.runUntilIdle();  // the sheet hears of the change on the executor
    spent += bench::allocations.load() - before;
  }
  report(state, spent, signals);
}

}  // namespace

BENCHMARK(BM_AgendaRulesFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetBuilt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetReloadChangingOne)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
