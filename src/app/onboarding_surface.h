#pragma once
// The first-run window as the coordinator's onboarding surface: its own browser sign-in (a
// coordinator of its own on the live service), this computer's calendar and clock form, the
// desktop's link opener and the release notes marked seen once set-up is recorded.

#include <QQmlEngine>

#include <functional>
#include <memory>
#include <string>

#include "client/vorn_client.h"
#include "design/calendar.h"
#include "platform/browser_opener.h"
#include "platform/http_transport.h"
#include "platform/notification_permission.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/thread_pool.h"
#include "runtime/wiring.h"
#include "state/signin/auth_callbacks.h"
#include "state/signin/live_sign_in.h"
#include "surfaces/shell/shell_surfaces.h"
#include "ui/onboarding/onboarding_window.h"

namespace vorn::app {

struct OnboardingSurfaceDeps {
  QQmlEngine& engine;
  client::APIClient& client;
  Executor& executor;
  VornClock& clock;
  platform::UserDefaults& defaults;
  platform::BrowserOpener& opener;
  // The main menu's keys on the window: Ctrl+Q (the real quit) and Ctrl+H (hide).
  Hook<void()> quit;
  Hook<void()> hide;
  // The live sign-in's pieces; without a transport or a live client sign-ins fail at once.
  platform::HttpTransport* transport = nullptr;
  std::shared_ptr<client::VornClient> liveClient = {};
  state::AuthCallbacks* callbacks = nullptr;
  std::function<void()> registerScheme = {};
  // The notification step's permission; absent: undecided, a request is a refusal.
  Maybe<platform::NotificationPermission> permission;
  design::Calendar calendar = design::Calendar("UTC");
  std::function<bool()> uses24Hour = [] { return false; };
  bool keyIsGlobal = true;
  ThreadPool* pool = nullptr;
  // Arms the one-time readiness notification once setting up is complete.
  Hook<void()> arm;
  // The desktop's reduce-motion setting, read at each resize.
  std::function<bool()> reduceMotion = {};
  // The launch's activation token, handed over with the window's first show.
  std::string activationToken = {};
};

// The window with the sign-in it starts from; the sign-in lives as long as the window.
class OnboardingSurfaceWindow final : public surfaces::OnboardingSurface {
 public:
  OnboardingSurfaceWindow(std::unique_ptr<state::LiveSignIn> signIn, ui::OnboardingWindow::Deps deps);
  ~OnboardingSurfaceWindow() override;

  void show() override;
  void bringForwardIfOpen() override;
  bool windowVisible() const override;
  void closeWindow() override;
  bool shortcutPressed() override;
  ui::OnboardingWindow& window() { return *window_; }

 private:
  std::unique_ptr<state::LiveSignIn> signIn_;
  std::unique_ptr<ui::OnboardingWindow> window_;
};

std::unique_ptr<surfaces::OnboardingSurface> makeOnboardingSurface(OnboardingSurfaceDeps deps);

}  // namespace vorn::app
