#pragma once
// The working indicators and the star field: marks that move as pure functions of time, ticked
// only while they move (the indicators by a FrameAnimation, the star field by the ambient tick).
//
//   MotionGate { id: gate; item: root }                    // moving: a visible window, motion allowed
//   DotLoaderLook { id: look; side: 14; moving: gate.moving }
//   FrameAnimation { running: look.moving; onTriggered: look.tick() }

#include <QColor>
#include <QFont>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QVariantList>

#include <chrono>
#include <optional>

#include "design/ambient_ticker.h"
#include "design/geometry.h"
#include "runtime/signal.h"
#include "ui/design/look_property.h"

namespace vorn::ui {

// Whether a working indicator moves: it is in a window that is shown and exposed, and the system's
// reduce-motion setting (never the kit's override) is off. Re-evaluated on every change of those.
class MotionGate : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
  VORN_VALUE(bool, moving, movingChanged, moving_)
  VORN_VALUE_DEFINED(bool, systemReduceMotion, movingChanged)
 public:
  explicit MotionGate(QObject* parent = nullptr);
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  // Re-reads the window and the setting (also for tests that change a fixed appearance).
  Q_INVOKABLE void refresh();
  // How many window signals it listens to (only its current window's).
  int windowConnections() const { return windowConnections_.size(); }
 Q_SIGNALS:
  void itemChanged();
  void movingChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchWindow(QQuickWindow* window);
  QPointer<QQuickItem> item_;
  QPointer<QQuickWindow> window_;
  QList<QMetaObject::Connection> windowConnections_;
  Connection appearance_;
  bool moving_ = false;
};

// Seconds of a moving mark on the kit's clock, from when it started to move.
class MarkTime {
 public:
  void start();
  double seconds() const;

 private:
  std::optional<std::chrono::steady_clock::time_point> started_;
};

// The square loader: 21 dots of a 5 x 5 grid without corners, three comets around the ring.
class DotLoaderLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(qreal, side, shapeChanged, 14)
  VORN_MEMBER(QColor, color, colorChanged, Qt::white)
  Q_PROPERTY(bool moving READ moving WRITE setMoving NOTIFY changed)
  VORN_MEMBER(bool, systemReduceMotion, changed, false)
  VORN_VALUE_DEFINED(QVariantList, dots, shapeChanged)
  VORN_VALUE_DEFINED(QVariantList, opacities, changed)
 public:
  explicit DotLoaderLook(QObject* parent = nullptr);
  bool moving() const { return moving_; }
  void setMoving(bool moving);
  Q_INVOKABLE void tick() { Q_EMIT changed(); }
  // For tests: the opacities at a time of the orbit.
  QVariantList opacitiesAt(double seconds) const;
 Q_SIGNALS:
  void shapeChanged();
  void colorChanged();
  void changed();

 private:
  bool moving_ = false;
  MarkTime time_;
};

// Text with a bright band sweeping across it every 2.6 s; the resting text alone while still.
class ShineLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(QString, text, inputChanged)
  VORN_MEMBER(QFont, font, inputChanged)
  VORN_MEMBER(QVariant, lineHeight, inputChanged)
  // A new colour restarts the shine, like a new text.
  VORN_MEMBER(QColor, color, inputChanged, Qt::white)
  VORN_MEMBER(QColor, lit, inputChanged, Qt::white)
  Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY changed)
  Q_PROPERTY(bool moving READ moving WRITE setMoving NOTIFY changed)
  VORN_VALUE_DEFINED(qreal, naturalWidth, inputChanged)
  VORN_VALUE_DEFINED(qreal, naturalHeight, inputChanged)
  VORN_VALUE_DEFINED(qreal, bandWidth, changed)
  // The band's left edge; entirely left of the text at rest.
  VORN_VALUE_DEFINED(qreal, bandX, changed)
  VORN_CONSTANT(QColor, clear, Qt::transparent)
  VORN_CONSTANT(QColor, opaque, Qt::black)
  // The band's bright centre.
  VORN_CONSTANT(qreal, middle, 0.5)
 public:
  explicit ShineLook(QObject* parent = nullptr);
  bool moving() const { return moving_; }
  void setMoving(bool moving);
  qreal width() const { return width_; }
  void setWidth(qreal width);
  qreal bandXAt(double seconds) const;
  Q_INVOKABLE void tick() { Q_EMIT changed(); }
 Q_SIGNALS:
  void inputChanged();
  void changed();

 private:
  qreal width_ = 0;
  bool moving_ = false;
  MarkTime time_;
};

// The working line's spacing, the loader's side and its label.
class WorkingLineLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_CONSTANT(qreal, spacing, 8)
  VORN_CONSTANT_DEFINED(QFont, font)
  VORN_CONSTANT(qreal, size, 14)
 public:
  using QObject::QObject;
};

// The 96 seeded stars, drawn still or twinkling, kept clear of the caller's rectangles.
// The star field's canvas: one small node per star, so a twinkle step changes 96 opacities (and,
// with the software renderer, repaints only the stars) instead of the whole field. While it
// twinkles it steps on the kit's ambient tick, never in every frame; still, it never ticks.
class StarFieldItem : public QQuickItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(StarFieldCanvas)
  Q_PROPERTY(QVariantList keepClear READ keepClear WRITE setKeepClear NOTIFY keepClearChanged)
  Q_PROPERTY(bool isLive READ isLive WRITE setIsLive NOTIFY inputChanged)
  Q_PROPERTY(bool shown READ onScreen WRITE setOnScreen NOTIFY inputChanged)  // on screen
  Q_PROPERTY(QVariant reduceMotionOverride READ reduceMotionOverride WRITE setReduceMotionOverride NOTIFY inputChanged)
  VORN_VALUE(bool, twinkles, twinklesChanged, twinkles_)
  VORN_VALUE_DEFINED(int, shownStars, keepClearChanged)
 public:
  explicit StarFieldItem(QQuickItem* parent = nullptr);
  QVariantList keepClear() const { return keepClear_; }
  void setKeepClear(const QVariantList& rects);
  bool isLive() const { return isLive_; }
  void setIsLive(bool live);
  bool onScreen() const { return onScreen_; }
  void setOnScreen(bool on);
  QVariant reduceMotionOverride() const { return override_; }
  void setReduceMotionOverride(const QVariant& value);
  // Whether it steps on the ambient tick (only while it twinkles).
  bool ticking() const { return tick_.active(); }
  // Each star's opacity now, absent for one kept clear (for tests and drawing).
  std::vector<std::optional<double>> opacities() const;
 Q_SIGNALS:
  void keepClearChanged();
  void inputChanged();
  void twinklesChanged();

 protected:
  void geometryChange(const QRectF& now, const QRectF& old) override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

 private:
  void reconsider();
  std::vector<design::Rect> rects() const;
  QVariantList keepClear_;
  bool isLive_ = true;
  bool onScreen_ = true;
  bool twinkles_ = false;
  bool placed_ = false;  // the nodes are where the size and the rectangles put the stars
  QVariant override_;
  Connection appearance_;
  MarkTime time_;
  design::AmbientTicker::Listening tick_;
};

}  // namespace vorn::ui
