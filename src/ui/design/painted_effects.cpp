/*
 * Paints a soft glow and a clipped light band with QPainter. The glow draws its rounded rectangle
 * into a picture at device resolution, blurs that with repeated box averages and draws it back at
 * the item's size in points. The band needs no blur, only a gradient under a clip path. Both items
 * repaint whenever their changed signal fires.
 */
#include "ui/design/painted_effects.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantMap>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vorn::ui {

namespace {

// One box pass of `radius` pixels along a line of `count` pixels `stride` words apart.
void boxLine(std::uint32_t* line, int count, int stride, int radius, bool clamp, std::vector<std::uint32_t>& scratch) {
  // Results wait here because the running sum still needs the original pixels up to `radius`
  // behind the current one.
  scratch.resize(static_cast<std::size_t>(count));
  const int span = 2 * radius + 1;
  std::uint32_t sum[4] = {0, 0, 0, 0};
  auto at = [&](int i) -> std::uint32_t {
    if (clamp) i = std::clamp(i, 0, count - 1);
    return (i < 0 || i >= count) ? 0u : line[static_cast<std::ptrdiff_t>(i) * stride];
  };
  auto add = [&](std::uint32_t pixel, int sign) {
    // A sign of -1 wraps to the largest unsigned value, and the wrapped product still subtracts
    // exactly because the true sum never falls below zero.
    for (int c = 0; c < 4; ++c) sum[c] += static_cast<std::uint32_t>(sign) * ((pixel >> (8 * c)) & 0xFF);
  };
  for (int i = -radius; i <= radius; ++i) add(at(i), 1);
  for (int i = 0; i < count; ++i) {
    std::uint32_t out = 0;
    // Adding half the span rounds to nearest: with a span of 3, a sum of 7 gives 2 and a sum of 8
    // gives 3. An average stays within 255, so no channel spills into the next.
    for (int c = 0; c < 4; ++c) out |= ((sum[c] + static_cast<std::uint32_t>(span / 2)) / static_cast<std::uint32_t>(span)) << (8 * c);
    scratch[static_cast<std::size_t>(i)] = out;
    add(at(i + radius + 1), 1);
    add(at(i - radius), -1);
  }
  for (int i = 0; i < count; ++i) line[static_cast<std::ptrdiff_t>(i) * stride] = scratch[static_cast<std::size_t>(i)];
}

}  // namespace

// The radius is solved from the box width: a deviation of 4 gives (sqrt(65) - 1) / 2 = 3.53,
// rounded to 4, so boxes 9 pixels wide. Tiny positive deviations still get a radius of 1.
void blurPicture(QImage& picture, double deviation, bool clampEdges) {
  if (deviation <= 0 || picture.isNull()) return;
  // Averaging needs premultiplied colour, or clear pixels would tint their neighbours. The
  // caller's picture keeps the new format.
  if (picture.format() != QImage::Format_ARGB32_Premultiplied) {
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  // Three box passes of width w approach a Gaussian of deviation sqrt((w * w - 1) / 4).
  const int radius = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * deviation * deviation + 1) - 1) / 2)));
  const int width = picture.width();
  const int height = picture.height();
  const int stride = static_cast<int>(picture.bytesPerLine() / 4);
  // bits() detaches a shared image, so other copies keep their pixels. The pointer must be taken
  // after the conversion, which replaces the buffer.
  auto* bits = reinterpret_cast<std::uint32_t*>(picture.bits());
  std::vector<std::uint32_t> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y)
      boxLine(bits + static_cast<std::ptrdiff_t>(y) * stride, width, 1, radius, clampEdges, scratch);
    for (int x = 0; x < width; ++x) boxLine(bits + x, height, stride, radius, clampEdges, scratch);
  }
}

QImage blurredShape(const QPainterPath& shape, QSize size, const QColor& color, double deviation) {
  QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    // The scope ends this painter before the blur writes to the same pixels.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, color);
  }
  blurPicture(picture, deviation);
  return picture;
}

PaintedGlow::PaintedGlow(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &PaintedGlow::changed, this, [this] { update(); });
}

void PaintedGlow::paint(QPainter* painter) {
  const double scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  const QSize size(static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale)));
  if (size.isEmpty() || color_.alpha() == 0) return;
  // From here on lengths are in device pixels: a glow of 8 and a corner of 24 at scale 2 give an
  // inset of 16, a corner of 32 and a deviation of 8.
  const double inset = glowRadius_ * scale;
  const double corner = std::max(0.0, cornerRadius_ - glowRadius_) * scale;
  QPainterPath shape;
  shape.addRoundedRect(QRectF(0, 0, size.width(), size.height()).adjusted(inset, inset, -inset, -inset), corner, corner);
  // Half the glow's reach as the deviation: half strength at the edge, nearly clear at its end.
  QImage picture = blurredShape(shape, size, color_, inset / 2);
  picture.setDevicePixelRatio(scale);
  painter->drawImage(QPointF(0, 0), picture);
}

PaintedBand::PaintedBand(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &PaintedBand::changed, this, [this] { update(); });
}

void PaintedBand::paint(QPainter* painter) {
  // Written as a negation so that a NaN width also returns here.
  if (!(bandWidth_ > 0) || light_.alpha() == 0) return;
  QPainterPath ink;
  for (const QVariant& entry : shapes_) {
    const QVariantMap shape = entry.toMap();
    const QRectF rect(shape.value(QStringLiteral("x")).toDouble(), shape.value(QStringLiteral("y")).toDouble(),
                      shape.value(QStringLiteral("width")).toDouble(), shape.value(QStringLiteral("height")).toDouble());
    // Held to half the shorter side: a 40 by 10 shape asking for 8 gets 5. Keys missing from the
    // map read as 0.
    const double radius = std::min(shape.value(QStringLiteral("radius")).toDouble(), std::min(rect.width(), rect.height()) / 2);
    ink.addRoundedRect(rect, radius, radius);
  }
  const QRectF band(at_, 0, bandWidth_, height());
  if (ink.isEmpty() || !ink.boundingRect().intersects(band)) return;
  QColor clear = light_;
  clear.setAlpha(0);
  QLinearGradient gradient(band.left(), 0, band.right(), 0);
  gradient.setColorAt(0, clear);
  // QGradient rejects a stop outside 0 to 1, which would leave the band without its light.
  gradient.setColorAt(std::clamp(middle_, 0.0, 1.0), light_);
  gradient.setColorAt(1, clear);
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setClipPath(ink);
  painter->fillRect(band, gradient);
}

}  // namespace vorn::ui
