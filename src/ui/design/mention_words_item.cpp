/*
 * Message text and its mentions become a list of runs for the rich-words base: plain words, chips
 * painted into images, and a trailing room run. A changed input reaches `rebuildRuns`, which makes
 * the whole list anew from the members, hands it over and signals. Photos take a second path:
 * `restartPhotos` fills a queue with the mentions' photo keys, and a finished load rebuilds the
 * runs so that the chip swaps its initials for the photo. The environment supplies the loader and
 * triggers a restart when it changes.
 */
#include "ui/design/mention_words_item.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>

#include "design/type_scale.h"
#include "design/avatar.h"
#include "design/avatar_photos.h"
#include "design/rich_words.h"
#include "ui/design/avatar_photos.h"
#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"
#include "ui/design/image_squares.h"

namespace vorn::ui {
namespace {

QColor qcolor(design::Rgba c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)); }

QFont systemFont(qreal size, QFont::Weight weight) {
  QFont font;
  font.setFamilies({QStringLiteral("Inter")});
  font.setPointSizeF(design::fontPointSize(size));  // the kit's points are logical pixels
  font.setWeight(weight);
  return font;
}

}  // namespace

MentionWordsItem::MentionWordsItem(QQuickItem* parent) : RichWordsItem(parent) {}

MentionWordsItem::~MentionWordsItem() {
  // The environment follows the item's parent, which the base class still changes while it goes.
  if (env_) disconnect(env_, nullptr, this, nullptr);
  *alive_ = false;
  // The flag goes down before the cancel, so a load that still resumes finds it false and leaves
  // the members alone.
  if (loading_) loading_->cancel();
}

// The base call comes first because `restartPhotos` returns at once until the item is complete;
// photo keys set before then are queued here.
void MentionWordsItem::componentComplete() {
  RichWordsItem::componentComplete();
  watchEnvironment();
  restartPhotos();
}

void MentionWordsItem::watchEnvironment() {
  if (env_) return;
  auto* env = DesignEnvironmentAttached::of(this);
  env_ = env;
  if (env) connect(env, &DesignEnvironmentAttached::changed, this, &MentionWordsItem::restartPhotos);
}

namespace {
// Gives a borrowed pointer, null without an environment or a loader handle; callers must check it.
const design::AvatarPhotoLoader* loaderOf(QObject* env) {
  auto* e = qobject_cast<DesignEnvironmentAttached*>(env);
  auto* handle = e ? e->photoLoader() : nullptr;
  return handle ? &handle->loader() : nullptr;
}
}  // namespace

void MentionWordsItem::restartPhotos() {
  if (!isComponentComplete()) return;
  const design::AvatarPhotoLoader* loader = loaderOf(env_);
  std::vector<std::string> keys = design::mentionPhotoKeys(faces(mentions_));
  // An environment change that leaves the loader and the keys as they were keeps the queue and its
  // progress. `loaderSeen_` is only compared by address, never followed.
  if (queue_ && loader == loaderSeen_ && keys == queue_->keys()) return;
  // New faces or a new loader: the running load stops and its late result is dropped.
  if (loading_) {
    loading_->cancel();
    loading_.reset();
  }
  loaderSeen_ = loader;
  // Stays empty without a loader that can load. The queue is made all the same, so its keys can be
  // compared next time, and `photoFor` can still ask the loader's cache.
  std::optional<design::MentionPhotoQueue::Loader> queued;
  if (loader && loader->load) {
    design::MentionPhotoQueue::Loader l;
    l.cached = [loader](const std::string& key) { return bool(loader->cached(key)); };
    l.load = [this, loader](const std::string& key, design::MentionPhotoQueue::Done done) {
      // The coroutine gets its own copies of the load function and the flag, so neither hangs on
      // the item while it waits.
      auto load = loader->load;
      auto alive = alive_;
      loading_ = spawn(DesignContext::current().executor(),
                       [this, load, key, alive, done = std::move(done)]() -> Task<void> {
                         // The item may go during this wait, so the flag is read before any
                         // member. The image is stored before `done` reports it, so that the
                         // rebuild finds it; a null image is reported as false and not stored.
                         auto result = co_await load(key);
                         if (!*alive) co_return;
                         QImage image = toQImage(result);
                         if (!image.isNull()) loaded_.insert(QString::fromStdString(key), image);
                         done(!image.isNull());
                       });
    };
    queued = std::move(l);
  }
  queue_ = std::make_unique<design::MentionPhotoQueue>(std::move(queued));
  queue_->onLoaded = [this](const std::string&) { rebuildRuns(); };
  queue_->setKeys(std::move(keys));
  rebuildRuns();
}

