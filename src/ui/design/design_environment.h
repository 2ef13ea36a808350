#pragma once
// DesignEnvironment: the kit's environment values, set on an item for its whole subtree and
// read by descendants from the nearest ancestor that set them (re-resolved when an item moves).
//
//   Item { DesignEnvironment.forceHover: true; VornButton { ... } }   // the button is lifted
//   DesignEnvironment.reduceMotionOverride: true                      // undefined: the system's
//
// Unset values fall back to their defaults and, for the resolved ones (reduceMotion,
// reduceTransparency, overlayScrollBars), to the system appearance of the DesignContext.

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>

#include <optional>
#include <vector>

#include "design/environment.h"
#include "design/window_objects.h"
#include "platform/browser_opener.h"
#include "runtime/signal.h"

namespace vorn::ui {

class EditingSetHandle;
class EscapeStackHandle;
class AvatarPhotoLoaderHandle;
class TooltipRequests;

// The panel's editing set for QML (owned by the panel; creatable for standalone windows).
class EditingSetHandle : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(EditingSet)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
 public:
  explicit EditingSetHandle(QObject* parent = nullptr);
  EditingSetHandle(design::EditingSet& set, QObject* parent = nullptr);
  design::EditingSet& set() { return *set_; }
  int count() const { return static_cast<int>(set_->count()); }
  void mark(design::EditorId id, bool editing);
 Q_SIGNALS:
  void countChanged();
  void settled();

 private:
  design::EditingSet own_;
  design::EditingSet* set_;
};

class EscapeStackHandle : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(EscapeStack)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
 public:
  explicit EscapeStackHandle(QObject* parent = nullptr) : QObject(parent), stack_(&own_) {}
  EscapeStackHandle(design::EscapeStack& stack, QObject* parent = nullptr) : QObject(parent), stack_(&stack) {}
  design::EscapeStack& stack() { return *stack_; }
  int count() const { return static_cast<int>(stack_->size()); }
  design::EscapeToken push(design::EscapeStack::Handler handler);
  void remove(design::EscapeToken token);
  // Offers Escape to the handlers; true when one took it.
  Q_INVOKABLE bool handle() { return stack_->handle(); }
 Q_SIGNALS:
  void countChanged();

 private:
  design::EscapeStack own_;
  design::EscapeStack* stack_;
};

// The put-away action of a panel: views call `request()` when an action of theirs takes the
// user elsewhere; the panel's owner listens to `requested`. Without one, asking does nothing.
class PutAwayAction : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(PutAway)
 public:
  explicit PutAwayAction(QObject* parent = nullptr) : QObject(parent) {}
  Q_INVOKABLE void request() { Q_EMIT requested(); }
 Q_SIGNALS:
  void requested();
};

// The browser opener links in text hand their links to (`DesignEnvironment.linkOpener`): the
// desktop's opener in the app, a recording one in tests. Owned by whoever installs it.
class LinkOpenerHandle : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(LinkOpener)
  QML_UNCREATABLE("made by the composition root")
 public:
  explicit LinkOpenerHandle(platform::BrowserOpener& opener, QObject* parent = nullptr)
      : QObject(parent), opener_(opener) {}
  // True when a handler took the link.
  bool open(const QString& url) { return opener_.open(url.toStdString()); }

 private:
  platform::BrowserOpener& opener_;
};

