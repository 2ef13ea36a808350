#include "support/user_manager.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace vorn::testing {

namespace fs = std::filesystem;

namespace {

std::string failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool loopbackUp() {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  bool ok = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
  if (ok) {
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
    ok = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  }
  ::close(fd);
  return ok;
}

}  // namespace

std::optional<std::string> UserManager::enterPrivateNamespaces() {
  if (::access("/usr/lib/systemd/systemd", X_OK) != 0) return std::string("no /usr/lib/systemd/systemd");
  if (::access("/usr/lib/systemd/user/dbus.socket", R_OK) != 0) return std::string("no dbus-user-session");
  if (::unshare(CLONE_NEWNS | CLONE_NEWNET) != 0) return failure("unshare(mount, net)");
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failure("private mounts");
  if (!loopbackUp()) return failure("loopback up");
  std::error_code ec;
  fs::create_directories("/run/systemd", ec);
  if (::mount("tmpfs", "/run/systemd", "tmpfs", 0, "mode=0755") != 0) return failure("tmpfs over /run/systemd");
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

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string logFile = (folder / "user-manager.log").string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::string program = "/usr/lib/systemd/systemd", flag = "--user";
  char* argv[] = {program.data(), flag.data(), nullptr};
  int error = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    pid_ = -1;
    return std::string("cannot start systemd --user: ") + std::strerror(error);
  }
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

int UserManager::systemctl(const std::string& arguments) const {
  std::string command = "systemctl --user " + arguments + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void UserManager::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  const bool ended = eventually([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, std::chrono::seconds(20));
  if (!ended) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  }
  pid_ = -1;
}

}  // namespace vorn::testing
