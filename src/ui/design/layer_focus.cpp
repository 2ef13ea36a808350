#include "ui/design/layer_focus.h"

#include <QAccessible>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"
#include "ui/design/kit_accessible.h"
#include "ui/design/tab_chain.h"

namespace vorn::ui {

namespace {

int layerDecisionsPosted = 0;
quint64 keyboardReturns = 0;
// The most controls kept at once: more than layers and pages ever lie over one another.
constexpr std::size_t layerKeptAtMost = 16;

bool editableField(const QQuickItem* item) {
  return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) && !item->property("readOnly").toBool();
}

// Popups lie in the window's overlay and place their own keyboard.
bool inPopupLayer(const QQuickItem* item) {
  for (const QQuickItem* up = item; up; up = up->parentItem())
    if (up->inherits("QQuickOverlay")) return true;
  return false;
}

// The live rules, one for each window's layer host.
std::vector<LayerFocus*>& liveRules() {
  static std::vector<LayerFocus*> rules;
  return rules;
}

}  // namespace

LayerFocusAttached::LayerFocusAttached(QObject* owner) : QObject(owner), owner_(qobject_cast<QQuickItem*>(owner)) {}

LayerFocusAttached::~LayerFocusAttached() {
  for (const auto& c : watches_) QObject::disconnect(c);
  QObject::disconnect(windowShown_);
}

void LayerFocusAttached::setPassing(bool passing) {
  if (passing == passing_) return;
  passing_ = passing;
  Q_EMIT passingChanged();
}

void LayerFocusAttached::setOpens(bool opens) {
  if (opens == opens_) return;
  opens_ = opens;
  follow();
  Q_EMIT opensChanged();
}

void LayerFocusAttached::follow() {
  for (const auto& c : watches_) QObject::disconnect(c);
  watches_.clear();
  QObject::disconnect(windowShown_);
  shown_ = false;
  if (!opens_ || !owner_) return;
  watches_.push_back(connect(owner_, &QQuickItem::visibleChanged, this, &LayerFocusAttached::look));
  watches_.push_back(connect(owner_, &QQuickItem::windowChanged, this, &LayerFocusAttached::watchWindow));
  watchWindow();
}

void LayerFocusAttached::watchWindow() {
  // A window's content comes into view with its window.
  QObject::disconnect(windowShown_);
  if (QQuickWindow* w = owner_ ? owner_->window() : nullptr)
    windowShown_ = connect(w, &QWindow::visibleChanged, this, &LayerFocusAttached::look);
  look();
}

// On the next turn, once the part is in place (its first stop made and shown).
void LayerFocusAttached::look() { look_.ask(); }

void LayerFocusAttached::lookAtShowing() {
  const bool now = owner_ && owner_->window() && owner_->window()->isVisible() && owner_->isVisible();
  if (now && !shown_) enter();
  shown_ = now;
}

void LayerFocusAttached::enter() {
  QQuickWindow* window = owner_->window();
  QQuickItem* focused = window->activeFocusItem();
  if (focused && owner_->isAncestorOf(focused) && LayerFocus::takesKeys(focused)) return;
  const auto stops = tabStops(owner_);
  const auto first = std::find_if(stops.begin(), stops.end(), [](QQuickItem* stop) { return LayerFocus::takesKeys(stop); });
  if (first == stops.end()) return;
  if (LayerFocus::takesKeys(focused)) LayerFocus::keepOpener(focused);
  (*first)->forceActiveFocus(Qt::OtherFocusReason);
}

LayerFocus::LayerFocus(QObject* parent) : QObject(parent) { liveRules().push_back(this); }

LayerFocus::~LayerFocus() {
  std::erase(liveRules(), this);
  *alive_ = false;
  settled();
  QObject::disconnect(windowChange_);
  QObject::disconnect(focusChange_);
  for (const auto& c : followed_) QObject::disconnect(c);
}

bool LayerFocus::deciding() { return layerDecisionsPosted > 0; }

quint64 LayerFocus::givenBack() { return keyboardReturns; }

bool LayerFocus::onControl(const QQuickItem* focused) { return takesKeys(focused) && accessibleShowing(focused); }

bool LayerFocus::takesKeys(const QQuickItem* focused) {
  if (!focused || !focused->window() || focused == focused->window()->contentItem()) return false;
  if (inPopupLayer(focused)) return true;
  return focused->isVisible() && focused->isEnabled() && (focused->activeFocusOnTab() || editableField(focused));
}

void LayerFocus::letGo(const QQuickItem* from) {
  QQuickWindow* window = from ? from->window() : nullptr;
  if (!window) return;
  for (LayerFocus* rule : liveRules()) {
    if (rule->window_ != window) continue;
    rule->fallsBack_ = true;
    // Still on the control that goes: decided once that has gone.
    if (!takesKeys(window->activeFocusItem())) rule->post();
  }
}

