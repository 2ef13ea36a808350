/*
 * Holds the code behind a set of QML types: a painted figure, text with equal digit cells, and
 * small helpers that watch an item's clock, keys, focus or fade. Most setters return early on an
 * unchanged value, store the new one, then emit, so bindings settle. Helpers that need the
 * surroundings take them from the item's DesignEnvironmentAttached, while the key helpers install
 * themselves as event filters on their item and return true for a key they used up. ArrowSteps and
 * MenuKeys both find their buttons through shownButtonsIn. Work put off to a later turn or a timer
 * checks its conditions again when it runs, because the item may have gone, hidden or lost its
 * turn by then.
 */
#include "ui/design/kit_items.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QTextBlock>
#include <QTextCursor>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QTimer>
#include <QRadialGradient>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "design/containers.h"
#include "design/feedback.h"
#include "ui/design/design_context.h"
#include "ui/design/tab_chain.h"

namespace vorn::ui {

QPainterPath toPainterPath(const design::Path& path) {
  QPainterPath out;
  // With the winding rule, overlapping parts that run the same way stay filled; Qt's default
  // odd-even rule would cut holes where they cross.
  out.setFillRule(Qt::WindingFill);
  for (const auto& e : path.elements()) {
    switch (e.kind) {
      case design::PathElement::Kind::move: out.moveTo(e.points[0].x, e.points[0].y); break;
      case design::PathElement::Kind::line: out.lineTo(e.points[0].x, e.points[0].y); break;
      case design::PathElement::Kind::quad:
        out.quadTo(e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y);
        break;
      case design::PathElement::Kind::cubic:
        out.cubicTo(e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x, e.points[2].y);
        break;
      case design::PathElement::Kind::arc:
        if (e.sweepAngle != 0) {
          // arcTo wants the square around the whole circle: centre (50, 50) with radius 10 gives
          // the square at (40, 40), 20 wide. It also joins the current point to the arc's start
          // with a line.
          out.arcTo(QRectF(e.center.x - e.radius, e.center.y - e.radius, 2 * e.radius, 2 * e.radius), e.startAngle,
                    e.sweepAngle);
        } else {
          // An arc without a sweep adds only a line to its point, so the outline still passes
          // through it.
          out.lineTo(e.points[0].x, e.points[0].y);
        }
        break;
      case design::PathElement::Kind::close: out.closeSubpath(); break;
    }
  }
  return out;
}

// ---- ZuduviFigure

ZuduviFigure::ZuduviFigure(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &ZuduviFigure::changed, this, [this] { update(); });
  connect(this, &ZuduviFigure::moodChanged, this, [this] { update(); });
}

// The old mood is kept only when there is something on screen to fade from. Before completion or
// while not shown, `previous_` is emptied and the new mood paints at full opacity at once.
// `moodReplaced` comes last, when both moods are already in place.
void ZuduviFigure::setMood(const QString& mood) {
  if (mood == mood_) return;
  bool fades = isComponentComplete() && shown_;
  previous_ = fades ? mood_ : QString();
  mood_ = mood;
  Q_EMIT moodChanged();
  if (fades) Q_EMIT moodReplaced();
}

// Room around the figure for its motion; a still figure has none. paintMood shifts by the same
// amount, so the body starts inside this margin.
double ZuduviFigure::margin() const { return moving_ ? design::zuduviMargin(size_) : 0; }

// The mood before stays under the new one while it fades in: the bodies share their outline, so
// the new one covers the old as it grows opaque.
void ZuduviFigure::paint(QPainter* painter) {
  using namespace design;
  // A mood name that is not known paints as idle.
  auto moodOf = [](const QString& raw) { return zuduviMoodFromRaw(raw.toStdString()).value_or(ZuduviMood::idle); };
  double fade = std::clamp(fade_, 0.0, 1.0);
  // At a fade of 0.25 the old mood is painted fully opaque and the new one over it at a quarter
  // opacity; at 1 the old one is skipped.
  if (fade < 1 && !previous_.isEmpty()) {
    // paintMood leaves the painter shifted, so the state is put back here; otherwise the new mood
    // would be drawn offset from the old one.
    painter->save();
    paintMood(painter, moodOf(previous_));
    painter->restore();
  }
  painter->setOpacity(previous_.isEmpty() ? 1.0 : fade);
  paintMood(painter, moodOf(mood_));
}

