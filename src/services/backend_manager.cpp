/*
 * Works out, from the app's environment, the build configuration, the stored preferences and the
 * install folder, the set of variables the local service's agents should run with, and hands an
 * install script to the runner when they must be reloaded. daemonEnv gathers the whole set; most
 * other methods each supply one value to it, usually trying several sources in a fixed order.
 * restart and setMemoryEnabled build that set and pass it on, the latter only if it differs from
 * what is installed. Nothing is cached between calls, but building the set touches the disk: it
 * creates the support folders and may write an identifier file.
 */
#include "services/backend_manager.h"

#include <algorithm>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/paths.h"
#include "runtime/log.h"
#include "services/file_io.h"
#include "services/session_tracker.h"
#include "services/setup_runner.h"
#include "text/ascii.h"
#include "text/text.h"

namespace vorn::services {

namespace fs = std::filesystem;

namespace {

// Copied from the app's environment by runtimeOverrides when set. They are also watched, so a key
// that was installed and has since been unset in the app's environment triggers a new install.
constexpr const char* passThroughKeys[] = {
    "VORN_AGENT_THINKING_EFFORT",      "VORN_BACKGROUND_THINKING_EFFORT", "VORN_SUMMARY_THINKING_EFFORT",
    "VORN_MEMORY_EMBEDDING_BASE_URL",  "VORN_MEMORY_OPENAI_API_KEY",      "VORN_MEMORY_DAILY_TOKEN_BUDGET",
    "VORN_MEMORY_REASONING_TIMEOUT_S", "VORN_MEMORY_EMBEDDING_TIMEOUT_S", "VORN_OWNER_TZ",
    "VORN_GMAIL_EXCLUDE_CATEGORIES",   "VORN_PROXY_REQUESTS_PER_MINUTE",  "VORN_LOG_LEVEL",
    "VORN_QUIET_MS",                   "VORN_GATE_ENFORCE",               "VORN_CALENDAR_GATE_ENFORCE",
};

// daemonEnv sets none of these. They matter only through watchedKeys: an installed environment
// still holding one counts as outdated, and the next configuration drops it.
constexpr const char* retiredKeys[] = {
    "VORN_VOICE_FALLBACK_THINKING_EFFORT", "VORN_VOICE_MODE", "VORN_OPENAI_REALTIME_MODEL", "VORN_OPENAI_REALTIME_VOICE",
    "VORN_OPENAI_TTS_MODEL", "VORN_OPENAI_TTS_VOICE", "DEEPGRAM_API_KEY", "OPENAI_API_KEY", "VORN_AGENT_MODEL",
    "VORN_OPENAI_AGENT_MODEL", "VORN_MEMORY_EMBED_MODEL", "VORN_MEMORY_EMBEDDER", "VORN_MEMORY_EMBED_MODEL_DIR",
    "VORN_MEMORY_EMBED_MODEL_STATE", "ORT_DISABLE_TELEMETRY", "VORN_LOOPS_MEMORY_AUTOCLOSE", "VORN_LOOPS_QUIET_MS",
    "VORN_LOOPS_GATE_ENFORCE", "VORN_INTAKE_V2", "VORN_UNDERSTANDING_V2", "VORN_PLANNING_V2", "VORN_EXECUTION_V2",
    "VORN_EXPERIENCE_V2", "VORN_READER_V2", "VORN_GATE_V2", "VORN_DEEP_HISTORY", "VORN_MEMORY_OFFER",
};

constexpr const char* installScript = "bin/install-launchd.sh";

// Follows links, so a link to an executable file passes. A missing file or a failed lookup counts
// as not executable.
bool isExecutableFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

void ensureOwnerFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  ::chmod(folder.c_str(), 0700);
}

// True only when something was there and is now gone; an absent target is the normal case and is
// not logged. lstat also finds a dangling link, and remove_all deletes a link itself rather than
// what it points to.
bool retire(const fs::path& target, std::string_view success, std::string_view failure) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0) return false;
  std::error_code ec;
  fs::remove_all(target, ec);
  if (ec) {
    log::systemLog(std::string(failure) + ec.category().name());
    return false;
  }
  log::systemLog(success);
  return true;
}

}  // namespace

