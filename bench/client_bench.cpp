// The client's hot paths: server-sent events from body bytes to delivered events, and one
// small GET through the live client against the loopback server, beside the libcurl floor (on
// the Qt main executor the app uses, interleaved with the floor, when the UI is built).
// Allocations are counted by replacing the global operator new of this program.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include <curl/curl.h>

#include "curl_floor.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "client/event_stream.h"
#include "client/service_identity.h"
#include "client/sse_parser.h"
#include "client/vorn_client.h"
#include "platform/linux/proc_port_owners.h"
#include "platform/net/curl_http_transport.h"
#include "runtime/testing/forwarding_executor.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/fake_transport.h"
#include "support/loopback_server.h"

#ifdef VORN_BENCH_QT_MAIN
#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <vector>

#include "runtime/clock.h"
#include "ui/bridge/qt_main_executor.h"
#endif


namespace {

using namespace std::chrono_literals;
using namespace vorn;
using namespace vorn::client;

constexpr const char* kEventLine = R"(data: {"topic":"loops","event_type":"closed","data":{"id":"loop-12345","by":"user"}})";

std::string eventBody(int count) {
  std::string body;
  for (int i = 0; i < count; ++i) {
    body += kEventLine;
    body += "\n\n";
    if (i % 16 == 0) body += ": keep-alive\n\n";
  }
  return body;
}

// Splitter, parser and event building over one body, read in 4 KiB pieces.
void BM_SSEBytesToEvents(benchmark::State& state) {
  const int count = 1000;
  const std::string body = eventBody(count);
  std::size_t events = 0;
  std::size_t before = bench::allocations.load();
  for (auto _ : state) {
    SSELineSplitter splitter;
    SSEParser parser;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < body.size(); at += 4096) {
      lines.clear();
      splitter.push(std::string_view(body).substr(at, 4096), lines);
      for (const auto& line : lines) {
        auto item = parser.feed(line);
        if (!item || !item->message) continue;
        if (auto event = VornEvent::fromJSON(item->message->data)) {
          benchmark::DoNotOptimize(event->data);
          ++events;
        }
      }
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(events));
  state.counters["allocs_per_event"] =
      static_cast<double>(bench::allocations.load() - before) / static_cast<double>(events == 0 ? 1 : events);
}
BENCHMARK(BM_SSEBytesToEvents)->Unit(benchmark::kMicrosecond);

// The whole path: a streamed body through VornClient::lines (scripted transport), the event
// stream's reader and its signal channel, to the consumer.
void BM_EventStreamDelivery(benchmark::State& state) {
  const int count = 1000;
  const std::string body = eventBody(count);
  std::vector<std::string> chunks;
  for (std::size_t at = 0; at < body.size(); at += 4096) chunks.push_back(body.substr(at, 4096));
  std::size_t events = 0;
  std::size_t before = 0;
  std::size_t spent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ManualExecutor executor;
    ManualClock clock(executor);
    testing::FakeTransport fake(executor);
    fake.serveHealth("tok");
    fake.reply("/events", testing::FakeTransport::chunks(200, chunks));
    auto tokens = std::make_shared<TokenSource>("tok", "tok", nullptr, std::chrono::seconds(5), clock);
    VornClient client("http://127.0.0.1:47893", tokens, fake, clock, executor);
    auto stream = EventStream::make(client, clock, executor, std::chrono::seconds(75), [] { return 0.0; });
    auto delivered = std::make_shared<std::size_t>(0);
    auto consume = [](Receiver<StreamSignal> rx, std::shared_ptr<std::size_t> n) -> Task<void> {
      while (auto s = co_await rx.next()) {
        if (s->event()) ++*n;
      }
    };
    auto signals = stream->signals();
    before = bench::allocations.load();
    state.ResumeTiming();
    auto consumer = spawn(executor, consume(std::move(signals), delivered));
    while (*delivered < static_cast<std::size_t>(count)) {
      if (executor.runUntilIdle() == 0) break;
    }
    state.PauseTiming();
    spent += bench::allocations.load() - before;
    events += *delivered;
    stream->stop();
    executor.runUntilIdle();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(events));
  state.counters["allocs_per_event"] = static_cast<double>(spent) / static_cast<double>(events == 0 ? 1 : events);
}
BENCHMARK(BM_EventStreamDelivery)->Unit(benchmark::kMicrosecond);

const std::string kSmallBody = R"({"onboarded":true,"owner_name":"Ana"})";

testing::LoopbackServer& server() {
  static testing::LoopbackServer instance(testing::LoopbackServer::Options{.keepAlive = true});
  static bool routes = [] {
    instance.on("GET", "/profile", testing::CannedResponse{.body = kSmallBody});
    instance.on("GET", "/health", [](const testing::SeenRequest& r) {
      auto challenge = r.header(service_identity::challengeHeader).value_or("");
      testing::CannedResponse response;
      response.body = R"({"version":"1.0"})";
      response.headers = {{std::string(service_identity::proofHeader), service_identity::proofFor("tok", challenge, "1.0")}};
      return response;
    });
    return true;
  }();
  (void)routes;
  return instance;
}

// The floor: one reused libcurl easy handle, no threads, no executor.
void BM_CurlEasyGet(benchmark::State& state) {
  vorn::bench::curlEasyGetFloor(state, server().baseURL() + "/profile", kSmallBody, "x-vorn-token: tok");
}
BENCHMARK(BM_CurlEasyGet)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The listener identity of the live client, its asks counted.
struct CountedListener final : platform::ListenerIdentity {
  std::optional<std::string> of(int port) override {
    ++asks;
    return inner.of(port);
  }
  platform::ProcListenerIdentity inner;
  std::atomic<std::size_t> asks{0};
};

