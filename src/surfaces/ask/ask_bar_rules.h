#pragma once
// The ask bar's rules: its sizes, the character counter near the limit, and whether the round
// button sends or stops.
//
//   BarMetrics m = barMetrics(prominent);
//   auto counter = barCounter(text);        // "400 left" from 3600 characters on

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/color.h"
#include "state/ask/chip_mode.h"
#include "state/conversation/chat_store.h"

namespace vorn::surfaces {

struct BarMetrics {
  double leading = 0;
  double trailing = 0;
  double vertical = 0;
  double minHeight = 0;
  double radius = 0;
  double markHeight = 0;
  double fontPoints = 0;
  bool operator==(const BarMetrics&) const = default;
};
BarMetrics barMetrics(bool prominent);

namespace bar {
inline constexpr double spacing = 8;
inline constexpr double fieldMaxHeight = 132;
inline constexpr double fieldMinHeight = 24;
inline constexpr double markZone = 40;
inline constexpr int counterFrom = 400;  // remaining characters
inline constexpr double buttonDiameter = 38;
inline constexpr double tokenAvatar = 20;
inline constexpr double tokenHeight = 30;
inline constexpr double tokenRadius = 10;
inline constexpr double tokenSpacing = 6;
inline constexpr double tokenLeading = 4;
inline constexpr double tokenTrailing = 2;
inline constexpr double tokenFill = 0.14;
inline constexpr double tokenRemoveWidth = 18;
inline constexpr double tokenRemoveHeight = 24;
inline constexpr double removeSymbolPoints = 9;
}  // namespace bar

struct BarCounter {
  std::string text;    // "400 left"
  std::string spoken;  // "400 characters left"
  bool operator==(const BarCounter&) const = default;
};
// The counter once 400 or fewer characters remain (never below 0); nothing before.
std::optional<BarCounter> barCounter(std::string_view text);

// What the ask field says beside its name, so a screen reader hears each change of mode (Tab and
// Shift+Tab in the field): the mode's title while one is on ("Message"), else the placeholder.
std::string fieldDescription(const std::optional<state::ChipMode>& mode, std::string_view placeholder);

// The ring mark: it turns while the bar thinks unless it celebrates (a click or a receipt, 1.6 s
// each; the first run to end clears the flag), and grows to 1.1 under the pointer or celebrating.
inline constexpr std::chrono::milliseconds celebration{1600};
inline bool markTurns(bool thinking, bool celebrating) { return thinking && !celebrating; }
inline double markScale(bool hovering, bool celebrating) { return hovering || celebrating ? 1.1 : 1.0; }

// The button stops while any turn is answering, whatever the model could send.
bool barStops(const std::vector<state::ChatStore::Turn>& turns);

// The round send or stop button.
struct RoundButtonLook {
  std::string symbol;
  double symbolPoints = 0;
  design::Rgba symbolColor;
  design::Rgba fill;
  double scale = 1;
  std::string tooltip;
  std::string label;
  bool operator==(const RoundButtonLook&) const = default;
};
RoundButtonLook roundButtonLook(bool stop, bool enabled, bool hovering, bool reduceMotion);

}  // namespace vorn::surfaces
