/*
 * Joins the ask model, the chat store and the owner's inputs into what the bar shows. Getters read
 * the model through ask(), which has the scope follow its changes; such a change emits
 * modelChanged and answeringChanged, and the latter also emits markChanged. Setters ignore an
 * equal value and otherwise emit the signals of the properties they affect. Submitting and
 * stopping run outside the scope, while celebrations run inside it.
 */
#include "ui/ask/ask_bar_view_model.h"

#include <algorithm>

#include "state/ask/ask_rules.h"
#include "surfaces/ask/ask_bar_rules.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

namespace {
// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

AskBarViewModel::AskBarViewModel(AskBarSources sources, QObject* parent)
    : QObject(parent), sources_(sources), hints_(sources.executor, sources.clock),
      pane_(sources.model),
      confetti_(sources.executor, sources.confettiSeed) {
  scope_.followWith([this] {
    Q_EMIT modelChanged();
    // buttonEnabled and thinking notify through answeringChanged but also read the model (canSend
    // and working), so a model change must emit both signals.
    Q_EMIT answeringChanged();
  });
  scope_.observeNow(sources_.chat.turns, [this](const std::vector<state::ChatStore::Turn>& turns) { turnsChanged(turns); });
  hints_.setLead(placeholder());
  connect(this, &AskBarViewModel::modelChanged, &hints_, [this] { hints_.setLead(placeholder()); });
  // markTurns depends on thinking() but notifies through markChanged; without this link the mark
  // would keep its old state when an answer starts or ends.
  connect(this, &AskBarViewModel::answeringChanged, this, &AskBarViewModel::markChanged);
}

AskBarViewModel::~AskBarViewModel() = default;

const state::AskModel& AskBarViewModel::ask() const {
  scope_.follow(sources_.model.changed);
  return sources_.model;
}

void AskBarViewModel::turnsChanged(const std::vector<state::ChatStore::Turn>& turns) {
  const bool stops = surfaces::barStops(turns);
  // Only a switch between sending and stopping is announced; other updates of the turns cause no
  // signal.
  if (stops == stops_) return;
  stops_ = stops;
  Q_EMIT answeringChanged();
}

bool AskBarViewModel::offer(const state::AskModel::Key& key) {
  if (sources_.model.handle(key)) return true;
  // With no handler set the key counts as unhandled; calling an empty std::function would throw.
  return onUnhandled && onUnhandled(key);
}

QString AskBarViewModel::text() const { return qs(*ask().text); }

// The chip and the token keep showing what they showed while they leave.
QString AskBarViewModel::mode() const {
  // Only a present mode overwrites the held text. Once the mode is cleared, hasMode() is false
  // while this still returns the last mode read.
  if (const auto& mode = *ask().mode) heldMode_ = qs(mode->rawValue());
  return heldMode_;
}

const std::optional<state::AskModel::Entry>& AskBarViewModel::shownPerson() const {
  // Held like the mode: hasPerson() tells whether there is a person now, this only whom to draw.
  // The person getters share it, so name, photo and tier belong to the same entry.
  if (const auto& person = *ask().person) heldPerson_ = person;
  return heldPerson_;
}

QString AskBarViewModel::personName() const {
  const auto& person = shownPerson();
  return person ? qs(person->displayName) : QString();
}

QString AskBarViewModel::personFirstName() const {
  const auto& person = shownPerson();
  return person ? qs(state::ask::firstName(person->displayName)) : QString();
}

QString AskBarViewModel::personPhoto() const {
  const auto& person = shownPerson();
  return person && person->avatar ? qs(*person->avatar) : QString();
}

bool AskBarViewModel::personImportant() const {
  const auto& person = shownPerson();
  return person && person->tier.rawValue() == "important";
}

QString AskBarViewModel::personLabel() const { return QStringLiteral("To ") + personName(); }
QString AskBarViewModel::personRemoveLabel() const { return QStringLiteral("Remove ") + personName(); }
bool AskBarViewModel::showsHintLine() const {
  // Read through the scope like the model, because an open conversation also decides whether the
  // hints show.
  const auto& layers = scope_.read(sources_.navigator.layers);
  const bool conversation = std::any_of(layers.begin(), layers.end(),
                                        [](const state::Layer& l) { return l.kind == state::Layer::Kind::conversation; });
  return showsPlaceholder() && surfaces::showsHints(prominent_, hasMode(), conversation);
}

QString AskBarViewModel::placeholder() const { return qs(ask().placeholder()); }

QString AskBarViewModel::fieldDescription() const { return qs(surfaces::fieldDescription(*ask().mode, ask().placeholder())); }
QString AskBarViewModel::notice() const { return qs(ask().notice->value_or("")); }

// No value from barCounter means no counter; the two texts below are then empty.
bool AskBarViewModel::showsCounter() const { return surfaces::barCounter(*ask().text).has_value(); }
QString AskBarViewModel::counterText() const {
  auto counter = surfaces::barCounter(*ask().text);
  return counter ? qs(counter->text) : QString();
}
QString AskBarViewModel::counterSpoken() const {
  auto counter = surfaces::barCounter(*ask().text);
  return counter ? qs(counter->spoken) : QString();
}

void AskBarViewModel::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Q_EMIT inputsChanged();
}
void AskBarViewModel::setHoveringMark(bool hovering) {
  if (hovering == hoveringMark_) return;
  hoveringMark_ = hovering;
  Q_EMIT markChanged();
  Q_EMIT zuduviHover(hovering);
}

