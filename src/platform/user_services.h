#pragma once
// The user's service manager, through which the background agents run as user units.
// The Linux layer drives systemd's user manager over the session bus; tests use a fake.
//
//   auto status = co_await services.status("com.vorn.Vorn.backend");
//   if (auto error = co_await services.registerAgent(label)) log(*error);
//
// Every call waits on the main executor (the bus runs on its own thread); none blocks it.
// A manager that cannot be reached answers notFound, an error text, none or unreachable.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/task.h"

namespace vorn::platform {

enum class AgentStatus { notRegistered, enabled, requiresApproval, notFound };

enum class KickstartResult { started, notLoaded, failed, unreachable };

class UserServices {
 public:
  virtual ~UserServices() = default;

  // Whether a user service manager answers at all (logged once by the layer when not).
  virtual bool available() const = 0;

  // enabled or linked: enabled; masked: requiresApproval (the user's "no"); no unit file:
  // notRegistered; nothing shipped for the label: notFound.
  virtual Task<AgentStatus> status(std::string label) = 0;
  // Enables the unit file shipped for the label (never forced: a mask stays) and reloads.
  // Gives the error's description, or none.
  virtual Task<std::optional<std::string>> registerAgent(std::string label) = 0;
  // Stops and disables the unit and reloads, then waits for the stop to finish, at most timeout.
  virtual Task<std::optional<std::string>> unregisterAndWait(std::string label, std::chrono::nanoseconds timeout) = 0;
  // Stops the unit.
  virtual Task<void> bootout(std::string label) = 0;
  // Disables the unit file and reloads (the legacy units' retirement).
  virtual Task<void> disable(std::string label) = 0;
  // Sends SIGTERM to the unit's main process.
  virtual Task<void> terminate(std::string label) = 0;
  // The unit's main process, none when it runs none.
  virtual Task<std::optional<int>> runningPID(std::string label) = 0;
  // Starts the unit, replacing a queued job.
  virtual Task<KickstartResult> kickstart(std::string label) = 0;
};

// The logged exit code of a kickstart: 0, 113 (not loaded) or 1; none for unreachable.
std::optional<int> kickstartExitCode(KickstartResult result);

}  // namespace vorn::platform
