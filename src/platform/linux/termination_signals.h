#pragma once
// SIGTERM and SIGINT as terminate requests on the main executor (signalfd on a thread).
//
//   TerminationSignals::block();                 // first thing in main, before any thread
//   TerminationSignals signals(executor, [] { delegate.terminateRequested(); });

#include <functional>
#include <memory>
#include <thread>

#include "runtime/executor.h"

namespace vorn::platform {

class TerminationSignals {
 public:
  // Blocks SIGTERM and SIGINT in the calling thread (and the threads it starts later).
  static void block();
  TerminationSignals(Executor& mainExecutor, std::function<void(int)> onSignal);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  int signalFd_ = -1;
  int stopFd_ = -1;
  std::shared_ptr<std::function<void(int)>> callback_;
  std::thread thread_;
};

}  // namespace vorn::platform
