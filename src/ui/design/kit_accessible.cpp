#include "ui/design/kit_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaType>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include <algorithm>

#include "runtime/clock.h"
#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"
#include "ui/design/kit_items.h"
#include "ui/design/layer_focus.h"
#include "ui/design/rich_words_item.h"
#include "ui/design/tab_chain.h"

namespace vorn::ui {
namespace {

// The `Accessible` attached object QML made for the item, if any (it is the item's child).
QObject* attachedOf(const QQuickItem* item) {
  for (QObject* c : item->children())
    if (c->inherits("QQuickAccessibleAttached")) return c;
  return nullptr;
}

bool ignored(const QQuickItem* item) {
  const QObject* attached = attachedOf(item);
  return attached && attached->property("ignored").toBool();
}

QVariant attachedValue(const QQuickItem* item, const char* name) {
  const QObject* attached = attachedOf(item);
  return attached ? attached->property(name) : QVariant();
}

// Words, not only the icon font's glyphs (the private use area).
bool hasWords(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace() && c.category() != QChar::Other_PrivateUse; });
}

// A line of words a view draws: a text, or a read-only field (selectable words), not a password.
bool drawsWords(const QQuickItem* item) {
  if (item->inherits("QQuickText")) return true;
  const bool field = item->inherits("QQuickTextEdit") || (item->inherits("QQuickTextInput") && item->property("echoMode").toInt() == 0);
  return field && item->property("readOnly").toBool();
}

bool inPopup(const QQuickItem* item) {
  for (const QQuickItem* up = item; up; up = up->parentItem())
    if (up->inherits("QQuickOverlay")) return true;
  return false;
}

bool drawnThroughAncestors(const QQuickItem* item) {
  for (const QQuickItem* up = item; up; up = up->parentItem())
    if (!up->isVisible() || up->opacity() <= 0) return false;
  return true;
}

// Whether an element around `item` already speaks `words` as drawn in its name or description,
// or a part around it is marked to say nothing. Only up to the nearest element around it: what
// lies beyond (a card marked ignored for itself, a title that names other words alike) speaks
// for other parts.
bool spokenAround(const QQuickItem* item, const QString& words) {
  for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
    if (ignored(up)) return true;
    QAccessibleInterface* face = attachedOf(up) || up->inherits("QQuickAbstractButton") || up->inherits("vorn::ui::RowItem")
                                     ? QAccessible::queryAccessibleInterface(up)
                                     : nullptr;
    if (!face) continue;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description})
      if (face->text(t).simplified().contains(words)) return true;
    if (face->role() != QAccessible::NoRole && face->role() != QAccessible::Client) return false;
  }
  return false;
}

// A control's `spokenRole`: once a bridge turns accessibility on, the templates reset the
// attached role and checked state of every button they made to a push button's.
QAccessible::Role controlRole(const QQuickItem* control) {
  const QVariant spoken = control->property("spokenRole");
  const auto declared = static_cast<QAccessible::Role>(spoken.isValid() ? spoken.toInt() : attachedValue(control, "role").toInt());
  return declared == QAccessible::NoRole ? QAccessible::Button : declared;
}

// A toggle's `isOn`, else the pressable's `spokenChecked`.
bool controlIsOn(const QQuickItem* control) {
  const QVariant on = control->property("isOn");
  return on.isValid() ? on.toBool() : control->property("spokenChecked").toBool();
}

// Check boxes and choices are checkable; a menu item is while it is the marked one.
bool controlCheckable(const QQuickItem* control) {
  const QAccessible::Role r = controlRole(control);
  return r == QAccessible::CheckBox || r == QAccessible::RadioButton || (r == QAccessible::MenuItem && controlIsOn(control));
}

bool controlChecked(const QQuickItem* control) { return controlCheckable(control) && controlIsOn(control); }

class ControlAccessible final : public ListedChildrenAccessible, public QAccessibleActionInterface {
 public:
  explicit ControlAccessible(QQuickItem* control) : ListedChildrenAccessible(control) { CheckedTeller::follow(control); }

  QQuickItem* control() const { return static_cast<QQuickItem*>(object()); }

  QAccessibleInterface* parent() const override { return accessibleParentOf(control()); }
  std::vector<QAccessibleInterface*> shownChildren() const override { return accessibleDescendantsOf(control()); }

