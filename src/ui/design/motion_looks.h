#pragma once
// Look objects of the kit's motion helpers: a view's coming in and going (VornTransition), the
// cross-fade of a swapped symbol (SymbolSwap) and the breathing of a mark (Breathing).
//
//   TransitionLook { id: t; item: wrapper; kind: "appear"; motion: "snappy"; shown: reading.shown }
//   SymbolSwapLook { id: s; name: control.symbol }       // onSwapped: the fade restarts
//   BreathingLook  { id: b; item: glyph; isOn: preparing; softest: 0.45 }   // FrameAnimation ticks

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>

#include <chrono>

#include "design/motion.h"
#include "ui/design/design_environment.h"
#include "ui/design/look_property.h"

namespace vorn::ui {

// Coming in and going of a view under one of the kit's transitions, animated by a preset.
// The outputs are the hidden end of the transition (the scale it grows from, the scale it
// shrinks to, the opacity of the hidden view) and the animation; `space` is 1 while shown
// and 0 at once when it goes, so the layout closes up while the view leaves. A view shown
// from its start does not come in (the animation is 0 ms until `shown` first changes).
// Beside the five kinds, "slide" is a fade with a slide of the view's width from its leading
// edge (a plain fade under reduce motion).
class TransitionLook : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed)
  VORN_MEMBER(QString, kind, changed, QStringLiteral("appear"))
  VORN_MEMBER(QString, motion, changed, QStringLiteral("snappy"))
  VORN_MEMBER(double, anchorX, changed, 0.5)
  VORN_MEMBER(double, anchorY, changed, 0.5)
  Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY changed)
  VORN_VALUE(double, insertScale, changed, transition().insertScale)
  VORN_VALUE(double, removalScale, changed, transition().removalScale)
  VORN_VALUE(double, hiddenOpacity, changed, transition().opacity ? 0 : 1)
  // 1 when the view slides in from its leading edge by its own width, else 0.
  VORN_VALUE_DEFINED(double, slide, changed)
  VORN_VALUE(double, space, changed, shown_ ? 1 : 0)
  VORN_VALUE_DEFINED(int, duration, changed)
  VORN_VALUE_DEFINED(QEasingCurve, easing, changed)
  VORN_VALUE(bool, reduceMotion, changed, env_ && env_->reduceMotion())

 public:
  explicit TransitionLook(QObject* parent = nullptr);

  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  bool shown() const { return shown_; }
  void setShown(bool shown);
  design::Transition transition() const;

  void classBegin() override { building_ = true; }
  void componentComplete() override { building_ = false; }

 Q_SIGNALS:
  void changed();

 private:
  design::Animation animation() const;

  QPointer<QQuickItem> item_;
  QPointer<DesignEnvironmentAttached> env_;
  bool shown_ = false;
  bool building_ = false;
  bool everChanged_ = false;
};

// The symbol-replace stand-in: `front` is the symbol now named, `back` the one it replaced;
// `swapped` asks the view to cross-fade from back to front.
class SymbolSwapLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name READ front WRITE setName NOTIFY changed)
  VORN_VALUE(QString, front, changed, front_)
  VORN_VALUE(QString, back, changed, back_)

 public:
  explicit SymbolSwapLook(QObject* parent = nullptr) : QObject(parent) {}
  void setName(const QString& name);

 Q_SIGNALS:
  void changed();
  void swapped();

 private:
  QString front_;
  QString back_;
  bool named_ = false;
};

// Breathing of a mark: while `isOn` and on screen, the opacity swings from 1 to `softest` and
// back, 1.1 s each way on the ease-in-out curve, from the moment it became active; otherwise 1
// at once. The view calls tick() each frame while `active` (time from the kit's clock).
class BreathingLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed)
  Q_PROPERTY(bool isOn READ isOn WRITE setIsOn NOTIFY changed)
  VORN_MEMBER(double, softest, changed, 1)
  VORN_VALUE(bool, active, changed, isOn_ && (!env_ || env_->onScreen()))
  VORN_VALUE_DEFINED(double, opacity, changed)

 public:
  explicit BreathingLook(QObject* parent = nullptr) : QObject(parent) {}
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  Q_INVOKABLE void tick();

 Q_SIGNALS:
  void changed();

 private:
  void follow();

  QPointer<QQuickItem> item_;
  QPointer<DesignEnvironmentAttached> env_;
  bool isOn_ = false;
  bool wasActive_ = false;
  std::chrono::steady_clock::time_point since_{};
  double elapsed_ = 0;
};

}  // namespace vorn::ui
