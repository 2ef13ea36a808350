// The tool's JSON output: string literals, the description, error and self-test objects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture_rules.h"
#include "reading_order.h"

namespace vorn::ocr {

// The JSON string literal of a UTF-8 text, quotes included.
std::string jsonString(std::string_view text);

// A confidence with exactly two decimals and '.', independent of the locale.
std::string formatConfidence(float confidence);

struct Description {
  std::vector<Observed> lines;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::string kind;
  std::vector<PictureLabel> labels;  // already filtered for printing
  std::vector<PictureCode> codes;
};

std::string descriptionJson(const Description& description);
std::string errorJson(std::string_view message);
std::string selfTestJson(bool passed, std::string_view text, std::string_view code,
                         const std::optional<std::string>& error);

// Writes the text and one line feed to the descriptor in one write (retrying partial writes).
void writeOut(std::string_view text, int fd);

}  // namespace vorn::ocr
