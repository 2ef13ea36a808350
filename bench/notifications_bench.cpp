// A reminder look over a feed at the 512,000-byte cap (fetch, classification, ledger, summary,
// withdrawals, backstops and reports, with instant operations) against decoding the same body
// alone, the floor.
#include <benchmark/benchmark.h>

#include "platform/user_defaults.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "services/notifications/attention_notifier.h"
#include "services/notifications/reminder_notifier.h"

namespace vorn::services::notifications {
namespace {

// Builds 2,000 live ids, 500 upcoming entries, then due entries until the size target is met.
// Times are offsets from nowMs, which has to come from the clock the notifier reads, or entries
// listed as due might not be due by that clock.
std::string capFeed(std::int64_t nowMs) {
  std::string body = R"({"reminders_notify": true, "live": [)";
  for (int i = 0; i < 2000; ++i) body += std::string(i ? "," : "") + "\"live-" + std::to_string(i) + "\"";
  body += R"(], "upcoming": [)";
  // Entries are one minute apart: up-0 fires at nowMs + 60,000 and up-499 at nowMs + 30,000,000, a
  // little over eight hours ahead.
  for (int i = 0; i < 500; ++i)
    body += std::string(i ? "," : "") + R"({"id": "up-)" + std::to_string(i) + R"(", "fire_at": )" +
            std::to_string(nowMs + 60'000 * (i + 1)) + R"(, "kind": "call"})";
  body += R"(], "due": [)";
  bool first = true;
  // The size is tested before each append, so the body passes 511,000 by at most one entry of
  // roughly 140 bytes, and the closing brackets still fit under the cap. due-0 fires at nowMs
  // itself and due-3 three seconds earlier.
  for (int i = 0; body.size() < 511'000; ++i) {
    body += std::string(first ? "" : ",") + R"({"id": "due-)" + std::to_string(i) +
            R"(", "kind": "note", "title": "Call the plumber about the kitchen tap", "body": "It still drips.", "fire_at": )" +
            std::to_string(nowMs - 1000 * i) + "}";
    first = false;
  }
  body += "]}";
  return body;
}

// Supplies a notifier with a manual clock, in-memory defaults and canned answers, so a look needs
// no network or desktop. Lambdas from deps() capture this: the world must not move and must
// outlive a notifier built from them, which is why the benchmarks declare it first.
struct LookWorld {
  ManualExecutor executor;
  ManualClock clock{executor};
  platform::MemoryUserDefaults defaults;
  std::string body;

  ReminderNotifier::Deps deps() {
    ReminderNotifier::Deps d;
    d.defaults = &defaults;
    d.now = [this] { return clock.wallNow(); };
    // Decoding happens inside the fetch, so a look includes the cost that the floor measures by
    // itself.
    d.client.fetch = [this]() -> Task<std::optional<ReminderFeed>> { co_return ReminderFeed::decode(body); };
    d.client.send = [](std::string, ReminderStep) -> Task<ReminderSendResult> { co_return ReminderSendResult::ok; };
    d.center.add = [](ReminderNote) -> Task<std::optional<std::string>> { co_return std::nullopt; };
    // Notes given to add are not kept, so the center reports none delivered or pending on later
    // looks as well.
    d.center.delivered = []() -> Task<std::vector<ReminderNote>> { co_return std::vector<ReminderNote>{}; };
    d.center.pending = []() -> Task<std::vector<ReminderNote>> { co_return std::vector<ReminderNote>{}; };
    d.center.remove = [](std::vector<std::string>, std::vector<std::string>) -> Task<void> { co_return; };
    d.authorization = []() -> Task<platform::NotificationAuthorization> {
      co_return platform::NotificationAuthorization::authorized;
    };
    d.requestAuthorization = []() -> Task<void> { co_return; };
    d.isOnboarded = []() -> Task<std::optional<bool>> { co_return true; };
    d.category = [](ReminderFeed::Due) -> Task<std::string> { co_return std::string("vorn-reminder"); };
    d.isAsleep = [] { return false; };
    d.screenLocked = [] { return false; };
    d.idleSeconds = []() -> Task<double> { co_return -1.0; };
    d.sleep = continuousSleep(clock);
    d.log = [](std::string) {};
    return d;
  }
  std::int64_t nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock.wallNow().time_since_epoch()).count();
  }
};

void BM_DecodeFeedAlone(benchmark::State& state) {
  LookWorld world;
  world.body = capFeed(world.nowMs());
  for (auto _ : state) {
    auto feed = ReminderFeed::decode(world.body);
    benchmark::DoNotOptimize(feed);
  }
  state.counters["bytes"] = static_cast<double>(world.body.size());
}
BENCHMARK(BM_DecodeFeedAlone)->Unit(benchmark::kMillisecond);

