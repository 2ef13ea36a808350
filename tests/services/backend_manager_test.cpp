/*
 * Builds BackendManager from scripted sources (environment variables, shipped configuration, user
 * defaults, a token) and checks what it derives from them. Most of the tests look at the daemon
 * environment: which source wins for a key, and whether a key is left out or sent empty. The
 * others cover the bundled runtime's layout, files under the support folder, property lists, and
 * the drift decision that settles whether the install script runs. The fixture's variables,
 * configuration and defaults are shared by the managers made in one test, so a change stays in
 * force for later steps.
 */
#include "services/backend_manager.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "runtime/log.h"
#include "services_fixture.h"

namespace vorn::services {
namespace {

using testing::TempFolder;
using testing::readText;
using testing::writeText;

// The zeroed struct matters: if stat fails on a missing path the result is 0, and the comparison
// with 0700 or 0600 fails instead of reading garbage.
mode_t modeOf(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// The executable bit is set apart from the content because bundledPython passes over files that
// lack it.
void makeExecutable(const std::filesystem::path& file) {
  writeText(file, "#!/bin/sh\n");
  ::chmod(file.c_str(), 0755);
}

struct BackendManagerTest : ::testing::Test {
  TempFolder temp;
  // Pointing HOME and both XDG folders into the temporary folder keeps the tests off the real
  // user's files. The support path below must stay in step with XDG_DATA_HOME.
  std::map<std::string, std::string, std::less<>> variables{{"HOME", (temp.path / "home").string()},
                                                            {"XDG_DATA_HOME", (temp.path / "data").string()},
                                                            {"XDG_CONFIG_HOME", (temp.path / "config").string()}};
  // Parsed anew on each manager() call, so a test may replace this text halfway through and the
  // next manager sees the new configuration.
  std::string shipped = R"({"CFBundleVersion":"77","CFBundleShortVersionString":"1.4",
    "VornDefaultProxyBaseURL":"https://proxy.example/v1","VornAnthropicPublicBaseURL":"https://model.example/v1",
    "VornGoogleClientID":"id-from-config","VornGoogleClientSecret":"secret-from-config"})";
  platform::AppConfig config;
  platform::MemoryUserDefaults defaults;
  std::filesystem::path resources = temp.path / "lib" / "vorn";
  std::filesystem::path support = temp.path / "data" / "Vorn";
  std::filesystem::path agents = support / "agents";