void AskBarViewModel::setCelebrating(bool celebrating) {
  if (celebrating == celebrating_) return;
  celebrating_ = celebrating;
  Q_EMIT markChanged();
}

// One run: true, 1.6 s on the clock, false (also when the run is cancelled).
Task<void> AskBarViewModel::celebrate() {
  setCelebrating(true);
  // The result is dropped so that the reset below follows either way; returning early after a
  // cancelled sleep would leave the mark celebrating.
  const bool whole = co_await sources_.clock.sleepQuietly(surfaces::celebration);
  (void)whole;
  setCelebrating(false);
}

void AskBarViewModel::markClicked(bool reduceMotion) {
  // Rises with each click, under reduce motion too; fire gets the new count, so the first click
  // passes 1.
  ++bursts_;
  confetti_.fire(bursts_, reduceMotion);
  Q_EMIT markChanged();
  // Spawned in the scope because the run uses this object, unlike submit and stop, whose tasks
  // belong to the model and the store.
  scope_.spawn(sources_.executor, [this]() -> Task<void> { co_await celebrate(); });
}

void AskBarViewModel::setReceipt(const QVariant& receipt) {
  if (receipt == receipt_) return;
  receipt_ = receipt;
  // A new receipt cancels the run of the one before, and an empty receipt does no more than that.
  // The handle covers receipt runs alone; runs started by clicks go on.
  if (receiptRun_) receiptRun_->cancel();
  receiptRun_.reset();
  // QML's undefined arrives as an invalid variant and its null as a null one; both mean no
  // receipt.
  if (receipt_.isValid() && !receipt_.isNull())
    receiptRun_ = scope_.spawn(sources_.executor, [this]() -> Task<void> { co_await celebrate(); });
  Q_EMIT markChanged();
}

// Duration and easing describe one spring, so both calls must keep the same arguments, or the
// curve would play over another spring's time.
int AskBarViewModel::markDuration() const { return toMilliseconds(design::Animations::spring(0.42, 0.62)); }
QEasingCurve AskBarViewModel::markEasing() const { return toEasing(design::Animations::spring(0.42, 0.62)); }

