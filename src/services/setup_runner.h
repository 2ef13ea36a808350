#pragma once
// The one place that runs the agents' install script, R/daemon/bin/install-launchd.sh: one run
// at a time, at most one request waiting (merged with a newer one), the mode rule ("bundled":
// the units shipped in R/systemd, registered by the application; "legacy": the script writes
// its own units), re-registration of the units the script reports lost, and a reinstall when
// the shipped service's build differs from the loaded one.
//
//   SetupRunner runner(executor, SetupRunner::liveExecute(deps));
//   runner.run("bin/install-launchd.sh", env);           // returns at once
//   runner.running.observe(...);  runner.error.get();
//
// Script runs block a pool thread; everything else is a main-executor task that waits on the
// injected clock.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/user_defaults.h"
#include "platform/user_services.h"
#include "runtime/clock.h"
#include "runtime/executor.h"
#include "runtime/observable.h"
#include "runtime/owner_guard.h"
#include "runtime/signal.h"
#include "runtime/task.h"
#include "runtime/thread_pool.h"
#include "services/bundled_agents.h"
#include "services/property_list.h"

namespace vorn::services {

inline constexpr std::string_view installScriptPath = "bin/install-launchd.sh";
inline constexpr std::string_view failedBuildKey = "VornBundledAgentsFailedBuild";

struct RunRequest {
  std::string relativeScript;
  StringPairs env;
  bool operator==(const RunRequest&) const = default;

  // The newest request, except that a waiting forced reload is never lost to a later "0".
  RunRequest coalesced(const std::optional<RunRequest>& previous) const;
};

struct RunResult {
  bool success = true;
  std::string failure;  // the text to report
  bool operator==(const RunResult&) const = default;
  static RunResult ok() { return {}; }
  static RunResult failed(std::string text) { return {false, std::move(text)}; }
};

// Where the runner finds its files.
struct InstallPlaces {
  std::optional<std::filesystem::path> resources;  // R
  std::filesystem::path supportFolder;             // S
  std::filesystem::path agentsFolder;              // S/agents
  std::filesystem::path legacyUnitFolder;          // $XDG_CONFIG_HOME/systemd/user

  // R/daemon when it holds the install script.
  std::optional<std::filesystem::path> daemonDir() const;
  // R/systemd/<label>.service
  std::optional<std::filesystem::path> shippedUnit(std::string_view label) const;
  // Both agents' units are shipped.
  bool carriesBothUnits() const;
  std::filesystem::path loadedStamp() const { return supportFolder / ".daemon-build-id"; }
};

// A stamp file's text, trimmed; none when it cannot be read.
std::optional<std::string> readStamp(const std::filesystem::path& file);

// The script and the folders from it up to the daemon folder belong to this user or to root
// and are not writable by group or others; else the reason.
std::optional<std::string> unsafeScriptReason(const std::filesystem::path& daemonDir, std::string_view script);

// One execution: /bin/bash <daemon>/<script> in the daemon folder, with the given environment
// (the process's own one with `env` added), output and errors on one pipe. Blocks.
RunResult runProcess(const std::optional<std::filesystem::path>& daemonDir, const std::string& script,
                     const StringPairs& env);

// Mode "bundled": both units are shipped and registration has not failed for this build marker.
bool bundledAgentsInUse(const platform::UserDefaults& defaults, bool carried, const std::optional<std::string>& build,
                        const std::optional<std::string>& stamp);

// The install flow with its collaborators passed in.
struct InstallCollaborators {
  platform::UserDefaults* defaults = nullptr;
  std::optional<std::string> build;  // the application's build
  std::optional<std::string> stamp;  // the shipped build stamp
  bool carried = false;              // both units shipped
  std::function<Task<std::vector<std::string>>()> retire;
  std::function<Task<bundled_agents::Outcome>()> registerAll;
  std::function<Task<bundled_agents::Outcome>(std::vector<std::string>)> reregister;
  std::function<Task<void>()> unregister;
  std::function<Task<void>()> pause;
  std::function<Task<RunResult>(std::string script, StringPairs env)> run;
};
Task<RunResult> installAgents(InstallCollaborators collaborators, std::string script, StringPairs env);

class SetupRunner {
 public:
  using Execute = std::function<Task<RunResult>(std::string script, StringPairs env)>;

  SetupRunner(Executor& executor, Execute execute);
  ~SetupRunner();
  SetupRunner(const SetupRunner&) = delete;
  SetupRunner& operator=(const SetupRunner&) = delete;

  // Queues a run (main thread, returns at once).
  void run(std::string relativeScript, StringPairs env);
  // Queues a forced install run when the shipped stamp differs from the loaded one.
  void reloadDaemonIfUpdated(const InstallPlaces& places, StringPairs env);

  Observable<bool> running{false};
  Observable<std::optional<std::string>> error;
  // After every finished run that had no request waiting.
  Signal<RunResult> runEnded;

  bool hasPendingRequest() const { return pending_.has_value(); }

  // The live collaborators: user services, the pool for script runs, 1 s clock pauses.
  struct LiveDeps {
    InstallPlaces places;
    platform::UserServices* services = nullptr;
    platform::UserDefaults* defaults = nullptr;
    VornClock* clock = nullptr;
    ThreadPool* pool = nullptr;
    std::optional<std::string> build;
  };
  static Execute liveExecute(LiveDeps deps);

 private:
  void start(RunRequest request);

  Executor& executor_;
  Execute execute_;
  std::optional<RunRequest> pending_;
  OwnerGuard guard_;
};

}  // namespace vorn::services
