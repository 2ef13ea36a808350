#include "app/onboarding_surface.h"

#include "platform/app_config.h"
#include "state/signin/live_sign_in.h"
#include "state/whatsnew/whatsnew_model.h"
#include "surfaces/onboarding/onboarding_model.h"
#include "ui/onboarding/onboarding_window.h"

namespace vorn::app {

namespace {

// The window with the sign-in it starts from; the sign-in lives as long as the window.
class OwnedOnboardingWindow final : public surfaces::OnboardingSurface {
 public:
  OwnedOnboardingWindow(std::unique_ptr<state::LiveSignIn> signIn, ui::OnboardingWindow::Deps deps)
      : signIn_(std::move(signIn)) {
    if (signIn_) {
      deps.makeStarter = [signIn = signIn_.get()](state::OAuthFlowSink& sink) { return signIn->makeStarter(sink, {}); };
    }
    window_ = std::make_unique<ui::OnboardingWindow>(std::move(deps));
    window_->onSetUp = [this] {
      if (onSetUp) onSetUp();
    };
    window_->onFinished = [this](bool open) {
      if (onFinished) onFinished(open);
    };
  }
  ~OwnedOnboardingWindow() override { window_.reset(); }

  void show() override { window_->show(); }
  void bringForwardIfOpen() override { window_->bringForwardIfOpen(); }
  bool windowVisible() const override { return window_->windowVisible(); }
  void closeWindow() override { window_->closeWindow(); }
  bool shortcutPressed() override { return window_->shortcutPressed(); }

 private:
  std::unique_ptr<state::LiveSignIn> signIn_;
  std::unique_ptr<ui::OnboardingWindow> window_;
};

}  // namespace

std::unique_ptr<surfaces::OnboardingSurface> makeOnboardingSurface(OnboardingSurfaceDeps deps) {
  std::unique_ptr<state::LiveSignIn> signIn;
  if (deps.transport && deps.liveClient && deps.callbacks) {
    signIn = std::make_unique<state::LiveSignIn>(state::LiveSignIn::Deps{
        *deps.transport, deps.executor, deps.clock, deps.liveClient, deps.opener, *deps.callbacks,
        deps.registerScheme, {}});
  }
  ui::OnboardingWindow::Deps window{deps.engine, deps.client, deps.executor, deps.clock, {}};
  window.permission = deps.permission.get();
  window.pool = deps.pool;
  if (deps.reduceMotion) window.reduceMotion = deps.reduceMotion;
  window.activationToken = deps.activationToken;
  window.calendar = deps.calendar;
  window.uses24Hour = deps.uses24Hour;
  if (deps.arm) window.arm = [arm = deps.arm] { arm(); };
  window.noteSetUp = [defaults = &deps.defaults] {
    state::WhatsNewModel::markSeen(state::WhatsNewModel::bundleVersion(), *defaults);
  };
  window.view.keyIsGlobal = deps.keyIsGlobal;
  window.view.privacyPolicy =
      platform::AppConfig::shared().string(surfaces::OnboardingCopy::privacyPolicyKey).value_or("");
  window.view.openLink = [opener = &deps.opener](const std::string& url) { opener->open(url); };
  return std::make_unique<OwnedOnboardingWindow>(std::move(signIn), std::move(window));
}

}  // namespace vorn::app
