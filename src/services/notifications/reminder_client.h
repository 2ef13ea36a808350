#pragma once
// The reminder notifier's two records of operations: the local service (read the feed, report a
// step about a reminder) and the notification centre (add, list, remove reminder notes), with
// their live bindings.
//
//   ReminderClient client = ReminderClient::live(service);
//   std::optional<ReminderFeed> feed = co_await client.fetch();
//   ReminderSendResult r = co_await client.send("r1", ReminderStep::later("in_an_hour"));
//   ReminderCenter center = ReminderCenter::live(notificationCentre);

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/notification_center.h"
#include "runtime/task.h"
#include "services/notifications/local_service.h"
#include "services/notifications/reminder_feed.h"
#include "services/notifications/reminder_note.h"

namespace vorn::services::notifications {

struct ReminderStep {
  enum class Kind { shown, later, done, arrived } kind = Kind::done;
  ReminderVia via = ReminderVia::banner;  // for shown
  std::string preset;                     // for later
  bool operator==(const ReminderStep&) const = default;

  static ReminderStep shown(ReminderVia via) { return {Kind::shown, via, {}}; }
  static ReminderStep later(std::string preset) { return {Kind::later, ReminderVia::banner, std::move(preset)}; }
  static ReminderStep done() { return {Kind::done, ReminderVia::banner, {}}; }
  static ReminderStep arrived() { return {Kind::arrived, ReminderVia::banner, {}}; }

  std::string_view word() const;
  // {"via": ...} for shown, {"preset": ...} for later, nothing otherwise.
  std::vector<std::pair<std::string, std::string>> body() const;
};

enum class ReminderSendResult { ok, gone, retry };

// 2xx ok; 408 and 429 retry; other 4xx gone; everything else retry.
ReminderSendResult sendResultFor(int status);

struct ReminderClient {
  static constexpr std::chrono::seconds timeout{8};
  static constexpr std::size_t feedCap = 512'000;

  std::function<Task<std::optional<ReminderFeed>>()> fetch;
  std::function<Task<ReminderSendResult>(std::string id, ReminderStep step)> send;

  static ReminderClient live(LocalService service);
};

struct ReminderCenter {
  // Empty when posted or scheduled, else the centre's refusal.
  std::function<Task<std::optional<std::string>>(ReminderNote)> add;
  std::function<Task<std::vector<ReminderNote>>()> delivered;
  std::function<Task<std::vector<ReminderNote>>()> pending;
  std::function<Task<void>(std::vector<std::string> delivered, std::vector<std::string> pending)> remove;
  // A notification of the notifier's own that is no reminder (a failed button's notice); empty when
  // posted, else the centre's refusal.
  std::function<Task<std::optional<std::string>>(platform::NotificationRequest)> notice;

  // Over the desktop's centre, which must outlive the record.
  static ReminderCenter live(platform::NotificationCenter& centre);
};

}  // namespace vorn::services::notifications
