#include "platform/linux/desktop_idle_time.h"

#include <systemd/sd-bus.h>

namespace vorn::platform {

namespace {
constexpr std::uint64_t callTimeout = 1'000'000;  // microseconds

double askMutter(sd_bus* bus) {
  sd_bus_message* request = nullptr;
  sd_bus_message* reply = nullptr;
  std::uint64_t ms = 0;
  int r = sd_bus_message_new_method_call(bus, &request, "org.gnome.Mutter.IdleMonitor",
                                         "/org/gnome/Mutter/IdleMonitor/Core", "org.gnome.Mutter.IdleMonitor",
                                         "GetIdletime");
  if (r >= 0) r = sd_bus_call(bus, request, callTimeout, nullptr, &reply);
  if (r >= 0) r = sd_bus_message_read(reply, "t", &ms);
  sd_bus_message_unref(request);
  sd_bus_message_unref(reply);
  return r >= 0 ? static_cast<double>(ms) / 1000.0 : -1;
}

double askScreenSaver(sd_bus* bus) {
  sd_bus_message* request = nullptr;
  sd_bus_message* reply = nullptr;
  std::uint32_t seconds = 0;
  int r = sd_bus_message_new_method_call(bus, &request, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                         "org.freedesktop.ScreenSaver", "GetSessionIdleTime");
  if (r >= 0) r = sd_bus_call(bus, request, callTimeout, nullptr, &reply);
  if (r >= 0) r = sd_bus_message_read(reply, "u", &seconds);
  sd_bus_message_unref(request);
  sd_bus_message_unref(reply);
  return r >= 0 ? static_cast<double>(seconds) : -1;
}
}  // namespace

Task<double> DesktopIdleTime::seconds() {
  if (!bus_) co_return -1.0;
  std::function<double(sd_bus*)> work = [](sd_bus* bus) {
    if (!bus) return -1.0;
    const double mutter = askMutter(bus);
    return mutter >= 0 ? mutter : askScreenSaver(bus);
  };
  try {
    double value = co_await bus_->run<double>(std::move(work));
    co_return value;
  } catch (const std::runtime_error&) {
    co_return -1.0;  // the connection closed
  }
}

}  // namespace vorn::platform
