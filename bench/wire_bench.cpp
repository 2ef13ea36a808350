// Decoding a loops overview (thousands of full loop rows) into CommitmentRow records, against
// the simdjson parse of the same bytes (the floor) and nlohmann::json parsed into the same
// records through their field tables (a typical C++ client). Reports bytes per second.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <tuple>
#include <map>
#include <vector>

#include "api/coder.h"
#include "api/wire/types.h"
#include "allocation_counter.h"
#include "nlohmann_records.h"
#include "platform/linux/heap_settings.h"

namespace {

using namespace vorn::api;

// One message of a loop. An even `k` is spoken by the contact and an odd one by the user, and only
// `k` 0 has its mention marked as the owner's. The quotes in the text must be escaped in JSON and
// the emoji takes four bytes of UTF-8, so decoders can't get by with plain ASCII copying.
LoopEvidence evidence(int i, int k) {
  return LoopEvidence{
      .eventId = "evt-" + std::to_string(i) + "-" + std::to_string(k),
      .mentions = std::vector{LoopMention{.handle = "4915112345" + std::to_string(k) + "@s.whatsapp.net",
                                          .name = "Sam Keller", .owner = k == 0, .token = "@Sam"}},
      .sender = k % 2 == 0 ? "Sam Keller" : "You",
      .senderHandle = "4915112345" + std::to_string(k) + "@s.whatsapp.net",
      .source = "whatsapp",
      .speaker = k % 2 == 0 ? Speaker(Speaker::Case::them) : Speaker(Speaker::Case::you),
      .text = "Could you send me the \"final\" deck before Friday? \xF0\x9F\x99\x8F Message " + std::to_string(k),
      .timestamp = 1766000000000 + i * 1000 + k,
  };
}

// One row with nearly all its fields filled, made from `i` alone, so that a given row count gives
// the same records in every run. It holds five evidence records: one in the closure, three of its
// own and one in the transition.
CommitmentRow row(int i) {
  // The product is worked out in int before it is widened. The largest `i` used, 29999, gives
  // 1799940000, which fits; from 35792 on it would overflow.
  const std::int64_t t = 1766000000000 + i * 60000;
  CommitmentRow r;
  r.accountId = "whatsapp:" + std::to_string(i % 3);
  r.accountLabel = "Work phone";
  r.allowedActions = {
      LoopAction{.end = t + 3600000, .kind = LoopAction::Kind::Case::acceptTime, .label = "Accept Friday 10:00",
                 .proposalId = "prop-" + std::to_string(i), .start = t, .stateHash = "9f86d081884c7d65", .text = {}},
      LoopAction{.end = {}, .kind = LoopAction::Kind::Case::reply, .label = "Reply", .proposalId = {}, .start = {},
                 .stateHash = {}, .text = "Sure, I'll send it tonight."},
      LoopAction{.end = {}, .kind = LoopAction::Kind::Case::done, .label = "Done", .proposalId = {}, .start = {},
                 .stateHash = {}, .text = {}}};
  // Agrees with bundleLead and bundleId below, which group rows by four: rows 4 to 7 share
  // "bundle-1" and row 4 leads it.
  r.attentionBoosted = i % 4 == 0;
  r.attentionGroup = AttentionGroup::Case::now;
  r.attentionReasons = std::vector<std::string>{"asked_directly", "deadline_soon"};
  r.attentionScore = i % 100;
  r.attentionVisibility = AttentionVisibility::Case::main;
  r.basisTs = t;
  r.beneficiary = "owner";
  r.bundleId = "bundle-" + std::to_string(i / 4);
  r.bundleLead = i % 4 == 0;
  r.bundleTitle = "Conference trip";
  r.chatName = "Sam Keller";
  // Rows 0, 7, 14 and so on build the state from a string, the others from a named case, so the
  // document holds both kinds.
  r.checkState = i % 7 == 0 ? CheckState("waiting_longer") : CheckState(CheckState::Case::pending);
  r.closeCondition = "explicit_or_receipt";
  r.closure = LoopClosure{.actor = "user", .canReopen = true, .createdAt = t + 5, .evidence = {evidence(i, 9)},
                          .reason = "You marked it done."};
  r.completedAt = t + 7;
  // Runs from 0.5 to 0.99 in steps of a hundredth (row 25 gives 0.75), so the number parsers meet
  // varied fractions.
  r.confidence = 0.5 + (i % 50) / 100.0;
  r.createdAt = t - 86400000;
  r.evidence = {evidence(i, 0), evidence(i, 1), evidence(i, 2)};
  r.evidenceIntegrity = "verified";
  r.fireAt = t + 7200000;
  r.groupName = "Conference crew";
  r.id = "loop-" + std::to_string(i) + "-6f1c2d9e4b7a";
  r.importance = Importance::Case::high;
  r.importanceWhy = "They asked twice";
  r.intent = "commitment";
  r.latestCorrection = LoopCorrection{.correction = "progress", .createdAt = t + 3, .note = "Half done"};
  r.lifecycleState = "open";
  r.owner = LoopOwner::Case::you;
  r.personHandle = "491511234567@s.whatsapp.net";
  r.priority = i % 3;
  r.progress = LoopProgress{.description = "Waiting on the deck", .state = "needs_you", .waitingForEmail = false};
  r.reason = "Sam asked for the deck";
  r.receipts = {LoopReceipt{.authoritative = true, .createdAt = t + 1, .detail = "Read at 10:02", .eventId = "evt-r",
                            .kind = "read", .source = "whatsapp"}};
  r.replyTo = LoopReplyTo{.eventId = "evt-" + std::to_string(i) + "-2", .mentions = {}, .sender = "Sam Keller",
                          .senderHandle = "491511234567@s.whatsapp.net", .speaker = Speaker::Case::them,
                          .text = "Could you send me the final deck?", .timestamp = t - 1000};
  r.snoozedUntil = t + 100;
  r.source = "whatsapp";
  r.stakes = "The client meeting on Friday";
  r.status = "open";
  r.statusLine = "Due Friday";
  r.subItems = std::vector{LoopPart{.createdAt = t, .done = false, .id = "part-a", .statusLine = "Open", .title = "Flights"},
                           LoopPart{.createdAt = t, .done = true, .id = "part-b", .statusLine = {}, .title = "Hotel"}};
  r.targetAt = t + 86400000;
  r.threadId = "491511234567@s.whatsapp.net";
  r.timing = LoopTiming{.ageDays = i % 9, .state = "fresh", .targetAt = t + 86400000};
  r.title = "Send Sam the final deck";
  r.transitions = {LoopTransition{.actor = "vorn", .confidence = 0.9, .createdAt = t, .evidence = {evidence(i, 1)},
                                  .fromState = "open", .reason = "New ask", .toState = "open",
                                  .transitionType = "created"}};
  r.unsure = false;
  r.updatedAt = t + 9;
  r.verifiedContact = VerifiedContact{
      .confidence = 0.97, .displayName = "Sam Keller", .email = "sam@example.test", .lastVerifiedAt = t,
      .provenance = {ContactProvenance{.evidenceEventId = "evt-p", .observedAt = t, .proofKind = "self_stated",
                                       .source = "whatsapp", .threadId = "491511234567@s.whatsapp.net"}}};
  r.whatClosesIt = "Sam confirms he has the deck";
  r.whyNow = std::vector<std::string>{"Friday is close"};
  r.whyNowText = "The meeting is on Friday";
  return r;
}

// The overview's rows encoded, for each size asked for (the benchmark's argument: rows).
const std::string& document(std::int64_t rows) {
  // A std::map keeps its nodes in place when more are added, so a reference returned for 300 rows
  // stays valid after the text for 3000 is made. The texts live until the process ends.
  static std::map<std::int64_t, std::string> texts;
  auto found = texts.find(rows);
  if (found == texts.end()) {
    std::vector<CommitmentRow> all;
    for (int i = 0; i < rows; ++i) all.push_back(row(i));
    found = texts.emplace(rows, encode(all)).first;
  }
  return found->second;
}

const std::string& document(const benchmark::State& state) { return document(state.range(0)); }

// Call it after the timing loop, when the iteration count is final. Each benchmark here reports
// the same document's size for one iteration, whatever it does with the bytes, which is what makes
// their rates comparable.
void setBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(document(state).size()));
  state.counters["rows"] = static_cast<double>(state.range(0));
}