void LayerFocus::keepOpener(QQuickItem* control) {
  QQuickWindow* window = control ? control->window() : nullptr;
  for (LayerFocus* rule : liveRules())
    if (rule->window_ == window) rule->keep(control, true);
}

LayerFocus::Place LayerFocus::placeOf(QQuickItem* control, bool opener) {
  Place place{.control = control, .around = {}, .rect = {}, .row = {}, .index = 0, .opener = opener};
  if (!control) return place;
  // Looked for up to its layer's scope, as the hand-off looks.
  bool looking = true;
  for (QQuickItem* up = control->parentItem(); up; up = up->parentItem()) {
    place.around.emplace_back(up);
    if (qobject_cast<AccessibleScope*>(up)) looking = false;
    if (!looking || place.row) continue;
    const auto stops = tabStops(up);
    if (stops.size() < 2) continue;
    const auto at = std::find(stops.begin(), stops.end(), control);
    if (at == stops.end()) continue;
    place.row = up;
    place.index = static_cast<std::size_t>(at - stops.begin());
  }
  place.rect = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
  return place;
}

void LayerFocus::layersChanged(int count) {
  // A layer opened: the control that held the keyboard opened it, whether or not it has gone
  // inert yet.
  if (count > layers_ && last_) keep(last_);
  // Only a layer that went sends the keyboard to the ask field: one that opened places it on
  // its own first stop (also where a passing part's control went inert under it).
  if (count != layers_) fallsBack_ = count < layers_;
  layers_ = count;
  if (window_ && !takesKeys(window_->activeFocusItem())) post();
}

void LayerFocus::keep(QQuickItem* control, bool opener) {
  // A menu's entry goes with its menu: nothing to give back to.
  if (!control || !control->window() || inPopupLayer(control)) return;
  bool wasOpener = false;
  std::erase_if(kept_, [&](const Place& k) {
    if (k.control == control) wasOpener = k.opener;
    return k.control == control || (!k.control && !k.opener);
  });
  kept_.push_back(placeOf(control, opener || wasOpener));
  if (kept_.size() > layerKeptAtMost) kept_.erase(kept_.begin());
}

void LayerFocus::forget() {
  kept_.clear();
  fallsBack_ = true;
}

void LayerFocus::setItem(QQuickItem* item) {
  if (item == item_) return;
  QObject::disconnect(windowChange_);
  item_ = item;
  if (item_) windowChange_ = connect(item_, &QQuickItem::windowChanged, this, &LayerFocus::watch);
  watch(item_ ? item_->window() : nullptr);
  Q_EMIT itemChanged();
}

void LayerFocus::watch(QQuickWindow* window) {
  QObject::disconnect(focusChange_);
  window_ = window;
  if (window) focusChange_ = connect(window, &QQuickWindow::activeFocusItemChanged, this, &LayerFocus::focusMoved);
}

void LayerFocus::setPosted(bool posted) {
  if (posted == posted_) return;
  posted_ = posted;
  layerDecisionsPosted += posted ? 1 : -1;
}

void LayerFocus::focusMoved() {
  if (!window_ || !window_->isVisible()) return;
  QQuickItem* now = window_->activeFocusItem();
  // The control the keyboard leaves went inert or out of view under it: covered, it is kept.
  if (last_ && last_ != now && !onControl(last_)) keep(last_);
  // It leaves it for a pop-up opened over it (a menu): the pop-up's opener.
  if (last_ && last_ != now && now && inPopupLayer(now) && !inPopupLayer(last_)) keep(last_, true);
  // One coming into view takes keys already.
  if (takesKeys(now)) {
    last_ = now;
    follow(now);
    fallsBack_ = false;
    return;
  }
  // Left on nothing by a control of a part that goes for good: unless it shows again at once,
  // the keyboard falls back.
  if (last_ && inPassingPart(last_)) fallsBack_ = true;
  last_ = nullptr;
  post();
}

void LayerFocus::follow(QQuickItem* control) {
  for (const auto& c : followed_) QObject::disconnect(c);
  followed_.clear();
  lost_ = placeOf(control, false);
  // Hidden under the keyboard, it keeps it (Qt moves the keyboard on only from a disabled
  // control): the rule decides as for one that went.
  followed_.push_back(connect(control, &QQuickItem::visibleChanged, this, [this] {
    if (window_ && lost_.control && lost_.control == window_->activeFocusItem() && !takesKeys(lost_.control)) post();
  }));
}

