#pragma once
// A cross-fade stepped on the kit's ambient tick rather than in every frame: the frames it asks
// for are the ones the ambient marks (the star field, the glimmer) draw anyway, so an idle bar's
// placeholder changing its example costs no frame of its own. `progress` runs from 0 to 1 over
// `duration` milliseconds, eased, after each restart(); it rests at 1 and listens to nothing
// while still. A duration of 0 jumps to 1. Its time is the kit's clock, as the tick's.
//
//   SteppedFade { id: fade; duration: hints.fadeDuration; easing: hints.fadeEasing }
//   Text { opacity: fade.progress; onTextChanged: fade.restart() }

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>

#include "design/ambient_ticker.h"

namespace vorn::ui {

class SteppedFade : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
  Q_PROPERTY(QEasingCurve easing READ easing WRITE setEasing NOTIFY easingChanged)
  Q_PROPERTY(qreal progress READ progress NOTIFY progressChanged)
  Q_PROPERTY(bool running READ running NOTIFY progressChanged)

 public:
  explicit SteppedFade(QObject* parent = nullptr) : QObject(parent) {}

  int duration() const { return duration_; }
  void setDuration(int duration);
  QEasingCurve easing() const { return easing_; }
  void setEasing(const QEasingCurve& easing);
  qreal progress() const { return progress_; }
  bool running() const { return tick_.active(); }

  // From 0 again, whether or not a fade runs.
  Q_INVOKABLE void restart();

 Q_SIGNALS:
  void durationChanged();
  void easingChanged();
  void progressChanged();

 private:
  void step();
  void setProgress(qreal progress);

  int duration_ = 0;
  QEasingCurve easing_;
  qreal progress_ = 1;
  std::chrono::steady_clock::time_point began_;  // on the kit's clock
  design::AmbientTicker::Listening tick_;
};

}  // namespace vorn::ui
