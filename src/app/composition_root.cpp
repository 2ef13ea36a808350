/*
 * Puts the whole application together and runs its launch, its session events and its quit. The
 * constructor picks one of three clients: an unreachable one for a second copy, a sample one for
 * --demo, or the live one with its transport. Background services and updates are built for the
 * live case outside tests, and then the shell parts that use them. A hook the run can't offer is
 * filled by wiring_.none with a reason. The panel comes later, when the coordinator calls
 * makeDesk. Quitting goes through requestTerminate and finishTerminate, which wait for the agents
 * to stop if that was begun.
 */
#include "app/composition_root.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>

#include <filesystem>
#include <utility>

#include "app/onboarding_surface.h"
#include "client/config.h"
#include "client/unreachable_client.h"
#include "client/vorn_api.h"
#include "client/vorn_client.h"
#include "demo/demo_client.h"
#include "design/calendar_days.h"
#include "design/when_formatter.h"
#include "platform/autostart.h"
#include "platform/install_layout.h"
#include "platform/linux/linux_media_places.h"
#include "platform/linux/proc_port_owners.h"
#include "platform/linux/secret_store_libsecret.h"
#include "platform/linux/xcb_hot_key.h"
#include "platform/net/curl_http_transport.h"
#include "platform/scheme_handler.h"
#include "runtime/log.h"
#include "services/live_machine_services.h"
#include "services/self_installer.h"
#include "state/root/machine_services.h"
#include "state/signin/live_sign_in.h"
#include "vorn_qml_plugins.h"

#ifndef VORN_VERSION
#define VORN_VERSION "0.0.0"
#endif
#ifndef VORN_BUILD_NUMBER
#define VORN_BUILD_NUMBER ""
#endif
#ifndef VORN_BUILD_DIR
// With no build folder set, installedCopy treats every non-empty path as an installed copy.
#define VORN_BUILD_DIR ""
#endif

namespace vorn::app {

namespace {
// The live sign-in starters: each flow's coordinator posts to the local service through the
// transport, once the live client has proven the listener, and opens the link in the browser.
class BrowserSignInStarters final : public services::SignInStarters {
 public:
  explicit BrowserSignInStarters(state::LiveSignIn::Deps deps) : signIn_(std::move(deps)) {}

  std::unique_ptr<state::OAuthStarting> make(state::OAuthFlowSink& flow, std::function<state::OAuthAnchor*()> anchor) override {
    return signIn_.makeStarter(flow, std::move(anchor));
  }

