/*
 * Derives progress from elapsed time: restart() notes the start and subscribes step() to the
 * ambient tick, and step() recomputes the value from the clock, so late or missed ticks do not
 * slow the fade.
 */
#include "ui/ask/stepped_fade.h"

#include <algorithm>

#include "ui/design/design_context.h"

namespace vorn::ui {

void SteppedFade::setDuration(int duration) {
  if (duration == duration_) return;
  duration_ = duration;
  Q_EMIT durationChanged();
}

void SteppedFade::setEasing(const QEasingCurve& easing) {
  if (easing == easing_) return;
  easing_ = easing;
  Q_EMIT easingChanged();
}

void SteppedFade::restart() {
  tick_ = {};
  if (duration_ <= 0) {
    setProgress(1);
    return;
  }
  began_ = DesignContext::current().clock().monotonicNow();
  setProgress(0);
  tick_ = DesignContext::current().ambient().listen([this] { step(); });
  Q_EMIT progressChanged();  // running
}

void SteppedFade::step() {
  const std::chrono::duration<qreal, std::milli> since = DesignContext::current().clock().monotonicNow() - began_;
  // With a duration of 200, a tick 50 ms in gives 0.25; one at 230 ms gives 1.15, capped to 1,
  // which ends the fade.
  const qreal t = std::min<qreal>(1, since.count() / duration_);
  if (t >= 1) tick_ = {};
  setProgress(easing_.valueForProgress(t));
  if (t >= 1) Q_EMIT progressChanged();  // still
}

void SteppedFade::setProgress(qreal progress) {
  if (progress == progress_) return;
  progress_ = progress;
  Q_EMIT progressChanged();
}

}  // namespace vorn::ui
