#pragma once
// The one updater object: asks the hosted feed for a newer build, keeps what it said, tells the
// user (alerts from the tray, messages to settings, notices), runs the unattended checks and
// hands a newer build to the install steps at a quiet moment.
//
//   UpdateChecker checker({executor, clock, transport, defaults, steps, "2.9.0", "212", ...});
//   checker.checkOnLaunch();                 // the one-time start
//   checker.startMenuCheck();                // the tray's "Check for Updates..."
//   checker.bridge().request("check");       // the settings check
//   checker.noteBackendHealth(body);         // every healthy /health reply of the service
//
// Everything runs on the main executor; every wait is on the injected clock.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http_transport.h"
#include "platform/notification_center.h"
#include "platform/session_events.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"
#include "services/update/update_bridge.h"
#include "services/update/update_install_steps.h"
#include "services/update/update_phase.h"
#include "services/update/update_rules.h"

namespace vorn::services::update {

// Defaults keys.
namespace UpdateKeys {
inline constexpr std::string_view updatingFromBuild = "VornUpdatingFromBuild";
inline constexpr std::string_view installingVersion = "vorn.update.installingVersion.v1";
inline constexpr std::string_view failedVersion = "vorn.update.failedVersion.v1";
}  // namespace UpdateKeys

struct UpdateAlert {
  enum class Style { informational, warning };
  Style style = Style::informational;
  std::string title;
  std::string text;
  bool operator==(const UpdateAlert&) const = default;
};

class UpdateChecker {
 public:
  struct Deps {
    Executor& executor;
    VornClock& clock;
    platform::HttpTransport& transport;
    platform::UserDefaults& defaults;
    UpdateInstallSteps& steps;
    std::string currentVersion;  // the project version
    std::string currentBuild;    // the build number as text
    std::function<std::string()> proxyBase;
    std::string architecture = std::string(UpdateRules::buildArchitecture());
    std::function<bool(const std::string& minimum)> osMeets = {};  // default: the running glibc
    // The notifications layer; each post is awaited by a task of its own.
    std::function<Task<void>(platform::NotificationRequest)> notify = {};
    std::function<Task<void>()> requestAuthorization = {};
    std::function<void(UpdateAlert)> alert = {};  // brings Vorn forward first
    std::function<bool()> screenLocked = {};
    std::function<bool()> displayAwake = {};
    std::function<bool()> sleeping = {};             // the wake observer's flag
    std::function<Task<double>()> idleSeconds = {};  // -1 when it cannot be told
    std::function<Task<bool>(std::string event)> recordAppEvent = {};
    std::function<void()> quitForInstall = {};  // really quits (the swap script stops the agents)
    platform::SessionEvents* session = nullptr;  // wake and screens-wake
    platform::NetworkPath* network = nullptr;
  };

  static constexpr double baseRetryDelay = 600;
  static constexpr double maxRetryDelay = 3600;
  static constexpr std::chrono::seconds timerPeriod{300};
  static constexpr std::chrono::seconds eventDelay{30};
  static constexpr double eventFreshness = 2400;
  static constexpr std::chrono::seconds feedTimeout{8};
  static constexpr std::chrono::seconds quietLook{10};
  // A download started while offline waits for the network path, looking this often; the wait and
  // the download then share one bound.
  static constexpr std::chrono::seconds downloadLimit{1800};
  static constexpr std::chrono::seconds offlineLook{5};

  explicit UpdateChecker(Deps deps);
  ~UpdateChecker();
  UpdateChecker(const UpdateChecker&) = delete;
  UpdateChecker& operator=(const UpdateChecker&) = delete;

  // State, in the order the feed and the install flow fill it.
  Observable<bool> updateAvailable{false};
  Observable<std::string> latestVersion{std::string()};
  Observable<std::optional<std::string>> downloadURL{std::nullopt};
  Observable<std::optional<std::string>> expectedSHA256{std::nullopt};
  Observable<std::optional<std::int64_t>> expectedSize{std::nullopt};
  Observable<Phase> phase{Phase::idle()};
  Observable<bool> installInFlight{false};
  Observable<UpdateUrgency> urgency{UpdateUrgency::normal};
  Observable<double> checkInterval{UpdateSchedule::defaultInterval};
  Observable<std::optional<Instant>> lastCheckAt{std::nullopt};
  Observable<std::optional<Instant>> lastHeardAt{std::nullopt};
  Observable<int> checksInFlight{0};
  Observable<UpdateCheckBudget> budget;
  Observable<UpdateEventDebounce> eventDebounce{UpdateEventDebounce{}};
  Observable<bool> networkUp{true};
  Observable<bool> sawFirstPath{false};
  Observable<std::optional<std::string>> lastNotifiedVersion{std::nullopt};
  Observable<double> retryDelay{baseRetryDelay};
  Observable<bool> skipQuietWait{false};

  const std::string& currentVersion() const { return d_.currentVersion; }
  std::int64_t currentBuild() const { return currentBuild_; }
  // A decimal integer with an optional sign; anything else 0.
  static std::int64_t buildNumber(std::string_view text);
  std::optional<std::string> versionURL() const;
  UpdateBridge& bridge() { return bridge_; }
  bool triggersStarted() const { return triggersStarted_; }

  // Checks.
  Task<void> check(bool autoInstall);
  Task<void> checkForUpdatesFromMenu();
  Task<void> checkFromSettings();
  void startMenuCheck();      // a task running checkForUpdatesFromMenu()
  void startSettingsCheck();  // a task running checkFromSettings()
  void startRepublish();      // a task posting the state without a message
  void countLastUpdate();

  // Schedule and triggers.
  void checkOnLaunch();
  void noteBackendHealth(std::string_view body);
  Task<void> automaticCheck(UpdateSchedule::Trigger trigger);
  void startTriggers();
  void eventArrived(std::string name);
  void handlePath(bool satisfied);
  void scheduleRetry();

  // The install.
  void installUpdate(bool userInitiated);
  Task<void> runInstall(std::string url, bool userInitiated);
  Task<void> awaitQuietMoment(std::chrono::nanoseconds stagedAt);

  // What the user sees.
  void postUpdateNotification(const std::string& version);
  void postDownloadingNotice(const std::string& version);
  void postRestartNotice(const std::string& version);
  void presentInfo(const std::string& text);
  void presentFailure(const std::string& text);

 private:
  void post(platform::NotificationRequest request);
  void post(std::string identifier, std::string title, std::string body, bool sound);
  Task<void> askAuthorization();
  void forgetFailedVersionIfPassed();
  bool failedBefore(const std::string& version) const;
  Instant now() const { return d_.clock.wallNow(); }

  Deps d_;
  std::int64_t currentBuild_ = 0;
  UpdateBridge bridge_{*this};
  bool triggersStarted_ = false;
  TaskHandle<void> recheckTask_;
  TaskHandle<void> eventTask_;
  TaskHandle<void> retryTask_;
  Phase::Kind shownKind_ = Phase::Kind::idle;
  std::vector<Connection> connections_;
  OwnerGuard guard_;
};

}  // namespace vorn::services::update
