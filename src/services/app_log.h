#pragma once
// The app log: the supervisors' operational journal, <support>/logs/vorn-app.log with one
// previous generation vorn-app.log.1. One line per call:
//   2025-03-04T17:05:09Z [watchdog:com.vorn.Vorn.backend] message
//
//   AppLogWriter appLog(platform::logsFolder(env), [&clock] { return clock.wallNow(); });
//   appLog.write("restart requested", "wake");
//
// Every call resolves, rotates (a live file of 1,000,000 bytes or more moves to .1 before the
// line), appends and closes; nothing is buffered. The folder is kept at 0700 and the files at
// 0600. The live file is appended to through platform::appendToFile: never through a symbolic
// link, and only when it is a regular file (a FIFO or folder there is left alone, named once in
// the log, and the lines are lost), so a line never replaces what the file holds nor waits.
// Writing never fails its caller: a failing step is skipped.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace vorn::services {

class AppLogWriter {
 public:
  using Now = std::function<std::chrono::system_clock::time_point()>;
  static constexpr std::uintmax_t rotationSize = 1'000'000;

  AppLogWriter(std::filesystem::path folder, Now now);

  void write(std::string_view message, std::string_view tag) const;

  std::filesystem::path liveFile() const { return folder_ / "vorn-app.log"; }
  std::filesystem::path previousFile() const { return folder_ / "vorn-app.log.1"; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  Now now_;
};

}  // namespace vorn::services
