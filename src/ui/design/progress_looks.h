#pragma once
// The soft progress bar's look: the clamped fraction, the fill's colour, the spoken value and the
// gentle spring of a change (reduced under reduce motion).
//
//   SoftProgressLook { id: look; fraction: bar.fraction; meaning: bar.meaning }
//   width: parent.width * look.clamped

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include "ui/design/look_property.h"

namespace vorn::ui {

class SoftProgressLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(double, fraction, changed, 0)
  VORN_MEMBER(QString, meaning, changed, QStringLiteral("vorn"))
  VORN_MEMBER(bool, reduceMotion, changed, false)
  VORN_VALUE_DEFINED(double, clamped, changed)
  VORN_VALUE_DEFINED(QColor, fill, changed)
  VORN_CONSTANT_DEFINED(QColor, track)
  VORN_VALUE_DEFINED(QString, value, changed)
  VORN_VALUE_DEFINED(int, duration, changed)
  VORN_VALUE_DEFINED(QEasingCurve, easing, changed)
 public:
  using QObject::QObject;
 Q_SIGNALS:
  void changed();

 private:
};

}  // namespace vorn::ui
