// Whole-process runs: vorn-ocr on a text picture and a QR picture, and the floor set by the
// tesseract and ZXingReader command-line tools on the same pictures. Beside the wall time, the
// counter cpu_ms is the CPU time (user + system) of each run's process and of every worker it
// waited for, as wait4 reports it: the benchmark's own CPU column is only its own process's.

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <leptonica/allheaders.h>

#include "self_test.h"

extern char** environ;

namespace {

using namespace vorn::ocr;

struct Pictures {
  std::string folder;
  std::string text;
  std::string qr;
};

std::string savePng(const PixPtr& pix, const std::string& path) {
  l_uint8* data = nullptr;
  size_t size = 0;
  if (!pix || pixWriteMemPng(&data, &size, pix.get(), 0) != 0) {
    return {};
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  lept_free(data);
  return path;
}

const Pictures& pictures() {
  static const Pictures made = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "vorn-ocr-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
      return Pictures{};
    }
    return Pictures{folder, savePng(drawSelfTestImage(), folder + "/text.png"),
                    savePng(drawSelfTestCode(), folder + "/qr.png")};
  }();
  return made;
}

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// Runs the command with its output thrown away; its CPU time with its children's, nothing when it
// cannot be started.
std::optional<double> run(const std::vector<std::string>& command, char** env) {
  std::vector<char*> argv;
  std::vector<std::string> copy = command;
  for (auto& a : copy) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return std::nullopt;
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The environment with OMP_THREAD_LIMIT=1 added: Tesseract's OpenMP teams on one thread.
char** oneThreadEnvironment() {
  static std::vector<std::string> entries = [] {
    std::vector<std::string> e{"OMP_THREAD_LIMIT=1"};
    for (char** p = environ; *p; ++p) {
      if (std::string_view(*p).rfind("OMP_THREAD_LIMIT=", 0) != 0) {
        e.emplace_back(*p);
      }
    }
    return e;
  }();
  static std::vector<char*> pointers = [] {
    std::vector<char*> p;
    for (auto& e : entries) {
      p.push_back(e.data());
    }
    p.push_back(nullptr);
    return p;
  }();
  return pointers.data();
}

void measure(benchmark::State& state, std::vector<std::string> command, bool oneThread = false) {
  if (access(command[0].c_str(), X_OK) != 0) {
    state.SkipWithError((command[0] + " is not installed").c_str());
    return;
  }
  char** env = oneThread ? oneThreadEnvironment() : environ;
  double cpu = 0;
  for (auto _ : state) {
    auto used = run(command, env);
    if (!used) {
      state.SkipWithError("could not start the process");
      return;
    }
    cpu += *used;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
}

void VornOcrText(benchmark::State& s) { measure(s, {VORN_OCR_BINARY, pictures().text}); }
void VornOcrQr(benchmark::State& s) { measure(s, {VORN_OCR_BINARY, pictures().qr}); }
void VornOcrSelfTest(benchmark::State& s) { measure(s, {VORN_OCR_BINARY, "--self-test"}); }
void TesseractText(benchmark::State& s) { measure(s, {"/usr/bin/tesseract", pictures().text, "-", "--psm", "4"}); }
void TesseractQr(benchmark::State& s) { measure(s, {"/usr/bin/tesseract", pictures().qr, "-", "--psm", "4"}); }
void TesseractTextOneThread(benchmark::State& s) {
  measure(s, {"/usr/bin/tesseract", pictures().text, "-", "--psm", "4"}, true);
}
void TesseractQrOneThread(benchmark::State& s) {
  measure(s, {"/usr/bin/tesseract", pictures().qr, "-", "--psm", "4"}, true);
}
void ZXingReaderText(benchmark::State& s) { measure(s, {"/usr/bin/ZXingReader", pictures().text}); }
void ZXingReaderQr(benchmark::State& s) { measure(s, {"/usr/bin/ZXingReader", pictures().qr}); }

}  // namespace

#define VORN_PROCESS_BENCHMARK(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0)
VORN_PROCESS_BENCHMARK(VornOcrText);
VORN_PROCESS_BENCHMARK(VornOcrQr);
VORN_PROCESS_BENCHMARK(VornOcrSelfTest);
VORN_PROCESS_BENCHMARK(TesseractText);
VORN_PROCESS_BENCHMARK(TesseractQr);
VORN_PROCESS_BENCHMARK(TesseractTextOneThread);
VORN_PROCESS_BENCHMARK(TesseractQrOneThread);
VORN_PROCESS_BENCHMARK(ZXingReaderText);
VORN_PROCESS_BENCHMARK(ZXingReaderQr);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  if (!pictures().folder.empty()) {
    std::filesystem::remove_all(pictures().folder, ec);
  }
  return 0;
}
