#pragma once
// NativeVorn: the root model of the panel. It owns the client's event stream, every store of
// the panel, the navigator and the machine services, wires the stores to one another, and
// is the only consumer of the stream's signals (route()).
//
//   NativeVorn model(NativeVorn::Context{.client = client, .clock = clock, .executor = executor,
//                                        .pool = pool, .defaults = defaults, .isDemo = false,
//                                        .services = nullptr, .visibilitySink = {},
//                                        .isDisplayAwake = [&] { return session.displayIsAwake(); }},
//                    parts);
//   model.start();          // stream, first loads, sweep; once
//   model.panelOpened();    // the panel became visible
//
// Stores whose issue has not landed are empty slots: the model skips them. Every callback and
// task the model hands out holds it weakly. Destroying the model stops its event stream.
// Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/api_client.h"
#include "client/event_stream.h"
#include "client/photo_loader.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/owner_guard.h"
#include "runtime/thread_pool.h"
#include "runtime/wiring.h"
#include "state/root/desk_store.h"
#include "state/root/machine_services.h"
#include "state/root/navigator.h"
#include "state/root/store_slots.h"

namespace vorn::state {

class RootStores;

// What fills the slots: one maker per store, called in construction order with its constants.
// A maker left empty leaves its slot empty.
struct NativeVornParts {
  template <class T, class... Args>
  using Maker = std::function<std::unique_ptr<T>(Args...)>;

  Maker<ItemsSlot> items;
  Maker<RemindersSlot> reminders;
  Maker<CalendarSlot> calendar;
  Maker<ReadinessSlot, Seconds> readiness;                        // poll 4 s
  Maker<StatusSlot, ReadinessSlot*, Seconds> status;              // poll 30 s
  Maker<ChatSlot, Seconds, int> chat;                             // poll 0.5 s, limit 40
  Maker<ProposalsSlot, DeskStore&, Seconds> proposals;            // poll 2 s
  Maker<ContactsSlot> contacts;
  Maker<SettingsSlot, MachineServices&, Seconds, Seconds> settings;  // settle 2 s, memory poll 2.5 s
  Maker<ConnectionsSlot> connections;
  Maker<AccountsSlot> accounts;                                   // filter from "vorn.accounts.filter"
  Maker<PicturesSlot> pictures;
  Maker<MediaSlot, bool> media;                                   // isDemo: the sample media places
  Maker<VoiceSlot, MediaSlot*> voice;
  Maker<TidiedSlot> tidied;
  Maker<LearnedSlot> learned;
  Maker<ToastsSlot> toasts;
  Maker<ActionsSlot, ItemsSlot*, RemindersSlot*, DeskStore&, ToastsSlot*, Seconds, int> actions;  // 1.5 s, 40
  Maker<OAuthSlot, MachineServices&, int, Seconds> oauth;         // 6 attempts, 1.5 s
  Maker<WhatsAppLinkSlot, Seconds, Seconds> whatsAppLink;         // poll 2 s, code 30 s
  // The typed stores the makers fill as they run (storeParts); none for slots of other makers.
  std::shared_ptr<RootStores> stores;
};

class NativeVorn {
 public:
  struct Context {
    Need<client::APIClient> client;
    Need<VornClock> clock;
    Need<Executor> executor;
    Need<ThreadPool> pool;
    Need<platform::UserDefaults> defaults;
    bool isDemo = false;
    std::unique_ptr<MachineServices> services;  // none: inert services
    std::function<void(bool)> visibilitySink;   // none: the services' panelVisibilityChanged
    // Whether a display is lit, asked after a wake; absent: every display counts as awake.
    Hook<bool()> isDisplayAwake;
  };

  static constexpr std::chrono::seconds watchdogTimeout{75};
  static constexpr Seconds staleAfter = 60;
  static constexpr Seconds assistantRefreshSpacing = 30;
  static constexpr Seconds sweepInterval = 60;

