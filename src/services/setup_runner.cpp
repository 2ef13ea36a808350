#include "services/setup_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "runtime/log.h"
#include "services/backend_manager.h"
#include "services/file_io.h"
#include "text/ascii.h"
#include "text/utf8.h"

extern char** environ;

namespace vorn::services {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view forceReload = "VORN_INSTALL_FORCE_RELOAD";

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

}  // namespace

RunRequest RunRequest::coalesced(const std::optional<RunRequest>& previous) const {
  RunRequest out = *this;
  if (!previous) return out;
  auto old = previous->env.find(forceReload);
  bool oldForced = old == previous->env.end() || old->second != "0";
  auto fresh = env.find(forceReload);
  if (oldForced && fresh != env.end() && fresh->second == "0") out.env[std::string(forceReload)] = "1";
  return out;
}

std::optional<fs::path> InstallPlaces::daemonDir() const {
  if (!resources) return std::nullopt;
  fs::path dir = *resources / "daemon";
  std::error_code ec;
  if (fs::exists(dir / installScriptPath, ec)) return dir;
  return std::nullopt;
}

std::optional<fs::path> InstallPlaces::shippedUnit(std::string_view label) const {
  if (!resources) return std::nullopt;
  return *resources / "systemd" / (std::string(label) + ".service");
}

bool InstallPlaces::carriesBothUnits() const {
  for (std::string_view label : bundled_agents::labels) {
    auto unit = shippedUnit(label);
    std::error_code ec;
    if (!unit || !fs::is_regular_file(*unit, ec)) return false;
  }
  return true;
}

std::optional<std::string> readStamp(const fs::path& file) {
  auto text = readWholeFile(file);
  if (!text) return std::nullopt;
  return std::string(text::trimASCIIWhitespace(*text));
}

std::optional<std::string> unsafeScriptReason(const fs::path& daemonDir, std::string_view script) {
  const uid_t me = ::getuid();
  fs::path target = (daemonDir / script).lexically_normal();
  fs::path stop = daemonDir.lexically_normal();
  for (fs::path at = target;; at = at.parent_path()) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0) return at.string() + ": " + std::strerror(errno);
    if (S_ISLNK(info.st_mode) && ::stat(at.c_str(), &info) != 0) return at.string() + ": " + std::strerror(errno);
    if (info.st_uid != me && info.st_uid != 0) return at.string() + " belongs to another user";
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return at.string() + " is writable by others";
    if (at == stop || at == at.parent_path()) break;
  }
  return std::nullopt;
}

