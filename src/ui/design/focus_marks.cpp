/*
 * Turns a window's key and pointer input into the visibility of focus rings. An event filter on
 * the window feeds its WindowFocusMarks, whose changed signal makes the FocusMarkAttached of an
 * item in that window recompute its two flags. FocusRingLook relays those flags, together with the
 * item's enabled state, to whatever draws the ring. The filters here only observe: they pass
 * events on to QObject::eventFilter and consume none.
 */
#include "ui/design/focus_marks.h"

#include <QFocusEvent>

#include "ui/design/design_context.h"

namespace vorn::ui {

// ---- WindowFocusMarks

WindowFocusMarks::WindowFocusMarks(QQuickWindow* window) : QObject(window) { window->installEventFilter(this); }

// The marks object is a direct child of the window, so later calls find the same one and it is
// destroyed with the window.
WindowFocusMarks* WindowFocusMarks::of(QQuickWindow* window) {
  if (!window) return nullptr;
  if (auto* marks = window->findChild<WindowFocusMarks*>(QString(), Qt::FindDirectChildrenOnly)) return marks;
  return new WindowFocusMarks(window);
}

void WindowFocusMarks::saw(design::FocusInput input) {
  if (marks_.saw(input)) Q_EMIT changed();
}

// The window takes every key and pointer press before its items do: a press hides the marks
// before the focus it gives arrives.
bool WindowFocusMarks::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: saw(design::FocusInput::key); break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress: saw(design::FocusInput::pointerPress); break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

// ---- FocusMarkAttached

FocusMarkAttached::FocusMarkAttached(QObject* object) : QObject(object), item_(qobject_cast<QQuickItem*>(object)) {
  if (!item_) return;
  item_->installEventFilter(this);
  connect(item_, &QQuickItem::activeFocusChanged, this, &FocusMarkAttached::update);
  connect(item_, &QQuickItem::windowChanged, this, &FocusMarkAttached::follow);
  // windowChanged reports only later moves, so the window the item is already in has to be picked
  // up here.
  follow(item_->window());
}

FocusMarkAttached* FocusMarkAttached::of(QQuickItem* item) {
  if (!item) return nullptr;
  return qobject_cast<FocusMarkAttached*>(qmlAttachedPropertiesObject<FocusMark>(item, true));
}

// Runs again whenever the item changes window. The old connections go first, or the former window
// would keep triggering updates. A null window leaves marks_ null, and the closing update then
// clears both flags.
void FocusMarkAttached::follow(QQuickWindow* window) {
  if (marks_) disconnect(marks_, nullptr, this, nullptr);
  if (window_) disconnect(window_, nullptr, this, nullptr);
  window_ = window;
  marks_ = WindowFocusMarks::of(window);
  if (marks_) connect(marks_, &WindowFocusMarks::changed, this, &FocusMarkAttached::update);
  if (window_) connect(window_, &QQuickWindow::activeFocusItemChanged, this, &FocusMarkAttached::update);
  update();
}

// Focus that Tab or a shortcut gave shows, even where no key reached the window (a test, a
// screen reader's focus action acting as Tab).
bool FocusMarkAttached::eventFilter(QObject* watched, QEvent* event) {
  if (watched == item_ && event->type() == QEvent::FocusIn && marks_) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
      marks_->saw(design::FocusInput::keyboardFocus);
    }
  }
  return QObject::eventFilter(watched, event);
}

void FocusMarkAttached::update() {
  const bool marks = item_ && marks_ && marks_->shown();
  const bool shown = marks && item_->hasActiveFocus();
  // isAncestorOf is false for the item itself, hence the "shown ||". With the focus on a child,
  // shown is false and within is true.
  const bool within = shown || (marks && window_ && item_->isAncestorOf(window_->activeFocusItem()));
  if (shown == shown_ && within == shownWithin_) return;
  shown_ = shown;
  shownWithin_ = within;
  Q_EMIT shownChanged();
}

// ---- FocusRingLook

void FocusRingLook::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (item_) disconnect(item_, nullptr, this, nullptr);
  if (mark_) disconnect(mark_, nullptr, this, nullptr);
  item_ = item;
  mark_ = FocusMarkAttached::of(item);
  if (item_) connect(item_, &QQuickItem::enabledChanged, this, &FocusRingLook::changed);
  if (mark_) connect(mark_, &FocusMarkAttached::shownChanged, this, &FocusRingLook::changed);
  Q_EMIT changed();
}

// Without an item both enabled and focused are false. Disabling the item changes the answer
// without any focus change, which is why setItem also connects enabledChanged.
bool FocusRingLook::shown() const {
  design::ControlState s;
  s.enabled = item_ && item_->isEnabled();
  s.focused = mark_ && (within_ ? mark_->shownWithin() : mark_->shown());
  return design::focusRingLook(s).shown;
}

QColor FocusRingLook::color() const { return toQColor(design::FocusRingLook{}.color); }

}  // namespace vorn::ui
