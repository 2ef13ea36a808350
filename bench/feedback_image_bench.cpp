// FeedbackImage.combine of four 2880 x 1800 screenshots, against its floor: decoding the four
// and writing one JPEG with Leptonica alone. Peak resident memory is reported as a counter.
#include <benchmark/benchmark.h>
#include <leptonica/allheaders.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "state/settings/feedback_image.h"

namespace {

// A screenshot-like PNG: bands of colour with text-like speckles.
std::string screenshot(int seed) {
  Pix* pix = pixCreate(2880, 1800, 32);
  for (int y = 0; y < 1800; ++y) {
    for (int x = 0; x < 2880; ++x) {
      // Ink falls only in bands 24 rows high out of every 72 (y 0 to 23, then 72 to 95), and there
      // on 9 of each 97 pixels, shifted by the seed so the four images differ.
      const bool ink = ((x * 7 + y * 13 + seed) % 97) < 9 && (y / 24) % 3 == 0;
      l_uint32 value = 0;
      // Both gradients stay within a byte: red ends at 230 - 29 * 3 = 143, green at 232 - 23 =
      // 209.
      composeRGBPixel(ink ? 20 : 230 - (y / 60) * 3, ink ? 20 : 232 - (x / 120), ink ? 30 : 240, &value);
      pixSetPixel(pix, x, y, value);
    }
  }
  l_uint8* data = nullptr;
  size_t size = 0;
  pixWriteMemPng(&data, &size, pix, 0);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  lept_free(data);
  pixDestroy(&pix);
  return bytes;
}

const std::vector<std::string>& shots() {
  // Built on the first call and shared by both benchmarks, which call it before their loops so
  // that drawing and PNG encoding are not timed.
  static const std::vector<std::string> four{screenshot(1), screenshot(2), screenshot(3), screenshot(4)};
  return four;
}

void reportPeak(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in KiB. It is the high-water mark of the whole process, so it never
  // falls between benchmarks and includes the screenshots.
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_DecodeFourWriteOneJpegFloor(benchmark::State& state) {
  const auto& images = shots();
  for (auto _ : state) {
    Pix* last = nullptr;
    for (const auto& bytes : images) {
      // Freeing the previous image first keeps one decoded image alive at a time, about 20 MiB at
      // 32 bits a pixel.
      if (last) pixDestroy(&last);
      last = pixReadMem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size());
    }
    l_uint8* data = nullptr;
    size_t size = 0;
    pixWriteMemJpeg(&data, &size, last, 80, 0);
    benchmark::DoNotOptimize(size);
    lept_free(data);
    pixDestroy(&last);
  }
  reportPeak(state);
}
BENCHMARK(BM_DecodeFourWriteOneJpegFloor)->Unit(benchmark::kMillisecond);

void BM_CombineFourScreenshots(benchmark::State& state) {
  const auto& images = shots();
  for (auto _ : state) {
    auto combined = vorn::state::FeedbackImage::combine(images);
    benchmark::DoNotOptimize(combined);
  }
  reportPeak(state);
}
BENCHMARK(BM_CombineFourScreenshots)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
