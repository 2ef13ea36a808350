#pragma once
// Look objects of the kit's controls: each turns a control's state and environment into the
// values its QML draws, and names the animation of each change by its cause (`duration` and
// `easing` hold the animation of the latest change; 0 ms when it is not animated).
//
//   ButtonLook { id: look; item: control; variant: "primary"; hovering: hover.hovered }
//   Behavior on scale { NumberAnimation { duration: look.duration; easing: look.easing } }

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>

#include <optional>

#include "design/looks.h"
#include "design/motion.h"
#include "ui/design/design_environment.h"
#include "ui/design/look_property.h"

namespace vorn::ui {

class KitLook : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ANONYMOUS
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY environmentChanged)
  VORN_MEMBER(bool, enabled, inputChanged, true)
  VORN_MEMBER(bool, hovering, inputChanged, false)
  VORN_MEMBER(bool, focused, inputChanged, false)
  VORN_MEMBER(bool, pressed, inputChanged, false)
  VORN_VALUE(int, duration, animationChanged, duration_)
  VORN_VALUE(QEasingCurve, easing, animationChanged, easing_)
  VORN_VALUE(bool, reduceMotion, environmentChanged, env_ && env_->reduceMotion())
  VORN_VALUE(bool, forceHover, environmentChanged, env_ && env_->forceHover())
  VORN_VALUE(bool, backdrop, environmentChanged, env_ && env_->backdrop())
  VORN_VALUE(bool, onScreen, environmentChanged, !env_ || env_->onScreen())
  VORN_VALUE(int, cursor, lookChanged, pointingHand_ ? Qt::PointingHandCursor : Qt::ArrowCursor)

 public:
  explicit KitLook(QObject* parent = nullptr);

  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);

  design::ControlState controlState() const;

  // Built from QML: the look is computed once all inputs are set.
  void classBegin() override { building_ = true; }
  void componentComplete() override {
    building_ = false;
    refresh();
  }

 Q_SIGNALS:
  void inputChanged();
  void environmentChanged();
  void animationChanged();
  void lookChanged();

 protected:
  // Recomputes the outputs; returns the animation the change takes.
  virtual design::Animation recompute() = 0;
  void refresh();
  bool pointingHand_ = false;

 private:
  bool building_ = false;
  QPointer<QQuickItem> item_;
  QPointer<DesignEnvironmentAttached> env_;
  int duration_ = 0;
  QEasingCurve easing_;
};

// Parsing of the QML names of a meaning ("today" ...) and tone.
design::Meaning meaningNamed(const QString& name, design::Meaning fallback = design::Meaning::vorn);

class ButtonLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(QString, variant, inputChanged, QStringLiteral("primary"))
  VORN_MEMBER(QString, meaning, inputChanged, QStringLiteral("vorn"))
  VORN_MEMBER(QString, tone, inputChanged, QStringLiteral("secondary"))
  VORN_MEMBER(QString, toneMeaning, inputChanged, QStringLiteral("vorn"))
  VORN_MEMBER(double, diameter, inputChanged, 30)
  VORN_MEMBER(bool, raised, inputChanged, false)
  VORN_MEMBER(QString, systemImage, inputChanged)
  VORN_VALUE(QFont, font, lookChanged, font_)
  VORN_VALUE(QFont, symbolFont, lookChanged, symbolFont_)
  VORN_VALUE(QString, symbol, lookChanged, symbol_)
  VORN_VALUE(bool, hasSymbol, lookChanged, !symbol_.isEmpty())
  VORN_VALUE(bool, isIcon, lookChanged, look_.circle)
  VORN_VALUE(QColor, textColor, lookChanged, text_)
  VORN_VALUE(QColor, fill, lookChanged, fill_)
  VORN_VALUE(double, padding, lookChanged, look_.horizontalPadding)
  VORN_VALUE(double, height, lookChanged, look_.height)
  VORN_VALUE(double, radius, lookChanged, look_.height / 2)
  VORN_VALUE(bool, glassDisc, lookChanged, look_.glassDisc)
  VORN_VALUE_DEFINED(QColor, discVeil, lookChanged)
  VORN_VALUE_DEFINED(QColor, shadowColor, lookChanged)
  VORN_VALUE(double, shadowRadius, lookChanged, look_.shadowRadius)
  VORN_VALUE(double, shadowOffset, lookChanged, look_.shadowOffsetY)
  VORN_VALUE(double, scale, lookChanged, look_.scale)
  VORN_VALUE(double, opacity, lookChanged, look_.opacity)

 public:
  explicit ButtonLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }

 protected:
  design::Animation recompute() override;

 private:
  design::ButtonLook look_;
  QFont font_;
  QFont symbolFont_;
  QString symbol_;
  QColor text_;
  QColor fill_;
  bool lastLifted_ = false;
  bool lastPressed_ = false;
};

