/*
 * Gives a list row its behaviour for keyboard, pointer and screen reader, and keeps one focused id
 * for a group of rows. Focus runs both ways: a row that gains active focus writes its id to the
 * group, and a change of the group's id makes the matching row take active focus. Clicks, Return,
 * Space and the accessible press all end in the opened signal, which a row that does not open
 * never emits. Up and Down go to the group, which picks the next id and may ask for it to be
 * revealed first.
 */
#include "ui/design/row_item.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

#include "design/row.h"
#include "ui/design/kit_accessible.h"

namespace vorn::ui {
namespace {

class RowAccessible final : public ListedChildrenAccessible, public QAccessibleActionInterface {
 public:
  explicit RowAccessible(RowItem* row) : ListedChildrenAccessible(row) {}

  RowItem* row() const { return static_cast<RowItem*>(object()); }

  QAccessibleInterface* parent() const override { return accessibleParentOf(row()); }
  QAccessible::Role role() const override { return row()->opens() ? QAccessible::Button : QAccessible::ListItem; }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return row()->sentence();
    if (t != QAccessible::Description) return {};
    // A row that is one element speaks the words it draws beyond its sentence as its description.
    const QString declared = accessibleDescription(row());
    if (row()->keepsChildren()) return declared;
    const QString more = wordsBeyond(row(), row()->sentence() + QLatin1Char(' ') + declared);
    if (more.isEmpty()) return declared;
    return declared.isEmpty() ? more : declared + QStringLiteral(", ") + more;
  }
  QRect rect() const override { return accessibleRect(row()); }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = row()->focusable();
    s.focused = row()->hasActiveFocus();
    s.invisible = !accessibleShowing(row());
    s.disabled = !row()->isEnabled();
    return s;
  }
  // The action interface is a second base class, so the pointer must go through static_cast before
  // it becomes a void pointer; returning a plain `this` would give the address of the wrong base.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (row()->opens()) names << pressAction();
    names << row()->actionTitles();
    return names;
  }
  // Actions are found by name, so the press name wins over an equal title while the row opens, and
  // of two equal titles the first is triggered. An unknown name gives index -1 and does nothing.
  void doAction(const QString& name) override {
    if (!row()->isEnabled() || !accessibleShowing(row())) return;
    if (name == pressAction() && row()->opens()) {
      row()->press();
      return;
    }
    int index = static_cast<int>(row()->actionTitles().indexOf(name));
    if (index >= 0) row()->trigger(index);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // A row that keeps its children shows its accessible descendants (a button inside it stays
  // reachable on its own); others are one element whose only children are the controls inside
  // it that Tab reaches (a card's quick buttons), so each has its place under the row.
  std::vector<QAccessibleInterface*> shownChildren() const override {
    std::vector<QAccessibleInterface*> found = accessibleDescendantsOf(row());
    if (!row()->keepsChildren()) std::erase_if(found, [](QAccessibleInterface* f) { return !f->state().focusable; });
    return found;
  }
};

// Null for other objects lets Qt go on to the other installed factories.
QAccessibleInterface* rowFactory(const QString&, QObject* object) {
  if (auto* row = qobject_cast<RowItem*>(object)) return new RowAccessible(row);
  return nullptr;
}

}  // namespace

void RowFocusGroup::setOrder(const QVariantList& order) {
  if (order == order_) return;
  order_ = order;
  Q_EMIT orderChanged();
}

// The equality check also ends the round trip between group and row: the new id makes a row take
// focus, whose focusInEvent sets the same id again and returns here.
void RowFocusGroup::setFocused(const QVariant& id) {
  if (id == focused_) return;
  focused_ = id;
  Q_EMIT focusedChanged();
}

void RowFocusGroup::setReveals(bool on) {
  if (on == reveals_) return;
  reveals_ = on;
  Q_EMIT revealsChanged();
}

bool RowFocusGroup::move(const QVariant& from, int step) {
  std::vector<QVariant> order(order_.begin(), order_.end());
  auto next = design::RowFocus::next(from, order, step);
  if (!next) return false;
  if (reveals_) {
    Q_EMIT revealRequested(*next);
    // Focus follows on the next turn of the main loop, once the reveal has run.
    QPointer<RowFocusGroup> self(this);
    // A copy, because `next` is gone by the time the timer fires.
    QVariant target = *next;
    QTimer::singleShot(0, this, [self, target] {
      if (self) self->setFocused(target);
    });
  } else {
    setFocused(*next);
  }
  return true;
}

RowItem::RowItem(QQuickItem* parent) : QQuickItem(parent) {
  // A static initialiser, so the factory is installed once, by the first row created, and not
  // again for each row.
  static const bool installed = [] {
    QAccessible::installFactory(rowFactory);
    installKitAccessibility();
    return true;
  }();
  (void)installed;
  setActiveFocusOnTab(false);
}

