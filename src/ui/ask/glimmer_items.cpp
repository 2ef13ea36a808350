#include "ui/ask/glimmer_items.h"

#include <QConicalGradient>
#include <QPainter>

#include "surfaces/ask/glimmer.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

QString GlimmerLook::path() const {
  return QString::fromStdString(surfaces::glimmerPath(width_, height_, cornerRadius_));
}
qreal GlimmerLook::side() const { return surfaces::glimmerLightSide(width_, height_); }
qreal GlimmerLook::line() const { return surfaces::glimmerLine; }
int GlimmerLook::turn() const {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(surfaces::glimmerTurn).count());
}

GlimmerLight::GlimmerLight(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setOpaquePainting(false);
}

void GlimmerLight::paint(QPainter* painter) {
  // From the top, clockwise: Qt's conical gradient runs counter-clockwise from its angle.
  QConicalGradient gradient(width() / 2, height() / 2, 90);
  for (const auto& stop : surfaces::glimmerStops()) gradient.setColorAt(1 - stop.location, toQColor(stop.color));
  painter->fillRect(QRectF(0, 0, width(), height()), gradient);
}

}  // namespace vorn::ui
