#include "app/composition_root.h"

#include "app/onboarding_surface.h"
#include "demo/demo_client.h"
#include "design/calendar_days.h"
#include "design/link_schemes.h"
#include "design/when_formatter.h"
#include "state/store_parts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QVariantMap>

#include <filesystem>
#include <utility>

#include "client/config.h"
#include "client/unreachable_client.h"
#include "client/vorn_api.h"
#include "client/vorn_client.h"
#include "demo/demo_client.h"
#include "platform/linux/linux_media_places.h"
#include "platform/autostart.h"
#include "platform/scheme_handler.h"
#include "platform/install_layout.h"
#include "platform/linux/desktop_appearance.h"
#include "platform/linux/secret_store_libsecret.h"
#include "platform/linux/xcb_hot_key.h"
#include "runtime/log.h"
#include "services/self_installer.h"
#include "services/live_machine_services.h"
#include "state/home/home_adapters.h"
#include "surfaces/calendar/meeting_card_parts.h"
#include "ui/bridge/clipboard_writer.h"
#include "state/home/home_parts.h"
#include "state/conversation/chat_parts.h"
#include "state/status_parts.h"
#include "surfaces/reminders/reminders_context.h"
#include <random>
#include "state/items/items_parts.h"
#include "state/media/media_parts.h"
#include "state/pictures/pictures_parts.h"
#include "surfaces/proposals/proposals_context.h"
#include "surfaces/reminders/reminder_later_menu.h"
#include "surfaces/loops/loop_card_rules.h"
#include "surfaces/shell/home_panel.h"
#include "state/native_vorn.h"
#include "state/signin/live_sign_in.h"
#include "vorn_qml_plugins.h"

#ifndef VORN_VERSION
#define VORN_VERSION "0.0.0"
#endif
#ifndef VORN_BUILD_NUMBER
#define VORN_BUILD_NUMBER ""
#endif
#ifndef VORN_BUILD_DIR
#define VORN_BUILD_DIR ""
#endif

namespace vorn::app {

namespace {
// Registers this executable as the handler of the sign-in callback links when it runs; a failure
// is written to the system log (the sign-in then waits in the browser).
std::function<void()> schemeRegistration(platform::EnvironmentLookup environment, std::string executable) {
  return [environment = std::move(environment), executable = std::move(executable)] {
    std::string reason;
    platform::SchemeHandler handler(environment);
    if (handler.ensure(executable, {}, &reason) == platform::SchemeHandler::Outcome::failed) {
      log::systemLog("Vorn: the sign-in callback handler could not be registered: " + reason);
    }
  };
}

std::string activationToken(const platform::EnvironmentLookup& environment) {
  if (auto id = environment("DESKTOP_STARTUP_ID"); id && !id->empty()) return *id;
  return environment("XDG_ACTIVATION_TOKEN").value_or("");
}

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
  return !executable.empty() && (buildDir.empty() || executable.rfind(buildDir, 0) != 0);
}
}  // namespace

