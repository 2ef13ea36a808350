/*
 * Paints the tour's shade, the tip's surface, its shadow and the application icon with QPainter.
 * The shade, surface and shadow connect their own changed signal to update(), so a new property
 * value schedules a repaint without a call from outside. The surface and the shadow are separate
 * items that build their outline from the same GuideTipShape, so they match only while they are
 * given the same edge and arrow.
 */
#include "ui/guide/guide_items.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <QQuickWindow>

#include <algorithm>
#include <cmath>

#include "surfaces/guide/guide_geometry.h"
#include "ui/design/design_context.h"
#include "ui/design/kit_items.h"
#include "ui/design/painted_effects.h"

namespace vorn::ui {

namespace {

// An unknown or empty name falls through to bottom, which is also what edge_ starts with.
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
  // An item's visibility includes its ancestors', so this also runs when a parent is shown or
  // hidden.
  if (change != ItemVisibleHasChanged) return;
  // An invalid QSize lifts the fixed texture size, so the picture follows the item again.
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
  // Without a hole the whole item is darkened. The opacity here is the class's constant, which
  // hides QQuickItem's property of that name.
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

GuideTipShadow::GuideTipShadow(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &GuideTipShadow::changed, this, [this] { update(); });
}

void GuideTipShadow::paint(QPainter* painter) {
  const double scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  const QSize size(static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale)));
  // The shape is the item less the blur's margin on both sides: a width of 320 with a radius of 10
  // leaves 300.
  const double inner = std::max(0.0, width() - 2 * radius_);
  const double innerHeight = std::max(0.0, height() - 2 * radius_);
  if (size.isEmpty() || inner <= 0 || innerHeight <= 0 || color_.alpha() == 0) return;
  const surfaces::GuideTipShape shape{edgeNamed(edge_), arrow_};
  QPainterPath outline = toPainterPath(shape.path({0, 0, inner, innerHeight}));
  // Moved in item units first, then scaled to device pixels, so the margin and the offset scale
  // too: radius 10, offset 4 and scale 2 put the shape's corner at (20, 28).
  outline = QTransform::fromScale(scale, scale).map(outline.translated(radius_, radius_ + offset_));
  // A drop shadow's radius r blurs with a deviation of (r + 1) / 3.33.
  QImage picture = blurredShape(outline, size, color_, (radius_ + 1) * scale / 3.3333);
  // The picture holds device pixels; the ratio makes it draw at the item's size.
  picture.setDevicePixelRatio(scale);
  painter->drawImage(QPointF(0, 0), picture);
}

AppIcon::AppIcon(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void AppIcon::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  // The largest centred square: in a 100 x 88 item the tile starts at x = 6.
  const QRectF tile((width() - side) / 2, (height() - side) / 2, side, side);
  // A dark rounded tile with the ring of the tray icon.
  QLinearGradient ground(tile.topLeft(), tile.bottomLeft());
  ground.setColorAt(0, QColor(0x3A, 0x36, 0x4A));
  ground.setColorAt(1, QColor(0x1B, 0x1A, 0x22));
  QPainterPath path;
  path.addRoundedRect(tile, side * 0.225, side * 0.225);
  painter->fillPath(path, ground);
  // The rim is one unit wide up to a side of 88 and grows with the tile beyond that.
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
  // Without this the dot would be outlined with the ring's thick pen.
  painter->setPen(Qt::NoPen);
  painter->setBrush(toQColor(design::VornColor::primary));
  // The dot sits on the top of the ring; its diameter of 0.096 sides just covers the line's 0.095.
  painter->drawEllipse(QPointF(centre.x(), centre.y() - radius), side * 0.048, side * 0.048);
}

}  // namespace vorn::ui
