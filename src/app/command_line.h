#pragma once
// The application's launch arguments.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "platform/single_instance.h"

namespace vorn::app {

struct CommandLine {
  bool demo = false;        // "--demo": sample data instead of the local service
  bool toggle = false;      // "--toggle": toggle the panel (of the running copy, or at once)
  bool overlayDev = false;  // "--overlay-dev": the panel at once, without the profile check
  bool deliverScheduled = false;  // "--deliver-scheduled": the backstop timer's run, without a window
  bool help = false;        // "--help": print the usage and end
  std::optional<std::string> openURL{};  // a URL the desktop started Vorn with (the sign-in callback)

  // The arguments the shell reads, in their text form.
  std::vector<std::string> arguments() const;
};

struct ParsedCommandLine {
  CommandLine line;
  std::optional<std::string> error;  // set when an argument is not understood
};

// Parses the arguments after the program name.
ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

// What a launch asks of a copy already running: take the URL, toggle its panel, or come forward
// (with the launch's activation token). None under test, where no copy claims the session's name.
struct HandOff {
  platform::SingleInstance::Method method = platform::SingleInstance::Method::reopen;
  std::string argument;
  bool operator==(const HandOff&) const = default;
};
// The launch's activation token: DESKTOP_STARTUP_ID, else XDG_ACTIVATION_TOKEN, else empty.
std::string activationToken(const platform::EnvironmentLookup& environment);
std::optional<HandOff> handOffOf(const CommandLine& line, const platform::EnvironmentLookup& environment);

inline constexpr std::string_view kUsage = "usage: vorn [--demo] [--toggle] [--overlay-dev] [URL]";

}  // namespace vorn::app
