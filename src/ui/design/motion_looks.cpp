/*
 * Turns plain inputs set from QML into the animation, fade and opacity values that views bind to.
 * The setters ignore an unchanged value, store a new one and emit changed, and the getters work
 * out their results when read. The looks that take an item also listen to its design environment,
 * so a change there reaches the view by the same signal.
 */
#include "ui/design/motion_looks.h"

#include "ui/design/design_context.h"

namespace vorn::ui {

namespace {

design::VornMotion presetOf(const QString& name) {
  if (name == QLatin1String("bouncy")) return design::VornMotion::bouncy;
  if (name == QLatin1String("gentle")) return design::VornMotion::gentle;
  if (name == QLatin1String("quick")) return design::VornMotion::quick;
  return design::VornMotion::snappy;
}

// "slide" would also land on appear here, so transition() has to test for it first.
design::TransitionKind kindOf(const QString& name) {
  if (name == QLatin1String("menu")) return design::TransitionKind::menu;
  if (name == QLatin1String("leave")) return design::TransitionKind::leave;
  if (name == QLatin1String("zoom")) return design::TransitionKind::zoom;
  if (name == QLatin1String("instant")) return design::TransitionKind::instant;
  return design::TransitionKind::appear;
}

}  // namespace

// ---- TransitionLook

TransitionLook::TransitionLook(QObject* parent) : QObject(parent) {}

void TransitionLook::setItem(QQuickItem* item) {
  if (item == item_) return;
  // Without this the old item's environment would go on signalling this look.
  if (env_) disconnect(env_, nullptr, this, nullptr);
  item_ = item;
  env_ = DesignEnvironmentAttached::of(item);
  if (env_) connect(env_, &DesignEnvironmentAttached::changed, this, &TransitionLook::changed);
  Q_EMIT changed();
}

void TransitionLook::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  // Set before the signal, so a binding that rereads duration() on changed already gets the
  // animation. Values assigned while QML builds the object don't count.
  if (!building_) everChanged_ = true;
  Q_EMIT changed();
}

design::Transition TransitionLook::transition() const {
  if (kind_ == QLatin1String("slide")) return {true};
  return design::transition(kindOf(kind_), reduceMotion(), anchorX_, anchorY_);
}

double TransitionLook::slide() const { return kind_ == QLatin1String("slide") && !reduceMotion() ? 1 : 0; }

design::Animation TransitionLook::animation() const {
  if (!everChanged_ || kindOf(kind_) == design::TransitionKind::instant) return design::Animations::none;
  return design::animation(presetOf(motion_), reduceMotion());
}

int TransitionLook::duration() const { return toMilliseconds(animation()); }

QEasingCurve TransitionLook::easing() const { return toEasing(animation()); }

// ---- SymbolSwapLook

void SymbolSwapLook::setName(const QString& name) {
  if (named_ && name == front_) return;
  bool first = !named_;
  named_ = true;
  // The first name fills both sides, so there is nothing to fade from. "a" and then "b" leaves
  // back at "a" and front at "b", with one swapped.
  back_ = first ? name : front_;
  front_ = name;
  Q_EMIT changed();
  if (!first) Q_EMIT swapped();
}

// ---- BreathingLook

void BreathingLook::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (env_) disconnect(env_, nullptr, this, nullptr);
  item_ = item;
  env_ = DesignEnvironmentAttached::of(item);
  if (env_) connect(env_, &DesignEnvironmentAttached::changed, this, &BreathingLook::follow);
  follow();
}

void BreathingLook::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  follow();
}

// Each turn to active starts a breath from opacity 1; turning inactive ends it at once.
void BreathingLook::follow() {
  bool now = active();
  // Only the step from inactive to active resets the clock, so an environment change during a
  // breath doesn't restart it.
  if (now && !wasActive_) {
    since_ = DesignContext::current().clock().monotonicNow();
    elapsed_ = 0;
  }
  wasActive_ = now;
  Q_EMIT changed();
}

void BreathingLook::tick() {
  if (!wasActive_) return;
  // Measured from the start of the breath rather than summed per frame, so skipped frames cause no
  // drift.
  elapsed_ = std::chrono::duration<double>(DesignContext::current().clock().monotonicNow() - since_).count();
  Q_EMIT changed();
}

double BreathingLook::opacity() const { return design::breathingOpacity(wasActive_, softest_, elapsed_); }

}  // namespace vorn::ui
