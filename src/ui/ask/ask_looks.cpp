/*
 * Turns the inputs of the mode chip and the round button into the colours, texts and motion that
 * QML reads. The surfaces rules compute each look, the result is cached in look_, and lookChanged
 * then makes the bindings read it again.
 */
#include "ui/ask/ask_looks.h"

#include "state/ask/chip_mode.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

namespace {
QString lookText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
// An unknown mode string falls back to message, so the text getters have a mode to ask.
state::ChipMode chipMode(const QString& raw) {
  return state::ChipMode::fromRaw(raw.toStdString()).value_or(state::ChipMode::Case::message);
}
}  // namespace

ChipLookObject::ChipLookObject(QObject* parent) : QObject(parent), look_(surfaces::chipLook(state_)) {}

// The mode is not part of ChipState: a new one changes the texts but leaves look, duration and
// easing alone.
void ChipLookObject::setMode(const QString& mode) {
  if (mode == mode_) return;
  mode_ = mode;
  Q_EMIT lookChanged();
}

void ChipLookObject::apply(const surfaces::ChipState& next) {
  // Needs both the old and the new state, so it must run before state_ is overwritten.
  const design::Animation animation = surfaces::chipAnimation(state_, next);
  state_ = next;
  look_ = surfaces::chipLook(state_);
  if (animation.animates()) {
    duration_ = toMilliseconds(animation);
    easing_ = toEasing(animation);
  } else {
    // Zero makes this change land at once instead of reusing the duration of an earlier one.
    duration_ = 0;
  }
  Q_EMIT lookChanged();
}

QColor ChipLookObject::foreground() const { return toQColor(look_.foreground); }
QColor ChipLookObject::fill() const { return toQColor(look_.fill); }
QColor ChipLookObject::removeColor() const { return toQColor(design::VornColor::secondary); }
QString ChipLookObject::title() const { return lookText(chipMode(mode_).title()); }
QString ChipLookObject::symbol() const { return lookText(chipMode(mode_).symbol()); }
QString ChipLookObject::symbolWeight() const {
  return state_.selected ? QStringLiteral("semibold") : QStringLiteral("medium");
}
QString ChipLookObject::tooltip() const {
  // Empty while the chip shows its title.
  return state_.iconOnly ? QString::fromStdString(chipMode(mode_).iconOnlyTooltip()) : QString();
}
QString ChipLookObject::hint() const { return QString::fromStdString(chipMode(mode_).accessibilityHint()); }
QString ChipLookObject::removeLabel() const { return QStringLiteral("Remove ") + title(); }

void RoundBarLook::setStop(bool v) {
  if (v == stop_) return;
  stop_ = v;
  refresh();
}
void RoundBarLook::setEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  refresh();
}
void RoundBarLook::setHovering(bool v) {
  if (v == hovering_) return;
  hovering_ = v;
  refresh();
}
void RoundBarLook::setReduceMotion(bool v) {
  if (v == reduceMotion_) return;
  reduceMotion_ = v;
  refresh();
}
// Recomputes the whole look from all four inputs; the setters call it only after a real change.
void RoundBarLook::refresh() {
  look_ = surfaces::roundButtonLook(stop_, enabled_, hovering_, reduceMotion_);
  Q_EMIT lookChanged();
}
QColor RoundBarLook::symbolColor() const { return toQColor(look_.symbolColor); }
QColor RoundBarLook::fill() const { return toQColor(look_.fill); }
// Must use the same spring values as easing(), or length and curve would no longer match.
int RoundBarLook::duration() const { return toMilliseconds(design::Animations::spring(0.32, 0.62)); }
QEasingCurve RoundBarLook::easing() const { return toEasing(design::Animations::spring(0.32, 0.62)); }

}  // namespace vorn::ui
