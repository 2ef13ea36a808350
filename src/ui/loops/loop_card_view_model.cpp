/*
 * Computes how one loop card looks and turns its presses and keys into actions. update() stores
 * what the column hands over, and recompute() joins it with the hover, focus, leaving and busy
 * state into look_. Until the first update() there is no formatter, and recompute() returns at
 * once. Actions work on the row stored last and go out through the parts: the leaves finish,
 * dismiss or reopen it, the navigator opens layers, and the moves perform the lead. Each part may
 * be null, and its actions then do nothing.
 */
#include "ui/loops/loop_card_view_model.h"

#include <utility>

#include <QKeyEvent>
#include <QQuickItem>

#include "actions/item_actions.h"
#include "state/contacts/contacts_store.h"
#include "state/root/navigator.h"
#include "surfaces/items/item_text.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

using surfaces::loops::Leaving;
using surfaces::loops::LoopCardKeys::Action;

LoopCardViewModel::LoopCardViewModel(Parts parts, QObject* parent) : QObject(parent), parts_(parts) {}

void LoopCardViewModel::update(const api::CommitmentRow& row, Style style,
                               std::optional<surfaces::loops::LeadMove> lead, bool isFirst,
                               surfaces::items::Instant now, const design::WhenFormatter& formatter,
                               const Reads& reads, std::uint64_t revision) {
  // A column recompute that changed nothing for this card copies nothing and costs no look:
  // the row is compared in place (unless its stamp says it is the same) and copied only when
  // it changed.
  std::optional<std::string> leadTitle = lead ? std::optional<std::string>(lead->title) : std::nullopt;
  state::LoopFace face;
  std::optional<design::NumberTagLook> numberTag;
  // The face and number tag can change while the row stays the same, so they are read on each call
  // and compared with the rest. Without sources both keep their empty defaults.
  if (parts_.sources) {
    face = parts_.sources->face(row, reads);
    numberTag = parts_.sources->numberTag(row, reads);
  }
  // formatter_ also marks that an earlier update happened. Without that check a first call could
  // match the default inputs by chance and be skipped.
  const bool sameRest = formatter_ && inputs_.style == style && inputs_.isFirst == isFirst &&
                        inputs_.leadTitle == leadTitle && inputs_.face == face && inputs_.numberTag == numberTag;
  // Stamp 7 after stamp 7 settles it without a comparison. Stamp 8 after 7 still compares, since
  // the rows may be equal, and so does 0 after 0, because 0 says nothing about the row.
  const bool sameRow = formatter_ && ((revision != 0 && revision == revision_) || inputs_.row == row);
  // Stored even when the call returns just below, so the next call with this stamp can skip the
  // comparison.
  revision_ = revision;
  if (sameRest && sameRow && lead == lead_ && now == now_) return;
  if (!sameRow) inputs_.row = row;
  inputs_.style = style;
  inputs_.isFirst = isFirst;
  inputs_.leadTitle = std::move(leadTitle);
  inputs_.face = std::move(face);
  inputs_.numberTag = std::move(numberTag);
  lead_ = std::move(lead);
  now_ = now;
  formatter_ = formatter;
  const bool group = surfaces::items::ItemText::isGroupThread(row);
  // Takes the face from inputs_, as the local one has been moved from. The group is passed only
  // for a group thread.
  face_ = surfaces::loops::FaceDrawing::of(inputs_.face, 36, group ? inputs_.face.group : std::nullopt,
                                           parts_.sources ? parts_.sources->groupPhoto(row, reads) : std::nullopt);
  recompute();
}

void LoopCardViewModel::refresh() { recompute(); }

void LoopCardViewModel::recompute() {
  if (!formatter_) return;
  // Any one of the three lifts the card, so losing the pointer does not lower a card that still
  // has the keyboard.
  state_.lifted = hovering_ || focused_ || forceHover_;
  state_.leaving = parts_.leaves ? parts_.leaves->leaving(inputs_.row.id) : std::nullopt;
  // Reading through reads_ makes a later change of the busy set call recompute() again. Without
  // sources or actions the card counts as not busy.
  state_.busy = parts_.sources && parts_.sources->actions && reads_.read(parts_.sources->actions->busy).contains(inputs_.row.id);
  const auto next = surfaces::loops::LoopCardLook::of(inputs_, state_, now_, *formatter_);
  look_ = next;
  // Formatted once per recompute, so dueText() only hands out the stored string.
  dueText_ = look_.dueLine ? QString::fromStdString(formatter_->string(look_.dueLine->date, look_.dueLine->style))
                           : QString();
  // Sent even when the look came out equal, because it also announces hovering, focused and
  // forceHover, which are kept outside look_.
  Q_EMIT changed();
}

