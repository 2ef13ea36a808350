#pragma once
// Super+K grabbed on the X root window (also with Caps Lock and Num Lock) over a connection of
// its own, read on an I/O thread; presses are posted to the main executor with their server
// time. A key held down is one press. In a Wayland session the grab only sees X11 windows,
// which the capability says.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/environment.h"
#include "platform/global_hot_key.h"
#include "runtime/executor.h"

namespace vorn::platform {

class XcbHotKey final : public GlobalHotKey {
 public:
  XcbHotKey(Executor& mainExecutor, const EnvironmentLookup& environment);
  ~XcbHotKey() override;

  static Capability capabilityFor(const EnvironmentLookup& environment);
  Capability capability() const override { return capability_; }
  Registration registerKey() override;

  struct Connection;

 private:
  void read();

  Executor& executor_;
  Capability capability_;
  std::unique_ptr<Connection> connection_;
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
  std::thread thread_;
};

}  // namespace vorn::platform
