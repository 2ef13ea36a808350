// The frames of a frame bench: one frame timed from a change to the swap it causes, and the
// median and 95th percentile of the frames as counters.

#pragma once

#include <QElapsedTimer>
#include <QSignalSpy>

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

// Makes the change `step` and waits for the next frame on `frames` (a spy on frameSwapped),
// recording the time from the change to the swap; false, with the benchmark skipped, when no
// frame comes.
template <typename Step>
bool timeFrame(benchmark::State& state, QSignalSpy& frames, std::vector<double>& times, Step step) {
  frames.clear();
  QElapsedTimer timer;
  timer.start();
  step();
  if (!frames.wait(5000)) {
    state.SkipWithError("no frame");
    return false;
  }
  const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  times.push_back(seconds);
  state.SetIterationTime(seconds);
  return true;
}

}  // namespace vorn::bench
