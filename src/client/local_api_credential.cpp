/*
 * Picks the first usable token in the order environment, configuration, keyring, and makes and
 * stores a random one when none has it. current() runs resolve() once and keeps the answer for the
 * life of the object, while the member reread() asks the sources afresh and writes nothing.
 * Candidates pass through usable(), so a blank or placeholder value falls through to the next
 * source. Keyring calls share one process-wide lock.
 */
#include "client/local_api_credential.h"

#include "text/text.h"
#include "platform/app_config.h"
#include "platform/net/crypto.h"

namespace vorn::client {

CredentialSources CredentialSources::process(std::shared_ptr<platform::SecretStore> secrets) {
  CredentialSources sources;
  sources.environment = platform::processEnvironment();
  sources.configuredToken = [] { return platform::AppConfig::shared().userString("VornHTTPToken"); };
  sources.secrets = secrets ? std::move(secrets) : std::make_shared<platform::UnavailableSecretStore>();
  return sources;
}

std::recursive_mutex& QuietSecretAccess::lock() {
  // Recursive, so an operation that calls perform() again on the same thread does not deadlock.
  static std::recursive_mutex mutex;
  return mutex;
}

LocalAPICredential::LocalAPICredential(CredentialSources sources) : sources_(std::move(sources)) {
  if (!sources_.environment) sources_.environment = platform::fixedEnvironment({});
  if (!sources_.secrets) sources_.secrets = std::make_shared<platform::UnavailableSecretStore>();
}

std::optional<std::string> LocalAPICredential::usable(const std::optional<std::string>& raw) {
  if (!raw) return std::nullopt;
  std::string_view trimmed = text::trimWhitespace(*raw);
  if (trimmed.empty()) return std::nullopt;
  // Trimming comes first, so " your-token-here " counts as unset too.
  if (trimmed.starts_with("your-") && trimmed.ends_with("-here")) return std::nullopt;
  return std::string(trimmed);
}

std::optional<std::string> LocalAPICredential::reread(const std::optional<std::string>& environment,
                                                      const std::optional<std::string>& configured,
                                                      const std::function<std::optional<std::string>()>& load) {
  if (auto token = usable(environment)) return token;
  if (auto token = usable(configured)) return token;
  // load runs only when both earlier values are unusable, which spares a keyring read.
  if (load) return usable(load());
  return std::nullopt;
}

std::string LocalAPICredential::makeRandomToken() {
  if (auto bytes = platform::crypto::secureRandomBytes(32)) return platform::crypto::base64URLNoPadding(*bytes);
  std::string token;
  for (int i = 0; i < 2; ++i) {
    for (char c : platform::crypto::randomUUID()) {
      if (c != '-') token.push_back(c);
    }
  }
  return token;
}

std::optional<std::string> LocalAPICredential::readItem() const {
  auto bytes = QuietSecretAccess::perform([&] { return sources_.secrets->find(service, account); });
  if (!bytes) return std::nullopt;
  if (text::sanitizeUTF8(*bytes) != *bytes) return std::nullopt;  // not UTF-8 text
  return bytes;
}

std::optional<std::string> LocalAPICredential::reread() const {
  auto configured = sources_.configuredToken ? sources_.configuredToken() : std::nullopt;
  return reread(sources_.environment("VORN_HTTP_TOKEN"), configured, [this] { return readItem(); });
}

std::string LocalAPICredential::resolve() {
  if (auto token = usable(sources_.environment("VORN_HTTP_TOKEN"))) return *token;
  if (sources_.configuredToken) {
    if (auto token = usable(sources_.configuredToken())) return *token;
  }
  if (auto token = usable(readItem())) return *token;
  std::string fresh = makeRandomToken();
  auto added = QuietSecretAccess::perform(
      [&] { return sources_.secrets->add(service, account, label, fresh); });
  if (added == platform::SecretAddResult::refused) return fresh;  // this process only
  // Stored, or another copy stored one meanwhile: what the keyring holds now wins.
  if (auto token = usable(readItem())) return *token;
  return fresh;
}

const std::string& LocalAPICredential::current() {
  // If resolve() throws, the flag stays unset and the next call tries again.
  std::call_once(once_, [this] { current_ = resolve(); });
  return current_;
}

}  // namespace vorn::client
