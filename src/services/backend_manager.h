#pragma once
// The manager of the local service: what it finds in the install (R = <prefix>/lib/vorn) and in
// the support folder, and the environment handed to the agents.
//
//   BackendManager manager({env, config, defaults, resources, tokenSource});
//   StringPairs environment = manager.daemonEnv();
//
// It keeps no state: every value is computed afresh on use, so any number of instances behave
// alike. Port 47893 and the transport's control port 8788 are constants.
//
// Build configuration comes from the app configuration (config.json): "CFBundleVersion",
// "CFBundleShortVersionString", "VornProxyBaseURL", "VornComposioKey", "VornAnthropicKey",
// "VornAgentProvider", and the build's own values "VornDefaultProxyBaseURL",
// "VornAnthropicPublicBaseURL", "VornGoogleClientID", "VornGoogleClientSecret". Credentials
// are never in source.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app_config.h"
#include "platform/environment.h"
#include "platform/user_defaults.h"
#include "services/property_list.h"

namespace vorn::services {

// Trimmed of white space and newlines; empty or "your-...-here" counts as absent.
std::optional<std::string> cleaned(std::optional<std::string> value);

class BackendManager {
 public:
  static constexpr int port = 47893;
  static constexpr int waControlPort = 8788;

  struct Sources {
    platform::EnvironmentLookup env;             // the application's environment
    const platform::AppConfig* config = nullptr;  // the build's configuration
    platform::UserDefaults* defaults = nullptr;
    std::optional<std::filesystem::path> resources;  // R; none when the install has no resources folder
    std::function<std::string()> httpToken;          // the local service token, empty when none
    // Asks the install runner to run a script of R/daemon with an environment (coalesced there).
    std::function<void(std::string script, StringPairs env)> runInstall;
  };

  static const std::vector<std::string_view>& watchedKeys();  // pass-through, then retired keys

  explicit BackendManager(Sources sources);

  std::optional<std::filesystem::path> bundledPython() const;
  std::optional<std::filesystem::path> bundledWhatsApp() const;
  std::optional<std::string> runtimeLayoutError() const;
  static std::optional<std::string> runtimeLayoutError(const std::filesystem::path& runtimeRoot);

  // S, created 0700 on use (failures ignored).
  std::filesystem::path supportDir() const;
  // S/whatsapp, created 0700 on use.
  std::filesystem::path waSessionDir() const;
  std::string composioEntity() const;
  std::optional<std::string> ownBuildVersion() const;

  bool retireLegacyBytecodeCache(const std::filesystem::path& support) const;
  bool retireOnDeviceMemoryModel(const std::filesystem::path& support) const;

  StringPairs daemonEnv() const;
  std::string proxyBaseURL() const;
  std::optional<std::string> composioKey() const;
  std::optional<std::string> anthropicDirectKey() const;
  static std::string appVersionValue(std::optional<std::string> marketingVersion,
                                     std::optional<std::string> buildVersion);
  static StringPairs runtimeOverrides(const platform::EnvironmentLookup& env);
  // The pairs the installed agents run with: an existing legacy unit means the legacy
  // environment file; else the current agent's file, else the legacy file; else empty.
  StringPairs installedAgentEnvironment() const;

  // A legacy unit or one of the two environment files exists.
  bool daemonAgentInstalled() const;
  static bool daemonAgentNeedsConfiguration(const StringPairs& installed, const StringPairs& intended);
  // Reinstalls with a forced reload; whether the run was handed to the install runner. Not in a
  // developer build without the runtime, nor when the install script is missing or not safe to
  // run (each logged).
  bool restart() const;
  void setMemoryEnabled(bool enabled) const;

  const Sources& sources() const { return sources_; }

 private:
  std::optional<std::string> configString(std::string_view key) const;
  std::optional<std::string> appEnv(std::string_view key) const;

  Sources sources_;
};

}  // namespace vorn::services
