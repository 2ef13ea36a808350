#pragma once
// The tray icon's menu and the quit flags. A plain click brings up the interface; the context
// menu offers the interface, the safe-mode choices, the re-link and background-agent lines,
// the version with the update state, the update check and the real "Quit Vorn".
//
//   MenuBarController menu(deps);
//   menu.install(false, {});
//   auto rows = menu.rows();          // what the tray menu shows, refreshed before it opens
//   menu.quit();                      // reallyQuit and stopAgentsOnQuit, then terminate

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/root/attention_target.h"
#include "surfaces/shell/shell_surfaces.h"
#include "surfaces/shell/surface_coordinator.h"

namespace vorn::surfaces {

struct UpdatePhase {
  enum class Kind { idle, downloading, failed, waiting, installing };
  Kind kind = Kind::idle;
  std::optional<double> fraction;  // downloading
  std::string message;             // failed
};

// "Vorn " + version + the phase's suffix.
std::string versionLine(const std::string& version, const UpdatePhase& phase);

struct MenuRow {
  enum class Id { open, safeModeStatus, retryInterface, copyDiagnostics, relinkWhatsApp, watchdog, separator, version,
                  checkForUpdates, quit };
  Id id = Id::separator;
  std::string title;
  bool enabled = true;
  bool visible = true;
  std::string shortcut;  // "Ctrl+Q"
  bool operator==(const MenuRow&) const = default;
};

class MenuBarController {
 public:
  struct Deps {
    VornSurfaceCoordinator& coordinator;
    AlertPresenter& alerts;
    std::string version;
    Hook<void()> terminate;                              // asks the application to terminate
    Hook<std::optional<UpdatePhase>()> updatePhase;      // absent: no updater, no version suffix
    Hook<bool()> outageConfirmed;                        // the WhatsApp link monitor
    Hook<bool()> agentDeadConfirmed;                     // either agent watchdog
    Hook<void()> checkForUpdates;                        // the updater's menu check; absent: row hidden
    Hook<std::string()> diagnostics;                     // the diagnostics snapshot
    Hook<void(const std::string&)> copyText;             // to the clipboard
    Hook<void()> openBackgroundSettings;                 // row 6's fix
    Hook<void()> tearDownWindows;                        // every window out, the icon removed
  };

  explicit MenuBarController(Deps deps);

  void install(bool safeMode, std::function<void()> retryInterface);
  bool installed() const { return installed_; }
  // Before the menu opens: the version, safe-mode rows and the relink and agent lines.
  void menuWillOpen();
  const std::vector<MenuRow>& rows() const { return rows_; }
  void activate(MenuRow::Id id);

  void statusItemClicked();  // the plain click
  void open();
  void hide();
  void quit();
  void retryInterfaceFromMenu();
  void copyDiagnostics();
  void presentSafeModeExplanation();
  void openAttention(const state::AttentionTarget& target);
  void tearDownForQuit();

  bool statusItemShown = true;
  bool reallyQuit = false;
  bool stopAgentsOnQuit = false;
  bool safeModeActive = false;
  std::function<void()> retryInterfaceHandler;

  void refreshSafeModeItems();
  void refreshVersionItem();

 private:
  MenuRow& row(MenuRow::Id id);

  Deps deps_;
  bool installed_ = false;
  std::vector<MenuRow> rows_;
};

}  // namespace vorn::surfaces
