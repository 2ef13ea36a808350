#include "state/home/home_parts.h"

#include "state/home/home_adapters.h"
#include "state/items/items_parts.h"
#include "state/status_parts.h"
#include "state/store_parts.h"

namespace vorn::state {

HomeSources homeSources(NativeVorn& model) {
  HomeSources sources;
  if (auto* slot = dynamic_cast<CalendarStoreSlot*>(model.calendar.get())) sources.calendar = &slot->store();
  if (auto* slot = dynamic_cast<ContactsStoreSlot*>(model.contacts.get())) sources.contacts = &slot->store();
  if (auto* slot = dynamic_cast<ItemsStoreSlot*>(model.items.get())) sources.items = &slot->store();
  if (auto* slot = dynamic_cast<RemindersStoreSlot*>(model.reminders.get())) sources.reminders = &slot->store();
  sources.toasts = model.toasts.get();
  if (auto* slot = dynamic_cast<StatusStoreSlot*>(model.status.get())) sources.status = &slot->store;
  if (auto* slot = dynamic_cast<ReadinessStoreSlot*>(model.readiness.get())) sources.readiness = &slot->store;
  if (auto* slot = dynamic_cast<AccountsStoreSlot*>(model.accounts.get())) sources.accounts = &slot->store;
  if (auto* slot = dynamic_cast<SettingsStoreSlot*>(model.settings.get())) {
    sources.settings = &slot->store;
    sources.startFeedback = [settings = &slot->store](const std::string& text) { settings->startFeedback(text); };
  }
  return sources;
}

HomeParts homeParts(NativeVorn& model, ConversationModel::LaterMenuMaker laterMenu) {
  HomeParts parts;
  parts.sources = homeSources(model);
  std::shared_ptr<RootConversation> conversation = RootConversation::from(model, std::move(laterMenu));
  if (!conversation) return parts;
  parts.conversation = std::make_unique<ModelConversation>(conversation);
  if (parts.sources.contacts && parts.sources.toasts) {
    parts.ask = std::make_unique<ModelAsk>(model, conversation, *parts.sources.contacts, *parts.sources.toasts,
                                           parts.sources.accounts);
  }
  return parts;
}

}  // namespace vorn::state
