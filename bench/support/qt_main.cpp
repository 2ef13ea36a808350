// The main of the Qt benchmarks: one GUI application around the benchmarks. Drawn offscreen,
// or, built with VORN_BENCH_ON_X_SERVER, on the X server with the basic render loop, which
// draws each frame on the calling thread, so a frame's time runs from the change to the swap.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
#ifdef VORN_BENCH_ON_X_SERVER
  qputenv("QSG_RENDER_LOOP", "basic");
#else
  qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