CompositionRoot::CompositionRoot(Options options)
    : commandLine_(options.commandLine),
      environment_(std::move(options.environment)),
      executable_(std::move(options.executable)),
      executor_(),
      clock_(executor_),
      calendars_(environment_),
      whenSources_(clock_, calendars_, clockFormat_),
      whenSourcesInstalled_(whenSources_),
      defaults_(std::move(options.defaults)),
      singleInstance_(executor_),
      pool_(2),
      migration_(nullptr),
      alerts_(this) {
  // Qt 6.4 does not search the modules' resource prefix by default.
  engine_.addImportPath(QStringLiteral(":/qt/qml"));
  if (!defaults_) defaults_ = std::make_unique<platform::FileUserDefaults>(platform::FileUserDefaults::defaultLocation(environment_));

  // A second copy only asks the first to come forward: it builds no client and reads no token.
  if (!environment_(surfaces::VornAppDelegate::testMarker)) {
    secondCopy_ = singleInstance_.claim() == platform::SingleInstance::Claim::secondary;
  }
  if (secondCopy_) {
    client_ = std::make_shared<client::UnreachableClient>();
  } else if (commandLine_.demo) {
    // The one sample service of the run, anchored at this moment; nothing leaves the process.
    client_ = demo::makeSampleClient(clock_, executor_, std::make_shared<design::SystemCalendarSource>(environment_),
                                     std::make_shared<platform::GSettingsClockFormat>());
  } else {
    client::Config::installSources(
        client::CredentialSources::process(std::make_shared<platform::LibsecretSecretStore>(environment_)));
    transport_ = std::make_unique<platform::CurlHttpTransport>(executor_);
    auto live = client::VornClient::makeLive(*transport_, clock_, executor_, &pool_);
    client::VornClient::installLive(live);
    client_ = live;
  }

  // Callback URLs handed over by a second copy reach the sign-in waiting in the browser.
  singleInstance_.onOpen = [this](const std::string& url) { authCallbacks_.deliver(url); };
  singleInstance_.onActivate = [this](const std::string& identifier) {
    if (background_) background_->notifications()->activate(identifier);
  };
  if (!secondCopy_) {
    appearanceFollowed_ = appearanceWatch_.changed().connect(
        [this](const platform::DesktopAppearance& desktop) { appearance_.set(appearanceOf(desktop, compositing())); });
    appearanceWatch_.start();
    if (compositor_) {
      compositorFollowed_ = compositor_->changed().connect(
          [this](bool running) { appearance_.set(appearanceOf(appearanceWatch_.current(), running)); });
      compositor_->start();
    }
  }

  // One connection per bus, shared by every layer on it.
  std::string reason;
  if (!secondCopy_) {
    systemBus_ = platform::SdBusConnection::open(platform::SdBusConnection::Bus::system, &reason);
    if (!systemBus_) log::systemLog("Vorn: no login session events (" + reason + ")");
  }
  if (transport_ && !environment_(surfaces::VornAppDelegate::testMarker)) {
    background_ = std::make_unique<BackgroundServices>(BackgroundServices::Deps{
        executor_, clock_, environment_, executable_, *defaults_, *transport_, *client_, pool_, VORN_VERSION,
        VORN_BUILD_NUMBER, singleInstance_.sharedBus(), systemBus_});
  }
  if (background_) makeUpdates();
  session_ = systemBus_ ? std::unique_ptr<platform::LoginSession>(
                              std::make_unique<platform::LogindSession>(systemBus_, singleInstance_.sharedBus(), executor_))
                        : std::make_unique<platform::AbsentLoginSession>();
  hotKey_ = std::make_unique<platform::XcbHotKey>(executor_, environment_);
  hotKeys_ = std::make_unique<surfaces::HotKeyCenter>(*hotKey_, executor_, clock_);

  coordinator_ = std::make_unique<surfaces::VornSurfaceCoordinator>(surfaces::VornSurfaceCoordinator::Deps{
      *client_, *defaults_, executor_, clock_, *hotKeys_, alerts_, commandLine_.arguments(),
      [this] { return makeDesk(); }, [this] { return makeOnboarding(); }, [this](bool shown) {
        if (tray_) tray_->setShown(shown);
      },
      background_ ? std::function<void(std::function<void(const surfaces::LaunchConnectionState&)>)>(
                        [this](auto report) { background_->startConnectionCheck(std::move(report)); })
                  : nullptr,
      background_ ? std::function<void()>([this] {
        if (!relink_)
          relink_ = std::make_unique<ui::RelinkWindowController>(engine_, executor_, clock_, background_->api(),
                                                                 background_->whatsApp());
        relink_->show();
      })
                  : nullptr});
  menu_ = std::make_unique<surfaces::MenuBarController>(surfaces::MenuBarController::Deps{
      *coordinator_, alerts_, VORN_VERSION, [this] { requestTerminate(surfaces::TerminateRequest::plain); },
      updates_ ? std::function<std::optional<surfaces::UpdatePhase>()>([this]() -> std::optional<surfaces::UpdatePhase> {
        return UpdateServices::trayPhase(updates_->checker().phase.get());
      })
               : nullptr,
      [this] { return background_ && background_->outageConfirmed(); },
      [this] { return background_ && background_->agentDeadConfirmed(); },
      updates_ ? std::function<void()>([this] { updates_->checker().startMenuCheck(); }) : nullptr,
      [this] { return background_ ? background_->diagnostics() : std::string(); },
      [](const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); }, {}, [this] {
        if (auto* window = panelWindow()) window->hide();
        if (tray_) tray_->remove();
      }});
  tray_ = std::make_unique<ui::TrayIcon>(*menu_);
  delegate_ = std::make_unique<surfaces::VornAppDelegate>(surfaces::VornAppDelegate::Deps{
      environment_, singleInstance_.bus() ? &singleInstance_ : nullptr, *menu_, *coordinator_, executor_, clock_,
      [this] { tray_->install(); }, [this](bool proceed) {
        if (proceed) finishTerminate();
      },
      services()});
  if (background_) {
    namespace sn = services::notifications;
    background_->notifications()->setShell(NotificationServices::Shell{
        [this](state::AttentionTarget target) { menu_->openAttention(target); },
        [this](std::string id) {
          if (panel_ && panelWindow() && panelWindow()->isVisible() && panelWindow()->opacity() > 0)
            panel_->model().raiseReminder(id);
        },
        [] { return QGuiApplication::focusWindow() != nullptr; },
        [this] { return session_ && platform::screenLocked(session_->state()); }, {},
        [this](sn::NotificationDestination destination) {
          switch (destination) {
            case sn::NotificationDestination::whatsAppRelink: coordinator_->relinkWhatsApp(); break;
            case sn::NotificationDestination::attention: menu_->openAttention(state::AttentionTarget::loops()); break;
            case sn::NotificationDestination::ready: menu_->openAttention(state::AttentionTarget::home()); break;
            case sn::NotificationDestination::delightCatch:
            case sn::NotificationDestination::daemonDead:
              menu_->openAttention(state::AttentionTarget::home());
              break;
          }
        },
        [this] { coordinator_->readyNotified(); },
        [this] {
          alerts_.show({surfaces::Alert::Style::informational, "Allow notifications for Vorn",
                        "Vorn couldn't open this desktop's notification settings. Allow notifications for Vorn "
                        "there, then come back.",
                        {"OK"}},
                       [](int) {});
        }});
  }
}

