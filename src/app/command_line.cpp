/*
 * Turns the program's arguments into a CommandLine, and that into the request a second copy sends
 * to the running one. Parsing ends at the first argument it doesn't know.
 */
#include "app/command_line.h"

namespace vorn::app {

ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
  ParsedCommandLine parsed;
  for (auto argument : arguments) {
    if (argument == "--demo") {
      parsed.line.demo = true;
    } else if (argument == "--toggle") {
      parsed.line.toggle = true;
    } else if (argument == "--overlay-dev") {
      parsed.line.overlayDev = true;
    } else if (argument == "--help") {
      parsed.line.help = true;
    } else if (argument == "--deliver-scheduled") {
      parsed.line.deliverScheduled = true;
    } else if (!parsed.line.openURL && !argument.starts_with("-") && argument.find("://") != std::string_view::npos) {
      // The first URL is taken; a second one ends in the error below, as does an argument with a
      // leading dash that contains "://".
      parsed.line.openURL = std::string(argument);
    } else {
      parsed.error = "unknown argument \"" + std::string(argument) + "\"";
      return parsed;
    }
  }
  return parsed;
}

std::optional<HandOff> handOffOf(const CommandLine& line, const platform::EnvironmentLookup& environment) {
  using Method = platform::SingleInstance::Method;
  if (environment("VORN_TEST_CONFIGURATION")) return std::nullopt;
  // A URL wins over --toggle, and goes without an activation token.
  if (line.openURL) return HandOff{Method::open, *line.openURL};
  return HandOff{line.toggle ? Method::toggle : Method::reopen, activationToken(environment)};
}

std::string activationToken(const platform::EnvironmentLookup& environment) {
  // An empty DESKTOP_STARTUP_ID counts as unset, so XDG_ACTIVATION_TOKEN is tried next.
  if (auto id = environment("DESKTOP_STARTUP_ID"); id && !id->empty()) return *id;
  return environment("XDG_ACTIVATION_TOKEN").value_or("");
}

// The help and scheduled-delivery flags and the URL are left out.
std::vector<std::string> CommandLine::arguments() const {
  std::vector<std::string> list;
  if (demo) list.emplace_back("--demo");
  if (toggle) list.emplace_back("--toggle");
  if (overlayDev) list.emplace_back("--overlay-dev");
  return list;
}

}  // namespace vorn::app
