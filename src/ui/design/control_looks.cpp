/*
 * Turns a control's inputs and its environment into values ready to draw, such as colours, fonts,
 * a symbol, a pointer flag and the animation for the change. A changed input or environment
 * reaches refresh(), which calls the look's recompute(); that takes a controlState() snapshot,
 * asks the design functions for the look, stores it and returns an animation. The colour getters
 * convert from the stored look, so they are current once lookChanged is emitted. Several looks
 * remember the previous state to tell which change to animate, so each recompute() compares before
 * it overwrites. PressableLook also filters its control's events, and CapsuleHitArea stands apart,
 * answering hit tests from an item's size.
 */
#include "ui/design/control_looks.h"

#include <QKeyEvent>

#include "design/geometry.h"
#include "ui/design/design_context.h"

namespace vorn::ui {

using design::Animation;
namespace Animations = design::Animations;

KitLook::KitLook(QObject* parent) : QObject(parent) {
  // Setters need only emit inputChanged to bring the look up to date. Qt calls slots in connection
  // order, so connecting here lets refresh() run before slots that are connected later.
  connect(this, &KitLook::inputChanged, this, &KitLook::refresh);
  connect(this, &KitLook::environmentChanged, this, &KitLook::refresh);
}

// Drops the old environment's connections before env_ is replaced; otherwise changes there would
// still refresh this look. The closing signal runs refresh() through the constructor's connection,
// also when the new item is null or has no environment.
void KitLook::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (env_) disconnect(env_, nullptr, this, nullptr);
  item_ = item;
  env_ = DesignEnvironmentAttached::of(item);
  if (env_) connect(env_, &DesignEnvironmentAttached::changed, this, &KitLook::environmentChanged);
  Q_EMIT environmentChanged();
}

design::ControlState KitLook::controlState() const {
  // Values are matched by position, so this order has to follow ControlState.
  return {enabled_, hovering_, focused_, pressed_, forceHover(), backdrop(), reduceMotion()};
}

void KitLook::refresh() {
  // While building_ is set nothing is computed or emitted, so inputs set in that time take effect
  // at a later refresh().
  if (building_) return;
  Animation a = recompute();
  int ms = toMilliseconds(a);
  // Going from 0 to 0 ms stays silent, while 200 to 0 is announced. 200 to 200 is announced too,
  // because the easing may differ though the duration does not.
  if (ms != duration_ || ms > 0) {
    duration_ = ms;
    easing_ = toEasing(a);
    // Emitted before lookChanged so that listeners have the new duration and easing in hand when
    // the drawn values change.
    Q_EMIT animationChanged();
  }
  Q_EMIT lookChanged();
}

// A name that meaningFromRaw does not know yields the fallback, so callers always get a usable
// meaning.
design::Meaning meaningNamed(const QString& name, design::Meaning fallback) {
  return design::meaningFromRaw(name.toStdString()).value_or(fallback);
}

// ---- ButtonLook

Animation ButtonLook::recompute() {
  design::ButtonVariant v;
  if (variant_ == QLatin1String("quiet")) {
    // Any tone other than "meaning" or "primary" counts as secondary, just as any variant other
    // than "quiet" or "icon" becomes a primary button below.
    design::QuietToneKind kind = tone_ == QLatin1String("meaning")   ? design::QuietToneKind::meaning
                                 : tone_ == QLatin1String("primary") ? design::QuietToneKind::primary
                                                                     : design::QuietToneKind::secondary;
    v = design::ButtonVariant::quiet({kind, meaningNamed(toneMeaning_)});
  } else if (variant_ == QLatin1String("icon")) {
    v = design::ButtonVariant::icon(diameter_, raised_);
  } else {
    v = design::ButtonVariant::primary(meaningNamed(meaning_));
  }
  design::ControlState s = controlState();
  look_ = design::buttonLook(v, s);
  font_ = toQFont(look_.font);
  text_ = toQColor(look_.text);
  design::Rgba fill = look_.fill;
  // For primary buttons the brightness shift is worked into the fill and text colours here. The
  // other variants keep the look's colours as they are.
  if (v.kind == design::ButtonKind::primary) fill = design::shiftBrightness(fill, look_.brightness);
  fill_ = toQColor(fill);
  if (v.kind == design::ButtonKind::primary) text_ = toQColor(design::shiftBrightness(look_.text, look_.brightness));
  if (look_.circle) {
    // A circular button asks iconButtonSymbol even without an image name, passing nullopt. Other
    // shapes show no symbol in that case.
    symbol_ = symbolText(QString::fromStdString(
        design::iconButtonSymbol(systemImage_.isEmpty() ? std::nullopt : std::optional<std::string_view>(systemImage_.toStdString()))));
    symbolFont_ = kitSymbolFont(look_.font.size);
  } else {
    symbol_ = systemImage_.isEmpty() ? QString() : symbolText(systemImage_);
    symbolFont_ = kitSymbolFont(12);
  }
  pointingHand_ = look_.pointingHand;
  bool isLifted = design::lifted(s);
  Animation a = Animations::none;
  // One animation covers each update, and a lift change wins over a press change arriving with it.
  // If neither changed, the new values apply without animation.
  if (isLifted != lastLifted_) a = design::buttonAnimation(design::ButtonChange::lifted, s.reduceMotion);
  else if (s.pressed != lastPressed_) a = design::buttonAnimation(design::ButtonChange::pressed, s.reduceMotion);
  lastLifted_ = isLifted;
  lastPressed_ = s.pressed;
  return a;
}

