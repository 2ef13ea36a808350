/*
 * Derives a chip's whole look from its state, and picks an animation by comparing two states.
 */
#include "surfaces/ask/chip_look.h"

namespace vorn::surfaces {

ChipLook chipLook(const ChipState& s) {
  ChipLook look;
  look.lifted = s.enabled && (s.hovering || s.focused || s.forceHover);
  look.foreground = s.selected || look.lifted ? design::VornColor::primary : design::VornColor::secondary;
  look.leading = s.iconOnly ? 0 : 10;
  // 24 is the remove button's width of 22 plus its inset of 2.
  look.trailing = s.iconOnly ? 0 : (s.hasRemove ? 24 : 10);
  if (s.iconOnly) look.width = 32;
  look.height = s.iconOnly ? 32 : 30;
  look.radius = s.iconOnly ? 16 : 10;
  const double fill = s.selected || s.pressed ? 0.16 : (look.lifted ? 0.06 : 0);
  look.fill = design::Rgba::white(fill);
  // A disabled chip fades unless it is a backdrop.
  look.opacity = s.enabled || s.backdrop ? 1 : 0.38;
  look.scale = s.pressed && !s.reduceMotion ? 0.96 : 1;
  return look;
}

design::Animation chipAnimation(const ChipState& before, const ChipState& after) {
  // Selection is tested first, so a change of both springs bouncily.
  if (before.selected != after.selected) return design::animation(design::VornMotion::bouncy, after.reduceMotion);
  // Comparing the derived flag means going from hovered to focused animates nothing.
  if (chipLook(before).lifted != chipLook(after).lifted)
    return design::animation(design::VornMotion::snappy, after.reduceMotion);
  return design::Animations::none;
}

}  // namespace vorn::surfaces
