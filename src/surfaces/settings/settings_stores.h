#pragma once
// The stores the settings screens read, taken once from the root model's slots.
//
//   SettingsStores stores = SettingsStores::of(model);
//   if (!stores.complete()) ...   // a slot is empty: the screens are not offered

#include "client/api_client.h"
#include "state/accounts/accounts_store.h"
#include "state/accounts/connections_store.h"
#include "state/items/tidied_store.h"
#include "state/linking/whatsapp_link_model.h"
#include "state/root/native_vorn.h"
#include "state/root/navigator.h"
#include "state/root/toast_queue.h"
#include "state/settings/learned_rules_store.h"
#include "state/settings/settings_store.h"
#include "state/signin/oauth_flow.h"
#include "state/status/status_store.h"

namespace vorn::surfaces::settings {

struct SettingsStores {
  client::APIClient* client = nullptr;
  state::Navigator* navigator = nullptr;
  state::SettingsStore* settings = nullptr;
  state::ConnectionsStore* connections = nullptr;
  state::AccountsStore* accounts = nullptr;
  state::StatusStore* status = nullptr;
  state::LearnedRulesStore* learned = nullptr;
  state::OAuthFlow* oauth = nullptr;
  state::WhatsAppLinkModel* mainLink = nullptr;
  state::ToastQueue* toasts = nullptr;
  state::TidiedStore* tidied = nullptr;  // optional: the tidied line is left out without it

  static SettingsStores of(state::NativeVorn& model);
  bool complete() const;
};

}  // namespace vorn::surfaces::settings
