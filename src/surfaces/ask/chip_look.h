#pragma once
// The look of a mode chip: its colours, insets, frame, fill, opacity and scale from its state,
// and the animation of each change.
//
//   ChipLook look = chipLook({.selected = true, .hovering = hover});
//   design::Animation a = chipAnimation(before, after, reduceMotion);

#include <optional>

#include "design/color.h"
#include "design/motion.h"

namespace vorn::surfaces {

struct ChipState {
  bool selected = false;
  bool iconOnly = false;
  bool hasRemove = false;
  bool focused = false;
  bool pressed = false;
  bool enabled = true;
  bool hovering = false;
  bool backdrop = false;
  bool forceHover = false;
  bool reduceMotion = false;
  bool operator==(const ChipState&) const = default;
};

struct ChipLook {
  bool lifted = false;
  design::Rgba foreground;
  double leading = 0;
  double trailing = 0;
  std::optional<double> width;  // icon-only: a fixed 32 pt; otherwise the label's own width
  double height = 0;
  double radius = 0;
  design::Rgba fill;
  double opacity = 1;
  double scale = 1;
  bool operator==(const ChipLook&) const = default;
};

namespace chip {
inline constexpr double spacing = 6;          // symbol to title
inline constexpr double symbolPoints = 13;
inline constexpr double removeSymbolPoints = 9;
inline constexpr double removeWidth = 22;
inline constexpr double removeHeight = 30;
inline constexpr double removeInset = 2;       // from the chip's trailing edge
}  // namespace chip

ChipLook chipLook(const ChipState& state);
// A change of `lifted` springs snappily, one of `selected` bouncily (reduced under reduce
// motion); nothing else animates.
design::Animation chipAnimation(const ChipState& before, const ChipState& after);

}  // namespace vorn::surfaces
