#pragma once
// The network path from NetworkManager's State on the system bus: connected site (60) or global
// (70) is satisfied. start() delivers the current state first, then each StateChanged. Without
// NetworkManager the path is delivered once as satisfied.

#include <memory>

#include "platform/linux/sd_bus_connection.h"
#include "platform/session_events.h"
#include "runtime/executor.h"

namespace vorn::platform {

class NetworkManagerPath final : public NetworkPath {
 public:
  NetworkManagerPath(std::shared_ptr<SdBusConnection> system, std::shared_ptr<ExecutorCore> main);
  ~NetworkManagerPath() override;

  bool available() const override { return static_cast<bool>(system_); }
  Signal<bool>& pathChanged() override { return changed_; }
  void start() override;

  static bool satisfied(std::uint32_t state) { return state == 60 || state == 70; }

 private:
  std::shared_ptr<SdBusConnection> system_;
  std::shared_ptr<ExecutorCore> main_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Signal<bool> changed_;
  SdBusConnection::Match match_;
  bool started_ = false;
};

}  // namespace vorn::platform
