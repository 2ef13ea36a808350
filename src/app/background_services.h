#pragma once
// The background services of a live run, built once by the composition root: the service
// manager and its install runner, port reconciliation, the agents as user units, the session
// record, sleep and wake handling, the WhatsApp link monitor, both agent watchdogs, the legacy
// helper retirement, the launch connection check, the quit stop and the diagnostics text.
//
//   BackgroundServices background({.executor = executor, .clock = clock, ...});
//   services.backendStart = [&] { background.startBackend(); };   // the delegate's one-time start
//
// Nothing here reads system time directly; every wait is on the injected clock.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/api_client.h"
#include "client/vorn_api.h"
#include "platform/app_config.h"
#include "platform/environment.h"
#include "platform/http_transport.h"
#include "platform/linux/desktop_idle_time.h"
#include "platform/linux/freedesktop_notifications.h"
#include "platform/linux/logind_session_events.h"
#include "platform/linux/network_manager_path.h"
#include "platform/linux/proc_port_owners.h"
#include "platform/linux/sd_bus_connection.h"
#include "platform/linux/systemd_user_services.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/thread_pool.h"
#include "services/app_log.h"
#include "services/backend_manager.h"
#include "services/live_machine_services.h"
#include "services/daemon_watchdog.h"
#include "services/launch_connection_check.h"
#include "services/legacy_helper_retirer.h"
#include "services/port_reconciliation.h"
#include "services/setup_runner.h"
#include "services/wake_observer.h"
#include "services/whatsapp_link_monitor.h"
#include "services/whatsapp_service.h"
#include "app/notification_services.h"
#include "surfaces/shell/app_delegate.h"
#include "surfaces/shell/surface_coordinator.h"

namespace vorn::app {

class BackgroundServices {
 public:
  struct Deps {
    Executor& executor;
    VornClock& clock;
    platform::EnvironmentLookup environment;
    std::filesystem::path executable;
    platform::UserDefaults& defaults;
    platform::HttpTransport& transport;
    client::APIClient& client;
    ThreadPool& pool;
    std::string version;
    std::string build;
    std::shared_ptr<platform::SdBusConnection> sessionBus;  // none: no session bus
    std::shared_ptr<platform::SdBusConnection> systemBus;   // none: no system bus
  };

  explicit BackgroundServices(Deps deps);
  ~BackgroundServices();
  BackgroundServices(const BackgroundServices&) = delete;
  BackgroundServices& operator=(const BackgroundServices&) = delete;

  // R of the running executable: <prefix>/lib/vorn.
  static std::filesystem::path resourcesOf(const std::filesystem::path& executable);

  // The delegate's one-time start, in its order.
  void startBackend();
  void startWakeObserver();
  void retireLegacyHelper();
  void startLinkMonitor();
  void registerNotificationCategories();
  void startNotifiers();
  // The watchdogs look for an agent once the start-up sequence has handed over its install.
  void startWatchdogsOnceInstalled();
  // The crash-loop session record of this launch.
  std::unique_ptr<surfaces::SessionTracker> makeSessionTracker();
  // The service manager as the machine services' agent: restart and memory switch.
  std::shared_ptr<services::ServiceAgent> serviceAgent() const { return agent_; }
  // The coordinator's once-per-launch connection check.
  void startConnectionCheck(std::function<void(const surfaces::LaunchConnectionState&)> report);
  bool agentDeadConfirmed() const;
  bool outageConfirmed() const { return linkMonitor_.outageConfirmed(); }
  std::string diagnostics() const;
  // The stop of a real quit: resumes `done` once both agents stopped or 10 s passed.
  void stopAgentsForQuit(std::function<void()> done);

  services::SetupRunner& runner() { return runner_; }
  client::VornAPI& api() { return api_; }
  services::WhatsAppService& whatsApp() { return whatsApp_; }
  const services::BackendManager& manager() const { return manager_; }
  platform::NotificationPermission& notificationPermission() { return notifications_; }
  platform::FreedesktopNotifications& notificationCentre() { return notifications_; }
  platform::SessionEvents* sessionEvents() { return sessionEvents_.get(); }
  platform::NetworkPath& networkPath() { return network_; }
  platform::IdleTime& idleTime() { return idle_; }
  bool sleeping() const { return wake_.sleeping(); }
  // Each proven healthy reply of the service's /health (the update checker's relay).
  void setBackendHealthy(std::function<void(const std::string& body)> hook) { backendHealthy_ = std::move(hook); }
  // The notification layer; the shell hands it its hooks (NotificationServices::setShell).
  std::shared_ptr<NotificationServices> notifications() const { return notifiers_; }

 private:
  void startWatchdogs();
  services::DaemonWatchdog::Behaviours watchdogBehaviours(std::string label, std::string legacy, std::string url,
                                                          bool backend);

  Deps d_;
  const platform::AppConfig config_;  // the configuration shipped beside the executable
  services::InstallPlaces places_;
  services::AppLogWriter appLog_;
  services::SetupRunner::Execute execute_;
  services::SetupRunner runner_;
  services::BackendManager manager_;
  platform::SystemdUserServices userServices_;
  platform::ProcPortOwners portOwners_;
  platform::ProcRunningProcesses processes_;
  services::PortReconciler reconciler_;
  std::unique_ptr<platform::LogindSessionEvents> sessionEvents_;
  platform::NetworkManagerPath network_;
  platform::FreedesktopNotifications notifications_;
  client::VornAPI api_;
  services::WhatsAppService whatsApp_;
  services::WakeObserver wake_;
  services::WhatsAppLinkMonitor linkMonitor_;
  services::DaemonWatchdog backendWatchdog_;
  services::DaemonWatchdog whatsAppWatchdog_;
  services::LegacyHelperRetirer retirer_;
  services::LaunchConnectionCheck connectionCheck_;
  platform::DesktopIdleTime idle_;
  std::shared_ptr<NotificationServices> notifiers_;
  std::shared_ptr<services::ServiceAgent> agent_;
  Connection installEnded_;
  std::function<void(const std::string&)> backendHealthy_;
  bool backendStartDone_ = false;
  bool watchdogsRequested_ = false;
  OwnerGuard guard_;
};

}  // namespace vorn::app