 private:
  state::LiveSignIn signIn_;
};

// A copy run from the build tree is not the installed one.
bool installedCopy(const std::string& executable) {
  const std::string buildDir = VORN_BUILD_DIR;
  // rfind with start 0 tests for a prefix: with the build folder /src/build, /src/build/vorn is
  // not installed and /usr/bin/vorn is. An empty path doesn't count as installed, because there
  // would be no program to register.
  return !executable.empty() && (buildDir.empty() || executable.rfind(buildDir, 0) != 0);
}

// Registers this program as the handler of the sign-in callback's scheme, when none is.
std::function<void()> schemeRegistration(platform::EnvironmentLookup environment, std::string executable) {
  return [environment = std::move(environment), executable = std::move(executable)] {
    std::string reason;
    platform::SchemeHandler handler(environment);
    if (handler.ensure(executable, {}, &reason) == platform::SchemeHandler::Outcome::failed) {
      log::systemLog("Vorn: the sign-in callback handler could not be registered: " + reason);
    }
  };
}
}  // namespace

// The construction order matters: the chosen client decides transport_, transport_ decides
// background_, and later parts choose their hooks by asking whether these exist. The image picker
// asks for the window at call time, since there is none until makeDesk has run.
CompositionRoot::CompositionRoot(World world)
    : commandLine_(world.commandLine),
      environment_(std::move(world.environment)),
      executable_(std::move(world.executable)),
      executor_(world.executor),
      clock_(world.clock),
      defaults_(world.defaults),
      calendars_(environment_),
      whenSources_(clock_, calendars_, clockFormat_),
      whenSourcesInstalled_(whenSources_),
      singleInstance_(executor_),
      pool_(2),
      migration_(nullptr),
      alerts_(this),
      imagePicker_([this]() -> QWindow* { return panelWindow(); }) {
  // Qt 6.4 does not search the modules' resource prefix by default.
  engine_.addImportPath(QStringLiteral(":/qt/qml"));
  // Under test no session name is claimed and no background services are built, so a test run
  // doesn't get in the way of a copy the user has open.
  const bool underTest = environment_(surfaces::VornAppDelegate::testMarker).has_value();

  // A second copy only asks the first to come forward: it builds no client and reads no token.
  if (!underTest) secondCopy_ = singleInstance_.claim() == platform::SingleInstance::Claim::secondary;
  // Checked before the demo flag, so a second copy started with --demo gets the unreachable client
  // too and builds no sample service.
  if (secondCopy_) {
    client_ = std::make_shared<client::UnreachableClient>();
  } else if (commandLine_.demo) {
    // The one sample service of the run, anchored at this moment; nothing leaves the process.
    sample_ = demo::makeSampleClient(clock_, executor_, std::make_shared<design::SystemCalendarSource>(environment_),
                                     std::make_shared<platform::GSettingsClockFormat>());
    client_ = sample_;
  } else {
    // The secret store becomes the source of credentials before the live client is made and before
    // the background services ask Config for the token.
    client::Config::installSources(
        client::CredentialSources::process(std::make_shared<platform::LibsecretSecretStore>(environment_)));
    // transport_ is set in this branch alone, so a non-null transport_ later means neither a
    // second copy nor sample data.
    transport_ = std::make_unique<platform::CurlHttpTransport>(executor_);
    // The token goes only to the listener that proved itself: its socket is checked before each request.
    auto live = client::VornClient::makeLive(*transport_, clock_, executor_, &pool_,
                                             std::make_shared<platform::ProcListenerIdentity>());
    // runParts and makeOnboarding fetch this client again through VornClient::live(), so it must
    // be installed before either runs.
    client::VornClient::installLive(live);
    client_ = live;
  }

  // Callback URLs handed over by a second copy reach the sign-in waiting in the browser.
  singleInstance_.onOpen = [this](const std::string& url) { authCallbacks_.deliver(url); };
  // background_ is still null when this handler is set, and stays null without live services, so
  // it is tested on each call; the activation is dropped if it is missing.
  singleInstance_.onActivate = [this](const std::string& identifier) {
    if (background_) background_->notifications()->activate(identifier);
  };
  if (!secondCopy_) {
    // The desktop's settings and the compositor's state come from two watches. Each handler takes
    // its own new value and the other's current one and rebuilds the whole appearance, so neither
    // change undoes the other. Both connect before start, so a change reported while starting
    // isn't missed.
    appearanceFollowed_ = appearanceWatch_.changed().connect(
        [this](const platform::DesktopAppearance& desktop) { appearance_.set(appearanceOf(desktop, compositing())); });
    appearanceWatch_.start();
    if (compositor_) {
      compositorFollowed_ = compositor_->changed().connect(
          [this](bool running) { appearance_.set(appearanceOf(appearanceWatch_.current(), running)); });
      compositor_->start();
    }
  }
  if (!compositor_) (void)wiring_.none(Slot::compositor, "not on X11: the windowing system composites");

  // One connection per bus, shared by every layer on it.
  std::string reason;
  if (!secondCopy_) {
    // A failed open leaves a reason and a null bus. That isn't fatal: the login session below is
    // then the absent one, and background_ is built without a system bus.
    systemBus_ = platform::SdBusConnection::open(platform::SdBusConnection::Bus::system, &reason);
    if (!systemBus_) {
      log::systemLog("Vorn: no login session events (" + reason + ")");
      (void)wiring_.none(Slot::systemBus, "no system bus: no login session events");
    }
  }
  if (transport_ && !underTest) {
    // Built with references to members of this root, such as the executor, the defaults and the
    // pool, so those must outlive it. The session bus is the one singleInstance_ holds, shared and
    // not opened again.
    background_ = std::make_unique<BackgroundServices>(BackgroundServices::Deps{.executor = executor_,
                                                                                .clock = clock_,
                                                                                .environment = environment_,
                                                                                .executable = executable_,
                                                                                .defaults = defaults_,
                                                                                .transport = *transport_,
                                                                                .client = *client_,
                                                                                .pool = pool_,
                                                                                .version = VORN_VERSION,
                                                                                .build = VORN_BUILD_NUMBER,
                                                                                .sessionBus = singleInstance_.sharedBus(),
                                                                                .systemBus = systemBus_});
  }
  // Updates use the network, idle and notification layers of background_, so they follow it. They
  // come before runParts and makeMenu, which look at updates_ to choose their hooks.
  if (background_) makeUpdates();
  mediaPlaces_ = platform::linuxMediaPlaces(singleInstance_.sharedBus(), environment_);
  // From here on session_ isn't null: without a system bus an AbsentLoginSession takes its place,
  // so wireSession and the panel controller can use it without a test.
  session_ = systemBus_ ? std::unique_ptr<platform::LoginSession>(
                              std::make_unique<platform::LogindSession>(systemBus_, singleInstance_.sharedBus(), executor_))
                        : std::make_unique<platform::AbsentLoginSession>();
  hotKey_ = std::make_unique<platform::XcbHotKey>(executor_, environment_);
  hotKeys_ = std::make_unique<surfaces::HotKeyCenter>(*hotKey_, executor_, clock_);
  platform::NotificationPermission* permission = background_ ? &background_->notificationPermission() : nullptr;
  notificationGuide_ = std::make_unique<surfaces::reminders::NotificationGuide>(executor_, clock_, permission, activation_);
  // runParts reads background_ and updates_, and the panel graph, makeDesk and makeOnboarding read
  // its result, so it has to stand between them.
  parts_ = runParts();

  // The panel's views, over the panel's root model once the coordinator asks for the panel.
  panelGraph_ = std::make_unique<PanelGraph>(PanelWorld{
      .executor = executor_,
      .clock = clock_,
      .pool = pool_,
      .client = *client_,
      .defaults = defaults_,
      .calendars = calendars_,
      .clockFormat = clockFormat_,
      .opener = opener_,
      .picker = imagePicker_,
      .activation = activation_,
      .transport = transport_ ? Maybe<platform::HttpTransport>(*transport_)
                              : wiring_.none(Slot::remotePhotos, "sample data: faces come from the sample service"),
      .permission = parts_->permission,
      .guide = *notificationGuide_,
      .putAway = [this] { if (panel_) panel_->hide(); },
      .window = [this] { return panelWindow(); }});
  // The order follows the dereferences: the menu needs the coordinator, the tray icon needs the
  // menu, and the delegate needs both. The notification hooks come last because they call into the
  // menu and the coordinator.
  makeCoordinator();
  makeMenu();
  tray_ = std::make_unique<ui::TrayIcon>(*menu_);
  makeDelegate();
  wireNotifications();
}

CompositionRoot::~CompositionRoot() {
  // The tear-down goes from feeds to views to models. The update feed and the entry's home stop
  // first, so that nothing is sent to the panel graph, or shown from it, while it is taken down.
  updateMessagesFed_.disconnect();
  panelEntry_.setHome(nullptr);
  // The home's loader lets its view go later: it goes now, with every view model its pages own,
  // before the tear-down below drops what they read.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The relink window uses the API and the WhatsApp service of background_, so it goes while those
  // still exist.
  relink_.reset();
  if (panelGraph_) panelGraph_->tearDown();
  // panel_ is a plain pointer to the controller that makeDesk gave to the coordinator. It is
  // cleared before the coordinator is reset, so callbacks that test it see null and not an object
  // being destroyed.
  panel_ = nullptr;
  if (panelWindow_) panelWindow_->attach(nullptr);
  QObject::disconnect(hiddenReleaseFed_);
  coordinator_.reset();  // the panel (and its root model) before the window it drives
}

// The reasons are tested in the order the constructor decides them, so a second copy started with
// --demo reports being a second copy.
std::string CompositionRoot::noBackground() const {
  if (secondCopy_) return "a second copy: the first one runs them";
  if (commandLine_.demo) return "sample data: no background agents";
  if (environment_(surfaces::VornAppDelegate::testMarker)) return "under the test marker";
  return "no background services";
}

design::AppearanceSettings CompositionRoot::appearanceOf(const platform::DesktopAppearance& desktop,
                                                         bool compositing) {
  auto settings = design::appearanceFrom(desktop.enableAnimations, desktop.highContrast, desktop.overlayScrolling,
                                         desktop.animationFactor);
  // Transparency is reduced when the settings ask for it or when nothing composites: false from
  // the settings with no compositor running still gives true, as a see-through window would have
  // nothing blended behind it.
  settings.reduceTransparency = settings.reduceTransparency || !compositing;
  return settings;
}

std::unique_ptr<platform::XcbCompositorWatch> CompositionRoot::compositorWatch(Executor& executor) {
  // The watch is for an X server, so on Wayland or an offscreen platform none is made, and the
  // constructor notes the reason.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  return std::make_unique<platform::XcbCompositorWatch>(executor.core());
}

QUrl CompositionRoot::panelWindowUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Panel/PanelWindow.qml")); }

// Null until makeDesk has built the window, so callers test it.
QQuickWindow* CompositionRoot::panelWindow() const { return panelWindow_ ? &panelWindow_->window() : nullptr; }
surfaces::VornPanelController* CompositionRoot::panel() const { return panel_; }

void CompositionRoot::makeCoordinator() {
  using Report = std::function<void(const surfaces::LaunchConnectionState&)>;
  // The panel and the first run are passed as factories, so neither is built until the coordinator
  // asks. The tray is tested inside its hook because it is made after the coordinator.
  coordinator_ = std::make_unique<surfaces::VornSurfaceCoordinator>(surfaces::VornSurfaceCoordinator::Deps{
      .client = *client_,
      .defaults = defaults_,
      .executor = executor_,
      .clock = clock_,
      .hotKeys = *hotKeys_,
      .alerts = alerts_,
      .arguments = commandLine_.arguments(),
      .makeDesk = [this] { return makeDesk(); },
      .makeOnboarding = [this] { return makeOnboarding(); },
      .setStatusItemShown = [this](bool shown) { if (tray_) tray_->setShown(shown); },
      .startConnectionCheck =
          background_ ? Hook<void(Report)>([this](Report report) { background_->startConnectionCheck(std::move(report)); })
                      : wiring_.none(Slot::connectionCheck, noBackground()),
      .showRelinkWindow = background_ ? Hook<void()>([this] {
        // Made on the first request and kept, so later requests show the same window again.
        if (!relink_)
          relink_ = std::make_unique<ui::RelinkWindowController>(
              engine_, executor_, clock_, background_->api(), background_->whatsApp(),
              ui::RelinkWindowController::Keys{.quit = [this] { menu_->quit(); }, .hide = [this] { menu_->hide(); }});
        relink_->show();
      })
                                      : wiring_.none(Slot::relinkWindow, noBackground())});
}

void CompositionRoot::makeMenu() {
  using Phase = std::optional<surfaces::UpdatePhase>;
  const std::string noUpdates = background_ ? "no update checker" : noBackground();
  menu_ = std::make_unique<surfaces::MenuBarController>(surfaces::MenuBarController::Deps{
      .coordinator = *coordinator_,
      .alerts = alerts_,
      .version = VORN_VERSION,
      .terminate = [this] { requestTerminate(surfaces::TerminateRequest::plain); },
      .updatePhase = updates_ ? Hook<Phase()>([this]() -> Phase {
        // The phase is read from the checker at each call, so the menu gets the current one
        // without a subscription.
        return UpdateServices::trayPhase(updates_->checker().phase.get());
      })
                              : wiring_.none(Slot::selfUpdate, noUpdates),
      .outageConfirmed = background_ ? Hook<bool()>([this] { return background_->outageConfirmed(); })
                                     : wiring_.none(Slot::backgroundServices, noBackground()),
      .agentDeadConfirmed = background_ ? Hook<bool()>([this] { return background_->agentDeadConfirmed(); })
                                        : wiring_.none(Slot::backgroundServices, noBackground()),
      .checkForUpdates = updates_ ? Hook<void()>([this] { updates_->checker().startMenuCheck(); })
                                  : wiring_.none(Slot::selfUpdate, noUpdates),
      .diagnostics = background_ ? Hook<std::string()>([this] { return background_->diagnostics(); })
                                 : wiring_.none(Slot::backgroundServices, noBackground()),
      .copyText = [](const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); },
      .openBackgroundSettings = background_ ? Hook<void()>([this] {
        menu_->openAttention(state::AttentionTarget::connections());
      })
                                            : wiring_.none(Slot::backgroundServices, noBackground()),
      .tearDownWindows = [this] {
        if (auto* window = panelWindow()) window->hide();
        if (tray_) tray_->remove();
      }});
}

