#pragma once
// The reminder notifier's pure rules: ids allowed in identifiers, the summary's copy and ids,
// which delivered notifications to withdraw, the backstops to schedule, and the route of a
// click or button press.
//
//   auto change = ReminderPolicy::reconcileBackstops(feed.upcoming, pending, allowed, paused, feed.sound, now);
//   auto route = ReminderPolicy::route(identifier, category, action, userInfo);

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notification_center.h"
#include "services/notifications/reminder_feed.h"
#include "services/notifications/reminder_note.h"

namespace vorn::services::notifications {

struct ReminderAction {
  enum class Kind { later, done, arrived } kind = Kind::done;
  std::string preset;  // for later
  bool operator==(const ReminderAction&) const = default;
};

struct ReminderRoute {
  enum class Kind { open, message, act, reminders } kind = Kind::open;
  std::string id;
  ReminderAction action;  // for act
  bool operator==(const ReminderRoute&) const = default;
};

inline constexpr std::string_view presetInAnHour = "in_an_hour";
inline constexpr std::string_view presetTomorrow = "tomorrow_morning";

struct ReminderPolicy {
  static constexpr std::chrono::milliseconds backstopOffset{180'000};
  static constexpr std::size_t maxBackstops = 50;

  struct BackstopChange {
    std::vector<ReminderNote> add;
    std::vector<std::string> remove;
    bool operator==(const BackstopChange&) const = default;
  };

  // 1 to 128 ASCII letters, digits and "-_.:"; not "summary"; not starting with "backstop-".
  static bool validID(std::string_view id);
  static std::pair<std::string, std::string> summaryCopy(long long count);
  static std::vector<std::string> summaryIDs(const std::vector<std::string>& previous,
                                             const std::optional<std::set<std::string>>& live,
                                             const std::vector<std::string>& fresh);
  static std::vector<std::string> withdrawals(const std::vector<ReminderNote>& delivered,
                                              const std::optional<std::set<std::string>>& live,
                                              const std::set<std::string>& bannered, bool keepSummary);
  static BackstopChange reconcileBackstops(const std::vector<ReminderFeed::Upcoming>& upcoming,
                                           const std::vector<ReminderNote>& pending, bool enabled,
                                           const std::set<std::string>& pausedKinds, bool sound,
                                           std::chrono::system_clock::time_point now);
  static std::optional<ReminderRoute> route(std::string_view identifier, std::string_view category,
                                            std::string_view action, const platform::NotificationUserInfo& userInfo);
};

}  // namespace vorn::services::notifications
