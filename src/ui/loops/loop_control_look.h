#pragma once
// The look of a loop card's done check or dismiss cross for its state, from the Qt-free tables.
//
//   LoopControlLook { id: look; dismiss: false; size: 28; hovering: hover.hovered
//                     enabled: control.enabled; finished: card.leavingDone }

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "surfaces/loops/loop_looks.h"
#include "ui/design/look_property.h"

namespace vorn::ui {

class LoopControlLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, dismiss, changed, false)
  VORN_MEMBER(qreal, size, changed, 28)
  VORN_MEMBER(bool, hovering, changed, false)
  VORN_MEMBER(bool, enabled, changed, true)
  VORN_MEMBER(bool, finished, changed, false)
  VORN_MEMBER(bool, backdrop, changed, false)
  VORN_MEMBER(bool, pressed, changed, false)
  VORN_VALUE(QString, symbol, changed, QString::fromStdString(look().symbol))
  VORN_VALUE(qreal, symbolSize, changed, look().symbolSize)
  VORN_VALUE(bool, bold, changed, look().bold)
  VORN_VALUE_DEFINED(QColor, symbolColor, changed)
  VORN_VALUE_DEFINED(QColor, fill, changed)
  VORN_VALUE(qreal, scale, changed, look().scale)
  VORN_VALUE(qreal, pressScale, changed, pressed_ ? surfaces::loops::pressedScale : 1.0)
  VORN_VALUE(qreal, opacity, changed, look().opacity)
  VORN_VALUE(qreal, radius, changed, size_ / 2)
  VORN_CONSTANT(qreal, standardSize, 28)
  VORN_VALUE(QString, weight, changed, look().bold ? QStringLiteral("bold") : QStringLiteral("semibold"))
  // The press: the snappy spring whatever the reduce-motion setting.
  VORN_CONSTANT_DEFINED(int, pressDuration)
  VORN_CONSTANT_DEFINED(QEasingCurve, pressEasing)

 public:
  explicit LoopControlLook(QObject* parent = nullptr);


 Q_SIGNALS:
  void changed();

 private:
  surfaces::loops::CircleButtonLook look() const;

};

}  // namespace vorn::ui
