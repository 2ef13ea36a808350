#include "app/deliver_scheduled.h"

#include <systemd/sd-bus.h>
#include <systemd/sd-id128.h>

#include <algorithm>
#include <cstdio>

#include "platform/install_layout.h"
#include "platform/linux/freedesktop_notifications.h"
#include "platform/paths.h"

namespace vorn::app {

platform::BackstopProgram backstopProgram(const platform::EnvironmentLookup& env, const std::string& executable) {
  platform::BackstopProgram program;
  const auto tree = platform::InstallLayout::treeOf(executable);
  const auto lasting = platform::InstallLayout::executableIn(platform::InstallLayout::lastingTree(tree));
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
    if (!it->request.at || std::chrono::system_clock::time_point(*it->request.at) <= now) {
      due.push_back(std::move(*it));
      it = scheduled.erase(it);
    } else {
      ++it;
    }
  }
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
  if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner",
                         nullptr, nullptr, "s", "com.vorn.Vorn") >= 0) {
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
  for (auto& entry : due) {
    platform::NotifyOutcome posted =
        platform::notifyOnBus(bus, entry.request, 0, {}, platform::NotificationPresentation::all());
    if (!posted.error.empty()) continue;  // a refused backstop is gone like a shown one
    if (!posted.sender.empty() && posted.sender != record.server) {
      record.shown.clear();
      record.server = posted.sender;
    }
    entry.request.at.reset();
    entry.request.title.clear();
    entry.request.body.clear();
    entry.serverId = posted.id;
    entry.postedAt = now;
    std::erase_if(record.shown, [&](const platform::NotificationEntry& e) {
      return e.request.identifier == entry.request.identifier || e.serverId == posted.id;
    });
    record.shown.push_back(std::move(entry));
  }
  file.save(record);
  std::optional<std::chrono::sys_seconds> earliest;
  for (const auto& entry : record.scheduled)
    if (entry.request.at && (!earliest || *entry.request.at < *earliest)) earliest = *entry.request.at;
  std::string why;
  if (!platform::armBackstopTimer(bus, earliest, backstopProgram(env, executable), &why))
    std::fprintf(stderr, "vorn: the next backstop could not be armed (%s)\n", why.c_str());
  sd_bus_flush_close_unref(bus);
  return 0;
}

}  // namespace vorn::app