  QAccessible::Role role() const override { return controlRole(control()); }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: {
        const QString name = attachedValue(control(), "name").toString();
        return name.isEmpty() ? control()->property("text").toString() : name;
      }
      case QAccessible::Description: return attachedValue(control(), "description").toString();
      default: return {};
    }
  }
  QRect rect() const override { return accessibleRect(control()); }
  QAccessible::State state() const override {
    QQuickItem* c = control();
    QAccessible::State s;
    s.invisible = !accessibleShowing(c);
    s.disabled = !c->isEnabled();
    s.focusable = c->activeFocusOnTab();
    s.focused = c->hasActiveFocus();
    s.pressed = c->property("pressed").toBool();
    s.checkable = controlCheckable(c);
    s.checked = controlChecked(c);
    s.selected = attachedValue(c, "selected").toBool();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override {
    QStringList names{pressAction()};
    if (controlCheckable(control())) names << toggleAction();
    if (control()->activeFocusOnTab()) names << setFocusAction();
    return names;
  }
  void doAction(const QString& name) override {
    QQuickItem* c = control();
    if (name == setFocusAction()) {
      if (accessibleShowing(c) && c->activeFocusOnTab()) c->forceActiveFocus(Qt::OtherFocusReason);
      return;
    }
    if (name != pressAction() && !(name == toggleAction() && controlCheckable(c))) return;
    if (!c->isEnabled() || !accessibleShowing(c)) return;
    // A kit pressable presses through its look (which knows whether it takes presses); the
    // other controls are pressed as a click presses them.
    for (QObject* child : c->children()) {
      if (child->inherits("vorn::ui::PressableLook")) {
        QMetaObject::invokeMethod(child, "press");
        return;
      }
    }
    QMetaObject::invokeMethod(c, "clicked");
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// An element with no children of its own, placed in the tree by its item.
class LeafAccessible : public QAccessibleObject {
 public:
  explicit LeafAccessible(QQuickItem* item) : QAccessibleObject(item) {}

  QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }

  QAccessibleInterface* parent() const override { return accessibleParentOf(item()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QRect rect() const override { return accessibleRect(item()); }
};

// Laid-out words (an answer, a quoted message): one text element speaking them.
class WordsAccessible final : public LeafAccessible {
 public:
  explicit WordsAccessible(RichWordsItem* words) : LeafAccessible(words) {}

  RichWordsItem* words() const { return static_cast<RichWordsItem*>(object()); }

  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? words()->plainText() : QString(); }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = !accessibleShowing(words());
    return s;
  }
};

// A line of words a view draws (a Text): a text element speaking them, with the role, name and
// description its QML declares, if any (a heading).
class TextAccessible final : public LeafAccessible {
 public:
  explicit TextAccessible(QQuickItem* text) : LeafAccessible(text) {}

  QAccessible::Role role() const override {
    const auto declared = static_cast<QAccessible::Role>(attachedValue(item(), "role").toInt());
    return declared == QAccessible::NoRole || declared == QAccessible::Client ? QAccessible::StaticText : declared;
  }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: {
        const QString name = attachedValue(item(), "name").toString();
        return name.isEmpty() ? drawnWords(item()) : name;
      }
      case QAccessible::Description: return attachedValue(item(), "description").toString();
      default: return {};
    }
  }
  // Without words to say it does not show, whatever it declares.
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = !accessibleShowing(item()) || !hasWords(text(QAccessible::Name));
    return s;
  }
};

