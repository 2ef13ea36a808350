/*
 * Lays out child items in wrapping lines during Qt's polish step. Changes to spacing or width only
 * request a polish, so several changes before a frame cost one layout. The layout then measures
 * the children, walks their sizes and writes back places and its own implicit size.
 */
#include "ui/items/item_flow_item.h"

#include "surfaces/items/item_flow.h"
#include "ui/bridge/flow_children.h"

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

void ItemFlowItem::itemChange(ItemChange change, const ItemChangeData& data) {
  flowChildChanged(this, change, data);
  QQuickItem::itemChange(change, data);
}

void ItemFlowItem::geometryChange(const QRectF& next, const QRectF& last) {
  QQuickItem::geometryChange(next, last);
  // Only the width enters the walk, so a change of height alone needs no new layout.
  if (next.width() != last.width()) polish();
}

void ItemFlowItem::updatePolish() {
  const std::vector<QQuickItem*> placed = flowChildren(*this);
  std::vector<surfaces::items::FlowSize> sizes;
  for (QQuickItem* child : placed) sizes.push_back({child->implicitWidth(), child->implicitHeight()});
  std::optional<double> proposed;
  // Without an explicit width, proposed stays empty. Passing width() then would feed the implicit
  // width set below back into the walk.
  if (widthValid()) proposed = width();
  const auto layout = surfaces::items::ItemFlow::walk(sizes, proposed, spacing_, lineSpacing_);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    placed[i]->setPosition({layout.places[i].x, layout.places[i].y});
    placed[i]->setSize({sizes[i].width, sizes[i].height});
  }
  setImplicitSize(layout.size.width, layout.size.height);
}

}  // namespace vorn::ui
