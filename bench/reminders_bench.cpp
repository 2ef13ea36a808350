// The reminders agenda on every store change and every minute: sections, next, without, days and
// today-and-later over 2,000 reminders, then time, meta and soon of each shown reminder; and the
// later choices over 50 presets. The floor copies the reminders and orders them by time alone.
// Reports time and allocations per call; allocations are counted by replacing operator new.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"

#include <chrono>
#include <string>
#include <vector>

#include "api/epoch_milliseconds.h"
#include "surfaces/reminders/reminder_rules.h"
#include "surfaces/reminders/reminders_agenda_rules.h"

namespace {

using namespace vorn;
using namespace vorn::surfaces::reminders;
using namespace std::chrono;

// Times the agenda rules on data pinned to one instant in Berlin, so each run orders and words the
// same reminders. groups() deals 2,000 of them into five lists, and the floor and the pipeline
// each build that set once, before their loop. Within an iteration the pipeline hands its result
// on by move, from sections to rest to days to shown. Each bench adds up what the shared
// allocation counter gained per iteration, and report() turns the sum into an average.
const design::Calendar berlin("Europe/Berlin");
// Must stay below berlin: objects at namespace scope in one file are initialized in order of
// declaration, and this one calls berlin.
const design::Instant now = *berlin.date(2026, 1, 14, 9, 30);

api::ReminderItem item(int i, design::Instant at, std::string state) {
  api::ReminderItem r;
  r.id = "rem-" + std::to_string(i);
  r.title = i % 3 == 0 ? "Caf\u00E9 with Ana" : "Pay invoice " + std::to_string(2000 - i);
  r.kind = api::ReminderKind(i % 4 == 0 ? "nudge" : "note");
  // groups() also switches on i % 5, so the reader origin falls on the due reminders only.
  r.origin = api::ReminderOrigin(i % 5 == 0 ? "reader" : "chat");
  r.state = api::ReminderState(std::move(state));
  r.who.name = i % 2 == 0 ? std::optional<std::string>("Ana Lima") : std::nullopt;
  r.fireAt = epochMilliseconds(at);
  return r;
}

client::ReminderGroups groups() {
  client::ReminderGroups g;
  for (int i = 0; i < 2000; ++i) {
    // Steps of 37 minutes wrap at 14 days (20,160 minutes), so the later list is not built in time
    // order: i = 543 gives 20,091, but i = 548 gives 20,276 - 20,160 = 116.
    const auto offset = minutes((i * 37) % (60 * 24 * 14));
    switch (i % 5) {
      case 0: g.now.push_back(item(i, now - minutes(i % 30), "due")); break;
      case 1: g.today.push_back(item(i, now + minutes(i % 600), "scheduled")); break;
      // Whole-minute division squeezes the 14 days to under 24 hours, so these fall from 20 to
      // under 44 hours ahead, short of the later list's 48.
      case 2: g.soon.push_back(item(i, now + hours(20) + offset / 14, "scheduled")); break;
      case 3: g.later.push_back(item(i, now + hours(48) + offset, "scheduled")); break;
      default: g.missed.push_back(item(i, now - hours(1) - offset / 7, "missed")); break;
    }
  }
  return g;
}

void report(benchmark::State& state, std::size_t spent) {
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(spent) / static_cast<double>(state.iterations()));
}

void BM_CopyAndOrderOnly(benchmark::State& state) {
  const auto g = groups();
  std::size_t spent = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocations.load();
    // g is const and copied afresh here, so each pass sorts unsorted input and the copy is part of
    // the cost.
    Reminders all = g.now;
    for (const auto* list : {&g.today, &g.soon, &g.later, &g.missed}) all.insert(all.end(), list->begin(), list->end());
    auto sorted = ReminderRules::byTime(std::move(all));
    benchmark::DoNotOptimize(sorted);
    spent += bench::allocations.load() - before;
  }
  report(state, spent);
}
BENCHMARK(BM_CopyAndOrderOnly);

void BM_AgendaPipeline(benchmark::State& state) {
  const auto g = groups();
  const design::WhenFormatter when{now, berlin, true};
  std::size_t spent = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocations.load();
    auto sections = ReminderRules::sections(g, {});
    auto next = RemindersAgendaRules::next(sections);
    auto rest =
        RemindersAgendaRules::sections(std::move(sections), next ? std::optional<std::string>(next->id) : std::nullopt);
    auto days = RemindersAgendaRules::days(std::move(rest), when);
    auto shown = RemindersAgendaRules::todayAndLater(std::move(days));
    std::size_t words = 0;
    for (const auto& day : shown.shown) {
      for (const auto& r : day.items) {
        words += RemindersAgendaRules::time(r, when).size();
        words += RemindersAgendaRules::meta(r, "en_US").value_or("").size();
        words += RemindersAgendaRules::soon(r, when).size();
      }
    }
    benchmark::DoNotOptimize(words);
    benchmark::DoNotOptimize(shown);
    spent += bench::allocations.load() - before;
  }
  report(state, spent);
}
BENCHMARK(BM_AgendaPipeline);

void BM_LaterChoices(benchmark::State& state) {
  std::vector<api::ReminderPreset> presets;
  for (int i = 0; i < 50; ++i) {
    // Latest first: i = 0 lies 2,250 minutes ahead and i = 49 only 45. The ids repeat after 20, so
    // p0 comes three times.
    presets.push_back({epochMilliseconds(now + minutes(45 * (50 - i))), "p" + std::to_string(i % 20), "Preset"});
  }
  const state::SleepHours sleep;
  std::size_t spent = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocations.load();
    auto choices = ReminderRules::laterChoices(presets, now, berlin, sleep);
    benchmark::DoNotOptimize(choices);
    spent += bench::allocations.load() - before;
  }
  report(state, spent);
}
BENCHMARK(BM_LaterChoices);

}  // namespace

BENCHMARK_MAIN();