// Paints one mood from back to front: body, band, highlight, face. The shift made at the start is
// not undone here, so a caller that paints again must save and restore around the call.
void ZuduviFigure::paintMood(QPainter* painter, design::ZuduviMood mood) {
  using namespace design;
  double p = margin();
  // One hundredth of the size, so the drawing scales: at size 50 it is 0.5, and the highlight's
  // centre at (41, 28) units lands on (20.5, 14).
  double u = size_ / 100;
  ZuduviPose pose = moving_ ? zuduviPose(size_, moodMotion(mood), time_) : ZuduviPose{};
  painter->setRenderHint(QPainter::Antialiasing);
  painter->translate(p, p + pose.floatY);
  Rect frame{0, 0, size_, size_};
  QPointF centre(size_ / 2, size_ / 2);

  // Body: the gradient inside the outline; only the outline turns.
  QPainterPath body = toPainterPath(zuduviBodyPath(frame));
  if (pose.turn != 0) {
    // Turns about the centre instead of the corner. QTransform applies the last call first: the
    // centre goes to the origin, the outline turns, then it moves back.
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotateRadians(pose.turn);
    turn.translate(-centre.x(), -centre.y());
    body = turn.map(body);
  }
  MoodColors colours = moodColors(mood);
  QLinearGradient gradient(QPointF(0.18 * size_, 0.08 * size_), QPointF(0.82 * size_, 0.94 * size_));
  gradient.setColorAt(0, toQColor(colours.light));
  gradient.setColorAt(1, toQColor(colours.dark));
  painter->fillPath(body, gradient);

  // The sweeping band while thinking.
  if (pose.shimmer) {
    // The clip is set before the band moves and tilts, so it stays on the body. The restore lifts
    // it again; the highlight and the face must not inherit the clip or the tilt.
    painter->save();
    painter->setClipPath(body);
    painter->translate(pose.bandX, 0.5 * size_);
    painter->rotate(18);
    double w = 0.55 * size_;
    QLinearGradient band(QPointF(-w / 2, 0), QPointF(w / 2, 0));
    band.setColorAt(0, QColor(255, 255, 255, 0));
    band.setColorAt(0.5, QColor(255, 255, 255, 128));
    band.setColorAt(1, QColor(255, 255, 255, 0));
    painter->fillRect(QRectF(-w / 2, -size_ / 2, w, size_), band);
    painter->restore();
  }

  // Highlight.
  if (zuduviHasHighlight(size_)) {
    painter->save();
    painter->translate(41 * u, 28 * u);
    painter->rotate(-20);
    // The glow is a circle of 10 units but the ellipse is only 5.5 high, so at its top edge the
    // white still has about 0.55 × (1 − 0.55) ≈ 0.25 opacity, while at its left and right ends it
    // fades to nothing.
    QRadialGradient glow(QPointF(0, 0), 10 * u);
    glow.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.55f));
    glow.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    QPainterPath ellipse;
    ellipse.addEllipse(QPointF(0, 0), 10 * u, 5.5 * u);
    painter->fillPath(ellipse, glow);
    painter->restore();
  }

  // Face.
  painter->save();
  // While moving, the sideways look comes from the pose and only the concerned face sits lower, by
  // 2.5 at size 100. A still figure has no pose to speak for it, so the mood's own fixed offset is
  // used.
  Point offset = moving_ ? Point{0, mood == ZuduviMood::concerned ? 2.5 * u : 0} : zuduviFaceOffset(mood, size_);
  painter->translate(offset.x + pose.glanceX, offset.y);
  double k = zuduviFaceScale(size_);
  // Scales the face about the point at 50% and 48% of the size, which therefore stays put whatever
  // the factor.
  painter->translate(0.5 * size_, 0.48 * size_);
  painter->scale(k, k);
  painter->translate(-0.5 * size_, -0.48 * size_);
  QColor ink = toQColor(kZuduviInk);
  // The happy face is a stroked line and takes no blink; the other moods fill their eyes.
  if (mood == ZuduviMood::happy) {
    QPen pen(ink, 4.5 * u, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    painter->strokePath(toPainterPath(zuduviSmilePath(frame)), pen);
  } else {
    // The blink squeezes the eyes towards the height 0.485 of the size: at a scale of 0.5, an edge
    // at 0.445 moves to 0.465. Without the two shifts they would slide up towards the top edge.
    painter->translate(0, 0.485 * size_);
    painter->scale(1, pose.blinkScaleY);
    painter->translate(0, -0.485 * size_);
    painter->fillPath(toPainterPath(zuduviEyesPath(frame, zuduviEyeTilt(mood))), ink);
  }
  painter->restore();
}

