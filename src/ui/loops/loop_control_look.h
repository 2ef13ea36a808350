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

namespace vorn::ui {

class LoopControlLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool dismiss MEMBER dismiss_ NOTIFY changed)
  Q_PROPERTY(qreal size MEMBER size_ NOTIFY changed)
  Q_PROPERTY(bool hovering MEMBER hovering_ NOTIFY changed)
  Q_PROPERTY(bool enabled MEMBER enabled_ NOTIFY changed)
  Q_PROPERTY(bool finished MEMBER finished_ NOTIFY changed)
  Q_PROPERTY(bool backdrop MEMBER backdrop_ NOTIFY changed)
  Q_PROPERTY(bool pressed MEMBER pressed_ NOTIFY changed)
  Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
  Q_PROPERTY(qreal symbolSize READ symbolSize NOTIFY changed)
  Q_PROPERTY(bool bold READ bold NOTIFY changed)
  Q_PROPERTY(QColor symbolColor READ symbolColor NOTIFY changed)
  Q_PROPERTY(QColor fill READ fill NOTIFY changed)
  Q_PROPERTY(qreal scale READ scale NOTIFY changed)
  Q_PROPERTY(qreal pressScale READ pressScale NOTIFY changed)
  Q_PROPERTY(qreal opacity READ opacity NOTIFY changed)
  Q_PROPERTY(qreal radius READ radius NOTIFY changed)
  Q_PROPERTY(qreal standardSize READ standardSize CONSTANT)
  Q_PROPERTY(QString weight READ weight NOTIFY changed)
  // The press: the snappy spring whatever the reduce-motion setting.
  Q_PROPERTY(int pressDuration READ pressDuration CONSTANT)
  Q_PROPERTY(QEasingCurve pressEasing READ pressEasing CONSTANT)

 public:
  explicit LoopControlLook(QObject* parent = nullptr);

  QString symbol() const { return QString::fromStdString(look().symbol); }
  qreal symbolSize() const { return look().symbolSize; }
  bool bold() const { return look().bold; }
  QColor symbolColor() const;
  QColor fill() const;
  qreal scale() const { return look().scale; }
  qreal pressScale() const { return pressed_ ? surfaces::loops::pressedScale : 1.0; }
  qreal opacity() const { return look().opacity; }
  qreal radius() const { return size_ / 2; }
  qreal standardSize() const { return 28; }
  QString weight() const { return look().bold ? QStringLiteral("bold") : QStringLiteral("semibold"); }
  int pressDuration() const;
  QEasingCurve pressEasing() const;

 Q_SIGNALS:
  void changed();

 private:
  surfaces::loops::CircleButtonLook look() const;

  bool dismiss_ = false;
  qreal size_ = 28;
  bool hovering_ = false;
  bool enabled_ = true;
  bool finished_ = false;
  bool backdrop_ = false;
  bool pressed_ = false;
};

}  // namespace vorn::ui
