#pragma once
// Desktop notifications through org.freedesktop.Notifications on the session bus: app name
// "Vorn", the sound "message-new-instant", and an identifier mapped to replaces_id so a repeated
// identifier replaces the earlier notification. Authorisation is a no-op: 2 when a server
// answers GetServerInformation, else 1 (denied).

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/linux/sd_bus_connection.h"
#include "platform/system_notifications.h"

namespace vorn::platform {

class FreedesktopNotifications final : public SystemNotifications {
 public:
  explicit FreedesktopNotifications(std::shared_ptr<SdBusConnection> session);

  bool available() const override { return static_cast<bool>(bus_); }
  Task<int> requestAuthorization() override;
  Task<void> post(SystemNotification notification) override;

 private:
  std::shared_ptr<SdBusConnection> bus_;
  std::map<std::string, std::uint32_t> ids_;  // main executor only
};

}  // namespace vorn::platform
