/*
 * Gathers the home's parts from the root model: pointers to its stores, and an ask bar and a
 * conversation adapter that work over one shared conversation. The sources hold plain pointers, so
 * the stores must outlive whatever is built from them.
 */
#include "surfaces/home/home_parts.h"

#include "state/home/home_adapters.h"
#include "state/items/items_parts.h"
#include "state/root/root_stores.h"
#include "state/root/store_parts.h"
#include "state/status/status_parts.h"

namespace vorn::surfaces {

state::HomeSources homeSources(state::NativeVorn& model) {
  const state::RootStores& stores = model.stores();
  state::HomeSources sources;
  sources.calendar = &stores.calendar();
  sources.contacts = &stores.contacts();
  sources.items = &stores.items();
  sources.reminders = &stores.reminders();
  sources.toasts = &stores.toasts();
  sources.status = &stores.status();
  sources.readiness = &stores.readiness();
  sources.accounts = &stores.accounts();
  sources.settings = &stores.settings();
  sources.startFeedback = [settings = &stores.settings()](const std::string& text) { settings->startFeedback(text); };
  return sources;
}

TypedHomeParts typedHomeParts(state::NativeVorn& model, state::ConversationModel::LaterMenuMaker laterMenu) {
  TypedHomeParts typed;
  // Comes before the adapters because ModelAsk takes references made from these pointers.
  typed.parts.sources = homeSources(model);
  std::shared_ptr<state::RootConversation> conversation = state::RootConversation::from(model, std::move(laterMenu));
  auto talk = std::make_unique<state::ModelConversation>(conversation);
  auto ask = std::make_unique<state::ModelAsk>(model, conversation, *typed.parts.sources.contacts, *typed.parts.sources.toasts,
                                        typed.parts.sources.accounts);
  // Taken before the moves below, which leave talk and ask empty. The objects themselves keep
  // their addresses, so both pointers stay valid while the parts own them.
  typed.conversation = talk.get();
  typed.ask = ask.get();
  typed.parts.conversation = std::move(talk);
  typed.parts.ask = std::move(ask);
  return typed;
}

HomeParts homeParts(state::NativeVorn& model, state::ConversationModel::LaterMenuMaker laterMenu) {
  // Taking a member of the temporary moves it out, which the move-only parts need; the typed
  // pointers are dropped.
  return typedHomeParts(model, std::move(laterMenu)).parts;
}

}  // namespace vorn::surfaces