// ---- ListSheetLook

void ListSheetLook::setMeasuredContentHeight(double measured) {
  if (lazy()) return;
  if (auto next = design::listSheetStoredContentHeight(stored_, measured, headerHeight_, maxHeight_)) {
    stored_ = *next;
    Q_EMIT changed();
  }
}

void ListSheetLook::measureLazy(double measured) {
  if (!lazy()) return;
  if (auto next = design::listSheetStoredContentHeight(stored_, measured, headerHeight_, maxHeight_)) {
    stored_ = *next;
    Q_EMIT changed();
  }
}

// Tells "no height yet" apart from a height of zero, which listHeight alone cannot, as it gives 0
// for both.
bool ListSheetLook::hasListHeight() const {
  return design::listSheetListHeight(stored_, headerHeight_, maxHeight_).has_value();
}

double ListSheetLook::listHeight() const {
  return design::listSheetListHeight(stored_, headerHeight_, maxHeight_).value_or(0);
}

// ---- MinuteClock

MinuteClockBinding::MinuteClockBinding(QObject* parent) : QObject(parent) {}

// Follows the environment of the new item. The old environment is disconnected first, so its
// changes no longer reach sync.
void MinuteClockBinding::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (env_) disconnect(env_, nullptr, this, nullptr);
  item_ = item;
  env_ = DesignEnvironmentAttached::of(item);
  if (env_) connect(env_, &DesignEnvironmentAttached::changed, this, &MinuteClockBinding::sync);
  Q_EMIT itemChanged();
  sync();
}

void MinuteClockBinding::sync() {
  if (!env_) return;
  // Made once, on the first sync that has an environment, and kept when the item changes; later
  // syncs only feed it new settings.
  if (!clock_) {
    clock_ = std::make_unique<design::MinuteClock>(DesignContext::current().clock());
    minute_ = clock_->minute().observe([this](const auto&) { publish(); });
  }
  clock_->setOnScreen(env_->onScreen());
  QVariant now = env_->now();
  // A set `now` pins the clock to that moment; an undefined or null one clears the pin again.
  if (now.isValid() && !now.isNull()) {
    auto ms = now.toDateTime().toMSecsSinceEpoch();
    clock_->setFixedNow(design::TimePoint(std::chrono::milliseconds(ms)));
  } else {
    clock_->setFixedNow(std::nullopt);
  }
  publish();
}

void MinuteClockBinding::publish() {
  if (!env_ || !clock_) return;
  auto minute = clock_->minute().get();
  // Stays an invalid variant while the clock has no minute, and is handed on as that.
  QVariant value;
  if (minute) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(minute->time_since_epoch()).count();
    value = QDateTime::fromMSecsSinceEpoch(ms);
  }
  // Written only when it differs: should the write make the environment report a change, sync and
  // publish run again and the comparison ends the round.
  if (env_->minute() != value) env_->setMinute(value);
}

// ---- EscapeHandler

void EscapeHandler::componentComplete() {
  // The handler joins the escape stack once, on completion. Without an environment or a stack it
  // never hears the key.
  auto* env = DesignEnvironmentAttached::of(item_);
  stack_ = env ? env->escapeStack() : nullptr;
  if (!stack_) return;
  QPointer<EscapeHandler> self = this;
  token_ = stack_->push([self] {
    EscapeHandler* handler = self.data();
    // Checked at each press and not when pushed, so a handler stays registered while unfocused,
    // hidden or not live, and declines with false.
    if (!handler || !handler->focused_ || !handler->offered_ || !handler->live()) return false;
    Q_EMIT handler->escaped();
    // A receiver of `escaped` may delete this handler, so the pointer is read again before
    // `consumes_`; a deleted handler answers false.
    handler = self.data();
    return handler ? handler->consumes_ : false;
  });
  Q_EMIT changed();
}

