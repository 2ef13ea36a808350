/*
 * Gathers pointers to the model's stores in one struct so that screens need not reach into the
 * root model. The struct owns nothing, so the model must outlive it.
 */
#include "surfaces/settings/settings_stores.h"

#include "state/root/root_stores.h"

namespace vorn::surfaces::settings {

SettingsStores SettingsStores::of(state::NativeVorn& model) {
  SettingsStores s;
  s.client = &model.client;
  s.navigator = &model.navigator();
  const state::RootStores& stores = model.stores();
  s.settings = &stores.settings();
  s.connections = &stores.connections();
  s.accounts = &stores.accounts();
  s.status = &stores.status();
  s.learned = &stores.learned();
  s.oauth = &stores.oauth();
  s.mainLink = &stores.whatsAppLink();
  s.toasts = &stores.toasts();
  s.tidied = &stores.tidied();
  return s;
}

bool SettingsStores::complete() const {
  // Leaves out tidied, whose absence costs one line and not the screens.
  return settings && connections && accounts && status && learned && oauth && mainLink && toasts;
}

}  // namespace vorn::surfaces::settings