// A field (a text edit or input): the role, name and description its QML or the templates give,
// its words and caret as text, and not showing nor enabled where it is not drawn to the user or
// is disabled (the home's ask field under a layer or the tour), as every kit element.
class FieldAccessible final : public LeafAccessible,
                              public QAccessibleActionInterface,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
 public:
  explicit FieldAccessible(QQuickItem* field) : LeafAccessible(field) {}

  QQuickItem* field() const { return item(); }

  // A read-only field that declares no role is words shown as a line of text.
  QAccessible::Role role() const override {
    const auto declared = static_cast<QAccessible::Role>(attachedValue(field(), "role").toInt());
    if (declared != QAccessible::NoRole && declared != QAccessible::Client) return declared;
    return field()->property("readOnly").toBool() ? QAccessible::StaticText : QAccessible::EditableText;
  }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: {
        // Words shown as a line of text (a read-only edit) are its name.
        const QString name = attachedValue(field(), "name").toString();
        return name.isEmpty() && role() == QAccessible::StaticText ? words() : name;
      }
      case QAccessible::Description: return attachedValue(field(), "description").toString();
      case QAccessible::Value: return words();
      default: return {};
    }
  }
  QAccessible::State state() const override {
    QQuickItem* f = field();
    QAccessible::State s;
    s.invisible = !accessibleShowing(f);
    s.disabled = !f->isEnabled();
    s.focusable = f->activeFocusOnTab();
    s.focused = f->hasActiveFocus();
    s.editable = !f->property("readOnly").toBool();
    s.readOnly = f->property("readOnly").toBool();
    s.multiLine = f->inherits("QQuickTextEdit");
    s.passwordEdit = attachedValue(f, "passwordEdit").toBool();
    s.searchEdit = attachedValue(f, "searchEdit").toBool();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override { return field()->activeFocusOnTab() ? QStringList{setFocusAction()} : QStringList(); }
  void doAction(const QString& name) override {
    QQuickItem* f = field();
    if (name == setFocusAction() && f->isEnabled() && accessibleShowing(f)) f->forceActiveFocus(Qt::OtherFocusReason);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // The words and the caret.
  void selection(int index, int* start, int* end) const override {
    const int from = field()->property("selectionStart").toInt();
    const int to = field()->property("selectionEnd").toInt();
    *start = index == 0 && from != to ? from : 0;
    *end = index == 0 && from != to ? to : 0;
  }
  int selectionCount() const override {
    return field()->property("selectionStart").toInt() != field()->property("selectionEnd").toInt() ? 1 : 0;
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { QMetaObject::invokeMethod(field(), "deselect"); }
  void setSelection(int, int start, int end) override { QMetaObject::invokeMethod(field(), "select", Q_ARG(int, start), Q_ARG(int, end)); }
  int cursorPosition() const override { return field()->property("cursorPosition").toInt(); }
  void setCursorPosition(int position) override { field()->setProperty("cursorPosition", position); }
  QString text(int start, int end) const override { return words().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(words().size()); }
  QRect characterRect(int offset) const override {
    QRectF at;
    QMetaObject::invokeMethod(field(), "positionToRectangle", Q_RETURN_ARG(QRectF, at), Q_ARG(int, offset));
    const QRectF scene = field()->mapRectToScene(at);
    return field()->window() ? QRect(field()->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize()) : QRect();
  }
  int offsetAtPoint(const QPoint& point) const override {
    if (!field()->window()) return -1;
    const QPointF local = field()->mapFromScene(field()->window()->mapFromGlobal(point));
    int offset = -1;
    QMetaObject::invokeMethod(field(), "positionAt", Q_RETURN_ARG(int, offset), Q_ARG(qreal, local.x()), Q_ARG(qreal, local.y()));
    return offset;
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = offset;
    *end = offset;
    return {};
  }
  void deleteText(int start, int end) override { QMetaObject::invokeMethod(field(), "remove", Q_ARG(int, start), Q_ARG(int, end)); }
  void insertText(int offset, const QString& text) override {
    QMetaObject::invokeMethod(field(), "insert", Q_ARG(int, offset), Q_ARG(QString, text));
  }
  void replaceText(int start, int end, const QString& text) override {
    deleteText(start, end);
    insertText(start, text);
  }

 private:
  QString words() const { return field()->property("text").toString(); }
};

class ScopeAccessible final : public ListedChildrenAccessible {
 public:
  explicit ScopeAccessible(AccessibleScope* scope) : ListedChildrenAccessible(scope) {}

  AccessibleScope* scope() const { return static_cast<AccessibleScope*>(object()); }

  QAccessibleInterface* parent() const override { return accessibleParentOf(scope()); }
  QAccessible::Role role() const override { return QAccessible::Client; }
  QString text(QAccessible::Text) const override { return {}; }
  QRect rect() const override { return accessibleRect(scope()); }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = !scope()->open() || !scope()->isVisible();
    return s;
  }

 private:
  std::vector<QAccessibleInterface*> shownChildren() const override {
    if (!scope()->open()) return {};
    return accessibleDescendantsOf(scope());
  }
};

// A plain item that declares itself in QML (a group, a pane, a dialog, a line of words made of
// several texts, a progress bar): Qt's own interface would list its hidden parts too, so a screen
// reader would meet a hidden alternative of a row (the now line behind every calendar row, the
// heading behind every reminder) as a text that does not show and has no place. Its children
// are the shown ones only; it speaks the role, name, description and states its QML declares
// (read at each ask: the role may be set after the item is first met), and a bar's value.
class ItemAccessible final : public ListedChildrenAccessible, public QAccessibleValueInterface {
 public:
  // `control`: a plain templates control, whose role is its `spokenRole`.
  explicit ItemAccessible(QQuickItem* item, bool control = false) : ListedChildrenAccessible(item), control_(control) {}

  QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }

  QAccessibleInterface* parent() const override { return accessibleParentOf(item()); }
  std::vector<QAccessibleInterface*> shownChildren() const override { return accessibleDescendantsOf(item()); }
  // A templates control's `spokenRole`: the templates reset its attached role once a bridge
  // turns accessibility on.
  QAccessible::Role role() const override {
    const QVariant spoken = control_ ? item()->property("spokenRole") : QVariant();
    const auto declared = static_cast<QAccessible::Role>(spoken.isValid() ? spoken.toInt() : attachedValue(item(), "role").toInt());
    return declared == QAccessible::NoRole ? QAccessible::Client : declared;
  }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: return attachedValue(item(), "name").toString();
      case QAccessible::Description: return attachedValue(item(), "description").toString();
      default: return {};
    }
  }
  QRect rect() const override { return accessibleRect(item()); }
  QAccessible::State state() const override {
    QQuickItem* i = item();
    QAccessible::State s;
    s.invisible = !accessibleShowing(i);
    s.disabled = !i->isEnabled();
    s.focusable = i->activeFocusOnTab();
    s.focused = i->window() && i->window()->activeFocusItem() == i;
    s.selected = attachedValue(i, "selected").toBool();
    s.checkable = attachedValue(i, "checkable").toBool();
    s.checked = s.checkable && attachedValue(i, "checked").toBool();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    const QAccessible::Role r = role();
    // A bar with a value speaks it; a step indicator (no value) is its name alone, since the
    // bridge offers Increase and Decrease on every value.
    if (type == QAccessible::ValueInterface && (r == QAccessible::ProgressBar || r == QAccessible::Slider) &&
        item()->property("value").isValid())
      return static_cast<QAccessibleValueInterface*>(this);
    return nullptr;
  }

  QVariant currentValue() const override { return item()->property("value"); }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return firstOf("maximumValue", "to", 1.0); }
  QVariant minimumValue() const override { return firstOf("minimumValue", "from", 0.0); }
  QVariant minimumStepSize() const override { return item()->property("stepSize"); }

 private:
  QVariant firstOf(const char* name, const char* other, double fallback) const {
    QVariant v = item()->property(name);
    if (!v.isValid()) v = item()->property(other);
    return v.isValid() ? v : QVariant(fallback);
  }
  bool control_;
};

