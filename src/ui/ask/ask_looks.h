/*
 * Gives QML two objects that take a control's state as writable properties and offer the finished
 * look as read-only ones. Within each object the changing properties share one lookChanged signal,
 * so a single real change makes QML read all the bound ones again, while setting an equal value
 * emits nothing. The chip works out an animation from each pair of old and new states; the round
 * button uses one fixed spring.
 */
#pragma once
// Look objects of the ask bar's small controls: the mode chip and the round send or stop button.
// Inputs are the control's state and its environment's values; outputs are what the QML draws,
// with the animation of the latest change (`duration`, `easing`).
//
//   ChipLook { mode: "find"; selected: true; hovering: hover.hovered; backdrop: chip.DesignEnvironment.backdrop }

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "surfaces/ask/ask_bar_rules.h"
#include "surfaces/ask/chip_look.h"
#include "ui/design/look_property.h"

namespace vorn::ui {

// Keeps its inputs, apart from the mode, in one ChipState, so that two states can be compared and
// handed to the animation rule as a pair. Inputs set one after another count as separate changes:
// setting selected and then hovering runs the rule twice, and duration and easing then describe
// the hovering step, or a zero duration if that step does not animate.
class ChipLookObject : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ChipLook)
  Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY lookChanged)
  Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY lookChanged)
  Q_PROPERTY(bool iconOnly READ iconOnly WRITE setIconOnly NOTIFY lookChanged)
  Q_PROPERTY(bool hasRemove READ hasRemove WRITE setHasRemove NOTIFY lookChanged)
  Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY lookChanged)
  Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY lookChanged)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY lookChanged)
  Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY lookChanged)
  Q_PROPERTY(bool backdrop READ backdrop WRITE setBackdrop NOTIFY lookChanged)
  Q_PROPERTY(bool forceHover READ forceHover WRITE setForceHover NOTIFY lookChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY lookChanged)
  VORN_VALUE(bool, lifted, lookChanged, look_.lifted)
  VORN_VALUE_DEFINED(QColor, foreground, lookChanged)
  VORN_VALUE(qreal, leading, lookChanged, look_.leading)
  VORN_VALUE(qreal, trailing, lookChanged, look_.trailing)
  VORN_VALUE(bool, fixedWidth, lookChanged, look_.width.has_value())
  VORN_VALUE(qreal, width, lookChanged, look_.width.value_or(0))
  VORN_VALUE(qreal, height, lookChanged, look_.height)
  VORN_VALUE(qreal, radius, lookChanged, look_.radius)
  VORN_VALUE_DEFINED(QColor, fill, lookChanged)
  VORN_VALUE(qreal, opacity, lookChanged, look_.opacity)
  VORN_VALUE(qreal, scale, lookChanged, look_.scale)
  VORN_VALUE(int, duration, lookChanged, duration_)
  VORN_VALUE(QEasingCurve, easing, lookChanged, easing_)
  VORN_VALUE_DEFINED(QString, title, lookChanged)
  VORN_VALUE_DEFINED(QString, symbol, lookChanged)
  VORN_VALUE_DEFINED(QString, symbolWeight, lookChanged)
  VORN_VALUE_DEFINED(QString, tooltip, lookChanged)
  VORN_VALUE_DEFINED(QString, hint, lookChanged)
  VORN_VALUE_DEFINED(QString, removeLabel, lookChanged)
  VORN_VALUE(int, cursor, lookChanged, state_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor)
  VORN_CONSTANT(qreal, spacing, surfaces::chip::spacing)
  VORN_CONSTANT(qreal, symbolPoints, surfaces::chip::symbolPoints)
  VORN_CONSTANT(QString, removeSymbol, QStringLiteral("xmark"))
  VORN_CONSTANT(qreal, removeSymbolPoints, surfaces::chip::removeSymbolPoints)
  VORN_CONSTANT(qreal, removeWidth, surfaces::chip::removeWidth)
  VORN_CONSTANT(qreal, removeHeight, surfaces::chip::removeHeight)
  VORN_CONSTANT(qreal, removeInset, surfaces::chip::removeInset)
  VORN_CONSTANT_DEFINED(QColor, removeColor)

 public:
  // Computes the look of the default state, so QML can read valid values before it sets an input.
  explicit ChipLookObject(QObject* parent = nullptr);

  // Returns the string as it was set, even when it names no known mode and the texts fall back to
  // message.
  QString mode() const { return mode_; }
  void setMode(const QString& mode);
  bool selected() const { return state_.selected; }
  // This and the setters below each alter one field of a copy and leave the comparing, animating
  // and signalling to change().
  void setSelected(bool v) { change([&](surfaces::ChipState& s) { s.selected = v; }); }
  bool iconOnly() const { return state_.iconOnly; }
  // Also decides the tooltip, which has text only for an icon-only chip.
  void setIconOnly(bool v) { change([&](surfaces::ChipState& s) { s.iconOnly = v; }); }
  bool hasRemove() const { return state_.hasRemove; }
  void setHasRemove(bool v) { change([&](surfaces::ChipState& s) { s.hasRemove = v; }); }
  bool focused() const { return state_.focused; }
  void setFocused(bool v) { change([&](surfaces::ChipState& s) { s.focused = v; }); }
  bool pressed() const { return state_.pressed; }
  void setPressed(bool v) { change([&](surfaces::ChipState& s) { s.pressed = v; }); }
  bool enabled() const { return state_.enabled; }
  // Also switches the cursor between the pointing hand and the arrow.
  void setEnabled(bool v) { change([&](surfaces::ChipState& s) { s.enabled = v; }); }
  bool hovering() const { return state_.hovering; }
  void setHovering(bool v) { change([&](surfaces::ChipState& s) { s.hovering = v; }); }
  bool backdrop() const { return state_.backdrop; }
  void setBackdrop(bool v) { change([&](surfaces::ChipState& s) { s.backdrop = v; }); }
  bool forceHover() const { return state_.forceHover; }
  void setForceHover(bool v) { change([&](surfaces::ChipState& s) { s.forceHover = v; }); }
  bool reduceMotion() const { return state_.reduceMotion; }
  // Part of the compared state like the others, so switching it recomputes the look and emits.
  void setReduceMotion(bool v) { change([&](surfaces::ChipState& s) { s.reduceMotion = v; }); }


 Q_SIGNALS:
  // Emitted after the new values are stored, so a binding that reads during the signal gets the
  // new look and its animation together.
  void lookChanged();

 private:
  template <class F>
  void change(F&& edit) {
    // The edit goes to a copy because apply() still needs the old state_ to choose the animation.
    // With selected already true, setSelected(true) leaves next equal to state_ and ends here,
    // which also keeps the duration and easing of the last real change.
    surfaces::ChipState next = state_;
    edit(next);
    if (next == state_) return;
    apply(next);
  }
  // Expects a state that differs from state_: it does not compare them itself and always emits.
  void apply(const surfaces::ChipState& next);

  // The same mode that an unknown string falls back to.
  QString mode_ = QStringLiteral("message");
  // Must stay declared before look_: members are initialised in this order, and the constructor
  // computes look_ from state_.
  surfaces::ChipState state_;
  surfaces::ChipLook look_;
  // In milliseconds; 0 until a change animates, and again after one that does not.
  int duration_ = 0;
  QEasingCurve easing_;
};

