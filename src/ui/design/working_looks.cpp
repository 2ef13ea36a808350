/*
 * Works out when and how the working marks move: a dot loader, a shine over text and a field of
 * twinkling stars. MotionGate combines the item's visibility, its window's state and the
 * reduce-motion setting into one flag. The loader and the shine take a moving flag and restart
 * their MarkTime when it turns on, and their looks are functions of the seconds since then. The
 * star field decides for itself whether to twinkle, listens to the ambient beat only while it
 * does, and draws through scene graph nodes that it places again only when size or clear areas
 * change.
 */
#include "ui/design/working_looks.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGTexture>

#include <cmath>

#include "design/motion_marks.h"
#include "ui/design/component_looks.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

MotionGate::MotionGate(QObject* parent) : QObject(parent) {
  // The setting can change while the item stays as it is, so the gate listens for it from the
  // start.
  appearance_ = DesignContext::current().appearance().changed().connect(
      [this](const design::AppearanceSettings&) { refresh(); });
}

bool MotionGate::systemReduceMotion() const { return DesignContext::current().appearance().settings().reduceMotion; }

void MotionGate::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (item_) disconnect(item_, nullptr, this, nullptr);
  item_ = item;
  if (item_) {
    // The item can move to another window, so the window's connections and event filter move along
    // before the state is read again.
    connect(item_, &QQuickItem::windowChanged, this, [this](QQuickWindow* w) {
      watchWindow(w);
      refresh();
    });
    connect(item_, &QQuickItem::visibleChanged, this, &MotionGate::refresh);
  }
  // Covers an item that already has a window, and with no item lets go of the old one.
  watchWindow(item_ ? item_->window() : nullptr);
  refresh();
  Q_EMIT itemChanged();
}

void MotionGate::watchWindow(QQuickWindow* window) {
  for (const auto& c : windowConnections_) disconnect(c);
  windowConnections_.clear();
  // The filter sits on the window itself, so it must be taken off the old one, or that window's
  // events would keep arriving here.
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  if (!window) return;
  windowConnections_ << connect(window, &QWindow::visibilityChanged, this, &MotionGate::refresh);
  window->installEventFilter(this);
}

bool MotionGate::eventFilter(QObject* watched, QEvent* event) {
  // Exposure has no signal of its own: a covered or uncovered window gets an expose event.
  if (watched == window_ && event->type() == QEvent::Expose) QMetaObject::invokeMethod(this, &MotionGate::refresh, Qt::QueuedConnection);
  // Never consumes the event: the window still has to handle it.
  return false;
}

// Movement is reconsidered from scratch here, whatever changed. A hidden item counts as having no
// window, and a minimized or unexposed window as not visible; movingChanged is sent only when the
// outcome flips.
void MotionGate::refresh() {
  bool hasWindow = item_ && window_ && item_->isVisible();
  bool visible = hasWindow && window_->isExposed() && window_->visibility() != QWindow::Hidden &&
                 window_->visibility() != QWindow::Minimized;
  bool moving = design::workingMoves(hasWindow, systemReduceMotion(), visible);
  if (moving == moving_) return;
  moving_ = moving;
  Q_EMIT movingChanged();
}

// Uses the monotonic clock, so a change of the system's time cannot make a mark jump.
void MarkTime::start() { started_ = DesignContext::current().clock().monotonicNow(); }

double MarkTime::seconds() const {
  // Before the first start the time stands at 0.
  if (!started_) return 0;
  return std::chrono::duration<double>(DesignContext::current().clock().monotonicNow() - *started_).count();
}

DotLoaderLook::DotLoaderLook(QObject* parent) : QObject(parent) {}

void DotLoaderLook::setMoving(bool moving) {
  if (moving == moving_) return;
  moving_ = moving;
  // Each new run begins at 0 seconds; stopping leaves the start as it is, since the next run sets
  // it again.
  if (moving_) time_.start();
  Q_EMIT changed();
}

// Each dot is a square with a radius of half its side, which draws as a circle: a diameter of 4
// gives radius 2.
QVariantList DotLoaderLook::dots() const {
  QVariantList out;
  for (const auto& d : design::dotLoaderDots(side_))
    out.push_back(QVariantMap{{QStringLiteral("x"), d.x},
                              {QStringLiteral("y"), d.y},
                              {QStringLiteral("side"), d.diameter},
                              {QStringLiteral("radius"), d.diameter / 2}});
  return out;
}

