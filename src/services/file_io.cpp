/*
 * Adapts the platform layer's file calls to the services' conventions: a failed read becomes an
 * empty optional, a failed write an exception.
 */
#include "services/file_io.h"

#include <system_error>

#include "platform/file_read.h"
#include "platform/file_write.h"

namespace vorn::services {

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  auto read = platform::readRegularFile(file);
  // Each failure gives the same empty result, so callers cannot tell a missing file from an
  // unreadable one.
  if (read.status != platform::FileRead::read) return std::nullopt;
  return std::move(read.bytes);
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, mode_t mode) {
  const auto written = platform::writeWholeFile(file, bytes, mode);
  if (written.ok()) return;
  throw std::system_error(written.error, std::generic_category(),
                          "cannot write " + file.string() + ": " + platform::describeFileWrite(written));
}

}  // namespace vorn::services
