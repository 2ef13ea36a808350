// Whole-process runs: vorn-ocr on a text picture and a QR picture, interleaved with the
// command-line tools a user would run on the same pictures (`tesseract picture -`, ZXingReader).
// Each program's CPU time (user + system) counts every worker it waited for, as wait4 reports it:
// the benchmark's own CPU column is only its own process's.

#include <algorithm>
#include <cerrno>
#include <chrono>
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

struct Runner {
  std::string name;
  std::vector<std::string> command;
  bool oneThread = false;
};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One iteration runs vorn-ocr and each peer once on the same picture, in an order that turns
// every iteration, so load on the machine falls on all of them alike. Counters are the medians
// of each program's wall and CPU milliseconds, and vorn-ocr's wall median over each peer's.
void interleaved(benchmark::State& state, std::vector<Runner> runners) {
  for (const auto& r : runners) {
    if (access(r.command[0].c_str(), X_OK) != 0) {
      state.SkipWithError((r.command[0] + " is not installed").c_str());
      return;
    }
  }
  std::vector<std::vector<double>> wall(runners.size()), cpu(runners.size());
  std::size_t turn = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < runners.size(); ++k) {
      const auto i = (k + turn) % runners.size();
      const auto began = std::chrono::steady_clock::now();
      auto used = run(runners[i].command, runners[i].oneThread ? oneThreadEnvironment() : environ);
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
      if (!used) {
        state.SkipWithError(("could not start " + runners[i].command[0]).c_str());
        return;
      }
      wall[i].push_back(took.count());
      cpu[i].push_back(*used * 1000.0);
    }
    ++turn;
  }
  const double ours = median(wall[0]);
  for (std::size_t i = 0; i < runners.size(); ++i) {
    state.counters[runners[i].name + "_ms"] = median(wall[i]);
    state.counters[runners[i].name + "_cpu_ms"] = median(cpu[i]);
    if (i > 0 && median(wall[i]) > 0) state.counters["vorn_to_" + runners[i].name] = ours / median(wall[i]);
  }
}

// A text picture: the plain command a user types (`tesseract picture -`), and the same on one
// thread (Tesseract's OpenMP teams otherwise spread over the cores).
void Text(benchmark::State& s) {
  interleaved(s, {{"vorn_ocr", {VORN_OCR_BINARY, pictures().text}},
                  {"tesseract", {"/usr/bin/tesseract", pictures().text, "-"}},
                  {"tesseract_one_thread", {"/usr/bin/tesseract", pictures().text, "-"}, true}});
}
// A QR picture: vorn-ocr reads text and codes from any picture; ZXingReader reads the code alone,
// tesseract the text alone.
void Qr(benchmark::State& s) {
  interleaved(s, {{"vorn_ocr", {VORN_OCR_BINARY, pictures().qr}},
                  {"zxing_reader", {"/usr/bin/ZXingReader", pictures().qr}},
                  {"tesseract", {"/usr/bin/tesseract", pictures().qr, "-"}}});
}
void SelfTest(benchmark::State& s) { interleaved(s, {{"vorn_ocr", {VORN_OCR_BINARY, "--self-test"}}}); }

}  // namespace

#define VORN_PROCESS_BENCHMARK(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(6.0)
VORN_PROCESS_BENCHMARK(Text);
VORN_PROCESS_BENCHMARK(Qr);
VORN_PROCESS_BENCHMARK(SelfTest);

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