// Takes the time as an argument, so the same seconds and inputs give the same opacities; they come
// in the order of dots().
QVariantList DotLoaderLook::opacitiesAt(double seconds) const {
  QVariantList out;
  for (const auto& d : design::dotLoaderDots(side_))
    out.push_back(design::dotLoaderDotOpacity(d.place, moving_, systemReduceMotion_, seconds));
  return out;
}

QVariantList DotLoaderLook::opacities() const { return opacitiesAt(time_.seconds()); }

ShineLook::ShineLook(QObject* parent) : QObject(parent) {
  font_ = kitFont(13);
  // A new text, font or size starts the shine over.
  connect(this, &ShineLook::inputChanged, this, [this] {
    if (moving_) time_.start();
    Q_EMIT changed();
  });
}

void ShineLook::setMoving(bool moving) {
  if (moving == moving_) return;
  moving_ = moving;
  if (moving_) time_.start();
  Q_EMIT changed();
}

void ShineLook::setWidth(qreal width) {
  if (width == width_) return;
  width_ = width;
  // A new width starts the shine over.
  if (moving_) time_.start();
  Q_EMIT changed();
}

// Rounded up so that the text is not cut by a fraction of a pixel: an advance of 41.2 gives 42.
qreal ShineLook::naturalWidth() const { return std::ceil(QFontMetricsF(font_).horizontalAdvance(text_)); }

qreal ShineLook::naturalHeight() const {
  // A line height that was set wins over the font's own ascent, descent and leading.
  if (lineHeight_.isValid() && !lineHeight_.isNull()) return lineHeight_.toReal();
  QFontMetricsF m(font_);
  return std::ceil(m.ascent() + m.descent() + m.leading());
}

qreal ShineLook::bandWidth() const { return design::shineBandWidth(width_); }

qreal ShineLook::bandXAt(double seconds) const {
  // At rest or without a width the band is parked just left of the text, its right edge at 0.
  if (!moving_ || !(width_ > 0)) return -bandWidth();
  // The design gives the band's centre, and the view needs its left edge: centre 50 with a band of
  // 20 gives 40.
  return design::shineCentre(width_, seconds) - bandWidth() / 2;
}

qreal ShineLook::bandX() const { return bandXAt(time_.seconds()); }

QFont WorkingLineLook::font() const { return kitFont(13); }

namespace {

// The stars' shared picture: a white disc, drawn once per window and scaled to each star.
QImage starDisc() {
  constexpr int side = 8;
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new image's pixels are uninitialised, so they are cleared before the disc is painted.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(0, 0, side, side));
  return image;
}

// The field's nodes: the disc's texture and, per shown star, an opacity node over an image node.
class StarNodes : public QSGNode {
 public:
  // The image nodes share this texture without owning it, so it is freed once, here.
  ~StarNodes() override { delete texture; }
  QSGTexture* texture = nullptr;
  std::vector<QSGOpacityNode*> stars;  // one per star of the list, null for one kept clear
};

}  // namespace

StarFieldItem::StarFieldItem(QQuickItem* parent) : QQuickItem(parent) {
  // Without this flag the scene graph never calls updatePaintNode for the item.
  setFlag(ItemHasContents);
  setAcceptedMouseButtons(Qt::NoButton);
  appearance_ = DesignContext::current().appearance().changed().connect(
      [this](const design::AppearanceSettings&) { reconsider(); });
  reconsider();
}

void StarFieldItem::setKeepClear(const QVariantList& rects) {
  if (rects == keepClear_) return;
  keepClear_ = rects;
  // Makes the next paint place the stars again; update() alone would only refresh their opacities.
  placed_ = false;
  update();
  Q_EMIT keepClearChanged();
}
void StarFieldItem::setIsLive(bool live) {
  if (live == isLive_) return;
  isLive_ = live;
  reconsider();
  Q_EMIT inputChanged();
}
void StarFieldItem::setOnScreen(bool on) {
  if (on == onScreen_) return;
  onScreen_ = on;
  reconsider();
  Q_EMIT inputChanged();
}
void StarFieldItem::setReduceMotionOverride(const QVariant& value) {
  // Brought to either no value or a plain bool, so that null and unset compare equal, as do 1 and
  // true.
  QVariant v = value.isValid() && !value.isNull() ? QVariant(value.toBool()) : QVariant();
  if (v == override_) return;
  override_ = v;
  reconsider();
  Q_EMIT inputChanged();
}

