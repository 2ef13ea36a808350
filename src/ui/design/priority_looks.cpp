/*
 * Works out the look of the star button and of the star itself. Each recompute() updates the
 * stored state and returns the animation for that step, comparing the lifted state with the one
 * kept from the previous run.
 */
#include "ui/design/priority_looks.h"

#include "design/motion.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

using design::Animation;

Animation MarkButtonLook::recompute() {
  design::ControlState s = controlState();
  look_ = design::markButtonLook(s);
  pointingHand_ = look_.pointingHand;
  // Has to come before lastLifted_ is overwritten, or a change of lift would never be seen.
  Animation a = design::markButtonAnimation(look_.lifted != lastLifted_, s.reduceMotion);
  lastLifted_ = look_.lifted;
  return a;
}

QColor MarkButtonLook::fill() const { return toQColor(look_.fill); }

Animation StarMarkLook::recompute() {
  bool reduce = controlState().reduceMotion;
  bool spins = false;
  if (!spin_) spin_.emplace(isOn_);  // a star first shown on does not spin
  else spins = spin_->setOn(isOn_, reduce);
  Animation a = lifted_ != lastLifted_ ? design::animation(design::VornMotion::snappy, reduce) : design::Animations::none;
  lastLifted_ = lifted_;
  if (spins) {
    // Counted before the signal, because `spins` notifies through spun and its bindings must read
    // the new total.
    ++spins_;
    spin_->popEnded();  // the view plays the pop and its end
    Q_EMIT spun();
  }
  return a;
}

QColor StarMarkLook::color() const {
  design::Rgba off{offColor_.redF(), offColor_.greenF(), offColor_.blueF(), offColor_.alphaF()};
  return toQColor(design::starColor(isOn_, lifted_, off));
}

int StarMarkLook::spinDuration() const {
  return int(design::animation(design::VornMotion::bouncy).duration * 1000);
}

QEasingCurve StarMarkLook::spinEasing() const { return toEasing(design::animation(design::VornMotion::bouncy)); }

}  // namespace vorn::ui
