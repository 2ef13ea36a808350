/*
 * Paints a backdrop from its description in layers: the ground, then the glows, then the grain.
 * backdropImage is the cached way in: it turns points and scale into pixels and calls drawBackdrop
 * only for a key it has not stored yet. A null image stands for a size or allocation that gave
 * nothing.
 */
#include "ui/whatsnew/whatsnew_backdrop_image.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cstring>
#include <unordered_map>

#include "surfaces/whatsnew/whatsnew_backdrop.h"

namespace vorn::ui {

namespace {

// Splits a 0xRRGGBB value: 0x336699 becomes red 51, green 102 and blue 153.
QColor packed(std::uint32_t rgb, double opacity = 1) {
  QColor c(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
  c.setAlphaF(static_cast<float>(opacity));
  return c;
}

// Counts the images drawn and stored by backdropImage; cache hits and direct drawBackdrop calls
// leave it unchanged.
int drawings = 0;

}  // namespace

QImage backdropNoise(int width, int height, std::uint64_t seed) {
  const auto bytes = surfaces::backdropGrain(width, height, seed);
  if (bytes.empty()) return {};
  QImage grain(width, height, QImage::Format_Grayscale8);
  if (grain.isNull()) return {};
  for (int row = 0; row < height; ++row) {
    // Copied row by row because QImage aligns each scan line to 4 bytes: a width of 10 takes 12
    // bytes in the image but 10 in the source.
    std::memcpy(grain.scanLine(row), bytes.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                static_cast<std::size_t>(width));
  }
  return grain;
}

QImage drawBackdrop(const state::WhatsNewBackdrop& b, int width, int height) {
  if (width < 1 || height < 1) return {};
  QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
  if (canvas.isNull()) return {};
  const double w = width;
  const double h = height;
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  // A new QImage holds uninitialised pixels, so the ground has to replace them instead of blending
  // with them.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (b.groundEnd) {
    // From the top-left corner to the bottom-right one.
    QLinearGradient ground(0, 0, w, h);
    ground.setColorAt(0, packed(b.ground));
    ground.setColorAt(1, packed(*b.groundEnd));
    painter.fillRect(QRectF(0, 0, w, h), ground);
  } else {
    painter.fillRect(QRectF(0, 0, w, h), packed(b.ground));
  }
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

  for (const auto& glow : b.glows) {
    const double radius = glow.reach * w;
    // Written as negated comparisons so that NaN is skipped along with zero and negative values.
    if (!(radius > 0) || !(glow.strength > 0)) continue;
    QRadialGradient fade(QPointF(0, 0), radius);
    for (std::size_t i = 0; i < surfaces::glowOpacities.size(); ++i) {
      fade.setColorAt(surfaces::glowLocations[i], packed(glow.color, glow.strength * surfaces::glowOpacities[i]));
    }
    painter.save();
    // The centre is measured from the top-left; a positive turn is counter-clockwise as seen,
    // which in this y-down space is a negative angle.
    painter.translate(glow.x * w, glow.y * h);
    painter.rotate(-glow.turn);
    // Painter transforms apply to the shape in reverse order: the circle is squashed along its own
    // vertical axis, then turned, then moved to its centre. Reach is a share of the width, so 0.5
    // on 800 pixels gives a radius of 400 before squashing.
    painter.scale(1, glow.squash);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawEllipse(QPointF(0, 0), radius, radius);
    painter.restore();
  }

  const QImage grain = backdropNoise(width, height, b.seed);
  if (!grain.isNull()) {
    const QImage grey = grain.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Overlay);
    painter.setOpacity(b.grain);
    painter.drawImage(QPointF(0, 0), grey);
    painter.restore();
    if (b.groundGrain > 0) {
      painter.save();
      painter.setCompositionMode(QPainter::CompositionMode_Screen);
      painter.setOpacity(b.groundGrain);
      painter.drawImage(QPointF(0, 0), grey);
      painter.restore();
    }
  }
  // Ends painting before the canvas is handed out.
  painter.end();
  return canvas;
}

QImage backdropImage(const state::WhatsNewBackdrop& backdrop, QSizeF points, double scale) {
  static std::unordered_map<surfaces::BackdropKey, QImage, surfaces::BackdropKeyHash> images;
  // The key holds pixel sizes, so different points and scales that come to the same pixels share
  // one image.
  surfaces::BackdropKey key{backdrop, surfaces::backdropPixels(points.width(), scale),
                            surfaces::backdropPixels(points.height(), scale)};
  if (auto it = images.find(key); it != images.end()) return it->second;
  QImage drawn = drawBackdrop(backdrop, key.width, key.height);
  // A failed drawing is not stored, so the next call tries again.
  if (drawn.isNull()) return {};
  ++drawings;
  // The key is moved only now, after its width and height were used for drawing. The stored and
  // returned images share their pixels until one is modified.
  images.emplace(std::move(key), drawn);
  return drawn;
}

int backdropDrawings() { return drawings; }

}  // namespace vorn::ui
