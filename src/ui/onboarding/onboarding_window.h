#pragma once
// OnboardingWindow: the one first-run window. It owns the sign-in flow, the WhatsApp link model,
// the first-run model and the view, shows the Vorn.Onboarding window, fits it to the screen on
// each step change, and tells the coordinator what happened when it closes. Closing hides it;
// the next show() resumes the same model.
//
//   OnboardingWindow window({engine, client, executor, clock, makeStarter, permission, ...});
//   window.onSetUp = [] { ... };  window.onFinished = [](bool openPanel) { ... };
//   window.show();

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariantAnimation>

#include <functional>
#include <memory>
#include <string>

#include "client/api_client.h"
#include "design/calendar.h"
#include "platform/notification_permission.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/thread_pool.h"
#include "runtime/wiring.h"
#include "ui/design/avatar_photos.h"
#include "state/linking/whatsapp_link_model.h"
#include "state/signin/oauth_flow.h"
#include "surfaces/onboarding/onboarding_model.h"
#include "surfaces/onboarding/onboarding_rules.h"
#include "surfaces/shell/shell_surfaces.h"
#include "ui/onboarding/onboarding_view_model.h"

namespace vorn::ui {

class OnboardingWindow final : public QObject, public surfaces::OnboardingSurface {
  Q_OBJECT
 public:
  struct Deps {
    QQmlEngine& engine;
    client::APIClient& client;
    Executor& executor;
    VornClock& clock;
    // The main menu's keys on the window: Ctrl+Q (the real quit) and Ctrl+H (hide); an absent
    // one leaves its key alone.
    Hook<void()> quit;
    Hook<void()> hide;
    // The browser sign-in starters; none: every sign-in fails at once.
    state::OAuthFlow::MakeStarter makeStarter;
    platform::NotificationPermission* permission = nullptr;
    design::Calendar calendar = design::Calendar("UTC");
    std::function<bool()> uses24Hour = [] { return false; };
    // Arms the one-time readiness notification.
    std::function<void()> arm = [] {};
    // Marks this build's release notes as seen.
    std::function<void()> noteSetUp = [] {};
    OnboardingViewModel::Options view = {};
    surfaces::OnboardingTiming timing = {};
    // Read at each resize: the desktop's reduce-motion setting makes the resize instant.
    std::function<bool()> reduceMotion = [] { return false; };
    // The token this launch was started with (startup notification or XDG activation); handed
    // to the desktop with the first show.
    std::string activationToken = {};
    // For people's photos (the service's photo loader); none: avatars show initials.
    ThreadPool* pool = nullptr;
  };

  explicit OnboardingWindow(Deps deps, QObject* parent = nullptr);
  ~OnboardingWindow() override;

  void show() override;
  void bringForwardIfOpen() override;
  bool windowVisible() const override;
  void closeWindow() override;
  bool shortcutPressed() override;


  surfaces::OnboardingModel& model() { return *model_; }
  OnboardingViewModel& view() { return *view_; }
  QQuickWindow* window() const { return window_; }
  const surfaces::OnboardingWindowFlow& flow() const { return flow_; }
  static QUrl windowUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Onboarding/OnboardingWindow.qml")); }

  // Fits the window to the screen's available area (0.4 s unless motion is reduced); only the
  // last of overlapping resizes fixes the size limits.
  void resizeTo(surfaces::OnboardingSize target);

 private:
  void willClose();
  surfaces::OnboardingWindowFlow::Hooks hooks();
  bool eventFilter(QObject* watched, QEvent* event) override;

  Deps deps_;
  std::unique_ptr<state::OAuthFlow> oauth_;
  std::unique_ptr<state::WhatsAppLinkModel> link_;
  std::unique_ptr<surfaces::OnboardingModel> model_;
  std::unique_ptr<OnboardingViewModel> view_;
  std::unique_ptr<AvatarPhotoLoaderHandle> photos_;
  surfaces::OnboardingWindowFlow flow_;
  QPointer<QQuickWindow> window_;
  QPointer<QVariantAnimation> resize_;
  bool closing_ = false;
  bool tokenHanded_ = false;
};

}  // namespace vorn::ui
