/*
 * Builds and connects the long-running services of a live run: the install runner, the service
 * manager, the wake observer, the link monitor and two watchdogs, which reach one another through
 * callbacks that capture this. The end of an install run tells both watchdogs to look again. The
 * watchdogs start when two things have happened, in either order: the backend start has ended and
 * the shell has asked for them. Tasks spawned here hold a raw pointer to the object, so the
 * destructor resets their guard first.
 */
#include "app/background_services.h"

#include "app/deliver_scheduled.h"

#include <unistd.h>

#include "client/config.h"
#include "client/service_identity.h"
#include "client/service_url.h"
#include "platform/install_layout.h"
#include "platform/paths.h"
#include "platform/port_owners.h"
#include "runtime/log.h"
#include "services/backend_startup.h"
#include "services/bundled_agents.h"
#include "services/crash_loop.h"
#include "services/diagnostics.h"
#include "services/session_tracker.h"

namespace vorn::app {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The session record behind the delegate's interface, with the crash-loop rule's verdict.
class SessionRecordAdapter final : public surfaces::SessionTracker {
 public:
  SessionRecordAdapter(std::unique_ptr<services::AppSessionTracker> tracker, VornClock& clock,
                       platform::EnvironmentLookup environment)
      : tracker_(std::move(tracker)), clock_(clock), environment_(std::move(environment)) {}

  surfaces::AppSessionLaunchAssessment beginSession() override {
    // beginSession has to run before the verdict, because shouldEnterSafeMode judges the
    // assessment it returns. The two results are joined into the shape the delegate reads, with
    // the safe mode decision as the second field.
    const services::LaunchAssessment found = tracker_->beginSession();
    // The time is read after the record began this session.
    return {found.previousExitWasUnclean, services::shouldEnterSafeMode(found, clock_.wallNow(), environment_)};
  }
  void markInterfaceSuppressedForSafeMode() override { tracker_->markInterfaceSuppressedForSafeMode(); }
  void markInterfaceStarted() override { tracker_->markInterfaceStarted(); }
  void markInterfaceStartupCompleted() override { tracker_->markInterfaceStartupCompleted(); }
  void markCleanExit() override { tracker_->markCleanExit(); }

 private:
  std::unique_ptr<services::AppSessionTracker> tracker_;
  VornClock& clock_;
  platform::EnvironmentLookup environment_;
};

std::shared_ptr<ExecutorCore> coreOf(Executor& executor) { return executor.core(); }

}  // namespace

// The path goes from the executable to its tree, from there to the lasting tree, and then to the
// resources inside, so the result follows the lasting tree and not the folder that happens to be
// running.
fs::path BackgroundServices::resourcesOf(const fs::path& executable) {
  return platform::InstallLayout::resourcesIn(
      platform::InstallLayout::lastingTree(platform::InstallLayout::treeOf(executable)));
}

