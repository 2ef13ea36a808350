// What the command line asks for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn::ocr {

inline constexpr std::string_view usage = "usage: vorn-ocr <image path> | vorn-ocr --self-test";

struct Command {
  enum class Kind { selfTest, describe, usage };
  Kind kind = Kind::usage;
  std::string path;  // for describe

  bool operator==(const Command&) const = default;
};

// `arguments` excludes the program name.
Command parseArguments(const std::vector<std::string>& arguments);

}  // namespace vorn::ocr