CompositionRoot::~CompositionRoot() {
  updateMessagesFed_.disconnect();
  panelEntry_.setHome(nullptr);
  homeEntry_.reset();
  conversationEntry_.reset();
  askEntry_.reset();
  meetingsEntry_.reset();
  remindersEntry_.reset();
  relink_.reset();
  proposalsEntry_.reset();
  settingsEntry_.reset();
  historyEntry_.reset();
  historyVoice_.reset();
  historyMedia_.reset();
  panel_ = nullptr;
  if (panelWindow_) panelWindow_->attach(nullptr);
  coordinator_.reset();  // the panel (and its root model) before the window it drives
}

design::AppearanceSettings CompositionRoot::appearanceOf(const platform::DesktopAppearance& desktop,
                                                         bool compositing) {
  auto settings = design::appearanceFrom(desktop.enableAnimations, desktop.highContrast, desktop.overlayScrolling,
                                         desktop.animationFactor);
  settings.reduceTransparency = settings.reduceTransparency || !compositing;
  return settings;
}

std::unique_ptr<platform::XcbCompositorWatch> CompositionRoot::compositorWatch(Executor& executor) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  return std::make_unique<platform::XcbCompositorWatch>(executor.core());
}

QUrl CompositionRoot::panelWindowUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Panel/PanelWindow.qml")); }

QQuickWindow* CompositionRoot::panelWindow() const { return panelWindow_ ? &panelWindow_->window() : nullptr; }
surfaces::VornPanelController* CompositionRoot::panel() const { return panel_; }

