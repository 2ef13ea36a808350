// The conversation store: one streamed delta folded into the newest of 60 turns that hold
// 4 KB answers (time, allocations, notifications) beside appending the same text to a string
// (the floor), and one history load of 60 turns merged with 5 pending turns beside decoding
// the same bytes alone (the floor).

#include <benchmark/benchmark.h>

#include "allocation_counter.h"

#include <chrono>
#include <string>
#include <vector>

#include "client/chat_response.h"
#include "client/vorn_json.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/conversation/chat_store.h"
#include "support/client_scripted_api.h"

namespace {

using namespace vorn;
using state::ChatStore;

constexpr int kTurns = 60;
constexpr int kPending = 5;
const std::string kDelta = "and then ";
// 09:00 UTC on 5 January 2026, the same instant as the first created_at in historyBody, which is
// in milliseconds.
const ChatStore::Instant kStart{std::chrono::seconds(1'767'603'600)};

// The sentence is 66 bytes and is added whole, so the loop stops after 63 copies with 4158 bytes.
// It holds no quotes or backslashes, which lets historyBody paste it into JSON without escaping.
std::string answerText() {
  std::string text;
  while (text.size() < 4096) text += "Ana asked for the signed lease by Friday; the agent has the keys. ";
  return text;
}

// Turns are a minute apart, oldest first, and only the last is marked as answering, so it is the
// one that can take a delta.
std::vector<ChatStore::Turn> longTurns() {
  std::vector<ChatStore::Turn> turns;
  for (int i = 0; i < kTurns; ++i) {
    ChatStore::Turn t;
    t.id = "a" + std::to_string(i);
    t.question = "What is left for the lease, part " + std::to_string(i) + "?";
    t.askedAt = kStart + std::chrono::minutes(i);
    t.text = answerText();
    turns.push_back(std::move(t));
  }
  turns.back().isAnswering = true;
  return turns;
}

// Builds the reply by hand. Ids run from 1 to 60 while the part numbers and times count from 0,
// and the comma goes before every turn but the first.
std::string historyBody() {
  std::string text = answerText();
  std::string body = R"({"busy":false,"turns":[)";
  for (int i = 0; i < kTurns; ++i) {
    if (i) body += ",";
    body += R"({"id":)" + std::to_string(i + 1) + R"(,"question":"What is left for the lease, part )" +
            std::to_string(i) + R"(?","created_at":)" +
            std::to_string(1'767'603'600'000LL + i * 60'000LL) + R"(,"response":{"text":")" + text +
            R"(","did":[],"cites":[]}})";
  }
  return body + "]}";
}

void BM_AppendFloor(benchmark::State& state) {
  std::string text = answerText();
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    text += kDelta;
    benchmark::DoNotOptimize(text.data());
    // Caps the string at 1 MiB: the 116,047th append of 9 bytes is the first to pass it. resize
    // keeps the capacity, so later appends reuse the same buffer.
    if (text.size() > 1 << 20) text.resize(4096);
  }
  // The difference covers the whole loop, and kAvgIterations divides it by the number of passes to
  // give allocations per delta.
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AppendFloor);

void BM_FoldDeltaIntoNewestTurn(benchmark::State& state) {
  ManualExecutor executor;
  ManualClock clock{executor, kStart};
  vorn::testing::ScriptedAPIClient client;
  ChatStore chat(client, executor, clock);
  chat.turns = longTurns();
  // A copy, so the id passed to apply does not point into the turns that apply changes.
  const std::string newest = chat.turns->back().id;
  const auto event = client::ChatStreamEvent::delta(kDelta);
  long notifications = 0;
  // Both channels feed one count: a delta announced through the list and through turnChanged
  // counts as two. The observers are attached after the turns are set, and the Connection objects
  // stay in scope for the whole loop.
  Connection turns = chat.turns.observe([&](const auto&) { ++notifications; });
  Connection one = chat.turnChanged.connect([&](const std::string&) { ++notifications; });
  std::size_t before = bench::allocations.load();
  for (auto _ : state) chat.apply(event, newest);
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                                                benchmark::Counter::kAvgIterations);
  state.counters["notifications"] =
      benchmark::Counter(static_cast<double>(notifications), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FoldDeltaIntoNewestTurn);

void BM_DecodeHistoryFloor(benchmark::State& state) {
  const std::string body = historyBody();
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    auto decoded = VornJSON::decode<client::ChatHistoryResponse>(body);
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DecodeHistoryFloor)->Unit(benchmark::kMicrosecond);

// The history covers 09:00 to 09:59, the pending turns 11:00 to 11:04, and the clock stands at
// 12:00. The pending turns are therefore the newest and belong at the end of the merged list.
void BM_HistoryLoadWithPendingTurns(benchmark::State& state) {
  ManualExecutor executor;
  ManualClock clock{executor, kStart + std::chrono::hours(3)};
  vorn::testing::ScriptedAPIClient client;
  client.on("GET /chat/history", historyBody());
  ChatStore chat(client, executor, clock);
  std::vector<ChatStore::Turn> pending;
  for (int i = 0; i < kPending; ++i) {
    ChatStore::Turn t;
    t.id = "a-pending-" + std::to_string(i);
    t.question = "And the deposit, part " + std::to_string(i) + "?";
    t.askedAt = kStart + std::chrono::hours(2) + std::chrono::minutes(i);
    t.text = "The deposit goes back once the keys are in.";
    pending.push_back(std::move(t));
  }
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    // Puts back just the five pending turns before each load; otherwise the second pass would
    // merge the history into the result of the first. The copy is kept out of the time.
    state.PauseTiming();
    chat.turns = pending;
    state.ResumeTiming();
    chat.reloader().kick();
    // The load runs on the manual executor, so draining it here brings the whole fetch and merge
    // inside the timed span.
    executor.runUntilIdle();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocations.load() - before),
                                                benchmark::Counter::kAvgIterations);
  // 65 turns merged, the newest 60 kept.
  if (chat.turns->size() != ChatStore::turnLimit || chat.turns->back().id != "a-pending-4") {
    state.SkipWithError("the merge lost the pending turns");
  }
}
BENCHMARK(BM_HistoryLoadWithPendingTurns)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