// The kit's plain pressable: the pointing hand while enabled, the lifted flag for its label, the
// focus ring while it holds keyboard focus, plain Return and Enter on the focused control, and
// `press()` for the screen reader's press action, which presses an enabled control only. While `takesPresses` is false the control
// keeps its enabled look but takes no clicks, keys or press actions and shows the arrow.
class PressableLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool takesPresses READ takesPresses WRITE setTakesPresses NOTIFY inputChanged)
  VORN_VALUE(bool, lifted, lookChanged, look_.lifted)
  VORN_VALUE(bool, ringShown, lookChanged, look_.ring.shown)
  VORN_VALUE(double, ringWidth, lookChanged, look_.ring.width)
  VORN_VALUE(double, ringGap, lookChanged, look_.ring.gap)
  VORN_VALUE_DEFINED(QColor, ringColor, lookChanged)
 public:
  explicit PressableLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }
  bool takesPresses() const { return takesPresses_; }
  void setTakesPresses(bool on);
  // Emits the item's `clicked` when the item is enabled and takes presses.
  Q_INVOKABLE void press();

 protected:
  design::Animation recompute() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyTakesPresses();

  design::PressableLook look_;
  bool takesPresses_ = true;
  std::optional<bool> applied_;
  std::optional<bool> ownTabStop_;
  QPointer<QQuickItem> filtered_;
};

// The hit area of a round or capsule control: `containmentMask: CapsuleHitArea { item: control }`
// lets clicks and hover reach the control only inside the capsule that fills its bounds.
class CapsuleHitArea : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
 public:
  explicit CapsuleHitArea(QObject* parent = nullptr) : QObject(parent) {}
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  // `point` in the item's own coordinates.
  Q_INVOKABLE bool contains(const QPointF& point) const;

 Q_SIGNALS:
  void itemChanged();

 private:
  QPointer<QQuickItem> item_;
};

class LogoButtonLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  VORN_VALUE_DEFINED(QColor, fill, lookChanged)
  VORN_VALUE(double, scale, lookChanged, look_.scale)
  VORN_VALUE(double, opacity, lookChanged, look_.opacity)
 public:
  explicit LogoButtonLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }

 protected:
  design::Animation recompute() override;

 private:
  design::LogoButtonLook look_;
  bool lastLifted_ = false;
};

class SwitchLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, isOn, inputChanged, false)
  VORN_MEMBER(QString, meaning, inputChanged)
  VORN_MEMBER(bool, isBusy, inputChanged, false)
  VORN_MEMBER(bool, lifted, inputChanged, false)
  VORN_VALUE_DEFINED(QColor, fill, lookChanged)
  VORN_VALUE_DEFINED(QColor, knob, lookChanged)
  VORN_VALUE_DEFINED(QColor, knobShadow, lookChanged)
  VORN_VALUE(double, knobOffset, lookChanged, look_.knobOffset)
  VORN_VALUE(double, knobScale, lookChanged, look_.knobScale)
  VORN_VALUE(double, opacity, lookChanged, look_.opacity)
  VORN_VALUE(double, textOpacity, lookChanged, textOpacity_)
  VORN_VALUE(QString, value, lookChanged, QString::fromUtf8(design::onOffValue(isOn_).data()))
 public:
  explicit SwitchLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }

 protected:
  design::Animation recompute() override;

 private:
  design::SwitchTrackLook look_;
  double textOpacity_ = 1;
  bool lastOn_ = false;
  bool lastLit_ = false;
  bool first_ = true;
};

class BandLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, isOn, inputChanged, false)
  VORN_MEMBER(QString, meaning, inputChanged, QStringLiteral("stopReading"))
  VORN_MEMBER(QString, glyph, inputChanged, QStringLiteral("eye"))
  VORN_MEMBER(bool, isLeaning, inputChanged, false)
  VORN_MEMBER(bool, isPreparing, inputChanged, false)
  VORN_MEMBER(bool, isBusy, inputChanged, false)
  VORN_VALUE_DEFINED(QColor, fill, lookChanged)
  VORN_VALUE_DEFINED(QColor, trackFill, lookChanged)
  VORN_VALUE_DEFINED(QColor, titleColor, lookChanged)
  VORN_VALUE_DEFINED(QColor, knobGlyph, lookChanged)
  VORN_VALUE(double, knobOffset, lookChanged, look_.knobOffset)
  VORN_VALUE(double, openness, lookChanged, look_.openness)
  VORN_VALUE(bool, isEye, lookChanged, glyph_ != QLatin1String("bookmark"))
  VORN_VALUE(QString, bookmarkSymbol, lookChanged, QString::fromStdString(look_.bookmarkSymbol))
  VORN_VALUE(bool, breathing, lookChanged, look_.breathing && onScreen())
  VORN_VALUE(double, pressScale, lookChanged, look_.pressScale)
  VORN_VALUE(double, opacity, lookChanged, look_.opacity)
  VORN_VALUE(QString, value, lookChanged, QString::fromUtf8(design::onOffValue(isOn_).data()))
  VORN_VALUE_DEFINED(int, opennessDuration, lookChanged)
  VORN_VALUE_DEFINED(QEasingCurve, opennessEasing, lookChanged)
 public:
  explicit BandLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }

 protected:
  design::Animation recompute() override;

 private:
  design::BandLook look_;
  bool lastOn_ = false;
  bool lastLeaning_ = false;
  bool lastLit_ = false;
  bool first_ = true;
};

class MarkToggleLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, isOn, inputChanged, false)
  VORN_MEMBER(QString, meaning, inputChanged, QStringLiteral("important"))
  VORN_MEMBER(double, spin, inputChanged, 0)
  VORN_VALUE_DEFINED(QColor, ink, lookChanged)
  VORN_VALUE_DEFINED(QColor, fill, lookChanged)
  VORN_VALUE(double, rotation, lookChanged, look_.rotation)
  VORN_VALUE(double, scale, lookChanged, look_.scale)
  VORN_VALUE(double, opacity, lookChanged, look_.opacity)
 public:
  explicit MarkToggleLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }

 protected:
  design::Animation recompute() override;

 private:
  design::MarkToggleLook look_;
  bool lastOn_ = false;
  bool lastLifted_ = false;
  bool first_ = true;
};

class TextFieldLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(QString, text, inputChanged)
  VORN_MEMBER(QString, prompt, inputChanged)
  VORN_MEMBER(QString, reading, inputChanged)
  VORN_MEMBER(QString, readingMeaning, inputChanged)
  VORN_MEMBER(bool, multiline, inputChanged, false)
  VORN_MEMBER(bool, isDisabled, inputChanged, false)
  VORN_VALUE_DEFINED(QColor, fill, lookChanged)
  VORN_VALUE(double, opacity, lookChanged, look_.opacity)
  VORN_VALUE(bool, promptShown, lookChanged, look_.promptShown)
  VORN_VALUE(bool, readingShown, lookChanged, look_.readingShown)
  VORN_VALUE_DEFINED(QColor, readingColor, lookChanged)
  VORN_VALUE(QString, readingLabel, lookChanged, QStringLiteral("Vorn reads: ") + reading_)
  // The reading to draw: the current one, or the last one given while it leaves.
  VORN_VALUE(QString, heldReading, lookChanged, heldReading_)
  VORN_VALUE(bool, openEditor, lookChanged, look_.openEditor)
  VORN_VALUE(QString, editedText, edited, editedText_)
 public:
  explicit TextFieldLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }
  // The multi-line editor's text changed to `shown` while the caller's is `callers`: a change
  // the caller made itself is no edit; any other is the user's, emitted as `edited`.
  Q_INVOKABLE void editorChanged(const QString& shown, const QString& callers);

 Q_SIGNALS:
  void edited();

 protected:
  design::Animation recompute() override;

 private:
  design::TextFieldLook look_;
  bool lastLit_ = false;
  QString lastReading_;
  QString heldReading_;
  QString editedText_;
};

}  // namespace vorn::ui
