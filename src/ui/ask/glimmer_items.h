#pragma once
// The glimmer's drawing: the bar's 1 pt outline stroked with the narrow wedge of light of a conic
// gradient, turned to where it is now. It turns from when it is made (so it starts at the top
// each time it comes back) and steps on the kit's ambient tick while it is shown in a window. The
// bounds are cut into small tiles, each its own picture: a step draws again only the tiles the
// light reaches now or reached before, so the renderer repaints those and not the whole bar.
//
//   GlimmerLight { anchors.fill: parent; cornerRadius: 20 }

#include <QImage>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "design/ambient_ticker.h"
#include "surfaces/ask/glimmer.h"
#include "ui/design/working_looks.h"

namespace vorn::ui {

// The light at a turn over `part` of bounds of `size`, drawn into a picture of the part's size at
// `scale` device pixels a point (the tiles draw their parts; the whole bounds give the whole light).
QImage glimmerPicture(QSizeF size, qreal cornerRadius, double angle, const QRectF& part, qreal scale);

class GlimmerLight : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

 public:
  explicit GlimmerLight(QQuickItem* parent = nullptr);
  qreal cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(qreal radius);
  // The light's turn now, degrees clockwise from the top.
  double angle() const;

 Q_SIGNALS:
  void cornerRadiusChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void geometryChange(const QRectF& now, const QRectF& old) override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

 private:
  void follow();
  qreal cornerRadius_ = 0;
  bool tiled_ = false;  // the tiles are cut for the size and radius now
  qreal tiledScale_ = 0;  // and for this window's device pixels
  std::vector<surfaces::GlimmerTile> tiles_;
  MarkTime time_;
  design::AmbientTicker::Listening tick_;
};

}  // namespace vorn::ui
