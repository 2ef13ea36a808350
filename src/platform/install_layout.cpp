/*
 * Chooses the install root, reads and switches its `current` link, and works out trees and build
 * numbers from paths. The static helpers start from a path alone, so a running process can find
 * its tree, its lasting name and its build without knowing the root.
 */
#include "platform/install_layout.h"
#include "platform/file_read.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/app_config.h"
#include "platform/paths.h"

namespace vorn::platform {

namespace fs = std::filesystem;

InstallLayout InstallLayout::preferred(const EnvironmentLookup& env) {
  const fs::path system = "/opt/Vorn";
  std::error_code ec;
  // /opt counts only when /opt/Vorn is not a directory, because the folder would then have to be
  // created there.
  if (fs::is_directory(system, ec) ? ::access(system.c_str(), W_OK) == 0 : ::access("/opt", W_OK) == 0)
    return InstallLayout(system);
  return InstallLayout(homeFolder(env) / ".local" / "opt" / "Vorn");
}

std::optional<fs::path> InstallLayout::currentTarget() const {
  std::error_code ec;
  fs::path target = fs::read_symlink(current(), ec);
  if (ec || target.empty()) return std::nullopt;
  if (target.is_relative()) target = root_ / target;
  target = target.lexically_normal();
  // With root /opt/Vorn, a link reading `42` becomes /opt/Vorn/42 and passes, while `../other/42`
  // normalizes to /opt/other/42 and gives none.
  if (target.parent_path() != root_.lexically_normal()) return std::nullopt;
  return target;
}

bool InstallLayout::setCurrent(const std::string& build, std::string* reason) const {
  const fs::path link = root_ / (".current." + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove(link, ec);
  fs::create_symlink(build, link, ec);
  // A symlink cannot be created over an existing one, but rename replaces it in one step, so
  // `current` never goes missing during a switch.
  if (!ec) fs::rename(link, current(), ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(link, ignored);
    if (reason) *reason = ec.message();
    return false;
  }
  return true;
}

fs::path InstallLayout::treeOf(const fs::path& executable) { return executable.parent_path().parent_path(); }

fs::path InstallLayout::lastingTree(const fs::path& tree) {
  const fs::path normal = tree.lexically_normal();
  InstallLayout layout(normal.parent_path());
  if (auto target = layout.currentTarget(); target && target->filename() == normal.filename()) return layout.current();
  return tree;
}

std::optional<std::string> InstallLayout::buildOf(const fs::path& tree) {
  auto file = readRegularFile(configIn(tree));
  if (file.status != FileRead::read) return std::nullopt;
  return AppConfig::parse(file.bytes, "").string("CFBundleVersion");
}

}  // namespace vorn::platform