// 300 rows, the 3,000 of a full account and ten times that.
void rowCounts(benchmark::internal::Benchmark* b) { b->Arg(300)->Arg(3000)->Arg(30000); }

void simdjsonParse(benchmark::State& state) {
  // simdjson reads in blocks that may run past the end of the text, so it needs a copy with spare
  // bytes behind it. The copy is made once, outside the timed loop.
  const simdjson::padded_string padded(document(state));
  // Shared by all iterations, so its buffers are reused once they have grown. An element points
  // into the parser's own document and holds only until the next parse.
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(padded).get(root)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root);
  }
  setBytes(state);
}
BENCHMARK(simdjsonParse)->Apply(rowCounts)->Unit(benchmark::kMillisecond);

void decodeOverviewRows(benchmark::State& state) {
  for (auto _ : state) {
    // The records are destroyed at the end of the loop body, so this benchmark's time includes
    // freeing them.
    auto rows = decode<std::vector<CommitmentRow>>(document(state));
    benchmark::DoNotOptimize(rows);
  }
  setBytes(state);
}
BENCHMARK(decodeOverviewRows)->Apply(rowCounts)->Unit(benchmark::kMillisecond);

// The same, with the records freed outside the timed part (a store keeps them until the next
// fetch).
void decodeOverviewRowsKept(benchmark::State& state) {
  for (auto _ : state) {
    auto rows = decode<std::vector<CommitmentRow>>(document(state));
    benchmark::DoNotOptimize(rows);
    state.PauseTiming();
    // Destroys the records, with their strings and lists, while the clock is stopped. Left to the
    // end of the body, that work would be timed again.
    rows = {};
    state.ResumeTiming();
  }
  setBytes(state);
}
BENCHMARK(decodeOverviewRowsKept)->Apply(rowCounts)->Unit(benchmark::kMillisecond);

