#pragma once
// Whether reminders can reach the user as notifications, and turning them on.
//
//   ReminderNotices notices(executor, clock, ReminderNotices::Permission::allowed,
//                           ReminderNotices::from(permission, guide));
//   spawn(executor, notices.keepCurrent(navigator.summonCount, activation));  // the view's task
//   if (co_await notices.turnOn()) putAway();          // the settings were opened
//
// NotificationGuide is the floating line that tells the user what to switch on in the desktop's
// settings, watching the permission once a second for at most 180 s; a window host shows it
// while `state` is not hidden. Main thread.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app_activation.h"
#include "platform/notification_permission.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"

namespace vorn::surfaces::reminders {

class NotificationGuide {
 public:
  enum class State { hidden, waiting, worked };
  static constexpr std::chrono::seconds window{180};
  static constexpr std::chrono::seconds poll{1};
  static constexpr std::chrono::milliseconds workedPause{2500};

  // `permission` may be null: the guide then shows and closes at the deadline or on activation.
  NotificationGuide(Executor& executor, VornClock& clock, platform::NotificationPermission* permission,
                    platform::AppActivation& activation);
  NotificationGuide(const NotificationGuide&) = delete;
  NotificationGuide& operator=(const NotificationGuide&) = delete;

  Observable<State> state{State::hidden};

  void openVornsSettings();
  void close();

  // "Notifications are on." once it worked, else "Turn on Allow notifications for Vorn."
  static std::string line(bool worked);

 private:
  Task<void> watch();

  Executor& executor_;
  VornClock& clock_;
  platform::NotificationPermission* permission_;
  platform::AppActivation& activation_;
  std::optional<TaskHandle<void>> watch_;
  std::optional<Connection> comeBack_;
  OwnerGuard guard_;
};

class ReminderNotices {
 public:
  enum class Permission { allowed, notAsked, refused };
  struct Sources {
    std::function<Task<Permission>()> read;
    std::function<Task<void>()> ask;
    std::function<void()> openSettings;
  };
  static constexpr std::chrono::seconds settleTime{4};

  // denied is refused, not determined is notAsked, every other status allowed.
  static Permission permissionOf(platform::NotificationAuthorization status);
  // The defaults over the seam and the guide. A null permission reads allowed and asks nothing.
  static Sources from(platform::NotificationPermission* permission, NotificationGuide* guide);

  ReminderNotices(Executor& executor, VornClock& clock, Permission permission, Sources sources);
  ReminderNotices(const ReminderNotices&) = delete;
  ReminderNotices& operator=(const ReminderNotices&) = delete;

  Observable<Permission> permission;
  Observable<bool> turnedOn{false};

  std::string line() const;
  // True when the user was handed to the settings.
  Task<bool> turnOn();
  Task<void> refresh();
  // Re-reads at once, after every summon and on every activation, until cancelled.
  Task<void> keepCurrent(Observable<int>& summons, platform::AppActivation& activation);

 private:
  void sayTurnedOn();
  Task<void> activationWatch(platform::AppActivation& activation);
  Task<void> summonWatch(Observable<int>& summons);

  Executor& executor_;
  VornClock& clock_;
  Sources sources_;
  bool turningOn_ = false;
  std::optional<TaskHandle<void>> settle_;
  OwnerGuard guard_;
};

}  // namespace vorn::surfaces::reminders