QColor ButtonLook::discVeil() const { return toQColor(look_.discVeil); }
QColor ButtonLook::shadowColor() const { return toQColor(look_.shadow); }

// ---- PressableLook

Animation PressableLook::recompute() {
  look_ = design::pressableLook(controlState());
  // The stored look is corrected as well as the flag, so both agree that a control taking no
  // presses shows no pointing hand.
  look_.pointingHand = look_.pointingHand && takesPresses_;
  pointingHand_ = look_.pointingHand;
  applyTakesPresses();
  return Animations::none;
}

QColor PressableLook::ringColor() const { return toQColor(look_.ring.color); }

// Only stores and signals. The tab stop, focus and event filter follow when refresh() reaches
// applyTakesPresses() through recompute().
void PressableLook::setTakesPresses(bool on) {
  if (on == takesPresses_) return;
  takesPresses_ = on;
  Q_EMIT inputChanged();
}

// A control that takes no presses leaves the Tab chain; its filter lets clicks through and
// swallows the keys that press it.
void PressableLook::applyTakesPresses() {
  QQuickItem* control = item();
  if (filtered_ != control) {
    if (filtered_) filtered_->removeEventFilter(this);
    filtered_ = control;
    // Forgets what was applied to the previous control. An empty optional equals neither true nor
    // false, so the check below lets the new control be set up even if takesPresses_ is unchanged.
    applied_.reset();
    if (control) control->installEventFilter(this);
  }
  // recompute() comes here on every refresh, so this stops hover or focus changes from rewriting
  // the tab stop each time.
  if (!control || applied_ == std::optional(takesPresses_)) return;
  applied_ = takesPresses_;
  // Out of the Tab chain too; back in only when the control's own policy takes Tab. An item
  // without a focus policy (a scope drawing the look) keeps the Tab stop it declares.
  const QVariant policy = control->property("focusPolicy");
  if (policy.isValid()) {
    // Tests the TabFocus bit: Qt::StrongFocus (11) contains it (1) and gives a tab stop,
    // Qt::ClickFocus (2) does not.
    control->setActiveFocusOnTab(takesPresses_ && (policy.toInt() & Qt::TabFocus));
  } else if (!takesPresses_) {
    // Saved before being overwritten, so the branch below can restore it when presses are taken
    // again. A control that took presses from the start has nothing saved and is left alone.
    ownTabStop_ = control->activeFocusOnTab();
    control->setActiveFocusOnTab(false);
  } else if (ownTabStop_) {
    control->setActiveFocusOnTab(*ownTabStop_);
  }
  if (!takesPresses_ && control->hasActiveFocus()) control->setFocus(false);
}