  // The manager receives the address of the fixture's config, which the next call overwrites. Use
  // one manager at a time and don't let it outlive the fixture.
  BackendManager manager(std::string token = "tok") {
    config = platform::AppConfig::parse(shipped, "");
    return BackendManager({platform::fixedEnvironment(variables), &config, &defaults, resources,
                           [token] { return token; }, nullptr});
  }
  // The extras are written into the shared variables and stay there for later calls in the same
  // test. A test that needs one unset again has to erase it.
  StringPairs env(std::map<std::string, std::string> extra = {}) {
    for (auto& [k, v] : extra) variables[k] = v;
    return manager().daemonEnv();
  }
  // Keeps an absent key (nullopt) apart from a key with an empty value, a difference many
  // expectations here rest on.
  static std::optional<std::string> get(const StringPairs& pairs, const std::string& key) {
    auto it = pairs.find(key);
    if (it == pairs.end()) return std::nullopt;
    return it->second;
  }
};

TEST_F(BackendManagerTest, EnvironmentFromEverySource) {
  makeExecutable(resources / "whatsapp-transport-runtime" / "bin" / "vorn-whatsapp");
  // Three fates of a variable: the log level is forwarded trimmed, the placeholder-shaped quiet
  // value counts as unset, and OPENAI_API_KEY is not passed on even though it has a value.
  StringPairs e = env({{"VORN_LOG_LEVEL", " debug\n"}, {"VORN_QUIET_MS", "your-quiet-here"}, {"OPENAI_API_KEY", "x"}});
  EXPECT_EQ(get(e, "VORN_HTTP_HOST"), "127.0.0.1");
  EXPECT_EQ(get(e, "VORN_HTTP_PORT"), "47893");
  EXPECT_EQ(get(e, "VORN_BUILD_VERSION"), "77");
  EXPECT_EQ(get(e, "VORN_APP_VERSION"), "1.4");
  EXPECT_EQ(get(e, "VORN_DB_PATH"), (support / "vorn.db").string());
  EXPECT_EQ(get(e, "VORN_ANTHROPIC_BASE_URL"), "https://proxy.example/v1");
  EXPECT_FALSE(get(e, "VORN_ANTHROPIC_API_KEY"));
  EXPECT_EQ(get(e, "VORN_MEMORY_ENABLED"), "1");
  EXPECT_EQ(get(e, "VORN_LOG_LEVEL"), "debug");
  EXPECT_FALSE(get(e, "VORN_QUIET_MS"));
  EXPECT_FALSE(get(e, "OPENAI_API_KEY"));
  EXPECT_EQ(get(e, "VORN_HTTP_TOKEN"), "tok");
  // Without a Composio key the entry is still present but empty, unlike the Anthropic key above,
  // which is left out.
  EXPECT_EQ(get(e, "COMPOSIO_API_KEY"), "");
  EXPECT_EQ(get(e, "COMPOSIO_BASE_URL"), "https://proxy.example/composio");
  EXPECT_EQ(get(e, "VORN_OPENAI_AGENT_BASE_URL"), "https://proxy.example/openai/v1");
  EXPECT_EQ(get(e, "VORN_GOOGLE_CLIENT_ID"), "id-from-config");
  EXPECT_EQ(get(e, "VORN_GOOGLE_CLIENT_SECRET"), "secret-from-config");
  EXPECT_EQ(get(e, "VORN_WA_BIN"), (resources / "whatsapp-transport-runtime" / "bin" / "vorn-whatsapp").string());
  EXPECT_FALSE(get(e, "VORN_PYTHON_BIN"));
  EXPECT_EQ(get(e, "VORN_WA_SESSION_DIR"), (support / "whatsapp").string());
  // Building the environment also has a side effect on disk: the session folder and the support
  // folder exist afterwards, open to their owner only.
  EXPECT_EQ(modeOf(support / "whatsapp"), 0700u);
  EXPECT_EQ(modeOf(support), 0700u);
  EXPECT_EQ(get(e, "VORN_WA_ACCOUNT_ID"), "vorn_local");
  EXPECT_TRUE(get(e, "VORN_COMPOSIO_ENTITY")->starts_with("vorn-"));
  EXPECT_FALSE(get(e, "VORN_WA_CANARY_GUARD"));
  // An empty token leaves the key out; it is not sent as an empty string.
  EXPECT_FALSE(get(manager("").daemonEnv(), "VORN_HTTP_TOKEN"));
}

TEST_F(BackendManagerTest, KeysAndUrls) {
  // A direct key changes the route. The Composio key drops its proxy URL, and the Anthropic key
  // selects the public base URL, while the OpenAI agent URL still comes from the proxy.
  StringPairs e = env({{"COMPOSIO_API_KEY", " ck_1 "}, {"VORN_ANTHROPIC_API_KEY", "sk-direct"},
                       {"VORN_GOOGLE_CLIENT_ID", ""}});
  EXPECT_EQ(get(e, "COMPOSIO_API_KEY"), "ck_1");
  EXPECT_FALSE(get(e, "COMPOSIO_BASE_URL"));
  EXPECT_EQ(get(e, "VORN_ANTHROPIC_API_KEY"), "sk-direct");
  EXPECT_EQ(get(e, "VORN_ANTHROPIC_BASE_URL"), "https://model.example/v1");
  EXPECT_EQ(get(e, "VORN_OPENAI_AGENT_BASE_URL"), "https://proxy.example/openai/v1");
  EXPECT_EQ(get(e, "VORN_GOOGLE_CLIENT_ID"), "");  // verbatim

  // The keys set above would otherwise persist and decide the URLs again. With them gone, an
  // explicitly empty base URL is kept as an override, and the URLs derived from it turn out empty
  // too.
  variables.erase("COMPOSIO_API_KEY");
  variables.erase("VORN_ANTHROPIC_API_KEY");
  e = env({{"VORN_ANTHROPIC_BASE_URL", ""}});
  EXPECT_EQ(get(e, "VORN_ANTHROPIC_BASE_URL"), "");
  EXPECT_EQ(get(e, "COMPOSIO_BASE_URL"), "");
  EXPECT_EQ(get(e, "VORN_OPENAI_AGENT_BASE_URL"), "");
}

TEST_F(BackendManagerTest, MemoryChoiceAndCanaryGuard) {
  // The placeholder counts as no choice, and with nothing stored either, memory is on. Because it
  // stays in the variables, the next steps are decided by the stored default.
  EXPECT_EQ(get(env({{"VORN_MEMORY_ENABLED", "  your-flag-here "}}), "VORN_MEMORY_ENABLED"), "1");
  defaults.set("vorn.memory.enabled", false);
  EXPECT_EQ(get(env(), "VORN_MEMORY_ENABLED"), "0");
  defaults.set("vorn.memory.enabled", "yes");
  EXPECT_EQ(get(env(), "VORN_MEMORY_ENABLED"), "1");
  // The variable, trimmed to 0, beats the stored "yes".
  EXPECT_EQ(get(env({{"VORN_MEMORY_ENABLED", " 0 "}}), "VORN_MEMORY_ENABLED"), "0");

  // Only the exact text 1 is forwarded. Unlike the log level, this value is not trimmed first, so
  // " 1" is dropped.
  const std::pair<const char*, bool> guards[] = {{"1", true}, {" 1", false}, {"true", false}, {"0", false}};
  for (auto [value, forwarded] : guards)
    EXPECT_EQ(get(env({{"VORN_WA_CANARY_GUARD", value}}), "VORN_WA_CANARY_GUARD").has_value(), forwarded) << value;
}

TEST_F(BackendManagerTest, AppVersionValue) {
  EXPECT_EQ(BackendManager::appVersionValue("1.4", "77"), "1.4");
  // An unexpanded build variable is no usable version, so the build number is taken, trimmed to
  // 77. When the build number is a placeholder too, the answer is unknown.
  EXPECT_EQ(BackendManager::appVersionValue("$(MARKETING_VERSION)", " 77 "), "77");
  EXPECT_EQ(BackendManager::appVersionValue("${V}", "your-build-here"), "unknown");
  EXPECT_EQ(BackendManager::appVersionValue(std::nullopt, std::nullopt), "unknown");
}

TEST_F(BackendManagerTest, InstalledEnvironmentAndProviderFallback) {
  StringPairs current{{"VORN_AGENT_PROVIDER", " openai "}, {"VORN_ANTHROPIC_BASE_URL", "https://old.example/v1"}};
  writeText(agents / "com.vorn.Vorn.backend.environment.plist", encodeStringPropertyList(current));
  writeText(agents / "com.vorn.backend.environment.plist", encodeStringPropertyList({{"VORN_AGENT_PROVIDER", "legacy"}}));
  // The installed environment comes back exactly as stored, spaces around openai included; the
  // trimming happens later, in daemonEnv.
  EXPECT_EQ(manager().installedAgentEnvironment(), current);
  // Without a proxy in the shipped configuration, the provider and the base URL fall back to what
  // the installed agent was given.
  shipped = R"({"CFBundleVersion":"77"})";
  StringPairs e = env();
  EXPECT_EQ(get(e, "VORN_AGENT_PROVIDER"), "openai");
  EXPECT_EQ(get(e, "VORN_ANTHROPIC_BASE_URL"), "https://old.example/v1");

  // The presence of the legacy unit file switches reading to the legacy settings, although the
  // current settings file still exists.
  writeText(temp.path / "config" / "systemd" / "user" / "com.vorn.backend.service", "[Service]\n");
  EXPECT_EQ(get(manager().installedAgentEnvironment(), "VORN_AGENT_PROVIDER"), "legacy");
  std::filesystem::remove(agents / "com.vorn.backend.environment.plist");
  EXPECT_TRUE(manager().installedAgentEnvironment().empty());  // the current file is not consulted
}

TEST_F(BackendManagerTest, BundleLayout) {
  auto bin = resources / "backend-runtime" / "bin";
  makeExecutable(bin / "python3.13");
  makeExecutable(bin / "python3.11");
  writeText(bin / "python3.10", "not executable");
  // 3.10 is skipped for want of the executable bit, and 3.13 is not chosen although it is
  // executable. That leaves 3.11, until 3.12 appears and is preferred.
  EXPECT_EQ(manager().bundledPython(), bin / "python3.11");
  makeExecutable(bin / "python3.12");
  EXPECT_EQ(manager().bundledPython(), bin / "python3.12");

  auto root = resources / "backend-runtime";
  std::filesystem::create_directories(root / "lib 2");
  // The renamed folder is reported ahead of the missing standard library: lib does not exist at
  // this point either, yet the message names 'lib 2'.
  EXPECT_EQ(manager().runtimeLayoutError(),
            "runtime corrupted: 'lib' was renamed to 'lib 2' (file-sync client). Reinstall Vorn onto this computer "
            "(don't run it from a synced folder).");
  std::filesystem::remove(root / "lib 2");
  std::filesystem::create_directories(root / "lib" / "python3.12");
  EXPECT_EQ(manager().runtimeLayoutError(),
            "runtime corrupted: no Python standard library under " + (root / "lib").string() + ". Reinstall Vorn.");
  // An empty os.py is enough: the check looks for the file's presence, not its content.
  writeText(root / "lib" / "python3.12" / "os.py", "");
  EXPECT_FALSE(manager().runtimeLayoutError());
  // A manager without a resources folder has no bundled runtime to be damaged, so it reports
  // neither an error nor an interpreter.
  BackendManager none({platform::fixedEnvironment(variables), nullptr, nullptr, std::nullopt, nullptr, nullptr});
  EXPECT_FALSE(none.runtimeLayoutError());
  EXPECT_FALSE(none.bundledPython());
}

TEST_F(BackendManagerTest, ComposioEntityAndRetirements) {
  auto file = support / "composio_entity";
  // The shared value vorn_local is not accepted as an identity and is replaced on disk. The new
  // one has 41 characters: the 5 of "vorn-" and 36 more.
  writeText(file, "vorn_local\n");
  std::string made = manager().composioEntity();
  EXPECT_TRUE(made.starts_with("vorn-"));
  EXPECT_EQ(made.size(), 41u);
  EXPECT_EQ(readText(file), made);
  // A valid stored value is returned trimmed and the file's text is left alone, but its mode is
  // tightened from 0644 to 0600.
  writeText(file, "  " + made + "\n");
  ::chmod(file.c_str(), 0644);
  EXPECT_EQ(manager().composioEntity(), made);
  EXPECT_EQ(readText(file), "  " + made + "\n");
  EXPECT_EQ(modeOf(file), 0600u);

  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);
  // With no cache folder there is nothing to remove, so the call returns false and logs nothing.
  EXPECT_FALSE(manager().retireLegacyBytecodeCache(support));
  EXPECT_TRUE(sink->entries().empty());
  writeText(support / "pycache" / "a" / "b.pyc", "x");
  EXPECT_TRUE(manager().retireLegacyBytecodeCache(support));
  EXPECT_FALSE(std::filesystem::exists(support / "pycache"));
  ASSERT_EQ(sink->entries().size(), 1u);
  EXPECT_EQ(sink->entries()[0].message, "BackendManager: removed the legacy bytecode cache");
}