// A popup's own item: a dialog, or the menu its content declares (`Accessible.role:
// Accessible.PopupMenu` and a name on the content item), whose entries are then its children.
class PopupAccessible final : public ListedChildrenAccessible {
 public:
  explicit PopupAccessible(QQuickItem* item) : ListedChildrenAccessible(item) {}

  QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }

  QAccessibleInterface* parent() const override { return accessibleParentOf(item()); }
  QAccessible::Role role() const override { return menu() ? QAccessible::PopupMenu : QAccessible::Dialog; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name && t != QAccessible::Description) return {};
    const char* which = t == QAccessible::Name ? "name" : "description";
    QQuickItem* m = menu();
    return attachedValue(m ? m : item(), which).toString();
  }
  QRect rect() const override { return accessibleRect(item()); }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = !accessibleShowing(item());
    return s;
  }

 private:
  // The content item that declares the popup a menu, if any.
  QQuickItem* menu() const {
    const auto kids = item()->childItems();
    for (QQuickItem* child : kids)
      if (attachedValue(child, "role").toInt() == QAccessible::PopupMenu) return child;
    return nullptr;
  }
  std::vector<QAccessibleInterface*> shownChildren() const override {
    QQuickItem* m = menu();
    return accessibleDescendantsOf(m ? m : item());
  }
};

// A window of Qt Quick: its children are the elements its content holds as the kit's walk places
// them, so the text rule reaches every text from the window down (Qt's own interface lists only
// the items that declare themselves). Named by its title.
class WindowAccessible final : public ListedChildrenAccessible {
 public:
  explicit WindowAccessible(QQuickWindow* window) : ListedChildrenAccessible(window) {}

