#pragma once
// Our own record of one reminder notification (banner, backstop or summary): everything that
// identifies it travels in the identifier and the user info; title and body are only shown.
//
//   ReminderNote note{ReminderNote::Role::banner, {"r1"}, "call", "Call Ana", "", "vorn-reminder", true};
//   centre.add(note.request());
//   std::optional<ReminderNote> back = ReminderNote::parse(entry.request);   // none: not a reminder

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notification_center.h"

namespace vorn::services::notifications {

struct ReminderNote {
  enum class Role { banner, backstop, summary };

  Role role = Role::banner;
  std::vector<std::string> ids;
  std::string kind;
  std::string title;
  std::string body;
  std::string category;
  bool sound = false;
  std::optional<std::int64_t> fireAt;                 // epoch milliseconds
  std::optional<std::chrono::system_clock::time_point> at;  // a backstop's showing time
  std::optional<std::string> messageName;
  bool operator==(const ReminderNote&) const = default;

  // The first id of a banner or backstop; none for the summary.
  std::optional<std::string> id() const;
  std::string identifier() const;
  std::string thread() const;
  platform::NotificationUserInfo userInfo() const;

  // Shown at once, or, for a backstop with `at`, scheduled for that second.
  platform::NotificationRequest request() const;

  static std::optional<ReminderNote> parse(std::string_view identifier, const platform::NotificationUserInfo& userInfo);
  // With category, sound and the scheduled instant of the request.
  static std::optional<ReminderNote> parse(const platform::NotificationRequest& request);
};

std::string_view roleName(ReminderNote::Role role);

}  // namespace vorn::services::notifications
