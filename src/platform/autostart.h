#pragma once
// The login item: an XDG autostart entry, $XDG_CONFIG_HOME/autostart/com.vorn.Vorn.desktop.
// Written once; an entry the user disabled (Hidden=true, X-GNOME-Autostart-enabled=false) or
// removed after Vorn wrote it is left as the user left it. A regular file at the name that is no
// entry of Vorn's (not UTF-8 text with a [Desktop Entry] group whose Exec starts this program) is
// set aside as <name>.not-vorn and the entry written; a FIFO, folder or device there is left alone.
//
//   AutostartEntry entry(AutostartEntry::defaultPath(env), defaults);
//   if (auto line = entry.registration("/usr/bin/vorn")) log::systemLog(*line);

#include <filesystem>
#include <optional>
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
  // ensure, as the line it logs: "Vorn main-app login item registered" when the entry was
  // written, "Vorn login-item registration failed: <why>" when it could not be; none when the
  // entry was left as it was.
  std::optional<std::string> registration(const std::string& executable);

 private:
  std::filesystem::path path_;
  UserDefaults& defaults_;
};

}  // namespace vorn::platform
