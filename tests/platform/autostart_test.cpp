#include "platform/autostart.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vorn::platform {
namespace {

struct AutostartFixture : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("vorn-autostart-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::path path = dir / "autostart" / "com.vorn.Vorn.desktop";
  MemoryUserDefaults defaults;
  AutostartEntry entry{path, defaults};
  ~AutostartFixture() override { std::filesystem::remove_all(dir); }
  void write(const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  std::string read() {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(AutostartFixture, WrittenOnceAndLeftAsTheUserLeftIt) {
  EXPECT_EQ(entry.ensure("/opt/vorn/bin/vorn"), AutostartEntry::Outcome::written);
  EXPECT_NE(read().find("Exec=\"/opt/vorn/bin/vorn\"\n"), std::string::npos);
  EXPECT_EQ(entry.ensure("/opt/vorn/bin/vorn"), AutostartEntry::Outcome::alreadyEnabled);
  std::filesystem::remove(path);
  EXPECT_EQ(entry.ensure("/opt/vorn/bin/vorn"), AutostartEntry::Outcome::removedByUser);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(AutostartFixture, DisabledEntriesAndUnreadableOnesStay) {
  struct Case {
    std::string text;
    AutostartEntry::Outcome outcome;
  };
  for (const auto& c : {Case{"[Desktop Entry]\nHidden=true\n", AutostartEntry::Outcome::disabledByUser},
                        Case{"[Desktop Entry]\nX-GNOME-Autostart-enabled = false\n", AutostartEntry::Outcome::disabledByUser},
                        Case{"[Other]\nHidden=true\n[Desktop Entry]\nExec=vorn\n", AutostartEntry::Outcome::alreadyEnabled}}) {
    write(c.text);
    EXPECT_EQ(entry.ensure("/usr/bin/vorn"), c.outcome) << c.text;
    EXPECT_EQ(read(), c.text);
  }
  std::filesystem::remove(path);
  std::filesystem::create_directories(path);  // a folder where the entry should be
  std::string reason;
  EXPECT_EQ(entry.ensure("/usr/bin/vorn", &reason), AutostartEntry::Outcome::unreadable);
  EXPECT_FALSE(reason.empty());
}

TEST(AutostartTest, ExecIsQuotedAndEscaped) {
  EXPECT_EQ(AutostartEntry::quotedExec("/usr/bin/vorn"), "\"/usr/bin/vorn\"");
  EXPECT_EQ(AutostartEntry::quotedExec("/home/a b/$x\"/vorn"), "\"/home/a b/\\\\$x\\\\\"/vorn\"");
  EXPECT_EQ(AutostartEntry::quotedExec("/a\\b"), "\"/a\\\\\\\\b\"");
  EXPECT_EQ(AutostartEntry::defaultPath(fixedEnvironment({{"XDG_CONFIG_HOME", "/c"}})), "/c/autostart/com.vorn.Vorn.desktop");
  EXPECT_EQ(AutostartEntry::defaultPath(fixedEnvironment({{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/h"}})),
            "/h/.config/autostart/com.vorn.Vorn.desktop");
}

}  // namespace
}  // namespace vorn::platform
