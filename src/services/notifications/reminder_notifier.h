#pragma once
// Turns the service's reminder feed into desktop notifications: a look at start and 30 s after
// each look ends (plus one 3 s after a wake, one 1 s after a handled button), banners for newly
// due reminders (three per 120 s), one summary for the rest, backstops scheduled for reminders
// still to come, withdrawals, the ledger of what was posted, and a report of how each due
// reminder reached the user. Main executor only; every operation is injected.
//
//   ReminderNotifier notifier(executor, std::move(deps));
//   notifier.start(&sessionEvents);
//   notifier.overlayVisible = true;                      // the panel's visibility
//   if (auto route = ReminderPolicy::route(...)) notifier.handle(*route);

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/notification_center.h"
#include "platform/notification_permission.h"
#include "platform/session_events.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/signal.h"
#include "runtime/task.h"
#include "services/notifications/reminder_client.h"
#include "services/notifications/reminder_feed.h"
#include "services/notifications/reminder_note.h"
#include "services/notifications/reminder_policy.h"
#include "state/root/attention_target.h"

namespace vorn::services::notifications {

using platform::NotificationAuthorization;

// The words the log prints for a permission status.
std::string_view authorizationWord(NotificationAuthorization status);

// A wait on the continuous clock that a cancellation ends early, without an error.
std::function<Task<void>(double seconds)> continuousSleep(VornClock& clock);
// The same wait, about the given period long, ending on the clock's shared beat of that period
// (VornClock::untilBeat), so that polls which run while the panel is hidden wake together.
std::function<Task<void>(double period)> continuousBeatSleep(VornClock& clock);

class ReminderNotifier {
 public:
  struct Deps {
    platform::UserDefaults* defaults = nullptr;
    std::function<std::chrono::system_clock::time_point()> now;
    ReminderClient client;
    ReminderCenter center;
    std::function<Task<NotificationAuthorization>()> authorization;
    std::function<Task<void>()> requestAuthorization;
    std::function<Task<std::optional<bool>>()> isOnboarded;
    std::function<void()> activate;
    std::function<Task<std::string>(ReminderFeed::Due)> category;
    std::function<bool()> isAsleep;
    std::function<bool()> screenLocked;
    std::function<Task<double>()> idleSeconds;  // -1 when unknown (asked of the desktop)
    std::function<void(state::AttentionTarget)> openDesk;
    std::function<void(std::string id)> raise;
    std::function<Task<void>(double seconds)> sleep;
    // The loop's wait between looks (continuousBeatSleep); without it, sleep.
    std::function<Task<void>(double period)> beatSleep;
    std::function<void(std::string line)> log;
    std::function<Task<void>()> bookings;
    // A hold on the session's sleep delay, kept while the backstops are taken down before a sleep.
    std::function<std::shared_ptr<void>()> holdSleep;
    bool polls = true;
  };

  static constexpr int bannersPerWindow = 3;
  static constexpr double bannerWindow = 120;
  static constexpr double latenessBound = 86'400;
  static constexpr double idleBound = 120;
  static constexpr int maxPermissionAsks = 3;
  static constexpr double permissionSpacing = 72'000;
  static constexpr double loopDelay = 30;
  static constexpr double wakeDelay = 3;
  static constexpr double actionDelay = 1;
  static constexpr std::array<double, 10> actionRetryDelays = {2, 3, 5, 10, 20, 30, 30, 30, 30, 30};
  static constexpr std::string_view failedTitle = "Couldn't update the reminder";

  ReminderNotifier(Executor& executor, Deps deps);
  ReminderNotifier(const ReminderNotifier&) = delete;
  ReminderNotifier& operator=(const ReminderNotifier&) = delete;

  // The loop and the sleep and wake observers, once; session may be null.
  void start(platform::SessionEvents* session);
  Task<void> poll();
  void pollSoon(double seconds);

  Task<void> askForPermissionAfterLaunch();
  Task<NotificationAuthorization> askForPermission();
  Task<void> takeDownBackstops();
  void raiseOnce(const std::string& id);
  void saveLedger();

  void handle(const ReminderRoute& route);
  Task<ReminderSendResult> perform(ReminderAction action, std::string id);
  Task<platform::NotificationPresentation> presentation(ReminderNote note);

  // Set by the machine services from the panel's visibility.
  bool overlayVisible = false;

  const ReminderLedger& ledger() const { return ledger_; }
  const ReminderPermissionAsks& permissionAsks() const { return permissionAsks_; }
  std::optional<bool> notifyOn() const { return notifyOn_; }
  bool polling() const { return polling_; }
  bool launchAskDone() const { return launchAskDone_; }
  bool started() const { return started_; }

 private:
  double secondsNow() const;
  bool isLate(const ReminderFeed::Due& due, double nowSeconds) const;
  Task<bool> mayRaise();
  Task<void> loop();

  Executor& executor_;
  Deps deps_;
  ReminderLedger ledger_;
  ReminderPermissionAsks permissionAsks_;
  std::optional<bool> notifyOn_;
  std::vector<std::chrono::system_clock::time_point> recentBanners_;
  std::map<std::string, std::chrono::system_clock::time_point> raisedAt_;
  std::map<std::string, std::string> dueTitles_;  // by id, from the last feed: a failed button's notice
  bool polling_ = false;
  bool launchAskDone_ = false;
  bool launchAskRunning_ = false;
  bool started_ = false;
  std::vector<Connection> observers_;
  OwnerGuard guard_;  // last: its tasks are ended first
};

}  // namespace vorn::services::notifications
