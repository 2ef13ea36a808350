#pragma once
// The self-update of a live run: the checker over the transport, the notifications layer, the
// session's presence and the install steps; the settings' check and the tray's phase.
//
//   UpdateServices updates({executor, clock, transport, pool, defaults, client, version, build, ...});
//   updates.checker().checkOnLaunch();              // the one-time start
//   live.update = updates.settingsCheck();          // LiveMachineServices' checkForUpdates()
//   auto line = UpdateServices::trayPhase(updates.checker().phase.get());

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "client/api_client.h"
#include "platform/environment.h"
#include "platform/http_transport.h"
#include "platform/idle_time.h"
#include "platform/notification_center.h"
#include "platform/session_events.h"
#include "platform/system_notifications.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/thread_pool.h"
#include "services/live_machine_services.h"
#include "services/update/update_checker.h"
#include "services/update/update_install_steps.h"
#include "surfaces/shell/menu_bar.h"

namespace vorn::app {

class UpdateServices {
 public:
  struct Deps {
    Executor& executor;
    VornClock& clock;
    platform::HttpTransport& transport;
    ThreadPool& pool;
    platform::UserDefaults& defaults;
    client::APIClient& client;
    std::string version;
    std::string build;
    std::function<std::string()> proxyBase;
    platform::NotificationCenter& centre;
    platform::SystemNotifications& permission;
    platform::IdleTime& idle;
    platform::SessionEvents* session;  // none: no wake events, every display counts as awake
    platform::NetworkPath* network;
    std::function<bool()> sleeping;
    std::function<bool()> screenLocked;
    std::function<void(services::update::UpdateAlert)> alert;
    std::function<void()> quitForInstall;
    // The installer's: where this copy runs from, and the process's environment.
    platform::EnvironmentLookup environment;
    std::filesystem::path executable;
  };

  explicit UpdateServices(Deps deps);
  ~UpdateServices();
  UpdateServices(const UpdateServices&) = delete;
  UpdateServices& operator=(const UpdateServices&) = delete;

  services::update::UpdateChecker& checker() { return *checker_; }
  // The settings screen's check: the bridge's "check".
  std::shared_ptr<services::SelfUpdate> settingsCheck();
  static surfaces::UpdatePhase trayPhase(const services::update::Phase& phase);

 private:
  std::unique_ptr<services::update::UpdateInstallSteps> steps_;
  std::unique_ptr<services::update::UpdateChecker> checker_;
};

}  // namespace vorn::app
