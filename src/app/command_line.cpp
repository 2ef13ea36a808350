#include "app/command_line.h"

namespace vorn::app {

ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
  ParsedCommandLine parsed;
  for (auto argument : arguments) {
    if (argument == "--demo") {
      parsed.line.demo = true;
    } else {
      parsed.error = "unknown argument \"" + std::string(argument) + "\"";
      return parsed;
    }
  }
  return parsed;
}

}  // namespace vorn::app
