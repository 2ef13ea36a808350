// The sample service's router per request, beside encoding the same answer alone (the floor),
// and the heap one sample client holds. Live heap bytes are counted by replacing the global
// operator new and delete of this program.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "api/vorn_json.h"
#include "demo/demo_client.h"
#include "design/calendar_source.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"

namespace {
// Signed, because a later reading may be lower than an earlier one. Relaxed order is enough for a
// plain running total that guards no other data.
std::atomic<std::int64_t> liveBytes{0};
}  // namespace

// Counts the block's usable size, not the size asked for, so that delete can subtract the same
// amount from the pointer alone. A request for 0 bytes becomes 1, since new must not return null.
// The default array forms call these functions, so arrays are counted too.
void* operator new(std::size_t size) {
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    liveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (!p) return;
  // The size has to be read before free, after which the pointer is no longer valid.
  liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace vorn;
using client::APIRequest;

struct Sample {
  ManualExecutor executor;
  ManualClock clock{executor};
  std::shared_ptr<demo::DemoClient> client = demo::makeSampleClient(
      clock, executor, std::make_shared<design::FixedCalendarSource>(design::Calendar("Europe/Berlin"), "en_US"));

  // Runs the request to its end and returns the length of the answer. A request that ends in an
  // exception gives 0, so routes that answer with an error can be timed as well.
  std::size_t send(APIRequest request) {
    auto handle = spawn(executor, client->send(std::move(request)));
    executor.runUntilIdle();
    try {
      return handle.result().size();
    } catch (...) {
      return 0;
    }
  }
};

void runRequest(benchmark::State& state, APIRequest request) {
  Sample sample;
  for (auto _ : state) benchmark::DoNotOptimize(sample.send(request));
}

void BM_RouterOverview(benchmark::State& state) { runRequest(state, APIRequest::get("/commitments/overview")); }

void BM_EncodeOverviewFloor(benchmark::State& state) {
  Sample sample;
  // Fetches and decodes the answer once, outside the loop, so only the encoding is timed.
  const auto overview = VornJSON::decode<client::CommitmentsOverviewResponse>(
      [&] {
        auto handle = spawn(sample.executor, sample.client->send(APIRequest::get("/commitments/overview")));
        sample.executor.runUntilIdle();
        return handle.result();
      }());
  for (auto _ : state) benchmark::DoNotOptimize(VornJSON::encode(overview));
}

void BM_RouterEarlyRow(benchmark::State& state) { runRequest(state, APIRequest::get("/loops/loop-maya-review")); }
void BM_RouterLateAccountRoute(benchmark::State& state) { runRequest(state, APIRequest::del("/calendar/accounts/x")); }
void BM_RouterNotFound(benchmark::State& state) { runRequest(state, APIRequest::get("/nothing/at/all")); }

void BM_SampleClientHeap(benchmark::State& state) {
  for (auto _ : state) {
    const std::int64_t before = liveBytes.load();
    auto sample = std::make_unique<Sample>();
    const std::int64_t fresh = liveBytes.load() - before;
    // Of the 10,000 requests, 1000 are posts that alternate between unsnooze and snooze, starting
    // with unsnooze; 6000 read the reminders and 3000 the overview. The sample is still alive when
    // after is read, so the two counters can be compared directly to see growth.
    for (int i = 0; i < 10000; ++i) {
      if (i % 10 == 0) {
        sample->send(APIRequest::post("/loops/loop-leo-deck/" + std::string(i % 20 ? "snooze" : "unsnooze")));
      } else {
        sample->send(APIRequest::get(i % 3 ? "/reminders" : "/commitments/overview"));
      }
    }
    const std::int64_t after = liveBytes.load() - before;
    state.counters["fresh_bytes"] = static_cast<double>(fresh);
    state.counters["after_10000_bytes"] = static_cast<double>(after);
  }
}

BENCHMARK(BM_RouterOverview);
BENCHMARK(BM_EncodeOverviewFloor);
BENCHMARK(BM_RouterEarlyRow);
BENCHMARK(BM_RouterLateAccountRoute);
BENCHMARK(BM_RouterNotFound);
BENCHMARK(BM_SampleClientHeap)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
