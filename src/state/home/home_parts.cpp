/*
 * Gathers pointers to the root model's stores and builds the conversation and ask bar on top of
 * them. Both are made over one shared RootConversation, so they work on the same state. The
 * sources come first, because the ask bar is built from the stores they point to.
 */
#include "state/home/home_parts.h"

#include "state/home/home_adapters.h"
#include "state/items/items_parts.h"
#include "state/status_parts.h"
#include "state/root_stores.h"
#include "state/store_parts.h"

namespace vorn::state {

HomeSources homeSources(NativeVorn& model) {
  const RootStores& stores = model.stores();
  HomeSources sources;
  sources.calendar = &stores.calendar();
  sources.contacts = &stores.contacts();
  sources.items = &stores.items();
  sources.reminders = &stores.reminders();
  sources.toasts = &stores.toasts();
  sources.status = &stores.status();
  sources.readiness = &stores.readiness();
  sources.accounts = &stores.accounts();
  sources.settings = &stores.settings();
  // Captures the store's address by value, so the callback doesn't depend on this function's
  // locals; it must not be called after the settings store is gone.
  sources.startFeedback = [settings = &stores.settings()](const std::string& text) { settings->startFeedback(text); };
  return sources;
}

TypedHomeParts typedHomeParts(NativeVorn& model, ConversationModel::LaterMenuMaker laterMenu) {
  TypedHomeParts typed;
  typed.parts.sources = homeSources(model);
  std::shared_ptr<RootConversation> conversation = RootConversation::from(model, std::move(laterMenu));
  auto talk = std::make_unique<ModelConversation>(conversation);
  auto ask = std::make_unique<ModelAsk>(model, conversation, *typed.parts.sources.contacts, *typed.parts.sources.toasts,
                                        typed.parts.sources.accounts);
  // Taken before the moves below: these plain pointers don't own anything and stay valid only
  // while typed.parts keeps both objects.
  typed.conversation = talk.get();
  typed.ask = ask.get();
  typed.parts.conversation = std::move(talk);
  typed.parts.ask = std::move(ask);
  return typed;
}

HomeParts homeParts(NativeVorn& model, ConversationModel::LaterMenuMaker laterMenu) {
  return typedHomeParts(model, std::move(laterMenu)).parts;
}

}  // namespace vorn::state
