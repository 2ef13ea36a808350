/*
 * Assembles the bundle of pointers and closures that reminder surfaces work with, and closes a
 * reminder's card through the navigator. The pointers come from the root model and own nothing, so
 * the objects behind them must outlive the copies of the context. The closures capture store
 * pointers and read them when called, so a later call sees later values.
 */
#include "surfaces/reminders/reminders_context.h"

#include "state/accounts/account_names.h"
#include "state/accounts/accounts_store.h"
#include "state/contacts/people_text.h"
#include "state/items/items_parts.h"
#include "state/root/root_stores.h"
#include "state/root/store_parts.h"
#include "state/settings/settings_store.h"
#include "state/status/status_store.h"

namespace vorn::surfaces::reminders {

std::optional<RemindersContext> RemindersContext::from(state::NativeVorn& model, Executor& executor) {
  const state::RootStores& stores = model.stores();
  RemindersContext context;
  context.client = &model.client;
  context.reminders = &stores.reminders();
  context.actions = &stores.actions();
  context.toasts = &stores.toasts();
  context.navigator = &model.navigator();
  context.clock = &model.clock;
  context.executor = &executor;
  // The system zone's id, asked at each call.
  context.timeZone = [items = context.actions] { return items->timeZone(); };
  // Starting up until the service first answered, while its start-up period lasts.
  context.isStartingUp = [status = &stores.status()](const Reads& reads) {
    // Once everAnswered reads true, && stops there and startupOver is not read in that pass.
    return !reads.read(status->everAnswered()) && !reads.read(status->startupOver());
  };
  // The owner's name ("You" while the profile has none) and WhatsApp photo.
  context.owner = [settings = &stores.settings()] {
    Owner owner;
    if (std::string name = settings->ownerName(); !name.empty()) owner.name = std::move(name);
    owner.photo = settings->whatsAppPhoto();
    return owner;
  };
  // The tag of the item's number while several are linked and no single number is chosen.
  context.numberTag = [accounts = &stores.accounts()](const std::optional<std::string>& id) {
    return state::numberTag(accounts->numbers.get(), accounts->filter.get(), id);
  };
  {
    state::ContactsStore* store = &stores.contacts();
    context.face = [store](const std::string& handle, const std::optional<std::string>& name) {
      Face face{store->photo(handle, name), store->contactID(handle)};
      // The photo stays as found by handle and name. Only a missing contact id falls back to the
      // name, looked up in normalised form, so the keys of idsByName must be in that form too.
      if (!face.contactID && name) {
        const auto& byName = store->idsByName.get();
        if (auto found = byName.find(state::contacts::normalisedName(*name)); found != byName.end()) {
          face.contactID = found->second;
        }
      }
      return face;
    };
    context.followFaces = [store, settings = &stores.settings()](const Reads& reads) {
      store->followFaces(reads);
      reads.follow(settings->profile);
    };
    context.openProfile = [weak = model.weak(), store, navigator = context.navigator](const std::string& contactID) {
      // This comes before the captured raw pointers are used, because they were reached through
      // the model.
      if (!weak.alive()) return;
      // Set before the layer is shown, so the contacts layer can find its profile already chosen.
      store->profileToOpen = contactID;
      navigator->show(state::Layer::contacts());
    };
  }
  return context;
}

void RemindersContext::closeCard(const std::string& reminderID) const {
  // A copy of the list, so the iterator and the layer handed to close() stay valid while the
  // navigator changes its own.
  const auto layers = navigator->layers.get();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (layer->kind == state::Layer::Kind::itemCard && layer->item == state::ItemRef::reminder(reminderID)) {
      navigator->close(*layer);
      return;
    }
  }
}

}  // namespace vorn::surfaces::reminders
