#include "surfaces/settings/settings_stores.h"

#include "state/items/items_parts.h"
#include "state/status_parts.h"

namespace vorn::surfaces::settings {

SettingsStores SettingsStores::of(state::NativeVorn& model) {
  SettingsStores s;
  s.client = &model.client;
  s.navigator = &model.navigator();
  if (auto* slot = dynamic_cast<state::SettingsStoreSlot*>(model.settings.get())) s.settings = &slot->store;
  if (auto* slot = dynamic_cast<state::ConnectionsStoreSlot*>(model.connections.get())) s.connections = &slot->store;
  if (auto* slot = dynamic_cast<state::AccountsStoreSlot*>(model.accounts.get())) s.accounts = &slot->store;
  if (auto* slot = dynamic_cast<state::StatusStoreSlot*>(model.status.get())) s.status = &slot->store;
  if (auto* slot = dynamic_cast<state::LearnedRulesSlot*>(model.learned.get())) s.learned = &slot->store;
  if (auto* slot = dynamic_cast<state::OAuthFlowSlot*>(model.oauth.get())) s.oauth = &slot->flow;
  if (auto* slot = dynamic_cast<state::WhatsAppLinkModelSlot*>(model.whatsAppLink.get())) s.mainLink = &slot->model();
  s.toasts = model.toasts.get();
  if (auto* slot = dynamic_cast<state::TidiedStoreSlot*>(model.tidied.get())) s.tidied = &slot->store();
  return s;
}

bool SettingsStores::complete() const {
  return settings && connections && accounts && status && learned && oauth && mainLink && toasts;
}

}  // namespace vorn::surfaces::settings