bool EscapeHandler::live() const {
  return item_ && item_->window() && item_->isVisible() && DesignEnvironmentAttached::of(item_)->live();
}

EscapeHandler::~EscapeHandler() {
  // There is a token only if the push took place, so a handler that never registered has nothing
  // to remove.
  if (stack_ && token_) stack_->remove(*token_);
}

// ---- EditorMark

void EditorMark::componentComplete() {
  // QML may set `active` before completion, when the set is not known yet. The flag is kept until
  // then, and apply passes it on here.
  complete_ = true;
  auto* env = DesignEnvironmentAttached::of(item_);
  set_ = env ? env->editing() : nullptr;
  apply();
}

void EditorMark::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  apply();
  Q_EMIT changed();
}

void EditorMark::apply() {
  if (complete_ && set_) set_->mark(id_, active_);
}

EditorMark::~EditorMark() {
  // Takes the mark back whatever `active_` says; a deleted editor must not go on counting as being
  // edited.
  if (set_) set_->mark(id_, false);
}

// ---- FocusRequest

bool FocusRequest::editableTextHasFocus() {
  QObject* focus = QGuiApplication::focusObject();
  if (!focus) return false;
  const char* name = focus->metaObject()->className();
  bool text = focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit") ||
              qstrcmp(name, "QQuickTextInput") == 0 || qstrcmp(name, "QQuickTextEdit") == 0;
  // A read-only text can hold the focus too, but nobody is typing there, so it does not count.
  return text && !focus->property("readOnly").toBool();
}

void FocusRequest::componentComplete() {
  if (!enabled_ || !item_) return;
  // A hidden item is asked for once it shows: a field hidden until its editing starts holds no
  // keyboard (and reports no focus) while it cannot be seen.
  if (!item_->isVisible()) {
    appear_ = connect(item_, &QQuickItem::visibleChanged, this, [this] {
      if (!item_ || !item_->isVisible()) return;
      // Disconnected before asking, so only the first show asks; hiding and showing the item again
      // does not take the keyboard back.
      QObject::disconnect(appear_);
      ask();
    });
    return;
  }
  ask();
}

namespace {
// Counts the requests still waiting across the whole process. setPending moves it by one only when
// a request's own state turns, so asking twice does not count twice.
int focusAsksPending = 0;
}  // namespace

int FocusRequest::pendingAsks() { return focusAsksPending; }

void FocusRequest::setPending(bool pending) {
  if (pending == pending_) return;
  pending_ = pending;
  focusAsksPending += pending ? 1 : -1;
}

// Asks twice: once posted to the executor, and once 0.3 seconds later in case the first did not
// hold. The request counts as pending until the second has run or the object goes.
void FocusRequest::ask() {
  // The shared flag outlives this object. The posted call cannot be cancelled here, so the flag is
  // how it learns that the request is gone.
  auto alive = alive_;
  QPointer<QQuickItem> item = item_;
  DesignContext::current().executor().post([alive, item] {
    if (*alive && item && item->isVisible()) item->forceActiveFocus();
  });
  setPending(true);
  later_ = DesignContext::current().clock().schedule(fromSeconds(0.3), [this, alive, item, moves = tabMoves()] {
    if (!*alive) return;
    // Cleared before the checks below, so the count drops whichever of them ends the call.
    setPending(false);
    if (!item || item->hasActiveFocus() || !item->isVisible()) return;
    // The keyboard already moved on: inside the item (a Tab from its first stop), by Tab
    // elsewhere, or into a field.
    QQuickWindow* window = item->window();
    if (window && item->isAncestorOf(window->activeFocusItem())) return;
    // The number of Tab moves was taken at the time of asking: if it was 4 then and is 5 now, the
    // user has moved on and keeps the new place.
    if (tabMoves() != moves) return;
    if (editableTextHasFocus()) return;
    item->forceActiveFocus();
  });
}