// Holds its four inputs as plain flags and passes them all to one rule, which also gives the
// symbol, tooltip and label for send or stop. Its duration and easing are constant, so unlike the
// chip it needs no record of the previous state.
class RoundBarLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool stop READ stop WRITE setStop NOTIFY lookChanged)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY lookChanged)
  Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY lookChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY lookChanged)
  VORN_VALUE(QString, symbol, lookChanged, QString::fromStdString(look_.symbol))
  VORN_VALUE(qreal, symbolPoints, lookChanged, look_.symbolPoints)
  VORN_VALUE_DEFINED(QColor, symbolColor, lookChanged)
  VORN_VALUE_DEFINED(QColor, fill, lookChanged)
  VORN_VALUE(qreal, scale, lookChanged, look_.scale)
  VORN_VALUE(QString, tooltip, lookChanged, QString::fromStdString(look_.tooltip))
  VORN_VALUE(QString, label, lookChanged, QString::fromStdString(look_.label))
  VORN_VALUE(int, cursor, lookChanged, enabled_ ? Qt::PointingHandCursor : Qt::ArrowCursor)
  VORN_CONSTANT(qreal, diameter, surfaces::bar::buttonDiameter)
  VORN_CONSTANT_DEFINED(int, duration)
  VORN_CONSTANT_DEFINED(QEasingCurve, easing)

 public:
  // Fills look_ before the first read. The signal sent here reaches nobody, since nothing can be
  // connected yet.
  explicit RoundBarLook(QObject* parent = nullptr) : QObject(parent) { refresh(); }
  bool stop() const { return stop_; }
  void setStop(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool v);
  bool hovering() const { return hovering_; }
  void setHovering(bool v);
  bool reduceMotion() const { return reduceMotion_; }
  void setReduceMotion(bool v);

 Q_SIGNALS:
  void lookChanged();

 private:
  // The one place that writes look_; a new input must be passed to the rule here and its setter
  // must call this.
  void refresh();
  bool stop_ = false;
  // Starts enabled, so the cursor is the pointing hand until QML says otherwise.
  bool enabled_ = true;
  bool hovering_ = false;
  bool reduceMotion_ = false;
  // A cache of the rule's result for the four flags above, stale from the moment a flag changes
  // until refresh() runs.
  surfaces::RoundButtonLook look_;
};

}  // namespace vorn::ui