std::optional<int> CompositionRoot::launch() {
  // A copy opened from removable media installs itself and ends; a failure is shown first.
  if (background_) {
    bool failed = false;
    services::SelfInstaller installer(services::SelfInstaller::live(
        environment_, executable_, [&failed] { failed = true; },
        background_->manager().ownBuildVersion()));
    if (installer.installIfOpenedFromImage()) {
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
    const auto method = commandLine_.openURL ? platform::SingleInstance::Method::open
                        : commandLine_.toggle ? platform::SingleInstance::Method::toggle
                                              : platform::SingleInstance::Method::reopen;
    const std::string argument = commandLine_.openURL ? *commandLine_.openURL : activationToken(environment_);
    if (auto failure = singleInstance_.call(method, argument)) {
      std::fprintf(stderr, "vorn: %s\n", failure->c_str());
      return 1;
    }
    return 0;
  }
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
    if (!active && panel_) panel_->model().noteWake();
  };
  session_->onPrepareForSleep = [this](bool sleeping) {
    if (!sleeping && panel_) panel_->model().noteWake();
  };
  session_->onPrepareForShutdown = [this](bool starting) {
    if (starting) {
      delegate_->willPowerOff();
      session_->releaseShutdownDelay();
    } else {
      session_->takeShutdownDelay();
    }
  };
  session_->takeShutdownDelay();
}

surfaces::VornAppDelegate::Services CompositionRoot::services() {
  surfaces::VornAppDelegate::Services s;
  if (background_) {
    s = background_->delegateServices();
    s.stopAgentsForQuit = [this] {
      quitStopPending_ = true;
      background_->stopAgentsForQuit([] { QCoreApplication::exit(0); });
    };
  }
  s.updateCheckOnLaunch = [this] {
    if (updates_) updates_->checker().checkOnLaunch();
  };
  s.recordLaunch = [this] {
    spawn(executor_, [](client::APIClient* api, VornClock* clock) -> Task<void> {
      (void)co_await client::VornAPI::recordAppEventWhenReady("app_launched", *api, *clock);
    }(client_.get(), &clock_));
  };
  if (!commandLine_.demo && installedCopy(executable_)) {
    s.registerLoginItem = [this] {
      platform::AutostartEntry entry(platform::AutostartEntry::defaultPath(environment_), *defaults_);
      std::string reason;
      // An installed build starts through <root>/current, which outlives this build's folder.
      const auto lasting = platform::InstallLayout::executableIn(
          platform::InstallLayout::lastingTree(platform::InstallLayout::treeOf(executable_)));
      const std::string program = lasting == platform::InstallLayout::executableIn(platform::InstallLayout::treeOf(executable_))
                                      ? executable_
                                      : lasting.string();
      switch (entry.ensure(program, &reason)) {
        case platform::AutostartEntry::Outcome::written: log::systemLog("Vorn main-app login item registered"); break;
        case platform::AutostartEntry::Outcome::unreadable:
        case platform::AutostartEntry::Outcome::failed:
          log::systemLog("Vorn login-item registration failed: " + reason);
          break;
        default: break;
      }
    };
  }
  return s;
}

std::unique_ptr<surfaces::OnboardingSurface> CompositionRoot::makeOnboarding() {
  OnboardingSurfaceDeps deps{engine_, *client_, executor_, clock_, *defaults_, opener_};
  if (!commandLine_.demo) {
    deps.transport = transport_.get();
    deps.liveClient = client::VornClient::live();
    deps.callbacks = &authCallbacks_;
    deps.registerScheme = schemeRegistration(environment_, executable_);
  }
  deps.calendar = design::Calendar(calendars_.currentTimeZone(), design::weekLocale(environment_));
  deps.uses24Hour = [this] { return design::WhenFormatter::macUses24Hour(clockFormat_, calendars_.currentLocale()); };
  deps.keyIsGlobal = hotKey_ && hotKey_->capability().global;
  deps.pool = &pool_;
  deps.reduceMotion = [this] { return appearance_.settings().reduceMotion; };
  deps.activationToken = activationToken(environment_);
  return makeOnboardingSurface(std::move(deps));
}