QFont LoopCardViewModel::titleFont() const {
  return toQFont({look_.titleSize, look_.titleMedium ? design::FontWeight::medium : design::FontWeight::regular});
}
QFont LoopCardViewModel::calloutFont() const { return toQFont(design::VornFont::callout); }
QFont LoopCardViewModel::captionFont() const { return toQFont(design::VornFont::caption); }

QColor LoopCardViewModel::titleColor() const { return toQColor(look_.titleColor); }
QColor LoopCardViewModel::strikeColor() const { return toQColor(design::VornColor::tertiary); }
QColor LoopCardViewModel::fill() const { return toQColor(look_.fill); }

QColor LoopCardViewModel::dueColor() const {
  // The line below dereferences dueLine, so a card without one must return a colour here.
  if (!look_.dueLine) return toQColor(design::VornColor::tertiary);
  return toQColor(surfaces::loops::DueLineLook::color(*look_.dueLine));
}

QStringList LoopCardViewModel::namedActions() const {
  QStringList names;
  for (const auto& name : look_.namedActions) names << QString::fromStdString(name);
  return names;
}

void LoopCardViewModel::setHovering(bool hovering) {
  if (hovering_ == hovering) return;
  hovering_ = hovering;
  recompute();
}

void LoopCardViewModel::setFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  // The check above keeps a repeated report from the view from telling the column twice.
  if (parts_.onFocus) parts_.onFocus(inputs_.row.id, focused);
  recompute();
}

void LoopCardViewModel::setReduceMotion(bool reduce) {
  if (reduceMotion_ == reduce) return;
  // Reduced motion changes only the durations and easings, which are worked out when read, so a
  // signal is enough and the look is not computed again.
  reduceMotion_ = reduce;
  Q_EMIT changed();
}

namespace {
design::Animation motion(design::VornMotion preset, bool reduce) { return design::animation(preset, reduce); }
int milliseconds(const design::Animation& animation) { return static_cast<int>(animation.duration * 1000); }
}  // namespace

// A duration and its easing must name the same preset and flag, or the curve would be played over
// another animation's time.
int LoopCardViewModel::liftDuration() const { return milliseconds(motion(design::VornMotion::snappy, reduceMotion_)); }
QEasingCurve LoopCardViewModel::liftEasing() const { return toEasing(motion(design::VornMotion::snappy, reduceMotion_)); }
int LoopCardViewModel::leaveDuration() const { return milliseconds(motion(design::VornMotion::bouncy, reduceMotion_)); }
QEasingCurve LoopCardViewModel::leaveEasing() const { return toEasing(motion(design::VornMotion::bouncy, reduceMotion_)); }

void LoopCardViewModel::takeFocus() {
  // Does nothing when no item is set, it was destroyed, or it is not a QQuickItem. The focused
  // flag is not touched here; the view reports it through setFocused().
  if (auto* item = qobject_cast<QQuickItem*>(keys_.data())) item->forceActiveFocus(Qt::OtherFocusReason);
}

void LoopCardViewModel::setForceHover(bool force) {
  if (forceHover_ == force) return;
  forceHover_ = force;
  recompute();
}

namespace {

void showCard(const surfaces::loops::LoopsSources* sources, const std::string& id, state::CardIntent intent) {
  if (!sources || !sources->navigator) return;
  sources->navigator->show(state::Layer::itemCard(state::ItemRef::loop(id), intent));
}

}  // namespace

void LoopCardViewModel::openCard() { showCard(parts_.sources, inputs_.row.id, state::CardIntent::view); }

void LoopCardViewModel::openLater() { showCard(parts_.sources, inputs_.row.id, state::CardIntent::later); }

void LoopCardViewModel::nudge() {
  // Checked on the row itself, since perform() can call this whether or not a nudge button is
  // showing.
  if (surfaces::loops::LoopCardLook::nudges(inputs_.row)) {
    showCard(parts_.sources, inputs_.row.id, state::CardIntent::compose);
  }
}

