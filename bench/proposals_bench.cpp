// What a transcript redraw costs after one change of the proposal book: the looks of 100 cards
// (a mix of replies, agreed meetings and calendar changes with times, guests and availability).
// The floor decodes the same 100 proposals from the service's JSON.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "api/epoch_milliseconds.h"
#include "client/records/envelopes.h"
#include "client/vorn_json.h"
#include "surfaces/proposals/proposal_card_look.h"

namespace {

using namespace vorn;
using Object = api::JSONValue::Object;
using Array = api::JSONValue::Array;

// Generates 100 proposals that are the same on every run and times two uses of them: working out
// each card's look, and decoding the set from JSON. Both benchmarks draw on the same generated
// cards, so their times cover the same content. This fixed moment dates the proposals and is also
// the current time given to the looks, so the result does not depend on the day of the run.
const auto now = std::chrono::sys_days{std::chrono::year{2026} / 1 / 14} + std::chrono::hours(9);

api::AssistantProposal proposal(int i) {
  api::AssistantProposal p;
  p.id = "p" + std::to_string(i);
  // Multiples of 7 are verified: 15 of the 100, from 0 to 98.
  p.status = i % 7 == 0 ? "verified" : "proposed";
  p.title = "Meeting " + std::to_string(i);
  p.why = "Agreed in your chat.";
  p.accountId = "work";
  p.threadId = "t" + std::to_string(i);
  p.stateHash = "h";
  p.createdAt = p.updatedAt = epochMilliseconds(now);
  // Two hours past the moment the looks are computed for, so no card has expired.
  p.expiresAt = epochMilliseconds(now + std::chrono::hours(2));
  // The start is 09:00 UTC on 15 January, exactly 24 hours after now.
  const Object fields{{"summary", "Review " + std::to_string(i)},
                      {"start", Object{{"dateTime", "2026-01-15T10:00:00+01:00"}}},
                      {"end", Object{{"dateTime", "2026-01-15T10:30:00+01:00"}}},
                      {"attendees", Array{Object{{"email", "ana@example.com"}}, Object{{"email", "bo@example.com"}}}}};
  // The remainder picks the kind: 34 replies, 33 agreed meetings and 33 calendar patches.
  switch (i % 3) {
    case 0:
      p.action = "whatsapp";
      p.payload = {{"text", "Sounds good, see you Thursday at ten."}};
      break;
    case 1:
      p.action = "calendar";
      // Within this case i runs 1, 4, 7, 10, so needs_email alternates between false and true.
      p.payload = {{"agreed_meeting", Object{{"recipient", "Ana"}, {"needs_email", i % 2 == 0}}}, {"fields", fields}};
      break;
    default:
      p.action = "calendar";
      p.payload = {{"operation", "patch"},
                   {"fields", fields},
                   {"recurrence", true},
                   {"provider_link", "https://calendar.google.com/calendar/event?eid=abc"},
                   {"availability", Object{{"options", Array{Object{{"start", "2026-01-15T10:00:00Z"}},
                                                             Object{{"start", "2026-01-16T10:00:00Z"}}}}}}};
  }
  return p;
}

std::vector<surfaces::ProposalCardState> cards() {
  std::vector<surfaces::ProposalCardState> out;
  for (int i = 0; i < 100; ++i) {
    surfaces::ProposalCardState card;
    card.proposal = proposal(i);
    out.push_back(std::move(card));
  }
  return out;
}

void BM_LooksOf100Cards(benchmark::State& state) {
  // Built before the loop, so generating the proposals is not timed.
  const auto all = cards();
  surfaces::ProposalCardLook::Context context;
  context.now = now;
  // Berlin is an hour ahead of UTC in January, so the 10:00Z availability falls at 11:00 local
  // time while the +01:00 start stays at 10:00.
  context.timeZone = "Europe/Berlin";
  for (auto _ : state) {
    // A new vector each time: its allocation and the destruction of the looks are part of the
    // measurement, while reserve keeps regrowth out of it.
    std::vector<surfaces::ProposalCardLook> looks;
    looks.reserve(all.size());
    for (const auto& card : all) looks.push_back(surfaces::ProposalCardLook::of(card, context));
    benchmark::DoNotOptimize(looks);
  }
}
BENCHMARK(BM_LooksOf100Cards);

void BM_Decode100Proposals(benchmark::State& state) {
  client::AssistantResponse response;
  response.available = true;
  // The temporary vector lives until the loop ends, so the reference to each card stays valid
  // while its proposal is copied.
  for (const auto& card : cards()) response.proposals.push_back(card.proposal);
  const std::string json = VornJSON::encode(response);
  for (auto _ : state) {
    auto decoded = VornJSON::decode<client::AssistantResponse>(json);
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(BM_Decode100Proposals);

}  // namespace

BENCHMARK_MAIN();
