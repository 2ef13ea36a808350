// The one writer of Vorn's files against what may stand at a file's name.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_read.h"
#include "platform/file_write.h"
#include "runtime/log.h"

namespace vorn::platform {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder and a log sink that collects the lines written meanwhile. sink
// must be declared before scoped, which is built from it.
struct FileWriteTest : ::testing::Test {
  fs::path folder;
  std::shared_ptr<log::MemorySink> sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped{sink};

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vorn-write-XXXXXX").string();
    // This check sits in SetUp and not in a constructor because a fatal assertion returns from the
    // function, which GoogleTest permits only where the return type is void.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // mkdtemp has replaced the X characters in pattern, so it now holds the real name.
    folder = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // Counts the log lines that name the file. The space after the path matters: without it, file-1
  // would also match file-10, file-11 and file-12.
  std::size_t linesNaming(const fs::path& file) const {
    std::size_t count = 0;
    for (const auto& entry : sink->entries()) count += entry.message.find(file.string() + " ") != std::string::npos;
    return count;
  }
};

// A FIFO (with and without a reader), a folder, and a link to someone else's file: whole writes
// and appends never block, never write through the link, name what they left once in the log,
// and leave no temporary file behind.
TEST_F(FileWriteTest, WritesOnlyARegularFileAndNeverThroughALink) {
  // What stands at the file's name before the write.
  enum class At { fifo, fifoWithReader, folder, link, missing, regular };
  struct Case {
    const char* name;
    At at;
    bool whole;
    FileWrite expected;
  };
  // The two ways of writing differ only at a link. A whole write puts a new file in place of the
  // name, so the link gives way and its target is untouched; an append would have to write into
  // the target, so it is refused.
  const Case cases[] = {
      {"FIFO, whole", At::fifo, true, FileWrite::notRegular},
      {"FIFO, appended", At::fifo, false, FileWrite::notRegular},
      {"FIFO with a reader, whole", At::fifoWithReader, true, FileWrite::notRegular},
      {"FIFO with a reader, appended", At::fifoWithReader, false, FileWrite::notRegular},
      {"folder, whole", At::folder, true, FileWrite::notRegular},
      {"folder, appended", At::folder, false, FileWrite::notRegular},
      {"link, whole: the link is replaced", At::link, true, FileWrite::written},
      {"link, appended: left alone", At::link, false, FileWrite::notRegular},
      {"missing, whole", At::missing, true, FileWrite::written},
      {"missing, appended", At::missing, false, FileWrite::written},
      {"regular, whole", At::regular, true, FileWrite::written},
      {"regular, appended", At::regular, false, FileWrite::written},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has names of its own, so the log lines of one case are not counted in another.
    const fs::path file = folder / ("file-" + std::to_string(++n));
    const fs::path target = folder / ("target-" + std::to_string(n));
    int reader = -1;
    switch (c.at) {
      case At::fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
      case At::fifoWithReader:
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        // With O_NONBLOCK the read end opens without waiting for a writer. Once a reader is there,
        // opening the FIFO for writing would succeed at once, so the refusal has to come from the
        // kind of file and not from a failed open.
        reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        break;
      case At::folder: fs::create_directory(file); break;
      case At::link:
        // The target has its own content first, so a write that went through the link would show
        // in the last check of the case.
        ASSERT_TRUE(writeWholeFile(target, "theirs").ok());
        fs::create_symlink(target, file);
        break;
      case At::missing: break;
      case At::regular: ASSERT_TRUE(writeWholeFile(file, "old ").ok()); break;
    }
    const auto written = c.whole ? writeWholeFile(file, "new", 0640) : appendToFile(file, "new", 0640);
    if (reader >= 0) ::close(reader);
    EXPECT_EQ(written.status, c.expected);
    struct stat info {};
    // lstat looks at the name itself, so a link that stayed is seen as a link and not as its
    // target.
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);
    if (c.expected == FileWrite::written) {
      EXPECT_TRUE(S_ISREG(info.st_mode));
      // The mode passed to the call is expected on files that existed before as well as on new
      // ones.
      EXPECT_EQ(info.st_mode & 0777, 0640u);
      // Only an append to an existing file keeps the earlier text: "old " and "new" give "old
      // new". A whole write leaves nothing of it.
      EXPECT_EQ(readRegularFile(file).bytes, c.at == At::regular && !c.whole ? "old new" : "new");
      EXPECT_EQ(linesNaming(file), 0u);
    } else {
      // What was refused must still be there and of the same kind; each comparison is true for its
      // own cases and false for the rest.
      EXPECT_EQ(S_ISFIFO(info.st_mode), c.at == At::fifo || c.at == At::fifoWithReader);
      EXPECT_EQ(S_ISDIR(info.st_mode), c.at == At::folder);
      EXPECT_EQ(S_ISLNK(info.st_mode), c.at == At::link);
      EXPECT_EQ(linesNaming(file), 1u);
      (void)(c.whole ? writeWholeFile(file, "again") : appendToFile(file, "again"));
      // The second refusal at the same name adds no line, so a file that is written often does not
      // fill the log.
      EXPECT_EQ(linesNaming(file), 1u);
    }
    if (c.at == At::link) {
      EXPECT_EQ(readRegularFile(target).bytes, "theirs");
    }
  }
  // Any other name in the folder would be a temporary file that a write, finished or refused, did
  // not remove.
  std::vector<std::string> leftovers;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const auto name = entry.path().filename().string();
    if (!name.starts_with("file-") && !name.starts_with("target-")) leftovers.push_back(name);
  }
  EXPECT_EQ(leftovers, std::vector<std::string>{});
}

// A link to the null device in place of a file written whole becomes the file; one written in
// place stays the link, and nothing goes to the device.
TEST_F(FileWriteTest, ALinkToTheNullDeviceIsReplacedOrLeftAlone) {
  const fs::path whole = folder / "whole";
  const fs::path appended = folder / "appended";
  fs::create_symlink("/dev/null", whole);
  fs::create_symlink("/dev/null", appended);
  EXPECT_TRUE(writeWholeFile(whole, "record").ok());
  EXPECT_FALSE(fs::is_symlink(whole));
  EXPECT_EQ(readRegularFile(whole).bytes, "record");
  EXPECT_EQ(appendToFile(appended, "line\n").status, FileWrite::notRegular);
  EXPECT_TRUE(fs::is_symlink(appended));
  // Opening for writing in place refuses the link in the same way as appending, even when asked to
  // truncate. It gives -1 for the descriptor, so there is nothing to close.
  auto opened = openRegularForWriting(appended, InPlace::truncate);
  EXPECT_EQ(opened.fd, -1);
  EXPECT_EQ(opened.result.status, FileWrite::notRegular);
}

TEST_F(FileWriteTest, AMissingFolderFailsWithItsReason) {
  auto written = writeWholeFile(folder / "missing-folder" / "file", "x");
  EXPECT_EQ(written.status, FileWrite::failed);
  // The missing folder is not created on the way. The result keeps the errno value, which
  // describeFileWrite turns into words.
  EXPECT_EQ(written.error, ENOENT);
  EXPECT_EQ(describeFileWrite(written), "not written (No such file or directory)");
}

}  // namespace
}  // namespace vorn::platform
