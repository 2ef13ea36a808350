#include "ui/design/qr_code_item.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

#include "ui/design/painted_effects.h"

namespace vorn::ui {

QrCodeItem::QrCodeItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(false);
  connect(this, &QrCodeItem::cardChanged, this, [this] { update(); });
}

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
  // A card is drawn with or without its code (an empty payload, one that cannot be encoded).
  const bool card = card_.alpha() > 0;
  if (!image_ && !card) return;
  const QRectF bounds(0, 0, width(), height());
  QPainterPath corners;
  corners.addRoundedRect(bounds, radius_, radius_);
  const QRectF room = card ? bounds.adjusted(inset_, inset_, -inset_, -inset_) : bounds;
  const qreal side = std::max(0.0, std::min(room.width(), room.height()));
  const QRectF target(room.center().x() - side / 2, room.center().y() - side / 2, side, side);
  // The card with its rounded corners, then the code with hard module edges.
  const auto draw = [&](QPainter& on) {
    if (card) {
      on.setRenderHint(QPainter::Antialiasing);
      on.fillPath(corners, card_);
    } else if (radius_ > 0) {
      on.setClipPath(corners);
    }
    if (!image_) return;
    const QImage image(reinterpret_cast<const uchar*>(image_->argb.data()), image_->width, image_->width,
                       image_->width * 4, QImage::Format_ARGB32);
    on.setRenderHint(QPainter::SmoothPixmapTransform, false);
    on.drawImage(target, image);
  };
  if (blur_ <= 0) {
    draw(*painter);
    return;
  }
  // The crisp picture at the device's size, then blurred (beyond its edges as at them, as the
  // shader pass blurs).
  const double scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  QImage picture(QSize(static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    QPainter crisp(&picture);
    crisp.scale(scale, scale);
    draw(crisp);
  }
  blurPicture(picture, blur_ * scale / 2, true);
  picture.setDevicePixelRatio(scale);
  painter->drawImage(QPointF(0, 0), picture);
}

}  // namespace vorn::ui
