#pragma once
// The transient systemd user timer that shows scheduled notifications while Vorn is not
// running: one "vorn-backstop-<random>.timer" (as `systemd-run --user --on-calendar` makes it)
// with its service running `<program> --deliver-scheduled`, OnCalendar the earliest entry in
// UTC to the second, AccuracySec 1 s. Each arming stops the timers armed before it; none
// stops them all. A transient timer ends with the user manager.
//
//   std::string why;
//   if (!armBackstopTimer(bus, earliest, {"/opt/vorn/current/bin/vorn", {{"DISPLAY", ":0"}}}, &why)) log(why);

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sd_bus;

namespace vorn::platform {

struct BackstopProgram {
  std::string executable;
  std::vector<std::pair<std::string, std::string>> environment;  // passed to the service
};

// "2026-12-27 01:00:05 UTC"
std::string backstopCalendar(std::chrono::sys_seconds at);

// Runs on the connection's own thread (it calls the user manager synchronously). False with a
// reason when the user manager does not answer or refuses.
bool armBackstopTimer(sd_bus* bus, std::optional<std::chrono::sys_seconds> earliest, const BackstopProgram& program,
                      std::string* reason = nullptr);

}  // namespace vorn::platform
