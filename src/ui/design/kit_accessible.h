#pragma once
// What a screen reader meets of the kit: one accessibility interface for every pressable control
// (a QtQuick Templates button) and every field (a text edit or input, with its words and caret;
// a read-only one is a line of words), and the shared walk that places rows and controls in the
// tree.
//
// A control speaks the role (`spokenRole`), name and description its QML declares with
// `Accessible` (Qt 6.4 would give every templates button the push-button role whatever it
// declares) and the checked state of its `isOn` or `spokenChecked`, offers "Press" once (a
// checkable one "Toggle" too, and both press it), reports disabled while disabled, and is not
// showing while not drawn to the user: hidden, transparent through any ancestor, in a closed scope, or in a part that is not live (a layer under the top one, a view
// leaving, the panel put away), where its actions do nothing. A plain item that declares itself
// in QML (a group, a dialog, a line of words) lists only its shown parts, a plain templates
// control speaks the role its `spokenRole` gives (a group of choices), and a pop-up whose
// content declares `Accessible.PopupMenu` is a menu named as that content is.

#include <QAccessibleInterface>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

#include "ui/design/next_turn.h"

namespace vorn::ui {

// A part of a view a screen reader meets only while `open`: closed (a part set back under a
// layer, a layer under the top one), it lists no children and reports itself not showing, so
// nothing drawn under the top layer can be read or pressed through the tree.
//
// With `holdsFocus` (the top layer), the keyboard never rests on a part of it that is no control
// (the scope, a loader whose page went, the layer around it): it goes to the scope's first stop,
// once no focus request of a view inside is still to come.
//
//   AccessibleScope { anchors.fill: parent; open: Rules.not_(root.isBack) }
class AccessibleScope : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool open READ open WRITE setOpen NOTIFY openChanged)
  Q_PROPERTY(bool holdsFocus READ holdsFocus WRITE setHoldsFocus NOTIFY holdsFocusChanged)

 public:
  explicit AccessibleScope(QQuickItem* parent = nullptr);
  ~AccessibleScope() override;
  bool open() const { return open_; }
  void setOpen(bool on);
  bool holdsFocus() const { return holdsFocus_; }
  void setHoldsFocus(bool on);

 Q_SIGNALS:
  void openChanged();
  void holdsFocusChanged();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  void watchFocus();
  void lookAtFocus();
  void placeFocus();
  bool open_ = true;
  bool holdsFocus_ = false;
  QMetaObject::Connection focusChange_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  NextTurn look_{this, [this] { placeFocus(); }};
};

// Words that come up on their own (a toast, a tour's tip): an element a screen reader is told
// of each time it starts to show, so it speaks them once as they appear. Its QML declares the
// role (an alert) and the name, its words.
//
//   AccessibleAlert { Accessible.role: Accessible.AlertMessage; Accessible.name: root.message }
class AccessibleAlert : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit AccessibleAlert(QQuickItem* parent = nullptr);
  // The show being told is the alert's own: Qt's own show of an alert item (as it turns
  // visible) is not passed on, so a reader hears each alert once.
  static bool telling();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void follow();
  // Tells the bus the alert shows (or no longer does).
  void send(bool showing);
  // Told as it starts to show (an alert whose words come with it).
  virtual bool toldAsItShows() const { return true; }
  bool showing_ = false;
  // Words arrived while it did not show: told as it starts to show.
  bool due_ = false;

 private:
  void tell();
  NextTurn settle_{this, [this] { tell(); }};
  bool awaitingFrame_ = false;
};

// Tells a screen reader each time a checkable control turns, whoever turned it (a click, a key,
// the reader's action, the model): one change of its checked state, as its interface then
// reports it. The kit's control interface makes one for each control it speaks for, so every
// check box, choice and marked menu entry a reader has met says when it changes.
class CheckedTeller : public QObject {
  Q_OBJECT

 public:
  // The control's teller, made on the first call.
  static void follow(QQuickItem* control);

 private Q_SLOTS:
  void look();

 private:
  explicit CheckedTeller(QQuickItem* control);
  bool checkedNow() const;
  QQuickItem* control_;
  bool checked_ = false;
};

// Words that arrive in a part already shown (an answer that streams in): told once, as
// `arrived` turns true while it shows; never as it starts to show, so words that were there
// before (the earlier answers of a conversation) are not told again.
//
//   AccessibleArrival { arrived: Rules.not_(turn.answering); Accessible.role: Accessible.AlertMessage }
class AccessibleArrival : public vorn::ui::AccessibleAlert {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool arrived READ arrived WRITE setArrived NOTIFY arrivedChanged)

 public:
  explicit AccessibleArrival(QQuickItem* parent = nullptr) : AccessibleAlert(parent) {}
  bool arrived() const { return arrived_; }
  void setArrived(bool arrived);

 Q_SIGNALS:
  void arrivedChanged();

 protected:
  bool toldAsItShows() const override { return false; }

 private:
  bool arrived_ = false;
};

// Installs the kit's interface factory once per process (the design tokens and rows call it),
// and the kit's filter of what a screen reader is told: a focus event only for an element that
// holds the keyboard itself (never the scope, list or pane around a control that went), and not
// again as the keyboard comes back to the element told last; no change of an element that does
// not show (a covered layer's controls, a hidden part); and an alert's show once, as it tells it.
void installKitAccessibility();

// Where the kit's filter passes the events it lets through: the bridge, or `heard` while set (a
// test that hears what a screen reader is told; null gives them back to the bridge).
void passAccessibleEventsTo(void (*heard)(QAccessibleEvent*));

// The item is drawn to the user: visible, opaque somewhere above zero through every ancestor,
// in no closed scope, and live (DesignEnvironment.live).
bool accessibleShowing(const QQuickItem* item);

// Makes the item an element of the accessibility tree, as an `Accessible` property set in QML
// does (a C++ item whose interface is its own needs no QML line for it).
void exposeToAccessibility(QQuickItem* item);

// The interface that lists `item` among its children: its nearest such ancestor, else the window.
QAccessibleInterface* accessibleParentOf(const QQuickItem* item);

// The nearest accessible descendants of `item` that are visible and not marked ignored, in paint
// order.
std::vector<QAccessibleInterface*> accessibleDescendantsOf(const QQuickItem* item);

// The words a Text draws, with their white space folded.
QString drawnWords(const QQuickItem* text);

// The words drawn inside an element that is one element (a row), past its controls, that
// `spoken` does not already say, joined in reading order.
QString wordsBeyond(const QQuickItem* element, const QString& spoken);

// The description QML gives the item (`Accessible.description`), if any.
QString accessibleDescription(const QQuickItem* item);

// The screen rectangle of an item for its interface.
QRect accessibleRect(const QQuickItem* item);

// An interface whose children are what `shownChildren` lists, in that order.
class ListedChildrenAccessible : public QAccessibleObject {
 public:
  using QAccessibleObject::QAccessibleObject;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

 protected:
  virtual std::vector<QAccessibleInterface*> shownChildren() const = 0;
};

}  // namespace vorn::ui
