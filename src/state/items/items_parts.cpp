#include "state/items/items_parts.h"

#include "design/when_formatter.h"
#include "state/store_parts.h"

namespace vorn::state {

void ItemsStoreSlot::handle(const client::VornTopic& topic, const std::string& eventType) {
  store_.handle(client::VornEvent{topic, eventType, {}});
}

Task<void> RemindersStoreSlot::fetchOne(std::string reminderID) { (void)co_await store_.fetchOne(std::move(reminderID)); }

TidiedStoreSlot::TidiedStoreSlot(client::APIClient& client, Executor& executor, VornClock& clock)
    : store_(client, executor, clock) {
  // The root model sets the slot's callback after the store exists.
  store_.onChanged = [this] {
    if (onChanged) onChanged();
  };
}

ItemActionsSlot::ItemActionsSlot(client::APIClient& client, ItemsStore& items, RemindersStore& reminders, DeskStore& desk,
                                 actions::ToastQueue& toasts, Executor& executor, VornClock& clock, Calendars calendars,
                                 std::function<bool()> uses24Hour)
    : calendars_(std::move(calendars)),
      watch_(executor, clock),
      actions_(client, items, reminders, toasts, executor, clock, *calendars_, std::move(uses24Hour), &watch_) {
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

void itemsParts(NativeVornParts& parts, const StoreDeps& deps) {
  // The calendar source the stores word days with; the deps' fixed calendar when none is given.
  std::shared_ptr<const design::CalendarSource> calendars;
  if (deps.calendars) {
    calendars = std::shared_ptr<const design::CalendarSource>(deps.calendars, [](const design::CalendarSource*) {});
  } else {
    calendars = std::make_shared<design::FixedCalendarSource>(deps.calendar, "en_US");
  }
  auto uses24Hour = deps.uses24Hour;
  if (!uses24Hour) uses24Hour = [calendars] { return design::localeUses24Hour(calendars->currentLocale()); };

  client::APIClient* client = &deps.client;
  Executor* executor = &deps.executor;
  VornClock* clock = &deps.clock;
  ThreadPool* decodePool = deps.decodePool;
  parts.items = [=] { return std::make_unique<ItemsStoreSlot>(*client, *executor, *clock, calendars, decodePool); };
  parts.reminders = [=] { return std::make_unique<RemindersStoreSlot>(*client, *executor, *clock, calendars); };
  parts.tidied = [=] { return std::make_unique<TidiedStoreSlot>(*client, *executor, *clock); };
  parts.toasts = [=] { return std::make_unique<actions::ToastQueue>(*executor, *clock); };
  parts.actions = [=](ItemsSlot* items, RemindersSlot* reminders, DeskStore& desk, ToastsSlot* toasts, Seconds poll,
                      int limit) -> std::unique_ptr<ActionsSlot> {
    auto* itemsSlot = dynamic_cast<ItemsStoreSlot*>(items);
    auto* remindersSlot = dynamic_cast<RemindersStoreSlot*>(reminders);
    if (!itemsSlot || !remindersSlot || !toasts) return nullptr;
    // The outbox watch's poll and read limit are the send hold's own (1.5 s, 40 reads).
    (void)poll;
    (void)limit;
    return std::make_unique<ItemActionsSlot>(*client, itemsSlot->store(), remindersSlot->store(), desk, *toasts,
                                             *executor, *clock, calendars, uses24Hour);
  };
}

}  // namespace vorn::state
