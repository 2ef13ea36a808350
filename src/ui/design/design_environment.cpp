#include "ui/design/design_environment.h"

#include <vector>

#include "design/color.h"
#include "ui/design/avatar_photos.h"
#include "ui/design/design_context.h"
#include "ui/design/tooltips.h"

namespace vorn::ui {

DesignEnvironmentAttached::DesignEnvironmentAttached(QObject* owner)
    : QObject(owner), item_(qobject_cast<QQuickItem*>(owner)) {
  resolveParent();
  adoptDescendants(item_);
  appearance_ = DesignContext::current().appearance().changed().connect(
      [this](const design::AppearanceSettings&) { Q_EMIT changed(); });
}

DesignEnvironmentAttached::~DesignEnvironmentAttached() {
  for (auto& c : watches_) disconnect(c);
}

DesignEnvironmentAttached* DesignEnvironmentAttached::of(QObject* item) {
  if (!item) return nullptr;
  return qobject_cast<DesignEnvironmentAttached*>(qmlAttachedPropertiesObject<DesignEnvironment>(item, true));
}

bool DesignEnvironmentAttached::isAbove(const DesignEnvironmentAttached* other) const {
  // True when this environment's item lies below `other`'s (so this one is nearer).
  if (!other) return true;
  for (QQuickItem* up = item_ ? item_->parentItem() : nullptr; up; up = up->parentItem()) {
    if (up == other->item_) return true;
  }
  return false;
}

void DesignEnvironmentAttached::adoptDescendants(QQuickItem* item) {
  if (!item) return;
  for (QQuickItem* child : item->childItems()) {
    auto* env = qobject_cast<DesignEnvironmentAttached*>(qmlAttachedPropertiesObject<DesignEnvironment>(child, false));
    if (env) {
      if (isAbove(env->parent_)) env->setParentEnvironment(this);
      continue;
    }
    adoptDescendants(child);
  }
}

void DesignEnvironmentAttached::setParentEnvironment(DesignEnvironmentAttached* found) {
  if (found == parent_) return;
  if (parent_) disconnect(parent_, nullptr, this, nullptr);
  parent_ = found;
  if (parent_) connect(parent_, &DesignEnvironmentAttached::changed, this, &DesignEnvironmentAttached::changed);
  Q_EMIT changed();
}

void DesignEnvironmentAttached::resolveParent() {
  for (auto& c : watches_) disconnect(c);
  watches_.clear();
  DesignEnvironmentAttached* found = nullptr;
  QQuickItem* current = item_;
  while (current) {
    watches_.push_back(connect(current, &QQuickItem::parentChanged, this, [this] {
      resolveParent();
      Q_EMIT changed();
    }));
    QQuickItem* up = current->parentItem();
    if (!up) break;
    if (auto* env = qobject_cast<DesignEnvironmentAttached*>(qmlAttachedPropertiesObject<DesignEnvironment>(up, false))) {
      found = env;
      break;
    }
    current = up;
  }
  setParentEnvironment(found);
}

const DesignEnvironmentAttached* DesignEnvironmentAttached::source(Field field) const {
  const DesignEnvironmentAttached* env = this;
  while (env) {
    if (env->local_.set[field]) return env;
    env = env->parent_;
  }
  return nullptr;
}

void DesignEnvironmentAttached::mark(Field field) {
  local_.set[field] = true;
  Q_EMIT changed();
}

QVariant DesignEnvironmentAttached::reduceMotionOverride() const {
  auto* s = source(fOverride);
  return s ? s->local_.reduceMotionOverride : QVariant();
}
void DesignEnvironmentAttached::setReduceMotionOverride(const QVariant& value) {
  local_.reduceMotionOverride = value.isValid() && !value.isNull() ? QVariant(value.toBool()) : QVariant();
  mark(fOverride);
}

bool DesignEnvironmentAttached::forceHover() const {
  auto* s = source(fForceHover);
  return s && s->local_.forceHover;
}
void DesignEnvironmentAttached::setForceHover(bool value) {
  local_.forceHover = value;
  mark(fForceHover);
}

bool DesignEnvironmentAttached::backdrop() const {
  // As for shown: a part set back sets back everything in it, whatever a part inside says.
  for (const DesignEnvironmentAttached* env = this; env; env = env->parent_) {
    if (env->local_.set[fBackdrop] && env->local_.backdrop) return true;
  }
  return false;
}
void DesignEnvironmentAttached::setBackdrop(bool value) {
  if (local_.set[fBackdrop] && local_.backdrop == value) return;
  local_.backdrop = value;
  mark(fBackdrop);
}

QString DesignEnvironmentAttached::glassMode() const {
  return QString::fromUtf8(design::rawValue(glassModeValue()).data());
}
design::GlassMode DesignEnvironmentAttached::glassModeValue() const {
  auto* s = source(fGlass);
  if (!s) return design::GlassMode::automatic;
  return design::glassModeFromRaw(s->local_.glassMode.toStdString()).value_or(design::GlassMode::automatic);
}
void DesignEnvironmentAttached::setGlassMode(const QString& value) {
  local_.glassMode = value;
  mark(fGlass);
}

QColor DesignEnvironmentAttached::ground() const {
  std::vector<const DesignEnvironmentAttached*> chain;
  for (const DesignEnvironmentAttached* env = this; env; env = env->parent_) chain.push_back(env);
  design::Rgba stacked = design::VornColor::clear;
  for (auto env = chain.rbegin(); env != chain.rend(); ++env) {
    if (!(*env)->local_.set[fGround]) continue;
    const QColor& fill = (*env)->local_.ground;
    stacked = design::over({fill.redF(), fill.greenF(), fill.blueF(), fill.alphaF()}, stacked);
  }
  return toQColor(stacked);
}
void DesignEnvironmentAttached::setGround(const QColor& value) {
  if (local_.set[fGround] && local_.ground == value) return;
  local_.ground = value;
  mark(fGround);
}

bool DesignEnvironmentAttached::onScreen() const {
  auto* s = source(fOnScreen);
  return !s || s->local_.onScreen;
}
void DesignEnvironmentAttached::setOnScreen(bool value) {
  local_.onScreen = value;
  mark(fOnScreen);
}

bool DesignEnvironmentAttached::shown() const {
  // Unlike the other values, every environment above has a say: one part not shown hides all in it.
  for (const DesignEnvironmentAttached* env = this; env; env = env->parent_) {
    if (env->local_.set[fShown] && !env->local_.shown) return false;
  }
  return true;
}
void DesignEnvironmentAttached::setShown(bool value) {
  if (local_.set[fShown] && local_.shown == value) return;
  local_.shown = value;
  mark(fShown);
}

bool DesignEnvironmentAttached::live() const { return shown() && onScreen(); }

QVariant DesignEnvironmentAttached::now() const {
  auto* s = source(fNow);
  return s ? s->local_.now : QVariant();
}
void DesignEnvironmentAttached::setNow(const QVariant& value) {
  local_.now = value;
  mark(fNow);
}

QVariant DesignEnvironmentAttached::minute() const {
  auto* s = source(fMinute);
  return s ? s->local_.minute : QVariant();
}
void DesignEnvironmentAttached::setMinute(const QVariant& value) {
  local_.minute = value;
  mark(fMinute);
}

QVariant DesignEnvironmentAttached::displayTime() const {
  QVariant fixed = now();
  return fixed.isValid() && !fixed.isNull() ? fixed : minute();
}

EditingSetHandle* DesignEnvironmentAttached::editing() const {
  auto* s = source(fEditing);
  return s ? s->local_.editing.data() : nullptr;
}
void DesignEnvironmentAttached::setEditing(EditingSetHandle* value) {
  local_.editing = value;
  mark(fEditing);
}

EscapeStackHandle* DesignEnvironmentAttached::escapeStack() const {
  auto* s = source(fEscape);
  return s ? s->local_.escapeStack.data() : nullptr;
}
void DesignEnvironmentAttached::setEscapeStack(EscapeStackHandle* value) {
  local_.escapeStack = value;
  mark(fEscape);
}

AvatarPhotoLoaderHandle* DesignEnvironmentAttached::photoLoader() const {
  auto* s = source(fPhotos);
  return s ? s->local_.photoLoader.data() : nullptr;
}
void DesignEnvironmentAttached::setPhotoLoader(AvatarPhotoLoaderHandle* value) {
  // A loader already set above stays in force (an outer surface's loader wins).
  local_.photoLoader = value;
  mark(fPhotos);
}

TooltipRequests* DesignEnvironmentAttached::tooltipHost() const {
  auto* s = source(fTips);
  return s ? s->local_.tooltipHost.data() : nullptr;
}
void DesignEnvironmentAttached::setTooltipHost(TooltipRequests* value) {
  local_.tooltipHost = value;
  mark(fTips);
}

QObject* DesignEnvironmentAttached::tooltipHostObject() const { return tooltipHost(); }
void DesignEnvironmentAttached::setTooltipHostObject(QObject* value) { setTooltipHost(qobject_cast<TooltipRequests*>(value)); }
QObject* DesignEnvironmentAttached::photoLoaderObject() const { return photoLoader(); }
void DesignEnvironmentAttached::setPhotoLoaderObject(QObject* value) {
  setPhotoLoader(qobject_cast<AvatarPhotoLoaderHandle*>(value));
}

PutAwayAction* DesignEnvironmentAttached::putAway() const {
  auto* s = source(fPutAway);
  return s ? s->local_.putAway.data() : nullptr;
}
void DesignEnvironmentAttached::setPutAway(PutAwayAction* value) {
  local_.putAway = value;
  mark(fPutAway);
}
LinkOpenerHandle* DesignEnvironmentAttached::linkOpener() const {
  auto* s = source(fLinks);
  return s ? s->local_.linkOpener.data() : nullptr;
}
void DesignEnvironmentAttached::setLinkOpener(LinkOpenerHandle* value) {
  local_.linkOpener = value;
  mark(fLinks);
}
void DesignEnvironmentAttached::requestPutAway() const {
  if (auto* action = putAway()) action->request();
}

bool DesignEnvironmentAttached::reduceMotion() const {
  QVariant o = reduceMotionOverride();
  return o.isValid() ? o.toBool() : DesignContext::current().appearance().settings().reduceMotion;
}

bool DesignEnvironmentAttached::reduceTransparency() const {
  return DesignContext::current().appearance().settings().reduceTransparency;
}

bool DesignEnvironmentAttached::overlayScrollBars() const {
  return DesignContext::current().appearance().settings().overlayScrollBars;
}

EditingSetHandle::EditingSetHandle(QObject* parent) : QObject(parent), set_(&own_) {
  own_.onSettled = [this] { Q_EMIT settled(); };
}

EditingSetHandle::EditingSetHandle(design::EditingSet& set, QObject* parent) : QObject(parent), set_(&set) {}

void EditingSetHandle::mark(design::EditorId id, bool editing) {
  auto before = set_->count();
  set_->mark(id, editing);
  if (set_->count() != before) Q_EMIT countChanged();
}

design::EscapeToken EscapeStackHandle::push(design::EscapeStack::Handler handler) {
  auto token = stack_->push(std::move(handler));
  Q_EMIT countChanged();
  return token;
}

void EscapeStackHandle::remove(design::EscapeToken token) {
  stack_->remove(token);
  Q_EMIT countChanged();
}

}  // namespace vorn::ui