void CompositionRoot::makeDelegate() {
  // Made after the menu and the coordinator, which it takes by reference. Without a session bus it
  // gets no single-instance object, and services() supplies the steps it runs at start and quit.
  delegate_ = std::make_unique<surfaces::VornAppDelegate>(surfaces::VornAppDelegate::Deps{
      .environment = environment_,
      .singleInstance = singleInstance_.bus() ? Maybe<platform::SingleInstance>(singleInstance_)
                                              : wiring_.none(Slot::singleInstance, "no session bus"),
      .menu = *menu_,
      .coordinator = *coordinator_,
      .executor = executor_,
      .clock = clock_,
      .installMainShortcuts = [this] { tray_->install(); },
      .replyToTerminate = [this](bool proceed) {
        if (proceed) finishTerminate();
      },
      .services = services()});
}

// The notification layer's hooks into the shell: where a click lands, the reminder raise, the
// first run's end.
void CompositionRoot::wireNotifications() {
  if (!background_) return;
  namespace sn = services::notifications;
  background_->notifications()->setShell(NotificationServices::Shell{
      .openAttention = [this](state::AttentionTarget target) { menu_->openAttention(target); },
      .raise = [this](std::string id) {
        // Only in a panel that is in front, never in safe mode or before the user is onboarded.
        if (menu_->safeModeActive || coordinator_->onboarded() != true || !panel_) return;
        // Being visible is not enough: a window at opacity 0 still counts as visible for Qt
        // although nobody can see it, so the reminder isn't raised there.
        if (auto* window = panelWindow(); window && window->isVisible() && window->opacity() > 0)
          panel_->model().raiseReminder(id);
      },
      .frontmost = [] { return QGuiApplication::focusWindow() != nullptr; },
      .screenLocked = [this] { return session_ && platform::screenLocked(session_->state()); },
      .activate = wiring_.none(Slot::activate, "no Linux counterpart: the desktop raises the window"),
      .open = [this](sn::NotificationDestination destination) {
        switch (destination) {
          case sn::NotificationDestination::whatsAppRelink: coordinator_->relinkWhatsApp(); break;
          case sn::NotificationDestination::attention: menu_->openAttention(state::AttentionTarget::loops()); break;
          case sn::NotificationDestination::ready: menu_->openAttention(state::AttentionTarget::home()); break;
          case sn::NotificationDestination::delightCatch:
            // The panel comes up as it was (never toggled away); safe mode explains itself.
            if (menu_->safeModeActive) {
              menu_->presentSafeModeExplanation();
            } else {
              coordinator_->requestInterface(surfaces::InterfacePresentation::bringUp);
            }
            break;
          case sn::NotificationDestination::daemonDead:
            // The settings' Connections section, where the background services show with their restart.
            menu_->openAttention(state::AttentionTarget::connections());
            break;
        }
      },
      .ready = [this] { coordinator_->readyNotified(); },
      .noSettings = [this] {
        alerts_.show({surfaces::Alert::Style::informational, "Allow notifications for Vorn",
                      "Vorn couldn't open this desktop's notification settings. Allow notifications for Vorn "
                      "there, then come back.",
                      {"OK"}},
                     [](int) {});
      }});
}

