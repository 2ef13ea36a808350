// The people step over a 2,000-person book: one poll that brings the book back unchanged (the
// request, decoding, comparing, no notification) against decoding alone, and the listed people
// computed as each render reads them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "api/vorn_json.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/linking/whatsapp_link_model.h"
#include "state/signin/oauth_flow.h"
#include "support/client_scripted_api.h"
#include "surfaces/onboarding/onboarding_model.h"

namespace {

using namespace vorn;

// Builds the JSON text of 2,000 ranked people and feeds it to three timings. A World joins the
// onboarding model to a scripted client that answers the people request with that text, and its
// constructor does the first poll, so the book is held before a timed loop starts. Later polls
// take the same path with the same reply.
std::string bookJSON() {
  api::DontReadPeopleResponse book;
  for (int i = 0; i < 2000; ++i) {
    api::DontReadPerson p;
    // Adding 10000 keeps the handles one length: i = 0 ends in 10000 and i = 1999 in 11999.
    p.handle = "+4470000" + std::to_string(10000 + i) + "@s.whatsapp.net";
    p.name = "Person " + std::to_string(i);
    p.avatar = "/dont-read/people/key-" + std::to_string(i) + "/avatar";
    p.photoKey = "key-" + std::to_string(i);
    p.lastMs = 1767600000000 + i;
    p.messages = i;
    book.people.push_back(std::move(p));
  }
  book.ranked = true;
  return VornJSON::encode(book);
}

// Members are built in the order they are declared and later ones take references to earlier ones,
// so the executor and clock come first and the model follows oauth and link.
struct World {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  state::OAuthFlow oauth{client, clock, executor, 6, 1.5, [](state::OAuthFlowSink&) { return nullptr; }};
  state::WhatsAppLinkModel link{client, clock, executor, std::nullopt};
  surfaces::OnboardingModel model{{client, clock, executor, oauth, link, {}, design::Calendar("UTC"),
                                   [] { return false; }, surfaces::NotificationAsk::live(nullptr)}};
  int changes = 0;
  Connection counted = model.changed.connect([this] { ++changes; });

  explicit World(const std::string& json) {
    // The reply is registered before the poll that asks for it.
    client.on("GET /dont-read/people", json);
    poll();
  }
  void poll() {
    spawn(executor, model.readPeople());
    // The spawned read advances on this thread, so its cost falls inside the timed call.
    executor.runUntilIdle();
  }
};

void BM_PeopleDecodeOnly(benchmark::State& s) {
  const std::string json = bookJSON();
  for (auto _ : s) benchmark::DoNotOptimize(VornJSON::decode<api::DontReadPeopleResponse>(json));
}
BENCHMARK(BM_PeopleDecodeOnly)->Unit(benchmark::kMicrosecond);

void BM_PeoplePollUnchanged(benchmark::State& s) {
  World world(bookJSON());
  // Taken after the constructor's poll, so the change made by the first load does not count
  // against the loop.
  const int before = world.changes;
  for (auto _ : s) world.poll();
  if (world.changes != before) s.SkipWithError("an unchanged book notified");
}
BENCHMARK(BM_PeoplePollUnchanged)->Unit(benchmark::kMicrosecond);

void BM_PeopleListed(benchmark::State& s) {
  World world(bookJSON());
  // Reads the first person of the held book, so it depends on the constructor's poll having
  // landed.
  world.model.toggleImportant(world.model.book->front().handle);
  for (auto _ : s) benchmark::DoNotOptimize(world.model.people());
}
BENCHMARK(BM_PeopleListed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
