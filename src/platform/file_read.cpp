/*
 * Reads regular files into memory under a size limit and moves or copies contents aside without
 * replacing an existing file. Both public readers go through readRegular, which examines the path,
 * opens it, examines the opened file again and then reads in chunks. setAside tries numbered names
 * until one is free, either moving the file or writing a copy with writeAll. Fd holds the
 * descriptors, so early returns close them.
 */
#include "platform/file_read.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn::platform {
namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Gives up ownership so that the caller can close the descriptor itself and see the result,
  // which the destructor drops.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

}  // namespace

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

namespace {

FileBytes readRegular(const std::filesystem::path& file, std::size_t limit, bool headOnly) {
  FileBytes out;
  struct stat info {};
  // Examined before opening, since merely opening a device can have effects of its own.
  if (::stat(file.c_str(), &info) != 0) {
    out.error = errno;
    out.status = errno == ENOENT || errno == ENOTDIR ? FileRead::missing : FileRead::failed;
    return out;
  }
  if (!S_ISREG(info.st_mode)) {
    out.status = FileRead::notRegular;
    return out;
  }
  Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    out.error = errno;
    out.status = errno == ENOENT || errno == ENOTDIR ? FileRead::missing : FileRead::failed;
    return out;
  }
  // Fills info again from the open file, so the size used below belongs to what will be read.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    out.status = FileRead::notRegular;
    return out;
  }
  if (!headOnly && static_cast<std::uintmax_t>(info.st_size) > limit) {
    out.status = FileRead::tooLarge;
    return out;
  }
  std::string bytes;
  bytes.reserve(std::min(limit, static_cast<std::size_t>(info.st_size)));
  char chunk[1 << 16];
  for (;;) {
    // A head read asks for no more than is left: for 100000 bytes that is at most 65536, then
    // 34464 after a full chunk, then 0, which ends it. A whole read asks for a full chunk even at
    // the limit, so that a surplus byte shows up and is reported as tooLarge.
    const std::size_t want = headOnly ? std::min(sizeof chunk, limit - bytes.size()) : sizeof chunk;
    if (want == 0) break;
    const ssize_t n = ::read(fd.get(), chunk, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.error = errno;
      out.status = FileRead::failed;
      return out;
    }
    if (n == 0) break;
    // A file still growing while it is read.
    if (bytes.size() + static_cast<std::size_t>(n) > limit) {
      out.status = FileRead::tooLarge;
      return out;
    }
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  // The bytes are handed over here, after the last read, so the failing returns above leave
  // out.bytes empty.
  out.status = FileRead::read;
  out.bytes = std::move(bytes);
  return out;
}

}  // namespace

FileBytes readRegularFile(const std::filesystem::path& file, std::size_t limit) { return readRegular(file, limit, false); }

FileBytes readRegularFileHead(const std::filesystem::path& file, std::size_t count) {
  return readRegular(file, count, true);
}

std::string describeFileRead(const FileBytes& result) {
  switch (result.status) {
    case FileRead::read: return "read";
    case FileRead::missing: return "missing";
    case FileRead::notRegular: return "not a regular file";
    case FileRead::tooLarge: return "larger than " + std::to_string(kFileReadLimit >> 20) + " MiB";
    case FileRead::failed:
      return std::string("unreadable (") + (result.error ? std::strerror(result.error) : "read failed") + ")";
  }
  return "unreadable";
}

std::optional<std::filesystem::path> setAside(const std::filesystem::path& file,
                                              const std::function<std::filesystem::path(int)>& name,
                                              const std::optional<std::string>& copyOf) {
  for (int n = 1; n <= 1000; ++n) {
    const auto aside = name(n);
    if (copyOf) {
      // O_EXCL makes the open fail on a name already taken, and the loop then tries the next
      // number.
      Fd fd(::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
      if (fd.get() < 0) {
        if (errno == EEXIST) continue;
        return std::nullopt;
      }
      bool ok = writeAll(fd.get(), *copyOf) && ::fsync(fd.get()) == 0;
      // The close comes first in the expression so that it runs even after a failed write. Its own
      // failure counts too, because some file systems report a write error only then.
      ok = ::close(fd.release()) == 0 && ok;
      if (!ok) {
        ::unlink(aside.c_str());
        return std::nullopt;
      }
      return aside;
    }
    // Checking the target name and renaming are one step here, so a file created there in the
    // meantime is not replaced.
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
    // A file system without the no-replace rename: a hard link never replaces either.
    if (::link(file.c_str(), aside.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    ::unlink(file.c_str());
    return aside;
  }
  return std::nullopt;
}

}  // namespace vorn::platform
