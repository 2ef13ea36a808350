#pragma once
// A private systemd user manager for tests that drive the real thing.
//
//   int main(...) { auto why = UserManager::enterPrivateNamespaces(); ... }   // before any thread
//   UserManager manager;
//   if (auto why = manager.start(folder)) GTEST_SKIP() << *why;
//   ... manager.busAddress() ...; manager.stop();
//
// enterPrivateNamespaces() gives the process its own mount and network namespaces (loopback
// up, so ports 47893 and 8788 are private) and a tmpfs over /run/systemd holding an empty
// system/ folder, without which the user manager does not start. start() runs
// systemd --user with a private HOME, XDG_RUNTIME_DIR, XDG_CONFIG_HOME and XDG_DATA_HOME
// (also set in this process's environment), whose session bus is dbus-user-session's socket,
// in cgroups of its own (removed by stop()), so that managers of tests running side by side
// never stop each other's units.
// Both give the reason when they cannot; the suites then skip.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorn::testing {

class UserManager {
 public:
  static std::optional<std::string> enterPrivateNamespaces();

  UserManager() = default;
  ~UserManager() { stop(); }
  UserManager(const UserManager&) = delete;
  UserManager& operator=(const UserManager&) = delete;

  std::optional<std::string> start(const std::filesystem::path& folder,
                                   std::chrono::seconds deadline = std::chrono::seconds(30));
  void stop();

  std::string busAddress() const { return "unix:path=" + (runtimeDir_ / "bus").string(); }
  const std::filesystem::path& home() const { return home_; }
  const std::filesystem::path& runtimeDir() const { return runtimeDir_; }
  // systemctl --user with the arguments; its exit status.
  int systemctl(const std::string& arguments) const;

 private:
  // The manager's cgroup roots, one per hierarchy that tracks processes; the reason when none.
  std::optional<std::string> makeOwnCgroups(const std::string& name);
  void removeOwnCgroups();

  pid_t pid_ = -1;
  std::vector<std::filesystem::path> cgroups_;
  std::filesystem::path home_;
  std::filesystem::path runtimeDir_;
};

// Polls cond (every 20 ms) until it holds or the deadline passes; whether it held.
template <class F>
bool eventually(F cond, std::chrono::milliseconds deadline = std::chrono::seconds(20));

}  // namespace vorn::testing

#include <thread>

template <class F>
bool vorn::testing::eventually(F cond, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!cond()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}
