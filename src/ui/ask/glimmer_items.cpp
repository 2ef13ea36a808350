#include "ui/ask/glimmer_items.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTransformNode>
#include <QSGTexture>
#include <cmath>
#include <memory>

#include "ui/design/design_context.h"

namespace vorn::ui {

QImage glimmerPicture(QSizeF size, qreal cornerRadius, double angle, const QRectF& part, qreal scale) {
  QImage image((part.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  if (image.isNull()) return image;
  const auto outline = surfaces::glimmerOutline(size.width(), size.height(), cornerRadius);
  // Clockwise from the top, turned: Qt's conical gradient runs counter-clockwise from its angle.
  QConicalGradient gradient(size.width() / 2, size.height() / 2, 90 - angle);
  for (const auto& stop : surfaces::glimmerStops()) gradient.setColorAt(1 - stop.location, toQColor(stop.color));
  QPainterPath path;
  path.addRoundedRect(QRectF(outline.rect.x, outline.rect.y, outline.rect.width, outline.rect.height), outline.radius,
                      outline.radius);
  QPainter painter(&image);
  painter.translate(-part.topLeft());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QBrush(gradient), surfaces::glimmerLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  return image;
}

namespace {

// One picture per tile the light reaches; a tile it does not reach has none. A transform node
// (always the identity), not a plain one: the software renderer places a picture added later by
// the state it keeps for its parent, and it keeps none for plain nodes.
class GlimmerNodes : public QSGTransformNode {
 public:
  struct Tile {
    QSGImageNode* node = nullptr;
    std::unique_ptr<QSGTexture> texture;
  };
  ~GlimmerNodes() override {
    while (auto* child = firstChild()) delete child;  // before the textures they show
  }
  void clear() {
    while (auto* child = firstChild()) delete child;
    tiles.clear();
  }
  std::vector<Tile> tiles;
};

}  // namespace

GlimmerLight::GlimmerLight(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
  setAcceptedMouseButtons(Qt::NoButton);
  time_.start();
}

void GlimmerLight::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemSceneChange || change == ItemVisibleHasChanged) follow();
}

void GlimmerLight::geometryChange(const QRectF& now, const QRectF& old) {
  QQuickItem::geometryChange(now, old);
  if (now.size() != old.size()) {
    tiled_ = false;
    update();
  }
}

// A light its loader has let go (out of the window, hidden, not yet deleted) asks for no frame.
void GlimmerLight::follow() {
  const bool live = window() && isVisible();
  if (live == tick_.active()) return;
  if (live) {
    tick_ = DesignContext::current().ambient().listen([this] { update(); });
  } else {
    tick_ = {};
  }
}

void GlimmerLight::setCornerRadius(qreal radius) {
  if (radius == cornerRadius_) return;
  cornerRadius_ = radius;
  tiled_ = false;
  update();
  Q_EMIT cornerRadiusChanged();
}

double GlimmerLight::angle() const {
  return surfaces::glimmerAngle(std::chrono::duration<double>(time_.seconds()));
}

QSGNode* GlimmerLight::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* nodes = static_cast<GlimmerNodes*>(old);
  if (!nodes) nodes = new GlimmerNodes;
  const qreal scale = window()->effectiveDevicePixelRatio();
  if (!tiled_ || scale != tiledScale_) {
    tiles_ = surfaces::glimmerTiles(width(), height(), cornerRadius_, scale);
    tiledScale_ = scale;
    nodes->clear();
    nodes->tiles.resize(tiles_.size());
    tiled_ = true;
  }
  const double now = angle();
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    auto& tile = nodes->tiles[i];
    const auto& r = tiles_[i].rect;
    const QRectF rect(r.x, r.y, r.width, r.height);
    if (!surfaces::glimmerLights(tiles_[i], now)) {
      // Clear now: its picture goes (the renderer repaints where it was).
      if (tile.node) {
        delete tile.node;
        tile.node = nullptr;
        tile.texture.reset();
      }
      continue;
    }
    std::unique_ptr<QSGTexture> texture(
        window()->createTextureFromImage(glimmerPicture(size(), cornerRadius_, now, rect, scale)));
    if (!tile.node) {
      tile.node = window()->createImageNode();
      tile.node->setFlag(QSGNode::OwnedByParent);
      tile.node->setFiltering(QSGTexture::Linear);
      tile.node->setRect(rect);
      tile.node->setTexture(texture.get());
      nodes->appendChildNode(tile.node);
    } else {
      tile.node->setTexture(texture.get());
    }
    tile.texture = std::move(texture);
  }
  return nodes;
}

}  // namespace vorn::ui
