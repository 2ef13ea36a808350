#pragma once
// Whether this computer lets Vorn show notifications, asking for it, and the place where the
// user can allow them again.
//
//   auto status = co_await permission.status();   // read afresh at each call
//   if (status == NotificationAuthorization::notDetermined) co_await permission.request();
//   if (status == NotificationAuthorization::denied) permission.openSettings();
//
// request() asks for alerts and sounds and returns once answered or failed (errors are
// swallowed). openSettings() opens nothing when there is no such place.

#include "runtime/task.h"

namespace vorn::platform {

enum class NotificationAuthorization { notDetermined, denied, authorized, provisional, ephemeral };

class NotificationPermission {
 public:
  virtual ~NotificationPermission() = default;
  virtual Task<NotificationAuthorization> status() = 0;
  virtual Task<void> request() = 0;
  virtual void openSettings() = 0;
};

}  // namespace vorn::platform
