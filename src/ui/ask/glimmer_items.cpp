#include "ui/ask/glimmer_items.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "surfaces/ask/glimmer.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

GlimmerLight::GlimmerLight(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setOpaquePainting(false);
  setAcceptedMouseButtons(Qt::NoButton);
  time_.start();
}

void GlimmerLight::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickPaintedItem::itemChange(change, data);
  if (change == ItemSceneChange || change == ItemVisibleHasChanged) follow();
}

// A light its loader has let go (out of the window, hidden, not yet deleted) asks for no frame.
void GlimmerLight::follow() {
  const bool live = window() && isVisible();
  if (live == tick_.active()) return;
  if (live) {
    tick_ = DesignContext::current().ambient().listen([this] { update(); });
  } else {
    tick_ = {};
  }
}

void GlimmerLight::setCornerRadius(qreal radius) {
  if (radius == cornerRadius_) return;
  cornerRadius_ = radius;
  update();
  Q_EMIT cornerRadiusChanged();
}

double GlimmerLight::angle() const {
  return surfaces::glimmerAngle(std::chrono::duration<double>(time_.seconds()));
}

void GlimmerLight::paint(QPainter* painter) {
  const auto outline = surfaces::glimmerOutline(width(), height(), cornerRadius_);
  // Clockwise from the top, turned: Qt's conical gradient runs counter-clockwise from its angle.
  QConicalGradient gradient(width() / 2, height() / 2, 90 - angle());
  for (const auto& stop : surfaces::glimmerStops()) gradient.setColorAt(1 - stop.location, toQColor(stop.color));
  QPainterPath path;
  path.addRoundedRect(QRectF(outline.rect.x, outline.rect.y, outline.rect.width, outline.rect.height), outline.radius,
                      outline.radius);
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(QBrush(gradient), surfaces::glimmerLine));
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(path);
}

}  // namespace vorn::ui
