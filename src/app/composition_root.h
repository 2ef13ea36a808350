#pragma once
// The composition root: the one place that builds the application's object graph. It makes
// each process-wide object once (executor, clock, client, bus layers, hot key, coordinator,
// tray menu, delegate), installs the credential sources and the live client, and hands the
// panel window its entry object when the coordinator first needs the panel.

#include <QObject>
#include <QQmlApplicationEngine>
#include <QUrl>

#include <memory>

#include "app/background_services.h"
#include "app/command_line.h"
#include "app/update_services.h"
#include "design/calendar_source.h"
#include "platform/linux/qt_audio_output.h"
#include "platform/media_places.h"
#include "platform/linux/gsettings_clock_format.h"
#include "client/api_client.h"
#include "platform/environment.h"
#include "platform/global_hot_key.h"
#include "platform/http_transport.h"
#include "platform/net/curl_http_transport.h"
#include "platform/linux/dbus_single_instance.h"
#include "platform/linux/desktop_opener.h"
#include "platform/linux/logind_session.h"
#include "platform/linux/termination_signals.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "design/system_appearance.h"
#include "platform/linux/desktop_appearance.h"
#include "platform/linux/xcb_compositor_watch.h"
#include "runtime/thread_pool.h"
#include "state/feedback_log.h"
#include "state/items/item_drafts.h"
#include "state/items/item_reads.h"
#include "state/legacy_web_memory_migration.h"
#include "state/signin/auth_callbacks.h"
#include "surfaces/history/history_media.h"
#include "surfaces/shell/app_delegate.h"
#include "ui/bridge/qt_main_executor.h"
#include "ui/contacts/contacts_entry.h"
#include "ui/settings/qt_image_picker.h"
#include "ui/settings/settings_entry.h"
#include "ui/conversation/conversation_entry.h"
#include "ui/history/history_entry.h"
#include "ui/ask/ask_entry.h"
#include "ui/home/home_entry.h"
#include "ui/meetings/meetings_entry.h"
#include "ui/reminders/reminders_entry.h"
#include "ui/design/when_wording.h"
#include "ui/design/design_context.h"
#include "ui/calendar/calendar_entry.h"
#include "ui/design/design_environment.h"
#include "ui/items/items_entry.h"
#include "ui/loops/loops_entry.h"
#include "ui/panel/panel_entry.h"
#include "ui/panel/qt_panel_window.h"
#include "ui/proposals/proposals_entry.h"
#include "platform/app_activation.h"
#include "surfaces/reminders/reminder_notices.h"
#include "ui/reminders/notification_guide_window.h"
#include "ui/reminders/reminders_entry.h"
#include "ui/relink/relink_window.h"
#include "ui/shell/message_alerts.h"
#include "ui/shell/tray_icon.h"

class QQuickWindow;

namespace vorn::app {

class CompositionRoot final : public QObject {
  Q_OBJECT
 public:
  struct Options {
    CommandLine commandLine;
    platform::EnvironmentLookup environment;
    std::string executable;  // this program's path
    std::unique_ptr<platform::UserDefaults> defaults;  // none: the user's file
  };

  // Needs the QApplication; builds everything on its thread.
  explicit CompositionRoot(Options options);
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

  Executor& mainExecutor() { return executor_; }
  VornClock& clock() { return clock_; }
  surfaces::VornSurfaceCoordinator& coordinator() { return *coordinator_; }
  surfaces::MenuBarController& menu() { return *menu_; }
  surfaces::VornAppDelegate& delegate() { return *delegate_; }
  // The panel window once the panel exists.
  QQuickWindow* panelWindow() const;
  surfaces::VornPanelController* panel() const;
  // What the reminders entry needs for its agenda and list sheet: the permission, the one
  // notification guide, the application's activation and the panel's put-away.
  ui::RemindersEntry::Notifications reminderNotifications();

 private:
  void requestTerminate(surfaces::TerminateRequest request);
  void finishTerminate();
  std::unique_ptr<surfaces::DeskSurface> makeDesk();
  std::unique_ptr<surfaces::OnboardingSurface> makeOnboarding();
  std::unique_ptr<surfaces::PanelHome> makeHome(state::NativeVorn& model);
  void makeContacts(state::NativeVorn& model);
  void makeHistory(state::NativeVorn& model);
  void makeHomeView(state::NativeVorn& model);
  void makeSettings(state::NativeVorn& model);
  void makeUpdates();
  void makeConversation(state::NativeVorn& model, design::DayClockReader& dayClock);
  surfaces::VornAppDelegate::Services services();
  void wireSession();
  static std::unique_ptr<platform::XcbCompositorWatch> compositorWatch(Executor& executor);
  bool compositing() const { return !compositor_ || compositor_->running(); }

