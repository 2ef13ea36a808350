#pragma once
// Where Vorn keeps its files on this computer.
//   support folder: $XDG_DATA_HOME/Vorn, else ~/.local/share/Vorn (logs/, agents/, session records)
//   config folder:  $XDG_CONFIG_HOME/Vorn, else ~/.config/Vorn (user defaults, user configuration)
// Relative XDG values are ignored, as the base-directory rules say.

#include <filesystem>

#include "platform/environment.h"

namespace vorn::platform {

// The user's home folder: $HOME when absolute, else the password database entry.
std::filesystem::path homeFolder(const EnvironmentLookup& env);

std::filesystem::path supportFolder(const EnvironmentLookup& env);
std::filesystem::path configFolder(const EnvironmentLookup& env);

// <support>/logs and <support>/agents.
std::filesystem::path logsFolder(const EnvironmentLookup& env);
std::filesystem::path agentsFolder(const EnvironmentLookup& env);

}  // namespace vorn::platform
