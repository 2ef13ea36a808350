#include "services/app_log.h"

#include <string>
#include <sys/stat.h>
#include <system_error>

#include "platform/file_write.h"
#include "services/iso_time.h"

namespace vorn::services {

AppLogWriter::AppLogWriter(std::filesystem::path folder, Now now) : folder_(std::move(folder)), now_(std::move(now)) {}

void AppLogWriter::write(std::string_view message, std::string_view tag) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  ::chmod(folder_.c_str(), 0700);

  fs::path live = liveFile();
  fs::path previous = previousFile();
  struct stat info {};
  // lstat: only a regular file in the live file's place is moved aside, never a link or a FIFO.
  if (::lstat(live.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<long long>(info.st_size) >= static_cast<long long>(rotationSize)) {
    fs::remove(previous, ec);
    fs::rename(live, previous, ec);
    ::chmod(previous.c_str(), 0600);
  }

  std::string line = isoUTC(now_());
  line += " [";
  line += tag;
  line += "] ";
  line += message;
  line += '\n';

  // Appended in place, never through a link; anything but a regular file there is left alone
  // (logged once) and the line is lost.
  platform::appendToFile(live, line, 0600);
}

}  // namespace vorn::services