std::unique_ptr<surfaces::DeskSurface> CompositionRoot::makeDesk() {
  engine_.setInitialProperties({{QStringLiteral("panel"), QVariant::fromValue(&panelEntry_)},
                                {QStringLiteral("loops"), QVariant::fromValue(&loopsEntry_)},
                                {QStringLiteral("items"), QVariant::fromValue(&itemsEntry_)},
                                {QStringLiteral("calendar"), QVariant::fromValue(&calendarEntry_)}});
  engine_.load(panelWindowUrl());
  const auto roots = engine_.rootObjects();
  auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.last());
  if (!window) qFatal("vorn: the panel window could not be loaded");
  // Links in the panel's text open through the desktop's opener.
  if (auto* environment = ui::DesignEnvironmentAttached::of(window->contentItem())) environment->setLinkOpener(&linkOpener_);
  panelWindow_ = std::make_unique<ui::QtPanelWindow>(*window, panelEntry_);
  if (auto log = environment_("VORN_FRAME_LOG"); log && !log->empty()) panelWindow_->setFrameLog(QString::fromStdString(*log));
  panelWindow_->setReduceMotion([this] { return appearance_.settings().reduceMotion; });
  panelWindow_->onQuitShortcut = [this] { menu_->quit(); };
  panelWindow_->onHideShortcut = [this] { menu_->hide(); };

  platform::NotificationPermission* permission = background_ ? &background_->notificationPermission() : nullptr;
  notificationGuide_ = std::make_unique<surfaces::reminders::NotificationGuide>(executor_, clock_, permission, activation_);
  guideWindow_ = std::make_unique<ui::NotificationGuideWindow>(*notificationGuide_, engine_);
  std::unique_ptr<state::MachineServices> machine;
  if (commandLine_.demo) {
    machine = std::make_unique<state::InertMachineServices>();
  } else {
    services::LiveMachineServices::Parts live;
    if (auto client = client::VornClient::live(); client && transport_) {
      live.signIn = std::make_shared<BrowserSignInStarters>(
          state::LiveSignIn::Deps{*transport_, executor_, clock_, client, opener_, authCallbacks_,
                                  schemeRegistration(environment_, executable_), {}});
    }
    live.openNotificationSettings = [guide = notificationGuide_.get()] { guide->openVornsSettings(); };
    if (background_) live.notifiers = background_->notifications();
    if (updates_) live.update = updates_->settingsCheck();
    machine = std::make_unique<services::LiveMachineServices>(std::move(live), VORN_VERSION, VORN_BUILD_NUMBER);
  }
  state::StoreDeps deps{*client_, executor_, clock_, feedback_,
                        design::Calendar(calendars_.currentTimeZone(), design::weekLocale(environment_)),
                        &calendars_,
                        [this] { return design::WhenFormatter::macUses24Hour(clockFormat_, calendars_.currentLocale()); },
                        defaults_.get(), &pool_, design::weekLocale(environment_)};
  mediaPlaces_ = platform::linuxMediaPlaces(singleInstance_.sharedBus(), environment_);
  deps.mediaPlaces = &mediaPlaces_;
  deps.audio = &audio_;
  auto parts = state::storeParts(deps);
  auto model = std::make_unique<state::NativeVorn>(
      state::NativeVorn::Context{*client_, clock_, executor_, pool_, *defaults_, commandLine_.demo, std::move(machine), {}, {}},
      std::move(parts));
  if (auto proposals = surfaces::ProposalsContext::from(*model); proposals.book) {
    proposalsEntry_ = std::make_unique<ui::ProposalsEntry>(*proposals.book, proposals.accounts, executor_, clock_);
  }
  auto controller = std::make_unique<surfaces::VornPanelController>(
      *panelWindow_, std::move(model),
      surfaces::VornPanelController::Deps{executor_, clock_, *session_, *defaults_, {}, &migration_, [this](state::NativeVorn& m) { return makeHome(m); },
                                          [this] { return hotKeys_->lastPressTime(); }});
  panel_ = controller.get();
  makeContacts(panel_->model());
  makeHistory(panel_->model());
  // Asking about a loop goes to the home's conversation, as asking about a meeting does.
  itemsEntry_.setCardSources({&itemReads_, &itemDrafts_, [this] { return historyEntry_.get(); }, &calendars_, &clockFormat_,
                              [this](const state::AskVornRequest& request) {
                                if (home_) home_->conversation().ask(request.prompt, request.loopID);
                              }});
  makeSettings(panel_->model());
  makeHomeView(panel_->model());
  panelWindow_->attach(panel_);
  return controller;
}