// The plain parse and the decode of the same bytes, one after the other in every iteration, so
// that both see the machine's load of the same moment: `to_floor` is the median over iterations
// of parse time / decode time (the figure the separate benchmarks above give only when the load
// holds still between them). The iteration's time is the decode's. `allocs_per_row` counts the
// decode's allocations, `copy_allocs_per_row` those of copying the decoded records (each record's
// own strings and lists, and nothing else).
double median(std::vector<double> values) {
  // Sorts its own copy, which is why the parameter is taken by value: the caller's samples keep
  // their order.
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // An even count takes the mean of the two middle values: 1, 2, 3, 10 gives 2.5, where the
  // average would be 4, so one slow iteration hardly shifts the figure. No values give 0.
  return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void decodeBesideParse(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const simdjson::padded_string padded(document(state));
  simdjson::dom::parser parser;
  std::vector<double> parses, decodes, ratios;
  // Room for all iterations is taken beforehand, so that storing a sample doesn't allocate between
  // two measurements.
  parses.reserve(state.max_iterations);
  decodes.reserve(state.max_iterations);
  ratios.reserve(state.max_iterations);
  double copyAllocationsPerRow = 0;
  {
    // Counted once, before the loop, in a block of its own, so that both the decoded rows and
    // their copy are gone before timing starts. The figure includes the copied vector's own
    // buffer, which is spread over at least 300 rows.
    const auto rows = decode<std::vector<CommitmentRow>>(document(state));
    const std::size_t before = vorn::bench::allocations.load(std::memory_order_relaxed);
    const auto copy = rows;
    benchmark::DoNotOptimize(copy);
    copyAllocationsPerRow =
        double(vorn::bench::allocations.load(std::memory_order_relaxed) - before) / double(rows.size());
  }
  std::size_t allocations = 0;
  std::size_t rowCount = 0;
  for (auto _ : state) {
    const auto began = Clock::now();
    simdjson::dom::element root;
    if (parser.parse(padded).get(root)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root);
    // Ends the parse's time and begins the decode's, so the two lie side by side with only a
    // counter read between them.
    const auto parsed = Clock::now();
    const std::size_t before = vorn::bench::allocations.load(std::memory_order_relaxed);
    {
      // The inner block closes before `decoded` is read, so the time covers destroying the records
      // too, as in decodeOverviewRows. The allocation count is read inside it, right after the
      // decode.
      auto rows = decode<std::vector<CommitmentRow>>(document(state));
      benchmark::DoNotOptimize(rows);
      allocations += vorn::bench::allocations.load(std::memory_order_relaxed) - before;
      rowCount += rows.size();
    }
    const auto decoded = Clock::now();
    const double parse = std::chrono::duration<double>(parsed - began).count();
    const double decodeTime = std::chrono::duration<double>(decoded - parsed).count();
    parses.push_back(parse);
    decodes.push_back(decodeTime);
    // Pairs the two times of one iteration: a parse of 2 ms beside a decode of 4 ms gives 0.5, and
    // 1 would mean the decode is as fast as the bare parse. The median is taken over these ratios,
    // which is not the same as dividing the two medians.
    ratios.push_back(parse / decodeTime);
    // With UseManualTime the library reports this value instead of its own clock's, so the bytes
    // per second below leave out the parse.
    state.SetIterationTime(decodeTime);
  }
  state.counters["floor_ms"] = median(parses) * 1000;
  state.counters["decode_ms"] = median(decodes) * 1000;
  state.counters["to_floor"] = median(ratios);
  // Guards the division for a run in which no row was decoded.
  if (rowCount > 0) {
    state.counters["allocs_per_row"] = double(allocations) / double(rowCount);
    state.counters["copy_allocs_per_row"] = copyAllocationsPerRow;
  }
  setBytes(state);
}
// Forty iterations at each size, so each median rests on the same number of samples; with 40 it is
// the mean of the 20th and 21st.
BENCHMARK(decodeBesideParse)->Apply(rowCounts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

void nlohmannOverviewRows(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<CommitmentRow> rows;
    // The parsed JSON tree is a temporary that dies at the end of this statement, so its building
    // and its freeing are both part of the time.
    vorn::bench::fromJson(nlohmann::json::parse(document(state)), rows);
    benchmark::DoNotOptimize(rows);
  }
  setBytes(state);
}
BENCHMARK(nlohmannOverviewRows)->Apply(rowCounts)->Unit(benchmark::kMillisecond);

void nlohmannOverviewRowsKept(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<CommitmentRow> rows;
    // Only the records' destruction is moved out of the time below. The temporary JSON tree is
    // still freed here, while the clock runs.
    vorn::bench::fromJson(nlohmann::json::parse(document(state)), rows);
    benchmark::DoNotOptimize(rows);
    state.PauseTiming();
    rows = {};
    state.ResumeTiming();
  }
  setBytes(state);
}
BENCHMARK(nlohmannOverviewRowsKept)->Apply(rowCounts)->Unit(benchmark::kMillisecond);

void encodeOverviewRows(benchmark::State& state) {
  // The records to write are decoded once, outside the timing. The rate reported is based on the
  // document's size, not on that of `text`.
  const auto rows = decode<std::vector<CommitmentRow>>(document(state));
  for (auto _ : state) {
    std::string text = encode(rows);
    benchmark::DoNotOptimize(text);
  }
  setBytes(state);
}
BENCHMARK(encodeOverviewRows)->Apply(rowCounts)->Unit(benchmark::kMillisecond);

}  // namespace

// The heap as vorn runs it; VORN_BENCH_DEFAULT_HEAP=1 keeps glibc's defaults, to compare.
int main(int argc, char** argv) {
  // Comes before anything else in main, so that the library's setup and the benchmarks allocate
  // under the same heap settings. The check is only whether the variable exists: setting it to 0
  // keeps glibc's defaults as well.
  if (std::getenv("VORN_BENCH_DEFAULT_HEAP") == nullptr) (void)vorn::platform::mergeFreedBlocksAtOnce();
  benchmark::Initialize(&argc, argv);
  // A mistyped option ends the run with 1 before any benchmark starts.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