FocusRequest::~FocusRequest() {
  *alive_ = false;
  later_.cancel();
  // A request deleted while waiting takes itself out of the count, which would otherwise never
  // return to zero.
  setPending(false);
}

// ---- BlurTracker, ArrowSteps, SubmitKeys

void BlurTrackerObject::setFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  Q_EMIT focusedChanged();
  if (tracker_.focusChanged(focused)) Q_EMIT blurred();
}

void ArrowSteps::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (item_) item_->removeEventFilter(this);
  item_ = item;
  if (item_) item_->installEventFilter(this);
  Q_EMIT changed();
}

bool ArrowSteps::eventFilter(QObject* watched, QEvent* event) {
  if (watched != item_ || event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  int step = key->key() == Qt::Key_Left ? -1 : key->key() == Qt::Key_Right ? 1 : 0;
  if (step == 0) return false;
  // A negative index means nothing is chosen yet. The count is held at zero or above, because a
  // negative one would turn into a huge number as size_t.
  const auto current = current_ < 0 ? std::nullopt : std::optional<std::size_t>(current_);
  const auto next = design::choiceStep(current, static_cast<std::size_t>(std::max(count_, 0)), step);
  // With no segment to step to, the key is not used up and travels on.
  if (!next) return false;
  choose(static_cast<int>(*next));
  return true;
}

// While the focus is in the choice it goes to the new segment before the choice changes: it never
// falls back to the scope around the choice between the two segments' changes (a layer's scope
// would hand it to its first control).
void ArrowSteps::choose(int index) {
  if (index == current_ || index < 0 || index >= count_) return;
  QQuickWindow* window = item_ ? item_->window() : nullptr;
  if (window && item_->isAncestorOf(window->activeFocusItem())) {
    const auto segments = shownButtonsIn(item_);
    // The bound covers fewer shown buttons than `count_`: with two buttons and index 2 no focus
    // moves, yet the step is still reported.
    if (index < static_cast<int>(segments.size())) segments[index]->forceActiveFocus(Qt::OtherFocusReason);
  }
  // Only `chosen_` is set, before the signal so that receivers can read it; `current_` is left for
  // the owner to change.
  chosen_ = index;
  Q_EMIT stepped();
}

void MenuKeys::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (item_) item_->removeEventFilter(this);
  item_ = item;
  if (item_) item_->installEventFilter(this);
  Q_EMIT changed();
}

std::vector<QQuickItem*> MenuKeys::entries() const { return shownButtonsIn(item_); }

// Walks the tree depth first with its own stack. Children are pushed in reverse so the first is
// popped first: a button A, a row holding B and C, then D gives A, B, C, D. A hidden or disabled
// item drops out with all it holds, and a button is not searched inside. A null item gives an
// empty list.
std::vector<QQuickItem*> shownButtonsIn(QQuickItem* item) {
  std::vector<QQuickItem*> out;
  if (!item) return out;
  // In order, also inside the rows that wrap them (a menu's entry beside its divider).
  const auto top = item->childItems();
  std::vector<QQuickItem*> pending(top.rbegin(), top.rend());
  while (!pending.empty()) {
    QQuickItem* next = pending.back();
    pending.pop_back();
    if (!next->isVisible() || !next->isEnabled()) continue;
    if (next->inherits("QQuickAbstractButton")) {
      out.push_back(next);
      continue;
    }
    const auto kids = next->childItems();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) pending.push_back(*it);
  }
  return out;
}

