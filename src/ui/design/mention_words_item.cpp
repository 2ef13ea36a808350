#include "ui/design/mention_words_item.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>

#include "design/avatar.h"
#include "design/rich_words.h"

namespace vorn::ui {
namespace {

QColor qcolor(design::Rgba c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)); }

QFont systemFont(qreal size, QFont::Weight weight) {
  QFont font;
  font.setFamilies({QStringLiteral("Inter")});
  font.setPointSizeF(size);
  font.setWeight(weight);
  return font;
}

}  // namespace

MentionWordsItem::MentionWordsItem(QQuickItem* parent) : RichWordsItem(parent) {}

void MentionWordsItem::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  rebuildRuns();
}
void MentionWordsItem::setMentions(const QVariantList& mentions) {
  mentions_ = mentions;
  rebuildRuns();
}
void MentionWordsItem::setSize(qreal size) {
  if (size == size_) return;
  size_ = size;
  rebuildRuns();
}
void MentionWordsItem::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  rebuildRuns();
}
void MentionWordsItem::setChipFill(const QColor& color) {
  if (color == chipFill_) return;
  chipFill_ = color;
  rebuildRuns();
}
void MentionWordsItem::setChipInk(const QColor& color) {
  if (color == chipInk_) return;
  chipInk_ = color;
  rebuildRuns();
}
void MentionWordsItem::setRoom(const QVariant& room) {
  room_ = room;
  rebuildRuns();
}
void MentionWordsItem::setRoomSize(qreal size) {
  if (size == roomSize_) return;
  roomSize_ = size;
  rebuildRuns();
}
void MentionWordsItem::setPhotos(const QVariantMap& photos) {
  photos_ = photos;
  rebuildRuns();
}

std::vector<design::MentionFace> MentionWordsItem::faces(const QVariantList& mentions) {
  std::vector<design::MentionFace> out;
  for (const QVariant& value : mentions) {
    QVariantMap map = value.toMap();
    design::MentionFace face;
    face.token = map.value(QStringLiteral("token")).toString().toStdString();
    QVariant name = map.value(QStringLiteral("name"));
    if (name.isValid() && !name.isNull()) face.name = name.toString().toStdString();
    QVariant photo = map.value(QStringLiteral("photo"));
    if (photo.isValid() && !photo.isNull()) face.photo = photo.toString().toStdString();
    out.push_back(std::move(face));
  }
  return out;
}

QString MentionWordsItem::spokenText() const {
  return QString::fromStdString(design::MentionText::spoken(text_.toStdString(), faces(mentions_)));
}

QImage MentionWordsItem::chipImage(const design::MentionFace& face, const QImage& photo, const QFont& textFont,
                                   QColor fill, QColor ink, qreal dpr, QSizeF* size, qreal* below) {
  QFontMetricsF text(textFont);
  QFont labelFont = systemFont(design::mentionChipLabelSize(textFont.pointSizeF()), QFont::DemiBold);
  QFontMetricsF labelMetrics(labelFont);
  QString label = QString::fromStdString(design::mentionChipLabel(face));
  auto m = design::mentionChipMetrics(face, text.ascent(), -text.descent(), labelMetrics.horizontalAdvance(label),
                                      labelMetrics.height());
  *size = QSizeF(m.width, m.height);
  *below = text.descent();
  QImage image(QSize(int(std::ceil(m.width * dpr)), int(std::ceil(m.height * dpr))), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QRectF pill(m.pillX, m.pillY, m.width - m.pillX, m.pillHeight);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(pill, m.pillHeight / 2, m.pillHeight / 2);
  if (m.avatar > 0) {
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, m.avatar, m.avatar));
    p.save();
    p.setClipPath(circle);
    if (!photo.isNull()) {
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(QRectF(0, 0, m.avatar, m.avatar), photo);
    } else {
      auto tint = design::AvatarTint::of(label.toStdString());
      p.fillRect(QRectF(0, 0, m.avatar, m.avatar), qcolor(tint.background));
      if (auto initials = design::initials(label.toStdString())) {
        p.setFont(systemFont(m.initialsSize, QFont::DemiBold));
        p.setPen(qcolor(tint.ink));
        p.drawText(QRectF(0, 0, m.avatar, m.avatar), Qt::AlignCenter, QString::fromStdString(*initials));
      }
    }
    p.restore();
  }
  p.setFont(labelFont);
  p.setPen(ink);
  p.drawText(QPointF(m.labelX, m.labelY + labelMetrics.ascent()), label);
  return image;
}

void MentionWordsItem::rebuildRuns() {
  QFont font = systemFont(size_, QFont::Normal);
  std::vector<RichRun> runs;
  auto all = faces(mentions_);
  qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 2;
  for (const auto& run : design::MentionText::runs(text_.toStdString(), all)) {
    RichRun rich;
    rich.font = font;
    rich.color = color_;
    if (run.kind == design::MentionRun::Kind::words) {
      rich.text = QString::fromStdString(run.words);
    } else {
      rich.kind = RichRun::Kind::chip;
      rich.text = QString::fromStdString(run.face.name ? "@" + *run.face.name : run.face.token);
      QImage photo;
      if (run.face.photo) photo = photos_.value(QString::fromStdString(*run.face.photo)).value<QImage>();
      rich.image = chipImage(run.face, photo, font, chipFill_, chipInk_, dpr, &rich.size, &rich.baselineOffset);
    }
    runs.push_back(std::move(rich));
  }
  if (room_.isValid() && !room_.isNull()) {
    RichRun room;
    room.kind = RichRun::Kind::room;
    room.font = systemFont(roomSize_, QFont::Normal);
    room.text = room_.toString();
    runs.push_back(std::move(room));
  }
  setRichRuns(std::move(runs));
  Q_EMIT contentChanged();
}

}  // namespace vorn::ui
