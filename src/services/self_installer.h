#pragma once
// A Vorn opened from removable media (a mounted volume under /media/<user> or
// /run/media/<user>) installs itself into the install layout's root, or keeps an installed
// build that is at least as new, arranges for the installed copy to start and the volume to be
// unmounted once this process has ended, and tells the launch to end.
//
//   SelfInstaller installer(SelfInstaller::live(env, executable, alert));
//   if (installer.installIfOpenedFromImage()) quitNow();
//
// A package install under /usr, or any tree not on removable media, answers false at once.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/install_layout.h"

namespace vorn::services {

class SelfInstaller {
 public:
  enum class Plan { copy, replace, openExisting };
  static std::string_view name(Plan plan);

  struct Deps {
    std::filesystem::path running;             // the running tree (<prefix> of bin/vorn)
    platform::InstallLayout layout{"/opt/Vorn"};
    std::optional<std::string> ownBuild;       // none reads as "0"
    std::filesystem::path runtimeFolder;       // $XDG_RUNTIME_DIR (or the temporary folder)
    std::function<void(const std::filesystem::path&)> trash;  // throws on failure
    // Starts /bin/bash with the arguments, working directory "/", without waiting; throws.
    std::function<void(const std::vector<std::string>&)> startDetached;
    std::function<void()> alert;
    int pid = 0;
  };

  explicit SelfInstaller(Deps deps) : d_(std::move(deps)) {}
  static Deps live(const platform::EnvironmentLookup& env, const std::filesystem::path& executable,
                   std::function<void()> alert, std::optional<std::string> ownBuild);

  bool installIfOpenedFromImage();

  static std::optional<std::filesystem::path> volume(const std::filesystem::path& location);
  static bool mustInstall(const std::filesystem::path& running, const std::filesystem::path& original);
  static Plan plan(const std::optional<std::string>& installedBuild, const std::string& ourBuild);
  // Copies the tree into <root>/<build>, keeping modes and links, points its units at
  // <root>/current, switches `current`, and trashes the replaced build only once the new one is
  // in place (restored when a later step fails). Throws on failure.
  void install(const std::filesystem::path& from, const std::string& build, bool replacing);
  // Writes the relaunch script in a new 0700 folder and starts it; throws.
  void openAfterQuit(const std::filesystem::path& application, const std::optional<std::filesystem::path>& volume);
  static std::string relaunchScript();
  // The unit files of a tree rewritten from its own prefix to <root>/current.
  static void pointUnitsAt(const std::filesystem::path& resources, const std::string& from, const std::string& to);

 private:
  Deps d_;
};

}  // namespace vorn::services