ui::RemindersEntry::Notifications CompositionRoot::reminderNotifications() {
  return {background_ ? &background_->notificationPermission() : nullptr, notificationGuide_.get(), &activation_,
          [this] {
            if (menu_) menu_->hide();
          }};
}

// The panel's home, with clock times in the user's calendar and hour cycle.
std::unique_ptr<surfaces::PanelHome> CompositionRoot::makeHome(state::NativeVorn& model) {
  auto parts = state::homeParts(model, surfaces::reminders::reminderLaterMenus(model, executor_));
  state::Navigator& navigator = model.navigator();
  calendarEntry_.attach({parts.sources.calendar, &navigator, parts.sources.status, parts.sources.accounts,
                         [&navigator](const api::CalendarEvent& event) { navigator.show(state::Layer::meetingCard(event.id)); }});
  parts.sources.formatter = [this](std::chrono::system_clock::time_point at) {
    return design::WhenFormatter{at, calendars_.currentCalendar(),
                                 design::WhenFormatter::macUses24Hour(clockFormat_, calendars_.currentLocale())};
  };
  if (parts.sources.items) parts.sources.yoursCards = surfaces::loops::LoopCardRules::yoursCards(*parts.sources.items);
  auto home = surfaces::makeHomePanel(model, std::move(parts));
  if (auto* panel = dynamic_cast<surfaces::HomePanel*>(home.get())) home_ = &panel->home();
  return home;
}

// The people surface's entry over the root model's contacts store and toast queue, with the
// avatar photos of the model's loader (https keys through the transport).
void CompositionRoot::makeContacts(state::NativeVorn& model) {
  auto* contacts = dynamic_cast<state::ContactsStoreSlot*>(model.contacts.get());
  if (!contacts || !model.toasts) return;
  std::shared_ptr<design::RemotePhoto> remote;
  if (transport_) remote = std::make_shared<design::RemotePhoto>(*transport_, pool_);
  // The model owns its loader and outlives the entry.
  std::shared_ptr<client::PhotoLoader> photos(std::shared_ptr<void>(), &model.photos());
  contactsEntry_ = std::make_unique<ui::ContactsEntry>(
      ui::ContactsDeps{contacts->store(), *model.toasts, executor_, clock_, *defaults_,
                       [this] { return calendars_.currentCalendar(); }},
      design::AvatarPhotoLoader::live(std::move(photos), std::move(remote)));
}

// The settings layers over the root model's stores; screenshots are picked in a file dialog
// stacked above the panel window.
void CompositionRoot::makeSettings(state::NativeVorn& model) {
  imagePicker_ = std::make_unique<ui::QtImagePicker>([this]() -> QWindow* {
    return panelWindow_ ? &panelWindow_->window() : nullptr;
  });
  settingsEntry_ = std::make_unique<ui::SettingsEntry>(model, executor_, clock_, imagePicker_.get());
  if (updates_) {
    updateMessagesFed_ = updates_->checker().bridge().posted().connect([this](const services::update::UpdateStateInfo& info) {
      if (auto message = state::UpdateMessages::message(info); message && settingsEntry_)
        settingsEntry_->updateMessages.emit(*message);
    });
  }
}