bool PressableLook::eventFilter(QObject* watched, QEvent* event) {
  if (watched != filtered_) return KitLook::eventFilter(watched, event);
  if (takesPresses_) {
    // Return and Enter press the focused control; with Ctrl, Alt or Super held they go on to
    // the views around it (Ctrl+Return is the card's Send).
    if (event->type() != QEvent::KeyPress) return KitLook::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter carries KeypadModifier, which is masked out so that it still counts as
    // plain. Shift is not masked, so Shift+Return passes on as well.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && plain) {
      key->accept();
      press();
      return true;
    }
    return KitLook::eventFilter(watched, event);
  }
  switch (event->type()) {
    // The pointer goes through to what lies beneath.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
      // Ignoring leaves the event open to items beneath, while returning true keeps the control's
      // own handler from seeing it.
      event->ignore();
      return true;
    default: break;
  }
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Space:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      // Accepting stops the key from travelling on to parent items. Releases are swallowed along
      // with presses, so the control never sees half of a key stroke.
      case Qt::Key_Select: key->accept(); return true;
      default: break;
    }
  }
  return KitLook::eventFilter(watched, event);
}

// Calls the control's "clicked" by name without arguments, so the control needs a signal or method
// of that form. A missing or disabled control, or one that takes no presses, is left untouched.
void PressableLook::press() {
  QQuickItem* control = item();
  if (!control || !control->isEnabled() || !takesPresses_) return;
  QMetaObject::invokeMethod(control, "clicked");
}

// ---- CapsuleHitArea

void CapsuleHitArea::setItem(QQuickItem* item) {
  if (item == item_) return;
  item_ = item;
  Q_EMIT itemChanged();
}

// Reads the item's size on each call, so a resize needs no notice. The point is measured in the
// item's own coordinates, and without an item nothing is hit.
bool CapsuleHitArea::contains(const QPointF& point) const {
  if (!item_) return false;
  return design::insideCapsule({item_->width(), item_->height()}, {point.x(), point.y()});
}

// ---- LogoButtonLook

Animation LogoButtonLook::recompute() {
  design::ControlState s = controlState();
  look_ = design::logoButtonLook(s);
  pointingHand_ = look_.pointingHand;
  bool isLifted = design::lifted(s);
  // A lift change during a press is not animated, yet it is still recorded below, so it does not
  // animate late once the press ends.
  Animation a = isLifted != lastLifted_ && !s.pressed
                    ? design::logoButtonAnimation(design::ButtonChange::lifted, s.reduceMotion)
                    : Animations::none;
  lastLifted_ = isLifted;
  return a;
}

QColor LogoButtonLook::fill() const { return toQColor(look_.fill); }

// ---- SwitchLook

Animation SwitchLook::recompute() {
  design::ControlState s = controlState();
  // An empty meaning is passed as nullopt, leaving the choice to switchTrackLook, whereas an
  // unknown name gets the fallback of meaningNamed.
  design::SwitchInput in{isOn_, meaning_.isEmpty() ? std::nullopt : std::optional(meaningNamed(meaning_)), isBusy_,
                         lifted_};
  look_ = design::switchTrackLook(in, s);
  textOpacity_ = design::switchRowTextOpacity(s.enabled, isBusy_, s.backdrop);
  pointingHand_ = look_.pointingHand;
  bool lit = s.enabled && !isBusy_ && design::switchHighlighted(in, s);
  Animation a = Animations::none;
  // The first computation only records state, so a switch created already on does not animate into
  // place. After that, an on/off change takes precedence over a highlight change.
  if (!first_ && isOn_ != lastOn_) a = design::switchAnimation(design::SwitchChange::isOn, s.reduceMotion);
  else if (!first_ && lit != lastLit_) a = design::switchAnimation(design::SwitchChange::highlight, s.reduceMotion);
  first_ = false;
  lastOn_ = isOn_;
  lastLit_ = lit;
  return a;
}

QColor SwitchLook::fill() const { return toQColor(look_.fill); }
QColor SwitchLook::knob() const { return toQColor(look_.knob); }
QColor SwitchLook::knobShadow() const { return toQColor(design::Rgba::black(look_.knobShadowOpacity)); }

// ---- BandLook

