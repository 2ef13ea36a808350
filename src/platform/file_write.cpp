#include "platform/file_write.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_read.h"
#include "runtime/log.h"

namespace vorn::platform {
namespace {

namespace fs = std::filesystem;

std::string_view kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a regular file";
}

// One log line for each name found taken by something that is no regular file.
FileWritten leftInPlace(const fs::path& file, std::string_view kind) {
  static std::mutex mutex;
  static std::set<std::string> told;
  bool tell = false;
  {
    std::lock_guard lock(mutex);
    tell = told.insert(file.string()).second;
  }
  if (tell) {
    static const log::Logger logger("com.vorn.app", "files");
    logger.error(file.string() + " is " + std::string(kind) + ", not a regular file: left in place, not written");
  }
  return {.status = FileWrite::notRegular, .error = 0};
}

FileWritten failed(int error) { return {.status = FileWrite::failed, .error = error}; }

// What stands at the name, when it is neither missing nor a regular file (nor, when a link may
// be replaced, a symbolic link).
const char* obstacle(const fs::path& file, bool linkReplaced) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) return nullptr;
  if (S_ISREG(info.st_mode) || (linkReplaced && S_ISLNK(info.st_mode))) return nullptr;
  return kindOf(info.st_mode).data();
}

}  // namespace

FileWritten writeWholeFile(const fs::path& file, std::string_view bytes, mode_t mode) {
  if (const char* kind = obstacle(file, /*linkReplaced=*/true)) return leftInPlace(file, kind);
  std::string temporary = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  // A fresh name, created exclusively (mkostemp opens with O_CREAT | O_EXCL).
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return failed(errno);
  bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (ok) return {};
  ::unlink(temporary.c_str());
  // Something that is no regular file took the name meanwhile (a directory refuses the rename).
  if (const char* kind = obstacle(file, /*linkReplaced=*/true)) return leftInPlace(file, kind);
  return failed(error);
}

OpenedFile openRegularForWriting(const fs::path& file, InPlace how, mode_t mode) {
  if (const char* kind = obstacle(file, /*linkReplaced=*/false)) return {.result = leftInPlace(file, kind)};
  int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  if (how == InPlace::append) flags |= O_APPEND;
  const int fd = ::open(file.c_str(), flags, mode);
  if (fd < 0) {
    const int error = errno;
    // Taken meanwhile: a link (ELOOP), a FIFO nobody reads (ENXIO), a directory (EISDIR).
    if (const char* kind = obstacle(file, /*linkReplaced=*/false)) return {.result = leftInPlace(file, kind)};
    return {.result = failed(error)};
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const auto kind = kindOf(info.st_mode);
    ::close(fd);
    return {.result = leftInPlace(file, kind)};
  }
  const int status = ::fcntl(fd, F_GETFL);
  bool ok = status >= 0 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0 && ::fchmod(fd, mode) == 0;
  if (ok && how == InPlace::truncate) ok = ::ftruncate(fd, 0) == 0;
  if (!ok) {
    const int error = errno;
    ::close(fd);
    return {.result = failed(error)};
  }
  return {.result = {}, .fd = fd};
}

FileWritten appendToFile(const fs::path& file, std::string_view bytes, mode_t mode) {
  auto opened = openRegularForWriting(file, InPlace::append, mode);
  if (opened.fd < 0) return opened.result;
  bool ok = writeAll(opened.fd, bytes);
  int error = ok ? 0 : errno;
  if (::close(opened.fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  return ok ? FileWritten{} : failed(error);
}

std::string describeFileWrite(const FileWritten& result) {
  switch (result.status) {
    case FileWrite::written: return "written";
    case FileWrite::notRegular: return "not a regular file";
    case FileWrite::failed:
      return std::string("not written (") + (result.error ? std::strerror(result.error) : "write failed") + ")";
  }
  return "not written";
}

}  // namespace vorn::platform