class DesignEnvironmentAttached : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QVariant reduceMotionOverride READ reduceMotionOverride WRITE setReduceMotionOverride NOTIFY changed)
  Q_PROPERTY(bool forceHover READ forceHover WRITE setForceHover NOTIFY changed)
  Q_PROPERTY(bool backdrop READ backdrop WRITE setBackdrop NOTIFY changed)
  Q_PROPERTY(QString glassMode READ glassMode WRITE setGlassMode NOTIFY changed)
  // Set: the fill this part lays over what it stands on (a layer's dim, a card's glass, a pane).
  // Read back: every such fill above, stacked over the panel's veil, clear on the panel itself.
  Q_PROPERTY(QColor ground READ ground WRITE setGround NOTIFY changed)
  Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY changed)
  // False on a part that is not shown to the user although still drawn: a layer under the top
  // one or leaving, a part of the home fading out. Read back: every part above is shown.
  Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY changed)
  // Shown and on screen: a live view may take keys, hold focus requests and run its timers.
  Q_PROPERTY(bool live READ live NOTIFY changed)
  Q_PROPERTY(QVariant now READ now WRITE setNow NOTIFY changed)
  Q_PROPERTY(QVariant minute READ minute WRITE setMinute NOTIFY changed)
  Q_PROPERTY(vorn::ui::EditingSetHandle* editing READ editing WRITE setEditing NOTIFY changed)
  Q_PROPERTY(vorn::ui::EscapeStackHandle* escapeStack READ escapeStack WRITE setEscapeStack NOTIFY changed)
  Q_PROPERTY(QObject* photoLoader READ photoLoaderObject WRITE setPhotoLoaderObject NOTIFY changed)
  Q_PROPERTY(QObject* tooltipHost READ tooltipHostObject WRITE setTooltipHostObject NOTIFY changed)
  Q_PROPERTY(vorn::ui::PutAwayAction* putAway READ putAway WRITE setPutAway NOTIFY changed)
  Q_PROPERTY(vorn::ui::LinkOpenerHandle* linkOpener READ linkOpener WRITE setLinkOpener NOTIFY changed)
  Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY changed)
  Q_PROPERTY(bool reduceTransparency READ reduceTransparency NOTIFY changed)
  Q_PROPERTY(bool overlayScrollBars READ overlayScrollBars NOTIFY changed)
  Q_PROPERTY(QVariant displayTime READ displayTime NOTIFY changed)

 public:
  explicit DesignEnvironmentAttached(QObject* owner);
  ~DesignEnvironmentAttached() override;

  QVariant reduceMotionOverride() const;
  void setReduceMotionOverride(const QVariant& value);
  bool forceHover() const;
  void setForceHover(bool value);
  bool backdrop() const;
  void setBackdrop(bool value);
  QString glassMode() const;
  void setGlassMode(const QString& value);
  QColor ground() const;
  void setGround(const QColor& value);
  bool onScreen() const;
  void setOnScreen(bool value);
  bool shown() const;
  void setShown(bool value);
  // This part itself says it is shown (a part on its way into view, whatever its opacity).
  bool showsItself() const { return local_.set[fShown] && local_.shown; }
  bool live() const;
  QVariant now() const;
  void setNow(const QVariant& value);
  QVariant minute() const;
  void setMinute(const QVariant& value);
  EditingSetHandle* editing() const;
  void setEditing(EditingSetHandle* value);
  EscapeStackHandle* escapeStack() const;
  void setEscapeStack(EscapeStackHandle* value);
  AvatarPhotoLoaderHandle* photoLoader() const;
  void setPhotoLoader(AvatarPhotoLoaderHandle* value);

  TooltipRequests* tooltipHost() const;
  QObject* tooltipHostObject() const;
  void setTooltipHostObject(QObject* value);
  QObject* photoLoaderObject() const;
  void setPhotoLoaderObject(QObject* value);
  void setTooltipHost(TooltipRequests* value);

  PutAwayAction* putAway() const;
  void setPutAway(PutAwayAction* value);
  LinkOpenerHandle* linkOpener() const;
  void setLinkOpener(LinkOpenerHandle* value);
  // Puts the panel away through the nearest put-away action; nothing without one.
  Q_INVOKABLE void requestPutAway() const;

  bool reduceMotion() const;
  bool reduceTransparency() const;
  bool overlayScrollBars() const;
  QVariant displayTime() const;
  design::GlassMode glassModeValue() const;

  // The environment of an item (created when asked for).
  static DesignEnvironmentAttached* of(QObject* item);

 Q_SIGNALS:
  void changed();

 private:
  enum Field { fOverride, fForceHover, fBackdrop, fGlass, fGround, fOnScreen, fShown, fNow, fMinute, fEditing, fEscape, fPhotos, fTips, fPutAway, fLinks, fCount };
  struct Local {
    bool set[fCount] = {};
    QVariant reduceMotionOverride;
    bool forceHover = false;
    bool backdrop = false;
    QString glassMode;
    QColor ground;
    bool onScreen = true;
    bool shown = true;
    QVariant now;
    QVariant minute;
    QPointer<EditingSetHandle> editing;
    QPointer<EscapeStackHandle> escapeStack;
    QPointer<AvatarPhotoLoaderHandle> photoLoader;
    QPointer<TooltipRequests> tooltipHost;
    QPointer<PutAwayAction> putAway;
    QPointer<LinkOpenerHandle> linkOpener;
  };
  // The nearest environment that set the field, else none.
  const DesignEnvironmentAttached* source(Field field) const;
  void mark(Field field);
  void resolveParent();
  void setParentEnvironment(DesignEnvironmentAttached* found);
  void adoptDescendants(QQuickItem* item);
  bool isAbove(const DesignEnvironmentAttached* other) const;

  QQuickItem* item_ = nullptr;
  Local local_;
  QPointer<DesignEnvironmentAttached> parent_;
  std::vector<QMetaObject::Connection> watches_;
  Connection appearance_;
};

class DesignEnvironment : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DesignEnvironment is an attached property")
  QML_ATTACHED(vorn::ui::DesignEnvironmentAttached)

 public:
  static DesignEnvironmentAttached* qmlAttachedProperties(QObject* object) {
    return new DesignEnvironmentAttached(object);
  }
};

}  // namespace vorn::ui
