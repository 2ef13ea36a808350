#pragma once
// The vorn-auth scheme's handler: the install makes com.vorn.Vorn.desktop its default; when the
// desktop knows no handler at the first sign-in, Vorn writes its own entry in
// $XDG_DATA_HOME/applications and the one default line in $XDG_CONFIG_HOME/mimeapps.list,
// touching nothing else in that file.
//
//   SchemeHandler handler(environment);
//   handler.ensure("/usr/bin/vorn", [] { return desktopHasHandler(); });

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace vorn::platform {

class SchemeHandler {
 public:
  static constexpr std::string_view mimeType = "x-scheme-handler/vorn-auth";
  static constexpr std::string_view entryName = "com.vorn.Vorn.desktop";

  enum class Outcome { present, written, failed };

  explicit SchemeHandler(EnvironmentLookup environment) : environment_(std::move(environment)) {}

  std::filesystem::path entryPath() const;
  std::filesystem::path mimeAppsPath() const;
  // hasHandler: whether the desktop already knows one; none asks xdg-mime.
  Outcome ensure(const std::string& executable, const std::function<bool()>& hasHandler = {}, std::string* reason = nullptr);

  // The mimeapps.list text with the default line added to [Default Applications] (the section is
  // appended when missing); an existing line for the scheme is replaced, every other line kept.
  static std::string withDefault(std::string_view text);
  // xdg-mime query default x-scheme-handler/vorn-auth answers a non-empty name.
  static bool desktopHasHandler();

 private:
  EnvironmentLookup environment_;
};

}  // namespace vorn::platform
