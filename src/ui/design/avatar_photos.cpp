/*
 * Turns an avatar's inputs into the values a view draws, and fetches its photo in the background.
 * Attaching an item or changing the photo key first runs refresh, which rebuilds the look from
 * what is at hand, and then startLoad, which may spawn a coroutine; when that finishes, it stores
 * the image under its key and refreshes again. Other input changes only refresh. PhotoCircle
 * separately paints an image cropped to its circle.
 */
#include "ui/design/avatar_photos.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/design/design_context.h"

namespace vorn::ui {

QImage toQImage(const client::ThumbnailRef& t) {
  if (!t || t->width <= 0 || t->height <= 0) return {};
  QImage image(t->rgba.data(), t->width, t->height, t->width * 4, QImage::Format_RGBA8888);
  // The QImage above only borrows the thumbnail's buffer; the deep copy lets the result outlive
  // it.
  return image.copy();
}

AvatarLook::AvatarLook(QObject* parent) : QObject(parent) {
  connect(this, &AvatarLook::inputChanged, this, &AvatarLook::refresh);
  connect(this, &AvatarLook::photoChanged, this, [this] {
    refresh();
    startLoad();
  });
}

// Clearing the flag before cancelling means a load that still resumes afterwards returns before it
// touches a member.
AvatarLook::~AvatarLook() {
  *alive_ = false;
  if (loading_) loading_->cancel();
}

void AvatarLook::setItem(QQuickItem* item) {
  if (item == item_) return;
  // Must come before env_ is replaced, or changes in the old environment would go on refreshing
  // this avatar.
  if (env_) disconnect(env_, nullptr, this, nullptr);
  item_ = item;
  env_ = DesignEnvironmentAttached::of(item);
  if (env_) connect(env_, &DesignEnvironmentAttached::changed, this, &AvatarLook::refresh);
  refresh();
  startLoad();
}

const design::AvatarPhotoLoader* AvatarLook::loader() const {
  auto* handle = env_ ? env_->photoLoader() : nullptr;
  return handle ? &handle->loader() : nullptr;
}

void AvatarLook::refresh() {
  // The photo: this avatar's own result for the key, else the loader's cache.
  image_ = {};
  if (!photo_.isEmpty() && !stopsReading_) {
    // A load that came back null falls through to the cache, as does a result kept for another
    // key.
    if (hasLoaded_ && loadedKey_ == photo_ && !loaded_.isNull()) {
      image_ = loaded_;
    } else if (auto* l = loader()) {
      image_ = toQImage(l->cached(photo_.toStdString()));
    }
  }
  std::string name = name_.toStdString();
  face_ = design::avatarFace(name, !image_.isNull(), size_, stopsReading_);
  star_ = design::starBadge(size_, isImportant_, stopsReading_);
  tooltip_ = QString::fromStdString(design::avatarTooltip(name, size_, namesOnHover_).value_or(std::string()));
  Q_EMIT lookChanged();
}

void AvatarLook::startLoad() {
  // Runs ahead of the early returns, so clearing the key also stops the load in flight.
  if (loading_) {
    loading_->cancel();
    loading_.reset();
  }
  const auto* l = loader();
  std::string key = photo_.toStdString();
  if (!item_ || !design::avatarShouldLoad(photo_.isEmpty() ? std::nullopt : std::optional<std::string_view>(key),
                                          l != nullptr, stopsReading_)) {
    return;
  }
  if (l->cached(key)) return;
  if (!l->load) return;
  auto load = l->load;
  auto alive = alive_;
  QString requested = photo_;
  loading_ = spawn(DesignContext::current().executor(), [this, load, key, alive, requested]() -> Task<void> {
    auto result = co_await load(key);
    // The flag is tested first, since photo_ belongs to this object. If the key went from a to b
    // during the wait, a's result is dropped here.
    if (!*alive || requested != photo_) co_return;
    loaded_ = toQImage(result);
    loadedKey_ = requested;
    hasLoaded_ = true;
    refresh();
  });
}

QColor AvatarLook::background() const { return toQColor(face_.background); }
QColor AvatarLook::foreground() const { return toQColor(face_.foreground); }
QString AvatarLook::faceText() const {
  if (face_.kind == design::AvatarFaceKind::initial) return QString::fromStdString(face_.text);
  if (face_.kind == design::AvatarFaceKind::photo) return {};
  return symbolText(QString::fromStdString(face_.text));
}
QFont AvatarLook::faceFont() const {
  if (face_.kind == design::AvatarFaceKind::initial) return toQFont({face_.fontSize, design::FontWeight::medium});
  return DesignTokens().symbolFont(std::max(face_.fontSize, 1.0), {});
}
QFont AvatarLook::starFont() const { return DesignTokens().symbolFont(star_ ? star_->symbolSize : 9, {}); }
QString AvatarLook::accessibilityValue() const {
  return QString::fromStdString(design::avatarAccessibilityValue(isImportant_, stopsReading_));
}

void PhotoCircle::setImage(const QImage& image) {
  image_ = image;
  update();
  Q_EMIT imageChanged();
}

void PhotoCircle::paint(QPainter* painter) {
  if (image_.isNull()) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath circle;
  circle.addEllipse(QRectF(0, 0, width(), height()));
  painter->setClipPath(circle);
  // The larger ratio makes the image cover the circle: 100x50 in a 40x40 item gives max(0.4, 0.8)
  // = 0.8, so it is drawn 80x40 at x = -20 and the clip trims both sides.
  double f = std::max(width() / image_.width(), height() / image_.height());
  QSizeF drawn(image_.width() * f, image_.height() * f);
  painter->drawImage(QRectF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2, drawn.width(), drawn.height()),
                     image_);
}

}  // namespace vorn::ui
