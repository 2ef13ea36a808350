#pragma once
// Small file helpers of the services: whole-file reads and atomic replacement.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace vorn::services {

// The file's bytes, or nothing when it is missing, not a regular file, over 32 MiB or unreadable
// (platform/file_read.h).
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// platform::writeWholeFile: bytes to a temporary file under a fresh name in the same folder,
// synced and renamed over file, so a reader never sees half a file; a FIFO, folder or device at
// the name is left in place. Throws std::system_error saying why it was not written.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, mode_t mode = 0644);

}  // namespace vorn::services
