#include "platform/linux/desktop_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace vorn::platform {
namespace {

// A stand-in xdg-open on PATH that writes each argument on a line of its own.
TEST(DesktopOpener, WithoutAPortalTheLinkGoesToXdgOpenAsItsOnlyArgument) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("vorn-opener-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  const auto record = dir / "args";
  const auto script = dir / "xdg-open";
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << record.string() << ".tmp'\nmv '"
                        << record.string() << ".tmp' '" << record.string() << "'\n";
  ::chmod(script.c_str(), 0755);
  const std::string path = dir.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
  ::setenv("PATH", path.c_str(), 1);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);

  DesktopOpener opener;
  const std::string link = "https://accounts.example.com/o?a=1&b=$(touch x); rm -rf \"y\"";
  EXPECT_FALSE(opener.openWithPortal(link));
  ASSERT_TRUE(opener.open(link));
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), link + "\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vorn::platform