// The self-update over the background services' transport, notifications and session layers;
// its alerts are the shell's windows and its quit the real one (the swap script stops the agents).
void CompositionRoot::makeUpdates() {
  BackgroundServices& background = *background_;
  updates_ = std::make_unique<UpdateServices>(UpdateServices::Deps{
      executor_, clock_, *transport_, pool_, *defaults_, *client_, VORN_VERSION, VORN_BUILD_NUMBER,
      [manager = &background.manager()] { return manager->proxyBaseURL(); }, background.notificationCentre(),
      background.notificationCentre(), background.idleTime(), background.sessionEvents(), &background.networkPath(),
      [&background] { return background.sleeping(); },
      [this] { return session_ && platform::screenLocked(session_->state()); },
      [this](services::update::UpdateAlert alert) {
        alerts_.show({alert.style == services::update::UpdateAlert::Style::warning ? surfaces::Alert::Style::warning
                                                                                    : surfaces::Alert::Style::informational,
                      alert.title, alert.text, {"OK"}},
                     [](int) {});
      },
      [this] {
        menu_->reallyQuit = true;
        requestTerminate(surfaces::TerminateRequest::plain);
      },
      environment_, executable_});
  background.setBackendHealthy([this](const std::string& body) {
    if (updates_) updates_->checker().noteBackendHealth(body);
  });
}

// The message histories of loops and reminders over the root model's pictures, media fetcher
// and voice player (each absent while its slot is empty), in the user's calendar and hour cycle.
void CompositionRoot::makeHistory(state::NativeVorn& model) {
  if (auto* media = state::chatMediaOf(model)) historyMedia_ = std::make_unique<surfaces::ChatMediaHistory>(*media);
  if (auto* voice = state::voicePlayerOf(model)) historyVoice_ = std::make_unique<surfaces::VoicePlayerHistory>(*voice);
  auto* items = dynamic_cast<state::ItemsStoreSlot*>(model.items.get());
  state::Navigator& navigator = model.navigator();
  historyEntry_ = std::make_unique<ui::HistoryEntry>(ui::HistoryEntry::Deps{
      *client_, itemReads_, executor_, clock_, state::chatPictures(model),
      [this] {
        return design::WhenFormatter{clock_.wallNow(), calendars_.currentCalendar(),
                                     design::WhenFormatter::macUses24Hour(clockFormat_, calendars_.currentLocale())};
      },
      [items](const std::string& id) -> std::optional<api::CommitmentRow> {
        if (!items) return std::nullopt;
        for (const api::CommitmentRow& row : items->store().all.get())
          if (row.id == id) return row;
        return std::nullopt;
      },
      {},
      [&navigator](const std::string& id) { navigator.show(state::Layer::picture(id)); },
      [&navigator](const std::string& id) { navigator.close(state::Layer::picture(id)); },
      historyMedia_.get(), historyVoice_.get()});
}

// The transcript of the home's conversation (none while the conversation's slots are empty),
// with the proposal cards, the answers' picture rows and loop rows, and the reminder cards' later
// menus.
void CompositionRoot::makeConversation(state::NativeVorn& model, design::DayClockReader& dayClock) {
  auto* conversation = home_ ? dynamic_cast<state::ModelConversation*>(&home_->conversation()) : nullptr;
  if (!conversation) return;
  ui::ConversationContext context{conversation->model(), executor_, clock_};
  if (auto proposals = surfaces::ProposalsContext::from(model); proposals.book) {
    ui::ConversationEntry::readProposals(context, *proposals.book);
  }
  if (proposalsEntry_) context.proposalCards = proposalsEntry_->proposals();
  if (ui::HistoryEntry* history = historyEntry_.get()) {
    context.pictureRow = [history](std::vector<api::ChatAttachment> attachments) {
      return history->makePictureRow(std::move(attachments));
    };
  }
  context.compactRow = [this](const api::CommitmentRow& row) -> std::unique_ptr<QObject> {
    return itemsEntry_.makeCompactRow(row);
  };
  context.dayClock = &dayClock;
  conversationEntry_ = std::make_unique<ui::ConversationEntry>(std::move(context));
}

