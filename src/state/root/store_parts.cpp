/*
 * Assembles the makers of the root model's slots and arranges for each store to be noted in a
 * shared RootStores as its slot is made. storeParts() first fills in the makers, then noting()
 * wraps them; nothing is built until a maker runs. Each wrapper calls the original maker, records
 * a pointer and passes the slot on. The wrapping has to come last, since assigning a maker
 * afterwards would discard its wrapper.
 */
#include "state/root/store_parts.h"

#include <stdexcept>
#include <string>

#include "state/conversation/chat_parts.h"
#include "state/items/items_parts.h"
#include "state/media/media_parts.h"
#include "state/pictures/pictures_parts.h"
#include "state/proposals/proposals_parts.h"
#include "state/root/root_stores.h"
#include "state/status/status_parts.h"

namespace vorn::state {

namespace {

// Wraps a maker so that the slot it makes is noted, typed, in the root model's stores. A maker
// of storeParts that made another type than the one named is a programming error.
template <class Concrete, class Slot, class... Args, class Note>
void noting(NativeVornParts::Maker<Slot, Args...>& maker, Note note) {
  // An empty maker stays empty; wrapping it would make it test as set with nothing inside to call.
  if (!maker) return;
  maker = [inner = std::move(maker), note](Args... args) -> std::unique_ptr<Slot> {
    std::unique_ptr<Slot> slot = inner(std::forward<Args>(args)...);
    // A slot of another type makes the reference cast throw std::bad_cast. A null slot is passed
    // on and notes nothing, so its pointer in RootStores stays null.
    if (slot) note(dynamic_cast<Concrete&>(*slot));
    return slot;
  };
}

}  // namespace

NativeVornParts storeParts(StoreDeps deps) {
  NativeVornParts parts;
  parts.calendar = [deps] { return std::make_unique<CalendarStoreSlot>(deps); };
  parts.contacts = [deps] { return std::make_unique<ContactsStoreSlot>(deps); };
  itemsParts(parts, deps);
  // Actions are optional in deps, but RootStores::check() throws if no actions were noted.
  if (deps.actions) parts.actions = deps.actions(deps);
  parts.proposals = proposalsMaker(deps);
  parts.chat = chatSlotMaker(deps.client, deps.executor, deps.clock);
  addStatusParts(parts, deps);
  mediaParts(parts, deps);
  parts.pictures = picturesMaker(deps);

  auto stores = std::make_shared<RootStores>();
  // The lambdas keep this plain pointer, so parts.stores must stay alive until the makers have
  // run. They are written here because storeParts() is the friend that may set the private fields;
  // noting() is not.
  RootStores* s = stores.get();
  noting<ItemsStoreSlot>(parts.items, [s](ItemsStoreSlot& slot) { s->items_ = &slot.store(); });
  noting<RemindersStoreSlot>(parts.reminders, [s](RemindersStoreSlot& slot) { s->reminders_ = &slot.store(); });
  noting<CalendarStoreSlot>(parts.calendar, [s](CalendarStoreSlot& slot) { s->calendar_ = &slot.store(); });
  noting<ReadinessStoreSlot>(parts.readiness, [s](ReadinessStoreSlot& slot) { s->readiness_ = &slot.store; });
  noting<StatusStoreSlot>(parts.status, [s](StatusStoreSlot& slot) { s->status_ = &slot.store; });
  noting<ChatStoreSlot>(parts.chat, [s](ChatStoreSlot& slot) { s->chat_ = &slot.store(); });
  noting<ProposalBookSlot>(parts.proposals, [s](ProposalBookSlot& slot) { s->proposals_ = &slot.book(); });
  noting<ContactsStoreSlot>(parts.contacts, [s](ContactsStoreSlot& slot) { s->contacts_ = &slot.store(); });
  noting<SettingsStoreSlot>(parts.settings, [s](SettingsStoreSlot& slot) { s->settings_ = &slot.store; });
  noting<ConnectionsStoreSlot>(parts.connections, [s](ConnectionsStoreSlot& slot) { s->connections_ = &slot.store; });
  // Both pointers are set in one step, so the check of accounts_ covers accountsSlot_ as well.
  noting<AccountsStoreSlot>(parts.accounts, [s](AccountsStoreSlot& slot) {
    s->accounts_ = &slot.store;
    s->accountsSlot_ = &slot;
  });
  noting<ChatPicturesSlot>(parts.pictures, [s](ChatPicturesSlot& slot) { s->pictures_ = &slot.pictures(); });
  noting<ChatMediaSlot>(parts.media, [s](ChatMediaSlot& slot) { s->media_ = &slot.media(); });
  // May stay null: check() leaves voice out, and voice() returns a pointer for that reason.
  noting<VoicePlayerSlot>(parts.voice, [s](VoicePlayerSlot& slot) { s->voice_ = &slot.player(); });
  noting<TidiedStoreSlot>(parts.tidied, [s](TidiedStoreSlot& slot) { s->tidied_ = &slot.store(); });
  noting<LearnedRulesSlot>(parts.learned, [s](LearnedRulesSlot& slot) { s->learned_ = &slot.store; });
  // The queue is itself the slot, so its own address is noted.
  noting<ToastQueue>(parts.toasts, [s](ToastQueue& queue) { s->toasts_ = &queue; });
  noting<ActionsSlot>(parts.actions, [s](ActionsSlot& slot) {
    s->actions_ = slot.itemActions();
    s->outbox_ = slot.outbox().watch();
  });
  noting<OAuthFlowSlot>(parts.oauth, [s](OAuthFlowSlot& slot) { s->oauth_ = &slot.flow; });
  noting<WhatsAppLinkModelSlot>(parts.whatsAppLink, [s](WhatsAppLinkModelSlot& slot) { s->whatsAppLink_ = &slot.model(); });
  // Moving the shared pointer leaves the RootStores object in place, so s in the lambdas still
  // points to it.
  parts.stores = std::move(stores);
  return parts;
}

}  // namespace vorn::state