void AskBarViewModel::setGlimmers(bool glimmers) {
  if (glimmers == glimmers_) return;
  glimmers_ = glimmers;
  Q_EMIT inputsChanged();
}
void AskBarViewModel::setShowsAccessory(bool shows) {
  if (shows == showsAccessory_) return;
  showsAccessory_ = shows;
  Q_EMIT inputsChanged();
}
void AskBarViewModel::setAccessoryAbove(bool above) {
  if (above == accessoryAbove_) return;
  accessoryAbove_ = above;
  Q_EMIT inputsChanged();
}

void AskBarViewModel::setReading(const QString& reading) {
  if (reading == reading_) return;
  reading_ = reading;
  // reading and acting feed thinking(), so they use this signal, which the constructor also links
  // to the mark.
  Q_EMIT answeringChanged();
}
void AskBarViewModel::setActing(bool acting) {
  if (acting == acting_) return;
  acting_ = acting;
  Q_EMIT answeringChanged();
}
void AskBarViewModel::setProminent(bool prominent) {
  if (prominent == prominent_) return;
  prominent_ = prominent;
  Q_EMIT inputsChanged();
  // showsHintLine and showsPlainPlaceholder depend on prominence but notify through modelChanged;
  // inputsChanged alone would leave the old placeholder standing.
  Q_EMIT modelChanged();
}
void AskBarViewModel::setWidth(qreal width) {
  if (width == width_) return;
  width_ = width;
  Q_EMIT inputsChanged();
}

QColor AskBarViewModel::tokenFill() const { return toQColor(design::Rgba::white(surfaces::bar::tokenFill)); }

// These metrics are looked up for the current prominence at each read, so the inputsChanged from
// setProminent renews them together.
qreal AskBarViewModel::leading() const { return surfaces::barMetrics(prominent_).leading; }
qreal AskBarViewModel::trailing() const { return surfaces::barMetrics(prominent_).trailing; }
qreal AskBarViewModel::vertical() const { return surfaces::barMetrics(prominent_).vertical; }
qreal AskBarViewModel::minHeight() const { return surfaces::barMetrics(prominent_).minHeight; }
qreal AskBarViewModel::radius() const { return surfaces::barMetrics(prominent_).radius; }
qreal AskBarViewModel::markHeight() const { return surfaces::barMetrics(prominent_).markHeight; }
qreal AskBarViewModel::fontPoints() const { return surfaces::barMetrics(prominent_).fontPoints; }
QFont AskBarViewModel::fieldFont() const { return toQFont({fontPoints(), design::FontWeight::regular}); }
qreal AskBarViewModel::spacing() const { return surfaces::bar::spacing; }
qreal AskBarViewModel::markZone() const { return surfaces::bar::markZone; }
qreal AskBarViewModel::fieldMaxHeight() const { return surfaces::bar::fieldMaxHeight; }
qreal AskBarViewModel::fieldMinHeight() const { return surfaces::bar::fieldMinHeight; }

void AskBarViewModel::press() {
  // Stopping comes first: while stops_ is set, the button stops the answer even if the field holds
  // text that could be sent. With neither case the press does nothing.
  if (stops_) {
    stop();
  } else if (canSend()) {
    submit();
  }
}

// Detached tasks of the model and the store: they outlive the bar.
void AskBarViewModel::submit() { spawn(sources_.executor, sources_.model.submit()); }
void AskBarViewModel::stop() { spawn(sources_.executor, sources_.chat.stop()); }
void AskBarViewModel::leaveMode() { sources_.model.choose(std::nullopt); }
// Sends the model the key for a backspace in an empty field, so the token's × and the keyboard
// follow one rule. It bypasses offer, so the owner's handler is not asked.
void AskBarViewModel::removePerson() { sources_.model.handle(state::AskModel::Key::backspaceOnEmpty()); }
// A count rather than a flag: each request gives a new value, such as 4 to 5, so a repeated
// request still shows as a change.
void AskBarViewModel::requestFocus() { sources_.model.focusRequest.set(*ask().focusRequest + 1); }

}  // namespace vorn::ui