  NativeVorn(Context context, NativeVornParts parts = {});
  ~NativeVorn();
  NativeVorn(const NativeVorn&) = delete;
  NativeVorn& operator=(const NativeVorn&) = delete;

  void start();
  void panelOpened();
  void panelClosed();
  void raiseReminder(const std::string& reminderID);
  void perform(StatusSlot::Fix fix);
  void landed(const Layer& layer);
  void sayLearned(const std::vector<api::LearnedRule>& rules);
  void route(const client::StreamSignal& signal);
  // The machine woke (or its screens did): the stream reconnects when a display is awake.
  void noteWake();
  // Restarts the local service; whether the restart was handed off (false once the model is gone).
  const std::function<bool()>& restartService();

  client::APIClient& client;
  VornClock& clock;
  Executor& executor() { return executor_; }
  const bool isDemo;
  platform::UserDefaults& defaults;
  MachineServices& services() { return *services_; }
  client::EventStream& events() { return *events_; }
  DeskStore& desk() { return *desk_; }
  Navigator& navigator() { return *navigator_; }
  client::PhotoLoader& photos() { return *photos_; }
  bool started() const { return started_; }
  // The typed stores behind the slots of a model built from storeParts (state/root/root_stores.h);
  // std::logic_error for a model built from other makers.
  const RootStores& stores() const;
  // Alive while the model lives: for callbacks held outside it.
  WeakOwner weak() const { return guard_.weak(); }

  // The slots (null while empty).
  std::unique_ptr<ItemsSlot> items;
  std::unique_ptr<RemindersSlot> reminders;
  std::unique_ptr<CalendarSlot> calendar;
  std::unique_ptr<ReadinessSlot> readiness;
  std::unique_ptr<StatusSlot> status;
  std::unique_ptr<ChatSlot> chat;
  std::unique_ptr<ProposalsSlot> proposals;
  std::unique_ptr<ContactsSlot> contacts;
  std::unique_ptr<SettingsSlot> settings;
  std::unique_ptr<ConnectionsSlot> connections;
  std::unique_ptr<AccountsSlot> accounts;
  std::unique_ptr<PicturesSlot> pictures;
  std::unique_ptr<MediaSlot> media;
  std::unique_ptr<VoiceSlot> voice;
  std::unique_ptr<TidiedSlot> tidied;
  std::unique_ptr<LearnedSlot> learned;
  std::unique_ptr<ToastsSlot> toasts;
  std::unique_ptr<ActionsSlot> actions;
  std::unique_ptr<OAuthSlot> oauth;
  std::unique_ptr<WhatsAppLinkSlot> whatsAppLink;

  std::optional<std::chrono::system_clock::time_point> lastAssistantRefresh() const { return lastAssistantRefresh_; }

 private:
  void wire();
  void routeEvent(const client::VornEvent& event);
  void routeResync();
  void routeConnection(const client::StreamConnectionState& state);
  void applyWhatsAppState(const client::VornEvent& event);
  OutboxSlot* outbox() const { return actions ? &actions->outbox() : nullptr; }
  void kickItems();
  void spawnGuarded(std::function<Task<void>()> work);
  static Task<void> consume(NativeVorn* self, Receiver<client::StreamSignal> signals);
  static Task<void> sweep(NativeVorn* self);

  Executor& executor_;
  std::unique_ptr<MachineServices> services_;
  Hook<bool()> isDisplayAwake_;
  std::shared_ptr<client::EventStream> events_;
  std::unique_ptr<DeskStore> desk_;
  std::unique_ptr<Navigator> navigator_;
  std::shared_ptr<client::PhotoLoader> photos_;
  std::shared_ptr<const RootStores> stores_;
  std::function<bool()> restartService_;
  bool started_ = false;
  std::optional<std::chrono::system_clock::time_point> lastAssistantRefresh_;
  std::optional<TaskHandle<void>> streamTask_;
  std::optional<TaskHandle<void>> hiddenSweep_;
  OwnerGuard guard_;
};

}  // namespace vorn::state
