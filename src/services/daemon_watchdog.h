#pragma once
// A watchdog of one background agent: checks every 30 s that it answers; after four silent
// checks in a row it kicks the agent, after eight it has the agents reinstalled, after twelve it
// declares the agent dead, kicks it and tells the user once per outage, and kicks again every
// further four silent checks. Checks while the computer sleeps only reset the count.
//
//   DaemonWatchdog backend(executor, clock, DaemonWatchdog::Behaviours{...});
//   backend.start();                 // stays off when no agent is installed, until
//   backend.installRunEnded();       // an install run ends with the agent installed
//   bool dead = backend.deadConfirmed();
//
// Every line goes to the app log with the tag "watchdog:<label>".

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/http_transport.h"
#include "platform/system_notifications.h"
#include "platform/user_services.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"
#include "services/app_log.h"

namespace vorn::services {

class DaemonWatchdog {
 public:
  struct Behaviours {
    std::string label;
    std::function<Task<bool>()> isHealthy;
    std::function<bool()> isAsleep;
    std::function<Task<void>()> kickstart;
    std::function<void()> reprovision;
    std::function<Task<void>()> notifyDead;
    std::function<bool()> agentInstalled;
    std::function<void(std::string_view message, std::string_view tag)> log;
    // Between checks, monotonic, ending on the clock's shared beat of this period.
    std::chrono::nanoseconds pollInterval = std::chrono::seconds(30);
  };

  DaemonWatchdog(Executor& executor, VornClock& clock, Behaviours behaviours);
  ~DaemonWatchdog();
  DaemonWatchdog(const DaemonWatchdog&) = delete;
  DaemonWatchdog& operator=(const DaemonWatchdog&) = delete;

  void start();
  // An install run ended: a watchdog that found no agent at start starts now if one is installed.
  void installRunEnded();
  Task<void> poll();

  bool deadConfirmed() const { return deadConfirmed_; }
  bool running() const { return running_; }
  int strikes() const { return strikes_; }
  int revivals() const { return revivals_; }
  const std::string& label() const { return b_.label; }

 private:
  Task<void> loop();
  void write(std::string_view message) const;

  Executor& executor_;
  VornClock& clock_;
  Behaviours b_;
  int strikes_ = 0;
  int revivals_ = 0;
  bool notifiedThisOutage_ = false;
  bool deadConfirmed_ = false;
  bool running_ = false;
  bool waitingForInstall_ = false;
  TaskHandle<void> task_;
  OwnerGuard guard_;
};

namespace watchdog {

inline constexpr std::string_view deadNotificationID = "vorn-daemon-dead";
inline constexpr std::string_view deadTitle = "Vorn stopped running in the background";
inline constexpr std::string_view deadBody =
    "Vorn tried to restart itself and could not. Check that Vorn's background services are not switched off "
    "(masked) in your user's service manager.";

// One health request without a token, 5 s time-out: any HTTP answer is alive. With a token, a
// fresh challenge goes along, and the body reaches onHealthy only for status 200 with a valid
// proof for expectedVersion.
Task<bool> probe(platform::HttpTransport& transport, std::string url,
                 std::function<void(const std::string& body)> onHealthy,
                 std::function<std::string()> token = nullptr,
                 std::function<std::optional<std::string>()> expectedVersion = nullptr);

// The live kick: kickstart the label and its legacy label; in mode "bundled", a unit the manager
// lacks is registered again, then kicked once more; a failed or refused registration reinstalls.
struct KickDependencies {
  platform::UserServices* services = nullptr;
  std::string label;
  std::optional<std::string> legacyLabel;
  std::function<bool()> bundledMode;
  std::function<void()> restart;
  std::function<void(std::string_view message, std::string_view tag)> log;
};
Task<void> kick(KickDependencies dependencies);

Task<void> postDeadNotification(platform::SystemNotifications& notifications);

}  // namespace watchdog

}  // namespace vorn::services
