// The tail of a frame bench: the median and the 95th percentile of its frames as counters.

#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace vorn::bench {

// Reports the median and the 95th percentile of `frames` (seconds) as counters in milliseconds.
inline void reportFrameTail(benchmark::State& state, std::vector<double> frames) {
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2] * 1e3;
  state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)] * 1e3;
}

}  // namespace vorn::bench
