// One day of 300 meetings: the store's whole fetch (request, decode, order, store) and the
// agenda built from it, against decoding the same bytes alone (the floor). Reports time and
// allocations per day; allocations are counted by replacing this program's operator new.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "api/epoch_milliseconds.h"
#include "client/records/envelopes.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/calendar/calendar_store.h"
#include "runtime/channel.h"
#include "surfaces/calendar/calendar_rules.h"


namespace {

using namespace vorn;
using namespace std::chrono;
using design::Instant;

const design::Calendar berlin("Europe/Berlin", "de_DE");
// Needs berlin to be built already; globals of one source file are initialized in the order they
// are defined, so keep this line below it.
const Instant day = *berlin.date(2026, 1, 14);

// Encodes 300 events into one response body, so that both benchmarks decode identical bytes.
std::string dayBody() {
  client::CalendarEventsResponse response;
  for (int i = 0; i < 300; ++i) {
    api::CalendarEvent e;
    e.id = "evt-" + std::to_string(i);
    e.title = i % 3 == 0 ? "Caf\u00E9 with the design team" : "Standup " + std::to_string(300 - i);
    // Starts lie 480 to 1,079 minutes after day and are out of order: i = 16 gives 480 + 592 =
    // 1,072, and i = 17 wraps to 480 + 29 = 509. As 37 and 600 share no factor, no two of the 300
    // starts are equal.
    Instant start = day + minutes(8 * 60 + (i * 37) % 600);
    e.startMs = epochMilliseconds(start);
    e.endMs = epochMilliseconds(start + minutes(30));
    e.calendarId = "primary";
    e.calendarName = "Work";
    e.kind = "meeting";
    e.status = i % 25 == 0 ? "cancelled" : "confirmed";
    // Every multiple of 50 is also one of 25, so all six all-day events are cancelled ones too.
    e.allDay = i % 50 == 0;
    // Even events have a room and odd ones a link, never both.
    e.location = i % 2 == 0 ? std::optional<std::string>("Room 4.01, second floor") : std::nullopt;
    e.meetLink = i % 2 == 1 ? std::optional<std::string>("https://meet.google.com/abc-defg-" + std::to_string(i))
                            : std::nullopt;
    e.attendeeCount = 4;
    for (int k = 0; k < 4; ++k) {
      api::CalendarAttendee a;
      a.email = "guest" + std::to_string(k) + "@example.org";
      a.name = "Guest " + std::to_string(k);
      a.isSelf = k == 0;
      a.response = "accepted";
      e.attendees.push_back(a);
    }
    response.events.push_back(std::move(e));
  }
  return api::encode(response);
}

// Answers every request with the same body, keeping nothing.
class BodyClient final : public client::APIClient {
 public:
  // Keeps a reference, so the string must outlive the client.
  explicit BodyClient(const std::string& body) : body_(body) {}
  // The result is a copy of the body, so each fetch also pays for that copy, which decoding alone
  // does not.
  Task<std::string> send(client::APIRequest) override { co_return body_; }
  Receiver<std::string> lines(client::APIRequest) override { return std::move(makeChannel<std::string>().receiver); }

 private:
  const std::string& body_;
};

// Takes the total over all iterations and divides it here, so the counter needs no averaging flag.
void report(benchmark::State& state, std::size_t spent) {
  state.counters["allocs/day"] =
      benchmark::Counter(static_cast<double>(spent) / static_cast<double>(state.iterations()));
}

void BM_DecodeOnly(benchmark::State& state) {
  const std::string body = dayBody();
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    auto decoded = api::decode<client::CalendarEventsResponse>(body);
    benchmark::DoNotOptimize(decoded);
  }
  report(state, bench::allocations.load() - before);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_DecodeOnly);

void BM_FetchAndAgenda(benchmark::State& state) {
  const std::string body = dayBody();
  ManualExecutor executor;
  // Nothing advances this clock, so each agenda is built for the same moment, 12 hours after day.
  ManualClock clock(executor, day + hours(12));
  BodyClient client(body);
  // One store serves all iterations, so those after the first reload a day it has already fetched.
  state::CalendarStore store(client, clock, executor, berlin);
  std::size_t spent = 0;
  for (auto _ : state) {
    std::size_t before = bench::allocations.load();
    auto pass = spawn(executor, store.reload(day));
    // The spawned reload runs on this executor, so it must be drained before the store's state is
    // read below.
    executor.runUntilIdle();
    auto agenda = surfaces::calendar::CalendarRules::agenda(store.state(day).events, day, clock.wallNow(), berlin);
    benchmark::DoNotOptimize(agenda);
    spent += bench::allocations.load() - before;
  }
  report(state, spent);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_FetchAndAgenda);

}  // namespace

BENCHMARK_MAIN();