  QQuickWindow* window() const { return static_cast<QQuickWindow*>(object()); }

  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
  QAccessible::Role role() const override { return QAccessible::Window; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? window()->title() : QString(); }
  QRect rect() const override { return window()->geometry(); }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.active = window() == QGuiApplication::focusWindow();
    s.invisible = !window()->isVisible();
    return s;
  }
  QAccessibleInterface* focusChild() const override {
    QObject* focused = window()->focusObject();
    QAccessibleInterface* face = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
    if (!face || face == this) return face;
    QAccessibleInterface* inner = face->focusChild();
    return inner ? inner : face;
  }
  // The topmost shown element at the point, the innermost one first.
  QAccessibleInterface* childAt(int x, int y) const override {
    const auto children = shownChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      QAccessibleInterface* child = *it;
      if (!child || child->state().invisible) continue;
      if (QAccessibleInterface* inner = child->childAt(x, y)) return inner;
      if (child->rect().contains(x, y)) return child;
    }
    return nullptr;
  }

 private:
  std::vector<QAccessibleInterface*> shownChildren() const override {
    QQuickItem* content = window()->contentItem();
    return content ? accessibleDescendantsOf(content) : std::vector<QAccessibleInterface*>{};
  }
};

// An item of Qt Quick's own whose role Qt's interface speaks for with more than a name (words,
// fields, controls and popups), or an item with an interface of the kit's own.
bool ownsItsInterface(const QObject* object) {
  for (const char* type : {"QQuickText", "QQuickTextEdit", "QQuickTextInput", "QQuickControl", "QQuickAbstractButton",
                           "vorn::ui::RowItem", "vorn::ui::RichWordsItem", "vorn::ui::AccessibleScope"})
    if (object->inherits(type)) return true;
  return false;
}

QAccessibleInterface* kitFactory(const QString& className, QObject* object) {
  // Asked once per class of the object's chain, most derived first: the templates button's own
  // class name comes before the QtQuick item's, where Qt's own factory answers.
  if (auto* scope = qobject_cast<AccessibleScope*>(object)) return new ScopeAccessible(scope);
  if (auto* words = qobject_cast<RichWordsItem*>(object)) return new WordsAccessible(words);
  if (className == QLatin1String("QQuickAbstractButton")) {
    if (auto* item = qobject_cast<QQuickItem*>(object)) return new ControlAccessible(item);
  }
  if (className == QLatin1String("QQuickText")) {
    if (auto* item = qobject_cast<QQuickItem*>(object)) return new TextAccessible(item);
  }
  // A field that is an element (its `Accessible` made, as Qt's own interface asks), or read-only
  // words the text rule places.
  if (className == QLatin1String("QQuickTextEdit") || className == QLatin1String("QQuickTextInput")) {
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item && (attachedOf(item) || drawsWords(item))) return new FieldAccessible(item);
  }
  // A plain templates control that speaks a role of its own (a group of choices).
  if (className == QLatin1String("QQuickControl")) {
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item && item->property("spokenRole").isValid()) return new ItemAccessible(item, true);
  }
  if (className == QLatin1String("QQuickPopupItem")) {
    if (auto* item = qobject_cast<QQuickItem*>(object)) return new PopupAccessible(item);
  }
  // Asked first for the item's own class, before Qt's factory answers for its base.
  const bool ownClass = className == QLatin1String(object->metaObject()->className());
  if (ownClass) {
    if (auto* window = qobject_cast<QQuickWindow*>(object)) return new WindowAccessible(window);
  }
  if (ownClass && !ownsItsInterface(object)) {
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item && attachedOf(item)) return new ItemAccessible(item);
  }
  return nullptr;
}

}  // namespace

AccessibleScope::AccessibleScope(QQuickItem* parent) : QQuickItem(parent) { installKitAccessibility(); }

void AccessibleScope::setOpen(bool on) {
  if (on == open_) return;
  open_ = on;
  Q_EMIT openChanged();
  if (QAccessible::isActive()) {
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
  }
}

AccessibleScope::~AccessibleScope() {
  *alive_ = false;
  QObject::disconnect(focusChange_);
}

void AccessibleScope::componentComplete() {
  QQuickItem::componentComplete();
  exposeToAccessibility(this);
  watchFocus();
}

void AccessibleScope::setHoldsFocus(bool on) {
  if (on == holdsFocus_) return;
  holdsFocus_ = on;
  Q_EMIT holdsFocusChanged();
  watchFocus();
}

void AccessibleScope::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemSceneChange) watchFocus();
}

void AccessibleScope::watchFocus() {
  QObject::disconnect(focusChange_);
  if (!holdsFocus_ || !window() || !isComponentComplete()) return;
  focusChange_ = connect(window(), &QQuickWindow::activeFocusItemChanged, this, &AccessibleScope::lookAtFocus);
  lookAtFocus();
}

// On the next turn, once a page that replaced another has taken its place; again after a view's
// focus request has had its say.
void AccessibleScope::lookAtFocus() { look_.ask(); }

