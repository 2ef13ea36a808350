#include "platform/linux/termination_signals.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "runtime/log.h"

namespace vorn::platform {

namespace {
sigset_t terminationSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}
}  // namespace

void TerminationSignals::block() {
  const sigset_t set = terminationSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

namespace detail {

SignalThread::SignalThread(std::function<void(int)> onSignal, const char* notWatched) {
  const sigset_t set = terminationSet();
  signalFd_ = signalfd(-1, &set, SFD_CLOEXEC);
  stopFd_ = eventfd(0, EFD_CLOEXEC);
  if (signalFd_ < 0 || stopFd_ < 0) {
    log::systemLog(notWatched);
    return;
  }
  thread_ = std::thread([this, onSignal = std::move(onSignal)] {
    for (;;) {
      pollfd fds[2] = {{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents & POLLIN) return;
      signalfd_siginfo info{};
      if (::read(signalFd_, &info, sizeof info) != sizeof info) continue;
      onSignal(static_cast<int>(info.ssi_signo));
    }
  });
}

void SignalThread::stop() {
  if (stopFd_ >= 0 && thread_.joinable()) {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(stopFd_, &one, sizeof one);
    thread_.join();
  }
}

SignalThread::~SignalThread() {
  stop();
  if (signalFd_ >= 0) ::close(signalFd_);
  if (stopFd_ >= 0) ::close(stopFd_);
}

}  // namespace detail

TerminationSignals::TerminationSignals(Executor& mainExecutor, std::function<void(int)> onSignal)
    : callback_(std::make_shared<std::function<void(int)>>(std::move(onSignal))),
      thread_(
          [&mainExecutor, weak = std::weak_ptr(callback_)](int number) {
            mainExecutor.post([weak, number] {
              if (auto callback = weak.lock(); callback && *callback) (*callback)(number);
            });
          },
          "Vorn: termination signals are not watched") {}

StartupTermination::StartupTermination()
    : thread_(
          [](int number) {
            // The signal's own default action, delivered to this thread alone.
            ::signal(number, SIG_DFL);
            sigset_t one;
            sigemptyset(&one);
            sigaddset(&one, number);
            pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
            ::raise(number);
          },
          "Vorn: termination signals are not watched during start-up") {}

}  // namespace vorn::platform
