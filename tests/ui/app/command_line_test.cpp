/*
 * Checks which arguments the program accepts and when it considers the display missing. Both
 * tables pair an input with its expected outcome; parseCommandLine returns the parsed line
 * together with an optional error, and missingDisplay a value only when there is a problem. The
 * environment is a fixed map, so the machine running the tests has no influence.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/display.h"

namespace vorn::app {
namespace {

TEST(CommandLineTest, AcceptsDemoAndNamesAnythingElse) {
  struct Case {
    std::vector<std::string_view> arguments;
    bool demo;
    const char* error;  // nullptr: accepted
  };
  // Repeating a flag is harmless, and the error quotes the offending argument even when it is
  // empty. The demo value is compared for accepted lines only.
  const Case cases[] = {
      {{}, false, nullptr},
      {{"--demo"}, true, nullptr},
      {{"--demo", "--demo"}, true, nullptr},
      {{"--toggle", "--overlay-dev"}, false, nullptr},
      {{"--demo", "--frobnicate"}, true, "unknown argument \"--frobnicate\""},
      {{"demo"}, false, "unknown argument \"demo\""},
      {{""}, false, "unknown argument \"\""},
  };
  for (const auto& c : cases) {
    auto parsed = parseCommandLine(c.arguments);
    SCOPED_TRACE(c.error ? c.error : "accepted");
    EXPECT_EQ(parsed.error.has_value(), c.error != nullptr);
    if (c.error) {
      EXPECT_EQ(*parsed.error, c.error);
    } else {
      EXPECT_EQ(parsed.line.demo, c.demo);
    }
  }
}

TEST(CommandLineTest, TakesOneURL) {
  auto parsed = parseCommandLine({"vorn-auth://oauth/complete"});
  EXPECT_FALSE(parsed.error);
  EXPECT_EQ(parsed.line.openURL, "vorn-auth://oauth/complete");
  // A second URL is an error rather than a replacement, and a leading hyphen rules an argument out
  // as a URL.
  EXPECT_TRUE(parseCommandLine({"vorn-auth://a", "vorn-auth://b"}).error);
  EXPECT_TRUE(parseCommandLine({"-x://y"}).error);
}

TEST(DisplayTest, MissingOnlyWithoutAnyDisplayOrChosenPlatform) {
  using Variables = std::map<std::string, std::string, std::less<>>;
  struct Case {
    Variables variables;
    bool missing;
  };
  // An empty variable counts as unset, and a chosen Qt platform is enough without a display.
  const Case cases[] = {
      {{}, true},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, true},
      {{{"DISPLAY", ":0"}}, false},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},  // the xcb platform needs DISPLAY (XWayland)
      {{{"QT_QPA_PLATFORM", "offscreen"}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(missingDisplay(platform::fixedEnvironment(c.variables)).has_value(), c.missing)
        << c.variables.size();
  }
}

}  // namespace
}  // namespace vorn::app