void LoopCardViewModel::done() {
  // The card does not change its own row. The leaves keep track of the leaving, and recompute()
  // asks them for it.
  if (parts_.leaves) parts_.leaves->leave(inputs_.row, Leaving::done);
}

void LoopCardViewModel::dismiss() {
  if (parts_.leaves) parts_.leaves->leave(inputs_.row, Leaving::dismissed);
}

void LoopCardViewModel::reopen() {
  // A loop that is still open has nothing to reopen, so the call is dropped.
  if (parts_.leaves && !look_.open) parts_.leaves->reopen(inputs_.row);
}

void LoopCardViewModel::lead() {
  if (parts_.moves && lead_) parts_.moves->perform(*lead_, inputs_.row);
}

void LoopCardViewModel::openProfile() {
  if (!face_.isButton || !parts_.sources || !parts_.sources->contacts || !parts_.sources->navigator) return;
  // Set before the layer is shown, so the contact is already in place when the contacts layer
  // opens.
  parts_.sources->contacts->profileToOpen = inputs_.face.contactID;
  parts_.sources->navigator->show(state::Layer::contacts());
}

// Names are matched exactly, and an unknown one does nothing. That covers performAt() with an
// index out of range, where value() yields an empty string.
void LoopCardViewModel::perform(const QString& action) {
  if (action == QLatin1String("Done")) done();
  if (action == QLatin1String("Later")) openLater();
  if (action == QLatin1String("Dismiss")) dismiss();
  if (action == QLatin1String("Nudge")) nudge();
  if (action == QLatin1String("Reopen")) reopen();
}

bool LoopCardViewModel::key(const QString& text, int modifiers) {
  surfaces::loops::LoopCardKeys::Modifiers held{(modifiers & Qt::ControlModifier) != 0,
                                                (modifiers & Qt::AltModifier) != 0,
                                                (modifiers & Qt::MetaModifier) != 0};
  // The result tells eventFilter() whether to swallow the press; with Action::none it goes on to
  // the item.
  switch (surfaces::loops::LoopCardKeys::of(text.toStdString(), held, look_.open)) {
    case Action::open: openCard(); return true;
    case Action::done: done(); return true;
    case Action::later: openLater(); return true;
    case Action::none: return false;
  }
  return false;
}

void LoopCardViewModel::setKeys(QObject* item) {
  if (item == keys_) return;
  // The filter moves with the item, so presses on the old one stop coming here. keys_ is a
  // QPointer: an item destroyed meanwhile reads as null and is skipped. Passing null just detaches
  // the card.
  if (keys_) keys_->removeEventFilter(this);
  keys_ = item;
  if (keys_) keys_->installEventFilter(this);
  Q_EMIT changed();
}

bool LoopCardViewModel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == keys_ && event->type() == QEvent::KeyPress) {
    auto* press = static_cast<QKeyEvent*>(event);
    // Arrows are offered to the column first. If onStep is not set or returns false, the press
    // falls through to key() like any other.
    if ((press->key() == Qt::Key_Up || press->key() == Qt::Key_Down) && parts_.onStep &&
        parts_.onStep(inputs_.row.id, press->key() == Qt::Key_Up ? -1 : 1)) {
      press->accept();
      return true;
    }
    QString text = press->text();
    // Return and keypad Enter are given the same text, so the key rules need to know only one.
    if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) text = QStringLiteral("\r");
    if (key(text, static_cast<int>(press->modifiers()))) {
      press->accept();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void LoopCardViewModel::attach(QObject* item, bool forceHover, bool reduceMotion) {
  setKeys(item);
  // Written straight to the fields instead of through the setters, so the single recompute() in
  // shown() covers both values and announces them.
  forceHover_ = forceHover;
  reduceMotion_ = reduceMotion;
  shown();
}

void LoopCardViewModel::shown() {
  // A hover left from before the card was hidden may never have been reported as ended, so it is
  // dropped. The leaves are told before recompute(), which then reads their updated answer.
  hovering_ = false;
  if (parts_.leaves) parts_.leaves->shown(inputs_.row.id);
  recompute();
}

}  // namespace vorn::ui
