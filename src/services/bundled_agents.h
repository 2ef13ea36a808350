#pragma once
// The two background agents as user units: registering them, registering lost ones again,
// reading the install script's "not loaded" lines, retiring the legacy units and stopping
// both at a real quit.
//
//   auto outcome = co_await bundled_agents::registerAll(services);
//   co_await bundled_agents::stopForQuit(services, clock, 10s, markerFile);

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "platform/user_services.h"
#include "runtime/clock.h"
#include "runtime/task.h"

namespace vorn::services::bundled_agents {

inline constexpr std::array<std::string_view, 2> labels = {"com.vorn.Vorn.backend", "com.vorn.Vorn.whatsapp"};
inline constexpr std::array<std::string_view, 2> legacyLabels = {"com.vorn.backend", "com.vorn.whatsapp"};

struct Outcome {
  enum class Kind { registered, requiresApproval, failed };
  Kind kind = Kind::registered;
  std::string message;  // "<label>: <reason>" when failed
  bool operator==(const Outcome&) const = default;
  static Outcome registered() { return {}; }
  static Outcome requiresApproval() { return {Kind::requiresApproval, {}}; }
  static Outcome failed(std::string message) { return {Kind::failed, std::move(message)}; }
};

// $XDG_CONFIG_HOME/systemd/user, where the legacy units were written.
std::filesystem::path userUnitFolder(const platform::EnvironmentLookup& env);
// <support>/agents/quit-requested
std::filesystem::path quitMarker(const platform::EnvironmentLookup& env);

Task<Outcome> registerAll(platform::UserServices& services);
// Unregisters and registers again the given labels that are the agents' own; others are skipped.
Task<Outcome> reregister(platform::UserServices& services, std::vector<std::string> labels,
                         std::chrono::nanoseconds unregisterTimeout = std::chrono::seconds(15));
// The agents' labels an install-script output reports as "not loaded: <label>", in line order.
std::vector<std::string> notLoaded(std::string_view output);
// Stops every legacy unit; of those whose unit file or environment file exists, disables the
// unit and removes both files. Gives the labels whose files were found.
Task<std::vector<std::string>> retireInstalled(platform::UserServices& services, std::filesystem::path unitFolder,
                                               std::filesystem::path settingsFolder);

// Writes the quit marker, stops the legacy units, sends SIGTERM to each running agent and waits
// up to `wait` in 0.25 s pauses for them, stopping any that the manager started again.
Task<void> stopForQuit(platform::UserServices& services, VornClock& clock, std::chrono::nanoseconds wait,
                       std::filesystem::path marker);
void clearQuitMarker(const std::filesystem::path& marker);

}  // namespace vorn::services::bundled_agents
