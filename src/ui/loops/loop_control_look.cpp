/*
 * Picks the dismiss cross or the done check and works out its look afresh from the current size
 * and flags each time look() is called, so no cached look can go stale.
 */
#include "ui/loops/loop_control_look.h"

#include "ui/design/design_context.h"

namespace vorn::ui {

LoopControlLook::LoopControlLook(QObject* parent) : QObject(parent) {}

surfaces::loops::CircleButtonLook LoopControlLook::look() const {
  const surfaces::loops::CircleButtonState state{hovering_, enabled_, finished_, backdrop_};
  return dismiss_ ? surfaces::loops::DismissCrossLook::of(size_, state) : surfaces::loops::DoneCheckLook::of(size_, state);
}

int LoopControlLook::pressDuration() const {
  // Turns seconds into whole milliseconds: 0.25 would give 250.
  return static_cast<int>(design::animation(design::VornMotion::snappy).duration * 1000);
}
QEasingCurve LoopControlLook::pressEasing() const { return toEasing(design::animation(design::VornMotion::snappy)); }

QColor LoopControlLook::symbolColor() const { return toQColor(look().symbolColor); }
QColor LoopControlLook::fill() const { return toQColor(look().fill); }

}  // namespace vorn::ui
