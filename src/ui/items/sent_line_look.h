#pragma once
// The sent-on-WhatsApp line's look: words, spoken label, dots or ticks by state ("sending",
// "sent", "delivered"), and the quick preset its changes animate with.
//
//   SentLineLook { id: look; state: "delivered"; reduceMotion: DesignEnvironment.reduceMotion }

#include <QEasingCurve>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "surfaces/items/item_lines.h"
#include "ui/design/look_property.h"

namespace vorn::ui {

class SentLineLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(QString, state, changed, QStringLiteral("sending"))
  VORN_MEMBER(bool, reduceMotion, changed, false)
  VORN_VALUE_DEFINED(QString, text, changed)
  VORN_VALUE_DEFINED(QString, spoken, changed)
  VORN_VALUE(bool, showsDots, changed, value() == surfaces::items::SentState::sending)
  VORN_VALUE_DEFINED(QVariantList, ticks, changed)
  VORN_VALUE_DEFINED(int, duration, changed)
  VORN_VALUE_DEFINED(QEasingCurve, easing, changed)
  VORN_CONSTANT(QString, mark, QStringLiteral("WhatsAppLogo"))
  VORN_CONSTANT(qreal, markSize, 15)
  VORN_CONSTANT(qreal, spacing, 6)
  VORN_CONSTANT(qreal, tickSpacing, -5)
  VORN_CONSTANT(qreal, tickSize, 11)
  VORN_CONSTANT(QString, tickSymbol, QStringLiteral("checkmark"))
  VORN_CONSTANT(QString, tickWeight, QStringLiteral("semibold"))
  VORN_CONSTANT(qreal, dotSize, 4)
  VORN_CONSTANT(QString, dotMeaning, QStringLiteral("low"))

 public:
  explicit SentLineLook(QObject* parent = nullptr) : QObject(parent) {}

  // sending for any name it does not know.
  surfaces::items::SentState value() const;

 Q_SIGNALS:
  void changed();

 private:
};

}  // namespace vorn::ui