TEST(PropertyListTest, RoundTripsTextsAndSkipsOtherValues) {
  // The values cover what an encoder can lose: XML special characters, an empty string and text
  // outside ASCII.
  StringPairs pairs{{"A", "x & <y>"}, {"EMPTY", ""}, {"U", "é"}};
  EXPECT_EQ(parseStringPropertyList(encodeStringPropertyList(pairs)), pairs);
  EXPECT_EQ(parseStringPropertyList(R"(<?xml version="1.0"?><plist version="1.0"><dict><key>N</key><integer>3</integer>)"
                                    R"(<key>S</key><string>t</string></dict></plist>)"),
            (StringPairs{{"S", "t"}}));
  // Input that is not a dictionary yields no value at all, which a caller can tell from an empty
  // dictionary.
  for (const char* bad : {"", "<plist><array/></plist>", "garbage"}) EXPECT_FALSE(parseStringPropertyList(bad)) << bad;
}

TEST(CleanedTest, PlaceholderRule) {
  EXPECT_EQ(cleaned(std::string(" a \n")), "a");
  EXPECT_FALSE(cleaned(std::string("  ")));
  EXPECT_FALSE(cleaned(std::string(" your-key-here ")));
  // The prefix "your-" and the suffix "-here" may share their hyphen. "your-key" lacks the suffix
  // and passes.
  EXPECT_FALSE(cleaned(std::string("your-here")));
  EXPECT_EQ(cleaned(std::string("your-key")), "your-key");
  EXPECT_FALSE(cleaned(std::nullopt));
}

}  // namespace
}  // namespace vorn::services