RunResult runProcess(const std::optional<fs::path>& daemonDir, const std::string& script, const StringPairs& env) {
  if (!daemonDir) return RunResult::failed("Could not find Vorn's daemon files.");
  if (auto reason = unsafeScriptReason(*daemonDir, script))
    return RunResult::failed("Vorn's daemon files are not safe to run: " + *reason);
  const std::string path = (*daemonDir / script).string();

  std::map<std::string, std::string> merged;
  for (char** at = environ; at && *at; ++at) {
    std::string_view entry(*at);
    auto eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    merged[std::string(entry.substr(0, eq))] = std::string(entry.substr(eq + 1));
  }
  for (const auto& [key, value] : env) merged[key] = value;
  std::vector<std::string> entries;
  entries.reserve(merged.size());
  for (const auto& [key, value] : merged) entries.push_back(key + "=" + value);
  std::vector<char*> envp;
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return RunResult::failed(std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, daemonDir->c_str());
  std::string bash = "/bin/bash";
  std::string argument = path;
  char* argv[] = {bash.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int spawnError = ::posix_spawn(&pid, bash.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawnError != 0) {
    ::close(pipeFds[0]);
    return RunResult::failed(std::strerror(spawnError));
  }
  std::string output;
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
    if (got > 0) {
      output.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!text::isValidUTF8(output)) output.clear();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return RunResult::ok();
  return RunResult::failed(output.empty() ? "Script failed." : output);
}

bool bundledAgentsInUse(const platform::UserDefaults& defaults, bool carried, const std::optional<std::string>& build,
                        const std::optional<std::string>& stamp) {
  if (!carried) return false;
  std::string marker = stamp ? *stamp : build.value_or("");
  if (marker.empty()) return true;
  return defaults.string(failedBuildKey) != std::optional<std::string>(marker);
}

Task<RunResult> installAgents(InstallCollaborators c, std::string script, StringPairs env) {
  if (script != installScriptPath || !c.carried) co_return co_await c.run(script, env);
  const std::string marker = c.stamp ? *c.stamp : c.build.value_or("");
  StringPairs legacy = env;
  legacy["VORN_AGENT_MODE"] = "legacy";
  if (!marker.empty() && c.defaults && c.defaults->string(failedBuildKey) == std::optional<std::string>(marker))
    co_return co_await c.run(script, legacy);

  std::vector<std::string> retired = co_await c.retire();
  if (!retired.empty()) log::systemLog("Vorn: retired the agents an older build installed: " + joined(retired));

  StringPairs bundled = env;
  bundled["VORN_AGENT_MODE"] = "bundled";
  bundled_agents::Outcome outcome = co_await c.registerAll();
  if (outcome.kind == bundled_agents::Outcome::Kind::requiresApproval) {
    log::systemLog("Vorn: background items are switched off for Vorn in your user's service manager");
    bundled["VORN_AGENT_SETTINGS_ONLY"] = "1";
    co_return co_await c.run(script, bundled);
  }
  if (outcome.kind == bundled_agents::Outcome::Kind::failed) {
    log::systemLog("Vorn: bundled agents unavailable (" + outcome.message + "); installing the older kind");
  } else {
    RunResult result = co_await c.run(script, bundled);
    if (result.success) co_return result;
    std::vector<std::string> lost = bundled_agents::notLoaded(result.failure);
    if (lost.empty()) co_return result;
    for (int attempt = 1; attempt <= 3; ++attempt) {
      log::systemLog("Vorn: registering again the agents the service manager lost: " + joined(lost));
      bundled_agents::Outcome again = co_await c.reregister(lost);
      if (again.kind == bundled_agents::Outcome::Kind::failed) {
        log::systemLog("Vorn: registering again failed (" + again.message + "); installing the older kind");
        break;
      }
      co_await c.pause();
      result = co_await c.run(script, bundled);
      if (result.success) co_return result;
      lost = bundled_agents::notLoaded(result.failure);
      if (lost.empty() || attempt == 3) co_return result;
    }
  }
  if (!marker.empty() && c.defaults) c.defaults->set(failedBuildKey, marker);
  co_await c.unregister();
  co_return co_await c.run(script, legacy);
}

SetupRunner::SetupRunner(Executor& executor, Execute execute) : executor_(executor), execute_(std::move(execute)) {}

SetupRunner::~SetupRunner() { guard_.reset(); }

void SetupRunner::run(std::string relativeScript, StringPairs env) {
  RunRequest request{std::move(relativeScript), std::move(env)};
  if (!running.get()) {
    start(std::move(request));
  } else {
    pending_ = request.coalesced(pending_);
  }
}

void SetupRunner::start(RunRequest request) {
  running = true;
  error = std::nullopt;
  guard_.spawn(executor_, [](SetupRunner* self, RunRequest job) -> Task<void> {
    RunResult result;
    try {
      result = co_await self->execute_(job.relativeScript, job.env);
    } catch (const CancelledError&) {
      throw;
    } catch (const std::exception& e) {
      result = RunResult::failed(e.what());
    }
    self->running = false;
    if (self->pending_) {
      RunRequest next = std::move(*self->pending_);
      self->pending_.reset();
      self->start(std::move(next));
      co_return;
    }
    if (!result.success) self->error = result.failure;
    self->runEnded.emit(result);
  }(this, std::move(request)));
}

void SetupRunner::reloadDaemonIfUpdated(const InstallPlaces& places, StringPairs env) {
  auto daemon = places.daemonDir();
  if (!daemon) return;
  auto shipped = readStamp(*daemon / ".vorn-build-id");
  if (!shipped || shipped->empty()) return;
  auto loaded = readStamp(places.loadedStamp());
  if (loaded == shipped) return;
  log::systemLog("Vorn: bundled daemon " + *shipped + " newer than loaded " + loaded.value_or("none") + "; reloading");
  env[std::string(forceReload)] = "1";
  run(std::string(installScriptPath), std::move(env));
}

SetupRunner::Execute SetupRunner::liveExecute(LiveDeps deps) {
  return [deps](std::string script, StringPairs env) -> Task<RunResult> {
    auto daemon = deps.places.daemonDir();
    InstallCollaborators c;
    c.defaults = deps.defaults;
    c.build = deps.build;
    if (daemon) c.stamp = readStamp(*daemon / ".vorn-build-id");
    c.carried = deps.places.carriesBothUnits() && deps.services && deps.services->available();
    platform::UserServices* services = deps.services;
    InstallPlaces places = deps.places;
    c.retire = [services, places]() {
      return bundled_agents::retireInstalled(*services, places.legacyUnitFolder, places.agentsFolder);
    };
    c.registerAll = [services]() { return bundled_agents::registerAll(*services); };
    c.reregister = [services](std::vector<std::string> labels) {
      return bundled_agents::reregister(*services, std::move(labels));
    };
    c.unregister = [services]() -> Task<void> {
      for (std::string_view view : bundled_agents::labels) {
        std::string label(view);
        platform::AgentStatus status = co_await services->status(label);
        if (status != platform::AgentStatus::enabled) continue;
        std::optional<std::string> problem = co_await services->unregisterAndWait(label, std::chrono::seconds(15));
        if (problem) log::systemLog("Vorn: could not unregister " + label + ": " + *problem);
      }
    };
    VornClock* clock = deps.clock;
    c.pause = [clock]() -> Task<void> { co_await clock->sleep(std::chrono::seconds(1)); };
    ThreadPool* pool = deps.pool;
    c.run = [pool, daemon](std::string path, StringPairs variables) -> Task<RunResult> {
      auto job = [daemon, path = std::move(path), variables = std::move(variables)] {
        return runProcess(daemon, path, variables);
      };
      co_return co_await pool->run(std::move(job));
    };
    co_return co_await installAgents(std::move(c), std::move(script), std::move(env));
  };
}

}  // namespace vorn::services