// The result is the exit code, or nullopt when the event loop should run. The order matters:
// self-install first, then the delegate's launch, and the signal and session handlers after both,
// so that a copy about to end sets up none of them.
std::optional<int> CompositionRoot::launch() {
  // A copy opened from removable media installs itself and ends; a failure is shown first.
  if (background_) {
    bool failed = false;
    services::SelfInstaller installer(services::SelfInstaller::live(
        environment_, executable_, [&failed] { failed = true; },
        background_->manager().ownBuildVersion()));
    if (installer.installIfOpenedFromImage()) {
      // True from the installer means this copy's work is over, whether or not it succeeded;
      // failed tells the two apart. After a failure nullopt keeps the event loop running for the
      // alert, whose button then ends the program with 0.
      if (!failed) return 0;
      alerts_.show({surfaces::Alert::Style::warning, "Vorn couldn't install itself",
                    "Copy Vorn onto this computer, then open it from there.", {"OK"}},
                   [](int) { QCoreApplication::exit(0); });
      return std::nullopt;
    }
  }
  const auto outcome = delegate_->launch();
  if (outcome == surfaces::LaunchOutcome::quitNow) {
    // A copy started with a URL (the browser's sign-in callback) only hands it over.
    const HandOff handOff = handOffOf(commandLine_, environment_).value_or(HandOff{});
    // A returned string is the error text, printed before exit code 1. No value means that the
    // request went through, and the exit code is 0.
    if (auto failure = singleInstance_.call(handOff.method, handOff.argument)) {
      std::fprintf(stderr, "vorn: %s\n", failure->c_str());
      return 1;
    }
    return 0;
  }
  // Connected after the delegate's launch, so activations during it are not reported here. Other
  // states, such as inactive, are ignored.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) return;
    delegate_->didBecomeActive();
    activation_.activated();
  });
  signals_ = std::make_unique<platform::TerminationSignals>(
      executor_, [this](int) { requestTerminate(surfaces::TerminateRequest::quitEvent); });
  wireSession();
  return std::nullopt;
}

