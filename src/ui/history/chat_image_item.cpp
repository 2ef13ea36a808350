/*
 * Draws a chat picture scaled to cover its item or to fit inside it. setPicture unwraps the
 * variant into held_, the reference to the decoded picture, and image_, a bitmap over that
 * picture's bytes; the two must change together. The setters return early on an equal value, so
 * signals and repaints follow real changes only.
 */
#include "ui/history/chat_image_item.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace vorn::ui {

ChatImageItem::ChatImageItem(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

QImage ChatImageItem::imageOf(const client::ThumbnailRef& image) {
  // The buffer must hold four bytes per pixel: 160 by 110 needs 70,400. The casts keep the product
  // out of int arithmetic.
  if (!image || image->width < 1 || image->height < 1 ||
      image->rgba.size() < static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
    return {};
  // This constructor neither copies nor owns the bytes, so the caller must keep the picture alive
  // as long as the bitmap is used.
  return QImage(image->rgba.data(), image->width, image->height, image->width * 4, QImage::Format_RGBA8888);
}

void ChatImageItem::setPicture(const QVariant& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  // A variant of another type clears the picture.
  held_ = picture.canConvert<PictureRef>() ? picture.value<PictureRef>().image : nullptr;
  image_ = imageOf(held_);
  Q_EMIT pictureChanged();
  update();
}

void ChatImageItem::setFill(bool fill) {
  if (fill == fill_) return;
  fill_ = fill;
  Q_EMIT lookChanged();
  update();
}

void ChatImageItem::setRadius(qreal radius) {
  if (radius == radius_) return;
  radius_ = radius;
  Q_EMIT lookChanged();
  update();
}

void ChatImageItem::paint(QPainter* painter) {
  if (image_.isNull() || width() <= 0 || height() <= 0) return;
  const QRectF box(0, 0, width(), height());
  const qreal iw = image_.width(), ih = image_.height();
  // For a 400 by 800 image in a 160 by 110 box, filling takes max(0.4, 0.1375) and draws 160 by
  // 320; fitting takes 0.1375 and draws 55 by 110.
  const qreal scale = fill_ ? std::max(box.width() / iw, box.height() / ih) : std::min(box.width() / iw, box.height() / ih);
  const QSizeF drawn(iw * scale, ih * scale);
  // Filled: centred across, top edge kept (a tall screenshot shows its top). Fitted: centred.
  const qreal x = (box.width() - drawn.width()) / 2;
  const qreal y = fill_ ? 0 : (box.height() - drawn.height()) / 2;
  const QRectF target(x, y, drawn.width(), drawn.height());
  QPainterPath clip;
  // A filled picture can overflow, so the box is the clip. A fitted one is clipped to itself, or
  // the rounding would miss its corners.
  clip.addRoundedRect(fill_ ? box : target, radius_, radius_);
  painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setClipPath(clip);
  painter->drawImage(target, image_);
}

}  // namespace vorn::ui
