#pragma once
// Decides between the onboarding window and the overlay panel, owns both (each made on first
// need), registers the global key, asks GET /profile whether the user is onboarded (retrying
// with growing pauses), delivers attention targets to the panel and tracks the first run.
//
//   VornSurfaceCoordinator coordinator(deps);
//   coordinator.start();                                     // once, at interface start
//   coordinator.requestInterface(InterfacePresentation::toggle);

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/api_client.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/owner_guard.h"
#include "runtime/wiring.h"
#include "state/root/attention_target.h"
#include "surfaces/shell/hot_key_center.h"
#include "surfaces/shell/shell_surfaces.h"

namespace vorn::surfaces {

enum class InterfacePresentation { bringUp, toggle };

// What a show request opens before the service has answered.
namespace SummonBeforeAnswer {
enum class Surface { desk, onboarding };
inline constexpr std::string_view lastKnownOnboardedKey = "VornLastKnownOnboarded";
inline constexpr std::string_view readyNotificationKey = "vorn.readyNotification.v1";
Surface surface(const platform::UserDefaults& defaults);
}  // namespace SummonBeforeAnswer

// The launch-time sign-in and connector state.
struct LaunchConnectionState {
  std::optional<bool> signedIn;
  std::vector<std::string> disconnected;  // display names, in connector order
};

class VornSurfaceCoordinator {
 public:
  struct Deps {
    client::APIClient& client;
    platform::UserDefaults& defaults;
    Executor& executor;
    VornClock& clock;
    HotKeyCenter& hotKeys;
    AlertPresenter& alerts;
    std::vector<std::string> arguments;
    Hook<std::unique_ptr<DeskSurface>()> makeDesk;
    Hook<std::unique_ptr<OnboardingSurface>()> makeOnboarding;
    Hook<void(bool)> setStatusItemShown;  // the tray icon's visibility
    // The once-per-launch check of sign-in and connectors (background services); it reports
    // through the callback. Absent: no check.
    Hook<void(std::function<void(const LaunchConnectionState&)>)> startConnectionCheck;
    // The stand-alone relink window, for a relink the panel cannot take yet. Absent: no relink
    // outside the panel.
    Hook<void()> showRelinkWindow;
  };

  explicit VornSurfaceCoordinator(Deps deps);
  VornSurfaceCoordinator(const VornSurfaceCoordinator&) = delete;
  VornSurfaceCoordinator& operator=(const VornSurfaceCoordinator&) = delete;

  void start();
  void requestInterface(InterfacePresentation presentation);
  void deliverPendingAttention();
  void hideDesk();
  void relinkWhatsApp();
  void handleShortcut();
  void showConnectionAttention(const LaunchConnectionState& state);
  // The ready notifier's report that the first reading is done.
  void readyNotified() { endFirstRun(false); }

  DeskSurface* desk() const { return desk_.get(); }
  OnboardingSurface* onboarding() const { return onboarding_.get(); }
  void closeOnboardingWindow();
  std::optional<bool> onboarded() const { return onboarded_; }
  bool firstRun() const { return firstRun_; }
  bool started() const { return started_; }
  std::optional<state::AttentionTarget> pendingAttention;

  // Pause after a failed profile request: min(2^attempt, 8) seconds.
  static double profileRetryPause(int attempt);

 private:
  DeskSurface& deskSurface();
  void deliver(bool isOnboarded, InterfacePresentation presentation);
  void presentOrToggle(InterfacePresentation presentation);
  void showOnboarding();
  void presentOnboarding();
  void beginFirstRun();
  void endFirstRun(bool closing);
  void onProfile(bool isOnboarded);
  void spawnProfileCheck(int attempt);
  static Task<void> resolveOnboardedThenPresent(VornSurfaceCoordinator* self, int attempt);

  Deps deps_;
  bool started_ = false;
  bool showOnLaunch_ = false;
  bool overlayDev_ = false;
  bool demo_ = false;
  std::unique_ptr<DeskSurface> desk_;
  std::unique_ptr<OnboardingSurface> onboarding_;
  std::optional<bool> onboarded_;
  bool firstRun_ = false;
  bool presentedBeforeAnswer_ = false;
  bool connectionCheckStarted_ = false;
  OwnerGuard guard_;
};

}  // namespace vorn::surfaces
