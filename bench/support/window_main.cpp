// The main of the Qt benchmarks that time frames on an X server: the basic render loop draws
// each frame on the calling thread, so a frame's time runs from the change to the swap.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  qputenv("QSG_RENDER_LOOP", "basic");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
