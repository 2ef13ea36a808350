/*
 * Measures a contacts store on a generated address book of 5000 people. One response body is
 * encoded up front and served by a scripted client, and a manual executor runs each reload to its
 * end on the calling thread. Decoding that body alone is the floor for a reload. The index and
 * sort runs skip the store object and call its static functions on the raw entries, while the
 * section queries need a loaded store.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "client/records/envelopes.h"
#include "client/vorn_json.h"
#include "platform/collation.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/contacts/contacts_store.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

constexpr int people = 5000;

// Fields vary by remainder, so the book is the same on each run. Entry 42 is "Bo 42 Example" with
// a photo, no email and tier "low" (42 divides by 7 but not by 10). Last-seen times repeat every
// 1500 entries, which gives the recency sort ties to settle.
std::vector<api::ContactBookEntry> book() {
  std::vector<api::ContactBookEntry> out;
  for (int i = 0; i < people; ++i) {
    api::ContactBookEntry e;
    e.id = "c" + std::to_string(i);
    e.displayName = (i % 3 ? "Ana " : "Bo ") + std::to_string(i % 977) + " Example";
    e.handle = std::to_string(4915100000000LL + i) + "@s.whatsapp.net";
    e.phone = "+49 151 " + std::to_string(10000000 + i * 7);
    e.email = i % 2 ? std::optional<std::string>("person" + std::to_string(i) + "@mail.example") : std::nullopt;
    e.avatar = i % 4 ? std::optional<std::string>("/photos/" + std::to_string(i)) : std::nullopt;
    e.lastSeen = 1767600000000LL - static_cast<std::int64_t>(i % 1500) * 60000;
    e.tier = api::PersonTier(i % 10 == 0 ? "important" : (i % 7 == 0 ? "low" : "normal"));
    e.emailState = api::ContactBookEntry::EmailState("observed");
    e.source = "chat";
    e.notRead = i % 50 == 0;
    out.push_back(std::move(e));
  }
  return out;
}

std::string bookBody() {
  api::ContactBookResponse response;
  response.contacts = book();
  return client::encodeBody(response);
}

int rootOrder(std::string_view a, std::string_view b) { return platform::localizedStandardCompare(a, b, ""); }

// Member order matters: the clock and the store refer to members declared above them. The
// constructor scripts both replies before its first reload asks for them.
struct LoadedStore {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  FeedbackLog feedback{clock};
  ContactsStore store{client, executor, clock, feedback, rootOrder};
  explicit LoadedStore(const std::string& body) {
    client.on("GET /contacts", body);
    client.on("GET /dont-read/groups", R"({"groups":[]})");
    reload();
  }
  void reload() {
    auto handle = spawn(executor, store.reloader().run());
    executor.runUntilIdle();
  }
};

void BM_DecodeBookFloor(benchmark::State& state) {
  const std::string body = bookBody();
  for (auto _ : state) benchmark::DoNotOptimize(VornJSON::decode<client::ContactBookResponse>(body));
}
BENCHMARK(BM_DecodeBookFloor)->Unit(benchmark::kMillisecond);

void BM_UnchangedReload(benchmark::State& state) {
  LoadedStore loaded(bookBody());
  int notices = 0;
  // Observes only after the constructor's load, so notices covers just the reloads of identical
  // data, and a single notice fails the run.
  auto watch = loaded.store.contacts.observe([&](const auto&) { ++notices; });
  for (auto _ : state) loaded.reload();
  if (notices != 0) state.SkipWithError("an unchanged reload notified");
}
BENCHMARK(BM_UnchangedReload)->Unit(benchmark::kMillisecond);

void BM_IndexRebuildAfterOneChange(benchmark::State& state) {
  auto entries = book();
  for (auto _ : state) {
    // The name grows by one character per pass, so the indexes are rebuilt from changed entries
    // while the other 4999 stay as they were.
    entries[42].displayName += "x";
    benchmark::DoNotOptimize(ContactsStore::photoIndex(entries));
    benchmark::DoNotOptimize(ContactsStore::idIndex(entries));
  }
}
BENCHMARK(BM_IndexRebuildAfterOneChange)->Unit(benchmark::kMillisecond);

void BM_ByRecencySort(benchmark::State& state) {
  auto entries = book();
  for (auto _ : state) benchmark::DoNotOptimize(ContactsStore::byRecency(entries, rootOrder));
}
BENCHMARK(BM_ByRecencySort)->Unit(benchmark::kMillisecond);

void BM_SectionsMatching(benchmark::State& state, const char* query) {
  LoadedStore loaded(bookBody());
  for (auto _ : state) benchmark::DoNotOptimize(loaded.store.sections(query));
}
BENCHMARK_CAPTURE(BM_SectionsMatching, letterA, "a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SectionsMatching, digits555, "555")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn::state

BENCHMARK_MAIN();
