// The people list over 2,000 contacts: one search keystroke from the query change to the rows
// published, against computing the sections alone.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QObject>

#include <string>
#include <vector>

#include "platform/collation.h"
#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/contacts/contacts_store.h"
#include "state/root/toast_queue.h"
#include "support/client_scripted_api.h"
#include "ui/contacts/contacts_list_view_model.h"

namespace vorn::ui {
namespace {

// Generates a fixed contact book, places it straight into a store marked as loaded, and searches
// it at two depths: the store's sections alone, then the list view model on top of the same store.
// Both loops alternate between two queries, so no iteration repeats the query before it. Each
// benchmark builds its own People, so neither sees state left by the other.
constexpr int people = 2000;

std::vector<api::ContactBookEntry> book() {
  std::vector<api::ContactBookEntry> out;
  for (int i = 0; i < people; ++i) {
    api::ContactBookEntry e;
    e.id = "c" + std::to_string(i);
    // Two names in three start with "Ana", and the number wraps at 977, so some names repeat: i =
    // 1 and i = 1955 both give "Ana 1 Example".
    e.displayName = (i % 3 ? "Ana " : "Bo ") + std::to_string(i % 977) + " Example";
    // The LL suffix makes this 64-bit arithmetic; the sum is too large for a 32-bit int.
    e.handle = std::to_string(4915100000000LL + i) + "@s.whatsapp.net";
    e.phone = "+49 151 " + std::to_string(10000000 + i * 7);
    e.email = i % 2 ? std::optional<std::string>("person" + std::to_string(i) + "@mail.example") : std::nullopt;
    // One minute older per person, wrapping at 1500, so i = 0 and i = 1500 tie on last seen.
    e.lastSeen = 1767600000000LL - static_cast<std::int64_t>(i % 1500) * 60000;
    // The test for ten comes first, so 70 is important although 7 divides it, 7 is low and 1 is
    // normal: 200 important, 257 low and 1,543 normal.
    e.tier = api::PersonTier(i % 10 == 0 ? "important" : (i % 7 == 0 ? "low" : "normal"));
    e.emailState = api::ContactBookEntry::EmailState("observed");
    e.source = "chat";
    // Forty people, all of them important too, since a multiple of 50 is a multiple of 10.
    e.notRead = i % 50 == 0;
    out.push_back(std::move(e));
  }
  return out;
}

struct People {
  ManualExecutor executor;
  ManualClock clock{executor};
  vorn::testing::ScriptedAPIClient client;
  state::FeedbackLog feedback{clock};
  state::ContactsStore store{client, executor, clock, feedback,
                             [](std::string_view a, std::string_view b) { return platform::localizedStandardCompare(a, b, ""); }};
  state::ToastQueue toasts{executor, clock};
  platform::MemoryUserDefaults defaults;
  People() {
    // Filling the store directly keeps requests and decoding out of both timings.
    store.contacts = book();
    store.phase = state::LoadPhase::loaded();
  }
};

// The keystroke's floor: the six sections of the query, nothing published.
void BM_SectionsFloor(benchmark::State& state) {
  People p;
  int i = 0;
  for (auto _ : state) {
    auto sections = p.store.sections(i++ % 2 ? "ana 1" : "ana 12");
    benchmark::DoNotOptimize(sections);
  }
}
BENCHMARK(BM_SectionsFloor)->Unit(benchmark::kMicrosecond);

// One keystroke: the query changes, the sections are computed and the rows published as row
// signals (counted per keystroke).
void BM_SearchKeystroke(benchmark::State& state) {
  People p;
  ContactsListViewModel list(ContactsDeps{p.store, p.toasts, p.executor, p.clock, p.defaults, [] { return design::Calendar("UTC"); }});
  long signals = 0;
  auto* rows = list.rows();
  // Connected once the list exists, so signals sent while it was being constructed are not
  // counted.
  QObject::connect(rows, &QAbstractItemModel::rowsInserted, [&] { ++signals; });
  QObject::connect(rows, &QAbstractItemModel::rowsRemoved, [&] { ++signals; });
  QObject::connect(rows, &QAbstractItemModel::rowsMoved, [&] { ++signals; });
  QObject::connect(rows, &QAbstractItemModel::dataChanged, [&] { ++signals; });
  QObject::connect(rows, &QAbstractItemModel::layoutChanged, [&] { ++signals; });
  int i = 0;
  for (auto _ : state) list.setQuery(i++ % 2 ? QStringLiteral("ana 1") : QStringLiteral("ana 12"));
  // kAvgIterations divides the total by the iterations, giving signals per keystroke.
  state.counters["row signals"] = benchmark::Counter(static_cast<double>(signals), benchmark::Counter::kAvgIterations);
  // The rows of the last query only: an even number of iterations ends on "ana 1", an odd one on
  // "ana 12".
  state.counters["rows"] = rows->rowCount();
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorn::ui

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
