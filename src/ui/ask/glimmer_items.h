#pragma once
// The glimmer's drawing: the bar's 1 pt outline stroked with the narrow wedge of light of a conic
// gradient, turned to where it is now. It turns from when it is made (so it starts at the top
// each time it comes back), steps on the kit's ambient tick while it is shown in a window, and
// repaints only its own small rectangle.
//
//   GlimmerLight { anchors.fill: parent; cornerRadius: 20 }

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "design/ambient_ticker.h"
#include "ui/design/working_looks.h"

namespace vorn::ui {

class GlimmerLight : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

 public:
  explicit GlimmerLight(QQuickItem* parent = nullptr);
  qreal cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(qreal radius);
  // The light's turn now, degrees clockwise from the top.
  double angle() const;
  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void cornerRadiusChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  void follow();
  qreal cornerRadius_ = 0;
  MarkTime time_;
  design::AmbientTicker::Listening tick_;
};

}  // namespace vorn::ui
