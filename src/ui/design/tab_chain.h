#pragma once
// The keyboard's way through a window: Tab and Shift+Tab (with or without Ctrl) go to the next
// and previous stop in reading order, and the stop reached is scrolled into its view. A stop is
// an item that takes Tab focus and is shown: visible, enabled, not fully transparent and of
// some size, so a leaving or faded control is never a stop; a part coming into view (its
// environment says it is shown) is one from the start of its fade-in. Reading order is the order
// items are declared in, except that a list's or scroll view's rows go by their place (a list makes
// its rows in any order). An item that declares `takesTab` true (the ask field, whose Tab picks
// its mode) keeps plain Tab and Shift+Tab; with Ctrl held they move on from it too.
// The chain keeps its place: when the focused control goes inert or hides (its page fades out)
// and the focus falls back to a scope around it, the next Tab goes on from that control inside
// the scope (the layer in front), not from the scope's far end.

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <vector>

#include "ui/design/next_turn.h"

namespace vorn::ui {

// The stops under `root`, in reading order.
std::vector<QQuickItem*> tabStops(QQuickItem* root);
// Moves the keyboard focus from `item` to the next (or, backwards, the previous) stop of its
// window; false when there is none other than `item`. With `within` (a scope around `item`),
// the stops inside it come first, going round inside it.
bool moveFocusOn(QQuickItem* item, bool forward, QQuickItem* within = nullptr);
// Scrolls every view around `item` so that it shows.
void scrollIntoView(QQuickItem* item);
// How many times Tab or Shift+Tab has moved the focus so far (a focus request's later ask leaves
// the keyboard where the user took it).
quint64 tabMoves();

// Keeps `item` in view while `active` (a confirmation that opens at a sheet's foot): scrolls the
// views around it to show it when it becomes active, and again as it or they change size while it
// comes in, until the user scrolls one of them.
//   KeptInView { item: strip; active: strip.visible }
class KeptInView : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
 public:
  explicit KeptInView(QObject* parent = nullptr) : QObject(parent) {}
  ~KeptInView() override { stop(); }
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  bool active() const { return active_; }
  void setActive(bool active);
 Q_SIGNALS:
  void itemChanged();
  void activeChanged();

 private Q_SLOTS:
  void schedule();
  void stop();

 private:
  void follow();
  void place();

  QPointer<QQuickItem> item_;
  bool active_ = false;
  std::vector<QMetaObject::Connection> connections_;
  NextTurn place_{this, [this] { place(); }};
};

// Put on a window's root item (the panel's home): runs the window's Tab keys as above.
class TabChain : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
 public:
  explicit TabChain(QObject* parent = nullptr) : QObject(parent) {}
  ~TabChain() override;
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  bool eventFilter(QObject* watched, QEvent* event) override;
 Q_SIGNALS:
  void itemChanged();

 private:
  void watch(QQuickWindow* window);
  void focusMoved();
  QQuickItem* fallenFrom(QQuickItem* focused) const;

  QPointer<QQuickItem> item_;
  QPointer<QQuickWindow> window_;
  QMetaObject::Connection windowChange_;
  QMetaObject::Connection focusChange_;
  // The last item that held the focus and the items above it, kept while the focus only fell
  // back to a scope around it.
  std::vector<QPointer<QQuickItem>> place_;
};

}  // namespace vorn::ui
