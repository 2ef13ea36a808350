#pragma once
// The loops, reminders and tidied stores, the toast queue and the item actions behind the root
// model's slots. The actions slot owns the one outbox watch; the conversation store shares it
// through OutboxSlot::watch().
//
//   NativeVornParts parts;
//   itemsParts(parts, deps);   // items, reminders, tidied, toasts, actions
//   auto& actions = model.stores().actions();

#include <memory>
#include <optional>
#include <string>

#include "actions/item_actions.h"
#include "actions/outbox_watch.h"
#include "actions/toast_queue.h"
#include "design/calendar_source.h"
#include "state/items_store.h"
#include "state/native_vorn.h"
#include "state/reminders_store.h"
#include "state/tidied_store.h"

namespace vorn::state {

struct StoreDeps;

class ItemsStoreSlot final : public ItemsSlot {
 public:
  using Calendars = std::shared_ptr<const design::CalendarSource>;
  ItemsStoreSlot(client::APIClient& client, Executor& executor, VornClock& clock, Calendars calendars,
                 ThreadPool* pool = nullptr)
      : calendars_(std::move(calendars)), store_(client, executor, clock, *calendars_, pool) {}

  void kick() override { store_.reload(); }
  Task<void> reload() override { return store_.reloader().run(); }
  void handle(const client::VornTopic& topic, const std::string& eventType) override;
  void refreshIfStale(Seconds maxAge) override { store_.refreshIfStale(maxAge); }
  void expireHidden() override { store_.expireHidden(); }
  void setAccountFilter(std::optional<std::string> accountId) override { store_.setAccountFilter(std::move(accountId)); }
  ItemsStore& store() { return store_; }

 private:
  Calendars calendars_;
  ItemsStore store_;
};

class RemindersStoreSlot final : public RemindersSlot {
 public:
  using Calendars = std::shared_ptr<const design::CalendarSource>;
  RemindersStoreSlot(client::APIClient& client, Executor& executor, VornClock& clock, Calendars calendars)
      : calendars_(std::move(calendars)), store_(client, executor, clock, *calendars_) {}

  void kick() override { store_.reload(); }
  Task<void> reload() override { return store_.reloader().run(); }
  void refreshIfStale(Seconds maxAge) override { store_.refreshIfStale(maxAge); }
  bool holds(const std::string& reminderID) const override { return store_.reminder(reminderID).has_value(); }
  Task<void> fetchOne(std::string reminderID) override;
  void setAccountFilter(std::optional<std::string> accountId) override { store_.accountFilter = std::move(accountId); }
  RemindersStore& store() { return store_; }

 private:
  Calendars calendars_;
  RemindersStore store_;
};

class TidiedStoreSlot final : public TidiedSlot {
 public:
  TidiedStoreSlot(client::APIClient& client, Executor& executor, VornClock& clock);

  void refreshIfStale() override { store_.refreshIfStale(); }
  TidiedStore& store() { return store_; }

 private:
  TidiedStore store_;
};

// The outbox watch as the root model drives it.
class OutboxWatchSlot final : public OutboxSlot {
 public:
  explicit OutboxWatchSlot(actions::OutboxWatch& watch) : watch_(watch) {}

  void handle(const client::VornEvent& event) override { watch_.handle(event); }
  void readAll() override { watch_.readAll(); }
  void rearm() override { watch_.rearm(); }
  void visibilityChanged(bool visible) override { watch_.visibilityChanged(visible); }
  bool streamUp() const override { return watch_.streamUp; }
  void setStreamUp(bool up) override { watch_.streamUp = up; }
  actions::OutboxWatch* watch() override { return &watch_; }

 private:
  actions::OutboxWatch& watch_;
};

// The one ItemActions with the one outbox watch.
class ItemActionsSlot final : public ActionsSlot {
 public:
  using Calendars = std::shared_ptr<const design::CalendarSource>;
  ItemActionsSlot(client::APIClient& client, ItemsStore& items, RemindersStore& reminders, DeskStore& desk,
                  actions::ToastQueue& toasts, Executor& executor, VornClock& clock, Calendars calendars,
                  std::function<bool()> uses24Hour);

  OutboxSlot& outbox() override { return outboxSlot_; }
  void outboxChanged(const client::VornEvent& event) override { actions_.outboxChanged(event); }
  void readDeliveries() override { actions_.readDeliveries(); }
  bool hasSendHolds() const override { return actions_.holdsPending(); }
  Task<bool> waitForSends(Seconds timeout) override { return actions_.waitForSends(timeout); }
  actions::ItemActions& actions() { return actions_; }
  actions::OutboxWatch& watch() { return watch_; }

 private:
  Calendars calendars_;
  actions::OutboxWatch watch_;
  OutboxWatchSlot outboxSlot_{watch_};
  actions::ItemActions actions_;
};

// Fills the items, reminders, tidied, toasts and actions makers. The actions maker builds
// nothing when the items or reminders slot holds another store than these.
void itemsParts(NativeVornParts& parts, const StoreDeps& deps);

}  // namespace vorn::state
