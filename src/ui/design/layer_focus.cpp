#include "ui/design/layer_focus.h"

#include <QQuickWindow>
#include <QtQml/qqml.h>

#include <algorithm>
#include <utility>

#include "ui/design/design_context.h"
#include "ui/design/design_environment.h"
#include "ui/design/kit_accessible.h"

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

void LayerFocusAttached::setPassing(bool passing) {
  if (passing == passing_) return;
  passing_ = passing;
  Q_EMIT passingChanged();
}

LayerFocus::LayerFocus(QObject* parent) : QObject(parent) { liveRules().push_back(this); }

LayerFocus::~LayerFocus() {
  std::erase(liveRules(), this);
  *alive_ = false;
  settled();
  QObject::disconnect(windowChange_);
  QObject::disconnect(focusChange_);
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

void LayerFocus::keep(QQuickItem* control) {
  std::erase_if(kept_, [&](const QPointer<QQuickItem>& k) { return !k || k == control; });
  kept_.emplace_back(control);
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
  // One coming into view takes keys already.
  if (takesKeys(now)) {
    last_ = now;
    fallsBack_ = false;
    return;
  }
  // Left on nothing by a control of a part that goes for good: unless it shows again at once,
  // the keyboard falls back.
  if (last_ && inPassingPart(last_)) fallsBack_ = true;
  last_ = nullptr;
  post();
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
    QQuickItem* kept = kept_[at];
    if (!kept || kept->window() != window_) continue;
    if (onControl(kept)) {
      kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(at), kept_.end());
      settled();
      ++keyboardReturns;
      kept->forceActiveFocus(Qt::OtherFocusReason);
      return;
    }
    // Its page is coming back (enabled and live, its fade-in not drawn yet): looked at again
    // each frame until it shows, for a while.
    if (patient && coming(kept) && !inPassingPart(kept)) return waitFor();
  }
  settled();
  std::erase_if(kept_, [](const QPointer<QQuickItem>& k) { return !k; });
  // Only a layer or the conversation that came or went, or a view that let the keyboard go,
  // sends it to the ask field; a view whose control went leaves it to its own rule first.
  if (!std::exchange(fallsBack_, false)) return;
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