void CompositionRoot::wireSession() {
  // A locked screen, an inactive session and the screen saver all count as the screen being away.
  // The panel is looked up on each call, as events can come before makeDesk.
  auto away = [this](bool gone) {
    if (!panel_) return;
    if (gone) {
      panel_->screenWentAway();
    } else {
      panel_->screenCameBack();
    }
  };
  session_->onLockChanged = [this, away](bool locked) {
    away(locked);
    // The unlock (or LockedHint turning false) is one of the update checks' events, and carries
    // out the booking Undos pressed while the screen was locked.
    if (!locked && updates_) updates_->checker().eventArrived("unlock");
    if (!locked && background_) {
      if (auto notifiers = background_->notifications()) notifiers->bookings().screenUnlocked();
    }
  };
  session_->onActiveChanged = [away](bool active) { away(!active); };
  session_->onScreenSaverActive = [this, away](bool active) {
    away(active);
    // The end of the screen saver counts as a wake for the model, as the end of sleep does in the
    // handler below.
    if (!active && panel_) panel_->model().noteWake();
  };
  session_->onPrepareForSleep = [this](bool sleeping) {
    if (!sleeping && panel_) panel_->model().noteWake();
  };
  session_->onPrepareForShutdown = [this](bool starting) {
    if (starting) {
      // The order matters: logind goes ahead with the shutdown once the delay lock is released, so
      // the delegate has to do its work first.
      delegate_->willPowerOff();
      session_->releaseShutdownDelay();
    } else {
      // logind sends false when a shutdown was called off. The lock given up above is taken again,
      // so that the next shutdown waits too.
      session_->takeShutdownDelay();
    }
  };
  // Taken at launch, since a delay lock has to be held before a shutdown starts in order to hold
  // it back.
  session_->takeShutdownDelay();
}