namespace vorn::services {
namespace {

TEST(DriftTest, TargetKeysAndWatchedKeys) {
  const StringPairs target{{"COMPOSIO_API_KEY", ""}, {"VORN_HTTP_PORT", "47893"}};
  struct Case {
    const char* name;
    StringPairs installed;
    bool drift;
  };
  // Two rules decide drift. A target key must match, with an empty target equal to an absent one,
  // and a watched key outside the target must not be installed. Keys that are neither, such as the
  // reload flag, are ignored.
  const Case cases[] = {
      {"same", {{"VORN_HTTP_PORT", "47893"}}, false},
      {"empty target value against an absent key", {{"VORN_HTTP_PORT", "47893"}}, false},
      {"changed value", {{"VORN_HTTP_PORT", "1"}}, true},
      {"missing target key", {}, true},
      {"pass-through key no longer set", {{"VORN_HTTP_PORT", "47893"}, {"VORN_LOG_LEVEL", "debug"}}, true},
      {"retired key", {{"VORN_HTTP_PORT", "47893"}, {"OPENAI_API_KEY", "x"}}, true},
      {"other key", {{"VORN_HTTP_PORT", "47893"}, {"VORN_INSTALL_FORCE_RELOAD", "1"}}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BackendManager::daemonAgentNeedsConfiguration(c.installed, target), c.drift) << c.name;
  EXPECT_EQ(BackendManager::watchedKeys().size(), 42u);
}

// The agents are told the build's marketing version (ahead of its build number) as the shipped
// configuration of an installed copy carries it.
TEST_F(BackendManagerTest, TheAgentsCarryTheVersionOfTheShippedConfiguration) {
  // Reads the real shipped file in place of the fixture's text. The manager is built by hand
  // because manager() would overwrite config.
  config = platform::AppConfig::parse(readText(VORN_SHIPPED_CONFIG), "");
  BackendManager manager({platform::fixedEnvironment(variables), &config, &defaults, resources,
                          [] { return std::string("tok"); }, nullptr});
  const StringPairs env = manager.daemonEnv();
  EXPECT_EQ(get(env, "VORN_APP_VERSION"), VORN_PROJECT_VERSION);
}

TEST_F(BackendManagerTest, RestartAndMemorySwitchRunTheInstallScript) {
  std::vector<std::pair<std::string, StringPairs>> runs;
  // Builds a manager whose install callback only records script and environment, so no script is
  // run. A fresh one for each step picks up the files written in between.
  auto make = [&] {
    config = platform::AppConfig::parse(shipped, "");
    BackendManager::Sources s{platform::fixedEnvironment(variables), &config, &defaults, resources, [] { return std::string("tok"); }, nullptr};
    s.runInstall = [&](std::string script, StringPairs env) { runs.emplace_back(std::move(script), std::move(env)); };
    return BackendManager(std::move(s));
  };
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);
  // A developer build hands nothing off, so nobody may claim a restart.
  EXPECT_FALSE(make().restart());
  EXPECT_TRUE(runs.empty());
  ASSERT_EQ(sink->entries().size(), 2u);
  EXPECT_EQ(sink->entries()[1].message, "BackendManager: dev — restart your terminal backend manually");

  // A runtime without its install script cannot run the restart either.
  makeExecutable(resources / "backend-runtime" / "bin" / "python3.12");
  // Having an interpreter makes this more than a developer build, but restart still has to return
  // false, since no script could carry it out.
  EXPECT_FALSE(make().restart());
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(sink->entries().back().message.rfind("BackendManager: restart not started: no install script", 0), 0u);

  makeExecutable(resources / "daemon" / "bin" / "install-launchd.sh");
  // The script alone does not mean an agent is installed. The answer turns true further down, once
  // the settings file is written.
  EXPECT_FALSE(make().daemonAgentInstalled());
  EXPECT_TRUE(make().restart());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].first, "bin/install-launchd.sh");
  EXPECT_EQ(get(runs[0].second, "VORN_INSTALL_FORCE_RELOAD"), "1");

  // No agent installed: an empty installed environment differs, so the switch reinstalls.
  make().setMemoryEnabled(false);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(get(runs[1].second, "VORN_MEMORY_ENABLED"), "0");
  // A changed setting installs without a forced reload, whereas restart above asks for one with 1.
  EXPECT_EQ(get(runs[1].second, "VORN_INSTALL_FORCE_RELOAD"), "0");
  EXPECT_EQ(defaults.boolean("vorn.memory.enabled"), false);

  // Installed with exactly this environment: switching to the installed value runs nothing.
  StringPairs installed = runs[1].second;
  // The reload flag belongs to a single install run and is not part of daemonEnv. Without it the
  // file equals the target environment, so setting memory to false again finds no drift.
  installed.erase("VORN_INSTALL_FORCE_RELOAD");
  writeText(agents / "com.vorn.Vorn.backend.environment.plist", encodeStringPropertyList(installed));
  EXPECT_TRUE(make().daemonAgentInstalled());
  make().setMemoryEnabled(false);
  EXPECT_EQ(runs.size(), 2u);
}

}  // namespace
}  // namespace vorn::services