// Members are initialised in the order the header declares them, so an initialiser may read only
// members declared above its own, as manager_ reads places_. A callback may name later ones if it
// isn't called before construction ends: runner_ calls execute_, which is filled in the body
// below.
BackgroundServices::BackgroundServices(Deps deps)
    : d_(std::move(deps)),
      config_(platform::AppConfig::load(d_.environment, d_.executable)),
      places_{resourcesOf(d_.executable), platform::supportFolder(d_.environment), platform::agentsFolder(d_.environment),
              services::bundled_agents::userUnitFolder(d_.environment)},
      appLog_(platform::logsFolder(d_.environment), [clock = &d_.clock] { return clock->wallNow(); }),
      runner_(d_.executor, [this](std::string script, services::StringPairs env) { return execute_(std::move(script), std::move(env)); }),
      manager_({d_.environment, &config_, &d_.defaults, places_.resources,
                [] { return client::Config::httpToken().value_or(""); },
                [this](std::string script, services::StringPairs env) { runner_.run(std::move(script), std::move(env)); }}),
      userServices_(d_.sessionBus, d_.clock,
                    [places = places_](const std::string& label) { return places.shippedUnit(label).value_or(fs::path()); }),
      reconciler_({&d_.transport, &portOwners_, &d_.clock,
                   [] { return platform::portIsOccupied(services::BackendManager::port); },
                   [this] { return manager_.ownBuildVersion(); }, [] { return client::Config::httpToken().value_or(""); },
                   nullptr, services::BackendManager::port}),
      sessionEvents_(platform::LogindSessionEvents::make(d_.systemBus, d_.sessionBus, coreOf(d_.executor))),
      network_(d_.systemBus, coreOf(d_.executor)),
      notifications_(d_.sessionBus, {.main = coreOf(d_.executor), .recordFile = places_.supportFolder / "notification-center.json", .executor = &d_.executor, .clock = &d_.clock,
                                      .backstop = backstopProgram(d_.environment, d_.executable.string())}),
      api_(d_.client),
      whatsApp_(api_),
      wake_(d_.executor, d_.clock,
            services::WakeObserver::Actions{
                [this]() -> Task<void> {
                  // An error from the suspend call is dropped, so an unreachable service doesn't
                  // fail the step before sleep. Cancellation is passed on, since swallowing it
                  // would let a task that was told to end carry on.
                  try {
                    co_await api_.suspendWhatsApp();
                  } catch (const CancelledError&) {
                    throw;
                  } catch (...) {
                  }
                },
                [this]() -> Task<bool> {
                  // Here the caller needs to know about a failure, so it comes back as false in
                  // place of an exception. Cancellation still leaves as an exception and isn't
                  // counted as a failed reconnect.
                  try {
                    co_await api_.reconnectWhatsApp();
                    co_return true;
                  } catch (const CancelledError&) {
                    throw;
                  } catch (...) {
                    co_return false;
                  }
                },
                [this]() -> Task<void> { co_await whatsApp_.seed(); },
                [this](std::string_view line) { appLog_.write(line, "wake"); },
                [this] { return sessionEvents_ ? sessionEvents_->displayIsAwake() : true; }, nullptr}),
      linkMonitor_(d_.executor,
                   services::WhatsAppLinkMonitor::Behaviours{
                       [this]() -> Task<bool> {
                         // The link state is fetched first, because isUnlinked answers from what
                         // whatsApp_ holds. If the fetch throws, the exception leaves the task and
                         // no link state is reported.
                         co_await whatsApp_.seedLinkState();
                         co_return whatsApp_.isUnlinked();
                       },
                       [this]() -> Task<bool> {
                         // A profile that can't be read counts as not onboarded here, unlike in
                         // the notifiers' isOnboarded below, which keeps the unknown case apart.
                         try {
                           client::Profile profile = co_await api_.getProfile();
                           co_return profile.onboarded;
                         } catch (const CancelledError&) {
                           throw;
                         } catch (...) {
                           co_return false;
                         }
                       },
                       [this] { return wake_.sleeping(); }, [this]() -> Task<void> { co_await wake_.resumeIfStillParked(); },
                       [this]() -> Task<void> {
                         co_await services::WhatsAppLinkMonitor::postSystemNotification(
                             notifications_, [this](std::string_view m, std::string_view t) { appLog_.write(m, t); });
                       },
                       services::WhatsAppLinkMonitor::sleepOnBeat(d_.clock),
                       // The platform's codes: authorised (2) or denied (1) as the server answers,
                       // and its alerts enabled (2) or not supported (0) without one.
                       [this]() -> Task<std::pair<int, int>> {
                         platform::NotificationCapabilities caps = co_await notifications_.capabilities();
                         co_return std::pair<int, int>{caps.available ? 2 : 1, caps.available ? 2 : 0};
                       },
                       [this](std::string_view m, std::string_view t) { appLog_.write(m, t); }}),
      backendWatchdog_(d_.executor, d_.clock,
                       watchdogBehaviours("com.vorn.Vorn.backend", "com.vorn.backend",
                                          "http://127.0.0.1:" + std::to_string(services::BackendManager::port) + "/health",
                                          true)),
      whatsAppWatchdog_(d_.executor, d_.clock,
                        watchdogBehaviours("com.vorn.Vorn.whatsapp", "com.vorn.whatsapp",
                                           "http://127.0.0.1:" + std::to_string(services::BackendManager::waControlPort) +
                                               "/status",
                                           false)),
      retirer_(d_.executor, d_.clock,
               {&processes_, services::LegacyHelperRetirer::loginItemPath(d_.environment), &d_.defaults}),
      connectionCheck_(d_.executor, d_.clock, d_.client),
      idle_(d_.sessionBus, platform::DesktopIdleTime::x11Display(d_.environment)) {
  notifiers_ = std::make_shared<NotificationServices>(NotificationServices::Deps{
      .executor = d_.executor,
      .clock = d_.clock,
      .defaults = d_.defaults,
      .transport = d_.transport,
      .centre = notifications_,
      .session = sessionEvents_.get(),
      .idle = idle_,
      .supportFolder = places_.supportFolder,
      .sleeping = [this] { return wake_.sleeping(); },
      .holdSleep = [this]() -> std::shared_ptr<void> { return wake_.holdSleepDelay(); },
      .isOnboarded = [this]() -> Task<std::optional<bool>> {
        // Three answers are possible: true or false from the profile, and nullopt when the request
        // failed, so a service that is still starting isn't taken for a user who hasn't onboarded.
        try {
          client::Profile profile = co_await api_.getProfile();
          co_return profile.onboarded;
        } catch (const CancelledError&) {
          throw;
        } catch (...) {
          co_return std::nullopt;
        }
      },
      .log = [this](std::string_view m, std::string_view t) { appLog_.write(m, t); }});
  agent_ = std::make_shared<services::BackendAgent>(manager_);
  // Until this assignment execute_ is empty and runner_ has nothing to carry out a script with.
  // The build version is read once here, while the callbacks above ask manager_ each time.
  execute_ = services::SetupRunner::liveExecute(
      {places_, &userServices_, &d_.defaults, &d_.clock, &d_.pool, manager_.ownBuildVersion()});
  // A watchdog that found no agent at start starts once an install run ends with one.
  installEnded_ = runner_.runEnded.connect([this](const services::RunResult&) {
    backendWatchdog_.installRunEnded();
    whatsAppWatchdog_.installRunEnded();
  });
}

