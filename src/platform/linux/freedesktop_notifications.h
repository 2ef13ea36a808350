#pragma once
// Desktop notifications through org.freedesktop.Notifications on the session bus: app name
// "Vorn", desktop-entry "com.vorn.Vorn", the sound "message-new-instant", and our own record of
// what is shown, keyed by identifier, so a repeated identifier posts with replaces_id.
//
//   FreedesktopNotifications centre(sessionBus, {executor.core(), support / "notification-center.json"});
//   centre.setResponseHandler([](NotificationResponse r) { ... });
//   co_await centre.add({"vorn-reminder-r1", "Call Ana", "", true});
//
// Signals (ActionInvoked, NotificationClosed, ActivationToken) count only when they come from
// the server that owns org.freedesktop.Notifications now and name a server id of the record, so
// no other bus client can press a button. The record lives in a file: its shown entries are
// dropped when the bus or the server differs at start or the owner changes; scheduled ones stay. The permission is `authorized` while a server answers GetServerInformation (3 s),
// else `denied`, read afresh at each call. While another process holds the record's lock, a
// change is kept and written once the lock is free (tried every 250 ms, with the executor and clock).

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/backstop_timer.h"
#include "platform/linux/sd_bus_connection.h"
#include "platform/notification_center.h"
#include "platform/notification_permission.h"
#include "platform/notification_record.h"
#include "platform/system_notifications.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"

namespace vorn::platform {

// The desktop's own notification settings for XDG_CURRENT_DESKTOP (GNOME, KDE, XFCE, Cinnamon,
// MATE, LXQt, Budgie), empty when it has none we know.
std::vector<std::string> notificationSettingsCommand(std::string_view currentDesktop);
struct NotifyOutcome {
  std::uint32_t id = 0;
  std::string error;   // empty when posted
  std::string sender;  // the unique name of the server that answered
};
// One Notify call on the calling thread's connection (the layer's I/O thread, or a helper
// without one): app name, hints, actions and escaping as described above.
NotifyOutcome notifyOnBus(sd_bus* bus, const NotificationRequest& request, std::uint32_t replaces,
                          const std::vector<NotificationAction>& actions, NotificationPresentation presentation);

// Text for a body read as markup: &, <, >, ' and " become entities.
std::string escapeNotificationMarkup(std::string_view text);

class FreedesktopNotifications final : public SystemNotifications,
                                       public NotificationCenter,
                                       public NotificationPermission {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  using Launch = std::function<void(std::vector<std::string> argv)>;

  struct Options {
    std::shared_ptr<ExecutorCore> main;  // without it no signal is followed (no clicks, no closes)
    std::filesystem::path recordFile;    // <support>/notification-center.json; empty: kept in memory
    Clock now = {};
    Launch launch = {};  // starts the desktop's settings
    std::function<bool(const std::string& program)> installed = {};  // default: found on PATH
    // With both, scheduled requests are shown when due while this process runs (looked at least
    // every 60 s, so a change of the wall clock delays one by at most that).
    Executor* executor = nullptr;
    VornClock* clock = nullptr;
    // With a program, a transient user timer runs it with --deliver-scheduled at the earliest
    // scheduled entry, so backstops show while Vorn is not running (re-armed on every change).
    std::optional<BackstopProgram> backstop = std::nullopt;
  };

  explicit FreedesktopNotifications(std::shared_ptr<SdBusConnection> session);
  FreedesktopNotifications(std::shared_ptr<SdBusConnection> session, Options options);
  ~FreedesktopNotifications() override;
  FreedesktopNotifications(const FreedesktopNotifications&) = delete;
  FreedesktopNotifications& operator=(const FreedesktopNotifications&) = delete;

  // SystemNotifications
  bool available() const override { return static_cast<bool>(bus_); }
  // 2 when a notification server answers, else 1.
  Task<int> requestAuthorization() override;
  Task<std::optional<std::string>> post(SystemNotification notification) override;

  // NotificationCenter
  Task<NotificationCapabilities> capabilities() override;
  Task<std::optional<std::string>> add(NotificationRequest request) override;
  Task<std::vector<NotificationEntry>> delivered() override;
  Task<std::vector<NotificationEntry>> pending() override;
  Task<void> removeDelivered(std::vector<std::string> identifiers) override;
  Task<void> removePending(std::vector<std::string> identifiers) override;
  Task<void> setCategories(std::vector<NotificationCategory> categories) override;
  Task<std::vector<NotificationCategory>> categories() override;
  void setResponseHandler(ResponseHandler handler) override { onResponse_ = std::move(handler); }
  void setWillPresent(WillPresent hook) override { willPresent_ = std::move(hook); }
  void setFrontmost(std::function<bool()> frontmost) override { frontmost_ = std::move(frontmost); }

  // NotificationPermission
  Task<NotificationAuthorization> status() override;
  Task<void> request() override { co_return; }  // nothing to ask on this desktop
  void openSettings() override;

  // Told when openSettings() finds no notification settings of this desktop to open, so the
  // user is asked to allow Vorn there themselves.
  void setSettingsUnavailable(std::function<void()> handler) { settingsUnavailable_ = std::move(handler); }

  // A click on the shown notification with this identifier that another process received (the
  // backstop helper): answered like the server's own "default" action. Unknown ones do nothing.
  void activate(const std::string& identifier);

  // The XDG activation token a server hands over with a click, before the response.
  void setActivationHandler(std::function<void(std::string token)> handler) { onActivation_ = std::move(handler); }

  struct Inner;  // the I/O thread's side

 private:
  friend struct Inner;
  void serverIs(std::string busId, std::string server, bool atStart);
  void persist();
  // While the record's lock is held elsewhere, tries its kept change again every 250 ms.
  void keepWriting();
  void actionInvoked(std::uint32_t id, std::string action);
  void closed(std::uint32_t id);
  void activationToken(std::uint32_t id, std::string token);
  const NotificationEntry* shownByServerId(std::uint32_t id) const;
  Task<std::optional<std::string>> show(NotificationRequest request, NotificationPresentation presentation);
  Task<std::optional<std::string>> present(NotificationRequest request);
  void armScheduled();
  void armBackstopTimer();
  void deliverDue();

  std::shared_ptr<SdBusConnection> bus_;
  std::shared_ptr<Inner> inner_;
  std::vector<SdBusConnection::Match> matches_;
  Clock now_;
  Launch launch_;
  NotificationRecordFile file_;
  // Main executor only.
  std::map<std::string, NotificationEntry> shown_;
  std::map<std::string, NotificationEntry> scheduled_;
  std::string busId_;
  std::string server_;
  // Shown entries read from the file (identifier, posting time), until the start-up check.
  std::vector<std::pair<std::string, std::chrono::system_clock::time_point>> loaded_;
  std::vector<NotificationCategory> categories_;
  ResponseHandler onResponse_;
  WillPresent willPresent_;
  std::function<bool()> frontmost_;
  std::function<void(std::string)> onActivation_;
  std::function<bool(const std::string&)> installed_;
  std::function<void()> settingsUnavailable_;
  Executor* executor_ = nullptr;
  VornClock* clock_ = nullptr;
  TimerHandle dueTimer_;
  TimerHandle writeTimer_;
  std::optional<BackstopProgram> backstop_;
  std::optional<std::optional<std::chrono::sys_seconds>> timerArmedFor_;
  OwnerGuard guard_;  // last: its tasks and timers end first
};

}  // namespace vorn::platform
