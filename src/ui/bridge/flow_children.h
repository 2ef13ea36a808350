#pragma once
// What a wrapping item (it places its children line after line itself) does alike with its
// children: it lays out again when one comes, goes, changes its implicit size or its visibility,
// and it places only the visible ones that take a place.
//
//   void itemChange(ItemChange change, const ItemChangeData& data) override {
//     flowChildChanged(this, change, data, &placing_);
//     QQuickItem::itemChange(change, data);
//   }
//   for (QQuickItem* child : flowChildren(*this)) ...

#include <QQuickItem>

#include <vector>

namespace vorn::ui {

// Polishes `flow` on a child's arrival or departure, and on a change of an arrived child's
// implicit size or visibility unless `placing` (the flow's own writes) is set. Returns the
// departed child, else null.
inline QQuickItem* flowChildChanged(QQuickItem* flow, QQuickItem::ItemChange change,
                                    const QQuickItem::ItemChangeData& data, const bool* placing = nullptr) {
  if (!data.item) return nullptr;
  if (change == QQuickItem::ItemChildAddedChange) {
    auto again = [flow, placing] {
      if (!placing || !*placing) flow->polish();
    };
    QObject::connect(data.item, &QQuickItem::implicitWidthChanged, flow, again);
    QObject::connect(data.item, &QQuickItem::implicitHeightChanged, flow, again);
    QObject::connect(data.item, &QQuickItem::visibleChanged, flow, again);
    flow->polish();
  } else if (change == QQuickItem::ItemChildRemovedChange) {
    QObject::disconnect(data.item, nullptr, flow, nullptr);
    flow->polish();
    return data.item;
  }
  return nullptr;
}

// The children that take a place: the visible ones, but a Repeater, which places its delegates
// beside itself.
inline std::vector<QQuickItem*> flowChildren(const QQuickItem& flow) {
  std::vector<QQuickItem*> placed;
  for (QQuickItem* child : flow.childItems()) {
    if (child->isVisible() && !child->inherits("QQuickRepeater")) placed.push_back(child);
  }
  return placed;
}

}  // namespace vorn::ui
