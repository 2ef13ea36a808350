#pragma once
// Waiting for a window's motion to end instead of for a fixed time: every finite animation
// (Behaviors' animations, state and view transitions, standalone animations, flicks) under the
// window has stopped, no image or Loader is still loading and a frame (with its layouts) was
// drawn after the wait began. Animations
// that loop forever never end and are not waited for; timers are not motion (a test waits for
// what their end brings).
//
//   settleTurn(kit.executor);                  // the change reaches the view
//   ASSERT_TRUE(waitForRest(*window));
//   QImage shot = window->grabWindow();

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <algorithm>
#include <cstdio>

namespace vorn::ui::testing {

namespace detail {

inline bool inheritsClass(const QMetaObject* meta, const char* name) {
  for (; meta; meta = meta->superClass()) {
    if (qstrcmp(meta->className(), name) == 0) return true;
  }
  return false;
}

// How long an animation (or a transition, whose animations run side by side) runs, in ms.
inline int runOf(const QObject& animation) {
  const bool sequence = inheritsClass(animation.metaObject(), "QQuickSequentialAnimation");
  int inner = 0;
  for (QObject* child : animation.children()) {
    if (!inheritsClass(child->metaObject(), "QQuickAbstractAnimation")) continue;
    inner = sequence ? inner + runOf(*child) : std::max(inner, runOf(*child));
  }
  return std::max(inner, std::max(0, animation.property("duration").toInt()));
}

}  // namespace detail

// Looks over a window's motion, once or over a series of looks (which tells a view transition
// that stays nominally running from one that runs).
class MotionScan {
 public:
  MotionScan() { clock_.start(); }

  bool atRest(QQuickWindow& window) {
    moving_.clear();
    objects(window);
    item(*window.contentItem());
    return moving_.isEmpty();
  }
  const QStringList& moving() const { return moving_; }

 private:
  // A view's transition (add, remove, displaced, ...) can report running long after its
  // animations ended (a delegate released mid-way): past its longest run and a generous margin
  // (2 s) it no longer counts.
  bool viewTransitionStuck(const QObject& transition, const QObject& owner) {
    if (!detail::inheritsClass(owner.metaObject(), "QQuickItemView")) return false;
    const auto seen = firstSeen_.constFind(&transition);
    if (seen == firstSeen_.cend()) {
      firstSeen_.insert(&transition, clock_.elapsed());
      return false;
    }
    return clock_.elapsed() - *seen > detail::runOf(transition) + 2000;
  }

  // True while `object` is motion that will end by itself.
  bool endingMotion(const QObject& object, const QObject& owner) {
    const QMetaObject* meta = object.metaObject();
    if (detail::inheritsClass(meta, "QQuickTransition")) {
      return object.property("running").toBool() && !viewTransitionStuck(object, owner);
    }
    if (detail::inheritsClass(meta, "QQuickAbstractAnimation")) {
      return object.property("running").toBool() && object.property("loops").toInt() != -1;
    }
    return false;
  }

  // A Behavior whose property already holds its target has arrived, whatever its animation says
  // (a look that writes the same value again keeps it nominally running).
  static bool arrived(const QObject& object) {
    if (!detail::inheritsClass(object.metaObject(), "QQuickBehavior")) return false;
    const auto target = object.property("targetProperty").value<QQmlProperty>();
    return target.isValid() && target.read() == object.property("targetValue");
  }

  // The non-item objects below `object` (animations, transitions, behaviors, popups), not
  // crossing into items: those are visited through the item tree, which also reaches view
  // delegates.
  void objects(const QObject& object) {
    if (arrived(object)) return;
    for (QObject* child : object.children()) {
      if (qobject_cast<QQuickItem*>(child)) continue;
      if (endingMotion(*child, object)) {
        moving_ << QStringLiteral("%1 in %2 \"%3\"")
                       .arg(QString::fromLatin1(child->metaObject()->className()),
                            QString::fromLatin1(object.metaObject()->className()), object.objectName());
      }
      objects(*child);
    }
  }

  void item(QQuickItem& item) {
    const QMetaObject* meta = item.metaObject();
    // An image or a Loader still loading (status Loading, 2) has yet to show its content.
    const bool loads = detail::inheritsClass(meta, "QQuickImageBase") || detail::inheritsClass(meta, "QQuickLoader");
    const bool loading = loads && item.property("status").toInt() == 2;
    // A Flickable moves on its own timeline, not an animation object.
    const bool flicking = detail::inheritsClass(meta, "QQuickFlickable") && item.property("moving").toBool();
    if (loading || flicking) {
      moving_ << QStringLiteral("%1 \"%2\" %3")
                     .arg(QString::fromLatin1(meta->className()), item.objectName(),
                          loading ? QStringLiteral("loading") : QStringLiteral("moving"));
    }
    objects(item);
    for (QQuickItem* child : item.childItems()) this->item(*child);
  }

  QElapsedTimer clock_;
  QHash<const QObject*, qint64> firstSeen_;
  QStringList moving_;
};

// True when nothing under the window is still moving towards an end.
inline bool atRest(QQuickWindow& window) { return MotionScan().atRest(window); }

// Processes events (at least once: a resize or a timer may be due) until the window is at rest;
// false after `timeoutMs` (generous: a loaded machine only takes longer), with what still moved
// on stderr.
inline bool waitForRest(QQuickWindow& window, int timeoutMs = 20000) {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  // Layouts are done in the frame: an exposed window draws one after the call (asked for, in
  // case nothing else does). A pending layout alone is no test: a layout that follows a motion
  // that never ends is always pending again.
  int frames = 0;
  const auto counted = QObject::connect(&window, &QQuickWindow::afterAnimating, [&frames] { ++frames; });
  window.update();
  MotionScan scan;
  const bool rested = QTest::qWaitFor(
      [&] { return (frames > 0 || !window.isExposed()) && scan.atRest(window); }, timeoutMs);
  QObject::disconnect(counted);
  if (rested) return true;
  std::fprintf(stderr, "waitForRest: still moving after %d ms%s: %s\n", timeoutMs,
               frames == 0 ? " (no frame drawn)" : "", qPrintable(scan.moving().join(QStringLiteral("; "))));
  return false;
}

// Every visible Qt Quick window at rest (for tests that do not hold their window).
inline bool waitForRestEverywhere(int timeoutMs = 20000) {
  QCoreApplication::sendPostedEvents();
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    auto* quick = qobject_cast<QQuickWindow*>(window);
    if (quick && quick->isVisible() && !waitForRest(*quick, timeoutMs)) return false;
  }
  return true;
}

// Waits for a frame drawn after this call (for pictures read from the X server rather than
// grabbed from the window); false after `timeoutMs`.
inline bool waitForFrame(QQuickWindow& window, int timeoutMs = 20000) {
  QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
  window.update();
  return swapped.wait(timeoutMs);
}

}  // namespace vorn::ui::testing
