#pragma once
// One D-Bus connection (sd-bus) served on its own I/O thread. Work for the bus runs on that
// thread (run()); what the main thread must see is posted to the main executor by the caller.
//
//   auto bus = DbusBus::openSession(executor);          // nullptr without a session bus
//   bus->run([](sd_bus* b) { sd_bus_match_signal(b, ...); });
//   bus->start();                                        // the I/O thread processes messages
//
// Before start() the connection may be used on the calling thread (synchronous calls at launch).

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/executor.h"

struct sd_bus;

namespace vorn::platform {

class DbusBus {
 public:
  enum class Kind { session, system };

  // Opens the bus; nullptr (with the reason) when there is none.
  static std::unique_ptr<DbusBus> open(Kind kind, Executor& mainExecutor, std::string* reason = nullptr);
  ~DbusBus();
  DbusBus(const DbusBus&) = delete;
  DbusBus& operator=(const DbusBus&) = delete;

  // Before start(): the connection for synchronous use on this thread.
  sd_bus* raw() { return bus_; }
  void start();
  // Runs fn with the connection on the I/O thread (at once before start()).
  void run(std::function<void(sd_bus*)> fn);
  Executor& mainExecutor() { return executor_; }

 private:
  DbusBus(sd_bus* bus, Executor& executor);
  void loop();
  void wake();

  sd_bus* bus_;
  Executor& executor_;
  int wakeFd_ = -1;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::function<void(sd_bus*)>> queued_;
  std::thread thread_;
};

}  // namespace vorn::platform
