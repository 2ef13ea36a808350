/*
 * Joins the first-run window to the browser sign-in it starts from and passes the surface's calls
 * on to that window. The factory turns the application's dependencies into the window's own and
 * makes a sign-in only when all its parts are there; the constructor then ties the window's
 * starter to it. Events travel the other way, from the window through the surface's own callbacks
 * to whoever set them.
 */
#include "app/onboarding_surface.h"

#include "platform/app_config.h"
#include "state/signin/live_sign_in.h"
#include "state/whatsnew/whatsnew_model.h"
#include "surfaces/onboarding/onboarding_model.h"
#include "ui/onboarding/onboarding_window.h"

namespace vorn::app {

OnboardingSurfaceWindow::OnboardingSurfaceWindow(std::unique_ptr<state::LiveSignIn> signIn, ui::OnboardingWindow::Deps deps)
    : signIn_(std::move(signIn)) {
  if (signIn_) {
    // The starter keeps a plain pointer to the sign-in, so the window must never outlive signIn_.
    // Without a sign-in, makeStarter stays as the caller gave it, which from the factory is empty.
    deps.makeStarter = [signIn = signIn_.get()](state::OAuthFlowSink& sink) { return signIn->makeStarter(sink, {}); };
  }
  window_ = std::make_unique<ui::OnboardingWindow>(std::move(deps));
  // The three forwarders look the callback up when the event fires, so it may be set or replaced
  // after construction; an event with none set is dropped.
  window_->onSetUp = [this] {
    if (onSetUp) onSetUp();
  };
  window_->onFinished = [this](bool open) {
    if (onFinished) onFinished(open);
  };
  window_->onClosed = [this] {
    if (onClosed) onClosed();
  };
}

// The window goes first because its starter points into signIn_.
OnboardingSurfaceWindow::~OnboardingSurfaceWindow() { window_.reset(); }

void OnboardingSurfaceWindow::show() { window_->show(); }
void OnboardingSurfaceWindow::bringForwardIfOpen() { window_->bringForwardIfOpen(); }
bool OnboardingSurfaceWindow::windowVisible() const { return window_->windowVisible(); }
void OnboardingSurfaceWindow::closeWindow() { window_->closeWindow(); }
bool OnboardingSurfaceWindow::shortcutPressed() { return window_->shortcutPressed(); }

std::unique_ptr<surfaces::OnboardingSurface> makeOnboardingSurface(OnboardingSurfaceDeps deps) {
  std::unique_ptr<state::LiveSignIn> signIn;
  // The transport and callbacks are dereferenced below, so a missing one must stop here.
  if (deps.transport && deps.liveClient && deps.callbacks) {
    signIn = std::make_unique<state::LiveSignIn>(state::LiveSignIn::Deps{.transport = *deps.transport,
                                                                         .executor = deps.executor,
                                                                         .clock = deps.clock,
                                                                         .client = deps.liveClient,
                                                                         .browser = deps.opener,
                                                                         .callbacks = *deps.callbacks,
                                                                         .beforeFirstStarter = deps.registerScheme,
                                                                         .log = {}});
  }
  ui::OnboardingWindow::Deps window{.engine = deps.engine,
                                    .client = deps.client,
                                    .executor = deps.executor,
                                    .clock = deps.clock,
                                    .quit = std::move(deps.quit),
                                    .hide = std::move(deps.hide),
                                    .makeStarter = {}};
  window.permission = deps.permission.get();
  window.pool = deps.pool;
  // An empty reader is not copied, so the window keeps its own default.
  if (deps.reduceMotion) window.reduceMotion = deps.reduceMotion;
  window.activationToken = deps.activationToken;
  window.calendar = deps.calendar;
  window.uses24Hour = deps.uses24Hour;
  if (deps.arm) window.arm = [arm = deps.arm] { arm(); };
  // Captures the address of the defaults, not deps, which is a parameter and gone once the factory
  // returns.
  window.noteSetUp = [defaults = &deps.defaults] {
    state::WhatsNewModel::markSeen(state::WhatsNewModel::bundleVersion(), *defaults);
  };
  window.view.keyIsGlobal = deps.keyIsGlobal;
  window.view.privacyPolicy =
      platform::AppConfig::shared().string(surfaces::OnboardingCopy::privacyPolicyKey).value_or("");
  window.view.openLink = [opener = &deps.opener](const std::string& url) { opener->open(url); };
  return std::make_unique<OnboardingSurfaceWindow>(std::move(signIn), std::move(window));
}

}  // namespace vorn::app
