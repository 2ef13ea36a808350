#include "ui/design/tab_chain.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>

#include "ui/design/design_environment.h"

namespace vorn::ui {

namespace {

// Transparent, unless it is a part coming into view: that takes keys from the moment its fade-in
// starts (a part fading out is disabled).
bool faded(const QQuickItem* item) {
  if (item->opacity() > 0.01) return false;
  const auto* env = qobject_cast<DesignEnvironmentAttached*>(qmlAttachedPropertiesObject<DesignEnvironment>(item, false));
  return !(env && env->showsItself());
}

bool isStop(const QQuickItem* item) {
  return item->activeFocusOnTab() && item->width() > 0 && item->height() > 0;
}

// Whether `item` takes no keys now: it or an item above it hidden, disabled or faded.
bool inert(const QQuickItem* item) {
  if (!item->isVisible() || !item->isEnabled()) return true;
  for (const QQuickItem* up = item; up; up = up->parentItem())
    if (faded(up)) return true;
  return false;
}

bool isFlickable(const QQuickItem* item) { return item && item->inherits("QQuickFlickable"); }

// A list's or scroll view's rows by their place; other children as declared.
QList<QQuickItem*> readingChildren(const QQuickItem* item) {
  QList<QQuickItem*> kids = item->childItems();
  const QQuickItem* parent = item->parentItem();
  if (isFlickable(parent) && parent->property("contentItem").value<QQuickItem*>() == item) {
    std::stable_sort(kids.begin(), kids.end(), [](const QQuickItem* a, const QQuickItem* b) {
      return a->y() < b->y() || (a->y() == b->y() && a->x() < b->x());
    });
  }
  return kids;
}

// Every item under `item` in reading order, each marked whether it is a stop.
void walk(QQuickItem* item, bool shown, std::vector<std::pair<QQuickItem*, bool>>& out) {
  shown = shown && item->isVisible() && item->isEnabled() && !faded(item);
  out.emplace_back(item, shown && isStop(item));
  for (QQuickItem* child : readingChildren(item)) walk(child, shown, out);
}

// Popups lie in the window's overlay and run their own keys.
bool inOverlay(const QQuickItem* item) {
  for (const QQuickItem* up = item; up; up = up->parentItem())
    if (up->inherits("QQuickOverlay")) return true;
  return false;
}

quint64 moves = 0;

}  // namespace

quint64 tabMoves() { return moves; }

std::vector<QQuickItem*> tabStops(QQuickItem* root) {
  std::vector<std::pair<QQuickItem*, bool>> all;
  if (root) walk(root, true, all);
  std::vector<QQuickItem*> out;
  for (const auto& [item, stop] : all)
    if (stop) out.push_back(item);
  return out;
}

void scrollIntoView(QQuickItem* item) {
  constexpr qreal margin = 8;
  for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
    if (!isFlickable(up)) continue;
    const QRectF r = item->mapRectToItem(up, QRectF(0, 0, item->width(), item->height()));
    const qreal height = up->height();
    if (r.top() >= 0 && r.bottom() <= height) continue;
    const qreal y = up->property("contentY").toReal();
    const qreal top = up->property("originY").toReal() - up->property("topMargin").toReal();
    const qreal bottom = up->property("originY").toReal() + up->property("contentHeight").toReal() +
                         up->property("bottomMargin").toReal() - height;
    qreal wanted = r.top() < 0 || r.height() > height ? y + r.top() - margin : y + r.bottom() - height + margin;
    wanted = std::max(top, std::min(wanted, std::max(top, bottom)));
    up->setProperty("contentY", wanted);
  }
}

void KeptInView::setItem(QQuickItem* item) {
  if (item_ == item) return;
  item_ = item;
  follow();
  Q_EMIT itemChanged();
}

void KeptInView::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  follow();
  Q_EMIT activeChanged();
}

void KeptInView::follow() {
  stop();
  if (!active_ || !item_) return;
  connections_.push_back(connect(item_, &QQuickItem::heightChanged, this, &KeptInView::schedule));
  for (QQuickItem* up = item_->parentItem(); up; up = up->parentItem()) {
    if (!isFlickable(up)) continue;
    // The view grows under the item while it comes in; the user scrolling ends the keeping.
    connections_.push_back(connect(up, SIGNAL(contentHeightChanged()), this, SLOT(schedule())));
    connections_.push_back(connect(up, &QQuickItem::heightChanged, this, &KeptInView::schedule));
    connections_.push_back(connect(up, SIGNAL(movementStarted()), this, SLOT(stop())));
  }
  schedule();
}

void KeptInView::stop() {
  for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
  connections_.clear();
}

