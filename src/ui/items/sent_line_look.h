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

namespace vorn::ui {

class SentLineLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString state MEMBER state_ NOTIFY changed)
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(QString spoken READ spoken NOTIFY changed)
  Q_PROPERTY(bool showsDots READ showsDots NOTIFY changed)
  Q_PROPERTY(QVariantList ticks READ ticks NOTIFY changed)
  Q_PROPERTY(int duration READ duration NOTIFY changed)
  Q_PROPERTY(QEasingCurve easing READ easing NOTIFY changed)
  Q_PROPERTY(QString mark READ mark CONSTANT)
  Q_PROPERTY(qreal markSize READ markSize CONSTANT)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(qreal tickSpacing READ tickSpacing CONSTANT)
  Q_PROPERTY(qreal tickSize READ tickSize CONSTANT)
  Q_PROPERTY(QString tickSymbol READ tickSymbol CONSTANT)
  Q_PROPERTY(QString tickWeight READ tickWeight CONSTANT)
  Q_PROPERTY(qreal dotSize READ dotSize CONSTANT)
  Q_PROPERTY(QString dotMeaning READ dotMeaning CONSTANT)

 public:
  explicit SentLineLook(QObject* parent = nullptr) : QObject(parent) {}

  // sending for any name it does not know.
  surfaces::items::SentState value() const;
  QString text() const;
  QString spoken() const;
  bool showsDots() const { return value() == surfaces::items::SentState::sending; }
  QVariantList ticks() const;
  int duration() const;
  QEasingCurve easing() const;
  QString mark() const { return QStringLiteral("WhatsAppLogo"); }
  qreal markSize() const { return 15; }
  qreal spacing() const { return 6; }
  qreal tickSpacing() const { return -5; }
  qreal tickSize() const { return 11; }
  QString tickSymbol() const { return QStringLiteral("checkmark"); }
  QString tickWeight() const { return QStringLiteral("semibold"); }
  qreal dotSize() const { return 4; }
  QString dotMeaning() const { return QStringLiteral("low"); }

 Q_SIGNALS:
  void changed();

 private:
  QString state_ = QStringLiteral("sending");
  bool reduceMotion_ = false;
};

}  // namespace vorn::ui