// Lets callers chain sources, since a blank or a template placeholder falls through to the next
// one. For example " abc\n" gives "abc", while "   " and "your-key-here" both give nothing.
std::optional<std::string> cleaned(std::optional<std::string> value) {
  if (!value) return std::nullopt;
  std::string text = std::string(text::trimASCIIWhitespace(*value));
  if (text.empty()) return std::nullopt;
  if (text.starts_with("your-") && text.ends_with("-here")) return std::nullopt;
  return text;
}

BackendManager::BackendManager(Sources sources) : sources_(std::move(sources)) {
  // appEnv calls the lookup without checking it, so an unset one is replaced by an environment
  // with no variables.
  if (!sources_.env) sources_.env = platform::fixedEnvironment({});
}

std::optional<std::string> BackendManager::configString(std::string_view key) const {
  return sources_.config ? sources_.config->string(key) : std::nullopt;
}

std::optional<std::string> BackendManager::appEnv(std::string_view key) const { return sources_.env(key); }

// Besides locating the interpreter, this is how restart and setMemoryEnabled tell an installed
// copy from a developer build: no result means there is no service here to reinstall.
std::optional<fs::path> BackendManager::bundledPython() const {
  if (!sources_.resources) return std::nullopt;
  fs::path bin = *sources_.resources / "backend-runtime" / "bin";
  if (isExecutableFile(bin / "python3.12")) return bin / "python3.12";
  std::error_code ec;
  std::vector<fs::path> candidates;
  for (fs::directory_iterator it(bin, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().starts_with("python3.")) candidates.push_back(it->path());
  // A bin folder that is missing or can't be read to the end gives no interpreter, even if some
  // candidates were already collected.
  if (ec) return std::nullopt;
  // Directory order is unspecified, so sorting keeps the choice the same on each run. The order is
  // by text, not by version: python3.10 comes before python3.9.
  std::sort(candidates.begin(), candidates.end());
  for (const auto& candidate : candidates)
    if (isExecutableFile(candidate)) return candidate;
  return std::nullopt;
}

std::optional<fs::path> BackendManager::bundledWhatsApp() const {
  if (!sources_.resources) return std::nullopt;
  fs::path binary = *sources_.resources / "whatsapp-transport-runtime" / "bin" / "vorn-whatsapp";
  if (isExecutableFile(binary)) return binary;
  return std::nullopt;
}

// Without a resources folder there is no runtime to judge, so no error is reported.
std::optional<std::string> BackendManager::runtimeLayoutError() const {
  if (!sources_.resources) return std::nullopt;
  return runtimeLayoutError(*sources_.resources / "backend-runtime");
}

// No value means the layout is good: one python3.* folder under lib that contains os.py is enough.
// Otherwise the result is a message for the user.
std::optional<std::string> BackendManager::runtimeLayoutError(const fs::path& runtimeRoot) {
  fs::path lib = runtimeRoot / "lib";
  std::error_code ec;
  for (fs::directory_iterator it(lib, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code existsError;
    if (it->path().filename().string().starts_with("python3.") && fs::exists(it->path() / "os.py", existsError))
      return std::nullopt;
  }
  // Looked at only after lib has failed the check, so a stray "lib 2" beside a working lib is not
  // reported.
  if (fs::exists(runtimeRoot / "lib 2", ec))
    return "runtime corrupted: 'lib' was renamed to 'lib 2' (file-sync client). Reinstall Vorn onto this computer "
           "(don't run it from a synced folder).";
  return "runtime corrupted: no Python standard library under " + lib.string() + ". Reinstall Vorn.";
}

fs::path BackendManager::supportDir() const {
  fs::path support = platform::supportFolder(sources_.env);
  ensureOwnerFolder(support);
  return support;
}

fs::path BackendManager::waSessionDir() const {
  fs::path folder = supportDir() / "whatsapp";
  ensureOwnerFolder(folder);
  return folder;
}

// The identifier must stay the same between calls, so it is kept in a file and read back. If it
// can't be written, the new value still serves this call, but the next call finds no stored one
// and makes another. The mode is set on each call, which also tightens a file that already
// existed.
std::string BackendManager::composioEntity() const {
  fs::path file = supportDir() / "composio_entity";
  std::string value = std::string(text::trimASCIIWhitespace(readWholeFile(file).value_or("")));
  // The fixed value "vorn_local" is treated like an empty file and replaced by an identifier of
  // this install's own.
  if (value.empty() || value == "vorn_local") {
    value = "vorn-" + text::asciiLower(makeUUID());
    try {
      writeFileAtomically(file, value, 0600);
    } catch (const std::exception&) {
      // The identifier is used all the same.
    }
  }
  ::chmod(file.c_str(), 0600);
  return value;
}

std::optional<std::string> BackendManager::ownBuildVersion() const { return configString("CFBundleVersion"); }

// This is not the folder in use: daemonEnv points Python at pycache.noindex, which stays
// untouched.
bool BackendManager::retireLegacyBytecodeCache(const fs::path& support) const {
  return retire(support / "pycache", "BackendManager: removed the legacy bytecode cache",
                "BackendManager: could not remove the legacy bytecode cache: ");
}

bool BackendManager::retireOnDeviceMemoryModel(const fs::path& support) const {
  return retire(support / "models.noindex", "BackendManager: removed the retired on-device memory model",
                "BackendManager: could not remove the retired memory model: ");
}

// Tries the app's environment, then the configured proxy, then the address the agents were
// installed with, and last the build's default. The first is taken exactly as given, without
// cleaned. The result is empty when no source has a value.
std::string BackendManager::proxyBaseURL() const {
  if (auto direct = appEnv("VORN_ANTHROPIC_BASE_URL")) return *direct;
  if (auto configured = cleaned(configString("VornProxyBaseURL"))) return *configured;
  StringPairs installed = installedAgentEnvironment();
  if (auto it = installed.find("VORN_ANTHROPIC_BASE_URL"); it != installed.end())
    if (auto value = cleaned(it->second)) return *value;
  return configString("VornDefaultProxyBaseURL").value_or("");
}

std::optional<std::string> BackendManager::composioKey() const {
  if (auto key = cleaned(appEnv("COMPOSIO_API_KEY"))) return key;
  return cleaned(configString("VornComposioKey"));
}

// Having this key changes more than one variable: daemonEnv then also sends the agents to the
// public base URL instead of the proxy.
std::optional<std::string> BackendManager::anthropicDirectKey() const {
  if (auto key = cleaned(appEnv("VORN_ANTHROPIC_API_KEY"))) return key;
  return cleaned(configString("VornAnthropicKey"));
}

// Skips values where a build variable was left unexpanded. With "$(MARKETING_VERSION)" and "412"
// the result is "412"; with neither usable it is "unknown".
std::string BackendManager::appVersionValue(std::optional<std::string> marketingVersion,
                                            std::optional<std::string> buildVersion) {
  for (const auto& candidate : {marketingVersion, buildVersion}) {
    auto value = cleaned(candidate);
    if (value && value->find("$(") == std::string::npos && value->find("${") == std::string::npos) return *value;
  }
  return "unknown";
}

StringPairs BackendManager::runtimeOverrides(const platform::EnvironmentLookup& env) {
  StringPairs out;
  for (const char* key : passThroughKeys)
    if (auto value = cleaned(env(key))) out.emplace(key, *value);
  return out;
}

StringPairs BackendManager::installedAgentEnvironment() const {
  fs::path agents = platform::agentsFolder(sources_.env);
  fs::path legacyUnit = platform::configFolder(sources_.env).parent_path() / "systemd" / "user" / "com.vorn.backend.service";
  std::error_code ec;
  // With a legacy unit present, an unreadable legacy file gives an empty set; the current agent's
  // file is not tried instead.
  if (fs::exists(legacyUnit, ec))
    return readStringPropertyList(agents / "com.vorn.backend.environment.plist").value_or(StringPairs{});
  for (const char* name : {"com.vorn.Vorn.backend.environment.plist", "com.vorn.backend.environment.plist"})
    if (auto pairs = readStringPropertyList(agents / name)) return *pairs;
  return {};
}

// Built once on first use. The views point at string literals, so they stay valid for the whole
// run.
const std::vector<std::string_view>& BackendManager::watchedKeys() {
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> out(std::begin(passThroughKeys), std::end(passThroughKeys));
    out.insert(out.end(), std::begin(retiredKeys), std::end(retiredKeys));
    return out;
  }();
  return keys;
}

// Tests existence only, so it can be true while installedAgentEnvironment returns nothing because
// the file can't be read.
bool BackendManager::daemonAgentInstalled() const {
  fs::path agents = platform::agentsFolder(sources_.env);
  std::error_code ec;
  for (const fs::path& file :
       {platform::configFolder(sources_.env).parent_path() / "systemd" / "user" / "com.vorn.backend.service",
        agents / "com.vorn.Vorn.backend.environment.plist", agents / "com.vorn.backend.environment.plist"})
    if (fs::exists(file, ec)) return true;
  return false;
}

// The comparison is deliberately uneven: every intended pair must match, but an extra installed
// key counts only if it is watched. Other variables the installer may have added therefore don't
// cause a reinstall.
bool BackendManager::daemonAgentNeedsConfiguration(const StringPairs& installed, const StringPairs& intended) {
  for (const auto& [key, value] : intended) {
    auto it = installed.find(key);
    // A missing key equals an empty value, so an intended empty COMPOSIO_API_KEY matches an
    // installed set without it.
    if ((it == installed.end() ? std::string() : it->second) != value) return true;
  }
  for (std::string_view key : watchedKeys())
    if (installed.count(key) && !intended.count(key)) return true;
  return false;
}

bool BackendManager::restart() const {
  log::systemLog("BackendManager: manual restart requested");
  // Finding an interpreter also proves that sources_.resources is set, which the dereference below
  // relies on.
  if (!bundledPython()) {
    log::systemLog("BackendManager: dev — restart your terminal backend manually");
    return false;
  }
  // The runner refuses a missing script or one others could have changed; a restart it would
  // refuse is not handed off.
  const fs::path daemon = *sources_.resources / "daemon";
  std::error_code missing;
  if (!fs::exists(daemon / installScript, missing)) {
    log::systemLog("BackendManager: restart not started: no install script in " + daemon.string());
    return false;
  }
  if (auto reason = unsafeScriptReason(daemon, installScript)) {
    log::systemLog("BackendManager: restart not started: " + *reason);
    return false;
  }
  if (!sources_.runInstall) return false;
  StringPairs env = daemonEnv();
  env["VORN_INSTALL_FORCE_RELOAD"] = "1";
  // The runner takes it from here; true means the request was handed over, not that the service
  // has restarted.
  sources_.runInstall(installScript, std::move(env));
  return true;
}

void BackendManager::setMemoryEnabled(bool enabled) const {
  // Must come before daemonEnv, which reads this preference back. A VORN_MEMORY_ENABLED in the
  // app's environment still outranks it, in which case the switch may change nothing in the
  // agents.
  if (sources_.defaults) sources_.defaults->set("vorn.memory.enabled", enabled);
  log::systemLog(std::string("BackendManager: long-term memory ") + (enabled ? "enabled" : "disabled") + " by owner");
  if (!bundledPython()) {
    log::systemLog(std::string("BackendManager: dev — restart the terminal backend with VORN_MEMORY_ENABLED=") +
                   (enabled ? "1" : "0"));
    return;
  }
  StringPairs env = daemonEnv();
  // Compared before the reload flag is added: the flag would count as a difference whenever the
  // installed set lacks it. Switching memory off turns "1" into "0", which differs, so the install
  // runs; repeating the same choice ends here if nothing else changed.
  if (!daemonAgentNeedsConfiguration(installedAgentEnvironment(), env)) return;
  env["VORN_INSTALL_FORCE_RELOAD"] = "0";
  if (sources_.runInstall) sources_.runInstall(installScript, std::move(env));
}

// Optional values are left out when absent, while some others are written as empty strings. Any
// change here also changes what daemonAgentNeedsConfiguration sees as different, and so when
// agents are reinstalled.
StringPairs BackendManager::daemonEnv() const {
  StringPairs env;
  fs::path support = supportDir();
  if (auto python = bundledPython()) env["VORN_PYTHON_BIN"] = python->string();
  env["VORN_HTTP_HOST"] = "127.0.0.1";
  env["VORN_HTTP_PORT"] = std::to_string(port);
  auto build = ownBuildVersion();
  if (build) env["VORN_BUILD_VERSION"] = *build;
  env["VORN_APP_VERSION"] = appVersionValue(configString("CFBundleShortVersionString"), build);
  env["VORN_BUILD_CHANNEL"] = "release";
  env["VORN_DB_PATH"] = (support / "vorn.db").string();
  std::string proxy = proxyBaseURL();
  auto directKey = anthropicDirectKey();
  // A direct key bypasses the proxy for this address only; the addresses derived from proxy
  // further down still use it.
  env["VORN_ANTHROPIC_BASE_URL"] = directKey ? configString("VornAnthropicPublicBaseURL").value_or("") : proxy;
  if (directKey) env["VORN_ANTHROPIC_API_KEY"] = *directKey;
  std::string memory = "1";
  if (auto fromEnv = cleaned(appEnv("VORN_MEMORY_ENABLED"))) memory = *fromEnv;
  else if (auto stored = sources_.defaults ? sources_.defaults->boolean("vorn.memory.enabled") : std::nullopt)
    memory = *stored ? "1" : "0";
  env["VORN_MEMORY_ENABLED"] = memory;
  env["VORN_MEMORY_DB_PATH"] = cleaned(appEnv("VORN_MEMORY_DB_PATH")).value_or((support / "memory.db").string());
  // Assignment replaces, so a key added both above and to passThroughKeys would take the app's
  // environment value.
  for (auto& [key, value] : runtimeOverrides(sources_.env)) env[key] = value;
  if (sources_.httpToken) {
    std::string token = sources_.httpToken();
    if (!token.empty()) env["VORN_HTTP_TOKEN"] = token;
  }
  env["VORN_WA_TRANSPORT_URL"] = "http://127.0.0.1:" + std::to_string(waControlPort);
  auto composio = composioKey();
  // Without a key of its own the service goes through the proxy: a base of "host/v1" becomes
  // "host/composio".
  if (!composio) env["COMPOSIO_BASE_URL"] = text::replaceAll(proxy, "/v1", "/composio");
  // Written even when empty. The key is not watched, so this is what makes a key that was
  // installed and later removed show up as a difference.
  env["COMPOSIO_API_KEY"] = composio.value_or("");
  env["VORN_COMPOSIO_ENTITY"] = composioEntity();
  std::optional<std::string> provider = cleaned(appEnv("VORN_AGENT_PROVIDER"));
  if (!provider) provider = cleaned(configString("VornAgentProvider"));
  // Falls back to the installed choice, so reconfiguring for another reason doesn't drop the
  // provider.
  if (!provider) {
    StringPairs installed = installedAgentEnvironment();
    if (auto it = installed.find("VORN_AGENT_PROVIDER"); it != installed.end()) provider = cleaned(it->second);
  }
  if (provider) env["VORN_AGENT_PROVIDER"] = *provider;
  env["VORN_OPENAI_AGENT_BASE_URL"] = text::replaceAll(proxy, "/v1", "/openai/v1");
  env["VORN_GOOGLE_CLIENT_ID"] = appEnv("VORN_GOOGLE_CLIENT_ID").value_or(configString("VornGoogleClientID").value_or(""));
  env["VORN_GOOGLE_CLIENT_SECRET"] =
      appEnv("VORN_GOOGLE_CLIENT_SECRET").value_or(configString("VornGoogleClientSecret").value_or(""));
  env["PYTHONPYCACHEPREFIX"] = (support / "pycache.noindex").string();
  if (auto whatsapp = bundledWhatsApp()) env["VORN_WA_BIN"] = whatsapp->string();
  env["VORN_BACKEND_URL"] = "http://127.0.0.1:" + std::to_string(port);
  env["VORN_WA_CONTROL_PORT"] = std::to_string(waControlPort);
  env["VORN_WA_SESSION_DIR"] = waSessionDir().string();
  env["VORN_WA_ACCOUNT_ID"] = "vorn_local";
  // Only the exact value "1" is passed on; anything else leaves the variable out.
  if (appEnv("VORN_WA_CANARY_GUARD") == std::optional<std::string>("1")) env["VORN_WA_CANARY_GUARD"] = "1";
  return env;
}

}  // namespace vorn::services
