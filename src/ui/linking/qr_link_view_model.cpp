/*
 * Drives the linking screen from a scan window and one content value, rebuilt on each model state
 * change and on a one-second tick. A state is noted in the window before content is computed from
 * it, and rebuild() signals only when the content differs. The moment content turns expired, the
 * link attempt is stopped. After leave() the content stays frozen, and a view made for a fixed
 * phase has no model and never rebuilds.
 */
#include "ui/linking/qr_link_view_model.h"

#include <QFont>
#include <QVariantMap>

#include "design/color.h"
#include "design/type_scale.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

using Kind = surfaces::QRPhase::Kind;
using Mark = surfaces::QRLinkContent::Mark;

namespace {

surfaces::QRLinkContent::Options contentOptions(const QRLinkViewModel::Options& o) {
  return {.isRelink = o.isRelink, .showsTitle = o.showsTitle, .showsZuduvi = o.showsZuduvi, .hasClose = o.hasClose};
}

}  // namespace

QRLinkViewModel::QRLinkViewModel(state::WhatsAppLinkModel& link, Executor& executor, VornClock& clock, Options options,
                                 QObject* parent)
    : QObject(parent), link_(&link), executor_(&executor), clock_(&clock), options_(std::move(options)) {
  // The scan window notes each state as it comes; what is shown follows the state it reads.
  scope_.observe(link.state, [this](const state::WhatsAppLinkState& state) { stateChanged(state); });
  scope_.followWith([this] { rebuild(); });
  const auto current = scope_.read(link.state);
  window_.note(current, now());
  content_ = surfaces::QRLinkContent::of(window_.content(current, now()), contentOptions(options_));
  expired_ = content_.phase.kind == Kind::expired;  // the first display is no edge
  // The loop in tick() has no end of its own, so it is spawned in the scope, which leave() resets.
  // With a fixed time there is nothing to count down and no tick runs.
  if (!options_.fixedNow) scope_.spawn(executor, tick());
  // Only an idle model is started, so a view that appears during a running attempt joins it
  // instead of starting another.
  if (options_.startsOnAppear && current.kind == state::WhatsAppLinkState::Kind::idle)
    spawn(executor, link.start());  // not the view's: it runs on if the view goes
}

// Link, executor and clock stay null here, so the methods that use them check for a model or a
// clock first. refresh() can then only ask the embedding screen.
QRLinkViewModel::QRLinkViewModel(surfaces::QRPhase phase, Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), fixedPhase_(phase) {
  content_ = surfaces::QRLinkContent::of(phase, contentOptions(options_));
}

QRLinkViewModel::~QRLinkViewModel() = default;

std::chrono::system_clock::time_point QRLinkViewModel::now() const {
  if (options_.fixedNow) return *options_.fixedNow;
  return clock_ ? clock_->wallNow() : std::chrono::system_clock::time_point{};
}

void QRLinkViewModel::stateChanged(const state::WhatsAppLinkState& state) {
  window_.note(state, now());
  // Rebuilt before linked() goes out, so its receivers already find the new content.
  rebuild();
  if (state.kind == state::WhatsAppLinkState::Kind::linked) Q_EMIT linked();
}

void QRLinkViewModel::rebuild() {
  if (fixedPhase_ || !link_ || left_) return;
  auto next = surfaces::QRLinkContent::of(window_.content(scope_.read(link_->state), now()), contentOptions(options_));
  const bool expired = next.phase.kind == Kind::expired;
  // Expiry acts once, on the change from not expired to expired; later ticks find expired_ set. It
  // is stored before stop() is called below, so a state change arriving from inside stop() sees no
  // second edge. A phase other than expired clears it, and the next run-out counts again.
  const bool edge = expired && !expired_;
  expired_ = expired;
  if (!(next == content_)) {
    // Compared before the move replaces content_. Steps have their own signal so that a countdown
    // tick, which changes only the status line, does not make the view build the step list again.
    const bool steps = next.steps != content_.steps;
    content_ = std::move(next);
    Q_EMIT contentChanged();
    if (steps) Q_EMIT stepsChanged();
  }
  // The window ran out: the attempt ends, so the model no longer reads as working.
  if (edge) link_->stop();
}

