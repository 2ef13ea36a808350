#include "services/app_log.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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
  // lstat: a symbolic link in the live file's place is not followed for its size.
  if (::lstat(live.c_str(), &info) == 0 && static_cast<long long>(info.st_size) >= static_cast<long long>(rotationSize)) {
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

  int fd = ::open(live.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  std::string_view rest = line;
  while (!rest.empty()) {
    ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  ::fchmod(fd, 0600);
  ::close(fd);
}

}  // namespace vorn::services
