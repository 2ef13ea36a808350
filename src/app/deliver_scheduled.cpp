/*
 * Delivers scheduled notifications from a short-lived process while no Vorn owns its bus name.
 * deliverScheduled loads the record, has takeDue split off the due entries, posts each on the
 * session bus and moves the posted ones to the shown list. It then saves the record and arms the
 * timer for the next entry before linger starts, because linger can last as long as a notification
 * stays open. While linger runs, onSignal turns bus signals into fields of the shared Watch, and
 * linger reads them to decide when to start Vorn and when to stop.
 */
#include "app/deliver_scheduled.h"

#include <systemd/sd-bus.h>
#include <systemd/sd-id128.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "platform/install_layout.h"
#include "platform/linux/freedesktop_notifications.h"
#include "platform/paths.h"

extern char** environ;

namespace vorn::app {

namespace {
// GetNameOwner answers with an error when nobody owns the name, so a negative result means no
// Vorn. Asking for the owner does not start the service.
bool vornRuns(sd_bus* bus) {
  return sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                            "GetNameOwner", nullptr, nullptr, "s", "com.vorn.Vorn") >= 0;
}

// What the helper hears about the notifications it posted.
struct Watch {
  std::string server;
  // deliverScheduled fills this and NotificationClosed empties it; once it is empty and no Vorn
  // was started, linger ends.
  std::map<std::uint32_t, std::string> open;  // server id -> identifier
  std::optional<std::string> clicked;
  std::string token;
  bool vornAppeared = false;
};

// Returns 0 on each path, so sd-bus goes on offering the message to other handlers. A message
// whose fields can't be read changes nothing in the Watch.
int onSignal(sd_bus_message* m, void* userdata, sd_bus_error*) {
  auto& watch = *static_cast<Watch*>(userdata);
  const char* sender = sd_bus_message_get_sender(m);
  const std::string member = sd_bus_message_get_member(m) ? sd_bus_message_get_member(m) : "";
  if (member == "NameOwnerChanged") {
    const char *name = nullptr, *before = nullptr, *after = nullptr;
    // The signal carries the name, its old owner and its new owner. An empty new owner means the
    // name was given up, so only a non-empty one counts as Vorn appearing. This is handled before
    // the server check because the bus daemon sends it, not the notification server.
    if (sd_bus_message_read(m, "sss", &name, &before, &after) >= 0 && after && *after) watch.vornAppeared = true;
    return 0;
  }
  // Only the server that showed them, and only for ids of ours.
  if (!sender || watch.server != sender) return 0;
  std::uint32_t id = 0;
  if (member == "NotificationClosed") {
    std::uint32_t reason = 0;
    if (sd_bus_message_read(m, "uu", &id, &reason) >= 0) watch.open.erase(id);
  } else if (member == "ActionInvoked") {
    const char* action = nullptr;
    // count is tested before open[id] is read, since operator[] would insert an unknown id and
    // that entry would keep linger waiting.
    if (sd_bus_message_read(m, "us", &id, &action) >= 0 && action && std::string(action) == "default" &&
        watch.open.count(id))
      watch.clicked = watch.open[id];
  } else if (member == "ActivationToken") {
    const char* token = nullptr;
    if (sd_bus_message_read(m, "us", &id, &token) >= 0 && token && watch.open.count(id)) watch.token = token;
  }
  return 0;
}

// Starts Vorn outside the helper's unit, in a scope of its own (as `systemd-run --user --scope`).
void startVorn(sd_bus* bus, const platform::BackstopProgram& program, const std::string& token) {
  // An inherited activation token is dropped, so the child sees at most the one that came with
  // this click.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with("XDG_ACTIVATION_TOKEN=")) env.emplace_back(*e);
  if (!token.empty()) env.push_back("XDG_ACTIVATION_TOKEN=" + token);
  // The pointers refer into the strings of env, so they are taken only once env is complete; a
  // later push_back could move the strings.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string exe = program.executable;
  char* argv[] = {exe.data(), nullptr};
  pid_t pid = -1;
  if (::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
    std::fprintf(stderr, "vorn: %s could not be started\n", exe.c_str());
    return;
  }
  sd_id128_t id{};
  char random[SD_ID128_STRING_MAX] = "";
  if (sd_id128_randomize(&id) >= 0) sd_id128_to_string(id, random);
  const std::string scope = std::string("app-com.vorn.Vorn-") + std::string(random).substr(0, 12) + ".scope";
  // Without its own scope the new process would stay in the helper's control group and could be
  // stopped along with it. The arguments after the mode are one property, PIDs, holding an array
  // of one process id, and then an empty array of auxiliary units.
  sd_bus_call_method(bus, "org.freedesktop.systemd1", "/org/freedesktop/systemd1", "org.freedesktop.systemd1.Manager",
                     "StartTransientUnit", nullptr, nullptr, "ssa(sv)a(sa(sv))", scope.c_str(), "fail", 1, "PIDs", "au",
                     1, static_cast<std::uint32_t>(pid), 0);
}

// The signals of the posted notifications and of Vorn's name, matched before anything is posted.
struct Matches {
  // Slots start null and unreferencing null does nothing, so a match that was not added needs no
  // special care. Copying is deleted because two owners would release the same slot twice.
  sd_bus_slot* slots[4] = {};
  Matches(sd_bus* bus, Watch& watch) {
    const std::string rule = "type='signal',interface='org.freedesktop.Notifications',member=";
    sd_bus_add_match(bus, &slots[0], (rule + "'NotificationClosed'").c_str(), onSignal, &watch);
    sd_bus_add_match(bus, &slots[1], (rule + "'ActionInvoked'").c_str(), onSignal, &watch);
    sd_bus_add_match(bus, &slots[2], (rule + "'ActivationToken'").c_str(), onSignal, &watch);
    // arg0 limits the match to Vorn's own name, which is why onSignal does not compare the name it
    // reads.
    sd_bus_add_match(bus, &slots[3],
                     "type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged',arg0='com.vorn.Vorn'",
                     onSignal, &watch);
  }
  ~Matches() {
    for (auto* slot : slots) sd_bus_slot_unref(slot);
  }
  Matches(const Matches&) = delete;
  Matches& operator=(const Matches&) = delete;
};

// Stays until every notification it posted is closed or Vorn appears; a click starts Vorn and
// hands it the click once it owns its name.
void linger(sd_bus* bus, Watch& watch, const platform::BackstopProgram& program) {
  // Limits the launch to one, and keeps the loop going when the click also closed the last open
  // notification.
  bool started = false;
  while (!watch.open.empty() || started) {
    if (watch.vornAppeared || vornRuns(bus)) break;
    if (watch.clicked && !started) {
      started = true;
      startVorn(bus, program, watch.token);
    }
    // A positive result means something was processed and more may be queued, so the loop goes
    // round without waiting. At 0 it waits at most 1,000,000 µs, one second, before asking again
    // whether Vorn runs.
    int r = sd_bus_process(bus, nullptr);
    if (r < 0) break;
    if (r == 0 && sd_bus_wait(bus, 1'000'000) < 0) break;
  }
  // The loop also ends on a bus error or when everything was closed, so the click is passed on
  // only if there is one and Vorn owns its name. If several were clicked, the last identifier is
  // sent.
  if (watch.clicked && (watch.vornAppeared || vornRuns(bus)))
    sd_bus_call_method(bus, "com.vorn.Vorn", "/com/vorn/Vorn", "com.vorn.Vorn", "Activate", nullptr, nullptr, "s",
                       watch.clicked->c_str());
}
}  // namespace

