#include "platform/linux/termination_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/testing/manual_executor.h"

namespace vorn::platform {
namespace {

using namespace std::chrono_literals;

// Runs `body` in a child that blocks the signals first (as main does), then sends SIGTERM once
// the child says it is waiting; the child's wait status.
int statusAfterTerm(const std::function<void(int ready)>& body) {
  int pipe[2];
  if (::pipe(pipe) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe[0]);
    TerminationSignals::block();
    body(pipe[1]);
    ::_exit(0);
  }
  ::close(pipe[1]);
  char ready = 0;
  if (::read(pipe[0], &ready, 1) != 1) ready = 0;
  ::close(pipe[0]);
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

void say(int fd) {
  [[maybe_unused]] auto n = ::write(fd, "r", 1);
  ::close(fd);
}

TEST(StartupTermination, ASignalDuringStartUpEndsTheProcessWhateverItWaitsFor) {
  char folder[] = "/tmp/vorn-signals-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string fifo = std::string(folder) + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Start-up stuck in an open() that never returns on its own.
  const int status = statusAfterTerm([&](int ready) {
    StartupTermination startup;
    say(ready);
    ::open(fifo.c_str(), O_RDONLY);
    ::_exit(3);
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  ::unlink(fifo.c_str());
  ::rmdir(folder);
}

TEST(StartupTermination, OnceReleasedTheEventLoopsWatchGetsTheSignal) {
  const int status = statusAfterTerm([](int ready) {
    StartupTermination startup;
    ManualExecutor executor;
    int seen = 0;
    TerminationSignals signals(executor, [&](int number) { seen = number; });
    startup.release();
    say(ready);
    executor.runUntil([&] { return seen != 0; }, 60s);
    ::_exit(seen == SIGTERM ? 7 : 8);
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
}  // namespace vorn::platform
