// One second's tick of the QR link screen (the phase, its texts and the code image from the
// cache) against the first render of a new code (encoding and rendering it, a cache miss).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "design/qr_code.h"
#include "surfaces/linking/qr_link.h"

namespace {

using namespace vorn;

const std::string code = "2@Vorn-sample,QR-payload,0123456789abcdef0123456789abcdef0123456789abcdef,0123456789abcdef";
const auto start = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 20000);

void BM_QrTick(benchmark::State& s) {
  const auto link = state::WhatsAppLinkState::showing(code);
  surfaces::QRScanWindow window;
  window.note(link, start);
  design::QrCodeCache cache;
  cache.image(code);
  int second = 0;
  for (auto _ : s) {
    const auto phase = window.content(link, start + std::chrono::seconds(++second % 150));
    auto content = surfaces::QRLinkContent::of(phase, {.isRelink = true, .showsTitle = true, .showsZuduvi = true,
                                                        .hasClose = true});
    benchmark::DoNotOptimize(content);
    benchmark::DoNotOptimize(cache.image(content.payload));
  }
}
BENCHMARK(BM_QrTick);

void BM_QrNewCode(benchmark::State& s) {
  for (auto _ : s) {
    design::QrCodeCache cache;
    benchmark::DoNotOptimize(cache.image(code));
  }
}
BENCHMARK(BM_QrNewCode);

}  // namespace

BENCHMARK_MAIN();
