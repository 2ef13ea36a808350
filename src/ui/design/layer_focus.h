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
// While the decision is to come, `deciding()` holds: the ask field's requests and the top layer's
// scope leave the keyboard to it.
//
//   LayerFocus { item: root; onFellBack: root.view.keyboardToAsk() }

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "runtime/clock.h"

#include <memory>
#include <vector>

class QQuickWindow;

namespace vorn::ui {

// `LayerFocus.passing: true` on a part whose controls go for good (a toast, the status line's
// fix): a control inside that leaves the keyboard on nothing is not waited for; unless it shows
// again at once, the keyboard falls back as after a layer went.
class LayerFocusAttached : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool passing READ passing WRITE setPassing NOTIFY passingChanged)

 public:
  explicit LayerFocusAttached(QObject* owner) : QObject(owner) {}
  bool passing() const { return passing_; }
  void setPassing(bool passing);

 Q_SIGNALS:
  void passingChanged();

 private:
  bool passing_ = false;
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
  void watch(QQuickWindow* window);
  void focusMoved();
  void keep(QQuickItem* control);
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
  std::vector<QPointer<QQuickItem>> kept_;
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
