#include "platform/media_places.h"
#include "platform/file_read.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <fstream>
#include <system_error>

#include "platform/paths.h"

namespace vorn::platform {

namespace {

constexpr std::size_t kNameBytes = 255;

// Closes a descriptor when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd& operator=(Fd&&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

[[noreturn]] void fail(const std::string& step) { throw MediaFileError::fromErrno(errno, step); }

std::filesystem::path absoluteOr(const std::optional<std::string>& value, const std::filesystem::path& fallback) {
  if (value && !value->empty()) {
    std::filesystem::path path(*value);
    if (path.is_absolute()) return path;
  }
  return fallback;
}

// XDG_DOWNLOAD_DIR="$HOME/Downloads" in user-dirs.dirs.
std::optional<std::filesystem::path> userDirsDownload(const std::filesystem::path& file, const std::filesystem::path& home) {
  std::istringstream in(readRegularFile(file).bytes);
  std::string line;
  while (std::getline(in, line)) {
    constexpr std::string_view key = "XDG_DOWNLOAD_DIR=";
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      std::string rest = value.substr(5);
      if (!rest.empty() && rest.front() != '/') continue;
      if (rest.find_first_not_of('/') == std::string::npos) continue;  // the home folder itself
      return home / std::filesystem::path(rest).relative_path();
    }
    if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
  }
  return std::nullopt;
}

// The folder as a descriptor, with its owner and type checked when it must be private.
Fd openFolder(const std::filesystem::path& folder, bool isPrivate) {
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (isPrivate ? O_NOFOLLOW : 0);
  Fd dir(::open(folder.c_str(), flags));
  if (dir.get() < 0) fail("open folder " + folder.string());
  if (isPrivate) {
    struct stat st {};
    if (::fstat(dir.get(), &st) != 0) fail("check folder");
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
      throw MediaFileError(MediaFileError::Kind::unsafe, EPERM, "not the user's own folder: " + folder.string());
    }
    if ((st.st_mode & 07777) != 0700 && ::fchmod(dir.get(), 0700) != 0) fail("make folder private");
  }
  return dir;
}

bool sameBytes(int dir, const std::string& name, std::string_view bytes) {
  Fd fd(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return false;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) != bytes.size()) {
    return false;
  }
  std::string buffer(64 * 1024, '\0');
  std::size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t got = ::read(fd.get(), buffer.data(), std::min(buffer.size(), bytes.size() - at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    if (bytes.substr(at, static_cast<std::size_t>(got)) != std::string_view(buffer.data(), static_cast<std::size_t>(got))) {
      return false;
    }
    at += static_cast<std::size_t>(got);
  }
  char extra = 0;
  return ::read(fd.get(), &extra, 1) == 0;
}

// The text cut to at most `limit` bytes, at a character boundary.
std::string cutUTF8(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string candidate(const std::string& base, const std::string& extension, int n) {
  std::string tail;
  if (n != 1) {
    tail += ' ';
    tail += std::to_string(n);
  }
  if (!extension.empty()) {
    tail += '.';
    tail += extension;
  }
  if (n == 1 && extension.empty()) return cutUTF8(base, kNameBytes);
  if (tail.size() >= kNameBytes) return cutUTF8(base + tail, kNameBytes);
  return cutUTF8(base, kNameBytes - tail.size()) + tail;
}

}  // namespace

MediaFileError MediaFileError::fromErrno(int error, const std::string& step) {
  Kind kind = Kind::other;
  switch (error) {
    case EACCES:
    case EPERM:
      kind = Kind::noPermission;
      break;
    case EROFS:
      kind = Kind::readOnly;
      break;
    case ENOSPC:
    case EDQUOT:
      kind = Kind::outOfSpace;
      break;
    case EEXIST:
      kind = Kind::exists;
      break;
    case ELOOP:
    case ENOTDIR:
      kind = Kind::unsafe;
      break;
    default:
      break;
  }
  return MediaFileError(kind, error, step + ": " + std::strerror(error));
}

std::filesystem::path downloadsFolder(const EnvironmentLookup& env) {
  const auto home = homeFolder(env);
  if (auto value = env("XDG_DOWNLOAD_DIR"); value && !value->empty() && std::filesystem::path(*value).is_absolute()) {
    return *value;
  }
  const auto config = absoluteOr(env("XDG_CONFIG_HOME"), home / ".config");
  if (auto found = userDirsDownload(config / "user-dirs.dirs", home)) return *found;
  return home / "Downloads";
}

