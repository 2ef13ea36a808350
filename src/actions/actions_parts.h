#pragma once
// The item actions behind the root model's actions slot, with the one outbox watch the
// conversation store shares through OutboxSlot::watch().
//
//   auto parts = state::storeParts(actions::withItemActions(deps));
//   auto& actions = model.stores().actions();

#include <functional>
#include <memory>

#include "actions/item_actions.h"
#include "state/items/items_parts.h"
#include "state/root/outbox_watch.h"
#include "state/root/store_parts.h"

namespace vorn::actions {

// The outbox watch as the root model drives it.
class OutboxWatchSlot final : public state::OutboxSlot {
 public:
  explicit OutboxWatchSlot(state::OutboxWatch& watch) : watch_(watch) {}

  void handle(const client::VornEvent& event) override { watch_.handle(event); }
  void readAll() override { watch_.readAll(); }
  void rearm() override { watch_.rearm(); }
  void visibilityChanged(bool visible) override { watch_.visibilityChanged(visible); }
  bool streamUp() const override { return watch_.streamUp; }
  void setStreamUp(bool up) override { watch_.streamUp = up; }
  state::OutboxWatch* watch() override { return &watch_; }

 private:
  state::OutboxWatch& watch_;
};

// The one ItemActions with the one outbox watch.
class ItemActionsSlot final : public state::ActionsSlot {
 public:
  using Calendars = std::shared_ptr<const design::CalendarSource>;
  ItemActionsSlot(client::APIClient& client, state::ItemsStore& items, state::RemindersStore& reminders, state::DeskStore& desk,
                  state::ToastQueue& toasts, Executor& executor, VornClock& clock, Calendars calendars,
                  std::function<bool()> uses24Hour);

  state::OutboxSlot& outbox() override { return outboxSlot_; }
  void outboxChanged(const client::VornEvent& event) override { actions_.outboxChanged(event); }
  void readDeliveries() override { actions_.readDeliveries(); }
  bool hasSendHolds() const override { return actions_.holdsPending(); }
  Task<bool> waitForSends(state::Seconds timeout) override { return actions_.waitForSends(timeout); }
  ItemActions* itemActions() override { return &actions_; }
  ItemActions& actions() { return actions_; }
  state::OutboxWatch& watch() { return watch_; }

 private:
  Calendars calendars_;
  state::OutboxWatch watch_;
  OutboxWatchSlot outboxSlot_{watch_};
  ItemActions actions_;
};

// The deps with the actions maker filled in: it builds nothing when the items or reminders slot
// holds another store than the state layer's.
state::StoreDeps withItemActions(state::StoreDeps deps);

}  // namespace vorn::actions
