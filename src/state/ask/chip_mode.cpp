/*
 * Maps each ask bar mode to its raw name, title, symbol and shortcut, and maps raw names and
 * shortcuts back. The reverse lookups walk allCases and compare with the forward methods, so the
 * two directions cannot drift apart. keyEquivalent decides what keyed, forShortcut, the hint and
 * the tooltip give.
 */
#include "state/ask/chip_mode.h"

#include <cctype>

#include "text/ascii.h"

namespace vorn::state {

std::vector<ChipMode> ChipMode::keyed() {
  std::vector<ChipMode> out;
  for (Case c : allCases) {
    if (ChipMode(c).keyEquivalent()) out.emplace_back(c);
  }
  return out;
}

std::optional<ChipMode> ChipMode::fromRaw(std::string_view raw) {
  for (Case c : allCases) {
    // Compared exactly, case included.
    if (ChipMode(c).rawValue() == raw) return ChipMode(c);
  }
  return std::nullopt;
}

std::optional<ChipMode> ChipMode::forShortcut(std::string_view characters) {
  // Only the input is lowered, so a letter used in keyEquivalent has to be lower case to match.
  const std::string lowered = text::asciiLower(characters);
  for (Case c : allCases) {
    auto key = ChipMode(c).keyEquivalent();
    if (key && *key == lowered) return ChipMode(c);
  }
  return std::nullopt;
}

std::string_view ChipMode::rawValue() const {
  switch (case_) {
    case Case::message: return "message";
    case Case::person: return "person";
    case Case::find: return "find";
  }
  return "message";
}

std::string_view ChipMode::title() const {
  switch (case_) {
    case Case::message: return "Message";
    case Case::person: return "Brief";
    case Case::find: return "Find";
  }
  return "Message";
}

std::string_view ChipMode::symbol() const {
  switch (case_) {
    case Case::message: return "bubble.left";
    case Case::person: return "person.crop.circle";
    case Case::find: return "magnifyingglass";
  }
  return "bubble.left";
}

std::optional<std::string_view> ChipMode::keyEquivalent() const {
  if (case_ == Case::message) return "3";
  // A mode without a key is left out of keyed, has an empty hint and shows its title alone as
  // tooltip.
  return std::nullopt;
}

std::string ChipMode::accessibilityHint() const {
  auto key = keyEquivalent();
  if (!key) return "";
  std::string upper(*key);
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return "Ctrl+" + upper;
}

std::string ChipMode::iconOnlyTooltip() const {
  std::string hint = accessibilityHint();
  if (hint.empty()) return std::string(title());
  return std::string(title()) + "  " + hint;
}

}  // namespace vorn::state
