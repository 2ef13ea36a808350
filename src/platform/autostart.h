#pragma once
// The login item: an XDG autostart entry, $XDG_CONFIG_HOME/autostart/com.vorn.Vorn.desktop.
// Written once; an entry the user disabled (Hidden=true, X-GNOME-Autostart-enabled=false) or
// removed after Vorn wrote it is left as the user left it.
//
//   AutostartEntry entry(AutostartEntry::defaultPath(env), defaults);
//   auto outcome = entry.ensure("/usr/bin/vorn");

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/environment.h"
#include "platform/user_defaults.h"

namespace vorn::platform {

class AutostartEntry {
 public:
  static constexpr std::string_view writtenKey = "vorn.autostart.written";

  enum class Outcome { written, alreadyEnabled, disabledByUser, removedByUser, unreadable, failed };

  static std::filesystem::path defaultPath(const EnvironmentLookup& environment);
  // The Exec value: the path in double quotes, with ", `, $ and \ escaped.
  static std::string quotedExec(std::string_view executable);

  AutostartEntry(std::filesystem::path path, UserDefaults& defaults) : path_(std::move(path)), defaults_(defaults) {}

  Outcome ensure(const std::string& executable, std::string* reason = nullptr);

 private:
  std::filesystem::path path_;
  UserDefaults& defaults_;
};

}  // namespace vorn::platform
