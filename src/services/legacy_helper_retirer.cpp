/*
 * Removes a helper program's autostart entry and ends its running processes. One call to retire()
 * does the file work at once, spawns a first process sweep and schedules the later ones; each
 * sweep looks the processes up afresh, so copies started in between are caught. The guard ties the
 * sweeps and their timers to this object.
 */
#include "services/legacy_helper_retirer.h"

#include <csignal>

#include "platform/paths.h"
#include "runtime/log.h"

namespace vorn::services {

namespace fs = std::filesystem;

namespace {

std::vector<std::shared_ptr<platform::HeldProcess>> stillRunning(const std::vector<std::shared_ptr<platform::HeldProcess>>& list) {
  std::vector<std::shared_ptr<platform::HeldProcess>> out;
  for (const auto& process : list)
    if (!process->gone()) out.push_back(process);
  return out;
}

}  // namespace

fs::path LegacyHelperRetirer::loginItemPath(const platform::EnvironmentLookup& env) {
  auto config = env("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the base directory specification asks, and the home
  // folder's .config is used.
  fs::path base = config && fs::path(*config).is_absolute() ? fs::path(*config)
                                                            : platform::homeFolder(env) / ".config";
  return base / "autostart" / "com.vorn.VornSpotlight.desktop";
}

LegacyHelperRetirer::LegacyHelperRetirer(Executor& executor, VornClock& clock, Deps deps)
    : executor_(executor), clock_(clock), deps_(std::move(deps)) {}

// Sweeps and timers refer to this object, so the guard is reset before the other members go.
LegacyHelperRetirer::~LegacyHelperRetirer() { guard_.reset(); }

void LegacyHelperRetirer::retire() {
  if (didRetire_) return;
  didRetire_ = true;
  unregisterLoginItemIfPresent();
  guard_.spawn(executor_, retireRunningProcesses());
  // A sweep can wait about three seconds, so the one at 0.5 s may run while the first is still
  // waiting; each works on its own list.
  for (double delay : {0.5, 2.0, 5.0})
    clock_.schedule(fromSeconds(delay), guard_.bind([this] { guard_.spawn(executor_, retireRunningProcesses()); }));
  if (deps_.defaults) deps_.defaults->remove(ensuredBuildKey);
}

void LegacyHelperRetirer::unregisterLoginItemIfPresent() {
  std::error_code ec;
  // symlink_status looks at the entry itself, so a link whose target is gone is still found and
  // removed.
  if (!fs::exists(fs::symlink_status(deps_.loginItem, ec))) return;
  if (fs::remove(deps_.loginItem, ec) && !ec) {
    log::systemLog("Vorn: legacy VornSpotlight login item unregistered");
  } else {
    log::systemLog("Vorn: legacy VornSpotlight unregister failed: " + ec.message());
  }
}

// Asks with SIGTERM, allows two seconds, then sends SIGKILL to those left and allows one more. The
// same process handles are used throughout, so a copy started meanwhile is left to a later sweep.
Task<void> LegacyHelperRetirer::retireRunningProcesses() {
  if (!deps_.processes) co_return;
  auto first = deps_.processes->named(executable);
  if (first.empty()) co_return;
  log::systemLog("Vorn: retiring " + std::to_string(first.size()) + " legacy VornSpotlight process(es)");
  for (const auto& process : first) process->signal(SIGTERM);
  co_await waitForExit(first, std::chrono::seconds(2));
  auto second = stillRunning(first);
  for (const auto& process : second) process->signal(SIGKILL);
  co_await waitForExit(second, std::chrono::seconds(1));
  if (stillRunning(first).empty()) {
    log::systemLog("Vorn: legacy VornSpotlight process retired");
  } else {
    log::systemLog("Vorn: a legacy VornSpotlight process did not exit");
  }
}

// Takes the list by value because the coroutine keeps using it across suspensions. An empty list
// returns without sleeping, and the limit can be overrun by about one sleep, as it is tested only
// between sleeps.
Task<void> LegacyHelperRetirer::waitForExit(std::vector<std::shared_ptr<platform::HeldProcess>> processes,
                                            std::chrono::nanoseconds limit) {
  const auto deadline = clock_.monotonicNow() + limit;
  while (!stillRunning(processes).empty()) {
    if (clock_.monotonicNow() >= deadline) co_return;
    co_await clock_.sleep(std::chrono::milliseconds(50));
  }
}

}  // namespace vorn::services