platform::BackstopProgram backstopProgram(const platform::EnvironmentLookup& env, const std::string& executable) {
  platform::BackstopProgram program;
  const auto tree = platform::InstallLayout::treeOf(executable);
  const auto lasting = platform::InstallLayout::executableIn(platform::InstallLayout::lastingTree(tree));
  // When the lasting tree leads to the same path as the current tree, the executable is kept
  // exactly as it was given.
  program.executable = lasting == platform::InstallLayout::executableIn(tree) ? executable : lasting.string();
  for (const char* key : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE"})
    if (auto value = env(key)) program.environment.emplace_back(key, *value);
  return program;
}

std::vector<platform::NotificationEntry> takeDue(platform::NotificationRecord& record,
                                                 std::chrono::system_clock::time_point now) {
  std::vector<platform::NotificationEntry> due;
  auto& scheduled = record.scheduled;
  for (auto it = scheduled.begin(); it != scheduled.end();) {
    // An entry without a time counts as due, and the limit is inclusive: at 10:00, entries for
    // 09:58 and 10:00 are taken and one for 10:05 stays.
    if (!it->request.at || std::chrono::system_clock::time_point(*it->request.at) <= now) {
      due.push_back(std::move(*it));
      it = scheduled.erase(it);
    } else {
      ++it;
    }
  }
  // Entries without a time sort as the epoch and so come first; equal times keep their order in
  // the record.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a.request.at.value_or(std::chrono::sys_seconds{}) < b.request.at.value_or(std::chrono::sys_seconds{});
  });
  return due;
}

