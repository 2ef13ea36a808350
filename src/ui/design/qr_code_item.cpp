#include "ui/design/qr_code_item.h"

#include <QImage>
#include <QPainter>

namespace vorn::ui {

QrCodeItem::QrCodeItem(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(false); }

void QrCodeItem::setPayload(const QString& payload) {
  if (payload == payload_) return;
  payload_ = payload;
  image_ = design::QrCodeCache::shared().image(payload.toStdString());
  update();
  Q_EMIT payloadChanged();
}

void QrCodeItem::paint(QPainter* painter) {
  if (!image_) return;
  QImage image(reinterpret_cast<const uchar*>(image_->argb.data()), image_->width, image_->width,
               image_->width * 4, QImage::Format_ARGB32);
  qreal side = std::min(width(), height());
  QRectF target((width() - side) / 2, (height() - side) / 2, side, side);
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter->drawImage(target, image);
}

}  // namespace vorn::ui
