// Port-owner scan: ProcPortOwners::listeners(47893) with 1,000 extra processes that each hold a
// listening socket, against the usual commands for the same question:
//   lsof -nP -iTCP:47893 -sTCP:LISTEN -t      and      ss -Hltnp 'sport = :47893'
// Run: build/bench/vorn_services_bench (needs 47893 free; the children end with the run).

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "platform/linux/proc_port_owners.h"

// Times three ways to find the listener on one TCP port in a crowded process table. Each bench
// first calls crowd(), which on first use forks the children and opens the port in this process,
// then keeps both until exit, so any bench can run alone. The two command benches start a new
// process per iteration and wait for it, so starting and ending it is part of their time.
extern char** environ;

namespace {

// The lsof and ss arguments below spell this number out, so change all three together.
constexpr int kPort = 47893;
constexpr int kExtraProcesses = 1000;

int listenOn(int port) {
  // Close-on-exec keeps the listener out of the spawned lsof and ss, which would otherwise hold
  // the port too.
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

struct Crowd {
  std::vector<pid_t> children;
  int listener = -1;
  Crowd() {
    for (int i = 0; i < kExtraProcesses; ++i) {
      pid_t pid = ::fork();
      if (pid == 0) {
        // Port 0 lets the kernel pick a free port for each child.
        listenOn(0);
        ::pause();
        ::_exit(0);
      }
      // A failed fork returns -1, which must stay out: kill(-1, SIGKILL) in the destructor would
      // hit every process it may signal.
      if (pid > 0) children.push_back(pid);
    }
    // Opened after the forks; children forked later would inherit it and count as owners of the
    // port.
    listener = listenOn(kPort);
    if (listener < 0) std::fprintf(stderr, "port %d is taken; the scans find someone else\n", kPort);
  }
  ~Crowd() {
    for (pid_t pid : children) ::kill(pid, SIGKILL);
    for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
    if (listener >= 0) ::close(listener);
  }
};

Crowd& crowd() {
  static Crowd instance;
  return instance;
}

void runQuietly(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) ::waitpid(pid, nullptr, 0);
  posix_spawn_file_actions_destroy(&actions);
}

void BM_ProcPortOwners(benchmark::State& state) {
  crowd();
  vorn::platform::ProcPortOwners owners;
  std::size_t found = 0;
  for (auto _ : state) {
    auto listeners = owners.listeners(kPort);
    found = listeners.size();
    benchmark::DoNotOptimize(listeners);
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_ProcPortOwners)->Unit(benchmark::kMillisecond);

void BM_Lsof(benchmark::State& state) {
  crowd();
  for (auto _ : state) runQuietly({"lsof", "-nP", "-iTCP:47893", "-sTCP:LISTEN", "-t"});
}
BENCHMARK(BM_Lsof)->Unit(benchmark::kMillisecond);

void BM_Ss(benchmark::State& state) {
  crowd();
  // No shell is involved, so the filter is one argument without quotes.
  for (auto _ : state) runQuietly({"ss", "-Hltnp", "sport = :47893"});
}
BENCHMARK(BM_Ss)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