// The model's state does not change just because time passes, so this rebuild is what moves the
// countdown and notices that the window ran out.
Task<void> QRLinkViewModel::tick() {
  while (true) {
    co_await clock_->sleep(std::chrono::seconds(1));
    rebuild();
  }
}

QVariantList QRLinkViewModel::steps() const {
  const QColor colour = toQColor(design::VornColor::secondary);
  const qreal size = design::VornFont::callout.size;
  QVariantList lines;
  int number = 0;
  // Each step becomes a map of its number, counted from 1, and its runs. Every run carries its own
  // size, weight and colour, so bold words can sit inside a normal line.
  for (const auto& line : content_.steps) {
    QVariantList runs;
    for (const auto& run : line)
      runs.push_back(QVariantMap{{QStringLiteral("text"), QString::fromStdString(run.text)},
                                 {QStringLiteral("size"), size},
                                 {QStringLiteral("weight"), int(run.bold ? QFont::DemiBold : QFont::Normal)},
                                 {QStringLiteral("color"), colour}});
    lines.push_back(QVariantMap{{QStringLiteral("number"), QString::number(++number)}, {QStringLiteral("runs"), runs}});
  }
  return lines;
}

// Only the pointer is passed on, without a length, so these texts must be null-terminated, as
// string literals are.
QString QRLinkViewModel::refreshSymbol() const { return QString::fromUtf8(surfaces::QRLinkTexts::refreshSymbol.data()); }
QString QRLinkViewModel::notNowTitle() const { return QString::fromUtf8(surfaces::QRLinkTexts::notNow.data()); }

// These are the marks symbol() has a name for; a new mark with a symbol must be added in both
// places.
bool QRLinkViewModel::showsSymbol() const {
  return content_.mark == Mark::linked || content_.mark == Mark::ranOut || content_.mark == Mark::noCode;
}

QString QRLinkViewModel::symbol() const {
  switch (content_.mark) {
    case Mark::linked: return QStringLiteral("checkmark.circle");
    case Mark::ranOut: return QStringLiteral("clock");
    case Mark::noCode: return QStringLiteral("qrcode");
    default: return {};
  }
}

qreal QRLinkViewModel::symbolSize() const {
  switch (content_.mark) {
    case Mark::linked: return 44;
    case Mark::ranOut: return 22;
    case Mark::noCode: return 30;
    default: return 22;  // hidden
  }
}

QString QRLinkViewModel::symbolWeight() const {
  return content_.mark == Mark::ranOut ? QStringLiteral("regular") : QStringLiteral("light");
}

QString QRLinkViewModel::phaseKey() const {
  switch (content_.phase.kind) {
    case Kind::code: return QStringLiteral("code");
    case Kind::linking: return QStringLiteral("linking");
    case Kind::expired: return QStringLiteral("expired");
    case Kind::preparing: return QStringLiteral("preparing");
    case Kind::linked: return QStringLiteral("linked");
    case Kind::failed: return QStringLiteral("failed");
  }
  return {};
}

void QRLinkViewModel::refresh() {
  if (left_) return;
  if (options_.hasRefresh || !link_) {
    Q_EMIT refreshRequested();
    return;
  }
  // Spawned outside the scope, so the restarted attempt runs on if the view goes.
  spawn(*executor_, link_->start());
}

void QRLinkViewModel::notNow() {
  if (left_) return;
  // Leaving comes before stop(), so the state change that follows no longer reaches the content
  // and the screen keeps what it showed. A second press finds left_ set and does not emit closed()
  // again.
  leave();
  if (link_) link_->stop();
  Q_EMIT closed();
}

void QRLinkViewModel::leave() {
  // Nothing clears this flag again: a view that has left cannot go back to following the model.
  left_ = true;
  scope_.reset();
}

}  // namespace vorn::ui
