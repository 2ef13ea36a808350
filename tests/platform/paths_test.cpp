/*
 * Runs the folder functions on fixed environments, so no result depends on the variables of the
 * machine. An XDG variable counts when it holds an absolute path; if it is missing, empty or
 * relative, the folder comes from HOME. The logs and agents folders must lie inside the support
 * folder, whichever way that was found.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace vorn::platform {
namespace {

TEST(Paths, FollowTheXdgBaseDirectoriesWithHomeFallbacks) {
  struct Case {
    std::map<std::string, std::string, std::less<>> env;
    std::string support;
    std::string config;
  };
  const Case cases[] = {
      {{{"HOME", "/home/ada"}}, "/home/ada/.local/share/Vorn", "/home/ada/.config/Vorn"},
      {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/cfg"}}, "/data/Vorn", "/cfg/Vorn"},
      {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", ""}}, "/home/ada/.local/share/Vorn", "/home/ada/.config/Vorn"},
      {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "relative/data"}, {"XDG_CONFIG_HOME", "cfg"}},
       "/home/ada/.local/share/Vorn", "/home/ada/.config/Vorn"},
  };
  for (const auto& c : cases) {
    auto env = fixedEnvironment(c.env);
    EXPECT_EQ(supportFolder(env), c.support);
    EXPECT_EQ(configFolder(env), c.config);
    EXPECT_EQ(logsFolder(env), std::filesystem::path(c.support) / "logs");
    EXPECT_EQ(agentsFolder(env), std::filesystem::path(c.support) / "agents");
  }
}

TEST(Paths, HomeFallsBackToThePasswordDatabaseWhenHomeIsUnsetOrRelative) {
  auto unset = homeFolder(fixedEnvironment({}));
  EXPECT_TRUE(unset.is_absolute());
  // A relative HOME is treated like a missing one, so both calls must end at the same absolute
  // folder.
  EXPECT_EQ(homeFolder(fixedEnvironment({{"HOME", "not/absolute"}})), unset);
}

}  // namespace
}  // namespace vorn::platform
