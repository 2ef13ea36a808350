#pragma once
// Idle seconds: GNOME's org.gnome.Mutter.IdleMonitor GetIdletime (ms) on the session bus, else
// org.freedesktop.ScreenSaver GetSessionIdleTime (s), else, in X11 sessions only, the X server's
// MIT-SCREEN-SAVER extension (xcb); -1 when none answers.
//
//   DesktopIdleTime idle(sessionBus);
//   double seconds = co_await idle.seconds();

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/idle_time.h"
#include "platform/linux/sd_bus_connection.h"

namespace vorn::platform {

class DesktopIdleTime final : public IdleTime {
 public:
  // display: the X display to ask, or none outside an X11 session.
  explicit DesktopIdleTime(std::shared_ptr<SdBusConnection> session, std::optional<std::string> display = std::nullopt);
  ~DesktopIdleTime() override;
  DesktopIdleTime(const DesktopIdleTime&) = delete;
  DesktopIdleTime& operator=(const DesktopIdleTime&) = delete;
  Task<double> seconds() override;

  // The display to ask in this session: DISPLAY when XDG_SESSION_TYPE is "x11" (or unset without
  // WAYLAND_DISPLAY), else none.
  static std::optional<std::string> x11Display(const std::function<std::optional<std::string>(std::string_view)>& env);
  // The X server's idle time; -1 when it has no MIT-SCREEN-SAVER or cannot be reached.
  double askX11();

 private:
  std::shared_ptr<SdBusConnection> bus_;
  std::optional<std::string> display_;
  struct X11;
  std::unique_ptr<X11> x11_;  // main thread only, opened at the first X11 question
};

}  // namespace vorn::platform