void AccessibleScope::placeFocus() {
  auto alive = alive_;
  QQuickWindow* w = window();
  if (!holdsFocus_ || !w || !open_) return;
  // The keyboard may be on its way back to what opened a page or layer: looked at once it is.
  if (LayerFocus::deciding()) {
    QMetaObject::invokeMethod(this, [this, alive] {
      if (*alive) lookAtFocus();
    }, Qt::QueuedConnection);
    return;
  }
  QQuickItem* focused = w->activeFocusItem();
  const bool left = focused && (focused == this || focused == parentItem() || (isAncestorOf(focused) && !focused->activeFocusOnTab() &&
                                                                           !focused->inherits("QQuickTextInput") && !focused->inherits("QQuickTextEdit")));
  // Or on nothing at all (the window's content, a pop-up that closed), or on a control this
  // layer covered as it opened (one that opened it and placed no keyboard of its own).
  const bool outside = !focused || focused == w->contentItem() ||
                       (!isAncestorOf(focused) && !LayerFocus::takesKeys(focused)) ||
                       (!isAncestorOf(focused) && !accessibleShowing(focused) && !inPopup(focused));
  if (!left && !outside) return;
  if (FocusRequest::pendingAsks() > 0) {
    (void)DesignContext::current().clock().schedule(fromSeconds(0.35), [this, alive] {
      if (*alive) lookAtFocus();
    });
    return;
  }
  const auto stops = tabStops(this);
  if (!stops.empty()) stops.front()->forceActiveFocus(Qt::OtherFocusReason);
}

AccessibleAlert::AccessibleAlert(QQuickItem* parent) : QQuickItem(parent) { installKitAccessibility(); }

void AccessibleAlert::componentComplete() {
  QQuickItem::componentComplete();
  exposeToAccessibility(this);
  follow();
}

void AccessibleAlert::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemVisibleHasChanged || change == ItemOpacityHasChanged || change == ItemSceneChange) follow();
}

// Looked at on the next turn: a view that comes in puts its fade's start in place first.
void AccessibleAlert::follow() {
  if (isComponentComplete()) settle_.ask();
}

namespace {
bool alertTelling = false;
}  // namespace

bool AccessibleAlert::telling() { return alertTelling; }

void AccessibleAlert::tell() {
  const bool now = accessibleShowing(this);
  // Words that arrived while it did not show are told as it shows.
  if (now && due_) {
    due_ = false;
    showing_ = true;
    return send(true);
  }
  // Drawn but not showing yet (a part around it fading in from nothing): looked at again as the
  // next frame is drawn.
  if (!now && (!showing_ || due_) && !awaitingFrame_ && window() && isVisible() && !drawnThroughAncestors(this)) {
    awaitingFrame_ = true;
    connect(window(), &QQuickWindow::afterAnimating, this, [this] {
      awaitingFrame_ = false;
      follow();
    }, Qt::SingleShotConnection);
  }
  if (now == showing_) return;
  showing_ = now;
  if (toldAsItShows() || !now) send(now);
}

void AccessibleAlert::send(bool showing) {
  if (!QAccessible::isActive()) return;
  alertTelling = true;
  // The bridge tells a showing alert to a screen reader as the state change it speaks.
  QAccessibleEvent event(this, showing ? QAccessible::ObjectShow : QAccessible::ObjectHide);
  QAccessible::updateAccessibility(&event);
  if (showing) {
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
  }
  alertTelling = false;
}

CheckedTeller::CheckedTeller(QQuickItem* control) : QObject(control), control_(control) {
  // Whatever a control reads its checked state from: a toggle's `isOn`, a pressable's
  // `spokenChecked`, and its role (a menu entry is checkable while marked).
  const QMetaObject* meta = control->metaObject();
  const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("look()"));
  for (const char* name : {"isOn", "spokenChecked", "spokenRole"}) {
    const int index = meta->indexOfProperty(name);
    if (index >= 0 && meta->property(index).hasNotifySignal()) connect(control, meta->property(index).notifySignal(), this, slot);
  }
  checked_ = checkedNow();
}

void CheckedTeller::follow(QQuickItem* control) {
  if (!control->findChild<CheckedTeller*>(QString(), Qt::FindDirectChildrenOnly)) new CheckedTeller(control);
}

bool CheckedTeller::checkedNow() const { return controlChecked(control_); }

void CheckedTeller::look() {
  const bool now = checkedNow();
  if (now == checked_) return;
  checked_ = now;
  if (!QAccessible::isActive()) return;
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(control_, changed);
  QAccessible::updateAccessibility(&event);
}

