#pragma once
// The ask bar's modes besides plain asking: a WhatsApp message, a brief on a person, a find.
//
//   auto mode = ChipMode::forShortcut("3");          // message (the panel maps Ctrl+3)
//   auto read = ChipMode::fromRaw("find");           // find; "Find" gives nothing

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::state {

class ChipMode {
 public:
  enum class Case { message, person, find };

  constexpr ChipMode(Case c) : case_(c) {}  // NOLINT: a mode is its case
  static constexpr std::array<Case, 3> allCases = {Case::message, Case::person, Case::find};
  // The modes with a key equivalent, in case order.
  static std::vector<ChipMode> keyed();
  static std::optional<ChipMode> fromRaw(std::string_view raw);
  // The mode whose key equivalent the key's characters are (modifiers are the caller's).
  static std::optional<ChipMode> forShortcut(std::string_view characters);

  constexpr Case value() const { return case_; }
  std::string_view rawValue() const;
  std::string_view title() const;
  std::string_view symbol() const;
  std::optional<std::string_view> keyEquivalent() const;
  // "Ctrl+3" for a mode with a key equivalent, else empty.
  std::string accessibilityHint() const;
  // The tooltip of a chip showing its symbol only: "Message  Ctrl+3", else the title.
  std::string iconOnlyTooltip() const;

  constexpr bool operator==(const ChipMode&) const = default;

 private:
  Case case_;
};

}  // namespace vorn::state
