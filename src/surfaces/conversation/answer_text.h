#pragma once
// AnswerText: the assistant's answer (plain text with light inline Markdown) as styled runs for
// RichWords. Emphasis is italic, strong emphasis bold, code and strikethrough lose their marks
// and keep the plain font; block syntax stays as typed. Bare web and e-mail addresses become
// links, and a link that shows its own address is shortened; only http, https and mailto
// targets are links at all (any other target keeps its text as written and never opens). Emoji
// are set at 80 % of the body size, blank lines at half size, list lines get a marker, a tab and
// a hanging indent. Offsets and lengths of paragraphs count UTF-16 units, as QString does.
//
//   AnswerRich rich = AnswerText::rich(turn.text, {}, turn.isAnswering);
//   for (const AnswerRun& run : rich.runs) ...   // text, size, weight, italic, ink, alpha, link

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::surfaces::conversation {

enum class AnswerInk { primary, violet };

struct AnswerRun {
  std::string text;  // UTF-8
  double size = 16;
  int weight = 400;  // 400 regular, 700 bold
  bool italic = false;
  AnswerInk ink = AnswerInk::primary;
  double alpha = 1;
  std::optional<std::string> link;
  bool operator==(const AnswerRun&) const = default;
};

struct AnswerParagraph {
  std::size_t start = 0;   // UTF-16 units into the joined text
  std::size_t length = 0;  // with its separator
  double lineSpacing = 0;
  double spacingBefore = 0;
  double headIndent = 0;
  double firstLineHeadIndent = 0;
  std::optional<double> tabStop;  // one left tab stop; the tab interval is the same
  bool operator==(const AnswerParagraph&) const = default;
};

struct AnswerRich {
  std::vector<AnswerRun> runs;
  std::vector<AnswerParagraph> paragraphs;
  std::string text() const;  // the runs' text joined
  bool operator==(const AnswerRich&) const = default;
};

struct AnswerStyle {
  double fontSize = 16;
  AnswerInk ink = AnswerInk::primary;
  double lineSpacing = 3.52;
};

struct AnswerItem {
  std::string marker;  // "•", or one or two digits and "."
  std::size_t prefixLength = 0;
  bool operator==(const AnswerItem&) const = default;
};

struct AnswerText {
  static AnswerRich rich(std::string_view text, const AnswerStyle& style, bool answering);
  // The text shown for a bare link: host without "www.", the first path piece, "/…" for more.
  static std::string shortLink(std::string_view url);
  // What one line of a list starts with; none when the line is not a list item.
  static std::optional<AnswerItem> item(std::string_view line);
  static std::optional<AnswerItem> item(std::u16string_view line);
  static constexpr std::string_view answeringMark = "  \u25CF";
  static constexpr double answeringMarkSize = 9;
};

// Halves away from zero, as the platform rounds point sizes.
double roundedPointSize(double size);

}  // namespace vorn::surfaces::conversation
