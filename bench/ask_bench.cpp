// One keystroke of the ask bar over 5,000 contacts and 1,000 saved entries: the message list
// (match), the brief list (every name folded), and find's merge, each beside a plain lower-case
// prefix scan of the same names (the floor).

#include <benchmark/benchmark.h>

#include "allocation_counter.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "state/ask/ask_rules.h"

namespace {

using namespace vorn;
using Entry = api::ContactBookEntry;

const char* const kFirst[] = {"Ana", "Bruno", "Chloé", "Dmitri", "Élodie", "Farah", "Giulia", "Hiro", "Ines", "Jonas"};
const char* const kLast[] = {"Lima", "Berg", "Núñez", "Okafor", "Weber", "Moreau", "Aalto", "Frost", "Vale", "Cole"};

// Builds 6,000 entries whose names are the same on every run. The last digit of i picks the first
// name and the tens digit the last name, so the pairs repeat every 100 and the number keeps each
// name distinct: i = 1234 gives "Élodie Okafor 1234".
std::vector<Entry> lists() {
  std::vector<Entry> out;
  for (int i = 0; i < 6000; ++i) {
    Entry e;
    e.id = "c";
    e.id += std::to_string(i);
    e.displayName = std::string(kFirst[i % 10]) + " " + kLast[(i / 10) % 10] + " " + std::to_string(i);
    e.handle = std::to_string(4915100000000LL + i) + "@s.whatsapp.net";
    // The test for 17 comes first, so 85, a multiple of both 17 and 5, is "important" and not
    // "low".
    e.tier = api::PersonTier(i % 17 == 0 ? "important" : (i % 5 == 0 ? "low" : "normal"));
    e.lastSeen = i;
    out.push_back(std::move(e));
  }
  return out;
}

// Built on the first call and then shared, so callers fetch it before their loops to keep the
// building out of the measurement.
const std::vector<Entry>& book() {
  static const std::vector<Entry> entries = lists();
  return entries;
}

void BM_PrefixScanFloor(benchmark::State& state) {
  const auto& entries = book();
  // Read after book(), so the allocations of building the list are not counted.
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    int hits = 0;
    for (const auto& e : entries) {
      std::string lowered = e.displayName;
      // The cast keeps the bytes of letters such as é from reaching tolower as negative values,
      // which it does not accept.
      for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // Among the first names only "Jonas" begins with "jo", so 600 of the 6,000 entries hit.
      if (lowered.starts_with("jo")) ++hits;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PrefixScanFloor)->Unit(benchmark::kMicrosecond);

void BM_MessageList(benchmark::State& state) {
  const auto& entries = book();
  for (auto _ : state) benchmark::DoNotOptimize(state::ask::match("jo", entries));
}
BENCHMARK(BM_MessageList)->Unit(benchmark::kMicrosecond);

void BM_BriefList(benchmark::State& state) {
  const auto& entries = book();
  for (auto _ : state) benchmark::DoNotOptimize(state::ask::matchBrief("jo", entries, 6));
}
BENCHMARK(BM_BriefList)->Unit(benchmark::kMicrosecond);

void BM_FindMerge(benchmark::State& state) {
  // The copy is made once, outside the timed loop.
  std::vector<Entry> contacts(book().begin(), book().begin() + 5000);
  client::ConversationWire::Search search;
  for (int i = 0; i < 6; ++i) {
    // The ids h0 to h5 never equal a contact's id, which begins with c.
    std::string id = "h";
    id += std::to_string(i);
    search.results.push_back({id, "t", "Jonas", false, "x", "x", 1});
  }
  for (auto _ : state) benchmark::DoNotOptimize(state::ask::results("jo", search, contacts));
}
BENCHMARK(BM_FindMerge)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