surfaces::VornAppDelegate::Services CompositionRoot::services() {
  using Step = Hook<void()>;
  const std::string none = noBackground();
  BackgroundServices* b = background_.get();
  // Wraps a BackgroundServices method as a step, or gives the reason when there are no services.
  // The hook keeps the plain pointer b, so it must not be called after background_ is gone; step
  // itself captures by reference and is used only inside this method.
  auto step = [&](void (BackgroundServices::*start)()) -> Step {
    if (!b) return wiring_.none(Slot::backgroundServices, none);
    return [b, start] { (b->*start)(); };
  };
  const bool loginItem = !commandLine_.demo && installedCopy(executable_);
  Hook<void()> registerLoginItem =
      loginItem ? Step([] {})
                : wiring_.none(Slot::loginItem, commandLine_.demo ? "sample data: never registered at login"
                                                                  : "not an installed copy");
  if (loginItem) {
    registerLoginItem = [this] {
      platform::AutostartEntry entry(platform::AutostartEntry::defaultPath(environment_), defaults_);
      // An installed build starts through <root>/current, which outlives this build's folder.
      const auto lasting = platform::InstallLayout::executableIn(
          platform::InstallLayout::lastingTree(platform::InstallLayout::treeOf(executable_)));
      // If the lasting tree is the running tree itself, the executable is registered as it was
      // started. Otherwise the path through the lasting tree is written, so that an update doesn't
      // leave the login entry pointing at a folder that is gone.
      const std::string program = lasting == platform::InstallLayout::executableIn(platform::InstallLayout::treeOf(executable_))
                                      ? executable_
                                      : lasting.string();
      if (auto line = entry.registration(program)) log::systemLog(*line);
    };
  }
  return surfaces::VornAppDelegate::Services{
      .backendStart = step(&BackgroundServices::startBackend),
      .recordLaunch = [this] {
        // Client and clock go in as parameters, which the coroutine keeps in its own frame, so it
        // doesn't depend on the closure once it is suspended.
        spawn(executor_, [](client::APIClient* api, VornClock* clock) -> Task<void> {
          (void)co_await client::VornAPI::recordAppEventWhenReady("app_launched", *api, *clock);
        }(client_.get(), &clock_));
      },
      .wakeObserverStart = step(&BackgroundServices::startWakeObserver),
      .legacyRetire = step(&BackgroundServices::retireLegacyHelper),
      .registerLoginItem = std::move(registerLoginItem),
      .updateCheckOnLaunch = updates_ ? Step([this] { updates_->checker().checkOnLaunch(); })
                                      : wiring_.none(Slot::selfUpdate, b ? "no update checker" : none),
      .linkMonitorStart = step(&BackgroundServices::startLinkMonitor),
      .notificationCategories = step(&BackgroundServices::registerNotificationCategories),
      .notifiersStart = step(&BackgroundServices::startNotifiers),
      .watchdogsStart = step(&BackgroundServices::startWatchdogsOnceInstalled),
      .stopAgentsForQuit = b ? Step([this] {
        // Set before the stop begins, so finishTerminate sees that an exit is on its way and
        // leaves it to the callback here. Without the flag the program would end before the agents
        // had stopped.
        quitStopPending_ = true;
        background_->stopAgentsForQuit([] { QCoreApplication::exit(0); });
      })
                             : wiring_.none(Slot::quitStop, none),
      .makeSessionTracker = b ? Hook<std::unique_ptr<surfaces::SessionTracker>()>([b] { return b->makeSessionTracker(); })
                              : wiring_.none(Slot::sessionTracker, none)};
}

std::unique_ptr<surfaces::OnboardingSurface> CompositionRoot::makeOnboarding() {
  // Sample data and a second copy get null for the transport, the live client and the callbacks,
  // and no scheme registration. The permission and the ready hook come from parts_, so runParts
  // has to have run.
  const bool live = !commandLine_.demo && transport_;
  return makeOnboardingSurface(OnboardingSurfaceDeps{
      .engine = engine_,
      .client = *client_,
      .executor = executor_,
      .clock = clock_,
      .defaults = defaults_,
      .opener = opener_,
      // The main menu's keys during the first run: Ctrl+Q really quits, Ctrl+H hides.
      .quit = [this] { menu_->quit(); },
      .hide = [this] { menu_->hide(); },
      .transport = live ? transport_.get() : nullptr,
      .liveClient = live ? client::VornClient::live() : nullptr,
      .callbacks = live ? &authCallbacks_ : nullptr,
      .registerScheme = live ? schemeRegistration(environment_, executable_) : std::function<void()>(),
      .permission = parts_->permission,
      .calendar = design::Calendar(calendars_.currentTimeZone(), design::weekLocale(environment_)),
      .uses24Hour = [this] { return design::WhenFormatter::desktopUses24Hour(clockFormat_, calendars_.currentLocale()); },
      .keyIsGlobal = hotKey_ && hotKey_->capability().global,
      .pool = &pool_,
      .arm = parts_->armReady,
      .reduceMotion = [this] { return appearance_.settings().reduceMotion; },
      .activationToken = activationToken(environment_)});
}