// VornClient::send of a GET (identity proven once, before the loop), on a manual executor. With
// the argument 1 the client watches the listener as the live one does: the socket diagnostics are
// asked on each new connection just before the token goes; a kept connection that passed is not
// asked again (asks_per_request).
// reads:1 is the transport with its sockets read in the executor's own loop (as on the Qt
// executor); reads:0 with them read on its I/O thread, each completion handed to the waiting
// main thread.
void BM_ClientSmallGet(benchmark::State& state) {
  ManualExecutor executor;
  ManualClock clock(executor);
  ForwardingExecutor seen(executor, /*watches=*/state.range(1) == 1);
  platform::CurlHttpTransport transport(seen);
  auto tokens = std::make_shared<TokenSource>("tok", "tok", nullptr, std::chrono::seconds(5), clock);
  VornClient::Options options;
  auto counted = std::make_shared<CountedListener>();
  if (state.range(0) == 1) options.listener = counted;
  VornClient client(server().baseURL(), tokens, transport, clock, executor, options);
  auto once = [&] {
    auto h = spawn(executor, client.send(APIRequest::get("/profile")));
    executor.runUntil([&] { return h.isDone(); }, 5s);
    return h.isDone() && !h.failed() && h.result() == kSmallBody;
  };
  if (!once()) state.SkipWithError("warm-up request failed");
  std::size_t before = bench::allocations.load();
  const std::size_t asksBefore = counted->asks.load();
  std::size_t requests = 0;
  for (auto _ : state) {
    if (!once()) state.SkipWithError("request failed");
    ++requests;
  }
  const double perRequest = 1.0 / static_cast<double>(requests == 0 ? 1 : requests);
  state.counters["allocs_per_request"] = static_cast<double>(bench::allocations.load() - before) * perRequest;
  state.counters["asks_per_request"] = static_cast<double>(counted->asks.load() - asksBefore) * perRequest;
}
BENCHMARK(BM_ClientSmallGet)
    ->ArgNames({"listener", "reads"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// One ask of who listens on the server's port, as the live client asks it on a new connection.
void BM_ListenerIdentity(benchmark::State& state) {
  platform::ProcListenerIdentity identity;
  const int port = server().port();
  for (auto _ : state) {
    auto listener = identity.of(port);
    if (!listener || listener->empty()) state.SkipWithError("the listener could not be told");
    benchmark::DoNotOptimize(listener);
  }
}
BENCHMARK(BM_ListenerIdentity)->Unit(benchmark::kMicrosecond);

#ifdef VORN_BENCH_QT_MAIN
double medianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The client as the app runs it: on the Qt main executor with the system clock, the transport's
// sockets read in the Qt event loop, the listener watched as the live client watches it. Each
// iteration makes one GET through the client and one through the plain libcurl floor (one reused
// easy handle), in an order that turns every iteration, so both meet the same load. The
// iteration time is the client's; floor_us and client_us are each side's median, to_floor their
// ratio.
void BM_ClientSmallGetOnQtMainBesideFloor(benchmark::State& state) {
  ui::QtMainExecutor executor;
  SystemClock clock(executor);
  platform::CurlHttpTransport transport(executor);
  auto tokens = std::make_shared<TokenSource>("tok", "tok", nullptr, std::chrono::seconds(5), clock);
  VornClient::Options options;
  options.listener = std::make_shared<platform::ProcListenerIdentity>();
  VornClient client(server().baseURL(), tokens, transport, clock, executor, options);
  auto viaClient = [&] {
    auto h = spawn(executor, client.send(APIRequest::get("/profile")));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!h.isDone() && std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    return h.isDone() && !h.failed() && h.result() == kSmallBody;
  };

  CURL* easy = curl_easy_init();
  std::string body;
  const std::string url = server().baseURL() + "/profile";
  curl_slist* headers = curl_slist_append(nullptr, "x-vorn-token: tok");
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &vorn::bench::appendToString);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  auto viaFloor = [&] {
    body.clear();
    return curl_easy_perform(easy) == CURLE_OK && body == kSmallBody;
  };

  if (!viaClient() || !viaFloor()) state.SkipWithError("warm-up request failed");
  std::vector<double> ours, floor;
  bool clientFirst = true;
  for (auto _ : state) {
    double clientSeconds = 0;
    for (int k = 0; k < 2; ++k) {
      const bool viaOurs = (k == 0) == clientFirst;
      const auto began = std::chrono::steady_clock::now();
      const bool ok = viaOurs ? viaClient() : viaFloor();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
      if (!ok) state.SkipWithError("request failed");
      (viaOurs ? ours : floor).push_back(took.count() * 1e6);
      if (viaOurs) clientSeconds = took.count();
    }
    clientFirst = !clientFirst;
    state.SetIterationTime(clientSeconds);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
  const double f = medianOf(floor);
  const double c = medianOf(ours);
  state.counters["floor_us"] = f;
  state.counters["client_us"] = c;
  state.counters["to_floor"] = f > 0 ? c / f : 0;
}
BENCHMARK(BM_ClientSmallGetOnQtMainBesideFloor)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef VORN_BENCH_QT_MAIN
  QCoreApplication application(argc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