bool LayerFocus::handOn(const Place& from) {
  const auto named = [](QQuickItem* item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    return face && !face->text(QAccessible::Name).trimmed().isEmpty();
  };
  const auto usable = [&](QQuickItem* item) { return item != from.control && onControl(item) && named(item); };
  // The part of the view it lay in, up to its layer's scope (whose own rule places the keyboard);
  // a part that no longer shows has gone with it.
  std::vector<QQuickItem*> view;
  for (const QPointer<QQuickItem>& up : from.around) {
    if (!up || up->window() != window_) continue;
    if (qobject_cast<AccessibleScope*>(up.data())) break;
    if (accessibleShowing(up)) view.push_back(up);
  }
  // The control around it that takes keys: the card it lay on.
  for (QQuickItem* up : view) {
    if (!usable(up) || !up->activeFocusOnTab()) continue;
    up->forceActiveFocus(Qt::OtherFocusReason);
    return true;
  }
  // Else the stop nearest its place, in the nearest part that has one.
  const QPointF at = from.rect.center();
  for (QQuickItem* up : view) {
    QQuickItem* nearest = nullptr;
    qreal best = 0;
    const auto stops = tabStops(up);
    for (std::size_t i = 0; i < stops.size(); ++i) {
      QQuickItem* stop = stops[i];
      if (!usable(stop)) continue;
      // In its own row, by order; elsewhere by where it lies.
      const QPointF d = stop->mapRectToScene(QRectF(0, 0, stop->width(), stop->height())).center() - at;
      const qreal distance = up == from.row ? std::abs(qreal(i) - qreal(from.index)) : d.x() * d.x() + d.y() * d.y();
      if (!nearest || distance < best) {
        nearest = stop;
        best = distance;
      }
    }
    if (nearest) {
      nearest->forceActiveFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return false;
}

void LayerFocus::post() {
  if (posted_ || !window_ || !window_->isVisible()) return;
  // Decided on the next turn, once the layer or page that went has put what it uncovers in place.
  setPosted(true);
  auto alive = alive_;
  DesignContext::current().executor().post([this, alive] {
    if (*alive) decide(true);
  });
}

void LayerFocus::settled() {
  QObject::disconnect(frames_);
  deadline_.cancel();
  setPosted(false);
}

void LayerFocus::decide(bool patient) {
  if (!window_ || !window_->isVisible()) return settled();
  // A view placed the keyboard meanwhile.
  if (QQuickItem* now = window_->activeFocusItem(); takesKeys(now)) {
    last_ = now;
    return settled();
  }
  for (auto at = kept_.size(); at-- > 0;) {
    QQuickItem* kept = kept_[at].control;
    if (kept && kept->window() != window_) continue;
    if (kept && onControl(kept)) {
      kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(at), kept_.end());
      settled();
      ++keyboardReturns;
      kept->forceActiveFocus(Qt::OtherFocusReason);
      return;
    }
    // Its page is coming back (enabled and live, its fade-in not drawn yet): looked at again
    // each frame until it shows, for a while.
    if (kept && patient && coming(kept) && !inPassingPart(kept)) return waitFor();
    // The opener of a part that went has gone too (or stays hidden): the next control of its view.
    if (kept_[at].opener && !fallsBack_ && handOn(kept_[at])) {
      kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(at), kept_.end());
      settled();
      ++keyboardReturns;
      return;
    }
  }
  settled();
  std::erase_if(kept_, [](const Place& k) { return !k.control; });
  // Only a layer or the conversation that came or went, or a view that let the keyboard go,
  // sends it to the ask field; a view whose control went hands it to a named control of its view.
  if (!std::exchange(fallsBack_, false)) {
    if (!lost_.control || !takesKeys(lost_.control)) (void)handOn(lost_);
    return;
  }
  Q_EMIT fellBack();
}

bool LayerFocus::coming(const QQuickItem* kept) {
  const DesignEnvironmentAttached* environment = DesignEnvironmentAttached::of(const_cast<QQuickItem*>(kept));
  return kept->isEnabled() && (kept->activeFocusOnTab() || editableField(kept)) && (!environment || environment->live());
}

bool LayerFocus::inPassingPart(const QQuickItem* control) {
  for (const QQuickItem* up = control; up; up = up->parentItem()) {
    const auto* attached = qobject_cast<const LayerFocusAttached*>(qmlAttachedPropertiesObject<LayerFocus>(up, false));
    if (attached && attached->passing()) return true;
  }
  return false;
}

void LayerFocus::waitFor() {
  if (frames_) return;
  auto alive = alive_;
  frames_ = connect(window_, &QQuickWindow::afterAnimating, this, [this, alive] {
    QMetaObject::invokeMethod(this, [this, alive] {
      if (*alive && posted_) decide(true);
    }, Qt::QueuedConnection);
  });
  window_->update();
  deadline_ = DesignContext::current().clock().schedule(fromSeconds(1.5), [this, alive] {
    if (*alive && posted_) decide(false);
  });
}

}  // namespace vorn::ui
