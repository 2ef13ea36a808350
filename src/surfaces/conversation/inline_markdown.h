#pragma once
// An inline Markdown reader: emphasis and strong emphasis by delimiter runs ("*", "_"), code
// spans, strikethrough ("~", "~~"), links with text and target, autolinks in angle brackets,
// backslash escapes and character references. Block syntax (headings, quotes, list markers,
// fences, rules, tables) and every space and line break stay in the text as typed. Any input,
// partial or not, reads into runs; nothing fails.
//
//   for (const MarkdownRun& run : readInlineMarkdown("a **b** [c](https://x.org)")) ...

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::surfaces::conversation {

struct MarkdownRun {
  std::string text;
  bool strong = false;
  bool emphasis = false;
  bool code = false;
  bool strikethrough = false;
  std::optional<std::string> link;  // the target as written
  bool operator==(const MarkdownRun&) const = default;
};

std::vector<MarkdownRun> readInlineMarkdown(std::string_view text);

}  // namespace vorn::surfaces::conversation
