#include "ui/items/item_flow_item.h"

#include "surfaces/items/item_flow.h"

namespace vorn::ui {

ItemFlowItem::ItemFlowItem(QQuickItem* parent) : QQuickItem(parent) {}

void ItemFlowItem::setSpacing(qreal spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  polish();
  Q_EMIT changed();
}

void ItemFlowItem::setLineSpacing(qreal spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  polish();
  Q_EMIT changed();
}

void ItemFlowItem::watch(QQuickItem* child) {
  connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
  connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
  connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
}

void ItemFlowItem::itemChange(ItemChange change, const ItemChangeData& data) {
  if (change == ItemChildAddedChange && data.item) watch(data.item);
  if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
  QQuickItem::itemChange(change, data);
}

void ItemFlowItem::geometryChange(const QRectF& next, const QRectF& last) {
  QQuickItem::geometryChange(next, last);
  if (next.width() != last.width()) polish();
}

void ItemFlowItem::updatePolish() {
  std::vector<surfaces::items::FlowSize> sizes;
  std::vector<QQuickItem*> placed;
  for (QQuickItem* child : childItems()) {
    // A Repeater places its delegates beside itself and takes no place of its own.
    if (!child->isVisible() || child->inherits("QQuickRepeater")) continue;
    sizes.push_back({child->implicitWidth(), child->implicitHeight()});
    placed.push_back(child);
  }
  std::optional<double> proposed;
  if (widthValid()) proposed = width();
  const auto layout = surfaces::items::ItemFlow::walk(sizes, proposed, spacing_, lineSpacing_);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    placed[i]->setPosition({layout.places[i].x, layout.places[i].y});
    placed[i]->setSize({sizes[i].width, sizes[i].height});
  }
  setImplicitSize(layout.size.width, layout.size.height);
}

}  // namespace vorn::ui