// Every due reminder new: three banners, the summary, the ledger bounded to 500, every report.
void BM_FirstLook(benchmark::State& state) {
  LookWorld world;
  world.body = capFeed(world.nowMs());
  for (auto _ : state) {
    state.PauseTiming();
    // The ledger lives in the shared defaults and outlasts a notifier, so both are replaced. With
    // the key left in place, the second iteration would measure a repeat look instead.
    world.defaults.remove(ReminderLedger::key);
    auto notifier = std::make_unique<ReminderNotifier>(world.executor, world.deps());
    state.ResumeTiming();
    auto handle = spawn(world.executor, notifier->poll());
    // Draining the executor carries the poll to its end, so this has to come before result().
    world.executor.runUntilIdle();
    handle.result();
  }
}
BENCHMARK(BM_FirstLook)->Unit(benchmark::kMillisecond);

// The steady state: every due reminder already in the ledger, reported again.
void BM_RepeatLook(benchmark::State& state) {
  LookWorld world;
  world.body = capFeed(world.nowMs());
  ReminderNotifier notifier(world.executor, world.deps());
  // One untimed look fills the ledger first. The loop then keeps the same notifier and defaults,
  // so what that look recorded is still there.
  auto warm = spawn(world.executor, notifier.poll());
  world.executor.runUntilIdle();
  warm.result();
  for (auto _ : state) {
    auto handle = spawn(world.executor, notifier.poll());
    world.executor.runUntilIdle();
    handle.result();
  }
}
BENCHMARK(BM_RepeatLook)->Unit(benchmark::kMillisecond);

// An attention cycle over 500 items (both readings decoded, episode keys, selection, the
// confirmation and both ledger records) against decoding the same body alone.
std::string attentionBody(double nowMs) {
  // nowMs is a double, so std::to_string writes six decimals and the times reach the decoder as
  // fractional numbers, such as 5000.000000.
  std::string body = R"({"generated_at": )" + std::to_string(nowMs) + R"(, "items": [)";
  // Targets start ten minutes ahead and lie 1 ms apart, so no two items share one. Indexes
  // divisible by three are urgent, 167 of the 500; each item stays fresh for a day and its episode
  // began five seconds ago.
  for (int i = 0; i < 500; ++i)
    body += std::string(i ? "," : "") + R"({"id": "loop-)" + std::to_string(i) + R"(", "revision": "r7", "target_at": )" +
            std::to_string(nowMs + 600'000 + i) + R"(, "urgent": )" + (i % 3 ? "false" : "true") +
            R"(, "attention_score": 40, "fresh_until": )" + std::to_string(nowMs + 86'400'000) + R"(, "episode_at": )" +
            std::to_string(nowMs - 5000) + "}";
  return body + "]}";
}

void BM_DecodeAttentionAlone(benchmark::State& state) {
  LookWorld world;
  const std::string body = attentionBody(static_cast<double>(world.nowMs()));
  for (auto _ : state) {
    auto feed = AttentionNotificationSnapshot::decode(body);
    benchmark::DoNotOptimize(feed);
  }
  state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_DecodeAttentionAlone)->Unit(benchmark::kMicrosecond);

void BM_AttentionCycle(benchmark::State& state) {
  LookWorld world;
  const std::string body = attentionBody(static_cast<double>(world.nowMs()));
  // These settings are built once and passed to a new notifier in each iteration. The ledger in
  // them stays empty, because persistLedger reports success without storing anything, so no cycle
  // sees what an earlier one recorded.
  AttentionNotifier::Deps d;
  d.settings = AttentionMode::hourly;
  d.ledger = AttentionNotificationLedger{};
  d.wallClock = [&] { return world.clock.wallNow(); };
  d.uptime = [&] { return std::chrono::duration<double>(world.clock.monotonicNow().time_since_epoch()).count(); };
  // Each call decodes the body afresh, so the cycle pays for each reading it makes, while the
  // floor pays for one.
  d.fetch = [&]() -> Task<std::optional<AttentionNotificationSnapshot>> { co_return AttentionNotificationSnapshot::decode(body); };
  d.readAuthorization = []() -> Task<AttentionAuthorization> { co_return AttentionAuthorization::authorized; };
  d.requestAuthorization = d.readAuthorization;
  d.postAlert = [](AttentionNotifier::Alert) -> Task<std::optional<std::string>> { co_return std::nullopt; };
  d.clearAlerts = [] {};
  d.persistLedger = [](const AttentionNotificationLedger&) { return true; };
  d.isAsleep = [] { return false; };
  d.sleep = continuousSleep(world.clock);
  for (auto _ : state) {
    // Building the notifier is left out of the time; its destruction at the end of the iteration
    // is counted.
    state.PauseTiming();
    auto notifier = std::make_unique<AttentionNotifier>(world.executor, d);
    state.ResumeTiming();
    auto handle = spawn(world.executor, notifier->poll());
    world.executor.runUntilIdle();
    handle.result();
  }
}
BENCHMARK(BM_AttentionCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorn::services::notifications

// Expands to main, which has to be in the global namespace, so it comes after both namespaces
// close.
BENCHMARK_MAIN();
