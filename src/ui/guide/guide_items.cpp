#include "ui/guide/guide_items.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "surfaces/guide/guide_geometry.h"
#include "ui/design/design_context.h"
#include "ui/design/kit_items.h"

namespace vorn::ui {

namespace {

state::GuideEdge edgeNamed(const QString& name) {
  if (name == QLatin1String("top")) return state::GuideEdge::top;
  if (name == QLatin1String("leading")) return state::GuideEdge::leading;
  if (name == QLatin1String("trailing")) return state::GuideEdge::trailing;
  return state::GuideEdge::bottom;
}

}  // namespace

GuideShade::GuideShade(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &GuideShade::changed, this, [this] { update(); });
}

void GuideShade::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickPaintedItem::itemChange(change, value);
  if (change != ItemVisibleHasChanged) return;
  setTextureSize(isVisible() ? QSize() : QSize(1, 1));
  update();
}

void GuideShade::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing);
  // One hole in the first slot; the others rest as points at its centre.
  surfaces::GuideSpotSet set = surfaces::GuideSpotSet::zero();
  set.values[0] = holeX_;
  set.values[1] = holeY_;
  set.values[2] = holeWidth_;
  set.values[3] = holeHeight_;
  set.values[4] = holeRadius_;
  QPainterPath shade;
  shade.addRect(boundingRect());
  QPainterPath holes = toPainterPath(set.holes(0));
  painter->fillPath(holes.isEmpty() ? shade : shade.subtracted(holes), QColor::fromRgbF(0, 0, 0, opacity));
}

GuideTipSurface::GuideTipSurface(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &GuideTipSurface::changed, this, [this] { update(); });
}

void GuideTipSurface::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing);
  const surfaces::GuideTipShape shape{edgeNamed(edge_), arrow_};
  const QPainterPath outline = toPainterPath(shape.path({0, 0, width(), height()}));
  painter->fillPath(outline, base_);
  if (veil_.alpha() > 0) painter->fillPath(outline, veil_);
}

AppIcon::AppIcon(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void AppIcon::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  const QRectF tile((width() - side) / 2, (height() - side) / 2, side, side);
  // A dark rounded tile with the ring of the tray icon.
  QLinearGradient ground(tile.topLeft(), tile.bottomLeft());
  ground.setColorAt(0, QColor(0x3A, 0x36, 0x4A));
  ground.setColorAt(1, QColor(0x1B, 0x1A, 0x22));
  QPainterPath path;
  path.addRoundedRect(tile, side * 0.225, side * 0.225);
  painter->fillPath(path, ground);
  painter->setPen(QPen(QColor(255, 255, 255, 30), std::max(1.0, side / 88)));
  painter->drawPath(path);

  const QPointF centre = tile.center();
  const double radius = side * 0.25;
  QLinearGradient ring(centre - QPointF(radius, radius), centre + QPointF(radius, radius));
  ring.setColorAt(0, toQColor(design::VornColor::violetInk));
  ring.setColorAt(1, toQColor(design::VornColor::violet));
  painter->setPen(QPen(QBrush(ring), side * 0.095));
  painter->setBrush(Qt::NoBrush);
  painter->drawEllipse(centre, radius, radius);
  painter->setPen(Qt::NoPen);
  painter->setBrush(toQColor(design::VornColor::primary));
  painter->drawEllipse(QPointF(centre.x(), centre.y() - radius), side * 0.048, side * 0.048);
}

}  // namespace vorn::ui