void MenuKeys::enter() {
  const auto all = entries();
  if (all.empty()) return;
  // Starts on the entry marked as checked, so a menu of choices opens at the present one; without
  // a mark it starts on the first.
  const auto marked = std::find_if(all.begin(), all.end(), [](QQuickItem* e) { return e->property("spokenChecked").toBool(); });
  (marked == all.end() ? all.front() : *marked)->forceActiveFocus(Qt::OtherFocusReason);
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != item_ || event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const int delta = key->key() == Qt::Key_Up ? -1 : key->key() == Qt::Key_Down ? 1 : 0;
  // Arrow keys may carry the keypad modifier, so that one is ignored; with Shift, Ctrl or Alt the
  // key is left to others.
  if (delta == 0 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  const auto all = entries();
  if (all.empty()) return false;
  const auto at = std::find_if(all.begin(), all.end(), [](QQuickItem* e) { return e->hasActiveFocus(); });
  std::optional<std::size_t> from;
  if (at != all.end()) from = static_cast<std::size_t>(at - all.begin());
  // With no entry focused, Down goes to the first and Up to the last: index 4 of five entries.
  const auto next = from ? design::choiceStep(from, all.size(), delta) : std::optional<std::size_t>(delta > 0 ? 0 : all.size() - 1);
  if (!next) return false;
  // Qt Quick Controls show the keyboard focus mark for a Tab reason, so the entry reached by arrow
  // is seen.
  all[*next]->forceActiveFocus(Qt::TabFocusReason);
  return true;
}

void SubmitKeys::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (item_) item_->removeEventFilter(this);
  item_ = item;
  if (item_) item_->installEventFilter(this);
  Q_EMIT changed();
}

bool SubmitKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != item_ || event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
    // Shift+Tab can arrive as Backtab or as Tab with Shift held; both go backwards. The key is
    // used up either way, so the editor never inserts a tab.
    const bool back = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
    moveFocusOn(item_, !back);
    return true;
  }
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
  switch (design::returnKeyAction(multiline_, ctrl, offersSubmit_)) {
    case design::ReturnKey::submit: Q_EMIT submitted(); return true;
    // False lets the editor handle the key itself, which inserts the line break.
    case design::ReturnKey::insertLineBreak: return false;
    // With nothing to do, a single-line field swallows the key, while a multi-line one passes it
    // on.
    case design::ReturnKey::none: return multiline_ ? false : true;
  }
  return false;
}

// ---- TextLineSpacing

void TextLineSpacing::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (document_) disconnect(document_, nullptr, this, nullptr);
  item_ = item;
  document_ = nullptr;
  // An item without a `textDocument`, or no item at all, gives null here, and apply then does
  // nothing.
  auto* quick = item ? item->property("textDocument").value<QQuickTextDocument*>() : nullptr;
  if (quick) document_ = quick->textDocument();
  if (document_) connect(document_, &QTextDocument::contentsChanged, this, &TextLineSpacing::apply);
  Q_EMIT changed();
  apply();
}

void TextLineSpacing::setExtra(qreal extra) {
  if (extra == extra_) return;
  extra_ = extra;
  Q_EMIT changed();
  apply();
}

// Every block takes the spacing; setting it changes the document, which calls here again.
void TextLineSpacing::apply() {
  if (!document_ || applying_) return;
  // Each setBlockFormat emits contentsChanged, which calls apply again in the middle of the loop;
  // the flag makes those inner calls return.
  applying_ = true;
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    // Blocks that already have the spacing are left untouched, so after an edit only new or
    // changed blocks are written.
    if (format.lineHeightType() == QTextBlockFormat::LineDistanceHeight && format.lineHeight() == extra_) continue;
    format.setLineHeight(extra_, QTextBlockFormat::LineDistanceHeight);
    QTextCursor cursor(block);
    cursor.setBlockFormat(format);
  }
  applying_ = false;
}

// ---- DigitText

namespace {

// Just the ten digits that measure sizes the cell for; QChar::isDigit would also accept digits of
// other scripts, which may be wider.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

DigitText::DigitText(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  measure();
}

void DigitText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  measure();
}

void DigitText::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  measure();
}

void DigitText::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
  Q_EMIT changed();
}

void DigitText::setTrailing(bool on) {
  if (on == trailing_) return;
  trailing_ = on;
  update();
  Q_EMIT changed();
}

void DigitText::geometryChange(const QRectF& now, const QRectF& before) {
  QQuickPaintedItem::geometryChange(now, before);
  // The width decides where trailing text starts and whether the line is cut, so its change is
  // announced; the height plays no part.
  if (now.width() != before.width()) Q_EMIT changed();
}

