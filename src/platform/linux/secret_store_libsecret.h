#pragma once
// The Secret Service (through libsecret) as a SecretStore. Items use the attributes
// "service" and "account" of the schema "com.vorn.Secret". Nothing is ever unlocked or
// prompted for: a locked collection or item counts as missing and refuses additions.
// Without a session bus (no DBUS_SESSION_BUS_ADDRESS and no $XDG_RUNTIME_DIR/bus) the store is
// unavailable at once; every D-Bus call is cancelled after `callTimeout`.

#include <chrono>

#include "platform/environment.h"
#include "platform/secret_store.h"

namespace vorn::platform {

class LibsecretSecretStore final : public SecretStore {
 public:
  explicit LibsecretSecretStore(EnvironmentLookup env,
                                std::chrono::milliseconds callTimeout = std::chrono::milliseconds(3000));

  std::optional<std::string> find(std::string_view service, std::string_view account) override;
  SecretAddResult add(std::string_view service, std::string_view account, std::string_view label,
                      std::string_view secret) override;

  // Whether a session bus is configured at all (checked before any D-Bus traffic).
  bool sessionBusConfigured() const;

 private:
  EnvironmentLookup env_;
  std::chrono::milliseconds callTimeout_;
};

}  // namespace vorn::platform
