/*
 * Hands a link to the desktop, first by a portal call on a bus connection opened for that call,
 * then by starting xdg-open if the call fails. True means the link was handed over, not that a
 * page appeared.
 */
#include "platform/linux/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>

#include <thread>

extern char** environ;

namespace vorn::platform {

namespace {
constexpr std::uint64_t kPortalTimeoutMicros = 3'000'000;
}  // namespace

bool DesktopOpener::open(const std::string& url) { return openWithPortal(url) || openWithXdgOpen(url); }

bool DesktopOpener::openWithPortal(const std::string& url) {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0 || !bus) return false;
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  bool opened = false;
  if (sd_bus_message_new_method_call(bus, &call, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                     "org.freedesktop.portal.OpenURI", "OpenURI") >= 0 &&
      sd_bus_message_append(call, "ss", "", url.c_str()) >= 0 && sd_bus_message_open_container(call, 'a', "{sv}") >= 0 &&
      sd_bus_message_close_container(call) >= 0) {
    // An error reply or a timeout gives a negative result, which sends open() on to xdg-open.
    opened = sd_bus_call(bus, call, kPortalTimeoutMicros, &error, &reply) >= 0;
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  sd_bus_message_unref(call);
  sd_bus_flush_close_unref(bus);
  return opened;
}

bool DesktopOpener::openWithXdgOpen(const std::string& url) {
  // The link is one argument: nothing in it reaches a shell.
  std::string program = "xdg-open";
  // argv needs writable char pointers, hence the local copies.
  std::string link = url;
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // The child must be waited for or it stays a zombie; the detached thread does so without holding
  // up the caller.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace vorn::platform
