#pragma once
// Splits WhatsApp message text into plain words and person mentions.
//
//   auto runs = MentionText::runs("hi @Studio North!", faces);   // words "hi ", person, words "!"
//   MentionText::spoken(text, faces);                             // "hi @Ana Studio!" for assistive technologies
//
// Matching counts user-perceived characters (extended grapheme clusters) and compares them up to
// canonical equivalence. A token ends a whole word when no letter (Alphabetic) or number (any
// Unicode numeric type) follows. "@" with six or more ASCII digits is a number mention.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::design {

struct MentionFace {
  std::string token;                 // as written in the text
  std::optional<std::string> name;   // display name
  std::optional<std::string> photo;  // photo key
  bool operator==(const MentionFace&) const = default;
};

struct MentionRun {
  enum class Kind { words, person };
  Kind kind = Kind::words;
  std::string words;  // words runs
  MentionFace face;   // person runs

  static MentionRun text(std::string words) { return {Kind::words, std::move(words), {}}; }
  static MentionRun person(MentionFace face) { return {Kind::person, {}, std::move(face)}; }
  bool operator==(const MentionRun&) const = default;
};

namespace MentionText {
std::vector<MentionRun> runs(std::string_view text, const std::vector<MentionFace>& faces);
std::string spoken(std::string_view text, const std::vector<MentionFace>& faces);
bool hasMentions(std::string_view text, const std::vector<MentionFace>& faces);
}  // namespace MentionText

// User-perceived characters of a UTF-8 text, each as its UTF-8 bytes.
std::vector<std::string> graphemeClusters(std::string_view text);
// The first word of a name for the line under a face: split at spaces (U+0020) when the name starts
// with a letter (general category L); anything else is returned whole.
std::string firstName(std::string_view name);

}  // namespace vorn::design