// A photo handed in wins, then one the queue loaded, then the loader's cache. `loaded_` keeps
// images across restarts, but they count only once the present queue reports the key loaded. A
// null result makes the chip draw initials.
QImage MentionWordsItem::photoFor(const std::string& key) const {
  QString k = QString::fromStdString(key);
  QImage given = photos_.value(k).value<QImage>();
  if (!given.isNull()) return given;
  if (queue_ && queue_->isLoaded(key)) return loaded_.value(k);
  if (const auto* loader = loaderOf(env_)) return toQImage(loader->cached(key));
  return {};
}

void MentionWordsItem::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  rebuildRuns();
}
void MentionWordsItem::setMentions(const QVariantList& mentions) {
  if (mentions == mentions_) return;
  mentions_ = mentions;
  // Rebuilt here because `restartPhotos` returns early when the photo keys are unchanged, as when
  // only a name differs.
  rebuildRuns();
  restartPhotos();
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
  if (room == room_) return;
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

// Gives one face per entry, in order. A missing or null name or photo stays unset, which differs
// from an empty string: an unset name falls back to the token in `rebuildRuns`.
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
  // Turns points back into logical pixels: a font made for 14 gives fontPointSize(14) /
  // fontPointSize(1) = 14, as long as that function is proportional. `textFont` must have its size
  // set in points, since Qt reports -1 for a pixel size.
  QFont labelFont = systemFont(design::mentionChipLabelSize(textFont.pointSizeF() / design::fontPointSize(1)), QFont::DemiBold);
  QFontMetricsF labelMetrics(labelFont);
  QString label = QString::fromStdString(design::mentionChipLabel(face));
  auto m = design::mentionChipMetrics(face, text.ascent(), -text.descent(), labelMetrics.horizontalAdvance(label),
                                      labelMetrics.height());
  *size = QSizeF(m.width, m.height);
  *below = text.descent();
  // Rounded up so no edge is cut: a width of 40.3 at ratio 1.5 is 60.45, so 61 pixels. Once the
  // ratio is set, painting below is in logical units.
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
    // The circular clip is for the avatar alone; without the restore it would cut the label too.
    p.save();
    p.setClipPath(circle);
    if (!photo.isNull()) {
      drawSquare(p, QRectF(0, 0, m.avatar, m.avatar), photo, QString::fromStdString(face.photo.value_or("")), dpr);
    } else {
      auto tint = design::AvatarTint::of(label.toStdString());
      p.fillRect(QRectF(0, 0, m.avatar, m.avatar), qcolor(tint.background));
      // A label that yields no initials leaves a plain tinted circle.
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
  // Drawing at a point places the baseline, so the ascent is added to the label's top: top 2 and
  // ascent 11 give 13.
  p.drawText(QPointF(m.labelX, m.labelY + labelMetrics.ascent()), label);
  return image;
}

void MentionWordsItem::rebuildRuns() {
  QFont font = systemFont(size_, QFont::Normal);
  std::vector<RichRun> runs;
  auto all = faces(mentions_);
  // Without a window, chips are painted at 2 pixels per logical unit.
  qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 2;
  for (const auto& run : design::MentionText::runs(text_.toStdString(), all)) {
    RichRun rich;
    rich.font = font;
    rich.color = color_;
    if (run.kind == design::MentionRun::Kind::words) {
      rich.text = QString::fromStdString(run.words);
    } else {
      rich.kind = RichRun::Kind::chip;
      // The text a chip stands for: "@Ana" for the name Ana, else the bare token.
      rich.text = QString::fromStdString(run.face.name ? "@" + *run.face.name : run.face.token);
      QImage photo;
      if (run.face.photo) photo = photoFor(*run.face.photo);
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
  // Every property shares this signal, `spokenText` included, so it follows the new runs.
  Q_EMIT contentChanged();
}

}  // namespace vorn::ui
