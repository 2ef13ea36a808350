#pragma once
// The application's launch arguments.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::app {

struct CommandLine {
  bool demo = false;  // "--demo": sample data instead of the local service
};

struct ParsedCommandLine {
  CommandLine line;
  std::optional<std::string> error;  // set when an argument is not understood
};

// Parses the arguments after the program name.
ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

inline constexpr std::string_view kUsage = "usage: vorn [--demo]";

}  // namespace vorn::app
