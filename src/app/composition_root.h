#pragma once
// The composition root: the graph builder of the application. From the world outside Vorn (the
// executor and clock, the command line, the environment with its buses and display, the user's
// defaults) it makes each process-wide object once (client, bus layers, background services,
// hot key, coordinator, tray menu, delegate) and, when the coordinator first needs the panel,
// the panel's root model (app/root_graph.h) and its views (app/panel_graph.h). Every dependency
// it hands over is filled, or left empty through wiring(), which lists the empty slots with why.
//
//   ui::QtMainExecutor executor;
//   SystemClock clock(executor);
//   CompositionRoot root(World{.executor = executor, .clock = clock, .commandLine = line, ...});
//   if (auto status = root.launch()) return *status;

#include <QObject>
#include <QQmlApplicationEngine>
#include <QUrl>

#include <memory>

#include "app/background_services.h"
#include "app/command_line.h"
#include "app/panel_graph.h"
#include "app/root_graph.h"
#include "app/update_services.h"
#include "client/api_client.h"
#include "design/calendar_source.h"
#include "design/system_appearance.h"
#include "platform/app_activation.h"
#include "platform/environment.h"
#include "platform/global_hot_key.h"
#include "platform/http_transport.h"
#include "platform/linux/dbus_single_instance.h"
#include "platform/linux/desktop_appearance.h"
#include "platform/linux/desktop_opener.h"
#include "platform/linux/gsettings_clock_format.h"
#include "platform/linux/logind_session.h"
#include "platform/linux/qt_audio_output.h"
#include "platform/linux/termination_signals.h"
#include "platform/linux/xcb_compositor_watch.h"
#include "platform/media_places.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/thread_pool.h"
#include "runtime/wiring.h"
#include "services/live_machine_services.h"
#include "state/root/feedback_log.h"
#include "state/root/legacy_web_memory_migration.h"
#include "state/signin/auth_callbacks.h"
#include "surfaces/reminders/reminder_notices.h"
#include "surfaces/shell/app_delegate.h"
#include "surfaces/shell/hidden_release.h"
#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"
#include "ui/design/when_wording.h"
#include "ui/panel/panel_entry.h"
#include "ui/panel/qt_panel_window.h"
#include "ui/reminders/notification_guide_window.h"
#include "ui/relink/relink_window.h"
#include "ui/settings/qt_image_picker.h"
#include "ui/shell/message_alerts.h"
#include "ui/shell/tray_icon.h"

class QQuickWindow;

namespace vorn::demo {
class DemoClient;
}

namespace vorn::app {

// The world outside Vorn that a run is given: the application passes the process's own, a
// test its fakes (a manual clock, a private bus in the environment, an offscreen display).
struct World {
  Need<Executor> executor;  // the main executor (the Qt event loop's in the application)
  Need<VornClock> clock;
  CommandLine commandLine;
  platform::EnvironmentLookup environment;
  std::string executable;  // this program's path
  Need<platform::UserDefaults> defaults;
};

class CompositionRoot final : public QObject {
  Q_OBJECT
 public:
  // Needs the QApplication; builds everything on its thread.
  explicit CompositionRoot(World world);
  ~CompositionRoot() override;
  CompositionRoot(const CompositionRoot&) = delete;
  CompositionRoot& operator=(const CompositionRoot&) = delete;

  static QUrl panelWindowUrl();
  // The kit's appearance settings from the desktop's motion, contrast and scroll-bar settings;
  // transparency is also reduced while no compositing manager runs.
  static design::AppearanceSettings appearanceOf(const platform::DesktopAppearance& desktop, bool compositing);

  // The launch: single instance, tray, services, interface. The exit status when this copy
  // must end at once (another copy runs).
  std::optional<int> launch();

  // The slots this run left empty, with their reasons.
  const Wiring& wiring() const { return wiring_; }
  Executor& mainExecutor() { return executor_; }
  ThreadPool& pool() { return pool_; }
  VornClock& clock() { return clock_; }
  surfaces::VornSurfaceCoordinator& coordinator() { return *coordinator_; }
  surfaces::MenuBarController& menu() { return *menu_; }
  surfaces::VornAppDelegate& delegate() { return *delegate_; }
  // The background services of a live run; none otherwise.
  BackgroundServices* background() { return background_.get(); }
  UpdateServices* updates() { return updates_.get(); }
  // The panel window once the panel exists.
  QQuickWindow* panelWindow() const;
  // The panel window's host (its X11 behaviour and what it gives back while hidden); null before the desk.
  ui::QtPanelWindow* panelHost() const { return panelWindow_.get(); }
  surfaces::VornPanelController* panel() const;
  // The panel's views (entries) once the panel exists.
  PanelGraph* panelGraph() { return panel_ ? panelGraph_.get() : nullptr; }
  // The sample service of a --demo run; none otherwise.
  demo::DemoClient* sampleService() const { return sample_.get(); }

