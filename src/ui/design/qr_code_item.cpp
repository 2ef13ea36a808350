#include "ui/design/qr_code_item.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

#include "ui/design/painted_effects.h"

namespace vorn::ui {

QrCodeItem::QrCodeItem(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(false); }

void QrCodeItem::setPayload(const QString& payload) {
  if (payload == payload_) return;
  payload_ = payload;
  image_ = design::QrCodeCache::shared().image(payload.toStdString());
  update();
  Q_EMIT payloadChanged();
}

void QrCodeItem::setBlur(double blur) {
  blur = std::max(0.0, blur);
  if (blur == blur_) return;
  blur_ = blur;
  update();
  Q_EMIT blurChanged();
}

void QrCodeItem::setRadius(double radius) {
  radius = std::max(0.0, radius);
  if (radius == radius_) return;
  radius_ = radius;
  update();
  Q_EMIT radiusChanged();
}

void QrCodeItem::paint(QPainter* painter) {
  if (!image_) return;
  if (radius_ > 0) {
    QPainterPath corners;
    corners.addRoundedRect(QRectF(0, 0, width(), height()), radius_, radius_);
    painter->setClipPath(corners);
  }
  QImage image(reinterpret_cast<const uchar*>(image_->argb.data()), image_->width, image_->width,
               image_->width * 4, QImage::Format_ARGB32);
  qreal side = std::min(width(), height());
  QRectF target((width() - side) / 2, (height() - side) / 2, side, side);
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (blur_ <= 0) {
    painter->drawImage(target, image);
    return;
  }
  // The crisp code at the device's size, then blurred.
  const double scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  QImage picture(QSize(static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    QPainter crisp(&picture);
    crisp.scale(scale, scale);
    crisp.drawImage(target, image);
  }
  blurPicture(picture, blur_ * scale / 2);
  picture.setDevicePixelRatio(scale);
  painter->drawImage(QPointF(0, 0), picture);
}

}  // namespace vorn::ui
