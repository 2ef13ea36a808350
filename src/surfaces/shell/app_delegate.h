#pragma once
// The application's launch and quit rules: one copy per session, crash-loop safe mode, the
// one-time start of the background services and of the interface, reopen requests, and which
// ways of quitting really quit and which also stop the background agents.
//
//   VornAppDelegate delegate(deps);
//   if (delegate.launch() == LaunchOutcome::quitNow) return 0;   // another copy runs
//   auto reply = delegate.shouldTerminate(TerminateRequest::quitEvent);

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/single_instance.h"
#include "runtime/clock.h"
#include "runtime/owner_guard.h"
#include "runtime/wiring.h"
#include "surfaces/shell/menu_bar.h"
#include "surfaces/shell/surface_coordinator.h"

namespace vorn::surfaces {

// What the session record found at this launch: whether the previous exit was unclean, and the
// crash-loop rule's verdict (services/crash_loop.h, the one rule: three early crashes of this
// build's interface in a row, unless VORN_DISABLE_CRASH_LOOP_PROTECTION is exactly "1").
struct AppSessionLaunchAssessment {
  bool previousExitWasUnclean = false;
  bool enterSafeMode = false;
};

// Acts on a reopen from another copy only when more than 0.7 s passed since the last one.
class ReopenDebounce {
 public:
  static constexpr double interval = 0.7;
  bool accept(std::chrono::steady_clock::time_point now);

 private:
  std::optional<std::chrono::steady_clock::time_point> last_;
};

enum class TerminateRequest { plain, quitEvent };
enum class TerminateReply { cancel, now, later };
enum class LaunchOutcome { running, safeMode, quitNow };

// The session record of subsystem 4, when it is there.
class SessionTracker {
 public:
  virtual ~SessionTracker() = default;
  virtual AppSessionLaunchAssessment beginSession() = 0;
  virtual void markInterfaceSuppressedForSafeMode() = 0;
  virtual void markInterfaceStarted() = 0;
  virtual void markInterfaceStartupCompleted() = 0;
  virtual void markCleanExit() = 0;
};

class VornAppDelegate {
 public:
  static constexpr std::string_view testMarker = "VORN_TEST_CONFIGURATION";
  static constexpr double startupMarkDelay = 90;
  static constexpr double sendWait = 12;

  // The background services started once at launch; a run leaves out the ones it has not.
  struct Services {
    Hook<void()> backendStart;
    Hook<void()> recordLaunch;  // "app_launched", in its own task
    Hook<void()> wakeObserverStart;
    Hook<void()> legacyRetire;
    Hook<void()> registerLoginItem;
    Hook<void()> updateCheckOnLaunch;
    Hook<void()> linkMonitorStart;
    Hook<void()> notificationCategories;
    Hook<void()> notifiersStart;
    Hook<void()> watchdogsStart;
    Hook<void()> stopAgentsForQuit;
    Hook<std::unique_ptr<SessionTracker>()> makeSessionTracker;  // absent: no record, no safe mode
  };

  struct Deps {
    platform::EnvironmentLookup environment;
    Maybe<platform::SingleInstance> singleInstance;  // absent: no session bus
    MenuBarController& menu;
    VornSurfaceCoordinator& coordinator;
    Executor& executor;
    VornClock& clock;
    Hook<void()> installMainShortcuts;  // Ctrl+H, Ctrl+Q on Vorn's windows
    Hook<void(bool)> replyToTerminate;  // after "later": proceed or not
    Services services;
  };

  explicit VornAppDelegate(Deps deps);
  VornAppDelegate(const VornAppDelegate&) = delete;
  VornAppDelegate& operator=(const VornAppDelegate&) = delete;

  LaunchOutcome launch();
  void reopen();
  void distributedReopen();
  void willPowerOff();
  TerminateReply shouldTerminate(TerminateRequest request);
  void willTerminate();
  void didBecomeActive();

  bool underTest() const;
  bool safeModeActive() const { return safeModeActive_; }
  bool didStart() const { return didStart_; }

 private:
  void startOnce(bool startInterface);
  void beginInterfaceStartup();
  void retryFromSafeMode();
  bool sendsPending() const;

  Deps deps_;
  std::unique_ptr<SessionTracker> tracker_;
  bool safeModeActive_ = false;
  bool didStart_ = false;
  bool mainMenuInstalled_ = false;
  ReopenDebounce reopenDebounce_;
  TimerHandle startupMark_;
  OwnerGuard guard_;
};

}  // namespace vorn::surfaces
