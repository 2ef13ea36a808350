#pragma once
// A notification permission that answers as told and counts what it was asked.

#include "platform/notification_permission.h"

namespace vorn::testing {

struct FakeNotificationPermission final : platform::NotificationPermission {
  platform::NotificationAuthorization current = platform::NotificationAuthorization::notDetermined;
  // What `current` becomes once request() is answered.
  platform::NotificationAuthorization afterRequest = platform::NotificationAuthorization::authorized;
  int reads = 0;
  int requests = 0;
  int settingsOpened = 0;

  Task<platform::NotificationAuthorization> status() override {
    ++reads;
    co_return current;
  }
  Task<void> request() override {
    ++requests;
    current = afterRequest;
    co_return;
  }
  void openSettings() override { ++settingsOpened; }
};

}  // namespace vorn::testing