// Once the layout of this turn has settled.
void KeptInView::schedule() { place_.ask(); }

void KeptInView::place() {
  if (!active_ || !item_ || connections_.empty()) return;
  // Where the column around it puts it now, not at its last layout.
  for (QQuickItem* up = item_; up; up = up->parentItem()) up->ensurePolished();
  scrollIntoView(item_);
}

bool moveFocusOn(QQuickItem* item, bool forward, QQuickItem* within) {
  if (!item || !item->window()) return false;
  std::vector<std::pair<QQuickItem*, bool>> all;
  walk(item->window()->contentItem(), true, all);
  // The stops after the item (or before it, backwards), then round from the other end; the
  // item need not be a stop itself (a leaving control, a row's inner part).
  auto at = std::find_if(all.begin(), all.end(), [&](const auto& entry) { return entry.first == item; });
  const auto count = static_cast<std::ptrdiff_t>(all.size());
  const std::ptrdiff_t from = at == all.end() ? (forward ? -1 : count) : at - all.begin();
  QQuickItem* next = nullptr;
  const auto round = [&](auto&& takes) {
    for (std::ptrdiff_t step = 1; step <= count && !next; ++step) {
      const std::ptrdiff_t i = ((from + (forward ? step : -step)) % count + count) % count;
      const auto& [candidate, stop] = all[static_cast<std::size_t>(i)];
      if (stop && takes(candidate)) next = candidate;
    }
  };
  if (within) round([&](const QQuickItem* candidate) { return within->isAncestorOf(candidate); });
  // From an item that is no stop (a scope that kept the focus when its row went), forwards
  // goes on past what it holds.
  // One that holds every stop (the window's root, which a layer leaves the focus on when it
  // opens) goes to the first of them.
  for (const bool past : {at != all.end() && !at->second, false}) {
    if (next) break;
    round([&](const QQuickItem* candidate) { return !(past && forward && item->isAncestorOf(candidate)); });
  }
  if (!next || next == item) return false;
  ++moves;
  next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  scrollIntoView(next);
  return true;
}

TabChain::~TabChain() {
  QObject::disconnect(windowChange_);
  QObject::disconnect(focusChange_);
  if (window_) window_->removeEventFilter(this);
}

void TabChain::setItem(QQuickItem* item) {
  if (item == item_) return;
  QObject::disconnect(windowChange_);
  item_ = item;
  if (item_) windowChange_ = connect(item_, &QQuickItem::windowChanged, this, &TabChain::watch);
  watch(item_ ? item_->window() : nullptr);
  Q_EMIT itemChanged();
}

void TabChain::watch(QQuickWindow* window) {
  if (window == window_) return;
  if (window_) window_->removeEventFilter(this);
  QObject::disconnect(focusChange_);
  window_ = window;
  place_.clear();
  if (!window_) return;
  window_->installEventFilter(this);
  focusChange_ = connect(window_, &QQuickWindow::activeFocusItemChanged, this, &TabChain::focusMoved);
  focusMoved();
}

void TabChain::focusMoved() {
  QQuickItem* focused = window_ ? window_->activeFocusItem() : nullptr;
  // A focus that falls back to a scope that was around the place (the place went inert, or went)
  // keeps the place.
  if (focused && place_.size() > 1 && std::find(place_.begin() + 1, place_.end(), focused) != place_.end()) return;
  place_.clear();
  for (QQuickItem* up = focused; up; up = up->parentItem()) place_.emplace_back(up);
}

// Where the chain goes on from when the focus rests on `focused`: the place, or the nearest item
// above it still inside `focused`, if that is inert (its page fades out, or has gone).
QQuickItem* TabChain::fallenFrom(QQuickItem* focused) const {
  for (const auto& up : place_) {
    if (!up) continue;
    if (up == focused) return nullptr;
    if (focused->isAncestorOf(up)) return inert(up) ? up.data() : nullptr;
  }
  return nullptr;
}

bool TabChain::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  if (mods & (Qt::AltModifier | Qt::MetaModifier)) return false;
  QQuickItem* focused = window_->activeFocusItem();
  if (!focused || inOverlay(focused)) return false;
  const bool control = mods.testFlag(Qt::ControlModifier);
  if (!control && focused->property("takesTab").toBool()) return false;
  const bool back = key->key() == Qt::Key_Backtab || mods.testFlag(Qt::ShiftModifier);
  // The focus fell back from the place to a scope around it: on from the place, inside the scope.
  if (QQuickItem* place = fallenFrom(focused))
    moveFocusOn(place, !back, focused);
  else
    moveFocusOn(focused, !back);
  return true;
}

}  // namespace vorn::ui
