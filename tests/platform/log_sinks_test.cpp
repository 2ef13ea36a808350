/*
 * Checks how log entries are spread over several sinks, which sinks the standard setup picks, and
 * how levels map to journal priorities. Memory sinks capture what was written, and a temporary
 * socket stands in for the journal's.
 */
#include "platform/log_sinks.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/linux/journal_sink.h"
#include "platform/linux/standard_log_sinks.h"

namespace vorn::platform {
namespace {

TEST(LogSinks, TeeWritesEveryEntryToEachSinkInOrder) {
  auto first = std::make_shared<log::MemorySink>();
  auto second = std::make_shared<log::MemorySink>();
  // The null sink is dropped, so two of the three remain.
  TeeSink tee({first, nullptr, second});
  EXPECT_EQ(tee.sinks().size(), 2u);

  {
    // The tee receives log output only inside this block; the entries are read after it ends.
    log::ScopedLogSink scoped(std::make_shared<TeeSink>(std::vector<std::shared_ptr<log::Sink>>{first, second}));
    log::Logger("com.vorn.app", "native").error("skipped an element");
    log::systemLog("Vorn: started");
  }
  for (const auto& sink : {first, second}) {
    auto entries = sink->entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].subsystem, "com.vorn.app");
    EXPECT_EQ(entries[0].category, "native");
    EXPECT_EQ(entries[0].level, log::Level::error);
    EXPECT_EQ(entries[1].message, "Vorn: started");
    // systemLog takes no subsystem, and its entry carries an empty one.
    EXPECT_TRUE(entries[1].subsystem.empty());
  }
}

TEST(LogSinks, TheJournalIsUsedOnlyWhenItsSocketExists) {
  EXPECT_NE(dynamic_cast<log::StderrSink*>(makeStandardLogSink(false).get()), nullptr);
  auto both = std::dynamic_pointer_cast<TeeSink>(makeStandardLogSink(true));
  ASSERT_TRUE(both);
  // The order is fixed too: standard error first, the journal second.
  ASSERT_EQ(both->sinks().size(), 2u);
  EXPECT_NE(dynamic_cast<log::StderrSink*>(both->sinks()[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<JournalSink*>(both->sinks()[1].get()), nullptr);

  char folder[] = "/tmp/vorn-journal-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  auto socketPath = std::filesystem::path(folder) / "socket";
  // The folder exists but nothing is bound at the path yet.
  EXPECT_FALSE(journalRunning(socketPath));
  { std::ofstream(std::filesystem::path(folder) / "plain") << "x"; }
  EXPECT_FALSE(journalRunning(std::filesystem::path(folder) / "plain"));  // not a socket

  int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  // Binding is what creates the socket file that journalRunning looks for.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_TRUE(journalRunning(socketPath));
  ::close(fd);
  // Closing the descriptor leaves the socket file behind, so it is removed with the folder.
  std::filesystem::remove_all(folder);
}

TEST(LogSinks, JournalPrioritiesFollowSyslog) {
  EXPECT_EQ(JournalSink::priority(log::Level::debug), 7);
  EXPECT_EQ(JournalSink::priority(log::Level::info), 6);
  EXPECT_EQ(JournalSink::priority(log::Level::notice), 5);
  // Syslog numbers fall as severity rises; 4, its warning, is skipped between notice and error.
  EXPECT_EQ(JournalSink::priority(log::Level::error), 3);
  EXPECT_EQ(JournalSink::priority(log::Level::fault), 2);
  // Without a journal the write goes nowhere and must not fail.
  JournalSink().write({log::Level::info, "com.vorn.app", "native", "line\nwith a break"});
}

}  // namespace
}  // namespace vorn::platform