// Gives each digit a cell as wide as the font's widest digit, so a changing number keeps its
// width. With cells of 8 and a colon of 3, "10:45" is 4 × 8 + 3 = 35 wide. Other characters are
// measured in runs, which keeps their kerning.
void DigitText::measure() {
  const QFontMetricsF metrics(font_);
  digit_ = 0;
  for (char c = '0'; c <= '9'; ++c) digit_ = std::max(digit_, metrics.horizontalAdvance(QLatin1Char(c)));
  lineWidth_ = 0;
  QString run;
  for (QChar c : text_) {
    if (!isAsciiDigit(c)) {
      run.append(c);
      continue;
    }
    lineWidth_ += metrics.horizontalAdvance(run) + digit_;
    run.clear();
  }
  lineWidth_ += metrics.horizontalAdvance(run);
  // Rounded up, so a line of 34.2 asks for 35 and is not cut for a fraction of a pixel.
  setImplicitWidth(std::ceil(lineWidth_));
  setImplicitHeight(std::ceil(metrics.height()));
  setBaselineOffset(metrics.ascent());
  update();
  Q_EMIT changed();
}

void DigitText::paint(QPainter* painter) {
  const QFontMetricsF metrics(font_);
  painter->setFont(font_);
  painter->setPen(color_);
  painter->setRenderHint(QPainter::TextAntialiasing);
  const double baseline = metrics.ascent();
  if (truncated()) {
    // No room for the cells: the plain line, cut with an ellipsis.
    const QString cut = metrics.elidedText(text_, trailing_ ? Qt::ElideLeft : Qt::ElideRight, width());
    const double x = trailing_ ? width() - metrics.horizontalAdvance(cut) : 0;
    painter->drawText(QPointF(x, baseline), cut);
    return;
  }
  // From here the line is split just as in measure; the two must stay in step, or trailing text
  // would miss the right edge.
  double x = trailing_ ? width() - lineWidth_ : 0;
  QString run;
  auto flush = [&] {
    if (run.isEmpty()) return;
    painter->drawText(QPointF(x, baseline), run);
    x += metrics.horizontalAdvance(run);
    run.clear();
  };
  for (QChar c : text_) {
    if (!isAsciiDigit(c)) {
      run.append(c);
      continue;
    }
    flush();
    const double glyph = metrics.horizontalAdvance(c);
    // Centres the digit in its cell: a glyph 6 wide in a cell of 8 starts 1 further right, and the
    // next cell still begins 8 on.
    painter->drawText(QPointF(x + (digit_ - glyph) / 2, baseline), QString(c));
    x += digit_;
  }
  // Draws what follows the last digit, such as a unit; the loop flushes only when it meets a
  // digit.
  flush();
}

// ---- FadeHold

void finishPendingCreations(QObject* inEngineOf) {
  QQmlEngine* engine = qmlEngine(inEngineOf);
  QQmlIncubationController* controller = engine ? engine->incubationController() : nullptr;
  if (!controller || controller->incubatingObjectCount() == 0) return;
  std::atomic<bool> going{true};
  controller->incubateWhile(&going);
}

void FadeHold::setShown(bool on) {
  if (on == shown_) return;
  shown_ = on;
  // Runs before the signal, so whoever reads the state on `changed` already finds it present when
  // it has just been shown.
  follow();
  Q_EMIT changed();
}

void FadeHold::setFading(bool on) {
  if (on == fading_) return;
  fading_ = on;
  follow();
  Q_EMIT changed();
}

// Present turns on at once but off only a turn of the event loop later. If `shown` drops and
// `fading` rises within the same turn, the late check sees the fade and the content stays until it
// ends.
void FadeHold::follow() {
  if (shown_ || fading_) {
    present_ = true;
    return;
  }
  if (!present_ || posted_) return;
  // One check at a time is enough, as it reads the state of the moment it runs.
  posted_ = true;
  QTimer::singleShot(0, this, [this] {
    posted_ = false;
    if (shown_ || fading_ || !present_) return;
    // Creations under way are completed first, so whoever reacts to the content going meets no
    // half-made objects.
    finishPendingCreations(this);
    present_ = false;
    Q_EMIT changed();
  });
}

}  // namespace vorn::ui
