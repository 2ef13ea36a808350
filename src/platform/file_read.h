#pragma once
// The one way Vorn reads a file of its own folders (records, settings, stamps, caches):
//
//   auto file = readRegularFile(support / "ui-session-state.json");
//   switch (file.status) { case FileRead::read: decode(file.bytes); ... }
//
// Only a regular file (a link to one counts) is read. It is opened without blocking, so a FIFO,
// a device or a socket put in its place never holds up the caller, and it is read only up to
// `limit` bytes, so an oversized file is never taken into memory. What was opened is checked
// again, as it may not be what was examined.
//
// setAside keeps a file that does not read under the name its owner gives it, never replacing a
// file already there.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

// Far above any file Vorn writes for itself.
inline constexpr std::size_t kFileReadLimit = std::size_t{32} << 20;

enum class FileRead {
  read,        // bytes holds the whole file
  missing,     // nothing there
  notRegular,  // a FIFO, directory, device or socket: leave it in place, neither read nor write it
  tooLarge,    // a regular file over the limit; bytes is empty
  failed,      // a regular file that could not be opened or read (error holds errno)
};

struct FileBytes {
  FileRead status = FileRead::missing;
  std::string bytes;
  int error = 0;
};

FileBytes readRegularFile(const std::filesystem::path& file, std::size_t limit = kFileReadLimit);
// The first `count` bytes of a regular file (all of a shorter one); never tooLarge.
FileBytes readRegularFileHead(const std::filesystem::path& file, std::size_t count);

// Words for a log line: "not a regular file", "larger than 32 MiB", "unreadable (Permission denied)".
std::string describeFileRead(const FileBytes& result);

// Writes all of text to fd, going on after a partial write or an interruption.
bool writeAll(int fd, std::string_view text);

// Moves file to name(1), or the first of name(2), name(3), ... that does not exist yet; with
// copyOf, writes those bytes there instead (mode 0600) and leaves file in place. Returns where the
// file went, or nothing when it could not be kept.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file,
                                              const std::function<std::filesystem::path(int)>& name,
                                              const std::optional<std::string>& copyOf = std::nullopt);

}  // namespace vorn::platform
