#pragma once
// The notification layer of a live run: the category registry, the router installed as the
// centre's one response handler and will-present hook, the reminder and booking notifiers with
// their live operations, and the machine services' side of them. Built by BackgroundServices;
// the application shell hands over its hooks once it exists.
//
//   NotificationServices notifications({executor, clock, defaults, transport, centre, ...});
//   notifications.setShell({.openAttention = ..., .raise = ..., ..., .noSettings = ...});
//   notifications.registerCategories();   // the one-time start, in its order
//   notifications.start();

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/http_transport.h"
#include "platform/idle_time.h"
#include "platform/linux/freedesktop_notifications.h"
#include "platform/session_events.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/wiring.h"
#include "services/live_machine_services.h"
#include "services/notifications/attention_notifier.h"
#include "services/notifications/booking_notifier.h"
#include "services/notifications/notification_categories.h"
#include "services/notifications/notification_routing.h"
#include "services/notifications/ready_notifier.h"
#include "services/notifications/reminder_notifier.h"
#include "state/root/attention_target.h"

namespace vorn::app {

class NotificationServices final : public services::Notifiers {
 public:
  struct Deps {
    Executor& executor;
    VornClock& clock;
    platform::UserDefaults& defaults;
    platform::HttpTransport& transport;
    platform::FreedesktopNotifications& centre;
    platform::SessionEvents* session;  // none: no sleep or wake
    platform::IdleTime& idle;
    std::filesystem::path supportFolder;  // holds attention-notification-receipts.json
    std::function<bool()> sleeping;                                  // the wake observer's flag
    std::function<std::shared_ptr<void>()> holdSleep;                // a share of its sleep delay
    std::function<Task<std::optional<bool>>()> isOnboarded;          // none when it cannot be told
    std::function<void(std::string_view message, std::string_view tag)> log;  // the app log
  };
  // What the application shell supplies once it exists.
  struct Shell {
    Hook<void(state::AttentionTarget)> openAttention;
    Hook<void(std::string id)> raise;  // highlights a reminder when the panel is in front
    Hook<bool()> frontmost;            // a Vorn window has the keyboard focus
    Hook<bool()> screenLocked;
    Hook<void()> activate;             // brings Vorn forward
    Hook<void(services::notifications::NotificationDestination)> open;
    Hook<void()> ready;       // the first reading is done (the coordinator ends the first run)
    Hook<void()> noSettings;  // this desktop has no notification settings we can open
  };

  explicit NotificationServices(Deps deps);
  ~NotificationServices() override;
  NotificationServices(const NotificationServices&) = delete;
  NotificationServices& operator=(const NotificationServices&) = delete;

  void setShell(Shell shell) { shell_ = std::move(shell); }
  // The backstop helper's report of a click while no Vorn ran.
  void activate(const std::string& identifier) { d_.centre.activate(identifier); }
  void registerCategories();
  void start();

  // services::Notifiers
  void panelVisibilityChanged(bool visible) override;
  Task<state::BridgedDictionary> state() override;
  Task<state::BridgedDictionary> apply(state::AttentionNotificationMode mode) override;
  void openNotificationSettings() override { d_.centre.openSettings(); }

  services::notifications::ReminderNotifier& reminders() { return *reminders_; }
  services::notifications::BookingNotifier& bookings() { return *bookings_; }
  // Onboarding calls ready().arm() once setting up is complete.
  services::notifications::ReadyNotifier& ready() { return *ready_; }
  services::notifications::AttentionNotifier& attention() { return *attention_; }

 private:
  services::notifications::LocalService localService() const;

  Deps d_;
  std::optional<Shell> shell_;
  services::notifications::NotificationCategoryRegistry registry_;
  std::unique_ptr<services::notifications::BookingNotifier> bookings_;
  std::unique_ptr<services::notifications::ReminderNotifier> reminders_;
  std::unique_ptr<services::notifications::ReadyNotifier> ready_;
  std::unique_ptr<services::notifications::AttentionNotifier> attention_;
  std::unique_ptr<services::notifications::NotificationRouter> router_;
  OwnerGuard guard_;
};

}  // namespace vorn::app
