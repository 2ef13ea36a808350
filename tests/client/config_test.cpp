/*
 * Checks where the service's address and token come from: environment, configured value, secret
 * store and, last, a newly made random token. The rules for single values are tried in tables, and
 * the credential cases use a fake secret store. The final case installs sources into the
 * process-wide Config, which refuses a second installation, so another case in the same process
 * that installed sources earlier would make it fail.
 */
#include "client/config.h"

#include <gtest/gtest.h>

#include "client/local_api_credential.h"
#include "client/token_source.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_fake_secret_store.h"

namespace vorn::client {
namespace {

using platform::fixedEnvironment;

// Resolves from the given variables alone, so the real environment of the test run has no effect.
std::string baseFor(std::map<std::string, std::string, std::less<>> vars) {
  return Config::resolveBaseURL(fixedEnvironment(std::move(vars)));
}

TEST(Config, PortRules) {
  // Blanks around the number are trimmed, among them the Unicode space E2 80 83, but a newline is
  // not. One leading plus and leading zeros are accepted, so "+08080" gives 8080. The range is 1
  // to 65535, and a minus sign is refused even in "-0".
  const std::pair<const char*, const char*> cases[] = {
      {" 8080\t", "http://127.0.0.1:8080"},
      {"+8080", "http://127.0.0.1:8080"},
      {"+08080", "http://127.0.0.1:8080"},
      {"\xE2\x80\x83" "9000", "http://127.0.0.1:9000"},
      {"0", Config::defaultBaseURL},
      {"65536", Config::defaultBaseURL},
      {"-1", Config::defaultBaseURL},
      {"--8080", Config::defaultBaseURL},
      {"+-8080", Config::defaultBaseURL},
      {"-+8080", Config::defaultBaseURL},
      {"++8080", Config::defaultBaseURL},
      {"+", Config::defaultBaseURL},
      {"-0", Config::defaultBaseURL},
      {"80a", Config::defaultBaseURL},
      {"", Config::defaultBaseURL},
      {"8080\n", Config::defaultBaseURL},
      {"99999999999999999999999", Config::defaultBaseURL},
  };
  for (const auto& [port, expected] : cases) EXPECT_EQ(baseFor({{"VORN_HTTP_PORT", port}}), expected) << port;
  // A usable port wins over the whole base URL, host included. A bad port falls back to the base
  // URL first, not straight to the default.
  EXPECT_EQ(baseFor({{"VORN_HTTP_PORT", "9000"}, {"VORN_BASE_URL", "http://localhost:7000"}}), "http://127.0.0.1:9000");
  EXPECT_EQ(baseFor({{"VORN_HTTP_PORT", "bad"}, {"VORN_BASE_URL", "http://localhost:7000"}}), "http://localhost:7000");
}

TEST(Config, BaseURLRules) {
  // Just one trailing slash is removed, so two leave one. The scheme is matched without regard to
  // case but kept as written.
  const std::pair<const char*, const char*> cases[] = {
      {"http://127.0.0.1:9000/", "http://127.0.0.1:9000"},
      {"http://127.0.0.1:9000//", "http://127.0.0.1:9000/"},
      {" https://h.example/api ", "https://h.example/api"},
      {"HTTP://127.0.0.1:9000", "HTTP://127.0.0.1:9000"},
      {"ftp://127.0.0.1:9000", Config::defaultBaseURL},
      {"http://", Config::defaultBaseURL},
      {"127.0.0.1:9000", Config::defaultBaseURL},
      {"http://exa mple.com", Config::defaultBaseURL},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(baseFor({{"VORN_BASE_URL", url}}), expected) << url;
  EXPECT_EQ(baseFor({}), "http://127.0.0.1:47893");
}

TEST(LocalAPICredential, UsableValues) {
  // Here newlines are trimmed too, unlike in the port. Text that starts with "your-" and ends with
  // "-here" counts as no token, in lower case only. The two parts may share a hyphen: "your-here"
  // has nine characters, one fewer than both parts together.
  const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
      {" \ttok\n", "tok"},
      {"your-token-here", std::nullopt},
      {"your-here", std::nullopt},
      {"YOUR-TOKEN-HERE", "YOUR-TOKEN-HERE"},
      {"", std::nullopt},
      {" \n", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [raw, expected] : cases) EXPECT_EQ(LocalAPICredential::usable(raw), expected) << raw.value_or("<none>");
  // The first argument is blank and so is passed over, and the second wins over the store's value.
  EXPECT_EQ(LocalAPICredential::reread("  ", "cfg", [] { return std::optional<std::string>("kc"); }), "cfg");
  EXPECT_EQ(LocalAPICredential::reread(std::nullopt, std::nullopt, [] { return std::optional<std::string>(" kc "); }),
            "kc");
  EXPECT_EQ(LocalAPICredential::reread(std::nullopt, std::nullopt, [] { return std::optional<std::string>(); }),
            std::nullopt);
}

TEST(LocalAPICredential, RandomTokenForm) {
  auto token = LocalAPICredential::makeRandomToken();
  EXPECT_EQ(token.size(), 43u);
  EXPECT_EQ(token.find_first_of("+/="), std::string::npos);
  EXPECT_NE(token, LocalAPICredential::makeRandomToken());
}

// Every credential from make() shares one store, so a second make() acts like the next launch. The
// environment is copied at make(), so a change to env needs a new credential, while configured is
// read through the fixture when asked for.
struct CredentialFixture : ::testing::Test {
  std::shared_ptr<testing::FakeSecretStore> store = std::make_shared<testing::FakeSecretStore>();
  std::map<std::string, std::string, std::less<>> env;
  std::optional<std::string> configured;

  LocalAPICredential make() {
    CredentialSources sources;
    sources.environment = fixedEnvironment(env);
    sources.configuredToken = [this] { return configured; };
    sources.secrets = store;
    return LocalAPICredential(std::move(sources));
  }
  // Looks into the store directly, because asking the credential for its current token could
  // create one.
  std::optional<std::string> item() const {
    return store->stored(std::string(LocalAPICredential::service), std::string(LocalAPICredential::account));
  }
};

TEST_F(CredentialFixture, SourcesInOrder) {
  env["VORN_HTTP_TOKEN"] = " env-token ";
  configured = "cfg-token";
  store->put("com.vorn.local-api", "http-token-v1", "kc-token");
  EXPECT_EQ(make().current(), "env-token");
  env.clear();
  EXPECT_EQ(make().current(), "cfg-token");
  configured = "your-token-here";
  EXPECT_EQ(make().current(), "kc-token");
  // A token found in any source is used as it is and not added to the store.
  EXPECT_EQ(store->adds, 0);
}

TEST_F(CredentialFixture, CreatesAndKeepsANewToken) {
  auto first = make();
  const std::string token = first.current();
  EXPECT_EQ(token.size(), 43u);
  EXPECT_EQ(item(), token);
  EXPECT_EQ(store->lastLabel(), "Vorn local API credential");
  EXPECT_EQ(make().current(), token);  // the next launch reads it back
  EXPECT_EQ(store->adds, 1);
}

TEST_F(CredentialFixture, UnusableItemGivesAProcessOnlyToken) {
  store->put("com.vorn.local-api", "http-token-v1", "   ");
  auto credential = make();
  // The blank item is unusable, so a random token is made but not saved. It lasts only as long as
  // this credential, and another one would make its own.
  auto token = credential.current();
  EXPECT_EQ(token.size(), 43u);
  EXPECT_EQ(item(), "   ");  // already there; nothing replaced
}

TEST_F(CredentialFixture, UnavailableStoreHoldsTokenInMemory) {
  store->available = false;
  auto credential = make();
  EXPECT_EQ(credential.current().size(), 43u);
  // The token must be held after the first call. Making one per call would give two different
  // values here.
  EXPECT_EQ(credential.current(), credential.current());
  EXPECT_FALSE(item());
}

TEST_F(CredentialFixture, RereadNeverCreates) {
  auto credential = make();
  // With no source filled, current() would make and store a token, but a re-read reports that
  // there is none.
  EXPECT_EQ(credential.reread(), std::nullopt);
  EXPECT_EQ(store->adds, 0);
  store->put("com.vorn.local-api", "http-token-v1", "later");
  // The same credential sees an item added later, so the earlier empty result was not kept.
  EXPECT_EQ(credential.reread(), "later");
  store->put("com.vorn.local-api", "http-token-v1", std::string("\xFF\xFE", 2));
  EXPECT_EQ(credential.reread(), std::nullopt);  // not UTF-8 text
}

}  // namespace
}  // namespace vorn::client

namespace vorn::client {
namespace {

// The order matters: sources go in before the first read of Config, and the token made by that
// read is the one that every later step expects.
TEST(ConfigProcess, InstalledSourcesDecideOnceAtFirstUse) {
  auto store = std::make_shared<testing::FakeSecretStore>();
  CredentialSources sources;
  sources.environment = platform::fixedEnvironment({{"VORN_HTTP_PORT", "9100"}});
  sources.configuredToken = [] { return std::optional<std::string>(); };
  sources.secrets = store;
  ASSERT_TRUE(Config::installSources(sources));
  EXPECT_EQ(Config::baseURL(), "http://127.0.0.1:9100");
  const auto token = Config::httpToken();
  ASSERT_TRUE(token);
  EXPECT_EQ(store->stored("com.vorn.local-api", "http-token-v1"), *token);
  // The second installation is refused, and the token already decided stays.
  EXPECT_FALSE(Config::installSources(sources));
  EXPECT_EQ(Config::httpToken(), token);
  EXPECT_EQ(Config::credential().reread(), token);

  // The live token source: Config's token as current and launch token, re-read at most every 5 s.
  ManualExecutor executor;
  ManualClock clock(executor);
  auto live = TokenSource::live(clock, nullptr);
  EXPECT_EQ(live->token(), token);
  EXPECT_EQ(live->launch(), token);
  // Runs only what is ready and leaves the clock alone, so the time between re-reads is set by the
  // advances below.
  auto reread = [&] {
    auto h = spawn(executor, live->storedToken());
    executor.runUntilIdle();
    return h.result();
  };
  EXPECT_EQ(reread(), token);
  // At 4999 ms the earlier result is reused and the count stays at 1. One more millisecond makes
  // exactly 5000, which is already enough for a new read.
  clock.advance(std::chrono::milliseconds(4999));
  EXPECT_EQ(reread(), token);
  EXPECT_EQ(live->rereadCount(), 1);
  clock.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(reread(), token);
  EXPECT_EQ(live->rereadCount(), 2);
}

}  // namespace
}  // namespace vorn::client
