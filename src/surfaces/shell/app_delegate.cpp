/*
 * Runs the application from launch to exit around a few shared flags: safeModeActive_ here, and
 * safeModeActive, reallyQuit and stopAgentsOnQuit on the menu. launch() claims the single
 * instance, opens the session record, wires the reopen handlers, installs the menu, then starts
 * the services and, outside safe mode, the interface. A retry from the menu starts the interface
 * later. shouldTerminate() settles whether a quit is real and may wait for held sends;
 * willTerminate() closes the record.
 */
#include "surfaces/shell/app_delegate.h"

#include "runtime/log.h"
#include "state/root/native_vorn.h"

namespace vorn::surfaces {

bool ReopenDebounce::accept(std::chrono::steady_clock::time_point now) {
  // A refused request leaves last_ alone, so the span counts from the last accepted one: after one
  // at 0 s, a request at 0.5 s is refused and one at 0.8 s passes. The very first passes because
  // last_ is empty.
  if (last_ && now - *last_ <= fromSeconds(interval)) return false;
  last_ = now;
  return true;
}

VornAppDelegate::VornAppDelegate(Deps deps) : deps_(std::move(deps)) {}

bool VornAppDelegate::underTest() const {
  return deps_.environment && deps_.environment(testMarker).has_value();
}

LaunchOutcome VornAppDelegate::launch() {
  const bool test = underTest();
  if (!test) {
    if (!deps_.singleInstance) {
      log::systemLog("Vorn: no session bus; the single-instance check is skipped");
    } else {
      switch (deps_.singleInstance->claim()) {
        case platform::SingleInstance::Claim::secondary:
          // With reallyQuit set, a later shouldTerminate() does not turn this quit into hiding
          // windows. Returning before the tracker is made also keeps a second copy out of the
          // session record.
          deps_.menu.reallyQuit = true;
          return LaunchOutcome::quitNow;
        case platform::SingleInstance::Claim::unavailable:
          log::systemLog("Vorn: single-instance check skipped: " + deps_.singleInstance->unavailableReason());
          break;
        case platform::SingleInstance::Claim::primary: break;
      }
    }
    if (deps_.services.makeSessionTracker) tracker_ = deps_.services.makeSessionTracker();
    if (tracker_) {
      const auto assessment = tracker_->beginSession();
      if (assessment.previousExitWasUnclean) log::systemLog("VornSession: previous native UI session ended unexpectedly");
      safeModeActive_ = assessment.enterSafeMode;
      if (safeModeActive_) tracker_->markInterfaceSuppressedForSafeMode();
    }
  }
  if (deps_.singleInstance) {
    deps_.singleInstance->onReopen = guard_.bind([this](const std::string&) { distributedReopen(); });
    deps_.singleInstance->onToggle = guard_.bind([this](const std::string&) {
      if (deps_.menu.safeModeActive) {
        deps_.menu.presentSafeModeExplanation();
      } else {
        deps_.coordinator.handleShortcut();
      }
    });
  }
  deps_.menu.install(safeModeActive_, guard_.bind([this] { retryFromSafeMode(); }));
  if (!mainMenuInstalled_) {
    mainMenuInstalled_ = true;
    if (deps_.installMainShortcuts) deps_.installMainShortcuts();
  }
  startOnce(!safeModeActive_);
  return safeModeActive_ ? LaunchOutcome::safeMode : LaunchOutcome::running;
}

void VornAppDelegate::startOnce(bool startInterface) {
  // Under test no service or interface starts and didStart_ stays false, though launch() still
  // reports running.
  if (didStart_ || underTest()) return;
  didStart_ = true;
  const auto& s = deps_.services;
  auto run = [](const Hook<void()>& step) {
    if (step) step();
  };
  run(s.backendStart);
  run(s.recordLaunch);
  run(s.wakeObserverStart);
  run(s.legacyRetire);
  if (startInterface) {
    beginInterfaceStartup();
  } else {
    log::systemLog("Vorn: interface startup suppressed by crash-loop safe mode");
  }
  run(s.registerLoginItem);
  run(s.updateCheckOnLaunch);
  run(s.linkMonitorStart);
  run(s.notificationCategories);
  run(s.notifiersStart);
  run(s.watchdogsStart);
}

void VornAppDelegate::beginInterfaceStartup() {
  // Marked before start(), so a crash inside it leaves a started mark without the completed one,
  // which follows 90 s later.
  if (tracker_) tracker_->markInterfaceStarted();
  deps_.coordinator.start();
  startupMark_ = deps_.clock.schedule(fromSeconds(startupMarkDelay), guard_.bind([this] {
    if (tracker_) tracker_->markInterfaceStartupCompleted();
  }));
}

void VornAppDelegate::retryFromSafeMode() {
  if (!safeModeActive_) return;
  beginInterfaceStartup();
  safeModeActive_ = false;
  deps_.menu.safeModeActive = false;
  deps_.menu.retryInterfaceHandler = nullptr;
  deps_.menu.refreshSafeModeItems();
  deps_.coordinator.requestInterface(InterfacePresentation::bringUp);
  log::systemLog("Vorn: interface restarted by user from safe mode");
}

void VornAppDelegate::reopen() {
  if (deps_.menu.safeModeActive) {
    deps_.menu.presentSafeModeExplanation();
  } else {
    deps_.coordinator.requestInterface(InterfacePresentation::bringUp);
  }
}

void VornAppDelegate::distributedReopen() {
  if (reopenDebounce_.accept(deps_.clock.monotonicNow())) reopen();
}

void VornAppDelegate::didBecomeActive() {
  if (safeModeActive_) return;
  if (auto* onboarding = deps_.coordinator.onboarding()) onboarding->bringForwardIfOpen();
}

void VornAppDelegate::willPowerOff() { deps_.menu.reallyQuit = true; }

bool VornAppDelegate::sendsPending() const {
  if (safeModeActive_) return false;
  auto* desk = deps_.coordinator.desk();
  return desk && desk->model().actions && desk->model().actions->hasSendHolds();
}

TerminateReply VornAppDelegate::shouldTerminate(TerminateRequest request) {
  auto& menu = deps_.menu;
  // A quit event is a full quit that also stops the agents. After willPowerOff() reallyQuit is
  // already set, so the same event leaves stopAgentsOnQuit as it was.
  if (!menu.reallyQuit && request == TerminateRequest::quitEvent) {
    menu.reallyQuit = true;
    menu.stopAgentsOnQuit = true;
  }
  const bool pending = sendsPending();
  if (!menu.reallyQuit) {
    if (!menu.safeModeActive) {
      deps_.coordinator.hideDesk();
      deps_.coordinator.closeOnboardingWindow();
    }
    return TerminateReply::cancel;
  }
  if (!pending) return TerminateReply::now;
  // Takes self as a parameter because parameters are copied into the coroutine frame, while
  // captures would die with the lambda when this method returns.
  auto wait = [](VornAppDelegate* self) -> Task<void> {
    if (auto* desk = self->deps_.coordinator.desk(); desk && desk->model().actions) {
      (void)co_await desk->model().actions->waitForSends(sendWait);
    }
    // The wait's result is dropped, so the quit goes ahead whether or not the sends finished.
    if (self->deps_.replyToTerminate) self->deps_.replyToTerminate(true);
  };
  guard_.spawn(deps_.executor, wait(this));
  return TerminateReply::later;
}

void VornAppDelegate::willTerminate() {
  // Marked first, so a teardown that hangs or crashes comes after the clean mark.
  if (tracker_) tracker_->markCleanExit();
  if (deps_.menu.stopAgentsOnQuit) {
    deps_.menu.tearDownForQuit();
    if (deps_.services.stopAgentsForQuit) deps_.services.stopAgentsForQuit();
  }
}

}  // namespace vorn::surfaces