CompositionRoot::RunParts CompositionRoot::runParts() {
  const std::string none = noBackground();
  BackgroundServices* b = background_.get();
  auto live = commandLine_.demo ? nullptr : client::VornClient::live();
  // Sign-in depends on the live client and the transport, not on background_, so under the test
  // marker it is present while the agents are not.
  Maybe<services::SignInStarters> signIn =
      live && transport_ ? Maybe<services::SignInStarters>(std::make_shared<BrowserSignInStarters>(
                               state::LiveSignIn::Deps{.transport = *transport_,
                                                       .executor = executor_,
                                                       .clock = clock_,
                                                       .client = live,
                                                       .browser = opener_,
                                                       .callbacks = authCallbacks_,
                                                       .beforeFirstStarter = schemeRegistration(environment_, executable_),
                                                       .log = {}}))
                         : wiring_.none(Slot::signIn, commandLine_.demo ? "sample data: no sign-in" : "no live client");
  // events is null both without background services and with them but without logind; the reason
  // given below tells the two apart.
  platform::SessionEvents* events = b ? b->sessionEvents() : nullptr;
  Hook<bool()> displayAwake =
      events ? Hook<bool()>([events] { return events->displayIsAwake(); })
             : wiring_.none(Slot::sessionEvents, b ? "no logind: every display counts as awake" : none);
  return RunParts{
      .displayAwake = std::move(displayAwake),
      .permission = b ? Maybe<platform::NotificationPermission>(b->notificationPermission())
                      : wiring_.none(Slot::notificationPermission, none),
      .armReady = b ? Hook<void()>([b] { b->notifications()->ready().arm(); }) : wiring_.none(Slot::readyNotification, none),
      .agent = b ? Maybe<services::ServiceAgent>(b->serviceAgent()) : wiring_.none(Slot::serviceAgent, none),
      .notifiers = b ? Maybe<services::Notifiers>(b->notifications()) : wiring_.none(Slot::notifiers, none),
      .update = updates_ ? Maybe<services::SelfUpdate>(updates_->settingsCheck())
                         : wiring_.none(Slot::selfUpdate, b ? "no update checker" : none),
      .signIn = std::move(signIn)};
}

// The machine services of the panel's root model: inert with sample data, else the live ones
// over the background services, the self-update and the browser sign-in.
std::unique_ptr<state::MachineServices> CompositionRoot::makeMachineServices() {
  // A run under the test marker is not inert: it gets the live class, with the background parts
  // absent.
  if (commandLine_.demo) return std::make_unique<state::InertMachineServices>();
  return std::make_unique<services::LiveMachineServices>(
      services::LiveMachineServices::Parts{
          .agent = parts_->agent,
          .notifiers = parts_->notifiers,
          .update = parts_->update,
          .signIn = parts_->signIn,
          .openNotificationSettings = [guide = notificationGuide_.get()] { guide->openVornsSettings(); }},
      VORN_VERSION, VORN_BUILD_NUMBER);
}

// Gathers the members the root model works with. Those passed by reference must outlive the panel,
// which the destructor ensures by resetting the coordinator in its body, before the members go.
RootWorld CompositionRoot::rootWorld() {
  return RootWorld{.client = *client_,
                   .executor = executor_,
                   .clock = clock_,
                   .pool = pool_,
                   .defaults = defaults_,
                   .feedback = feedback_,
                   .calendars = calendars_,
                   .clockFormat = clockFormat_,
                   .locale = design::weekLocale(environment_),
                   .demo = commandLine_.demo,
                   .decodeOnPool = true,
                   .mediaPlaces = mediaPlaces_,
                   .audio = audio_};
}

