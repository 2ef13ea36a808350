#pragma once
// The panel window on X11: a frameless, translucent Qt Quick window that is kept above every
// window, fullscreen, on every workspace and out of the task bar while it is the overlay. It
// turns the window's keys, its loss of activation to another program, a workspace switch
// (_NET_CURRENT_DESKTOP) and screen changes into calls of the panel controller.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <functional>

#include "runtime/wiring.h"
#include "surfaces/shell/panel_controller.h"
#include "ui/panel/panel_entry.h"

namespace vorn::ui {

class QtPanelWindow final : public QObject, public surfaces::PanelWindow, public QAbstractNativeEventFilter {
  Q_OBJECT
 public:
  struct Deps {
    // Ctrl+Q and Ctrl+H when the panel does not take them; an absent one leaves its key alone.
    Hook<void()> quit;
    Hook<void()> hide;
    // The desktop's wish for less motion (fades then take no time); absent: full motion.
    Hook<bool()> reduceMotion;
    // Appends "frame <monotonic nanoseconds>" to this file for the first frame after each show
    // (the whole-process benchmark reads it); empty: no log.
    QString frameLog = {};
  };

  QtPanelWindow(QQuickWindow& window, PanelEntry& entry, Deps deps, QObject* parent = nullptr);
  ~QtPanelWindow() override;

  // The controller the window reports to, once it exists.
  void attach(surfaces::VornPanelController* controller) { controller_ = controller; }

  std::vector<surfaces::Screen> screens() const override;
  std::optional<std::size_t> primaryScreen() const override;
  std::pair<int, int> pointer() const override;
  std::optional<surfaces::Screen> windowScreen() const override;
  void setFrame(const surfaces::Rect& frame) override;
  void setOverlay(bool overlay) override;
  void setAlpha(double alpha) override;
  double alpha() const override;
  void animateAlpha(double alpha, double seconds, std::function<void()> done) override;
  void orderFrontAndActivate(std::uint32_t activationTime) override;
  void orderOut() override;
  void orderBack() override;
  bool isVisible() const override;
  bool reduceMotion() const override { return deps_.reduceMotion && deps_.reduceMotion(); }

  QQuickWindow& window() { return window_; }

  // While hidden: lets the scene graph, its textures, glyph caches and cached layers go and
  // returns the allocator's free pages. keepResources() before the next show holds them again.
  void releaseResources();
  void keepResources();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void applyOverlayStates();
  void watchRootProperties();

  QQuickWindow& window_;
  PanelEntry& entry_;
  QPointer<QObject> alive_;
  surfaces::VornPanelController* controller_ = nullptr;
  bool overlay_ = true;
  bool composing_ = false;
  std::uint32_t currentDesktopAtom_ = 0;
  Deps deps_;
  bool frameAwaited_ = false;
};

}  // namespace vorn::ui