 private:
  void requestTerminate(surfaces::TerminateRequest request);
  void finishTerminate();
  std::unique_ptr<surfaces::DeskSurface> makeDesk();
  std::unique_ptr<surfaces::OnboardingSurface> makeOnboarding();
  std::unique_ptr<state::MachineServices> makeMachineServices();
  RootWorld rootWorld();
  // What the panel and the onboarding window are handed, chosen once at construction so that
  // wiring() lists every empty slot of the run from the start.
  struct RunParts {
    Hook<bool()> displayAwake;
    Maybe<platform::NotificationPermission> permission;
    Hook<void()> armReady;
    Maybe<services::ServiceAgent> agent;
    Maybe<services::Notifiers> notifiers;
    Maybe<services::SelfUpdate> update;
    Maybe<services::SignInStarters> signIn;
  };
  RunParts runParts();
  void makeUpdates();
  void makeCoordinator();
  void makeMenu();
  void makeDelegate();
  void wireNotifications();
  surfaces::VornAppDelegate::Services services();
  void wireSession();
  static std::unique_ptr<platform::XcbCompositorWatch> compositorWatch(Executor& executor);
  bool compositing() const { return !compositor_ || compositor_->running(); }
  // Why the background services are absent in this run (none in a live run that has them).
  std::string noBackground() const;

  // Declaration order is destruction order reversed: QML and the panel go first.
  CommandLine commandLine_;
  platform::EnvironmentLookup environment_;
  std::string executable_;
  Executor& executor_;
  VornClock& clock_;
  platform::UserDefaults& defaults_;
  Wiring wiring_;
  // The user's calendar, locale and clock format for every relative time.
  design::SystemCalendarSource calendars_;
  platform::GSettingsClockFormat clockFormat_;
  ui::WhenSources whenSources_;
  ui::WhenSources::Installation whenSourcesInstalled_;
  // The design kit: the desktop's appearance settings, its context and tokens, installed for
  // every engine made after them.
  platform::DesktopAppearance desktop_{platform::readDesktopAppearance()};
  // The compositing manager on X11; none on other windowing systems, which always composite.
  std::unique_ptr<platform::XcbCompositorWatch> compositor_{compositorWatch(executor_)};
  design::FixedAppearance appearance_{appearanceOf(desktop_, compositing())};
  ui::DesignContext designContext_{executor_, clock_, appearance_};
  ui::DesignTokens designTokens_{designContext_};
  ui::DesignTokens::Installation designTokensInstalled_{designTokens_};
  // Later changes of the desktop's settings, from the portal.
  platform::DesktopAppearanceWatch appearanceWatch_{
      platform::SdBusConnection::open(platform::SdBusConnection::Bus::session), executor_.core(), desktop_};
  Connection appearanceFollowed_;
  Connection compositorFollowed_;
  // The last failed requests, for feedback reports.
  state::FeedbackLog feedback_{clock_};
  platform::DbusSingleInstance singleInstance_;
  bool secondCopy_ = false;
  std::unique_ptr<platform::HttpTransport> transport_;
  std::shared_ptr<client::APIClient> client_;
  std::shared_ptr<demo::DemoClient> sample_;
  // After the client: its jobs end before the client goes.
  ThreadPool pool_;
  // The browser sign-ins and links in text: links go to the desktop's handler, sign-in
  // callback URLs come back here.
  platform::DesktopOpener opener_;
  ui::LinkOpenerHandle linkOpener_{opener_};
  state::AuthCallbacks authCallbacks_;
  // The voice player's audio over Qt Multimedia, and where message media go.
  platform::QtAudioOutput audio_;
  platform::MediaPlaces mediaPlaces_;
  // The background agents' supervision of a live run (none in sample-data mode or a second copy).
  std::unique_ptr<BackgroundServices> background_;
  // The self-update of a live run (none with the sample service or in a second copy).
  std::unique_ptr<UpdateServices> updates_;
  bool quitStopPending_ = false;
  std::shared_ptr<platform::SdBusConnection> systemBus_;
  std::unique_ptr<platform::LoginSession> session_;
  std::unique_ptr<platform::GlobalHotKey> hotKey_;
  std::unique_ptr<surfaces::HotKeyCenter> hotKeys_;
  state::LegacyWebMemoryMigration migration_;
  ui::MessageAlerts alerts_;
  // Vorn coming to the front, fed from Qt's application state; the notices and the guide follow it.
  platform::AppActivation activation_;
  // The one notification guide: the settings' "open notification settings" and both reminder
  // surfaces' "Turn on" go through it. Outlives the views (and their view models) that call it.
  std::unique_ptr<surfaces::reminders::NotificationGuide> notificationGuide_;
  std::unique_ptr<surfaces::VornSurfaceCoordinator> coordinator_;
  std::unique_ptr<surfaces::MenuBarController> menu_;
  std::unique_ptr<ui::TrayIcon> tray_;
  std::unique_ptr<surfaces::VornAppDelegate> delegate_;
  std::unique_ptr<platform::TerminationSignals> signals_;
  ui::PanelEntry panelEntry_;
  // The screenshots' file dialog, kept above the panel window.
  ui::QtImagePicker imagePicker_;
  // The panel's views; the entries the window takes from the start outlive the engine.
  std::unique_ptr<PanelGraph> panelGraph_;
  std::optional<RunParts> parts_;
  // The update state's messages, handed to the settings' update check.
  Connection updateMessagesFed_;
  QQmlApplicationEngine engine_;
  // Built on the first relink the panel cannot take; goes before the engine.
  std::unique_ptr<ui::RelinkWindowController> relink_;
  std::unique_ptr<ui::QtPanelWindow> panelWindow_;
  std::unique_ptr<surfaces::HiddenRelease> hiddenRelease_;
  QMetaObject::Connection hiddenReleaseFed_;
  // The guide's click-through window; goes before the engine.
  std::unique_ptr<ui::NotificationGuideWindow> guideWindow_;
  surfaces::VornPanelController* panel_ = nullptr;
  bool terminating_ = false;
};

}  // namespace vorn::app