std::filesystem::path privateMediaRoot(const EnvironmentLookup& env) {
  if (auto runtime = env("XDG_RUNTIME_DIR"); runtime && !runtime->empty() && std::filesystem::path(*runtime).is_absolute()) {
    return std::filesystem::path(*runtime) / "Vorn";
  }
  return absoluteOr(env("XDG_CACHE_HOME"), homeFolder(env) / ".cache") / "Vorn";
}

MediaPlaces demoMediaPlaces(const EnvironmentLookup& env) {
  const auto root = privateMediaRoot(env) / "Vorn Demo Media";
  auto nothing = [](const std::filesystem::path&) {};
  return MediaPlaces{root / "Downloads", root / "Opened", nothing, nothing, nothing};
}

void ensureFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw MediaFileError::fromErrno(error.value(), "create folder " + folder.string());
  if (!std::filesystem::is_directory(folder, error)) {
    throw MediaFileError(MediaFileError::Kind::unsafe, ENOTDIR, "not a folder: " + folder.string());
  }
}

void ensurePrivateFolder(const std::filesystem::path& folder) {
  const auto parent = folder.parent_path();
  if (!parent.empty() && parent != folder) {
    std::error_code error;
    // The base folders ($XDG_RUNTIME_DIR, the cache folder) are the user's own already.
    std::filesystem::create_directories(parent.parent_path(), error);
    if (error) throw MediaFileError::fromErrno(error.value(), "create folder " + parent.string());
    if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) fail("create folder " + parent.string());
    openFolder(parent, true);
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) fail("create folder " + folder.string());
  openFolder(folder, true);
}

void quarantine(int fd) {
  if (::fsetxattr(fd, std::string(quarantineAttribute).c_str(), quarantineValue.data(), quarantineValue.size(), 0) != 0) {
    if (errno == ENOTSUP) return;
    fail("quarantine");
  }
}

void quarantine(const std::filesystem::path& file) {
  Fd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) fail("open " + file.string());
  quarantine(fd.get());
}

std::filesystem::path writeMediaFile(std::string_view bytes, const std::string& name,
                                     const std::filesystem::path& folder, bool isPrivate) {
  if (isPrivate) {
    ensurePrivateFolder(folder);
  } else {
    ensureFolder(folder);
  }
  Fd dir = openFolder(folder, isPrivate);
  const std::filesystem::path asPath(name);
  std::string base = name;
  std::string extension;
  if (asPath.has_extension() && asPath.extension() != ".") {
    extension = asPath.extension().string().substr(1);
    base = asPath.stem().string();
  }
  for (int n = 1; n <= 999; ++n) {
    const std::string file = candidate(base, extension, n);
    Fd fd(::openat(dir.get(), file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
      if (errno != EEXIST) fail("create " + file);
      if (sameBytes(dir.get(), file, bytes)) return folder / file;
      continue;
    }
    auto discard = [&] {
      ::close(fd.release());
      ::unlinkat(dir.get(), file.c_str(), 0);
    };
    std::size_t at = 0;
    while (at < bytes.size()) {
      const ssize_t wrote = ::write(fd.get(), bytes.data() + at, bytes.size() - at);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote < 0) {
        const int error = errno;
        discard();
        throw MediaFileError::fromErrno(error, "write " + file);
      }
      at += static_cast<std::size_t>(wrote);
    }
    try {
      quarantine(fd.get());
    } catch (...) {
      discard();
      throw;
    }
    if (::close(fd.release()) != 0) {
      const int error = errno;
      ::unlinkat(dir.get(), file.c_str(), 0);
      throw MediaFileError::fromErrno(error, "write " + file);
    }
    return folder / file;
  }
  throw MediaFileError(MediaFileError::Kind::exists, EEXIST, "every name is taken: " + name);
}

void sweepFolder(const std::filesystem::path& folder, std::chrono::system_clock::time_point now,
                 std::chrono::seconds maxAge) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  DIR* listing = ::fdopendir(fd);
  if (listing == nullptr) {
    ::close(fd);
    return;
  }
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    struct stat st {};
    if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    const auto modified = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    if (now - modified > maxAge) ::unlinkat(fd, entry->d_name, 0);
  }
  ::closedir(listing);
}

}  // namespace vorn::platform