BackgroundServices::~BackgroundServices() {
  // Tasks spawned by startBackend and stopAgentsForQuit use a raw self pointer, so their guard
  // goes before the members they touch, and ahead of notifiers_.
  guard_.reset();
  notifiers_.reset();  // its tasks end before the centre and the clock go
}

// Fills the callbacks of one watchdog. The two agents share restart, notification and install
// checks, and differ in labels, URL and probe: with backend true, the probe is also given the
// token, our own build version and a hook for the reply's body.
services::DaemonWatchdog::Behaviours BackgroundServices::watchdogBehaviours(std::string label, std::string legacy,
                                                                            std::string url, bool backend) {
  services::DaemonWatchdog::Behaviours b;
  b.label = label;
  auto log = [this](std::string_view m, std::string_view t) { appLog_.write(m, t); };
  b.log = log;
  b.isAsleep = [this] { return wake_.sleeping(); };
  if (backend) {
    // Hands a proven health body to the update checker once there is one.
    b.isHealthy = [this, url]() {
      return services::watchdog::probe(
          d_.transport, url,
          [this](const std::string& body) {
            // The hook is looked up when a reply arrives, so setBackendHealthy may be called after
            // the watchdog was made; until then the body is dropped.
            if (backendHealthy_) backendHealthy_(body);
          },
          [] { return client::Config::httpToken().value_or(""); },
          [this] { return manager_.ownBuildVersion(); });
    };
  } else {
    b.isHealthy = [this, url]() { return services::watchdog::probe(d_.transport, url, nullptr); };
  }
  b.kickstart = [this, label, legacy, log]() {
    services::watchdog::KickDependencies k;
    k.services = &userServices_;
    k.label = label;
    k.legacyLabel = legacy;
    // Worked out when asked and not stored, because an install run may change the defaults or the
    // files on disk. Without a daemon folder there is no stamp to read, and nullopt is passed.
    k.bundledMode = [this] {
      return services::bundledAgentsInUse(d_.defaults, places_.carriesBothUnits(), manager_.ownBuildVersion(),
                                          places_.daemonDir() ? services::readStamp(*places_.daemonDir() / ".vorn-build-id")
                                                              : std::nullopt);
    };
    k.restart = [this] { manager_.restart(); };
    k.log = log;
    return services::watchdog::kick(std::move(k));
  };
  b.reprovision = [this] { manager_.restart(); };
  b.notifyDead = [this]() { return services::watchdog::postDeadNotification(notifications_); };
  b.agentInstalled = [this] { return manager_.daemonAgentInstalled(); };
  return b;
}

