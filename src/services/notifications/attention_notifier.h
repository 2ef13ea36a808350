#pragma once
// At most one desktop notification, "vorn-attention", telling the user that open loops need
// them: once a minute the attention feed is read, the delivery rules decide, the notice is
// posted and every announced episode recorded in the receipts ledger, so an episode is announced
// once, also across restarts. The mode (off, hourly, urgent) lives in the user defaults.
// Main executor only; every operation is injected.
//
//   AttentionNotifier attention(executor, std::move(deps));
//   attention.start();
//   attention.panelVisibilityChanged(true);
//   auto state = co_await attention.apply(AttentionMode::hourly);

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/user_defaults.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"
#include "services/notifications/attention_feed.h"
#include "services/notifications/attention_rules.h"
#include "services/notifications/local_service.h"
#include "state/root/machine_services.h"

namespace vorn::services::notifications {

using AttentionAuthorization = state::NoticeAuthorization;

class AttentionNotifier {
 public:
  static constexpr std::string_view settingsKey = "vorn.attentionNotificationSettings.v1";
  static constexpr std::string_view identifier = "vorn-attention";
  static constexpr std::string_view pausedSentence =
      "Reminders are paused because the local delivery record could not be read. No notifications will be repeated.";
  static constexpr std::string_view unsavedSentence =
      "Notification settings could not be confirmed as saved. Previous settings remain active in this session; please "
      "retry.";

  struct Alert {
    AttentionSelection::Kind kind = AttentionSelection::Kind::urgent;
    std::string identifier;
    std::string title;
    std::string body;
  };

  struct Deps {
    std::optional<AttentionMode> settings;                 // none: loaded from the defaults
    std::optional<AttentionNotificationLedger> ledger;     // none: loaded from ledgerFile
    std::filesystem::path ledgerFile;
    platform::UserDefaults* defaults = nullptr;
    std::function<std::chrono::system_clock::time_point()> wallClock;
    std::function<double()> uptime;  // seconds; never goes back while the process runs
    std::function<Task<std::optional<AttentionNotificationSnapshot>>()> fetch;
    std::function<Task<AttentionAuthorization>()> readAuthorization;
    std::function<Task<AttentionAuthorization>()> requestAuthorization;  // asks, then reads
    std::function<Task<std::optional<std::string>>(Alert)> postAlert;    // refusal, else none
    std::function<void()> clearAlerts;
    std::function<bool(AttentionMode)> persistSettings;                 // default: the defaults
    std::function<bool(const AttentionNotificationLedger&)> persistLedger;  // default: ledgerFile
    std::function<bool()> isAsleep;
    std::function<Task<void>(double seconds)> sleep;
    // The loop's wait between checks after the first (continuousBeatSleep); without it, sleep.
    std::function<Task<void>(double period)> beatSleep;
  };

  AttentionNotifier(Executor& executor, Deps deps);
  AttentionNotifier(const AttentionNotifier&) = delete;
  AttentionNotifier& operator=(const AttentionNotifier&) = delete;

  static AttentionMode loadSettings(const platform::UserDefaults& defaults);
  // Stores {"mode": text}; restores the previous value when the confirmation fails.
  static bool saveSettings(AttentionMode mode, platform::UserDefaults& defaults, std::function<bool()> confirm = {});
  static std::string_view modeText(AttentionMode mode);
  static std::string_view authorizationText(AttentionAuthorization authorization);
  static Task<std::optional<AttentionNotificationSnapshot>> fetchSnapshot(LocalService service);
  static Alert alertFor(AttentionSelection::Kind kind);

  void start();
  Task<void> poll();
  void panelVisibilityChanged(bool visible);
  Task<state::BridgedDictionary> state(std::optional<std::string> message = std::nullopt);
  Task<state::BridgedDictionary> apply(AttentionMode mode);
  bool canPresentNotification() const;

  AttentionMode mode() const { return mode_; }
  const AttentionNotificationLedger& ledger() const { return ledger_; }
  bool ledgerUsable() const { return ledgerUsable_; }
  bool noticeCleared() const { return noticeCleared_; }
  bool checking() const { return checking_; }
  double digestAnchor() const { return digestAnchor_; }
  std::optional<double> lastAttemptUptime() const { return lastAttemptUptime_; }

 private:
  double wallSeconds() const;
  void withdraw();
  bool mayPost(std::uint64_t settingsGeneration, std::uint64_t reviewGeneration, const AttentionSelection& selection) const;
  Task<void> loop();
  Task<void> cycle();

  Executor& executor_;
  Deps deps_;
  AttentionMode mode_ = AttentionMode::off;
  AttentionNotificationLedger ledger_;
  bool ledgerUsable_ = true;
  bool overlayVisible_ = false;
  bool checking_ = false;
  std::uint64_t settingsGeneration_ = 0;
  double digestAnchor_ = 0;
  std::optional<double> lastAttemptUptime_;
  bool noticeCleared_ = false;
  std::uint64_t reviewGeneration_ = 0;
  std::optional<std::uint64_t> noticeSettingsGeneration_;
  std::optional<std::uint64_t> noticeReviewGeneration_;
  std::optional<double> lastPollUptime_;
  std::optional<double> lastPollWall_;
  bool started_ = false;
  bool checkedOnce_ = false;  // the loop made its first check
  OwnerGuard guard_;
};

}  // namespace vorn::services::notifications