int deliverScheduled(const platform::EnvironmentLookup& env, const std::string& executable) {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) {
    std::fprintf(stderr, "vorn: no session bus for the scheduled notifications\n");
    return 1;
  }
  // A running Vorn shows them itself.
  if (vornRuns(bus)) {
    sd_bus_flush_close_unref(bus);
    return 0;
  }
  const auto now = std::chrono::system_clock::now();
  platform::NotificationRecordFile file(platform::supportFolder(env) / "notification-center.json",
                                        [] { return std::chrono::system_clock::now(); });
  platform::NotificationRecord record = file.load();
  std::vector<platform::NotificationEntry> due = takeDue(record, now);
  sd_id128_t id{};
  char busId[SD_ID128_STRING_MAX] = "";
  if (sd_bus_get_bus_id(bus, &id) >= 0) sd_id128_to_string(id, busId);
  if (record.busId != busId) {
    record.shown.clear();  // shown on another bus: gone
    record.busId = busId;
  }
  Watch watch;
  // Declared after watch, so it is destroyed first and no match outlives the Watch it points to.
  Matches matches(bus, watch);
  for (auto& entry : due) {
    platform::NotifyOutcome posted =
        platform::notifyOnBus(bus, entry.request, 0, {}, platform::NotificationPresentation::all());
    if (!posted.error.empty()) continue;  // a refused backstop is gone like a shown one
    // A different sender means another notification server, whose ids have nothing to do with
    // those recorded under the old one.
    if (!posted.sender.empty() && posted.sender != record.server) {
      record.shown.clear();
      record.server = posted.sender;
    }
    entry.request.at.reset();
    entry.request.title.clear();
    entry.request.body.clear();
    entry.serverId = posted.id;
    entry.postedAt = now;
    // Keeps one shown entry per identifier and per server id: an older entry that shares either
    // gives way to the new one.
    std::erase_if(record.shown, [&](const platform::NotificationEntry& e) {
      return e.request.identifier == entry.request.identifier || e.serverId == posted.id;
    });
    watch.server = record.server;
    // The identifier is copied here before entry is moved into the record on the next line.
    watch.open[posted.id] = entry.request.identifier;
    record.shown.push_back(std::move(entry));
  }
  // Another process holding the record's lock: tried again for at most 2 s, then once more as
  // the helper ends.
  file.save(record);
  for (int tries = 0; tries < 20 && !file.flush(); ++tries) ::usleep(100'000);
  std::optional<std::chrono::sys_seconds> earliest;
  // takeDue has left only entries later than now. With 10:05 and 10:30 remaining, earliest is
  // 10:05; with none it stays empty.
  for (const auto& entry : record.scheduled)
    if (entry.request.at && (!earliest || *entry.request.at < *earliest)) earliest = *entry.request.at;
  std::string why;
  const platform::BackstopProgram program = backstopProgram(env, executable);
  if (!platform::armBackstopTimer(bus, earliest, program, &why))
    std::fprintf(stderr, "vorn: the next backstop could not be armed (%s)\n", why.c_str());
  linger(bus, watch, program);
  sd_bus_flush_close_unref(bus);
  return 0;
}

}  // namespace vorn::app
