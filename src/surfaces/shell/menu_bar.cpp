/*
 * Keeps the status menu as a list of rows and turns a chosen row into a call on the coordinator or
 * on a hook passed in. install() builds the rows once; later refreshes change titles and
 * visibility in place. While safeModeActive is set, opening shows an explanation instead of the
 * interface. The quit flags set here are read by the app delegate when it answers the terminate
 * request.
 */
#include "surfaces/shell/menu_bar.h"

#include <cmath>

#include <fmt/format.h>

namespace vorn::surfaces {

namespace {
constexpr std::string_view kSafeTitle = "Vorn started in safe mode";
constexpr std::string_view kSafeText =
    "Vorn\u2019s interface stopped unexpectedly several times. Vorn will keep its background services running while "
    "the interface is paused. You can retry now, or leave safe mode on and copy diagnostics from the menu.";
}  // namespace

std::string versionLine(const std::string& version, const UpdatePhase& phase) {
  std::string line = "Vorn " + version;
  switch (phase.kind) {
    case UpdatePhase::Kind::downloading:
      if (phase.fraction) {
        // Truncated, not rounded, so an unfinished download does not read 100%: 0.999 gives 99.9
        // and prints 99.
        line += fmt::format(", downloading {}%", static_cast<long long>(std::trunc(*phase.fraction * 100)));
      } else {
        line += ", downloading\u2026";
      }
      break;
    case UpdatePhase::Kind::failed: line += ", update failed: " + phase.message; break;
    case UpdatePhase::Kind::idle: break;
    case UpdatePhase::Kind::waiting: line += ", update ready (installs when you step away)"; break;
    case UpdatePhase::Kind::installing: line += ", installing\u2026"; break;
  }
  return line;
}

MenuBarController::MenuBarController(Deps deps) : deps_(std::move(deps)) {}

// Returns the first row with this id, so of the two separators only the upper one can be reached.
// An id not in the list yields the first row, and rows_ must already be filled.
MenuRow& MenuBarController::row(MenuRow::Id id) {
  for (auto& r : rows_) {
    if (r.id == id) return r;
  }
  return rows_.front();
}

void MenuBarController::install(bool safeMode, std::function<void()> retryInterface) {
  safeModeActive = safeMode;
  retryInterfaceHandler = std::move(retryInterface);
  // A repeat call takes the new flag and handler but keeps the rows already built.
  if (installed_) {
    refreshSafeModeItems();
    return;
  }
  installed_ = true;
  using Id = MenuRow::Id;
  rows_ = {
      {Id::open, "Open Vorn", true, true, ""},
      {Id::safeModeStatus, "Safe Mode: Interface Paused", false, false, ""},
      {Id::retryInterface, "Try Vorn Interface\u2026", true, false, ""},
      {Id::copyDiagnostics, "Copy Diagnostics", true, false, ""},
      {Id::relinkWhatsApp, "Re-link WhatsApp\u2026", true, false, ""},
      {Id::watchdog, "Vorn isn't running in the background. Fix in Settings\u2026", true, false, ""},
      {Id::separator, "", true, true, ""},
      {Id::version, "", false, true, ""},
      {Id::checkForUpdates, "Check for Updates\u2026", true, true, ""},
      {Id::separator, "", true, true, ""},
      {Id::quit, "Quit Vorn", true, true, "Ctrl+Q"},
  };
  // Without an updater there is nothing to check.
  row(Id::checkForUpdates).visible = static_cast<bool>(deps_.checkForUpdates);
  // The version row is built with an empty title, so it gets its text here.
  refreshVersionItem();
  refreshSafeModeItems();
}

void MenuBarController::refreshSafeModeItems() {
  if (!installed_) return;
  row(MenuRow::Id::safeModeStatus).visible = safeModeActive;
  row(MenuRow::Id::retryInterface).visible = safeModeActive;
  row(MenuRow::Id::copyDiagnostics).visible = safeModeActive;
  row(MenuRow::Id::open).title = safeModeActive ? "Open Vorn\u2026" : "Open Vorn";
}

void MenuBarController::refreshVersionItem() {
  if (!installed_) return;
  UpdatePhase phase;
  if (deps_.updatePhase) phase = deps_.updatePhase().value_or(UpdatePhase{});
  row(MenuRow::Id::version).title = versionLine(deps_.version, phase);
}

// Once installed, the relink and watchdog rows change visibility only here, so a confirmed outage
// shows at the next opening and not in a menu already open.
void MenuBarController::menuWillOpen() {
  refreshVersionItem();
  refreshSafeModeItems();
  row(MenuRow::Id::relinkWhatsApp).visible = deps_.outageConfirmed && deps_.outageConfirmed();
  // Without a watchdog no agent death is ever confirmed, and without a way to the settings the
  // line would promise a fix it cannot give: it stays hidden.
  row(MenuRow::Id::watchdog).visible =
      deps_.openBackgroundSettings && deps_.agentDeadConfirmed && deps_.agentDeadConfirmed();
}

void MenuBarController::activate(MenuRow::Id id) {
  switch (id) {
    case MenuRow::Id::open: open(); return;
    case MenuRow::Id::retryInterface: retryInterfaceFromMenu(); return;
    case MenuRow::Id::copyDiagnostics: copyDiagnostics(); return;
    case MenuRow::Id::relinkWhatsApp: deps_.coordinator.relinkWhatsApp(); return;
    case MenuRow::Id::watchdog:
      if (deps_.openBackgroundSettings) deps_.openBackgroundSettings();
      return;
    case MenuRow::Id::checkForUpdates:
      if (deps_.checkForUpdates) deps_.checkForUpdates();
      return;
    case MenuRow::Id::quit: quit(); return;
    // The status line, the version and the separators do nothing when chosen.
    default: return;
  }
}

void MenuBarController::statusItemClicked() {
  if (safeModeActive) {
    presentSafeModeExplanation();
  } else {
    deps_.coordinator.requestInterface(InterfacePresentation::bringUp);
  }
}

void MenuBarController::open() { statusItemClicked(); }

void MenuBarController::hide() {
  if (safeModeActive) return;
  deps_.coordinator.hideDesk();
  deps_.coordinator.closeOnboardingWindow();
}

void MenuBarController::quit() {
  // Both flags are set before terminate(), since shouldTerminate() cancels a plain request while
  // reallyQuit is unset, and willTerminate() reads stopAgentsOnQuit.
  reallyQuit = true;
  stopAgentsOnQuit = true;
  if (deps_.terminate) deps_.terminate();
}

void MenuBarController::retryInterfaceFromMenu() {
  if (safeModeActive && retryInterfaceHandler) retryInterfaceHandler();
}

void MenuBarController::copyDiagnostics() {
  const std::string text = deps_.diagnostics ? deps_.diagnostics() : std::string();
  if (deps_.copyText) deps_.copyText(text);
}

void MenuBarController::presentSafeModeExplanation() {
  Alert alert{Alert::Style::warning, std::string(kSafeTitle), std::string(kSafeText),
              {"Try Interface", "Stay in Safe Mode", "Copy Diagnostics"}};
  // The button number is the label's place in the list above, so reordering the labels means
  // changing these tests too.
  deps_.alerts.show(alert, [this](int button) {
    if (button == 0) {
      // Safe mode may have ended through the menu while the alert was open; the answer then does
      // nothing.
      if (safeModeActive && retryInterfaceHandler) retryInterfaceHandler();
    } else if (button == 2) {
      copyDiagnostics();
    }
  });
}

void MenuBarController::openAttention(const state::AttentionTarget& target) {
  if (safeModeActive) {
    presentSafeModeExplanation();
    return;
  }
  // Set before either call below, so the target is in place when the interface is asked for. In
  // safe mode it is dropped above, not kept for after a retry.
  deps_.coordinator.pendingAttention = target;
  deps_.coordinator.requestInterface(InterfacePresentation::bringUp);
  deps_.coordinator.deliverPendingAttention();
}

// Called from willTerminate() just when the quit also stops the agents, and before they are told
// to stop.
void MenuBarController::tearDownForQuit() {
  if (deps_.tearDownWindows) deps_.tearDownWindows();
}

}  // namespace vorn::surfaces
