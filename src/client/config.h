#pragma once
// The local service's address and the per-install token, settled once per process.
//
//   Config::resolveBaseURL(env)     "http://127.0.0.1:47893", or VORN_HTTP_PORT / VORN_BASE_URL
//   Config::baseURL(), Config::httpToken()   process-wide, fixed at first use
//
// The composition root may install the token sources (keyring, configuration) before the
// first use with Config::installSources; otherwise the process environment, the shared
// configuration and no keyring are used.

#include <memory>
#include <optional>
#include <string>

#include "client/local_api_credential.h"
#include "platform/environment.h"

namespace vorn::client {

struct Config {
  static constexpr const char* defaultBaseURL = "http://127.0.0.1:47893";

  static std::string resolveBaseURL(const platform::EnvironmentLookup& env);

  // Must run before the first read of baseURL(), httpToken() or credential(); later calls do
  // nothing and return false.
  static bool installSources(CredentialSources sources);

  static const std::string& baseURL();
  static const std::optional<std::string>& httpToken();
  static LocalAPICredential& credential();
};

}  // namespace vorn::client
