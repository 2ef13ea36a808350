#include "platform/linux/freedesktop_notifications.h"

#include <systemd/sd-bus.h>

namespace vorn::platform {

namespace {
constexpr const char* destination = "org.freedesktop.Notifications";
constexpr const char* path = "/org/freedesktop/Notifications";
}  // namespace

FreedesktopNotifications::FreedesktopNotifications(std::shared_ptr<SdBusConnection> session) : bus_(std::move(session)) {}

Task<int> FreedesktopNotifications::requestAuthorization() {
  if (!bus_) co_return 1;
  std::function<int(sd_bus*)> work = [](sd_bus* bus) {
    if (!bus) return 1;
    int r = sd_bus_call_method(bus, destination, path, destination, "GetServerInformation", nullptr, nullptr, "");
    return r >= 0 ? 2 : 1;
  };
  int status = co_await bus_->run<int>(std::move(work));
  co_return status;
}

Task<void> FreedesktopNotifications::post(SystemNotification notification) {
  if (!bus_) co_return;
  std::uint32_t replaces = 0;
  if (auto it = ids_.find(notification.identifier); it != ids_.end()) replaces = it->second;
  std::function<std::uint32_t(sd_bus*)> work = [notification, replaces](sd_bus* bus) -> std::uint32_t {
    if (!bus) return 0;
    sd_bus_message* request = nullptr;
    sd_bus_message* reply = nullptr;
    std::uint32_t id = 0;
    int r = sd_bus_message_new_method_call(bus, &request, destination, path, destination, "Notify");
    if (r >= 0)
      r = sd_bus_message_append(request, "susssas", "Vorn", replaces, "", notification.title.c_str(),
                                notification.body.c_str(), 0);
    if (r >= 0) r = sd_bus_message_open_container(request, 'a', "{sv}");
    if (r >= 0 && notification.sound)
      r = sd_bus_message_append(request, "{sv}", "sound-name", "s", "message-new-instant");
    if (r >= 0) r = sd_bus_message_close_container(request);
    if (r >= 0) r = sd_bus_message_append(request, "i", -1);
    if (r >= 0) r = sd_bus_call(bus, request, 10'000'000, nullptr, &reply);
    if (r >= 0 && sd_bus_message_read(reply, "u", &id) < 0) id = 0;
    sd_bus_message_unref(request);
    sd_bus_message_unref(reply);
    return id;
  };
  std::uint32_t id = co_await bus_->run<std::uint32_t>(std::move(work));
  if (id != 0) ids_[notification.identifier] = id;
}

}  // namespace vorn::platform
