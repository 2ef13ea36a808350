/*
 * Drives the overlay panel's window together with its NativeVorn model. isOpen_ is the logical
 * state and flips at once, while the window may still be fading; visibilityToken_ moves on each
 * opening, hiding and workspace switch, so that a stale fade-out can be told apart. Keys enter
 * through keyPressed, where a running tour comes first, then the release notes, then Escape and
 * the Ctrl shortcut. During a sign-in googleWindowUp_ keeps a focus loss from hiding the panel and
 * selects the smaller frame. Callbacks into the controller are bound through guard_, which the
 * destructor resets.
 */
#include "surfaces/shell/panel_controller.h"

#include "design/link_schemes.h"
#include "runtime/log.h"
#include "text/ascii.h"

namespace vorn::surfaces {

std::optional<Screen> PanelPlacement::currentScreen(const std::vector<Screen>& screens, int pointerX, int pointerY,
                                                    std::optional<std::size_t> primary) {
  // Right and bottom edges are exclusive: with two 1920-wide screens at x 0 and 1920, a pointer at
  // x 1920 is on the second alone.
  for (const auto& screen : screens) {
    if (screen.frame.contains(pointerX, pointerY)) return screen;
  }
  if (primary && *primary < screens.size()) return screens[*primary];
  if (!screens.empty()) return screens.front();
  return std::nullopt;
}

Rect PanelPlacement::clearOfTheMenuBar(const Screen& screen) { return screen.available; }

bool NavigatorHome::whatsNewShowing() const {
  const auto top = navigator_.top();
  return top && top->kind == state::Layer::Kind::whatsNew;
}

PanelHome::CloseOutcome NavigatorHome::closeTop(bool escape) {
  // Only a real Escape is offered to the escape stack; with escape false the navigator is tried
  // directly.
  if (escape && navigator_.escapeStack.handle()) return CloseOutcome::escapeHandled;
  if (navigator_.escape()) return CloseOutcome::layerClosed;
  return CloseOutcome::nothing;
}

std::optional<ChipMode> chipModeForShortcut(std::string_view characters) {
  if (text::asciiLower(characters) == "3") return ChipMode::message;
  return std::nullopt;
}

VornPanelController::VornPanelController(PanelWindow& window, std::unique_ptr<state::NativeVorn> model, Deps deps)
    : window_(window), model_(std::move(model)), deps_(std::move(deps)) {
  home_ = deps_.makeHome ? deps_.makeHome(*model_) : nullptr;
  // Covers both an absent factory and one that returned null, so home_ can be used without a check
  // everywhere else.
  if (!home_) home_ = std::make_unique<NavigatorHome>(model_->navigator());
  if (auto* oauth = model_->oauth.get()) {
    oauth->willPresent = guard_.bind([this] { signInWillPresent(); });
    oauth->didFinish = guard_.bind([this] { signInDidFinish(); });
  }
  if (model_->services().isLive() && deps_.migration) {
    auto finished = guard_.bind([this](std::optional<std::string> answer) { model_->desk().finishMemoryMigration(answer); });
    if (deps_.migration->runIfNeeded(deps_.defaults, state::LegacyWebMemoryMigration::hadWebUI, finished)) {
      model_->desk().memoryMigrationPending = true;
    }
  }
  // Comes last, so the sign-in hooks and the migration's pending flag are in place before the
  // model starts.
  model_->start();
}

// Resets the guard while the window reference, model and home still exist, because the bound
// callbacks reach into them.
VornPanelController::~VornPanelController() { guard_.reset(); }

Screen VornPanelController::screenNow() const {
  const auto [x, y] = window_.pointer();
  if (auto screen = PanelPlacement::currentScreen(window_.screens(), x, y, window_.primaryScreen())) return *screen;
  // Without any screen a fixed frame stands in, so callers have one to set.
  return Screen{{0, 0, 1440, 900}, {0, 0, 1440, 900}};
}

std::uint32_t VornPanelController::activationTime() const {
  // A hook wins over the value from setActivationTime, even when it returns 0.
  return deps_.activationTime ? deps_.activationTime() : activationTime_;
}

void VornPanelController::comeForward() {
  ++visibilityToken_;
  window_.setAlpha(1);
  window_.orderFrontAndActivate(activationTime());
}

// Handles three states. An open panel only comes forward, without a second panelOpened and without
// renewing shownAt_; a hidden window goes through showWindow; one still fading out is made opaque
// again where it stands, with no new frame or fade-in.
void VornPanelController::present() {
  const bool wasOpen = isOpen_;
  isOpen_ = true;
  if (wasOpen) {
    comeForward();
    model_->navigator().panelDidShow();
    return;
  }
  if (!window_.isVisible()) {
    showWindow();
    return;
  }
  // A fade-out is running: its completion will find the token moved.
  shownAt_ = deps_.clock.monotonicNow();
  comeForward();
  model_->panelOpened();
  model_->navigator().panelDidShow();
}

void VornPanelController::showWindow() {
  shownAt_ = deps_.clock.monotonicNow();
  // hide leaves the sign-in state alone, so a panel closed during a sign-in would otherwise come
  // back as a normal window.
  googleWindowUp_ = false;
  window_.setOverlay(true);
  window_.setFrame(screenNow().frame);
  ++visibilityToken_;
  // Transparent before it is ordered front, so the fade starts from nothing instead of flashing at
  // full opacity.
  window_.setAlpha(0);
  window_.orderFrontAndActivate(activationTime());
  model_->panelOpened();
  model_->navigator().panelDidShow();
  window_.animateAlpha(1, window_.reduceMotion() ? 0 : fadeIn, [] {});
}

void VornPanelController::hide() {
  const bool wasOpen = isOpen_;
  isOpen_ = false;
  if (!wasOpen) return;
  model_->navigator().panelDidHide();
  model_->panelClosed();
  // If this makes the token 5 and a present during the fade makes it 6, the completion compares 6
  // with 5 and leaves the window up.
  const int token = ++visibilityToken_;
  window_.animateAlpha(0, window_.reduceMotion() ? 0 : fadeOut, guard_.bind([this, token] {
    if (visibilityToken_ != token) return;
    window_.orderOut();
    window_.setAlpha(1);
  }));
}

// While the tour runs Escape belongs to it, and the false result keeps the panel open.
bool VornPanelController::panelEscape() {
  if (!home_->tourRunning()) return home_->closeTop(true) == PanelHome::CloseOutcome::nothing;
  home_->tourEscape();
  return false;
}

bool VornPanelController::keyPressed(const PanelKey& key) {
  const bool anyModifier = key.shift || key.control || key.option || key.command;
  if (home_->tourRunning()) {
    bool appKey = false;
    if (key.command) {
      const std::string lower = text::asciiLower(key.characters);
      // Under the tour every other Ctrl combination is swallowed, Ctrl+3 included.
      if (lower != "q" && lower != "h") return true;
      appKey = true;
    } else {
      // Shift is not tested, so Shift+Return also moves the tour on; keys with Super or Alt are
      // consumed without effect.
      if (!key.control && !key.option) {
        if (key.code == PanelKey::returnKey || key.code == PanelKey::enterKey || key.code == PanelKey::rightKey) {
          home_->tourForward();
        } else if (key.code == PanelKey::leftKey) {
          home_->tourBackward();
        } else if (key.code == PanelKey::escapeKey) {
          home_->tourEscape();
        }
      }
      return true;
    }
    (void)appKey;  // Ctrl+Q and Ctrl+H go on to the release-notes step and the application
  }
  // The release notes swallow plain keys even when they don't close the layer; Ctrl combinations
  // carry on to the steps below.
  if (home_->whatsNewShowing() && !key.command) {
    if (key.code == PanelKey::returnKey || key.code == PanelKey::escapeKey || key.code == PanelKey::enterKey) {
      model_->navigator().close(state::Layer::whatsNew());
    }
    return true;
  }
  // During a pre-edit Escape is left unconsumed, so it can cancel the composition instead of
  // closing a layer.
  if (key.code == PanelKey::escapeKey && !anyModifier && !key.composing) {
    if (panelEscape()) hide();
    return true;
  }
  if (key.command && !key.shift && !key.control && !key.option && !key.characters.empty()) {
    if (chipModeForShortcut(key.characters) == ChipMode::message) return home_->chooseMessageMode();
  }
  return false;
}

void VornPanelController::activationLost(bool otherProgram) {
  if (!otherProgram) return;
  if (!googleWindowUp_ && isOpen_) hide();
}

void VornPanelController::activeSpaceChanged() {
  // Switches within 0.6 s of the opening are ignored: one at 0.5 s leaves the panel up, one at 0.7
  // s takes it out at once, without hide's fade.
  if (!isOpen_ || deps_.clock.monotonicNow() - shownAt_ <= fromSeconds(spaceGuard)) return;
  isOpen_ = false;
  ++visibilityToken_;
  window_.orderOut();
  window_.setAlpha(1);
  model_->navigator().panelDidHide();
  model_->panelClosed();
}

void VornPanelController::screensChanged() {
  if (!isOpen_) return;
  const auto screen = window_.windowScreen().value_or(screenNow());
  window_.setFrame(googleWindowUp_ ? PanelPlacement::clearOfTheMenuBar(screen) : screen.frame);
}

void VornPanelController::screenWentAway() {
  deps_.executor.post(guard_.bind([this] { model_->navigator().screenWentAway(); }));
}

void VornPanelController::screenCameBack() {
  // The conditions are tested when the posted task runs, not when the notification came, so a lock
  // in between still counts.
  deps_.executor.post(guard_.bind([this] {
    if (!window_.isVisible() || window_.alpha() <= 0) return;
    if (platform::screenLocked(deps_.session.state())) return;
    if (deps_.displayAwake && !deps_.displayAwake()) return;
    model_->navigator().screenCameBack();
  }));
}

void VornPanelController::signInWillPresent() {
  googleWindowUp_ = true;
  // Overlay mode goes before the frame is set, because an overlay is fullscreen and above every
  // window, the sign-in browser included.
  window_.setOverlay(false);
  const auto screen = window_.windowScreen().value_or(screenNow());
  window_.setFrame(PanelPlacement::clearOfTheMenuBar(screen));
  window_.orderBack();
}

void VornPanelController::signInDidFinish() {
  googleWindowUp_ = false;
  window_.setOverlay(true);
  const auto screen = window_.windowScreen().value_or(screenNow());
  window_.setFrame(screen.frame);
}

bool VornPanelController::openLink(const std::string& url, const std::function<void(const std::string&)>& openExternally) {
  if (!design::opensExternally(url)) {
    log::systemLog("Vorn: link not opened (only http, https and mailto links are handed to the desktop)");
    return false;
  }
  if (openExternally) openExternally(url);
  // The overlay would cover whatever the link opens; a refused link returns earlier and leaves the
  // panel up.
  hide();
  return true;
}

}  // namespace vorn::surfaces
