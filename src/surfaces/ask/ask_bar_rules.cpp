/*
 * Turns the ask bar's state into sizes, words and colours, with functions that keep nothing
 * between calls.
 */
#include "surfaces/ask/ask_bar_rules.h"

#include <algorithm>

#include "state/ask/ask_rules.h"
#include "text/text.h"

namespace vorn::surfaces {

BarMetrics barMetrics(bool prominent) {
  // The values fill the fields in declaration order, so reordering BarMetrics would silently
  // change what they mean.
  if (prominent) return BarMetrics{20, 18, 17, 74, 37, 32, 18};
  return BarMetrics{14, 14, 12, 64, 32, 28, 16};
}

std::optional<BarCounter> barCounter(std::string_view text) {
  // Signed, so that text over the limit gives a negative count, shown as "0 left", instead of
  // wrapping to a huge one.
  const long long remaining =
      static_cast<long long>(state::askTextLimit) - static_cast<long long>(text::graphemeCount(text));
  if (remaining > bar::counterFrom) return std::nullopt;
  const std::string number = std::to_string(std::max(remaining, 0LL));
  return BarCounter{number + " left", number + " characters left"};
}

std::string fieldDescription(const std::optional<state::ChipMode>& mode, std::string_view placeholder) {
  return std::string(mode ? mode->title() : placeholder);
}

bool barStops(const std::vector<state::ChatStore::Turn>& turns) {
  return std::any_of(turns.begin(), turns.end(), [](const state::ChatStore::Turn& t) { return t.isAnswering; });
}

RoundButtonLook roundButtonLook(bool stop, bool enabled, bool hovering, bool reduceMotion) {
  RoundButtonLook look;
  look.symbol = stop ? "stop.fill" : "arrow.up";
  look.symbolPoints = stop ? 12 : 16;
  look.symbolColor = enabled ? design::Rgba::white(1) : design::VornColor::tertiary;
  // Hovering brightens an enabled button even under reduced motion, which only stops the growth to
  // 1.1.
  look.fill = enabled ? design::VornColor::violet.withOpacity(hovering ? 1.0 : 0.9) : design::Rgba::white(0.1);
  look.scale = hovering && enabled && !reduceMotion ? 1.1 : 1.0;
  look.tooltip = stop ? "Stop the answer (Ctrl+Period)" : "Send";
  look.label = stop ? "Stop" : "Send";
  return look;
}

}  // namespace vorn::surfaces
