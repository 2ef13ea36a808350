/*
 * Rotates the example hints and decides whether the current one fits on the line. HintsViewModel
 * runs one spawned loop while unpaused, and each full period moves the rotation on and emits
 * changed. HintsFeed keeps its own font, room and paused values and pushes them to whichever view
 * model is attached, so its properties can be set in any order.
 */
#include "ui/ask/hints_view_model.h"

#include <QFontMetricsF>

#include "ui/design/design_context.h"

namespace vorn::ui {

namespace {
const design::Animation kFade = design::Animations::ease(design::Curve::easeInOut, 0.6);
}  // namespace

HintsViewModel::HintsViewModel(Executor& executor, VornClock& clock, QObject* parent)
    : QObject(parent), executor_(executor), clock_(clock) {}

void HintsViewModel::setLead(const QString& lead) {
  if (lead == lead_) return;
  lead_ = lead;
  Q_EMIT changed();
}

// paused_ starts true, so the rotation first starts at setPaused(false).
void HintsViewModel::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  restart();
  Q_EMIT changed();
}

void HintsViewModel::setRoom(qreal room) {
  if (room == room_) return;
  room_ = room;
  Q_EMIT changed();
}

void HintsViewModel::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  Q_EMIT changed();
}

QString HintsViewModel::example() const {
  const auto& list = surfaces::hints();
  if (list.empty()) return {};
  return QString::fromStdString(list[rotation_.shown(list.size())]);
}

// Depends on the current example as well as the font and room, so the answer can change with each
// rotation.
bool HintsViewModel::showsExample() const {
  if (surfaces::hints().empty()) return false;
  const QFontMetricsF metrics(font_);
  return surfaces::hintFits(metrics.horizontalAdvance(lead_), metrics.horizontalAdvance(example()), room_);
}

int HintsViewModel::fadeDuration() const { return paused_ ? 0 : toMilliseconds(kFade); }
QEasingCurve HintsViewModel::fadeEasing() const { return toEasing(kFade); }

// The old run is cancelled before a new one starts, so two loops never advance the same rotation.
// rotation_ is left alone: the same example stays, but its period begins again.
void HintsViewModel::restart() {
  if (run_) run_->cancel();
  run_.reset();
  if (!surfaces::HintRotation::rotates(paused_, surfaces::hints().size())) return;
  run_ = scope_.spawn(executor_, [this]() -> Task<void> { co_await rotate(); });
}

Task<void> HintsViewModel::rotate() {
  for (;;) {
    const bool whole = co_await clock_.sleepQuietly(surfaces::HintRotation::period);
    // A sleep cut short ends the loop without advancing.
    if (!whole) co_return;
    // Must come before advance(), as example() reads the rotation; afterwards it would return the
    // new example.
    previous_ = example();
    rotation_.advance();
    Q_EMIT changed();
  }
}

void HintsFeed::setHints(HintsViewModel* hints) {
  if (hints == hints_) return;
  hints_ = hints;
  feed();
  Q_EMIT changed();
}

void HintsFeed::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  feed();
  Q_EMIT changed();
}

void HintsFeed::setRoom(qreal room) {
  if (room == room_) return;
  room_ = room;
  feed();
  Q_EMIT changed();
}

void HintsFeed::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  feed();
  Q_EMIT changed();
}

// Pushes all three values each time; the setters ignore equal ones. Paused goes last, so font and
// room are in place before a rotation starts.
void HintsFeed::feed() {
  HintsViewModel* hints = hints_.data();
  if (!hints) return;
  hints->setFont(font_);
  hints->setRoom(room_);
  hints->setPaused(paused_);
}

}  // namespace vorn::ui