  // Declaration order is destruction order reversed: QML and the panel go first, the executor last.
  CommandLine commandLine_;
  platform::EnvironmentLookup environment_;
  std::string executable_;
  ui::QtMainExecutor executor_;
  SystemClock clock_;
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
  std::unique_ptr<platform::UserDefaults> defaults_;
  // The last failed requests, for feedback reports.
  state::FeedbackLog feedback_{clock_};
  platform::DbusSingleInstance singleInstance_;
  bool secondCopy_ = false;
  std::unique_ptr<platform::HttpTransport> transport_;
  std::shared_ptr<client::APIClient> client_;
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
  std::unique_ptr<surfaces::VornSurfaceCoordinator> coordinator_;
  std::unique_ptr<surfaces::MenuBarController> menu_;
  std::unique_ptr<ui::TrayIcon> tray_;
  std::unique_ptr<surfaces::VornAppDelegate> delegate_;
  std::unique_ptr<platform::TerminationSignals> signals_;
  ui::PanelEntry panelEntry_;
  // The per-loop reads and reply drafts every card and history shares; they outlive the views.
  state::ItemReads itemReads_;
  state::ItemDraftBook itemDrafts_;
  // The people surface, over the panel model's stores (goes before them); the home's layer host
  // hands it to ContactsView.
  std::unique_ptr<ui::ContactsEntry> contactsEntry_;
  // The settings layers (settings, feedback, addAccount) over the panel model's stores, with the
  // file dialog for screenshots; the home's layer host makes their view models from it.
  std::unique_ptr<ui::QtImagePicker> imagePicker_;
  std::unique_ptr<ui::SettingsEntry> settingsEntry_;
  // The update state's messages, handed to the settings' update check.
  Connection updateMessagesFed_;
  // The panel's home model once makeHome made it; the loops column is built over it.
  state::HomeModel* home_ = nullptr;
  ui::LoopsEntry loopsEntry_{executor_, clock_, [this] { return home_; }};
  // The list sheets and lines of loops, over the same home; the layer host asks it for them.
  ui::ItemsEntry itemsEntry_{executor_, clock_, [this] { return home_; }};
  // The home's calendar widgets; attached to the root model's stores once the panel has one.
  ui::CalendarEntry calendarEntry_{{executor_, clock_, calendars_, clockFormat_}};
  // Vorn coming to the front, fed from Qt's application state; the notices and the guide follow it.
  platform::AppActivation activation_;
  // The one notification guide: the settings' "open notification settings" and both reminder
  // surfaces' "Turn on" go through it. Outlives the views (and their view models) that call it.
  std::unique_ptr<surfaces::reminders::NotificationGuide> notificationGuide_;
  QQmlApplicationEngine engine_;
  // Built on the first relink the panel cannot take; goes before the engine.
  std::unique_ptr<ui::RelinkWindowController> relink_;
  std::unique_ptr<ui::QtPanelWindow> panelWindow_;
  // The proposal cards' view model over the panel's book, made with the panel; the home's views
  // take it from here. Goes before the panel's root model.
  std::unique_ptr<ui::ProposalsEntry> proposalsEntry_;
  // The message histories over the panel's pictures, media and voice player, made with the
  // panel; go before its root model.
  std::unique_ptr<surfaces::ChatMediaHistory> historyMedia_;
  std::unique_ptr<surfaces::VoicePlayerHistory> historyVoice_;
  std::unique_ptr<ui::HistoryEntry> historyEntry_;
  // The guide's click-through window; goes before the engine.
  std::unique_ptr<ui::NotificationGuideWindow> guideWindow_;
  // The home the panel window shows and the entries only it places; made with the panel, they
  // go before its root model.
  std::unique_ptr<ui::RemindersEntry> remindersEntry_;
  std::unique_ptr<ui::MeetingsEntry> meetingsEntry_;
  std::unique_ptr<ui::AskEntry> askEntry_;
  std::unique_ptr<ui::ConversationEntry> conversationEntry_;
  std::unique_ptr<ui::HomeEntry> homeEntry_;
  surfaces::VornPanelController* panel_ = nullptr;
  bool terminating_ = false;
};

}  // namespace vorn::app
