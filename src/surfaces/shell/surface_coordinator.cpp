/*
 * Chooses between the overlay panel and the onboarding window and creates each when first needed.
 * At a normal start it acts on the answer stored by an earlier run, then asks /profile, and
 * onProfile confirms or corrects that choice. Tray, global key and launch requests meet in
 * requestInterface, where firstRun_ outranks onboarded_, and onboarded_ outranks the stored
 * answer. An attention target waits in pendingAttention until the user is onboarded and the first
 * run is over. Delayed work is bound to or spawned through guard_.
 */
#include "surfaces/shell/surface_coordinator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "api/wire/types.h"
#include "client/vorn_json.h"
#include "runtime/log.h"
#include "state/root/native_vorn.h"

namespace vorn::surfaces {

namespace {
constexpr std::string_view kSignInTitle = "Sign in to Vorn";
constexpr std::string_view kSignInText =
    "Vorn couldn't use your saved sign-in. Sign in with Google to restore access. Your local data is still here.";
constexpr std::string_view kSignInButton = "Sign in with Google";
constexpr std::string_view kReconnectTitle = "Reconnect your apps";
// Begins with a space because the app names are put directly in front of it.
constexpr std::string_view kReconnectTail = " needs reconnecting. Open Apps and connections to continue syncing.";
constexpr std::string_view kReconnectButton = "Review connections";
constexpr std::string_view kLater = "Later";

// Compares whole arguments, so "--toggle=1" does not count as "--toggle".
bool has(const std::vector<std::string>& arguments, std::string_view argument) {
  return std::find(arguments.begin(), arguments.end(), argument) != arguments.end();
}
}  // namespace

// A stored boolean decides, even a false one beside a ready-notification value. Without it, the
// mere presence of that value means the panel.
SummonBeforeAnswer::Surface SummonBeforeAnswer::surface(const platform::UserDefaults& defaults) {
  if (auto onboarded = defaults.boolean(lastKnownOnboardedKey)) return *onboarded ? Surface::desk : Surface::onboarding;
  return defaults.string(readyNotificationKey) ? Surface::desk : Surface::onboarding;
}

double VornSurfaceCoordinator::profileRetryPause(int attempt) {
  // Attempts 0, 1, 2 and 3 give 1, 2, 4 and 8 seconds, and later ones stay at 8. The inner limit
  // keeps the power at 1024 or less however long the retries go on.
  return std::min(std::pow(2.0, std::min(attempt, 10)), 8.0);
}

VornSurfaceCoordinator::VornSurfaceCoordinator(Deps deps) : deps_(std::move(deps)) {}

// Creates the panel on first use. Code that only wants to hide an existing one tests desk_
// instead, so that hiding never builds it.
DeskSurface& VornSurfaceCoordinator::deskSurface() {
  if (!desk_) desk_ = deps_.makeDesk();
  return *desk_;
}

void VornSurfaceCoordinator::closeOnboardingWindow() {
  if (onboarding_) onboarding_->closeWindow();
}

void VornSurfaceCoordinator::start() {
  if (started_) return;
  started_ = true;
  showOnLaunch_ = has(deps_.arguments, "--toggle");
  overlayDev_ = has(deps_.arguments, "--overlay-dev");
  demo_ = has(deps_.arguments, "--demo");
  // The handler is set before registration, so the first key press already finds it.
  deps_.hotKeys.onHotKey = guard_.bind([this] { handleShortcut(); });
  deps_.hotKeys.attemptRegistration();
  log::systemLog("Vorn: surface ready (global Super+K registration requested)");
  if (!overlayDev_ && !demo_) {
    if (SummonBeforeAnswer::surface(deps_.defaults) == SummonBeforeAnswer::Surface::onboarding) {
      showOnboarding();
    } else if (showOnLaunch_) {
      // Spent here, so onProfile does not present the panel again. If onboarding was shown
      // instead, the flag stays set and a positive answer brings the panel up.
      showOnLaunch_ = false;
      requestInterface(InterfacePresentation::bringUp);
    }
    spawnProfileCheck(0);
    return;
  }
  // Neither development mode asks /profile. Demo counts as onboarded, while --overlay-dev alone
  // leaves the answer unknown.
  if (demo_) onboarded_ = true;
  deskSurface().present();
}

void VornSurfaceCoordinator::presentOrToggle(InterfacePresentation presentation) {
  auto& desk = deskSurface();
  if (presentation == InterfacePresentation::toggle && desk.isOpen()) {
    desk.hide();
  } else {
    desk.present();
  }
}

void VornSurfaceCoordinator::deliver(bool isOnboarded, InterfacePresentation presentation) {
  if (isOnboarded) {
    closeOnboardingWindow();
    presentOrToggle(presentation);
  } else {
    showOnboarding();
  }
}

void VornSurfaceCoordinator::requestInterface(InterfacePresentation presentation) {
  // Checked before onboarded_, which onSetUp can already have made true while the onboarding
  // window is still in use.
  if (firstRun_) {
    showOnboarding();
    return;
  }
  if (onboarded_) {
    deliver(*onboarded_, presentation);
    return;
  }
  if (SummonBeforeAnswer::surface(deps_.defaults) == SummonBeforeAnswer::Surface::desk) {
    // Remembered so that onProfile can take the panel down again if the server says the user is
    // not onboarded.
    presentedBeforeAnswer_ = true;
    presentOrToggle(presentation);
  } else {
    showOnboarding();
  }
}

void VornSurfaceCoordinator::hideDesk() {
  // Drops the launch request and the waiting attention target too; otherwise a late profile answer
  // could bring the panel straight back.
  showOnLaunch_ = false;
  pendingAttention.reset();
  if (desk_) desk_->hide();
}

void VornSurfaceCoordinator::handleShortcut() {
  // A visible onboarding window gets the key first; only when its model declines does the press
  // become a toggle.
  if (onboarding_ && onboarding_->windowVisible() && onboarding_->shortcutPressed()) return;
  requestInterface(InterfacePresentation::toggle);
}

void VornSurfaceCoordinator::spawnProfileCheck(int attempt) {
  guard_.spawn(deps_.executor, resolveOnboardedThenPresent(this, attempt));
}

Task<void> VornSurfaceCoordinator::resolveOnboardedThenPresent(VornSurfaceCoordinator* self, int attempt) {
  auto request = client::APIRequest::get("/profile");
  request.timeout = std::chrono::seconds(8);
  request.idempotent = false;
  std::optional<bool> answer;
  try {
    answer = (co_await self->deps_.client.decode<api::ProfileResponse>(std::move(request))).onboarded;
  } catch (const CancelledError&) {
    // Cancellation has to end the task. Swallowed by the handler below, it would look like an
    // unreachable server and lead to a retry.
    throw;
  } catch (...) {
  }
  if (answer) {
    self->onProfile(*answer);
    co_return;
  }
  // The wait sits after the try block because C++ does not allow co_await inside a handler.
  const double pause = profileRetryPause(attempt);
  log::systemLog(fmt::format("Vorn: /profile unreachable, retrying in {:.1f}s", pause));
  const bool full = co_await self->deps_.clock.sleepQuietly(fromSeconds(pause));
  (void)full;  // cut short or not, the next attempt follows
  self->spawnProfileCheck(attempt + 1);
}

void VornSurfaceCoordinator::onProfile(bool isOnboarded) {
  onboarded_ = isOnboarded;
  if (isOnboarded) presentedBeforeAnswer_ = false;
  deps_.defaults.set(SummonBeforeAnswer::lastKnownOnboardedKey, isOnboarded);
  const bool summon = showOnLaunch_;
  if (!isOnboarded) {
    // Only a panel shown on the strength of the stored answer is taken down here.
    if (presentedBeforeAnswer_) {
      presentedBeforeAnswer_ = false;
      if (desk_) desk_->hide();
    }
    showOnboarding();
    return;
  }
  const auto ready = deps_.defaults.string(SummonBeforeAnswer::readyNotificationKey);
  // A missing or unknown value becomes "done", while "armed" is kept as it is.
  if (ready != "armed" && ready != "done") deps_.defaults.set(SummonBeforeAnswer::readyNotificationKey, "done");
  // The panel is created even when nobody asked to see it; presenting it is a separate step.
  auto& desk = deskSurface();
  if (summon) desk.present();
  deliverPendingAttention();
  if (!connectionCheckStarted_ && deps_.startConnectionCheck) {
    // Set before the call, so a further positive answer cannot start a second check.
    connectionCheckStarted_ = true;
    deps_.startConnectionCheck(guard_.bind([this](const LaunchConnectionState& state) { showConnectionAttention(state); }));
  }
}

void VornSurfaceCoordinator::showOnboarding() {
  if (onboarding_) {
    // Shown again during the first run: the tray icon, its way back, goes again.
    if (firstRun_ && deps_.setStatusItemShown) deps_.setStatusItemShown(false);
    onboarding_->show();
    return;
  }
  if (onboarded_ == true || !deps_.makeOnboarding) return;
  beginFirstRun();
  onboarding_ = deps_.makeOnboarding();
  if (!onboarding_) return;
  presentOnboarding();
}

void VornSurfaceCoordinator::presentOnboarding() {
  // Marks the user onboarded but leaves firstRun_ set, so requests keep going to the onboarding
  // window.
  onboarding_->onSetUp = guard_.bind([this] { onboarded_ = true; });
  // A window closed during the first run leaves the tray icon as the way back, never a process
  // with nothing on screen.
  onboarding_->onClosed = guard_.bind([this] {
    if (firstRun_ && deps_.setStatusItemShown) deps_.setStatusItemShown(true);
  });
  onboarding_->onFinished = guard_.bind([this](bool openPanel) {
    onboarded_ = true;
    // Passing true keeps endFirstRun from releasing the onboarding object, whose callback is still
    // running.
    if (openPanel) endFirstRun(true);
    // Posted for the same reason: resetting onboarding_ here would destroy the object that is
    // calling. With openPanel false, firstRun_ may still be set when the task runs, and the window
    // is then kept.
    deps_.executor.post(guard_.bind([this, openPanel] {
      if (firstRun_) return;
      onboarding_.reset();
      if (openPanel) {
        deskSurface().present();
        deliverPendingAttention();
      }
    }));
  });
  onboarding_->show();
}

void VornSurfaceCoordinator::beginFirstRun() {
  if (firstRun_) return;
  firstRun_ = true;
  if (deps_.setStatusItemShown) deps_.setStatusItemShown(false);
}

void VornSurfaceCoordinator::endFirstRun(bool closing) {
  if (!firstRun_) return;
  firstRun_ = false;
  if (deps_.setStatusItemShown) deps_.setStatusItemShown(true);
  if (!closing && onboarding_ && onboarding_->windowVisible()) return;
  // Reached only when no onboarding window is visible; the object is released just for a user
  // known to be onboarded.
  if (onboarded_ == true && !closing) onboarding_.reset();
}

void VornSurfaceCoordinator::deliverPendingAttention() {
  if (!pendingAttention || onboarded_ != true || firstRun_) return;
  const auto target = *pendingAttention;
  // Cleared before delivery, so the target is handed over once even if delivery leads back here.
  pendingAttention.reset();
  auto& desk = deskSurface();
  // The navigator gets the target before the panel is presented, so the panel opens with it
  // already received.
  desk.model().navigator().receive(target);
  desk.present();
}

void VornSurfaceCoordinator::showConnectionAttention(const LaunchConnectionState& state) {
  if (onboarded_ != true) return;
  // The overlay sits above every window and would cover the alert.
  if (desk_) desk_->hide();
  const bool signIn = state.signedIn == false;
  Alert alert;
  alert.style = Alert::Style::informational;
  if (signIn) {
    alert.message = std::string(kSignInTitle);
    alert.informative = std::string(kSignInText);
    alert.buttons = {std::string(kSignInButton), std::string(kLater)};
  } else {
    std::string names;
    // Two names become "A and B", three "A and B and C".
    for (std::size_t i = 0; i < state.disconnected.size(); ++i) {
      if (i > 0) names += " and ";
      names += state.disconnected[i];
    }
    alert.message = std::string(kReconnectTitle);
    alert.informative = names + std::string(kReconnectTail);
    alert.buttons = {std::string(kReconnectButton), std::string(kLater)};
  }
  deps_.alerts.show(alert, guard_.bind([this, signIn](int button) {
    // Later (1) and an alert closed otherwise (-1) change nothing, and the panel stays hidden.
    if (button != 0) return;
    auto& desk = deskSurface();
    if (signIn) {
      // Presented before the sign-in begins, since showing the panel's window clears its sign-in
      // state and restores the overlay. The connections branch can open its target first.
      desk.present();
      desk.model().navigator().onSignIn();
    } else {
      desk.model().navigator().open(state::External::connections);
      desk.present();
    }
  }));
}

void VornSurfaceCoordinator::relinkWhatsApp() {
  // The panel takes the re-link only once onboarding is over; before that a separate window does,
  // if there is one, and otherwise the request is just logged.
  if (onboarded_ == true && !firstRun_) {
    closeOnboardingWindow();
    auto& desk = deskSurface();
    desk.model().perform(state::StatusSlot::Fix::relinkWhatsApp);
    desk.present();
    return;
  }
  if (deps_.showRelinkWindow) {
    deps_.showRelinkWindow();
    return;
  }
  log::systemLog("Vorn: WhatsApp re-link requested before the panel can take it");
}

}  // namespace vorn::surfaces
