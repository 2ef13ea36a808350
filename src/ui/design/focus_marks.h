#pragma once
// The kit's one focus rule for what it draws: `FocusMark.shown` is true while an item holds the
// active focus and its window shows focus marks (design::FocusMarks: from the start, after any
// key and after Tab or a shortcut moved the focus; not after a pointer press until the next of
// those), so a control keeps its ring after Space or an arrow. `FocusRingLook` is the ring's look
// for the control it goes round.
//
//   PressableLook { focused: control.FocusMark.shown }
//   FocusRing { radius: 8 }   // round its parent, shown while its parent's mark is

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "design/looks.h"

namespace vorn::ui {

// A window's focus marks, watched from the input the window takes (a child of the window).
class WindowFocusMarks : public QObject {
  Q_OBJECT
 public:
  // The window's, made on the first ask.
  static WindowFocusMarks* of(QQuickWindow* window);
  bool shown() const { return marks_.shown(); }
  void saw(design::FocusInput input);

 Q_SIGNALS:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit WindowFocusMarks(QQuickWindow* window);
  design::FocusMarks marks_;
};

class FocusMarkAttached : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
  // The same for the focus on the item or on an item inside it (a choice's chosen segment).
  Q_PROPERTY(bool shownWithin READ shownWithin NOTIFY shownChanged)
 public:
  explicit FocusMarkAttached(QObject* object);
  static FocusMarkAttached* of(QQuickItem* item);
  bool shown() const { return shown_; }
  bool shownWithin() const { return shownWithin_; }

 Q_SIGNALS:
  void shownChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow(QQuickWindow* window);
  void update();

  QPointer<QQuickItem> item_;
  QPointer<QQuickWindow> window_;
  QPointer<WindowFocusMarks> marks_;
  bool shown_ = false;
  bool shownWithin_ = false;
};

class FocusMark : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("FocusMark is an attached property")
  QML_ATTACHED(vorn::ui::FocusMarkAttached)
 public:
  static FocusMarkAttached* qmlAttachedProperties(QObject* object) { return new FocusMarkAttached(object); }
};

// The ring round `item`, shown while the item is enabled and its focus mark shows: its width, its
// gap to the item's shape and its colour. No control: it takes no press and is no element of the
// accessible tree.
class FocusRingLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed)
  // Shown also while the focus is inside the item.
  Q_PROPERTY(bool within MEMBER within_ NOTIFY changed)
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  Q_PROPERTY(double width READ width CONSTANT)
  Q_PROPERTY(double gap READ gap CONSTANT)
  Q_PROPERTY(QColor color READ color CONSTANT)
  // How far the ring reaches past the shape: the room a clipping list leaves round its rows.
  Q_PROPERTY(double outset READ outset CONSTANT)
 public:
  explicit FocusRingLook(QObject* parent = nullptr) : QObject(parent) {}
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  bool shown() const;
  double width() const { return design::FocusRingLook{}.width; }
  double gap() const { return design::FocusRingLook{}.gap; }
  double outset() const { return width() + gap(); }
  QColor color() const;

 Q_SIGNALS:
  void changed();

 private:
  QPointer<QQuickItem> item_;
  QPointer<FocusMarkAttached> mark_;
  bool within_ = false;
};

}  // namespace vorn::ui
