#pragma once
// SIGTERM and SIGINT as terminate requests on the main executor (signalfd on a thread).
//
//   TerminationSignals::block();                 // first thing in main, before any thread
//   StartupTermination startup;                  // until the event loop runs, a signal ends the process
//   TerminationSignals signals(executor, [] { delegate.terminateRequested(); });
//   startup.release();                           // just before the event loop

#include <functional>
#include <memory>
#include <thread>

#include "runtime/executor.h"

namespace vorn::platform {

namespace detail {
// A thread that reads SIGTERM and SIGINT from a signalfd and hands each to `onSignal` (on that
// thread) until stopped.
class SignalThread {
 public:
  SignalThread(std::function<void(int)> onSignal, const char* notWatched);
  ~SignalThread();
  SignalThread(const SignalThread&) = delete;
  SignalThread& operator=(const SignalThread&) = delete;
  void stop();

 private:
  int signalFd_ = -1;
  int stopFd_ = -1;
  std::thread thread_;
};
}  // namespace detail

class TerminationSignals {
 public:
  // Blocks SIGTERM and SIGINT in the calling thread (and the threads it starts later).
  static void block();
  TerminationSignals(Executor& mainExecutor, std::function<void(int)> onSignal);
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  std::shared_ptr<std::function<void(int)>> callback_;
  detail::SignalThread thread_;  // stopped before the callback goes
};

// Start-up's answer to SIGTERM and SIGINT while they are blocked and no event loop reads them yet:
// the default one, the process ends by that signal at once (whatever start-up is waiting for).
// With TerminationSignals made as well, a signal goes to whichever reads it first; release()
// hands every later one to it.
class StartupTermination {
 public:
  StartupTermination();
  void release() { thread_.stop(); }

 private:
  detail::SignalThread thread_;
};

}  // namespace vorn::platform
