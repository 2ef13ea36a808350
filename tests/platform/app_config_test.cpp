/*
 * Checks how a configuration is built from two JSON texts, the shipped one first and the user's
 * second, and how lookups treat a value's type and origin. The user's value hides the shipped one
 * of the same name, while shippedString and userString each look at one side alone. Two cases go
 * through real files: samples of the shipped configuration, and a user file found through the
 * environment.
 */
#include "platform/app_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <cstdlib>
#include <unistd.h>

#include "runtime/log.h"

namespace vorn::platform {
namespace {

TEST(AppConfig, UserOverridesShippedAndTypesAreKept) {
  auto config = AppConfig::parse(R"({"VornProxyBaseURL":"https://proxy.example","VornHTTPToken":"built-in",
                                     "Flag":true,"Count":3,"Nested":{"a":1}})",
                                 R"({"VornProxyBaseURL":"https://mine.example","Count":"three"})");
  EXPECT_EQ(config.string("VornProxyBaseURL"), "https://mine.example");
  EXPECT_EQ(config.origin("VornProxyBaseURL"), AppConfig::Origin::user);
  EXPECT_EQ(config.string("VornHTTPToken"), "built-in");
  // The token stands in the shipped text alone, so the user-only lookup finds nothing although
  // string answers.
  EXPECT_EQ(config.userString("VornHTTPToken"), std::nullopt);
  EXPECT_EQ(config.userString("VornProxyBaseURL"), "https://mine.example");
  EXPECT_EQ(config.boolean("Flag"), true);
  // A typed lookup does not convert: the boolean true is no string.
  EXPECT_EQ(config.string("Flag"), std::nullopt);
  EXPECT_EQ(config.number("Count"), std::nullopt);  // the user's text wins, and is not a number
  EXPECT_EQ(config.string("Count"), "three");
  // An object is not offered as a value, so Nested reads the same as a key that is absent.
  EXPECT_FALSE(config.value("Nested"));
  EXPECT_FALSE(config.value("Missing"));
}

TEST(AppConfig, ShippedStringIgnoresTheUsersValueAndSaysSo) {
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);
  auto config = AppConfig::parse(R"({"VornUpdatePublicKey":"shipped-key","Count":3})",
                                 R"({"VornUpdatePublicKey":"my-own-key","Other":"x"})");
  EXPECT_EQ(config.string("VornUpdatePublicKey"), "my-own-key");
  EXPECT_EQ(config.shippedString("VornUpdatePublicKey"), "shipped-key");
  EXPECT_EQ(config.shippedString("Other"), std::nullopt);
  // Count is in the shipped text but is a number, so it is no shipped string either.
  EXPECT_EQ(config.shippedString("Count"), std::nullopt);
  EXPECT_EQ(config.shippedString("Missing"), std::nullopt);
  bool logged = false;
  // Only the key's name is searched for, so the wording of the log line is free to change.
  for (const auto& entry : sink->entries()) logged |= entry.message.find("VornUpdatePublicKey") != std::string::npos;
  EXPECT_TRUE(logged);
}

// The configuration the build ships: the build options' values, or nothing of them.
TEST(AppConfig, TheShippedFileCarriesTheBuildOptions) {
  const auto read = [](const char* which) {
    std::ifstream in(std::string(VORN_SHIPPED_SAMPLES) + "/" + which + "/config.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives an empty text, which would let the checks for absent
    // values below pass for the wrong reason.
    EXPECT_FALSE(text.empty()) << which;
    return AppConfig::parse(text, "");
  };
  const auto with = read("with");
  EXPECT_EQ(with.shippedString("CFBundleVersion"), "42");
  EXPECT_EQ(with.shippedString("VornUpdatePublicKey"), "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=");
  EXPECT_EQ(with.string("VornPrivacyPolicyURL"), "https://vorn.example/privacy");
  const auto without = read("without");
  // Without build options the version is present as an empty string, while the other two keys are
  // absent altogether.
  EXPECT_EQ(without.shippedString("CFBundleVersion"), "");
  EXPECT_FALSE(without.value("VornUpdatePublicKey"));
  EXPECT_FALSE(without.value("VornPrivacyPolicyURL"));
}

TEST(AppConfig, MalformedFilesAreIgnoredWithALogLine) {
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scope(sink);
  auto config = AppConfig::parse("{not json", "[1,2]");
  EXPECT_FALSE(config.value("x"));
  // One line for each text: the first is not JSON, the second is valid JSON but an array instead
  // of an object.
  EXPECT_EQ(sink->entries().size(), 2u);
}

TEST(AppConfig, LoadsTheUserFile) {
  // The process id keeps runs at the same time out of each other's folder.
  auto folder = std::filesystem::temp_directory_path() / ("vorn-config-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "Vorn");
  std::ofstream(folder / "Vorn" / "config.json") << R"({"VornHTTPToken":"mine"})";
  auto env = fixedEnvironment({{"XDG_CONFIG_HOME", folder.string()}, {"HOME", folder.string()}});
  EXPECT_EQ(AppConfig::userLocation(env), folder / "Vorn" / "config.json");
  EXPECT_EQ(AppConfig::load(env).userString("VornHTTPToken"), "mine");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vorn::platform