void AccessibleArrival::setArrived(bool arrived) {
  if (arrived == arrived_) return;
  arrived_ = arrived;
  Q_EMIT arrivedChanged();
  // Told once as its words arrive: at once when they show, else as they come into view.
  if (!arrived || !isComponentComplete()) return;
  if (accessibleShowing(this)) return send(true);
  due_ = true;
  follow();
}

namespace {

void (*eventsHeard)(QAccessibleEvent*) = nullptr;

// The element a screen reader was last told holds the keyboard, while the same window holds it.
QPointer<QObject>& lastToldFocus() {
  static QPointer<QObject> told;
  return told;
}

// Whether a screen reader is told of the event (see installKitAccessibility).
bool toldToReaders(QAccessibleEvent* event) {
  QObject* object = event->object();
  auto* item = qobject_cast<QQuickItem*>(object);
  switch (event->type()) {
    case QAccessible::Focus: {
      // Sent for the element around the item that took the keyboard: told only when that item
      // is the element, a control a reader can name.
      if (!item) return true;
      QQuickWindow* window = item->window();
      if (!window || window->activeFocusItem() != item) return false;
      QAccessibleInterface* face = event->accessibleInterface();
      if (!face || face->role() == QAccessible::Client || face->text(QAccessible::Name).trimmed().isEmpty()) return false;
      // A group or list that holds the keyboard only between two of its entries (a choice
      // whose segments were made anew) is no stop of its own.
      const QAccessible::Role role = face->role();
      const bool container = role == QAccessible::Grouping || role == QAccessible::PageTabList || role == QAccessible::Pane ||
                             role == QAccessible::List;
      if (container && !item->activeFocusOnTab()) return false;
      // The keyboard back on the element told last, with none told between (a choice disabled
      // while its change is saved, enabled again): the reader's focus never left it.
      if (lastToldFocus() == object) return false;
      lastToldFocus() = object;
      return true;
    }
    case QAccessible::ObjectShow:
      if (qobject_cast<AccessibleAlert*>(object) && !AccessibleAlert::telling()) return false;
      return !item || accessibleShowing(item);
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::StateChanged:
    case QAccessible::ValueChanged:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::Alert: return !item || accessibleShowing(item);
    default: return true;
  }
}

void kitUpdate(QAccessibleEvent* event) {
  if (!toldToReaders(event)) return;
  if (eventsHeard) return eventsHeard(event);
  // On to the bridge: without a handler the event goes to the platform's accessibility; the one
  // installed over the kit's (a test's) is put back after.
  const QAccessible::UpdateHandler over = QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(over);
}

}  // namespace

void passAccessibleEventsTo(void (*heard)(QAccessibleEvent*)) { eventsHeard = heard; }

void installKitAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(kitFactory);
    (void)QAccessible::installUpdateHandler(kitUpdate);
    // A window that takes the keyboard (again) tells where it rests.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [] { lastToldFocus() = nullptr; });
    return true;
  }();
  (void)installed;
}

bool accessibleShowing(const QQuickItem* item) {
  if (!item->window() || !item->window()->isVisible() || !item->isVisible()) return false;
  // Transparent, or in a closed scope (a part set back, the home under the tour).
  for (const QQuickItem* up = item; up; up = up->parentItem()) {
    if (up->opacity() <= 0) return false;
    if (const auto* scope = qobject_cast<const AccessibleScope*>(up); scope && scope != item && !scope->open()) return false;
  }
  // Scrolled out of a view (a card or person below the fold) is not showing.
  const QRectF own = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
    if (!up->clip() && !up->inherits("QQuickFlickable")) continue;
    const QRectF view = up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
    if (!own.intersects(view) && !(own.isEmpty() && view.contains(own.topLeft()))) return false;
  }
  const DesignEnvironmentAttached* environment = DesignEnvironmentAttached::of(const_cast<QQuickItem*>(item));
  return !environment || environment->live();
}

void exposeToAccessibility(QQuickItem* item) {
  static const QMetaObject* attached = [] {
    const QMetaType type = QMetaType::fromName("QQuickAccessibleAttached*");
    return type.isValid() ? type.metaObject() : nullptr;
  }();
  if (!attached) return;
  if (QQmlAttachedPropertiesFunc make = qmlAttachedPropertiesFunction(item, attached)) qmlAttachedPropertiesObject(item, make, true);
}

