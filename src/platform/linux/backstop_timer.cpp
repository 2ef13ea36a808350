/*
 * Replaces the armed backstop timers in the systemd user manager with at most one new timer.
 * Arming lists the loaded timers by name pattern, asks for each to be stopped, then sends a single
 * StartTransientUnit message that describes both the timer and the service it starts. The message
 * is built by a chain on `r`: the first negative result skips the remaining steps, and the cleanup
 * at the end runs either way. Containers must be closed in the reverse order of their opening,
 * with contents that match the declared signatures.
 */
#include "platform/linux/backstop_timer.h"

#include <systemd/sd-bus.h>
#include <systemd/sd-id128.h>

#include <ctime>

namespace vorn::platform {

namespace {
constexpr const char* manager = "org.freedesktop.systemd1";
constexpr const char* managerPath = "/org/freedesktop/systemd1";
constexpr const char* managerInterface = "org.freedesktop.systemd1.Manager";
constexpr std::uint64_t callTimeout = 5'000'000;

std::string fail(std::string* reason, std::string text) {
  if (reason) *reason = text;
  return text;
}

// Asks the manager for units matching the pattern and keeps the first field of each returned
// struct, the unit name. A failed call gives an empty list, the same as when nothing is armed.
std::vector<std::string> armedTimers(sd_bus* bus) {
  std::vector<std::string> names;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  const char* patterns[] = {"vorn-backstop-*.timer", nullptr};
  sd_bus_message* request = nullptr;
  int r = sd_bus_message_new_method_call(bus, &request, manager, managerPath, managerInterface, "ListUnitsByPatterns");
  // The empty first list is the state filter: units in any state match.
  if (r >= 0) r = sd_bus_message_append_strv(request, nullptr);
  if (r >= 0) r = sd_bus_message_append_strv(request, const_cast<char**>(patterns));
  if (r >= 0) r = sd_bus_call(bus, request, callTimeout, &error, &reply);
  if (r >= 0 && sd_bus_message_enter_container(reply, 'a', "(ssssssouso)") > 0) {
    const char* name = nullptr;
    while (sd_bus_message_enter_container(reply, 'r', "ssssssouso") > 0) {
      // The name points into the reply, so it is copied before the reply is released.
      if (sd_bus_message_read(reply, "s", &name) >= 0 && name) names.emplace_back(name);
      // sd-bus refuses to leave a container that still has unread fields, so the other nine are
      // skipped first.
      sd_bus_message_skip(reply, "sssssouso");
      sd_bus_message_exit_container(reply);
    }
    sd_bus_message_exit_container(reply);
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(request);
  sd_bus_message_unref(reply);
  return names;
}
}  // namespace

std::string backstopCalendar(std::chrono::sys_seconds at) {
  const std::time_t t = at.time_since_epoch().count();
  std::tm utc{};
  ::gmtime_r(&t, &utc);
  char text[40];
  // The calendar text names UTC because systemd would otherwise read it in the local time zone.
  // Zero seconds since the epoch gives "1970-01-01 00:00:00 UTC".
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

bool armBackstopTimer(sd_bus* bus, std::optional<std::chrono::sys_seconds> earliest, const BackstopProgram& program,
                      std::string* reason) {
  if (!bus) {
    fail(reason, "no session bus");
    return false;
  }
  for (const auto& name : armedTimers(bus))
    sd_bus_call_method(bus, manager, managerPath, managerInterface, "StopUnit", nullptr, nullptr, "ss", name.c_str(),
                       "replace");
  // With no entry left to show, stopping the old timers was the whole job.
  if (!earliest) return true;

  sd_id128_t id{};
  char random[SD_ID128_STRING_MAX] = "";
  if (sd_id128_randomize(&id) < 0) {
    fail(reason, "no random unit name");
    return false;
  }
  sd_id128_to_string(id, random);
  // Twelve hex digits of the random id keep the new unit's name apart from those just stopped,
  // which may still be loaded. Timer and service share the base name, which is how systemd pairs
  // them without a Unit= setting.
  const std::string base = std::string("vorn-backstop-") + std::string(random).substr(0, 12);
  const std::string timer = base + ".timer";
  const std::string service = base + ".service";
  const std::string calendar = backstopCalendar(*earliest);

  sd_bus_message* m = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  int r = sd_bus_message_new_method_call(bus, &m, manager, managerPath, managerInterface, "StartTransientUnit");
  // "fail" makes the manager refuse the job rather than replace a conflicting one already queued.
  if (r >= 0) r = sd_bus_message_append(m, "ss", timer.c_str(), "fail");
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(sv)");
  if (r >= 0) r = sd_bus_message_append(m, "(sv)", "Description", "s", "Vorn's reminder backstops");
  if (r >= 0) r = sd_bus_message_append(m, "(sv)", "TimersCalendar", "a(ss)", 1, "OnCalendar", calendar.c_str());
  // In microseconds, so one second; systemd's default accuracy of one minute could show a reminder
  // noticeably late.
  if (r >= 0) r = sd_bus_message_append(m, "(sv)", "AccuracyUSec", "t", std::uint64_t{1'000'000});
  // The timer unit is unloaded once it has elapsed, so spent timers do not pile up.
  if (r >= 0) r = sd_bus_message_append(m, "(sv)", "RemainAfterElapse", "b", 0);
  if (r >= 0) r = sd_bus_message_close_container(m);
  // The service the timer starts.
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(sa(sv))");
  if (r >= 0) r = sd_bus_message_open_container(m, 'r', "sa(sv)");
  if (r >= 0) r = sd_bus_message_append(m, "s", service.c_str());
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(sv)");
  if (r >= 0) r = sd_bus_message_append(m, "(sv)", "Description", "s", "Vorn's reminder backstops");
  if (r >= 0) r = sd_bus_message_open_container(m, 'r', "sv");
  if (r >= 0) r = sd_bus_message_append(m, "s", "ExecStart");
  if (r >= 0) r = sd_bus_message_open_container(m, 'v', "a(sasb)");
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(sasb)");
  if (r >= 0) r = sd_bus_message_open_container(m, 'r', "sasb");
  if (r >= 0) r = sd_bus_message_append(m, "s", program.executable.c_str());
  // The argument list includes argv[0], hence the path appears again after the executable field.
  if (r >= 0) r = sd_bus_message_append(m, "as", 2, program.executable.c_str(), "--deliver-scheduled");
  // False means a failing exit of the program counts as a failure of the service.
  if (r >= 0) r = sd_bus_message_append(m, "b", 0);
  // Closes, from the inside out, the command struct, the command array, the variant and the
  // ExecStart property.
  for (int i = 0; i < 4 && r >= 0; ++i) r = sd_bus_message_close_container(m);
  if (r >= 0) r = sd_bus_message_open_container(m, 'r', "sv");
  if (r >= 0) r = sd_bus_message_append(m, "s", "Environment");
  if (r >= 0) r = sd_bus_message_open_container(m, 'v', "as");
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "s");
  for (const auto& [key, value] : program.environment) {
    std::string assignment = key;
    assignment += '=';
    assignment += value;
    if (r >= 0) r = sd_bus_message_append(m, "s", assignment.c_str());
  }
  // Closes the string array, the variant and the Environment property.
  for (int i = 0; i < 3 && r >= 0; ++i) r = sd_bus_message_close_container(m);
  // Closes the service's property list, its struct and the array of auxiliary units, which
  // completes the message.
  for (int i = 0; i < 3 && r >= 0; ++i) r = sd_bus_message_close_container(m);
  if (r >= 0) r = sd_bus_call(bus, m, callTimeout, &error, &reply);
  // The manager's own text is preferred; a failure while building the message has none, so the
  // fixed text stands in.
  if (r < 0) fail(reason, error.message ? error.message : "StartTransientUnit failed");
  sd_bus_error_free(&error);
  sd_bus_message_unref(m);
  sd_bus_message_unref(reply);
  return r >= 0;
}

}  // namespace vorn::platform
