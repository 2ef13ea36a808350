/*
 * Drives an AppLogWriter on a temporary folder with a clock fixed at one instant, so that expected
 * lines can be spelled out byte for byte. The tests write through the log, then read the files
 * back for content, size and permission bits. They cover creation, rotation into one previous
 * file, and a symbolic link in the live file's place.
 */
#include "services/app_log.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "services_fixture.h"

namespace vorn::services {
namespace {

using testing::at;
using testing::readText;
using testing::writeText;

// lstat reads the entry itself, so a symbolic link would report its own mode and not its target's.
mode_t entryModeOf(const std::filesystem::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

struct AppLogTest : ::testing::Test {
  testing::TempFolder temp;
  std::filesystem::path folder = temp.path / "Vorn" / "logs";
  AppLogWriter log{folder, [] { return at(1741107909); }};
};

TEST_F(AppLogTest, FirstLineCreatesFolderAndFileOwnerOnly) {
  log.write("started", "wake");
  EXPECT_EQ(readText(log.liveFile()), "2025-03-04T17:05:09Z [wake] started\n");
  EXPECT_EQ(entryModeOf(folder), 0700u);
  EXPECT_EQ(entryModeOf(log.liveFile()), 0600u);

  ::chmod(folder.c_str(), 0755);
  ::chmod(log.liveFile().c_str(), 0644);
  // Both modes were loosened above, and the next write must tighten them again. Empty fields still
  // give a line, and a newline inside the message is kept as it is.
  log.write("", "");
  log.write("two\nlines", "watchdog:com.vorn.Vorn.backend");
  EXPECT_EQ(readText(log.liveFile()),
            "2025-03-04T17:05:09Z [wake] started\n"
            "2025-03-04T17:05:09Z [] \n"
            "2025-03-04T17:05:09Z [watchdog:com.vorn.Vorn.backend] two\nlines\n");
  EXPECT_EQ(entryModeOf(folder), 0700u);
  EXPECT_EQ(entryModeOf(log.liveFile()), 0600u);
}

TEST_F(AppLogTest, RotatesAtOneMillionBytesBeforeTheLine) {
  const std::string line = "2025-03-04T17:05:09Z [t] new\n";
  writeText(log.previousFile(), "old generation");
  // The size is checked before the append: 999,999 bytes is one short of the limit, so the 29-byte
  // line still goes in and leaves 1,000,028. Only the following write rotates, replacing the old
  // generation.
  writeText(log.liveFile(), std::string(999'999, 'x'));
  log.write("new", "t");
  EXPECT_EQ(std::filesystem::file_size(log.liveFile()), 999'999 + line.size());
  EXPECT_EQ(readText(log.previousFile()), "old generation");

  log.write("new", "t");
  EXPECT_EQ(readText(log.liveFile()), line);
  EXPECT_EQ(std::filesystem::file_size(log.previousFile()), 999'999 + line.size());
  EXPECT_EQ(entryModeOf(log.previousFile()), 0600u);

  writeText(log.liveFile(), std::string(1'000'000, 'y'));
  log.write("new", "t");
  EXPECT_EQ(readText(log.liveFile()), line);
  EXPECT_EQ(std::filesystem::file_size(log.previousFile()), 1'000'000u);
}

TEST_F(AppLogTest, NeverWritesThroughASymbolicLink) {
  std::filesystem::create_directories(folder);
  auto target = temp.path / "elsewhere";
  writeText(target, "keep");
  std::filesystem::create_symlink(target, log.liveFile());
  log.write("line", "t");
  EXPECT_EQ(readText(target), "keep");
}

}  // namespace
}  // namespace vorn::services
