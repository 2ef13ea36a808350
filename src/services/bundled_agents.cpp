/*
 * Drives the user service manager through UserServices to bring the agents up, repair them and
 * stop them. Registration judges success by the status read back afterwards and gives up at the
 * first label that is not enabled, leaving later ones untouched. Shutdown leaves a marker file
 * that clearQuitMarker removes, and remembers process IDs to tell an agent that has ended from one
 * that was started again. The services and the clock are borrowed across suspensions and must
 * outlive each task.
 */
#include "services/bundled_agents.h"

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_write.h"
#include "platform/paths.h"

namespace vorn::services::bundled_agents {

namespace fs = std::filesystem;
using platform::AgentStatus;

namespace {

bool isAgentLabel(std::string_view label) {
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// Splits at every newline character (LF, VT, FF, CR, NEL, LS, PS), drops empty lines and trims
// spaces and tabs.
std::vector<std::string> lines(std::string_view text) {
  // Bytes gather in current until a separator flushes them. CR LF flushes twice, and the second,
  // empty flush adds nothing, so "a\r\nb" gives "a" and "b".
  std::vector<std::string> out;
  std::string current;
  auto flush = [&] {
    auto begin = current.find_first_not_of(" \t");
    if (begin != std::string::npos) {
      auto end = current.find_last_not_of(" \t");
      out.push_back(current.substr(begin, end - begin + 1));
    }
    current.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n' || c == '\v' || c == '\f' || c == '\r') {
      flush();
    } else if (c == '\xc2' && i + 1 < text.size() && text[i + 1] == '\x85') {
      // NEL is two bytes in UTF-8, so its second byte is skipped as well; LS and PS below take
      // three.
      flush();
      ++i;
    } else if (c == '\xe2' && i + 2 < text.size() && text[i + 1] == '\x80' && (text[i + 2] == '\xa8' || text[i + 2] == '\xa9')) {
      flush();
      i += 2;
    } else {
      current += c;
    }
  }
  flush();
  return out;
}

}  // namespace

fs::path userUnitFolder(const platform::EnvironmentLookup& env) {
  return platform::configFolder(env).parent_path() / "systemd" / "user";
}

fs::path quitMarker(const platform::EnvironmentLookup& env) { return platform::agentsFolder(env) / "quit-requested"; }

Task<Outcome> registerAll(platform::UserServices& services) {
  for (std::string_view view : labels) {
    std::string label(view);
    AgentStatus status = co_await services.status(label);
    if (status == AgentStatus::enabled) continue;
    if (status == AgentStatus::requiresApproval) co_return Outcome::requiresApproval();
    std::optional<std::string> error = co_await services.registerAgent(label);
    // The status is read again whatever registerAgent returned: an agent that ended up enabled
    // counts as registered, and the error text serves only to explain a failure.
    status = co_await services.status(label);
    if (status == AgentStatus::enabled) continue;
    if (status == AgentStatus::requiresApproval) co_return Outcome::requiresApproval();
    co_return Outcome::failed(label + ": " + (error ? *error : std::string("not enabled after registering")));
  }
  co_return Outcome::registered();
}

Task<Outcome> reregister(platform::UserServices& services, std::vector<std::string> given,
                         std::chrono::nanoseconds unregisterTimeout) {
  for (const std::string& label : given) {
    if (!isAgentLabel(label)) continue;
    AgentStatus before = co_await services.status(label);
    // Checked before unregistering, so an agent waiting for approval keeps its registration.
    if (before == AgentStatus::requiresApproval) co_return Outcome::requiresApproval();
    std::optional<std::string> unregisterError = co_await services.unregisterAndWait(label, unregisterTimeout);
    if (unregisterError) co_return Outcome::failed(label + ": " + *unregisterError);
    // Unlike in registerAll, an error here is final and the status is not consulted.
    std::optional<std::string> registerError = co_await services.registerAgent(label);
    if (registerError) co_return Outcome::failed(label + ": " + *registerError);
    AgentStatus status = co_await services.status(label);
    if (status == AgentStatus::requiresApproval) co_return Outcome::requiresApproval();
    if (status != AgentStatus::enabled) co_return Outcome::failed(label + ": not enabled after registering again");
  }
  co_return Outcome::registered();
}

std::vector<std::string> notLoaded(std::string_view output) {
  constexpr std::string_view prefix = "not loaded: ";
  std::vector<std::string> out;
  for (const std::string& line : lines(output)) {
    if (!line.starts_with(prefix)) continue;
    std::string rest = line.substr(prefix.size());
    // The rest must equal a label exactly, so trailing words drop the line; a label named twice is
    // returned twice.
    if (isAgentLabel(rest)) out.push_back(rest);
  }
  return out;
}

Task<std::vector<std::string>> retireInstalled(platform::UserServices& services, fs::path unitFolder,
                                               fs::path settingsFolder) {
  std::vector<std::string> retired;
  for (std::string_view view : legacyLabels) {
    std::string label(view);
    // Runs before the file check, so a unit still loaded without its files is stopped too.
    co_await services.bootout(label);
    std::vector<fs::path> found;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as found and goes to
    // removal.
    for (const fs::path& file : {unitFolder / (label + ".service"), settingsFolder / (label + ".environment.plist")})
      if (fs::exists(fs::symlink_status(file, ec))) found.push_back(file);
    if (found.empty()) continue;
    co_await services.disable(label);
    for (const fs::path& file : found) fs::remove(file, ec);
    retired.push_back(label);
  }
  co_return retired;
}

Task<void> stopForQuit(platform::UserServices& services, VornClock& clock, std::chrono::nanoseconds wait,
                       fs::path marker) {
  std::error_code ec;
  fs::create_directories(marker.parent_path(), ec);
  ::chmod(marker.parent_path().c_str(), 0700);
  // Best effort: a FIFO or folder in the marker's place is left alone (logged) and the stop goes on.
  platform::writeWholeFile(marker, "", 0600);
  for (std::string_view label : legacyLabels) co_await services.bootout(std::string(label));

  // Process ID of each agent just before its signal. An agent that is not running never enters, so
  // an empty map ends the wait at once.
  std::map<std::string, int> signalled;
  for (std::string_view view : labels) {
    std::string label(view);
    std::optional<int> pid = co_await services.runningPID(label);
    if (pid) {
      signalled[label] = *pid;
      co_await services.terminate(label);
    }
  }
  constexpr auto pause = std::chrono::milliseconds(250);
  auto remaining = wait;
  // Only the pauses count against the wait, not the service calls. The last pause is not
  // shortened: a wait of 0.6 s leaves 0.35, 0.1 and -0.15 s, so three rounds and 0.75 s of sleep.
  while (!signalled.empty() && remaining > std::chrono::nanoseconds::zero()) {
    co_await clock.sleep(pause);
    remaining -= pause;
    for (auto it = signalled.begin(); it != signalled.end();) {
      auto pid = co_await services.runningPID(it->first);
      if (!pid) {
        it = signalled.erase(it);
      } else if (*pid != it->second) {
        // Another process ID means that the signalled process ended and a new one took its place,
        // so the unit itself is stopped.
        co_await services.bootout(it->first);
        it = signalled.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void clearQuitMarker(const fs::path& marker) {
  std::error_code ec;
  // The error_code form keeps a missing or unremovable marker from throwing at launch.
  fs::remove(marker, ec);
}

}  // namespace vorn::services::bundled_agents
