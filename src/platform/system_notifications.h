#pragma once
// Desktop notifications (org.freedesktop.Notifications on Linux).
//
//   co_await notifications.requestAuthorization();     // a no-op on Linux
//   co_await notifications.post({"vorn-daemon-dead", title, body, true});
//
// A repeated identifier replaces the earlier notification. Failures are not reported.

#include <optional>
#include <string>

#include "runtime/task.h"

namespace vorn::platform {

struct SystemNotification {
  std::string identifier;
  std::string title;
  std::string body;
  bool sound = true;  // the desktop's "message-new-instant" sound
};

class SystemNotifications {
 public:
  virtual ~SystemNotifications() = default;
  virtual bool available() const = 0;
  // 2 when a notification server answers, else 1 (denied).
  virtual Task<int> requestAuthorization() = 0;
  // Shows it at once; the reason when it could not be shown (no server, a refusal).
  virtual Task<std::optional<std::string>> post(SystemNotification notification) = 0;
};

}  // namespace vorn::platform
