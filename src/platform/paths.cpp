/*
 * Works out folder paths from environment variables, with the password database as a fallback for
 * the home folder. The paths are only computed here; nothing is created or checked on disk.
 */
#include "platform/paths.h"

#include <pwd.h>
#include <unistd.h>

namespace vorn::platform {
namespace {

constexpr const char* kFolderName = "Vorn";

// Unset, empty and relative values all fall back to the home folder: with HOME=/home/u,
// XDG_DATA_HOME=data gives /home/u/.local/share.
std::filesystem::path xdgBase(const EnvironmentLookup& env, std::string_view variable,
                              const std::filesystem::path& fallbackUnderHome) {
  if (auto value = env(variable); value && !value->empty()) {
    std::filesystem::path path(*value);
    if (path.is_absolute()) return path;
  }
  return homeFolder(env) / fallbackUnderHome;
}

}  // namespace

std::filesystem::path homeFolder(const EnvironmentLookup& env) {
  if (auto home = env("HOME"); home && !home->empty()) {
    std::filesystem::path path(*home);
    if (path.is_absolute()) return path;
  }
  // getpwuid() returns storage that a later call may overwrite, so the folder is copied into a
  // path at once.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return std::filesystem::path(entry->pw_dir);
  }
  // Last resort, when neither source names a home.
  return std::filesystem::path("/");
}

std::filesystem::path supportFolder(const EnvironmentLookup& env) {
  return xdgBase(env, "XDG_DATA_HOME", ".local/share") / kFolderName;
}

std::filesystem::path configFolder(const EnvironmentLookup& env) {
  return xdgBase(env, "XDG_CONFIG_HOME", ".config") / kFolderName;
}

std::filesystem::path logsFolder(const EnvironmentLookup& env) { return supportFolder(env) / "logs"; }

std::filesystem::path agentsFolder(const EnvironmentLookup& env) { return supportFolder(env) / "agents"; }

}  // namespace vorn::platform