void RowItem::setSentence(const QString& s) {
  if (s == sentence_) return;
  sentence_ = s;
  Q_EMIT changed();
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void RowItem::setOpens(bool on) {
  if (on == opens_) return;
  opens_ = on;
  setActiveFocusOnTab(focusable());
  // The pointing hand and the click over a row that opens.
  if (opens_) setCursor(QCursor(Qt::PointingHandCursor));
  else unsetCursor();
  setAcceptedMouseButtons(opens_ ? Qt::LeftButton : Qt::NoButton);
  // A row that stops opening in the middle of a press drops the press, so the release that follows
  // opens nothing.
  setHeld(held_ && opens_);
  Q_EMIT changed();
}

void RowItem::setActionTitles(const QStringList& titles) {
  if (titles == actionTitles_) return;
  actionTitles_ = titles;
  setActiveFocusOnTab(focusable());
  Q_EMIT changed();
}

void RowItem::setRowId(const QVariant& id) {
  if (id == rowId_) return;
  rowId_ = id;
  Q_EMIT changed();
  followGroup();
}

// The old group's connection goes first, or the row would still follow a group it has left. The
// closing followGroup lets a row that joins late take focus if the group already names it.
void RowItem::setFocusGroup(RowFocusGroup* group) {
  if (group == group_) return;
  QObject::disconnect(groupFocus_);
  group_ = group;
  if (group_) groupFocus_ = connect(group_, &RowFocusGroup::focusedChanged, this, &RowItem::followGroup);
  Q_EMIT changed();
  followGroup();
}

bool RowItem::focusable() const { return design::rowFocusable(opens_, static_cast<std::size_t>(actionTitles_.size())); }

void RowItem::press() {
  if (opens_) Q_EMIT opened();
}

void RowItem::trigger(int index) {
  if (index >= 0 && index < actionTitles_.size()) Q_EMIT actionTriggered(index);
}

// The isValid check matters: a group with no focused id and a row with no id both hold an invalid
// QVariant, and these compare equal, so without it such a row would grab the focus.
void RowItem::followGroup() {
  if (group_ && rowId_.isValid() && group_->focused() == rowId_ && focusable() && !hasActiveFocus())
    forceActiveFocus(Qt::OtherFocusReason);
}

void RowItem::focusInEvent(QFocusEvent* event) {
  QQuickItem::focusInEvent(event);
  if (group_ && rowId_.isValid()) group_->setFocused(rowId_);
}

void RowItem::mousePressEvent(QMouseEvent* event) {
  setHeld(opens_ && event->button() == Qt::LeftButton);
  event->setAccepted(held_);
}

// The held state is read before it is cleared, and cleared before press(), so handlers of opened
// already see pressed as false. Releasing outside the row clears it without opening.
void RowItem::mouseReleaseEvent(QMouseEvent* event) {
  bool inside = contains(event->position());
  bool was = held_;
  setHeld(false);
  event->accept();
  if (was && inside && isEnabled()) press();
}

// Another item can take the mouse mid-press, such as a Flickable that starts to scroll; no release
// arrives then, so the press ends here.
void RowItem::mouseUngrabEvent() { setHeld(false); }

void RowItem::setHeld(bool on) {
  if (on == held_) return;
  held_ = on;
  Q_EMIT pressedChanged();
}

void RowItem::componentComplete() {
  QQuickItem::componentComplete();
  // The row is one element of the tree, whatever its QML declares.
  exposeToAccessibility(this);
}

// On a change of window the old connection is dropped and focusWithin worked out afresh; with no
// window it becomes false.
void RowItem::itemChange(ItemChange change, const ItemChangeData& value) {
  if (change == ItemSceneChange) {
    QObject::disconnect(windowFocus_);
    if (value.window)
      windowFocus_ = connect(value.window, &QQuickWindow::activeFocusItemChanged, this, &RowItem::followFocus);
    followFocus();
  }
  QQuickItem::itemChange(change, value);
}

void RowItem::followFocus() {
  QQuickItem* focused = window() ? window()->activeFocusItem() : nullptr;
  // isAncestorOf does not count the item itself, hence the separate comparison.
  const bool within = focused && (focused == this || isAncestorOf(focused));
  if (within == focusWithin_) return;
  focusWithin_ = within;
  Q_EMIT focusWithinChanged();
}

// Return, Enter and Space are settled in the first block and never reach the arrow handling. A key
// left ignored goes on to the parent item, as Down does when move() finds no next row.
void RowItem::keyPressEvent(QKeyEvent* event) {
  using design::RowKey;
  RowKey key = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? RowKey::returnKey
               : event->key() == Qt::Key_Space                                  ? RowKey::space
                                                                                : RowKey::other;
  if (key != RowKey::other) {
    if (design::rowKeyResult(key, opens_) == design::KeyResult::handled) {
      Q_EMIT opened();
      event->accept();
    } else {
      event->ignore();
    }
    return;
  }
  if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && group_) {
    if (group_->move(rowId_, event->key() == Qt::Key_Down ? 1 : -1)) {
      event->accept();
      return;
    }
  }
  event->ignore();
}

}  // namespace vorn::ui
