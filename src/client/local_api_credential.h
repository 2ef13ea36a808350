#pragma once
// The per-install token: VORN_HTTP_TOKEN, else the user's configured VornHTTPToken, else the
// keyring item (service "com.vorn.local-api", account "http-token-v1"), created with 32 random
// bytes when no source holds one. The token is a secret: nothing here logs or reports it.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/environment.h"
#include "platform/secret_store.h"

namespace vorn::client {

struct CredentialSources {
  platform::EnvironmentLookup environment;
  // VornHTTPToken of the user's own configuration (never the shipped one: a token built into
  // the install would be the same on every computer).
  std::function<std::optional<std::string>()> configuredToken;
  std::shared_ptr<platform::SecretStore> secrets;

  // The process environment, the shared configuration's user value and the given store
  // (none: no keyring).
  static CredentialSources process(std::shared_ptr<platform::SecretStore> secrets = nullptr);
};

// Every keyring call of the process runs under one recursive lock.
struct QuietSecretAccess {
  static std::recursive_mutex& lock();
  template <class F>
  static auto perform(F&& operation) {
    std::lock_guard guard(lock());
    return operation();
  }
};

class LocalAPICredential {
 public:
  static constexpr std::string_view service = "com.vorn.local-api";
  static constexpr std::string_view account = "http-token-v1";
  static constexpr std::string_view label = "Vorn local API credential";

  explicit LocalAPICredential(CredentialSources sources);

  // The token of this process, resolved once (may create the keyring item).
  const std::string& current();
  // What the sources hold now, in order, without creating anything.
  std::optional<std::string> reread() const;

  // The trimmed value unless empty or a "your-...-here" placeholder.
  static std::optional<std::string> usable(const std::optional<std::string>& raw);
  // The first usable of the environment's value, the configured value and what load returns.
  static std::optional<std::string> reread(const std::optional<std::string>& environment,
                                           const std::optional<std::string>& configured,
                                           const std::function<std::optional<std::string>()>& load);
  // 32 secure random bytes in URL-safe Base64 without padding (43 characters); two random
  // UUIDs without hyphens (64 hex digits) when the secure generator fails.
  static std::string makeRandomToken();

 private:
  std::optional<std::string> readItem() const;
  std::string resolve();

  CredentialSources sources_;
  std::once_flag once_;
  std::string current_;
};

}  // namespace vorn::client