Animation BandLook::recompute() {
  design::ControlState s = controlState();
  design::BandInput in{isOn_, meaningNamed(meaning_, design::Meaning::stopReading),
                       glyph_ == QLatin1String("bookmark") ? design::BandGlyph::bookmark : design::BandGlyph::eye,
                       isLeaning_, isPreparing_, isBusy_};
  look_ = design::bandLook(in, s);
  pointingHand_ = look_.pointingHand;
  bool lit = s.enabled && !isBusy_ && (s.hovering || s.focused || s.forceHover);
  Animation a = Animations::none;
  // Turning on or off, leaning and lighting up all share the isOn animation. As with the switch,
  // the first computation does not animate.
  if (!first_ && (isOn_ != lastOn_ || isLeaning_ != lastLeaning_ || lit != lastLit_)) {
    a = design::bandAnimation(design::BandChange::isOn, s.reduceMotion);
  }
  first_ = false;
  lastOn_ = isOn_;
  lastLeaning_ = isLeaning_;
  lastLit_ = lit;
  return a;
}

QColor BandLook::fill() const { return toQColor(look_.fill); }
QColor BandLook::trackFill() const { return toQColor(look_.trackFill); }
QColor BandLook::titleColor() const { return toQColor(look_.title); }
QColor BandLook::knobGlyph() const { return toQColor(look_.knobGlyph); }
// Worked out on request from reduceMotion(), apart from the duration that refresh() stores, so
// openness can run on its own timing.
int BandLook::opennessDuration() const {
  return toMilliseconds(design::bandAnimation(design::BandChange::openness, reduceMotion()));
}
QEasingCurve BandLook::opennessEasing() const {
  return toEasing(design::bandAnimation(design::BandChange::openness, reduceMotion()));
}

// ---- MarkToggleLook

Animation MarkToggleLook::recompute() {
  design::ControlState s = controlState();
  look_ = design::markToggleLook(meaningNamed(meaning_, design::Meaning::important), isOn_, spin_, s);
  pointingHand_ = look_.pointingHand;
  bool isLifted = design::lifted(s);
  Animation a = Animations::none;
  // If the toggle flips and lifts in the same update, the flip's animation is used.
  if (!first_ && isOn_ != lastOn_) a = design::markToggleAnimation(design::MarkToggleChange::isOn, s.reduceMotion);
  else if (!first_ && isLifted != lastLifted_) a = design::markToggleAnimation(design::MarkToggleChange::lifted, s.reduceMotion);
  first_ = false;
  lastOn_ = isOn_;
  lastLifted_ = isLifted;
  return a;
}

QColor MarkToggleLook::ink() const { return toQColor(look_.ink); }
QColor MarkToggleLook::fill() const { return toQColor(look_.fill); }

// ---- TextFieldLook

Animation TextFieldLook::recompute() {
  std::string text = text_.toStdString();
  std::string prompt = prompt_.toStdString();
  std::string reading = reading_.toStdString();
  design::TextFieldInput in;
  in.focused = controlState().focused;
  in.forceHover = forceHover();
  in.isDisabled = isDisabled_;
  in.multiline = multiline_;
  in.text = text;
  if (!prompt_.isEmpty()) in.prompt = prompt;
  if (!reading_.isEmpty()) in.reading = reading;
  // Keeps the last non-empty reading after reading_ is cleared, so its text remains available, for
  // instance while it fades.
  if (!reading_.isEmpty()) heldReading_ = reading_;
  if (!readingMeaning_.isEmpty()) in.readingMeaning = meaningNamed(readingMeaning_);
  look_ = design::textFieldLook(in);
  Animation a = Animations::none;
  // Only a change of the lit state or of the reading animates; typing alone changes neither
  // comparison directly, so text appears at once unless the look's lit state changes with it.
  if (look_.lit != lastLit_ || reading_ != lastReading_) a = design::animation(design::VornMotion::snappy, reduceMotion());
  lastLit_ = look_.lit;
  lastReading_ = reading_;
  return a;
}

QColor TextFieldLook::fill() const { return toQColor(look_.fill); }
QColor TextFieldLook::readingColor() const { return toQColor(look_.readingColor); }

// Equal texts mean the editor merely shows what the caller already holds, so nothing is reported
// and a caller's own update does not come back as an edit. With shown "ab" and callers "a", "ab"
// is stored before edited() is emitted, ready for listeners to read.
void TextFieldLook::editorChanged(const QString& shown, const QString& callers) {
  if (shown == callers) return;
  editedText_ = shown;
  Q_EMIT edited();
}

}  // namespace vorn::ui
