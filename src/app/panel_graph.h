#pragma once
// The panel's part of the object graph: the home over the root model and the entry object of
// every module the panel shows, wired as the application runs them. The composition root makes
// one for its panel; a test makes one over a world of fakes (sample client, manual clock, no
// window) and drives the view models the app would.
//
//   PanelGraph graph(PanelWorld{.executor = executor, .clock = clock, ...});
//   auto model = makeRootModel(rootWorld, hooks);           // app/root_graph.h
//   auto home = graph.makeHome(*model);                       // the panel controller's makeHome
//   graph.makeEntries(*model);
//   HomeViewModel& view = *graph.homeEntry().view();
//   graph.tearDown();                                         // before the model goes

#include <QQuickWindow>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/api_client.h"
#include "design/calendar_source.h"
#include "design/day_clock_reader.h"
#include "platform/app_activation.h"
#include "platform/browser_opener.h"
#include "platform/clock_format.h"
#include "platform/http_transport.h"
#include "platform/notification_permission.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/thread_pool.h"
#include "runtime/wiring.h"
#include "state/home/home_adapters.h"
#include "state/items/item_drafts.h"
#include "state/items/item_reads.h"
#include "state/root/native_vorn.h"
#include "surfaces/history/history_media.h"
#include "surfaces/home/home_model.h"
#include "surfaces/reminders/reminder_notices.h"
#include "surfaces/settings/feedback_sheet.h"
#include "surfaces/shell/panel_controller.h"
#include "ui/ask/ask_entry.h"
#include "ui/calendar/calendar_entry.h"
#include "ui/contacts/contacts_entry.h"
#include "ui/conversation/conversation_entry.h"
#include "ui/history/history_entry.h"
#include "ui/home/home_entry.h"
#include "ui/items/items_entry.h"
#include "ui/loops/loops_entry.h"
#include "ui/calendar/meetings_entry.h"
#include "ui/proposals/proposals_entry.h"
#include "ui/reminders/reminders_entry.h"
#include "ui/settings/settings_entry.h"

namespace vorn::app {

// What the panel's views read of the world outside them.
struct PanelWorld {
  Need<Executor> executor;
  Need<VornClock> clock;
  Need<ThreadPool> pool;
  Need<client::APIClient> client;
  Need<platform::UserDefaults> defaults;
  // The user's calendar and locale, read at each use, and the desktop's forced clock format.
  Need<const design::CalendarSource> calendars;
  Need<const platform::ClockFormatDefaults> clockFormat;
  // Where links in the panel open (meeting links).
  Need<platform::BrowserOpener> opener;
  // The screenshots' file chooser.
  Need<surfaces::settings::ImagePicker> picker;
  // Vorn coming to the front: the reminder notices and the notification guide follow it.
  Need<platform::AppActivation> activation;
  // Avatar photos behind https addresses load through it.
  Maybe<platform::HttpTransport> transport;
  // The notification permission the reminder surfaces read; absent: reads allowed.
  Maybe<platform::NotificationPermission> permission;
  // The one notification guide behind every "Turn on".
  Maybe<surfaces::reminders::NotificationGuide> guide;
  // Puts the panel away.
  Hook<void()> putAway;
  // The panel's window: typing on the home goes to the ask bar only while no text field of it
  // has the keyboard. Absent: no window (a test world), typing always reaches the bar.
  Hook<QQuickWindow*()> window;
  // The running version the release notes compare; none: this build's.
  std::optional<std::string> version = std::nullopt;
  // The release notes to offer; none: the notes built in (this build's).
  std::optional<std::vector<state::WhatsNewRelease>> releases = std::nullopt;
};

class PanelGraph {
 public:
  explicit PanelGraph(PanelWorld world);
  ~PanelGraph();
  PanelGraph(const PanelGraph&) = delete;
  PanelGraph& operator=(const PanelGraph&) = delete;

  // The entries the panel window takes before any model exists.
  ui::LoopsEntry& loops() { return loops_; }
  ui::ItemsEntry& items() { return items_; }
  ui::CalendarEntry& calendar() { return calendar_; }

  // The panel's home over a model (the panel controller's makeHome); once per model.
  std::unique_ptr<surfaces::PanelHome> makeHome(state::NativeVorn& model);
  // Every other entry over the model and its home; after makeHome.
  void makeEntries(state::NativeVorn& model);
  // Drops what the model's stores back; before the model goes. The three entries above stay.
  void tearDown();

  // After makeEntries.
  surfaces::HomeModel& home() { return *home_; }
  // The home's ask bar and conversation adapters, over their models (after makeHome).
  state::ModelAsk& homeAsk() { return *homeAsk_; }
  state::ModelConversation& homeConversation() { return *homeConversation_; }
  ui::HomeEntry& homeEntry() { return *homeEntry_; }
  ui::ContactsEntry& contacts() { return *contacts_; }
  ui::SettingsEntry& settings() { return *settings_; }
  ui::HistoryEntry& history() { return *history_; }
  ui::ProposalsEntry& proposals() { return *proposals_; }
  ui::RemindersEntry& reminders() { return *reminders_; }
  ui::MeetingsEntry& meetings() { return *meetings_; }
  ui::AskEntry& ask() { return *ask_; }
  ui::ConversationEntry& conversation() { return *conversation_; }
  bool made() const { return homeEntry_ != nullptr; }

 private:
  design::WhenFormatter formatterAt(std::chrono::system_clock::time_point at) const;
  void makeContacts(state::NativeVorn& model);
  void makeHistory(state::NativeVorn& model);
  void makeSettings(state::NativeVorn& model);
  void makeConversation(state::NativeVorn& model);
  void makeHomeView(state::NativeVorn& model);

  PanelWorld w_;
  // The per-loop reads and reply drafts every card and history shares; they outlive the views.
  state::ItemReads reads_;
  state::ItemDraftBook drafts_;
  surfaces::HomeModel* home_ = nullptr;
  state::ModelAsk* homeAsk_ = nullptr;
  state::ModelConversation* homeConversation_ = nullptr;
  ui::LoopsEntry loops_;
  ui::ItemsEntry items_;
  ui::CalendarEntry calendar_;
  std::unique_ptr<ui::ProposalsEntry> proposals_;
  std::unique_ptr<ui::ContactsEntry> contacts_;
  std::unique_ptr<surfaces::ChatMediaHistory> historyMedia_;
  std::unique_ptr<surfaces::VoicePlayerHistory> historyVoice_;
  std::unique_ptr<ui::HistoryEntry> history_;
  std::unique_ptr<ui::SettingsEntry> settings_;
  std::unique_ptr<ui::RemindersEntry> reminders_;
  std::unique_ptr<ui::MeetingsEntry> meetings_;
  std::unique_ptr<ui::AskEntry> ask_;
  std::unique_ptr<ui::ConversationEntry> conversation_;
  std::unique_ptr<ui::HomeEntry> homeEntry_;
};

}  // namespace vorn::app
