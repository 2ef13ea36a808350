/*
 * Exercises the notification record's text encoding and its on-disk file against real files, pipes
 * and processes in temporary folders. A sample record is saved, loaded through another object and
 * compared field by field, and malformed text must decode to nothing. Files that cannot be used
 * are either moved aside under a timestamped name or left where they are. The last case has a
 * forked child hold the lock file, with work that might block run on a second thread under a time
 * limit.
 */
#include "platform/notification_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <future>

#include <gtest/gtest.h>

#include "runtime/log.h"

namespace vorn::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each case gets its own folder, removed with everything in it when the case ends, including after
// an early return from a failed ASSERT.
struct TempFolder {
  fs::path path;
  TempFolder() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // rather than a literal.
    std::string pattern = (fs::temp_directory_path() / "vorn-record-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the whole run.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The two entries differ on purpose. The banner has a server id and a posting time but no
// scheduled time, while the backstop has a scheduled time and keeps the defaults for the other
// two. Between them they use the three kinds of user-info value: string, 64-bit integer and list
// of strings.
NotificationRecord sample() {
  NotificationEntry banner;
  banner.request.identifier = "vorn-reminder-r1";
  banner.request.category = "vorn-reminder-check.0123456789ab";
  banner.request.thread = "vorn-reminder.check";
  // These values strain the encoding: a negative integer, and a string with quotes, a backslash, a
  // newline, a control byte and a non-ASCII letter.
  banner.request.userInfo = {{"vorn_reminder", std::string("banner")},
                             {"fire_at", std::int64_t{-5}},
                             {"message_name", std::string("Ana \"the\" \\ \n\x01 Zoë")}};
  // Above 2'147'483'647, so the id would not survive a trip through a signed 32-bit integer.
  banner.serverId = 4'000'000'000u;
  // The odd 123 ms shows up any rounding of the posting time to whole seconds.
  banner.postedAt = std::chrono::system_clock::time_point(1'700'000'000'123ms);
  NotificationEntry backstop;
  backstop.request.identifier = "vorn-reminder-backstop-r1";
  backstop.request.title = "Call Ana";
  backstop.request.body = "Today, 5 pm";
  backstop.request.sound = false;
  backstop.request.interruption = NotificationInterruption::passive;
  backstop.request.userInfo = {{"reminder_ids", std::vector<std::string>{"a", "b"}}};
  backstop.request.at = std::chrono::sys_seconds(1'700'000'180s);
  return {"0123abcd", ":1.42", {banner}, {backstop}};
}

// Uses EXPECT throughout, so one run reports every field that differs. A field added to the entry
// needs a line here, or its loss in a round trip goes unnoticed.
void expectSame(const NotificationEntry& a, const NotificationEntry& b) {
  EXPECT_EQ(a.request.identifier, b.request.identifier);
  EXPECT_EQ(a.request.title, b.request.title);
  EXPECT_EQ(a.request.body, b.request.body);
  EXPECT_EQ(a.request.sound, b.request.sound);
  EXPECT_EQ(a.request.interruption, b.request.interruption);
  EXPECT_EQ(a.request.category, b.request.category);
  EXPECT_EQ(a.request.thread, b.request.thread);
  EXPECT_EQ(a.request.userInfo, b.request.userInfo);
  EXPECT_EQ(a.request.at, b.request.at);
  EXPECT_EQ(a.serverId, b.serverId);
  EXPECT_EQ(a.postedAt, b.postedAt);
}

TEST(NotificationRecordTest, SavedRecordReadsBackWholeAndOwnerOnly) {
  TempFolder folder;
  // The "support" folder does not exist yet, so save has to create it.
  NotificationRecordFile file(folder.path / "support" / "notification-center.json");
  ASSERT_TRUE(file.save(sample()));
  struct stat info {};
  ASSERT_EQ(::stat(file.path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A second object does the loading, so the result comes from the disk and not from anything the
  // first one remembers.
  NotificationRecord back = NotificationRecordFile(file.path()).load();
  EXPECT_EQ(back.busId, "0123abcd");
  EXPECT_EQ(back.server, ":1.42");
  ASSERT_EQ(back.shown.size(), 1u);
  ASSERT_EQ(back.scheduled.size(), 1u);
  expectSame(back.shown[0], sample().shown[0]);
  expectSame(back.scheduled[0], sample().scheduled[0]);
}

TEST(NotificationRecordTest, BadRecordsDecodeToNothing) {
  const std::string good = encodeNotificationRecord(sample());
  // Shows that the decoder accepts the sample, without which the rejections below would prove
  // little.
  ASSERT_TRUE(decodeNotificationRecord(good));
  const char* bad[] = {
      "",
      "[]",
      "{\"version\":2,\"busId\":\"\",\"server\":\"\",\"shown\":[],\"scheduled\":[]}",
      "{\"version\":1,\"busId\":\"\",\"server\":\"\",\"shown\":[]}",
      // a shown entry without a server id, a scheduled one without a time
      "{\"version\":1,\"busId\":\"\",\"server\":\"\",\"scheduled\":[],\"shown\":[{\"identifier\":\"x\",\"serverId\":0,"
      "\"postedAt\":0,\"title\":\"\",\"body\":\"\",\"sound\":true,\"active\":true,\"category\":\"\",\"thread\":\"\","
      "\"userInfo\":{}}]}",
      "{\"version\":1,\"busId\":\"\",\"server\":\"\",\"shown\":[],\"scheduled\":[{\"identifier\":\"x\",\"serverId\":0,"
      "\"postedAt\":0,\"title\":\"\",\"body\":\"\",\"sound\":true,\"active\":true,\"category\":\"\",\"thread\":\"\","
      "\"userInfo\":{}}]}",
      // a server id beyond 32 bits, a user-info value of another type
      "{\"version\":1,\"busId\":\"\",\"server\":\"\",\"scheduled\":[],\"shown\":[{\"identifier\":\"x\",\"serverId\":"
      "4294967296,\"postedAt\":0,\"title\":\"\",\"body\":\"\",\"sound\":true,\"active\":true,\"category\":\"\","
      "\"thread\":\"\",\"userInfo\":{}}]}",
      "{\"version\":1,\"busId\":\"\",\"server\":\"\",\"scheduled\":[],\"shown\":[{\"identifier\":\"x\",\"serverId\":1,"
      "\"postedAt\":0,\"title\":\"\",\"body\":\"\",\"sound\":true,\"active\":true,\"category\":\"\",\"thread\":\"\","
      "\"userInfo\":{\"k\":true}}]}",
  };
  for (const char* text : bad) EXPECT_FALSE(decodeNotificationRecord(text)) << text;
  // Half of a valid record stands for a file cut short; it must be refused whole, not decoded in
  // part.
  EXPECT_FALSE(decodeNotificationRecord(good.substr(0, good.size() / 2)));
}

TEST(NotificationRecordTest, AnUnreadableFileIsSetAsideAndTheRecordStartsEmpty) {
  TempFolder folder;
  fs::path path = folder.path / "notification-center.json";
  // The temporary stream closes at the end of the statement, so the text is on disk before load
  // runs.
  std::ofstream(path) << "{not json";
  // The injected clock fixes the name of the set-aside file: 1'700'000'000 seconds after the epoch
  // is 2023-11-14 22:13:20 UTC, giving the suffix 20231114T221320Z.
  NotificationRecordFile file(path, [] { return std::chrono::system_clock::time_point(1'700'000'000s); });
  NotificationRecord record = file.load();
  EXPECT_TRUE(record.shown.empty());
  EXPECT_TRUE(record.scheduled.empty());
  EXPECT_FALSE(fs::exists(path));
  fs::path aside = folder.path / "notification-center.json.unreadable-20231114T221320Z";
  ASSERT_TRUE(fs::exists(aside));
  std::ifstream in(aside);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "{not json");
  // No file at all is simply empty.
  EXPECT_TRUE(NotificationRecordFile(folder.path / "none.json").load().shown.empty());
}

TEST(NotificationRecordTest, AFIFOOrFolderInItsPlaceIsLeftAloneAndAnOversizedFileSetAside) {
  TempFolder folder;
  fs::path path = folder.path / "notification-center.json";
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
    fs::remove_all(path);
    if (fifo) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      fs::create_directory(path);
    }
    NotificationRecordFile file(path);
    // A plain open of a FIFO for reading waits for a writer, so load runs on its own thread where
    // a hang can be noticed.
    auto loaded = std::async(std::launch::async, [&] { return file.load(); });
    // On a timeout, briefly opening the write end frees a reader stuck in open. Without that, the
    // future's destructor would join the blocked thread and hang the case.
    if (loaded.wait_for(60s) != std::future_status::ready) {
      ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
      FAIL() << "loading the record blocked";
    }
    EXPECT_TRUE(loaded.get().shown.empty());
    EXPECT_FALSE(file.save(sample()));
    EXPECT_EQ(fs::symlink_status(path).type(), fifo ? fs::file_type::fifo : fs::file_type::directory);
  }

  fs::remove_all(path);
  // Braces matter here: with parentheses this would declare a new variable named path instead of
  // creating the file.
  std::ofstream{path};
  fs::resize_file(path, 100u << 20);
  NotificationRecordFile file(path, [] { return std::chrono::system_clock::time_point(1'700'000'000s); });
  EXPECT_TRUE(file.load().shown.empty());
  // The full 104'857'600 bytes are still there, so the file was moved and not truncated.
  EXPECT_EQ(fs::file_size(folder.path / "notification-center.json.unreadable-20231114T221320Z"), 100u << 20);
  EXPECT_TRUE(file.save(sample()));
  EXPECT_EQ(file.load().shown.size(), sample().shown.size());
}

// Another process holding a file's flock until it is let go (or the test ends).
struct HeldLock {
  pid_t pid = -1;
  int release = -1;
  // Two pipes link parent and child: the child writes one byte to "held" once it has the lock,
  // then waits on "go" until the parent closes its end. The constructor therefore returns with the
  // lock taken or with held() false.
  explicit HeldLock(const fs::path& file) {
    int held[2], go[2];
    if (::pipe(held) != 0 || ::pipe(go) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::close(held[0]);
      ::close(go[1]);
      const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      // The child leaves through _exit, so it never runs the test program's exit handlers or
      // flushes its copied buffers.
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
      char byte = 1;
      if (::write(held[1], &byte, 1) != 1) ::_exit(1);
      // Nothing is ever written to this pipe; the read ends at end of file. That also happens if
      // the parent dies, so the lock cannot outlive the run.
      while (::read(go[0], &byte, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(held[1]);
    ::close(go[0]);
    release = go[1];
    char byte = 0;
    // If the child failed, its exit closed the last write end, so the read returns 0 and the child
    // is reaped here.
    if (::read(held[0], &byte, 1) != 1) letGo();
    ::close(held[0]);
  }
  bool held() const { return pid > 0; }
  // Closing the pipe must come before waitpid, because the child exits only on end of file. Once
  // this returns the child is gone and its lock with it. The exchanges make a second call, such as
  // the destructor's, do nothing.
  void letGo() {
    if (release >= 0) ::close(std::exchange(release, -1));
    if (pid > 0) ::waitpid(std::exchange(pid, -1), nullptr, 0);
  }
  ~HeldLock() { letGo(); }
};

// Counts entries, not occurrences: an entry holding the words twice adds one.
std::size_t linesWith(const log::MemorySink& sink, std::string_view words) {
  std::size_t count = 0;
  for (const auto& entry : sink.entries()) count += entry.message.find(words) != std::string::npos;
  return count;
}

// Another process holding the record's lock is never waited for: the record is read without the
// lock, a change is kept (the latest one) and written once the lock is free; one still kept as the
// file goes away is named in one log line.
TEST(NotificationRecordTest, ALockHeldByAnotherProcessIsNeverWaitedFor) {
  TempFolder folder;
  const fs::path path = folder.path / "notification-center.json";
  const fs::path lock = folder.path / "notification-center.json.lock";
  ASSERT_TRUE(NotificationRecordFile(path).save(sample()));
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);
  // A pointer, because the helper below is defined before either holder exists and must release
  // whichever is current.
  HeldLock* holding = nullptr;
  // A wait for the lock fails the case, and letting the lock go ends it.
  auto bounded = [&](auto work) {
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(60s) != std::future_status::ready) {
      // ADD_FAILURE rather than FAIL, which returns without a value and cannot be used in a lambda
      // that returns one.
      ADD_FAILURE() << "waited for the lock";
      if (holding) holding->letGo();
    }
    return done.get();
  };
  auto onDisk = [&] { return NotificationRecordFile(path).load(); };

  // Declared before the holder, so on an early return the holder is destroyed first and the lock
  // is free by the time this object goes.
  auto file = std::make_unique<NotificationRecordFile>(path);
  HeldLock holder(lock);
  ASSERT_TRUE(holder.held());
  holding = &holder;
  const NotificationRecord read = bounded([&] { return file->load(); });
  EXPECT_EQ(read.busId, "0123abcd");
  ASSERT_EQ(read.scheduled.size(), 1u);
  EXPECT_EQ(linesWith(*sink, lock.string() + " is held by another process"), 1u);

  NotificationRecord changed = read;
  changed.busId = "first change";
  // False means not on disk yet; the change itself is kept, as pending() shows below.
  EXPECT_FALSE(bounded([&] { return file->save(changed); }));
  changed.busId = "second change";
  EXPECT_FALSE(bounded([&] { return file->save(changed); }));
  EXPECT_TRUE(file->pending());
  EXPECT_FALSE(file->flush());
  // Two saves and a failed flush still give a single line.
  EXPECT_EQ(linesWith(*sink, "keeping the notification record's change"), 1u);
  EXPECT_EQ(bounded(onDisk).busId, "0123abcd") << "written under another's lock";

  holder.letGo();
  EXPECT_TRUE(file->flush());
  EXPECT_FALSE(file->pending());
  const NotificationRecord written = onDisk();
  EXPECT_EQ(written.busId, "second change");
  ASSERT_EQ(written.scheduled.size(), 1u);
  expectSame(written.scheduled[0], sample().scheduled[0]);

  // Still held as the file goes: not written, and said once.
  HeldLock again(lock);
  ASSERT_TRUE(again.held());
  holding = &again;
  changed.busId = "never written";
  EXPECT_FALSE(file->save(changed));
  bounded([&] {
    file.reset();
    return true;
  });
  EXPECT_EQ(linesWith(*sink, "last change was not written to " + path.string()), 1u);
  again.letGo();
  // Freeing the lock afterwards writes nothing: the kept change went away with its object.
  EXPECT_EQ(onDisk().busId, "second change");
}

}  // namespace
}  // namespace vorn::platform
