/*
 * Puts the item actions behind the root model's actions slot. withItemActions installs a maker in
 * the deps; when the maker runs with the stores, it checks the slots and builds an
 * ItemActionsSlot. That slot owns one outbox watch and hands its address to ItemActions, so both
 * work on the same outbox state. Errors and settled reminders travel outward through the slot's
 * own callbacks.
 */
#include "actions/actions_parts.h"

#include <vector>

namespace vorn::actions {

// actions_ keeps a reference into calendars_ and a pointer to watch_, so both must stay declared
// before it: built earlier, destroyed later.
ItemActionsSlot::ItemActionsSlot(client::APIClient& client, state::ItemsStore& items, state::RemindersStore& reminders, state::DeskStore& desk,
                                 state::ToastQueue& toasts, Executor& executor, VornClock& clock, Calendars calendars,
                                 std::function<bool()> uses24Hour)
    : calendars_(std::move(calendars)),
      watch_(executor, clock),
      actions_(client, items, reminders, toasts, executor, clock, *calendars_, std::move(uses24Hour), &watch_) {
  // The slot's callback is looked up at each error, so one set after construction still counts.
  actions_.onError = [this](const client::VornClientError& error) {
    if (onError) onError(error);
  };
  actions_.onReminderSettled = [this](const std::string& id) {
    if (onReminderSettled) onReminderSettled(id);
  };
  // The assistant's proposals as the desk store reads them now (its last copy when the read fails).
  actions_.freshProposals = [&desk]() -> Task<std::vector<api::AssistantProposal>> {
    auto fresh = co_await desk.freshAssistant();
    if (!fresh) co_return std::vector<api::AssistantProposal>{};
    co_return std::move(fresh->proposals);
  };
}

state::StoreDeps withItemActions(state::StoreDeps deps) {
  deps.actions = [](const state::StoreDeps& d) -> state::ActionsMaker {
    auto [calendars, uses24Hour] = state::itemCalendars(d);
    // The maker captures these plain pointers by value; what they point to must outlive it and its
    // slots.
    client::APIClient* client = &d.client;
    Executor* executor = &d.executor;
    VornClock* clock = &d.clock;
    return [=](state::ItemsSlot* items, state::RemindersSlot* reminders, state::DeskStore& desk, state::ToastsSlot* toasts,
               state::Seconds poll, int limit) -> std::unique_ptr<state::ActionsSlot> {
      // A null slot also casts to null, so one check covers absent and foreign stores.
      auto* itemsSlot = dynamic_cast<state::ItemsStoreSlot*>(items);
      auto* remindersSlot = dynamic_cast<state::RemindersStoreSlot*>(reminders);
      if (!itemsSlot || !remindersSlot || !toasts) return nullptr;
      // The outbox watch's poll and read limit are the send hold's own (1.5 s, 40 reads).
      (void)poll;
      (void)limit;
      return std::make_unique<ItemActionsSlot>(*client, itemsSlot->store(), remindersSlot->store(), desk, *toasts,
                                               *executor, *clock, calendars, uses24Hour);
    };
  };
  return deps;
}

}  // namespace vorn::actions