// Weighs the live and on-screen flags, the override and the system setting. An unchanged outcome
// returns early, so a running twinkle is not started over by an input that makes no difference.
void StarFieldItem::reconsider() {
  std::optional<bool> o;
  if (override_.isValid()) o = override_.toBool();
  bool t = design::StarField::twinkles(isLive_, onScreen_, o, DesignContext::current().appearance().settings().reduceMotion);
  if (t == twinkles_) return;
  twinkles_ = t;
  // Twinkling starts each star at its phase from now; still, nothing ticks.
  if (twinkles_) {
    time_.start();
    // A beat only asks for a repaint; the opacities are computed from the elapsed time, so a
    // missed beat does not slow the twinkle.
    tick_ = DesignContext::current().ambient().listen([this] { update(); });
  } else {
    // Letting go of the connection ends the beats, so a still field asks for no more repaints.
    tick_ = {};
  }
  update();
  Q_EMIT twinklesChanged();
}

std::vector<design::Rect> StarFieldItem::rects() const {
  std::vector<design::Rect> out;
  for (const QVariant& v : keepClear_) {
    QRectF r = v.toRectF();
    out.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  return out;
}

// One entry per star in list order, empty for a star that has no point at this size with these
// clear areas.
std::vector<std::optional<double>> StarFieldItem::opacities() const {
  std::vector<std::optional<double>> out;
  auto clear = rects();
  double t = time_.seconds();
  for (const auto& star : design::StarField::stars()) {
    if (!design::StarField::point(star, width(), height(), clear)) {
      out.push_back(std::nullopt);
      continue;
    }
    out.push_back(twinkles_ ? design::StarField::twinkleOpacity(star, t) : design::StarField::stillOpacity(star));
  }
  return out;
}

int StarFieldItem::shownStars() const {
  int n = 0;
  for (const auto& o : opacities()) n += o.has_value();
  return n;
}

void StarFieldItem::geometryChange(const QRectF& now, const QRectF& old) {
  QQuickItem::geometryChange(now, old);
  // A move alone keeps the stars, since their points depend on the item's size and not on its
  // position.
  if (now.size() != old.size()) {
    placed_ = false;
    update();
  }
  Q_EMIT keepClearChanged();
}

// Runs on the scene graph's side while the GUI thread is blocked, which is why it may read and
// write the item's fields. It builds in two stages: placing creates the nodes when needed, then
// each call sets the opacities.
QSGNode* StarFieldItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* nodes = static_cast<StarNodes*>(old);
  // There is no old node on the first paint or after the scene graph has let its nodes go. The new
  // one has no stars, so placing is forced.
  if (!nodes) {
    nodes = new StarNodes;
    nodes->texture = window()->createTextureFromImage(starDisc());
    placed_ = false;
  }
  if (!placed_) {
    // The size or the rectangles changed: place the stars again (a step only sets opacities).
    while (auto* child = nodes->firstChild()) delete child;
    // Starts with an empty slot for each star, so that slots match the star list even where a star
    // gets no nodes.
    nodes->stars.assign(design::StarField::stars().size(), nullptr);
    const auto clear = rects();
    std::size_t i = 0;
    for (const auto& star : design::StarField::stars()) {
      if (auto p = design::StarField::point(star, width(), height(), clear)) {
        auto* image = window()->createImageNode();
        image->setTexture(nodes->texture);
        image->setOwnsTexture(false);
        image->setFiltering(QSGTexture::Linear);
        // Centres the star on its point: x 50 with size 4 covers 48 to 52.
        image->setRect(QRectF((*p)[0] - star.size / 2, (*p)[1] - star.size / 2, star.size, star.size));
        auto* opacity = new QSGOpacityNode;
        // Ownership passes down the tree, so deleting an opacity node when placing again also
        // deletes its image node.
        opacity->setFlag(QSGNode::OwnedByParent);
        image->setFlag(QSGNode::OwnedByParent);
        opacity->appendChildNode(image);
        nodes->appendChildNode(opacity);
        nodes->stars[i] = opacity;
      }
      // Counts skipped stars too; otherwise later nodes would get the opacity of another star.
      ++i;
    }
    placed_ = true;
  }
  // A step sets the opacity of the stars placed, without placing them again.
  const auto& stars = design::StarField::stars();
  const double t = time_.seconds();
  for (std::size_t i = 0; i < stars.size() && i < nodes->stars.size(); ++i) {
    // A star kept clear has no node to set.
    if (!nodes->stars[i]) continue;
    nodes->stars[i]->setOpacity(twinkles_ ? design::StarField::twinkleOpacity(stars[i], t)
                                          : design::StarField::stillOpacity(stars[i]));
  }
  return nodes;
}

}  // namespace vorn::ui