// The panel's home: the reminders, meeting and ask entries only it places, then the home's
// entry over every module's, handed to the panel window.
void CompositionRoot::makeHomeView(state::NativeVorn& model) {
  if (!home_) return;
  design::DayClockReader& dayClock = calendarEntry_.clockReader();
  auto reminders = surfaces::reminders::RemindersContext::from(model, executor_);
  if (reminders) {
    remindersEntry_ = std::make_unique<ui::RemindersEntry>(*reminders, dayClock, executor_, historyEntry_.get());
    remindersEntry_->setNotifications(reminderNotifications());
  }
  state::HomeModel* home = home_;
  if (auto deps = surfaces::calendar::meetingCardDeps(model, executor_, ui::clipboardWriter(executor_))) {
    state::Navigator& navigator = model.navigator();
    meetingsEntry_ = std::make_unique<ui::MeetingsEntry>(
        *deps, dayClock, executor_,
        ui::MeetingsEntry::Host{[home](const api::CalendarEvent& event) { home->askAboutMeeting(event); },
                                [&navigator](const std::string& id) { navigator.close(state::Layer::meetingCard(id)); },
                                [this](const std::string& link) {
                                  if (design::opensExternally(link)) opener_.open(link);
                                },
                                [this] {
                                  if (panel_) panel_->hide();
                                }});
  }
  if (auto* ask = dynamic_cast<state::ModelAsk*>(&home->ask())) {
    if (auto* chat = dynamic_cast<state::ChatStoreSlot*>(model.chat.get())) {
      askEntry_ = std::make_unique<ui::AskEntry>(ui::AskBarSources{ask->model(), chat->store(), model.navigator(),
                                                                   executor_, clock_, std::random_device{}()});
    }
  }
  makeConversation(model, dayClock);
  state::OAuthFlow* oauth = nullptr;
  if (auto* slot = dynamic_cast<state::OAuthFlowSlot*>(model.oauth.get())) oauth = &slot->flow;
  state::ConnectionsStore* connections = nullptr;
  if (auto* slot = dynamic_cast<state::ConnectionsStoreSlot*>(model.connections.get())) connections = &slot->store;
  homeEntry_ = std::make_unique<ui::HomeEntry>(
      ui::HomeViewModel::Deps{model, *home, executor_, clock_, dayClock,
                              [this] {
                                if (panel_) panel_->hide();
                              },
                              oauth, connections},
      ui::HomeEntry::Entries{&loopsEntry_, &itemsEntry_, &calendarEntry_, remindersEntry_.get(), askEntry_.get(),
                             meetingsEntry_.get(), historyEntry_.get(), contactsEntry_.get(), conversationEntry_.get(),
                             proposalsEntry_.get(), settingsEntry_.get()},
      ui::HomeEntry::Reminders{reminders, background_ ? &background_->notificationPermission() : nullptr, &activation_});
  panelEntry_.setHome(homeEntry_.get());
  // Settings' "Take the tour" and put-away reach the home and the panel.
  if (settingsEntry_) {
    settingsEntry_->setTakeTheTour([view = homeEntry_->view()] { view->vornTakeTheTour(); });
    settingsEntry_->setPutAway([this] {
      if (panel_) panel_->hide();
    });
  }
  // Typing elsewhere on the home goes to the ask bar only while no text field has the keyboard.
  if (auto* window = panelWindow()) {
    home->textFieldHasKeyboard = [window] {
      QObject* focus = window->activeFocusItem();
      return focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"));
    };
  }
}

void CompositionRoot::requestTerminate(surfaces::TerminateRequest request) {
  if (terminating_) return;
  switch (delegate_->shouldTerminate(request)) {
    case surfaces::TerminateReply::now: finishTerminate(); return;
    case surfaces::TerminateReply::later: terminating_ = true; return;
    case surfaces::TerminateReply::cancel: return;
  }
}

void CompositionRoot::finishTerminate() {
  terminating_ = true;
  delegate_->willTerminate();
  // A real quit stops the agents first (at most 10 s); the exit follows.
  if (!quitStopPending_) QCoreApplication::exit(0);
}

}  // namespace vorn::app