QAccessibleInterface* accessibleParentOf(const QQuickItem* item) {
  QAccessibleInterface* self = QAccessible::queryAccessibleInterface(const_cast<QQuickItem*>(item));
  for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
    // Only an element of the tree, as the walk lists them: a part that speaks no role (a row's
    // strip of buttons, a setting's row) or is marked ignored is passed through.
    QAccessibleInterface* face = ignored(up) ? nullptr : QAccessible::queryAccessibleInterface(up);
    const bool element = face && ((face->role() != QAccessible::NoRole && face->role() != QAccessible::Client) ||
                                  qobject_cast<AccessibleScope*>(up));
    if (element && face->indexOfChild(self) >= 0) return face;
  }
  return item->window() ? QAccessible::queryAccessibleInterface(item->window()) : nullptr;
}

std::vector<QAccessibleInterface*> accessibleDescendantsOf(const QQuickItem* item) {
  std::vector<QAccessibleInterface*> out;
  const auto top = item->childItems();
  std::vector<QQuickItem*> pending(top.rbegin(), top.rend());
  while (!pending.empty()) {
    QQuickItem* next = pending.back();
    pending.pop_back();
    if (!next->isVisible()) continue;
    // The kit's text rule: a line of words drawn (a text or a read-only field) is a text element
    // of its own, unless it is hidden, says nothing, or an element around it already speaks its
    // words. One that declares itself (a heading) is one whenever it has words to say: a heading
    // with none (the home's headline while nothing is loaded) is no element.
    // A text's own `Accessible.ignored` gives way to the rule (it only kept it from being said
    // twice); a part marked ignored around it (an avatar's initials) still silences it.
    if (drawsWords(next)) {
      const QString words = drawnWords(next);
      // One that declares its words or a heading is an element as it says.
      const QString name = attachedValue(next, "name").toString();
      const bool declared = attachedOf(next) && !ignored(next) && (!name.isEmpty() || attachedValue(next, "role").toInt() == QAccessible::Heading) &&
                            hasWords(name.isEmpty() ? words : name);
      if (declared || (hasWords(words) && drawnThroughAncestors(next) && !spokenAround(next, words)))
        out.push_back(QAccessible::queryAccessibleInterface(next));
      continue;
    }
    QAccessibleInterface* face = ignored(next) ? nullptr : QAccessible::queryAccessibleInterface(next);
    // A scope is an element of its own though it speaks no role: closed, it hides what it holds.
    if (face && ((face->role() != QAccessible::NoRole && face->role() != QAccessible::Client) || qobject_cast<AccessibleScope*>(next))) {
      out.push_back(face);
      continue;
    }
    const auto kids = next->childItems();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) pending.push_back(*it);
  }
  return out;
}

QString drawnWords(const QQuickItem* text) { return text->property("text").toString().simplified(); }

QString wordsBeyond(const QQuickItem* element, const QString& spoken) {
  QStringList out;
  const QString said = spoken.simplified();
  const auto top = element->childItems();
  std::vector<QQuickItem*> pending(top.rbegin(), top.rend());
  while (!pending.empty()) {
    QQuickItem* next = pending.back();
    pending.pop_back();
    if (!next->isVisible() || next->opacity() <= 0) continue;
    const bool text = drawsWords(next);
    if (!text && ignored(next)) continue;
    // A button inside says its name (a card's lead action); a text its words. A button Tab
    // reaches is a child of the row and speaks for itself.
    const bool button = next->inherits("QQuickAbstractButton");
    if (button && next->activeFocusOnTab()) continue;
    if (text || button) {
      QString words = button ? attachedValue(next, "name").toString().simplified() : drawnWords(next);
      if (button && words.isEmpty()) words = next->property("text").toString().simplified();
      if (hasWords(words) && !said.contains(words, Qt::CaseInsensitive) && !out.contains(words)) out << words;
      continue;
    }
    const auto kids = next->childItems();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) pending.push_back(*it);
  }
  return out.join(QStringLiteral(", "));
}

QString accessibleDescription(const QQuickItem* item) { return attachedValue(item, "description").toString(); }

QAccessibleInterface* ListedChildrenAccessible::child(int index) const {
  const auto found = shownChildren();
  return index >= 0 && index < static_cast<int>(found.size()) ? found[static_cast<std::size_t>(index)] : nullptr;
}

int ListedChildrenAccessible::childCount() const { return static_cast<int>(shownChildren().size()); }

int ListedChildrenAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto found = shownChildren();
  const auto at = std::find(found.begin(), found.end(), child);
  return at == found.end() ? -1 : static_cast<int>(at - found.begin());
}

QRect accessibleRect(const QQuickItem* item) {
  if (!item->window()) return {};
  const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  return QRect(item->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

}  // namespace vorn::ui
