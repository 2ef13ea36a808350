/*
 * Runs a real systemd --user for tests, kept apart by namespaces, private folders and cgroups.
 * enterPrivateNamespaces() prepares the calling process; start() then sets the environment, makes
 * the cgroups, forks the manager and polls until it answers. pid_ and cgroups_ record what there
 * is to undo, which stop() does, also when start() gives up on a running manager. The environment
 * set by start() stays in this process, and systemctl() needs it to reach the private manager
 * instead of the user's own.
 */
#include "support/user_manager.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

extern char** environ;

namespace vorn::testing {

namespace fs = std::filesystem;

namespace {

// Reads errno, so it has to be called before any other call can overwrite it.
std::string failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool loopbackUp() {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  // Setting replaces the whole set of flags, so the present ones are read first and the two bits
  // added to them.
  bool ok = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
  if (ok) {
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
    ok = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  }
  ::close(fd);
  return ok;
}

// The hierarchies systemd tracks processes in: the unified one and, on legacy and hybrid
// layouts, the named "systemd" one. Each as the folder of this process's cgroup in it.
std::vector<fs::path> trackingCgroups() {
  // The keys are spelled like the middle field of /proc/self/cgroup, so that the lookup below
  // matches directly: empty in "0::/a", "name=systemd" in "1:name=systemd:/a". emplace keeps the
  // first mount of each kind.
  std::map<std::string, std::pair<std::string, std::string>> mounts;  // kind -> (root, mount point)
  std::ifstream mountinfo("/proc/self/mountinfo");
  for (std::string line; std::getline(mountinfo, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point, word;
    fields >> id >> parent >> device >> root >> point;
    // The number of optional fields before the "-" varies from line to line, so the type can be
    // found only by reading up to that mark.
    while (fields >> word && word != "-") {
    }
    std::string type, source, options;
    fields >> type >> source >> options;
    // The commas put around the options make the search match a whole option, also when it is the
    // first or the last.
    if (type == "cgroup2") mounts.emplace("", std::pair(root, point));
    else if (type == "cgroup" && ("," + options + ",").find(",name=systemd,") != std::string::npos)
      mounts.emplace("name=systemd", std::pair(root, point));
  }
  std::vector<fs::path> found;
  std::ifstream own("/proc/self/cgroup");
  for (std::string line; std::getline(own, line);) {
    const auto first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    auto mount = mounts.find(line.substr(first + 1, second - first - 1));
    if (mount == mounts.end()) continue;
    std::string path = line.substr(second + 1);
    const std::string& root = mount->second.first;
    // When only part of the hierarchy is mounted, the path still starts with that part's root.
    // Root "/box" mounted at "/sys/fs/cgroup" and path "/box/init.scope" give
    // "/sys/fs/cgroup/init.scope".
    if (root != "/" && path.starts_with(root)) path.erase(0, root.size());
    // relative_path() drops the leading slash; joined as an absolute path, it would replace the
    // mount point.
    found.push_back(fs::path(mount->second.second) / fs::path(path).relative_path());
  }
  return found;
}

}  // namespace

std::optional<std::string> UserManager::enterPrivateNamespaces() {
  // Both checks come before unshare(), so a machine that lacks either part is left as it was.
  if (::access("/usr/lib/systemd/systemd", X_OK) != 0) return std::string("no /usr/lib/systemd/systemd");
  if (::access("/usr/lib/systemd/user/dbus.socket", R_OK) != 0) return std::string("no dbus-user-session");
  if (::unshare(CLONE_NEWNS | CLONE_NEWNET) != 0) return failure("unshare(mount, net)");
  // Without this, mounts made here could spread to the namespace the process came from, and the
  // tmpfs would then cover the machine's own /run/systemd.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failure("private mounts");
  if (!loopbackUp()) return failure("loopback up");
  std::error_code ec;
  fs::create_directories("/run/systemd", ec);
  if (::mount("tmpfs", "/run/systemd", "tmpfs", 0, "mode=0755") != 0) return failure("tmpfs over /run/systemd");
  // Has to follow the mount: a folder made earlier would be hidden under the tmpfs.
  fs::create_directories("/run/systemd/system", ec);
  if (ec) return "cannot create /run/systemd/system: " + ec.message();
  return std::nullopt;
}

std::optional<std::string> UserManager::start(const fs::path& folder, std::chrono::seconds deadline) {
  home_ = folder / "home";
  runtimeDir_ = folder / "run";
  std::error_code ec;
  fs::create_directories(home_, ec);
  fs::create_directories(runtimeDir_, ec);
  ::chmod(runtimeDir_.c_str(), 0700);
  ::setenv("HOME", home_.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home_ / ".local" / "share").c_str(), 1);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", busAddress().c_str(), 1);

