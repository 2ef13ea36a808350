/*
 * Joins the slots to their stores and installs the makers that build them. itemsParts resolves one
 * calendar source and lets the items and reminders makers share it; a store comes into being when
 * its maker is called.
 */
#include "state/items/items_parts.h"

#include "design/when_formatter.h"
#include "state/root/store_parts.h"

namespace vorn::state {

// The event's last member stays empty, which is enough because ItemsStore::handle reads just the
// topic and the event type.
void ItemsStoreSlot::handle(const client::VornTopic& topic, const std::string& eventType) {
  store_.handle(client::VornEvent{topic, eventType, {}});
}

Task<void> RemindersStoreSlot::fetchOne(std::string reminderID) { (void)co_await store_.fetchOne(std::move(reminderID)); }

TidiedStoreSlot::TidiedStoreSlot(client::APIClient& client, Executor& executor, VornClock& clock)
    : store_(client, executor, clock) {
  // The root model sets the slot's callback after the store exists.
  store_.onChanged = [this] {
    // Looked up at each change, so a callback set later is heard and an unset one is skipped.
    if (onChanged) onChanged();
  };
}

ItemCalendars itemCalendars(const StoreDeps& deps) {
  // The deps' fixed calendar when no source is given.
  std::shared_ptr<const design::CalendarSource> calendars;
  if (deps.calendars) {
    // The empty deleter makes this a borrowed pointer: the given source must outlive everything
    // that holds it.
    calendars = std::shared_ptr<const design::CalendarSource>(deps.calendars, [](const design::CalendarSource*) {});
  } else {
    calendars = std::make_shared<design::FixedCalendarSource>(deps.calendar, "en_US");
  }
  auto uses24Hour = deps.uses24Hour;
  // The lambda copies the pointer, so the move in the return below does not empty it.
  if (!uses24Hour) uses24Hour = [calendars] { return design::localeUses24Hour(calendars->currentLocale()); };
  return {std::move(calendars), std::move(uses24Hour)};
}

void itemsParts(NativeVornParts& parts, const StoreDeps& deps) {
  auto calendars = itemCalendars(deps).calendars;

  // The makers copy these pointers and not deps, so the client, executor, clock and pool must
  // outlive both the makers and the stores.
  client::APIClient* client = &deps.client;
  Executor* executor = &deps.executor;
  VornClock* clock = &deps.clock;
  ThreadPool* decodePool = deps.decodePool;
  parts.items = [=] { return std::make_unique<ItemsStoreSlot>(*client, *executor, *clock, calendars, decodePool); };
  parts.reminders = [=] { return std::make_unique<RemindersStoreSlot>(*client, *executor, *clock, calendars); };
  parts.tidied = [=] { return std::make_unique<TidiedStoreSlot>(*client, *executor, *clock); };
  parts.toasts = [=] { return std::make_unique<ToastQueue>(*executor, *clock); };
}

}  // namespace vorn::state

