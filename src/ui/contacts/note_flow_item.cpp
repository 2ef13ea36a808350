/*
 * Arranges child items in wrapped lines, with the work left to Qt Quick's polish step. A new
 * spacing, a new width or a child's leaving signal just requests a polish; updatePolish then
 * measures the children, asks the arrange rule for rectangles and applies them. While it does so
 * placing_ is true, and the child-change helper is handed that flag. placed_ remembers which
 * children have already had a first place.
 */
#include "ui/contacts/note_flow_item.h"

#include <QQmlProperty>

#include "surfaces/contacts/notes_rules.h"
#include "ui/bridge/flow_children.h"

namespace vorn::ui {

namespace Flow = surfaces::contacts::NoteFlowRules;

NoteFlowItem::NoteFlowItem(QQuickItem* parent) : QQuickItem(parent) {}

void NoteFlowItem::setSpacing(double v) {
  if (v == spacing_) return;
  spacing_ = v;
  Q_EMIT layoutChanged();
  polish();
}

void NoteFlowItem::setLineSpacing(double v) {
  if (v == lineSpacing_) return;
  lineSpacing_ = v;
  Q_EMIT layoutChanged();
  polish();
}

void NoteFlowItem::itemChange(ItemChange change, const ItemChangeData& data) {
  if (change == ItemChildAddedChange && data.item) {
    const QMetaObject* meta = data.item->metaObject();
    // A child without this signal yields -1 and is left unconnected.
    const int signal = meta->indexOfSignal("leavingChanged()");
    if (signal >= 0) {
      QObject::connect(data.item, meta->method(signal), this,
                       metaObject()->method(metaObject()->indexOfSlot("relayout()")));
    }
  }
  // A child that has gone is forgotten, so if it comes back it is placed at once again.
  if (QQuickItem* gone = flowChildChanged(this, change, data, &placing_)) placed_.erase(gone);
  QQuickItem::itemChange(change, data);
}

void NoteFlowItem::geometryChange(const QRectF& now, const QRectF& before) {
  QQuickItem::geometryChange(now, before);
  // Of the geometry, wrapping uses the width alone, and updatePolish sets the implicit height
  // itself, so a new height asks for no pass.
  if (now.width() != before.width()) polish();
}

void NoteFlowItem::updatePolish() {
  std::vector<QQuickItem*> items = flowChildren(*this);
  std::erase_if(items, [](QQuickItem* child) { return child->property("leaving").toBool(); });
  std::vector<Flow::Child> children;
  for (auto* child : items) {
    children.push_back({{child->implicitWidth(), child->implicitHeight()}, [child](double w) {
                          child->setWidth(w);
                          return Flow::Size{w, child->implicitHeight()};
                        }});
  }
  const double w = width() > 0 ? width() : Flow::unproposedWidth;
  placing_ = true;
  const auto rects = Flow::arrange(children, w, {spacing_, lineSpacing_});
  for (std::size_t i = 0; i < rects.size() && i < items.size(); ++i) {
    const auto& r = rects[i];
    // A child takes its first place at once; later moves go through the property system, so a
    // Behavior on the child's x and y can animate them.
    if (placed_.insert(items[i]).second) {
      items[i]->setPosition({r.x, r.y});
    } else {
      QQmlProperty::write(items[i], QStringLiteral("x"), r.x);
      QQmlProperty::write(items[i], QStringLiteral("y"), r.y);
    }
    items[i]->setSize({r.width, r.height});
  }
  placing_ = false;
  setImplicitWidth(w);
  setImplicitHeight(Flow::height(rects));
}

}  // namespace vorn::ui
