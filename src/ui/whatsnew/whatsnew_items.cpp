/*
 * Paints the cover picture of the dialog's release, clipped to rounded top corners. A new dialog,
 * its changed signal or a move to another window asks for a repaint, and paint() then reads the
 * release afresh. With no dialog or no release nothing is painted.
 */
#include "ui/whatsnew/whatsnew_items.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <algorithm>

#include "ui/whatsnew/whatsnew_backdrop_image.h"

namespace vorn::ui {

WhatsNewCover::WhatsNewCover(QQuickItem* parent) : QQuickPaintedItem(parent) {
  connect(this, &QQuickItem::windowChanged, this, [this] { update(); });
}

void WhatsNewCover::setDialog(WhatsNewDialogViewModel* dialog) {
  if (dialog_ == dialog) return;
  // The former dialog's connection goes first; otherwise its changes would still repaint a cover
  // that no longer shows it.
  disconnect(changed_);
  dialog_ = dialog;
  if (dialog_) changed_ = connect(dialog_, &WhatsNewDialogViewModel::changed, this, [this] { update(); });
  Q_EMIT dialogChanged();
  update();
}

double WhatsNewCover::scale() const {
  const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  return std::max(ratio, 1.0);
}

void WhatsNewCover::paint(QPainter* painter) {
  const WhatsNewDialogViewModel* dialog = dialog_.data();
  if (dialog == nullptr || !dialog->release()) return;
  const auto& backdrop = dialog->release()->backdrop;
  const QRectF frame = boundingRect();
  painter->setRenderHint(QPainter::Antialiasing);
  // Capped at half of each side so the two arcs cannot overlap: a radius of 26 on 520 × 84 stays
  // 26, while 60 would become 42.
  const double r = std::min({radius_, frame.width() / 2, frame.height() / 2});
  QPainterPath top;
  top.moveTo(frame.left(), frame.bottom());
  top.lineTo(frame.left(), frame.top() + r);
  top.arcTo(QRectF(frame.left(), frame.top(), 2 * r, 2 * r), 180, -90);
  top.lineTo(frame.right() - r, frame.top());
  top.arcTo(QRectF(frame.right() - 2 * r, frame.top(), 2 * r, 2 * r), 90, -90);
  top.lineTo(frame.right(), frame.bottom());
  top.closeSubpath();
  painter->setClipPath(top);
  const QImage picture = backdropImage(backdrop, frame.size(), scale());
  if (picture.isNull()) {
    // The ground is packed as 0xRRGGBB: 0x1A2B3C gives 26, 43, 60.
    const auto g = backdrop.ground;
    painter->fillRect(frame, QColor(int((g >> 16) & 0xFF), int((g >> 8) & 0xFF), int(g & 0xFF)));
    return;
  }
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawImage(frame, picture);
}

}  // namespace vorn::ui
