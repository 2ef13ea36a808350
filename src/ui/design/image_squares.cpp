/*
 * Crops a picture to a small square bitmap and paints it into a target rectangle. drawSquare gets
 * its bitmap from squareImage, which reuses a cached square when the key and pixel side match.
 */
#include "ui/design/image_squares.h"

#include <QCache>
#include <QPainter>

#include <algorithm>

#include "design/image_sizing.h"

namespace vorn::ui {

namespace {
QCache<QString, QImage>& squares() {
  static QCache<QString, QImage> cache(design::kSquareCacheLimit);
  return cache;
}
}  // namespace

// The key has to identify the picture's content, since a cache hit returns the stored square
// without looking at the image. An empty key bypasses the cache. When there is no plan or the
// bitmap cannot be allocated, the original comes back.
QImage squareImage(const QImage& image, const QString& key, double side, std::optional<double> devicePixelRatio) {
  if (image.isNull()) return image;
  double scale = design::backingScale(devicePixelRatio);
  auto plan = design::squarePlan(image.width(), image.height(), side, scale);
  if (!plan) return image;
  QString cacheKey;
  if (!key.isEmpty()) {
    cacheKey = QString::fromStdString(design::squareCacheKey(key.toStdString(), plan->pixelSide));
    if (auto* hit = squares().object(cacheKey)) return *hit;
  }
  QImage out(plan->pixelSide, plan->pixelSide, QImage::Format_RGBA8888_Premultiplied);
  if (out.isNull()) return image;
  out.fill(Qt::transparent);
  {
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, plan->pixelSide, plan->pixelSide), image,
                      QRectF(plan->source.x, plan->source.y, plan->source.width, plan->source.height));
  }
  // A pixelSide of 64 for a side of 32 sets a ratio of 2.
  out.setDevicePixelRatio(plan->pixelSide / side);
  if (!cacheKey.isEmpty()) squares().insert(cacheKey, new QImage(out));
  return out;
}

int squareCacheCount() { return squares().count(); }

void drawSquare(QPainter& painter, const QRectF& target, const QImage& photo, const QString& key,
                std::optional<double> devicePixelRatio) {
  if (photo.isNull()) return;
  const QImage square = squareImage(photo, key, target.width(), devicePixelRatio);
  const double side = std::min(square.width(), square.height());
  // Centred in the bitmap's own pixels: a 40 by 30 picture gives side 30 at x 5, y 0.
  const QRectF middle((square.width() - side) / 2, (square.height() - side) / 2, side, side);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, square, middle);
  painter.restore();
}

}  // namespace vorn::ui