  const std::string logFile = (folder / "user-manager.log").string();
  std::vector<std::string> procs;
  std::string cgroupProblem;
  // A failure here is not fatal: cgroups_ is then empty, the child joins nothing and stays in this
  // process's cgroups, and the reason goes to the log.
  if (auto why = makeOwnCgroups(folder.filename().string())) cgroupProblem = *why;
  // The process goes into init.scope and not into the root above it, because a unified cgroup that
  // holds processes cannot pass controllers on to its children.
  for (const fs::path& leaf : cgroups_) procs.push_back((leaf / "init.scope" / "cgroup.procs").string());
  std::string program = "/usr/lib/systemd/systemd", flag = "--user";
  char* argv[] = {program.data(), flag.data(), nullptr};
  // Between fork and exec only async-signal-safe calls: the child joins its own cgroups (so its
  // units' cgroups are its own), sends its output to the log and becomes the manager.
  pid_ = ::fork();
  if (pid_ == 0) {
    int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (log >= 0) {
      ::dup2(log, STDOUT_FILENO);
      ::dup2(log, STDERR_FILENO);
    }
    // Writing "0" moves the writing process itself. It has to happen before the exec, since the
    // manager takes its root from the cgroup it starts in.
    for (const std::string& file : procs) {
      int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd >= 0) {
        (void)!::write(fd, "0", 1);
        ::close(fd);
      }
    }
    ::execve(program.c_str(), argv, environ);
    ::_exit(127);
  }
  if (pid_ < 0) {
    pid_ = -1;
    removeOwnCgroups();
    return failure("cannot start systemd --user");
  }
  if (!cgroupProblem.empty()) {
    std::ofstream(logFile, std::ios::app) << "(test) the manager shares this process's cgroups: " << cgroupProblem << "\n";
  }
  // The socket is tested first because systemctl needs it. is-system-running may exit with a
  // failure status, as for a degraded manager, so any normal exit will do; the query for the
  // version must succeed. The deadline is looked at between rounds only, so a blocking --wait can
  // overrun it.
  const bool up = eventually([&] { return fs::exists(runtimeDir_ / "bus") && systemctl("is-system-running --wait") >= 0 && systemctl("show -p Version") == 0; },
                             deadline);
  if (!up) {
    stop();
    return "systemd --user did not come up (see " + logFile + ")";
  }
  // Units see this process's folders, not those of the user's record.
  if (systemctl("import-environment HOME XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME") != 0) {
    stop();
    return std::string("systemctl --user import-environment failed");
  }
  return std::nullopt;
}

// The arguments pass through a shell, so the caller has to quote them. The result is -1 when that
// shell did not exit normally.
int UserManager::systemctl(const std::string& arguments) const {
  std::string command = "systemctl --user " + arguments + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void UserManager::stop() {
  // Makes a second call harmless, such as the destructor's after a failed start(). It also keeps
  // -1 from reaching kill(), which would take it as every process it may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  // waitpid() both tests for the end and reaps the child, so only the SIGKILL path has to wait
  // once more.
  const bool ended = eventually([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, std::chrono::seconds(20));
  if (!ended) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  }
  pid_ = -1;
  // Comes last because a cgroup that still holds processes cannot be removed.
  removeOwnCgroups();
}

// Each private manager puts its units' cgroups (session.slice/dbus.service, app.slice/...) under
// its own root. Sharing one root, a manager stopping its dbus.service would kill every other
// manager's bus daemon on the machine.
std::optional<std::string> UserManager::makeOwnCgroups(const std::string& name) {
  const std::vector<fs::path> current = trackingCgroups();
  if (current.empty()) return std::string("no cgroup hierarchy found");
  for (fs::path base : current) {
    // A manager takes the cgroup it runs in, less a trailing init.scope, as its root.
    if (base.filename() == "init.scope") base = base.parent_path();
    // Process id and folder name together keep managers apart: process 812 with folder "t1" gets
    // "vorn-user-manager-812-t1".
    const fs::path leaf = base / ("vorn-user-manager-" + std::to_string(::getpid()) + "-" + name);
    if (::mkdir(leaf.c_str(), 0755) != 0 || ::mkdir((leaf / "init.scope").c_str(), 0755) != 0) {
      // The reason is put into words before the clean-up, whose calls may change errno. This leaf
      // is not in cgroups_ yet, so it is removed by hand and the earlier ones by
      // removeOwnCgroups().
      std::string why = failure(("mkdir " + leaf.string()).c_str());
      ::rmdir(leaf.c_str());
      removeOwnCgroups();
      return why;
    }
    cgroups_.push_back(leaf);
  }
  return std::nullopt;
}

void UserManager::removeOwnCgroups() {
  // Depth first: a cgroup folder goes once it has no children and no processes.
  std::function<void(const fs::path&)> remove = [&](const fs::path& folder) {
    std::error_code ec;
    // Only folders are visited: the kernel's control files cannot be deleted and do not stop
    // rmdir(). If the folder is gone, ec takes the error and the loop has nothing to do.
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.is_directory(ec) && !entry.is_symlink(ec)) remove(entry.path());
    ::rmdir(folder.c_str());
  };
  for (const fs::path& leaf : cgroups_) remove(leaf);
  cgroups_.clear();
}

}  // namespace vorn::testing
