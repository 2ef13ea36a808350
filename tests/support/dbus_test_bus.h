#pragma once
// A private dbus-daemon for tests: a session-type bus on a socket in a temporary folder, stopped
// when the object goes. address() is empty (with a reason) when dbus-daemon cannot start.

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorn::testing {

class DbusTestBus {
 public:
  DbusTestBus() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-dbus-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      reason_ = "no temporary folder";
      return;
    }
    folder_ = pattern;
    std::string socket = (folder_ / "bus").string();
    std::string config = (folder_ / "bus.conf").string();
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                             "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type><listen>unix:path="
                          << socket
                          << "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                             "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    if (::access("/usr/bin/dbus-daemon", X_OK) != 0) {
      reason_ = "dbus-daemon is not installed";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::setpgid(0, 0);
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      ::execl("/usr/bin/dbus-daemon", "dbus-daemon", "--nofork", "--nopidfile", ("--config-file=" + config).c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Ready once the socket accepts a connection (it exists a moment before it listens).
    bool accepting = false;
    for (int i = 0; i < 2000 && !accepting; ++i) {
      accepting = accepts(socket);
      if (!accepting) ::usleep(10000);
    }
    if (!accepting) {
      reason_ = "dbus-daemon did not start";
      return;
    }
    address_ = "unix:path=" + socket;
  }
  ~DbusTestBus() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  DbusTestBus(const DbusTestBus&) = delete;
  DbusTestBus& operator=(const DbusTestBus&) = delete;

  static bool accepts(const std::string& socketPath) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
  }

  const std::string& address() const { return address_; }
  const std::string& reason() const { return reason_; }

 private:
  std::filesystem::path folder_;
  std::string address_;
  std::string reason_;
  pid_t pid_ = -1;
};

}  // namespace vorn::testing

#include <systemd/sd-bus.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace vorn::testing {

// A fake service on a test bus: its own connection, served on a thread that runs `turn` and then
// every pending message under `lock`. A fake adds its objects, then calls serve(); its
// destructor calls stopServing() before its own members go.
class FakeBusService {
 public:
  explicit FakeBusService(const std::string& address) {
    sd_bus_new(&bus_);
    sd_bus_set_address(bus_, address.c_str());
    sd_bus_set_bus_client(bus_, 1);
    started_ = sd_bus_start(bus_) >= 0;
  }
  ~FakeBusService() {
    stopServing();
    sd_bus_flush_close_unref(bus_);
  }
  FakeBusService(const FakeBusService&) = delete;
  FakeBusService& operator=(const FakeBusService&) = delete;

  bool ready() const { return ready_; }

 protected:
  bool started() const { return started_; }
  void serve(const char* name, std::mutex& lock, std::function<void()> turn = {}) {
    ready_ = sd_bus_request_name(bus_, name, 0) >= 0;
    thread_ = std::thread([this, &lock, turn = std::move(turn)] {
      while (!stop_) {
        {
          std::lock_guard held(lock);
          if (turn) turn();
          while (sd_bus_process(bus_, nullptr) > 0) {
          }
        }
        sd_bus_wait(bus_, 10'000);
      }
    });
  }
  void stopServing() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

  sd_bus* bus_ = nullptr;

 private:
  bool started_ = false;
  bool ready_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace vorn::testing
