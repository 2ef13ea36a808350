/*
 * Paints the account switcher's icons and puts them into a QMenu. build() asks faces() for one
 * icon per choice, faces() looks the pictures up through the photo callback, and draw() paints a
 * single disc. The plus icon uses the same canvas size as the faces, so every row's icon takes
 * equal room.
 */
#include "ui/home/source_menu.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>

#include "design/avatar.h"
#include "ui/design/image_squares.h"

namespace vorn::ui::SourceMenu {

namespace {

QColor colorOf(const design::Rgba& c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)); }

// Drawn at twice the logical size, 66 x 44 pixels, with the device pixel ratio set so the
// coordinates below stay in the 33 x 22 space. The plus is centred at (16.5, 11).
QIcon plusIcon() {
  QImage image(canvasWidth * 2, disc * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  const QPointF c(canvasWidth / 2.0, disc / 2.0);
  p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
  p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
  p.end();
  QIcon icon(QPixmap::fromImage(image));
  // As a mask only the alpha counts, so the black pen is replaced by the style's own text colour.
  icon.setIsMask(true);
  return icon;
}

}  // namespace

void draw(QPainter& painter, const surfaces::SourceFace& face, const std::optional<QImage>& picture, const QRectF& rect) {
  painter.save();
  QPainterPath clip;
  clip.addEllipse(rect);
  // This replaces any clip the caller had set; the save and restore around the body bring it back.
  painter.setClipPath(clip);
  if (picture && !picture->isNull()) {
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    drawSquare(painter, rect, *picture, QString::fromStdString(face.photo.value_or("")), painter.device()->devicePixelRatioF());
  } else {
    const auto tint = design::AvatarTint::of(face.name);
    painter.fillRect(rect, colorOf(tint.background));
    if (auto letter = design::initials(face.name)) {
      QFont font;
      // A 22 high disc gives 10.12, cut to 10 pixels. The floor of 1 is there because Qt rejects a
      // pixel size of zero.
      font.setPixelSize(std::max(1, int(rect.height() * 0.46)));
      font.setWeight(QFont::Medium);
      painter.setFont(font);
      painter.setPen(colorOf(tint.ink));
      painter.drawText(rect, Qt::AlignCenter, QString::fromStdString(*letter));
    }
  }
  painter.restore();
}

QImage faces(const std::vector<surfaces::SourceFace>& list, const Photo& photo, qreal devicePixelRatio) {
  QImage image(int(canvasWidth * devicePixelRatio), int(disc * devicePixelRatio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::transparent);
  // No faces still yields a full-size transparent canvas, so the row's title keeps its place.
  if (list.empty()) return image;
  auto pictureOf = [&photo](const surfaces::SourceFace& f) { return photo ? photo(f.photo) : std::nullopt; };
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double o = disc / 2.0;
  if (list.size() == 1) {
    // Centres a lone disc: (33 - 22) / 2 = 5.5, which is o / 2.
    draw(p, list[0], pictureOf(list[0]), QRectF(o / 2, 0, disc, disc));
    return image;
  }
  draw(p, list[0], pictureOf(list[0]), QRectF(0, 0, disc, disc));
  // Erases a 25 wide circle from x = 9.5, leaving a transparent ring 1.5 wide round the second
  // disc, which starts at x = 11.
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(o - 1.5, -1.5, disc + 3, disc + 3));
  // Must be set back before the second face: the tint branch of draw() paints in the current mode
  // and would erase instead.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  draw(p, list[1], pictureOf(list[1]), QRectF(o, 0, disc, disc));
  return image;
}

std::unique_ptr<QMenu> build(const std::vector<surfaces::SourceChoice>& choices, const surfaces::SourceChoice& current,
                             const Photo& photo, std::function<void(const std::optional<std::string>&)> onPick,
                             std::function<void()> onAdd) {
  auto menu = std::make_unique<QMenu>();
  for (const auto& choice : choices) {
    auto* item = menu->addAction(QString::fromStdString(choice.title));
    item->setIcon(QIcon(QPixmap::fromImage(faces(choice.faces, photo, 2))));
    item->setCheckable(true);
    item->setChecked(choice == current);
    // Copied into the lambda, since the menu is used after the choices passed in may have gone.
    const auto id = choice.id;
    QObject::connect(item, &QAction::triggered, menu.get(), [onPick, id] { onPick(id); });
    if (!choice.id && choices.size() > 1) menu->addSeparator();
  }
  menu->addSeparator();
  auto* add = menu->addAction(QStringLiteral("Add another account\u2026"));
  add->setIcon(plusIcon());
  QObject::connect(add, &QAction::triggered, menu.get(), [onAdd] { onAdd(); });
  return menu;
}

}  // namespace vorn::ui::SourceMenu
