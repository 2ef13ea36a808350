/*
 * Matches the arguments against three exact forms, and whatever fits none of them asks for the
 * usage text.
 */
#include "command_line.h"

namespace vorn::ocr {

Command parseArguments(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && arguments[0] == "--self-test") {
    return {Command::Kind::selfTest, {}};
  }
  if (arguments.size() == 1 && !arguments[0].starts_with("--")) {
    return {Command::Kind::describe, arguments[0]};
  }
  // After "--" a path may itself begin with two dashes.
  if (arguments.size() == 2 && arguments[0] == "--") {
    return {Command::Kind::describe, arguments[1]};
  }
  return {Command::Kind::usage, {}};
}

}  // namespace vorn::ocr
