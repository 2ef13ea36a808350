#pragma once
// The panel's one rule for where the keyboard goes when a layer or a page closes: back to what
// opened it.
//
// Each control that held the keyboard as its part was covered (a layer opened over it, its page
// gave way to another, the part faded out) is kept, newest last. Whenever the keyboard is then
// left on nothing (no control that shows, is enabled and takes keys: the layer or page in front
// went), the rule decides on the next turn, once the change is in place: the newest kept control
// that shows and is enabled again gets the keyboard back (with the ones kept after it let go);
// with none, after a layer went, the conversation came or went, a view let the keyboard go
// (`letGo`) or a control of a passing part left it (`LayerFocus.passing`), `fellBack` (the ask
// field, the next sensible stop, takes it); a layer that opened has its own scope place it on
// its first stop.
// A pop-up (a menu) and a part marked `LayerFocus.opens` (a confirmation in place, a dialog, a
// window's content) go through the same rule: the control the keyboard leaves for it is kept, so
// that it gets the keyboard back as the part goes; a marked part puts the keyboard on its first
// stop as it comes into view. When the control to give it back to has gone, or a control goes
// away or turns disabled under the keyboard inside a view, the keyboard is handed to a named
// control of the same view: the control around it that takes keys (a card), else the stop
// nearest its place (the thumb now chosen where the pressed one was).
// While the decision is to come, `deciding()` holds: the ask field's requests and the top layer's
// scope leave the keyboard to it.
//
//   LayerFocus { item: root; onFellBack: root.view.keyboardToAsk() }

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "runtime/clock.h"
#include "ui/design/next_turn.h"

#include <memory>
#include <vector>

class QQuickWindow;

namespace vorn::ui {

// `LayerFocus.passing: true` on a part whose controls go for good (a toast, the status line's
// fix): a control inside that leaves the keyboard on nothing is not waited for; unless it shows
// again at once, the keyboard falls back as after a layer went.
// `LayerFocus.opens: true` on a part that opens over its view (a confirmation in place, a
// dialog, a window's content): each time it comes into view with the keyboard outside it, the
// keyboard goes to its first stop, and the control that held it is kept to get it back.
class LayerFocusAttached : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool passing READ passing WRITE setPassing NOTIFY passingChanged)
  Q_PROPERTY(bool opens READ opens WRITE setOpens NOTIFY opensChanged)

 public:
  explicit LayerFocusAttached(QObject* owner);
  ~LayerFocusAttached() override;
  bool passing() const { return passing_; }
  void setPassing(bool passing);
  bool opens() const { return opens_; }
  void setOpens(bool opens);

 Q_SIGNALS:
  void passingChanged();
  void opensChanged();

 private:
  void follow();
  void watchWindow();
  void look();
  void lookAtShowing();
  void enter();

  QPointer<QQuickItem> owner_;
  QMetaObject::Connection windowShown_;
  bool passing_ = false;
  bool opens_ = false;
  bool shown_ = false;
  std::vector<QMetaObject::Connection> watches_;
  NextTurn look_{this, [this] { lookAtShowing(); }};
};

class LayerFocus : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_ATTACHED(vorn::ui::LayerFocusAttached)
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)

 public:
  explicit LayerFocus(QObject* parent = nullptr);
  ~LayerFocus() override;
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);

  // A decision on where the keyboard goes is still to come.
  static bool deciding();
  // How many times a kept control was given the keyboard back so far (a request made before
  // leaves the keyboard where it was given).
  static quint64 givenBack();
  // The keyboard rests on a control a user can see and use (a field, a Tab stop, a menu's entry).
  static bool onControl(const QQuickItem* focused);
  // The same, shown or coming into view (a layer's control during its fade-in).
  static bool takesKeys(const QQuickItem* focused);
  // A view in `from`'s window whose control held the keyboard as it went, with none of its own
  // to take it (the last card of a list done): once the keyboard is on nothing, the rule decides
  // as after a layer went.
  static void letGo(const QQuickItem* from);
  // `control` held the keyboard as a part opened over it (a pop-up, a part marked `opens`): it
  // gets the keyboard back as the part goes, or its place hands it on when it has gone.
  static void keepOpener(QQuickItem* control);

  static LayerFocusAttached* qmlAttachedProperties(QObject* owner) { return new LayerFocusAttached(owner); }

  // The layers changed to `count`: a layer that opened keeps the control that held the
  // keyboard; with the keyboard on nothing, the rule decides where it goes.
  Q_INVOKABLE void layersChanged(int count);
  // The controls kept so far are let go: the conversation coming or going gives the keyboard to
  // the ask field shown after it.
  Q_INVOKABLE void forget();

 Q_SIGNALS:
  void itemChanged();
  // The keyboard was left on nothing and no kept control could take it back.
  void fellBack();

 private:
  // A control as the keyboard left it: the items around it, nearest first, and its place.
  struct Place {
    QPointer<QQuickItem> control;
    std::vector<QPointer<QQuickItem>> around;
    QRectF rect;
    // The nearest part around it with other stops, and its place among them (a row of thumbs
    // made anew is not laid out yet when its pressed thumb goes).
    QPointer<QQuickItem> row;
    std::size_t index = 0;
    bool opener = false;
  };
  static Place placeOf(QQuickItem* control, bool opener);

  void watch(QQuickWindow* window);
  void focusMoved();
  void follow(QQuickItem* control);
  void keep(QQuickItem* control, bool opener = false);
  // Hands the keyboard to a named control of the view `from` lay in; false when none shows.
  bool handOn(const Place& from);
  void post();
  // With `patient`, a kept control whose page is coming back is waited for.
  void decide(bool patient);
  static bool coming(const QQuickItem* kept);
  // `control` lies in a part whose controls go for good.
  static bool inPassingPart(const QQuickItem* control);
  void waitFor();
  void settled();
  void setPosted(bool posted);

  QPointer<QQuickItem> item_;
  QPointer<QQuickWindow> window_;
  QMetaObject::Connection windowChange_;
  QMetaObject::Connection focusChange_;
  QPointer<QQuickItem> last_;
  // Where the last control to hold the keyboard was, and the watch of it going away.
  Place lost_;
  std::vector<QMetaObject::Connection> followed_;
  std::vector<Place> kept_;
  bool posted_ = false;
  int layers_ = 0;
  // A layer went, the conversation came or went or a view let the keyboard go: with no kept
  // control to take it back, the keyboard falls back.
  bool fallsBack_ = false;
  QMetaObject::Connection frames_;
  TimerHandle deadline_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vorn::ui