std::unique_ptr<surfaces::DeskSurface> CompositionRoot::makeDesk() {
  // The engine applies initial properties when it creates the root object, so they are set before
  // load. The panel's QML gets the entry objects now, although their home is set further down.
  engine_.setInitialProperties({{QStringLiteral("panel"), QVariant::fromValue(&panelEntry_)},
                                {QStringLiteral("loops"), QVariant::fromValue(&panelGraph_->loops())},
                                {QStringLiteral("items"), QVariant::fromValue(&panelGraph_->items())},
                                {QStringLiteral("calendar"), QVariant::fromValue(&panelGraph_->calendar())}});
  engine_.load(panelWindowUrl());
  const auto roots = engine_.rootObjects();
  // The engine is shared with other windows, so the last root, the newest, is taken. An empty
  // list, or a root that isn't a QQuickWindow, gives null and ends the program on the next line.
  auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.last());
  if (!window) qFatal("vorn: the panel window could not be loaded");
  // Links in the panel's text open through the desktop's opener.
  if (auto* environment = ui::DesignEnvironmentAttached::of(window->contentItem())) environment->setLinkOpener(&linkOpener_);
  const auto frameLog = environment_("VORN_FRAME_LOG");
  // The controller made below keeps a reference to this wrapper, so the wrapper has to outlive it;
  // the destructor resets the coordinator, and with it the controller, first.
  panelWindow_ = std::make_unique<ui::QtPanelWindow>(
      *window, panelEntry_,
      ui::QtPanelWindow::Deps{.quit = [this] { menu_->quit(); },
                              .hide = [this] { menu_->hide(); },
                              .reduceMotion = [this] { return appearance_.settings().reduceMotion; },
                              .frameLog = QString::fromStdString(frameLog.value_or(std::string()))});
  // Hidden a while, the window gives back what only the shown panel needs.
  hiddenRelease_ = std::make_unique<surfaces::HiddenRelease>(
      clock_, surfaces::HiddenRelease::Hooks{.release = [this] { panelWindow_->releaseResources(); },
                                             .restore = [this] { panelWindow_->keepResources(); }});
  // The window itself is the context object, so Qt drops the connection with it. The stored handle
  // lets the destructor cut it earlier, while the window still exists.
  hiddenReleaseFed_ = QObject::connect(window, &QWindow::visibleChanged, window, [this](bool shown) {
    if (shown) {
      hiddenRelease_->shown();
    } else {
      hiddenRelease_->hidden();
    }
  });
  guideWindow_ = std::make_unique<ui::NotificationGuideWindow>(*notificationGuide_, engine_);

  auto model = makeRootModel(rootWorld(), RootHooks{.services = makeMachineServices(), .isDisplayAwake = parts_->displayAwake});
  auto controller = std::make_unique<surfaces::VornPanelController>(
      *panelWindow_, std::move(model),
      surfaces::VornPanelController::Deps{.executor = executor_,
                                          .clock = clock_,
                                          .session = *session_,
                                          .defaults = defaults_,
                                          .displayAwake = parts_->displayAwake,
                                          .migration = migration_,
                                          .makeHome = [this](state::NativeVorn& m) { return panelGraph_->makeHome(m); },
                                          .activationTime = [this] { return hotKeys_->lastPressTime(); }});
  // The pointer is kept here before ownership passes to the caller; it stays valid for as long as
  // the caller keeps the controller.
  panel_ = controller.get();
  panelGraph_->makeEntries(panel_->model());
  if (updates_) {
    // Updates may post before the panel's parts are made, so made() is asked before settings() is
    // touched. Such an early message is dropped, as is a state that has no message.
    updateMessagesFed_ = updates_->checker().bridge().posted().connect([this](const services::update::UpdateStateInfo& info) {
      if (auto message = state::UpdateMessages::message(info); message && panelGraph_->made())
        panelGraph_->settings().updateMessages.emit(*message);
    });
  }
  // The home is set after makeEntries has run on the model, and the window gets its controller
  // last, when the model and the entries behind it are complete.
  panelEntry_.setHome(&panelGraph_->homeEntry());
  panelWindow_->attach(panel_);
  return controller;
}

// The self-update over the background services' transport, notifications and session layers;
// its alerts are the shell's windows and its quit the real one (the swap script stops the agents).
void CompositionRoot::makeUpdates() {
  // background_ must exist here, and the constructor calls this method under that test. The hooks
  // below keep references into it, so they must not be called after it is gone.
  BackgroundServices& background = *background_;
  updates_ = std::make_unique<UpdateServices>(UpdateServices::Deps{
      .executor = executor_,
      .clock = clock_,
      .transport = *transport_,
      .pool = pool_,
      .defaults = defaults_,
      .client = *client_,
      .version = VORN_VERSION,
      .build = VORN_BUILD_NUMBER,
      .proxyBase = [manager = &background.manager()] { return manager->proxyBaseURL(); },
      .centre = background.notificationCentre(),
      .permission = background.notificationCentre(),
      .idle = background.idleTime(),
      .session = background.sessionEvents(),
      .network = &background.networkPath(),
      .sleeping = [&background] { return background.sleeping(); },
      .screenLocked = [this] { return session_ && platform::screenLocked(session_->state()); },
      .alert = [this](services::update::UpdateAlert alert) {
        alerts_.show({alert.style == services::update::UpdateAlert::Style::warning ? surfaces::Alert::Style::warning
                                                                                    : surfaces::Alert::Style::informational,
                      alert.title, alert.text, {"OK"}},
                     [](int) {});
      },
      .quitForInstall = [this] {
        // reallyQuit is set before the request, because shouldTerminate gives its answer during
        // that call.
        menu_->reallyQuit = true;
        requestTerminate(surfaces::TerminateRequest::plain);
      },
      .environment = environment_,
      .executable = executable_});
  background.setBackendHealthy([this](const std::string& body) {
    if (updates_) updates_->checker().noteBackendHealth(body);
  });
}

void CompositionRoot::requestTerminate(surfaces::TerminateRequest request) {
  if (terminating_) return;
  // A reply of now ends at once, later waits for replyToTerminate, and cancel leaves terminating_
  // false, so the next request asks the delegate again.
  switch (delegate_->shouldTerminate(request)) {
    case surfaces::TerminateReply::now: finishTerminate(); return;
    case surfaces::TerminateReply::later: terminating_ = true; return;
    case surfaces::TerminateReply::cancel: return;
  }
}

void CompositionRoot::finishTerminate() {
  // Set here for the direct path, so a request that arrives before the event loop ends does
  // nothing.
  terminating_ = true;
  // The delegate is told before quitStopPending_ is read, so a stop it begins in this call still
  // holds back the exit.
  delegate_->willTerminate();
  // A real quit stops the agents first (at most 10 s); the exit follows.
  if (!quitStopPending_) QCoreApplication::exit(0);
}

}  // namespace vorn::app
