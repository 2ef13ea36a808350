#include "services/self_installer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/paths.h"
#include "runtime/log.h"
#include "services/file_io.h"
#include "text/text.h"

extern char** environ;

namespace vorn::services {

namespace fs = std::filesystem;

namespace {

long long buildNumber(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return 0;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    if (value > (9223372036854775807LL - 9) / 10) return 0;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

void selfLog(const std::string& line) { log::systemLog("self-install: " + line); }

void copyTree(const fs::path& from, const fs::path& to) {
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  // copy() keeps permissions of files; folders get the default, so set them as well.
  std::error_code ec;
  fs::permissions(to, fs::status(from).permissions(), ec);
  for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_symlink() || !it->is_directory()) continue;
    std::error_code each;
    fs::permissions(to / fs::relative(it->path(), from), it->status().permissions(), each);
  }
}

void freedesktopTrash(const fs::path& target) {
  pid_t pid = 0;
  std::string gio = "/usr/bin/gio", verb = "trash", path = target.string();
  char* argv[] = {gio.data(), verb.data(), path.data(), nullptr};
  int error = ::posix_spawn(&pid, gio.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) throw std::runtime_error("gio: " + std::string(std::strerror(error)));
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("gio exited " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 1));
}

void startDetachedBash(const std::vector<std::string>& arguments) {
  std::vector<std::string> owned = {"/bin/bash"};
  owned.insert(owned.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, "/");
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  int error = ::posix_spawn(&pid, "/bin/bash", &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) throw std::runtime_error("bash: " + std::string(std::strerror(error)));
}

}  // namespace

std::string_view SelfInstaller::name(Plan plan) {
  switch (plan) {
    case Plan::copy: return "copy";
    case Plan::replace: return "replace";
    case Plan::openExisting: return "openExisting";
  }
  return "copy";
}

SelfInstaller::Deps SelfInstaller::live(const platform::EnvironmentLookup& env, const fs::path& executable,
                                        std::function<void()> alert, std::optional<std::string> ownBuild) {
  Deps d;
  d.running = platform::InstallLayout::treeOf(executable);
  d.layout = platform::InstallLayout::preferred(env);
  d.ownBuild = std::move(ownBuild);
  auto runtime = env("XDG_RUNTIME_DIR");
  d.runtimeFolder = runtime && fs::path(*runtime).is_absolute() ? fs::path(*runtime) : fs::temp_directory_path();
  d.trash = freedesktopTrash;
  d.startDetached = startDetachedBash;
  d.alert = std::move(alert);
  d.pid = static_cast<int>(::getpid());
  return d;
}

std::optional<fs::path> SelfInstaller::volume(const fs::path& location) {
  std::vector<std::string> parts;
  for (const auto& part : location.lexically_normal()) parts.push_back(part.string());
  if (parts.size() >= 4 && parts[0] == "/" && parts[1] == "media" && !parts[2].empty() && !parts[3].empty())
    return fs::path("/media") / parts[2] / parts[3];
  if (parts.size() >= 5 && parts[0] == "/" && parts[1] == "run" && parts[2] == "media" && !parts[4].empty())
    return fs::path("/run/media") / parts[3] / parts[4];
  return std::nullopt;
}

bool SelfInstaller::mustInstall(const fs::path& running, const fs::path& original) {
  (void)running;  // this system has no translocated copies
  return volume(original).has_value();
}

SelfInstaller::Plan SelfInstaller::plan(const std::optional<std::string>& installedBuild, const std::string& ourBuild) {
  if (!installedBuild) return Plan::copy;
  return buildNumber(ourBuild) > buildNumber(*installedBuild) ? Plan::replace : Plan::openExisting;
}

void SelfInstaller::pointUnitsAt(const fs::path& resources, const std::string& from, const std::string& to) {
  std::error_code ec;
  for (fs::directory_iterator it(resources / "systemd", ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".service") continue;
    auto text = readWholeFile(it->path());
    if (!text) throw std::runtime_error("cannot read " + it->path().string());
    writeFileAtomically(it->path(), text::replaceAll(*text, from, to), 0644);
  }
}

void SelfInstaller::install(const fs::path& from, const std::string& build, bool replacing) {
  const fs::path root = d_.layout.root();
  fs::create_directories(root);
  const fs::path staging = root / (".Vorn.installing." + std::to_string(d_.pid));
  const fs::path target = d_.layout.buildFolder(build);
  const fs::path aside = root / (".Vorn.replaced." + std::to_string(d_.pid));
  std::error_code ec;
  fs::remove_all(staging, ec);
  fs::remove_all(aside, ec);
  copyTree(from, staging);
  const std::string current = d_.layout.current().string();
  pointUnitsAt(platform::InstallLayout::resourcesIn(staging), from.string(), current);

  const std::optional<fs::path> previous = d_.layout.currentTarget();
  const bool targetExisted = fs::exists(fs::symlink_status(target, ec));
  if (targetExisted) fs::rename(target, aside);
  try {
    fs::rename(staging, target);
    std::string reason;
    if (!d_.layout.setCurrent(build, &reason)) throw std::runtime_error("cannot switch current: " + reason);
  } catch (...) {
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(target, ignored)) && !fs::exists(fs::symlink_status(staging, ignored)))
      fs::rename(target, staging, ignored);
    if (targetExisted) fs::rename(aside, target, ignored);
    if (previous) d_.layout.setCurrent(previous->filename().string());
    fs::remove_all(staging, ignored);
    throw;
  }
  if (targetExisted) d_.trash(aside);
  if (replacing && previous && previous->filename() != build) d_.trash(*previous);
}

std::string SelfInstaller::relaunchScript() {
  return R"SH(#!/bin/bash
# Starts the installed Vorn once the installing process has ended, then unmounts its volume.
pid="$1"
app="$2"
volume="$3"
while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
setsid "$app" </dev/null >/dev/null 2>&1 &
if [ -n "$volume" ]; then
  sleep 1
  if ! gio mount -u "$volume" 2>/dev/null; then
    sleep 2
    gio mount -u -f "$volume" 2>/dev/null
  fi
fi
rm -rf -- "$(dirname -- "$0")"
)SH";
}

void SelfInstaller::openAfterQuit(const fs::path& application, const std::optional<fs::path>& volume) {
  std::string pattern = (d_.runtimeFolder / "vorn-install-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
  const fs::path folder = pattern;
  ::chmod(folder.c_str(), 0700);
  const fs::path script = folder / "relaunch.sh";
  writeFileAtomically(script, relaunchScript(), 0700);
  d_.startDetached({script.string(), std::to_string(d_.pid), application.string(), volume ? volume->string() : ""});
}

bool SelfInstaller::installIfOpenedFromImage() {
  const fs::path running = d_.running;
  const fs::path source = running;  // no translocation here: the running tree is the original
  if (!mustInstall(running, source)) return false;
  const std::string ours = d_.ownBuild.value_or("0");
  std::optional<std::string> installed;
  if (auto target = d_.layout.currentTarget()) installed = platform::InstallLayout::buildOf(*target);
  const Plan p = plan(installed, ours);
  try {
    if (p != Plan::openExisting) install(source, ours, p == Plan::replace);
    openAfterQuit(platform::InstallLayout::executableIn(d_.layout.current()), volume(source));
    selfLog("installed into " + d_.layout.root().string() + " (" + std::string(name(p)) + ")");
  } catch (const std::exception& e) {
    selfLog(std::string("self-install failed: ") + e.what());
    if (d_.alert) d_.alert();
  }
  return true;
}

}  // namespace vorn::services
