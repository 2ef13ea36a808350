/*
 * Checks reading from names where something other than a plain file may stand. readRegularFile
 * takes a whole file up to kFileReadLimit, readRegularFileHead takes the first bytes of a file of
 * any size, and both report a status beside the bytes. setAside then puts content away under the
 * first free numbered name. Reads that might hang go through readWithin, which runs them on a
 * second thread.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>

#include <gtest/gtest.h>

namespace vorn::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test works in a fresh folder. The constructor only chooses the names file and fifo; a test
// creates what it needs there.
struct FileReadTest : ::testing::Test {
  fs::path root;
  fs::path file;
  fs::path fifo;
  FileReadTest() {
    // mkdtemp writes the chosen name over the X characters in place, so it needs a string it can
    // change.
    std::string pattern = (fs::temp_directory_path() / "vorn-read-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    file = root / "record.json";
    fifo = root / "fifo";
  }
  ~FileReadTest() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root, ec);
  }
  // Reads on another thread, so that a read that blocks fails the case instead of hanging it.
  FileBytes readWithin(const std::function<FileBytes()>& read) {
    auto result = std::async(std::launch::async, read);
    // A reader waiting on a FIFO is released when a writer opens it and closes it again. Without
    // that, get below would wait for ever. O_NONBLOCK keeps this thread from getting stuck in its
    // own open.
    if (result.wait_for(60s) != std::future_status::ready) {
      ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK));
      ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
      ADD_FAILURE() << "the read blocked";
    }
    return result.get();
  }
};

TEST_F(FileReadTest, OnlyARegularFileWithinTheLimitIsReadAndNothingBlocks) {
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto regular = root / "regular.json";
  { std::ofstream(regular) << "{}"; }
  struct Case {
    const char* name;
    std::function<void()> make;
    FileRead status;
    std::string bytes;
  };
  // A link is judged by its target: to a regular file it is read, to a FIFO or device it is
  // refused, and a dangling one counts as missing. A file of exactly the limit is still read; one
  // byte more is tooLarge.
  const Case cases[] = {
      {"nothing there", [] {}, FileRead::missing, ""},
      {"a regular file", [&] { std::ofstream(file) << "[1]"; }, FileRead::read, "[1]"},
      {"an empty file", [&] { std::ofstream{file}; }, FileRead::read, ""},
      {"a link to a regular file", [&] { fs::create_symlink(regular, file); }, FileRead::read, "{}"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, FileRead::notRegular, ""},
      {"a link to a FIFO", [&] { fs::create_symlink(fifo, file); }, FileRead::notRegular, ""},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", file); }, FileRead::notRegular, ""},
      {"a folder", [&] { fs::create_directory(file); }, FileRead::notRegular, ""},
      {"a dangling link", [&] { fs::create_symlink(root / "gone", file); }, FileRead::missing, ""},
      // Sparse: over the limit without taking the disk.
      {"a file over the limit", [&] { std::ofstream{file}; fs::resize_file(file, kFileReadLimit + 1); },
       FileRead::tooLarge, ""},
      {"a file at the limit", [&] { std::ofstream{file}; fs::resize_file(file, kFileReadLimit); }, FileRead::read,
       std::string(kFileReadLimit, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // On a link this deletes the link and not its target, so regular and fifo last through all the
    // cases.
    fs::remove_all(file);
    c.make();
    auto result = readWithin([&] { return readRegularFile(file); });
    EXPECT_EQ(result.status, c.status);
    // Compared inside EXPECT_TRUE so that a mismatch prints a length and not the whole content,
    // which can be as large as the limit.
    EXPECT_TRUE(result.bytes == c.bytes) << result.bytes.size() << " bytes";
    if (c.status == FileRead::notRegular) {
      EXPECT_TRUE(fs::exists(fs::symlink_status(file)));  // left in place
    }
  }
}

TEST_F(FileReadTest, AHeadIsReadFromAFileOfAnySizeButNeverFromAFIFO) {
  { std::ofstream(file) << "0123456789"; }
  // Growing the file keeps the ten bytes at its start. The new size is 2 to the power of 32, which
  // a 32-bit count would hold as 0.
  fs::resize_file(file, std::uintmax_t{1} << 32);  // 4 GiB, sparse
  auto head = readWithin([&] { return readRegularFileHead(file, 4); });
  EXPECT_EQ(head.status, FileRead::read);
  EXPECT_EQ(head.bytes, "0123");

  fs::remove(file);
  { std::ofstream(file) << "ab"; }
  // A file shorter than the head asked for gives just what it has.
  EXPECT_EQ(readRegularFileHead(file, 64).bytes, "ab");

  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(readWithin([&] { return readRegularFileHead(file, 64); }).status, FileRead::notRegular);
}

TEST_F(FileReadTest, AnUnreadableFileSaysWhy) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  { std::ofstream(file) << "secret"; }
  fs::permissions(file, fs::perms::none);
  auto result = readRegularFile(file);
  EXPECT_EQ(result.status, FileRead::failed);
  EXPECT_EQ(describeFileRead(result), "unreadable (Permission denied)");
}

TEST_F(FileReadTest, SetAsideNeverReplacesAnEarlierFile) {
  // setAside asks for names by number, starting at 1, until it finds one that is free.
  auto name = [&](int n) { return root / ("kept-" + std::to_string(n)); };
  { std::ofstream(file) << "first"; }
  EXPECT_EQ(setAside(file, name), name(1));
  EXPECT_FALSE(fs::exists(file));
  { std::ofstream(file) << "second"; }
  EXPECT_EQ(setAside(file, name), name(2));
  // The call before moved file away, so the content is passed in and written to the new name.
  EXPECT_EQ(setAside(file, name, std::string("third")), name(3));  // a copy: nothing to move
  auto read = [](const fs::path& p) { return readRegularFile(p).bytes; };
  EXPECT_EQ(read(name(1)), "first");
  EXPECT_EQ(read(name(2)), "second");
  EXPECT_EQ(read(name(3)), "third");
  // The written copy is open to its owner alone, mode 0600.
  EXPECT_EQ(fs::status(name(3)).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace vorn::platform
