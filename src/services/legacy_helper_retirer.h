#pragma once
// Removes the legacy helper VornSpotlight at every launch: its login item (the autostart entry
// com.vorn.VornSpotlight.desktop) and any running copy (asked to end, then forced), with three
// later sweeps of running copies 0.5 s, 2 s and 5 s after the first.
//
//   LegacyHelperRetirer retirer(executor, clock, {processes, autostartEntry, defaults});
//   retirer.retire();   // once per instance; the composition root keeps one per process
//
// Waits are 50 ms clock sleeps; both steps normally find nothing and log nothing.

#include <filesystem>
#include <vector>

#include "platform/environment.h"
#include "platform/running_processes.h"
#include "platform/user_defaults.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/owner_guard.h"
#include "runtime/task.h"

namespace vorn::services {

class LegacyHelperRetirer {
 public:
  static constexpr std::string_view executable = "VornSpotlight";
  static constexpr std::string_view ensuredBuildKey = "VornSpotlightEnsuredBuild";

  struct Deps {
    platform::RunningProcesses* processes = nullptr;
    std::filesystem::path loginItem;  // the helper's autostart entry
    platform::UserDefaults* defaults = nullptr;
  };
  // $XDG_CONFIG_HOME/autostart/com.vorn.VornSpotlight.desktop
  static std::filesystem::path loginItemPath(const platform::EnvironmentLookup& env);

  LegacyHelperRetirer(Executor& executor, VornClock& clock, Deps deps);
  ~LegacyHelperRetirer();
  LegacyHelperRetirer(const LegacyHelperRetirer&) = delete;
  LegacyHelperRetirer& operator=(const LegacyHelperRetirer&) = delete;

  void retire();
  bool didRetire() const { return didRetire_; }

  void unregisterLoginItemIfPresent();
  Task<void> retireRunningProcesses();
  Task<void> waitForExit(std::vector<std::shared_ptr<platform::HeldProcess>> processes, std::chrono::nanoseconds limit);

 private:
  Executor& executor_;
  VornClock& clock_;
  Deps deps_;
  bool didRetire_ = false;
  OwnerGuard guard_;
};

}  // namespace vorn::services
