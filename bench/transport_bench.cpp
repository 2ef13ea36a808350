// Round trips and streaming through the HTTP transport, against the loopback server.
// BM_CurlEasyGet is the floor: one reused libcurl easy handle, no threads, no executor.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include "curl_floor.h"

#include <string>

#include "platform/net/curl_http_transport.h"
#include "runtime/testing/forwarding_executor.h"
#include "runtime/testing/manual_executor.h"
#include "support/loopback_server.h"

namespace {

using namespace std::chrono_literals;
using vorn::ManualExecutor;
using vorn::platform::CurlHttpTransport;
using vorn::platform::HttpRequest;
using vorn::platform::HttpResult;
using vorn::testing::CannedResponse;
using vorn::testing::LoopbackServer;

const std::string kSmallBody = R"({"ok":true,"version":"1.0"})";

LoopbackServer& server() {
  static LoopbackServer instance(LoopbackServer::Options{.keepAlive = true});
  static bool routes = [] {
    instance.on("GET", "/small", CannedResponse{.body = kSmallBody});
    std::vector<std::string> chunks(64, std::string(16384, 'x'));  // 1 MiB in 16 KiB pieces
    instance.on("GET", "/large", CannedResponse{.contentType = "text/plain", .chunks = chunks});
    return true;
  }();
  (void)routes;
  return instance;
}

void BM_CurlEasyGet(benchmark::State& state) { vorn::bench::curlEasyGetFloor(state, server().baseURL() + "/small", kSmallBody); }
BENCHMARK(BM_CurlEasyGet)->UseRealTime();

// reads:1 reads the sockets in the executor's own loop, reads:0 on the transport's I/O thread.
void BM_TransportSend(benchmark::State& state) {
  ManualExecutor executor;
  vorn::ForwardingExecutor seen(executor, /*watches=*/state.range(0) == 1);
  CurlHttpTransport transport(seen);
  HttpRequest request{.url = server().baseURL() + "/small"};
  for (auto _ : state) {
    bool done = false;
    transport.send(request, [&](HttpResult result) { done = !result.error && result.response.body == kSmallBody; });
    if (!executor.runUntil([&] { return done; }, 5s)) state.SkipWithError("request failed");
  }
}
BENCHMARK(BM_TransportSend)->ArgName("reads")->Arg(0)->Arg(1)->UseRealTime();

// Eight requests in flight at once (the per-host connection limit).
void BM_TransportSendEightConcurrent(benchmark::State& state) {
  ManualExecutor executor;
  CurlHttpTransport transport(executor);
  HttpRequest request{.url = server().baseURL() + "/small"};
  for (auto _ : state) {
    int done = 0;
    for (int i = 0; i < 8; ++i) transport.send(request, [&](HttpResult result) { done += result.error ? 0 : 1; });
    if (!executor.runUntil([&] { return done == 8; }, 5s)) state.SkipWithError("request failed");
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_TransportSendEightConcurrent)->UseRealTime();

// A 1 MiB body streamed in 16 KiB server chunks.
void BM_TransportStreamMegabyte(benchmark::State& state) {
  ManualExecutor executor;
  CurlHttpTransport transport(executor);
  HttpRequest request{.url = server().baseURL() + "/large"};
  for (auto _ : state) {
    std::size_t received = 0;
    bool ended = false;
    transport.stream(request, {.onData = [&](std::string_view bytes) { received += bytes.size(); },
                               .onEnd = [&](auto) { ended = true; }});
    if (!executor.runUntil([&] { return ended; }, 10s) || received != 64u * 16384u) state.SkipWithError("stream failed");
  }
  state.SetBytesProcessed(state.iterations() * 64 * 16384);
}
BENCHMARK(BM_TransportStreamMegabyte)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
