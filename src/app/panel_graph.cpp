/*
 * Wires the panel's home and the entry objects around it to one root model, and takes them apart
 * again. The loops, items and calendar entries live as long as the graph; the others are made per
 * model, first the home, then the entries that need it. They refer to each other and to the home
 * by plain pointers, so they are built from the least dependent to the home entry and dropped with
 * the home entry first. Callbacks that may outlast a model look the home or history up when
 * called.
 */
#include "app/panel_graph.h"

#include <random>
#include <utility>

#include "design/avatar_photos.h"
#include "design/link_schemes.h"
#include "design/when_formatter.h"
#include "state/contacts/contacts_store.h"
#include "state/home/home_adapters.h"
#include "state/items/items_store.h"
#include "state/media/media_parts.h"
#include "state/pictures/pictures_parts.h"
#include "state/root/root_stores.h"
#include "surfaces/calendar/meeting_card_parts.h"
#include "surfaces/home/home_parts.h"
#include "surfaces/loops/loop_card_rules.h"
#include "surfaces/reminders/reminder_later_menu.h"
#include "surfaces/reminders/reminders_context.h"
#include "surfaces/shell/home_panel.h"
#include "ui/bridge/clipboard_writer.h"

namespace vorn::app {

// The loops and items entries get a getter, not the home, since home_ is still null here and
// changes with each model. home_ is declared before them, so it is already null if a getter runs
// during their construction.
PanelGraph::PanelGraph(PanelWorld world)
    : w_(std::move(world)),
      loops_(w_.executor, w_.clock, [this] { return home_; }),
      items_(w_.executor, w_.clock, [this] { return home_; }),
      calendar_({.executor = w_.executor, .clock = w_.clock, .calendars = w_.calendars, .clockFormat = w_.clockFormat}) {}

// A second run after an explicit tearDown does nothing: the entries are already null and home_ no
// longer asks for a detach.
PanelGraph::~PanelGraph() { tearDown(); }

// Users go before what they point to: the home entry holds pointers to all the other entries, the
// conversation and reminders point to the history, and the history points to its voice and media
// adapters. An entry added later must be placed by the same rule.
void PanelGraph::tearDown() {
  // Both hooks lead out of settings, one into the home entry's view, which is destroyed next, so
  // they are cleared before anything goes.
  if (settings_) {
    settings_->setTakeTheTour({});
    settings_->setPutAway({});
  }
  homeEntry_.reset();
  conversation_.reset();
  ask_.reset();
  meetings_.reset();
  reminders_.reset();
  proposals_.reset();
  settings_.reset();
  history_.reset();
  historyVoice_.reset();
  historyMedia_.reset();
  contacts_.reset();
  // A non-null home_ marks that makeHome attached the calendar, so a graph that never had a home,
  // or was already torn down, skips the detach.
  if (home_) calendar_.detach();
  // These point into the panel, which the caller owns, so they are only forgotten, not deleted.
  // From here the getters of the loops and items entries return null.
  home_ = nullptr;
  homeAsk_ = nullptr;
  homeConversation_ = nullptr;
}

// Calendar, locale and clock format are read on each call, so a formatter holds the settings of
// the moment it was made and a later change shows in the next one.
design::WhenFormatter PanelGraph::formatterAt(std::chrono::system_clock::time_point at) const {
  const design::CalendarSource& calendars = w_.calendars;
  return design::WhenFormatter{at, calendars.currentCalendar(),
                               design::WhenFormatter::desktopUses24Hour(w_.clockFormat, calendars.currentLocale())};
}

// The panel's home, with clock times in the user's calendar and hour cycle.
std::unique_ptr<surfaces::PanelHome> PanelGraph::makeHome(state::NativeVorn& model) {
  // Everything that reads or fills parts must come before it is moved into the panel below.
  auto typed = surfaces::typedHomeParts(model, surfaces::reminders::reminderLaterMenus(model, w_.executor));
  surfaces::HomeParts& parts = typed.parts;
  state::Navigator& navigator = model.navigator();
  // The calendar entry outlives the model but now holds references into it, which tearDown's
  // detach takes back.
  calendar_.attach({.calendar = parts.sources.calendar,
                    .navigator = &navigator,
                    .status = parts.sources.status,
                    .accounts = parts.sources.accounts,
                    .openMeeting = [&navigator](const api::CalendarEvent& event) {
                      navigator.show(state::Layer::meetingCard(event.id));
                    }});
  parts.sources.formatter = [this](std::chrono::system_clock::time_point at) { return formatterAt(at); };
  parts.sources.yoursCards = surfaces::loops::LoopCardRules::yoursCards(*parts.sources.items);
  parts.version = w_.version;
  parts.releases = w_.releases;
  homeAsk_ = typed.ask;
  homeConversation_ = typed.conversation;
  auto panel = std::make_unique<surfaces::HomePanel>(model, std::move(parts));
  // The caller receives the only owner of the panel, so home_ is valid just as long as the
  // returned object lives; tearDown has to run before that object is destroyed.
  home_ = &panel->home();
  return panel;
}

// Needs makeHome first, as the home, ask and conversation pointers are dereferenced on the way.
// Proposals, contacts, history and settings come before the home view, which takes plain pointers
// to them.
void PanelGraph::makeEntries(state::NativeVorn& model) {
  const state::RootStores& stores = model.stores();
  proposals_ = std::make_unique<ui::ProposalsEntry>(stores.proposals(), &stores.accounts(), w_.executor, w_.clock);
  makeContacts(model);
  makeHistory(model);
  // Asking about a loop goes to the home's conversation, as asking about a meeting does.
  items_.setCardSources({.reads = &reads_,
                         .drafts = &drafts_,
                         .histories = [this] { return history_.get(); },
                         .calendars = &w_.calendars.get(),
                         .clockFormat = &w_.clockFormat.get(),
                         .askVorn = [this](const state::AskVornRequest& request) {
                           // The items entry stays after tearDown, so a question asked when there
                           // is no home is dropped. The history is fetched through a getter above
                           // for the same reason.
                           if (home_) home_->askAboutLoop(request.prompt, request.loopID);
                         },
                         .dayClock = &calendar_.clockReader()});
  makeSettings(model);
  makeHomeView(model);
}

// The people surface's entry over the root model's contacts store and toast queue, with the
// avatar photos of the model's loader (https keys through the transport).
void PanelGraph::makeContacts(state::NativeVorn& model) {
  // The model's photo loader is handed on in a shared_ptr with an empty owner: it counts no
  // references and deletes nothing, so no copy may be used once the model is gone.
  const state::RootStores& stores = model.stores();
  // Stays null without a transport, which leaves the avatar loader no remote source.
  std::shared_ptr<design::RemotePhoto> remote;
  if (w_.transport) remote = std::make_shared<design::RemotePhoto>(*w_.transport, w_.pool);
  // The model owns its loader and outlives the entry.
  std::shared_ptr<client::PhotoLoader> photos(std::shared_ptr<void>(), &model.photos());
  const design::CalendarSource* calendars = &w_.calendars.get();
  contacts_ = std::make_unique<ui::ContactsEntry>(
      ui::ContactsDeps{.store = stores.contacts(),
                       .toasts = stores.toasts(),
                       .executor = w_.executor,
                       .clock = w_.clock,
                       .defaults = w_.defaults,
                       .calendar = [calendars] { return calendars->currentCalendar(); }},
      design::AvatarPhotoLoader::live(std::move(photos), std::move(remote)));
}

// The message histories of loops and reminders over the root model's pictures, media fetcher
// and voice player (no voice notes without an audio output), in the user's calendar and hour cycle.
void PanelGraph::makeHistory(state::NativeVorn& model) {
  const state::RootStores& stores = model.stores();
  historyMedia_ = std::make_unique<surfaces::ChatMediaHistory>(stores.media());
  // Without a player historyVoice_ stays null, and the history below receives that null as its
  // voice.
  if (state::VoicePlayer* voice = stores.voice()) historyVoice_ = std::make_unique<surfaces::VoicePlayerHistory>(*voice);
  state::ItemsStore* items = &stores.items();
  state::Navigator& navigator = model.navigator();
  // Taken as a pointer so the formatter can ask for the wall time at each call instead of fixing
  // it when the history is made.
  VornClock* clock = &w_.clock.get();
  history_ = std::make_unique<ui::HistoryEntry>(ui::HistoryEntry::Deps{
      .client = w_.client,
      .reads = reads_,
      .executor = w_.executor,
      .clock = w_.clock,
      .pictures = &stores.pictures(),
      .formatter = [this, clock] { return formatterAt(clock->wallNow()); },
      .findLoop = [items](const std::string& id) -> std::optional<api::CommitmentRow> {
        // Searches the store's present rows and returns a copy of the first match, so the result
        // stays valid when the list changes; an unknown id gives none.
        for (const api::CommitmentRow& row : items->all.get())
          if (row.id == id) return row;
        return std::nullopt;
      },
      // The cards hand their own mention faces to each history they make.
      .people = {},
      .openPicture = [&navigator](const std::string& id) { navigator.show(state::Layer::picture(id)); },
      .closePicture = [&navigator](const std::string& id) { navigator.close(state::Layer::picture(id)); },
      .media = historyMedia_.get(),
      .voice = historyVoice_.get()});
}

// The settings layers over the root model's stores; screenshots are picked with the world's picker.
void PanelGraph::makeSettings(state::NativeVorn& model) {
  settings_ = std::make_unique<ui::SettingsEntry>(model, w_.executor, w_.clock, &w_.picker.get());
}

// The transcript of the home's conversation, with the proposal cards, the answers' picture rows
// and loop rows, and the reminder cards' later menus.
void PanelGraph::makeConversation(state::NativeVorn& model) {
  // Reads the proposals and history entries made earlier, so it runs only after both exist.
  ui::ConversationContext context{.model = homeConversation_->model(), .executor = w_.executor, .clock = w_.clock};
  ui::ConversationEntry::readProposals(context, model.stores().proposals());
  context.proposalCards = proposals_->proposals();
  // The plain pointer is good for the conversation's whole life, because tearDown drops the
  // conversation before the history.
  ui::HistoryEntry* history = history_.get();
  context.pictureRow = [history](std::vector<api::ChatAttachment> attachments) {
    return history->makePictureRow(std::move(attachments));
  };
  // Loop rows under answers carry their person's or group's face.
  state::ContactsStore* contacts = &model.stores().contacts();
  // The face is looked up when the row is made, and the caller owns the returned object.
  context.compactRow = [this, contacts](const api::CommitmentRow& row) -> std::unique_ptr<QObject> {
    return items_.makeCompactRow(row, contacts->face(row));
  };
  context.dayClock = &calendar_.clockReader();
  const design::CalendarSource* calendars = &w_.calendars.get();
  const platform::ClockFormatDefaults* clockFormat = &w_.clockFormat.get();
  context.calendar = [calendars] { return calendars->currentCalendar(); };
  // The same rule as formatterAt, so times in the transcript and in the cards agree on a 12 or 24
  // hour clock.
  context.uses24Hour = [calendars, clockFormat] {
    return design::WhenFormatter::desktopUses24Hour(*clockFormat, calendars->currentLocale());
  };
  conversation_ = std::make_unique<ui::ConversationEntry>(std::move(context));
}

// The panel's home: the reminders, meeting and ask entries only it places, then the home's entry
// over every module's.
void PanelGraph::makeHomeView(state::NativeVorn& model) {
  const state::RootStores& stores = model.stores();
  design::DayClockReader& dayClock = calendar_.clockReader();
  // One context serves both the reminders entry here and the home entry at the end.
  auto reminders = surfaces::reminders::RemindersContext::from(model, w_.executor);
  reminders_ = std::make_unique<ui::RemindersEntry>(*reminders, dayClock, w_.executor, history_.get());
  reminders_->setNotifications({.permission = w_.permission.get(),
                                .guide = w_.guide.get(),
                                .activation = &w_.activation.get(),
                                .putAway = [this] { w_.putAway(); }});
  // Copied to a local so the meeting callback holds the home itself and does not read home_ later;
  // tearDown drops the meetings entry before the caller lets the panel go.
  surfaces::HomeModel* home = home_;
  state::Navigator& navigator = model.navigator();
  platform::BrowserOpener* opener = &w_.opener.get();
  meetings_ = std::make_unique<ui::MeetingsEntry>(
      *surfaces::calendar::meetingCardDeps(model, w_.executor, ui::clipboardWriter(w_.executor)), dayClock, w_.executor,
      ui::MeetingsEntry::Host{.ask = [home](const api::CalendarEvent& event) { home->askAboutMeeting(event); },
                              .close = [&navigator](const std::string& id) {
                                navigator.close(state::Layer::meetingCard(id));
                              },
                              .openLink = [opener](const std::string& link) {
                                // A link that opensExternally refuses is silently ignored and
                                // never reaches the desktop's opener.
                                if (design::opensExternally(link)) opener->open(link);
                              },
                              .putAway = [this] { w_.putAway(); }});
  ask_ = std::make_unique<ui::AskEntry>(
      ui::AskBarSources{.model = homeAsk_->model(),
                        .chat = stores.chat(),
                        .navigator = navigator,
                        .executor = w_.executor,
                        .clock = w_.clock,
                        .confettiSeed = std::random_device{}()});
  // Made between the other entries and the home entry because it uses the history and proposals,
  // and the home entry takes a pointer to it.
  makeConversation(model);
  // Made last, since each pointer handed over here must already be set; an entry built after this
  // line would reach the home as null.
  homeEntry_ = std::make_unique<ui::HomeEntry>(
      ui::HomeViewModel::Deps{.model = model,
                              .home = *home,
                              .executor = w_.executor,
                              .clock = w_.clock,
                              .dayClock = dayClock,
                              .putAway = [this] { w_.putAway(); },
                              .oauth = &stores.oauth(),
                              .connections = &stores.connections()},
      ui::HomeEntry::Entries{.loops = &loops_,
                             .items = &items_,
                             .calendar = &calendar_,
                             .reminders = reminders_.get(),
                             .ask = ask_.get(),
                             .meetings = meetings_.get(),
                             .history = history_.get(),
                             .contacts = contacts_.get(),
                             .conversation = conversation_.get(),
                             .proposals = proposals_.get(),
                             .settings = settings_.get()},
      ui::HomeEntry::Reminders{.context = reminders, .permission = w_.permission.get(), .activation = &w_.activation.get()});
  // Settings' "Take the tour" and put-away reach the home and the panel.
  settings_->setTakeTheTour([view = homeEntry_->view()] { view->vornTakeTheTour(); });
  settings_->setPutAway([this] { w_.putAway(); });
  // Typing elsewhere on the home goes to the ask bar only while no text field has the keyboard.
  if (w_.window) {
    // Asked each time the home needs to know, so it follows the focus as it moves. Without a
    // window hook the home's own setting is left alone.
    home->textFieldHasKeyboard = [this] {
      QQuickWindow* window = w_.window();
      // No window yet, or nothing focused in it, counts as no text field, so typing goes to the
      // ask bar.
      QObject* focus = window ? window->activeFocusItem() : nullptr;
      // Tested by class name, which also covers derived types: a focused Qt Quick Controls
      // TextField inherits QQuickTextInput and a TextArea inherits QQuickTextEdit, so both keep
      // their typing, while a focused button gives false.
      return focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"));
    };
  }
}

}  // namespace vorn::app
