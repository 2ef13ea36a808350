#pragma once
// Idle seconds on the session bus: GNOME's org.gnome.Mutter.IdleMonitor GetIdletime (ms), else
// org.freedesktop.ScreenSaver GetSessionIdleTime (s); -1 when neither answers.
//
//   DesktopIdleTime idle(sessionBus);
//   double seconds = co_await idle.seconds();

#include <memory>

#include "platform/idle_time.h"
#include "platform/linux/sd_bus_connection.h"

namespace vorn::platform {

class DesktopIdleTime final : public IdleTime {
 public:
  explicit DesktopIdleTime(std::shared_ptr<SdBusConnection> session) : bus_(std::move(session)) {}
  Task<double> seconds() override;

 private:
  std::shared_ptr<SdBusConnection> bus_;
};

}  // namespace vorn::platform