void BackgroundServices::startBackend() {
  // The object is passed as a parameter and not captured: a coroutine keeps its parameters in its
  // own frame, while captures stay in the closure, which is gone by the time the task resumes.
  guard_.spawn(d_.executor, [](BackgroundServices* self) -> Task<void> {
    services::BackendStartup startup;
    startup.manager = &self->manager_;
    startup.reconciler = &self->reconciler_;
    startup.runner = &self->runner_;
    startup.places = self->places_;
    startup.clock = &self->d_.clock;
    startup.pool = &self->d_.pool;
    // The port comes from the configured base URL, so the check looks at the address really in
    // use; a URL that doesn't parse falls back to the manager's fixed port.
    const auto base = client::parseHTTPURL(client::Config::baseURL());
    const int port = base ? base->port : services::BackendManager::port;
    startup.servicePort = port;
    startup.portIsOccupied = [port] { return platform::portIsOccupied(port); };
    try {
      co_await services::startBackend(std::move(startup));
    } catch (const CancelledError&) {
      // Cancellation skips the lines below, so no watchdogs start for an object that is going
      // away. Other standard exceptions are logged, and the start then counts as done.
      throw;
    } catch (const std::exception& e) {
      log::systemLog(std::string("BackendManager: start-up failed: ") + e.what());
    }
    // Set after a logged failure too, so the watchdogs still start. If startWatchdogsOnceInstalled
    // came first, watchdogsRequested_ is already true and they start here; otherwise they start in
    // that call.
    self->backendStartDone_ = true;
    if (self->watchdogsRequested_) self->startWatchdogs();
  }(this));
}

void BackgroundServices::startWatchdogs() {
  backendWatchdog_.start();
  whatsAppWatchdog_.start();
}

void BackgroundServices::startWakeObserver() { wake_.start(sessionEvents_.get(), &network_); }
void BackgroundServices::retireLegacyHelper() { retirer_.retire(); }
void BackgroundServices::startLinkMonitor() { linkMonitor_.start(); }
void BackgroundServices::registerNotificationCategories() { notifiers_->registerCategories(); }
void BackgroundServices::startNotifiers() { notifiers_->start(); }

void BackgroundServices::startWatchdogsOnceInstalled() {
  // The request is remembered, as the backend start may still be running. With backendStartDone_
  // false nothing starts now, and startBackend does it at its end.
  watchdogsRequested_ = true;
  if (backendStartDone_) startWatchdogs();
}

std::unique_ptr<surfaces::SessionTracker> BackgroundServices::makeSessionTracker() {
  // Without a resources folder the identity is worked out from an empty path, the version and the
  // build number.
  const std::string build = services::AppSessionTracker::liveBuildIdentity(places_.resources.value_or(fs::path()),
                                                                            d_.version, d_.build);
  return std::make_unique<SessionRecordAdapter>(std::make_unique<services::AppSessionTracker>(
      services::AppSessionTracker::defaultStateFile(d_.environment), build, d_.version, ::getpid(),
      [clock = &d_.clock] { return clock->wallNow(); }),
      d_.clock, d_.environment);
}

void BackgroundServices::startConnectionCheck(std::function<void(const surfaces::LaunchConnectionState&)> report) {
  // Translates the service's state into the surface's own type, so the shell needn't know the
  // service. An empty report function is accepted and skipped.
  connectionCheck_.start([report = std::move(report)](const services::LaunchConnectionState& state) {
    if (report) report({state.signedIn, state.disconnected()});
  });
}

// One dead agent is enough for true; the caller can't tell which it was.
bool BackgroundServices::agentDeadConfirmed() const {
  return backendWatchdog_.deadConfirmed() || whatsAppWatchdog_.deadConfirmed();
}

std::string BackgroundServices::diagnostics() const {
  return services::diagnostics::snapshot(
      services::diagnostics::liveInputs(d_.version, d_.build, manager_.proxyBaseURL(), d_.environment));
}

void BackgroundServices::stopAgentsForQuit(std::function<void()> done) {
  guard_.spawn(d_.executor, [](BackgroundServices* self, std::function<void()> finished) -> Task<void> {
    try {
      co_await services::bundled_agents::stopForQuit(self->userServices_, self->d_.clock, 10s,
                                                    self->places_.agentsFolder / "quit-requested");
    } catch (const CancelledError&) {
      throw;
    } catch (...) {
    }
    // Reached after a normal stop and after a failed one, because the exit of the application
    // hangs on this callback. Cancellation leaves before it.
    if (finished) finished();
  }(this, std::move(done)));
}

}  // namespace vorn::app
