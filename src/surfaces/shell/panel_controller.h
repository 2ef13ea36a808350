#pragma once
// The overlay panel's behaviour: shows and hides it with a short fade (a token lets a show
// cancel a pending fade-out), keeps it on the screen under the pointer, hides it when another
// program takes the focus, on Escape with nothing left to close and on a workspace switch,
// steps aside while the sign-in browser is up, and decides what each key does.
//
//   VornPanelController panel(window, model, deps);
//   panel.present();          // fade in on the screen under the pointer
//   panel.hide();             // fade out; safe when closed
//   panel.keyPressed(event);  // true: consumed before the views see it
//
// The window itself (frameless, above, fullscreen, sticky) is PanelWindow. Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/login_session.h"
#include "runtime/clock.h"
#include "runtime/owner_guard.h"
#include "state/root/legacy_web_memory_migration.h"
#include "state/root/native_vorn.h"
#include "surfaces/shell/shell_surfaces.h"

namespace vorn::surfaces {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  bool operator==(const Rect&) const = default;
};

struct Screen {
  Rect frame;
  Rect available;  // without the desktop's panels
  bool operator==(const Screen&) const = default;
};

namespace PanelPlacement {
// The first screen containing the pointer; else the primary; else the first; none without screens.
std::optional<Screen> currentScreen(const std::vector<Screen>& screens, int pointerX, int pointerY,
                                    std::optional<std::size_t> primary);
// The part of the screen the desktop's own panels leave free.
Rect clearOfTheMenuBar(const Screen& screen);
}  // namespace PanelPlacement

// The panel window as the controller drives it.
class PanelWindow {
 public:
  virtual ~PanelWindow() = default;
  virtual std::vector<Screen> screens() const = 0;
  virtual std::optional<std::size_t> primaryScreen() const = 0;
  virtual std::pair<int, int> pointer() const = 0;
  virtual std::optional<Screen> windowScreen() const = 0;  // the screen the panel is on
  virtual void setFrame(const Rect& frame) = 0;
  // Overlay: above every window, fullscreen, sticky; otherwise a normal window.
  virtual void setOverlay(bool overlay) = 0;
  virtual void setAlpha(double alpha) = 0;
  virtual double alpha() const = 0;
  // Fades to alpha over seconds (0: at once) and calls done at the end.
  virtual void animateAlpha(double alpha, double seconds, std::function<void()> done) = 0;
  virtual void orderFrontAndActivate(std::uint32_t activationTime) = 0;
  virtual void orderOut() = 0;
  virtual void orderBack() = 0;
  virtual bool isVisible() const = 0;
  virtual bool reduceMotion() const = 0;
};

// The home model's part in keys and Escape (the home issue fills it in).
class PanelHome {
 public:
  enum class CloseOutcome { escapeHandled, suggestionsDismissed, layerClosed, nothing };
  virtual ~PanelHome() = default;
  virtual bool tourRunning() const = 0;
  virtual void tourForward() = 0;
  virtual void tourBackward() = 0;
  virtual void tourEscape() = 0;
  virtual bool whatsNewShowing() const = 0;
  virtual CloseOutcome closeTop(bool escape) = 0;
  virtual bool chooseMessageMode() = 0;  // the ask bar's message mode (Ctrl+3)
};

// Until the home exists: the tour is off, Escape goes to the escape stack and then the
// navigator, and the ask bar's modes are not there.
class NavigatorHome final : public PanelHome {
 public:
  explicit NavigatorHome(state::Navigator& navigator) : navigator_(navigator) {}
  bool tourRunning() const override { return false; }
  void tourForward() override {}
  void tourBackward() override {}
  void tourEscape() override {}
  bool whatsNewShowing() const override;
  CloseOutcome closeTop(bool escape) override;
  bool chooseMessageMode() override { return false; }

 private:
  state::Navigator& navigator_;
};

// A key press as the panel's event filter sees it. Ctrl is "command", Super "control", Alt
// "option"; Return, keypad Enter, Right, Left and Escape have the codes below.
struct PanelKey {
  static constexpr int returnKey = 36;
  static constexpr int enterKey = 76;
  static constexpr int rightKey = 124;
  static constexpr int leftKey = 123;
  static constexpr int escapeKey = 53;

  int code = 0;
  bool shift = false;
  bool control = false;
  bool option = false;
  bool command = false;
  std::string characters;  // ignoring modifiers
  bool composing = false;  // a non-empty pre-edit
};

// The ask-bar mode named by a Ctrl shortcut: only "3" (message).
enum class ChipMode { message, person, find };
std::optional<ChipMode> chipModeForShortcut(std::string_view characters);

class VornPanelController final : public DeskSurface {
 public:
  static constexpr double fadeIn = 0.18;
  static constexpr double fadeOut = 0.12;
  static constexpr double spaceGuard = 0.6;

  struct Deps {
    Executor& executor;
    VornClock& clock;
    platform::LoginSession& session;
    platform::UserDefaults& defaults;
    Hook<bool()> displayAwake;  // absent: every display counts as awake
    Maybe<state::LegacyWebMemoryMigration> migration;
    Hook<std::unique_ptr<PanelHome>(state::NativeVorn&)> makeHome;  // absent: NavigatorHome
    Hook<std::uint32_t()> activationTime;  // the last summoning key press's time (0: none)
  };

  VornPanelController(PanelWindow& window, std::unique_ptr<state::NativeVorn> model, Deps deps);
  ~VornPanelController() override;

  void present() override;
  void hide() override;
  bool isOpen() const override { return isOpen_; }
  state::NativeVorn& model() override { return *model_; }

  // True when the key was consumed.
  bool keyPressed(const PanelKey& key);
  // The escape step: true when nothing was left to close (the panel then hides).
  bool panelEscape();
  // The panel lost activation; otherProgram: the newly active window is none of Vorn's.
  void activationLost(bool otherProgram);
  void activeSpaceChanged();
  void screensChanged();
  void screenWentAway();
  void screenCameBack();
  void signInWillPresent();
  void signInDidFinish();
  // A link chosen in the panel: true when it was handed to the desktop (the panel then hides).
  bool openLink(const std::string& url, const std::function<void(const std::string&)>& openExternally);

  void setActivationTime(std::uint32_t time) { activationTime_ = time; }
  bool googleWindowUp() const { return googleWindowUp_; }
  int visibilityToken() const { return visibilityToken_; }
  PanelHome& home() { return *home_; }

 private:
  void showWindow();
  void comeForward();
  Screen screenNow() const;
  std::uint32_t activationTime() const;

  PanelWindow& window_;
  std::unique_ptr<state::NativeVorn> model_;
  Deps deps_;
  std::unique_ptr<PanelHome> home_;
  bool isOpen_ = false;
  bool googleWindowUp_ = false;
  int visibilityToken_ = 0;
  std::chrono::steady_clock::time_point shownAt_{};
  std::uint32_t activationTime_ = 0;
  OwnerGuard guard_;
};

}  // namespace vorn::surfaces
