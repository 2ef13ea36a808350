#pragma once
// Look objects of the priority star: the star button's style (`MarkButtonLook`), the star
// itself with its spin and pop (`StarMarkLook`) and the button's words (`ImportantStarLook`).
//
//   MarkButtonLook { id: look; item: control; hovering: hover.hovered; pressed: control.pressed }
//   StarMarkLook { id: star; item: mark; isOn: root.isOn; lifted: look.lifted; onSpun: pop.restart() }

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

#include "design/feedback.h"
#include "ui/design/control_looks.h"
#include "ui/design/look_property.h"

namespace vorn::ui {

class MarkButtonLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  VORN_VALUE_DEFINED(QColor, fill, lookChanged)
  VORN_VALUE(double, opacity, lookChanged, look_.opacity)
  VORN_VALUE(double, scale, lookChanged, look_.scale)
  VORN_VALUE(bool, lifted, lookChanged, look_.lifted)
  VORN_CONSTANT(double, side, design::kMarkButtonSide)
  VORN_CONSTANT(double, padding, design::kMarkButtonPadding)
 public:
  explicit MarkButtonLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }

 protected:
  design::Animation recompute() override;

 private:
  design::MarkButtonLook look_;
  bool lastLifted_ = false;
};

// The star: its symbol and colour, and its turns. A turn-on with motion allowed (not the first
// value) adds 144 degrees and emits `spun`, which plays the pop.
class StarMarkLook : public vorn::ui::KitLook {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, isOn, inputChanged, false)
  VORN_MEMBER(bool, lifted, inputChanged, false)
  VORN_MEMBER(QColor, offColor, inputChanged)
  VORN_VALUE(QString, symbol, lookChanged, QString::fromUtf8(design::starSymbol(isOn_).data()))
  VORN_VALUE_DEFINED(QColor, color, lookChanged)
  VORN_VALUE(double, rotation, lookChanged, spin_ ? spin_->degrees() : 0)
  VORN_CONSTANT(double, popScale, 1.22)
  VORN_CONSTANT(int, popEndDelay, int(design::kStarPopEndDelay * 1000))
  VORN_CONSTANT_DEFINED(int, spinDuration)
  VORN_CONSTANT_DEFINED(QEasingCurve, spinEasing)
  VORN_VALUE(int, spins, spun, spins_)
 public:
  explicit StarMarkLook(QObject* parent = nullptr) : KitLook(parent) { refresh(); }
  // Built from QML: the star's first value is the one its build ends with.
  void classBegin() override {
    spin_.reset();
    KitLook::classBegin();
  }
 Q_SIGNALS:
  void spun();

 protected:
  design::Animation recompute() override;

 private:
  std::optional<design::StarSpin> spin_;
  bool lastLifted_ = false;
  int spins_ = 0;
};

// The star button's tooltip and spoken words.
class ImportantStarLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, isOn, changed, false)
  VORN_MEMBER(QString, name, changed)
  VORN_VALUE(QString, label, changed, QString::fromStdString(design::starLabel(name_.toStdString())))
  VORN_VALUE(QString, value, changed, QString::fromUtf8(design::onOffValue(isOn_).data()))
  VORN_VALUE(QString, tooltip, changed, QString::fromUtf8(design::starTooltip(isOn_).data()))
  VORN_CONSTANT(qreal, starSize, 15)
 public:
  using QObject::QObject;
 Q_SIGNALS:
  void changed();

 private:
};

}  // namespace vorn::ui
