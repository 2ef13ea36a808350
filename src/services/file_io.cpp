#include "services/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/file_read.h"

namespace vorn::services {

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  auto read = platform::readRegularFile(file);
  if (read.status != platform::FileRead::read) return std::nullopt;
  return std::move(read.bytes);
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, mode_t mode) {
  auto fail = [&](const char* step) {
    throw std::system_error(errno, std::generic_category(), std::string(step) + " " + file.string());
  };
  std::string pattern = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) fail("cannot create a temporary file for");
  bool ok = ::fchmod(fd, mode) == 0;
  std::string_view rest = bytes;
  while (ok && !rest.empty()) {
    ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      ok = false;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  if (ok) ok = ::fsync(fd) == 0;
  int saved = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && ::rename(pattern.c_str(), file.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    ::unlink(pattern.c_str());
    errno = saved;
    fail("cannot write");
  }
}

}  // namespace vorn::services
