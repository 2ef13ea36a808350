#pragma once
// The notification vocabulary: identifiers, threads, categories with their buttons, user-info
// keys, and the one registry that hands the category set to the notification centre.
//
//   NotificationCategoryRegistry registry(apply, deliveredNames);
//   co_await registry.registerAtStart();
//   std::string category = co_await registry.checkBackCategory("Ana");   // "vorn-reminder-check.dea2…"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notification_center.h"
#include "runtime/task.h"

namespace vorn::services::notifications {

namespace ids {
inline constexpr std::string_view reminderPrefix = "vorn-reminder-";
inline constexpr std::string_view backstopPrefix = "vorn-reminder-backstop-";
inline constexpr std::string_view reminderSummary = "vorn-reminder-summary";
// A reminder button's report that never reached the service (outside the reminder prefix, so that
// no reminder id can name it).
inline constexpr std::string_view failedReminder = "vorn-reminder.failed-";
inline constexpr std::string_view bookingPrefix = "vorn-booking-";
inline constexpr std::string_view attention = "vorn-attention";
inline constexpr std::string_view ready = "vorn-ready";
inline constexpr std::string_view whatsAppRelink = "vorn-whatsapp-relink";
inline constexpr std::string_view daemonDead = "vorn-daemon-dead";
inline constexpr std::string_view delightCatch = "vorn-delight-catch";
inline constexpr std::string_view updatePrefix = "vorn-update-";
inline constexpr std::string_view updateRestart = "vorn-update-restart";

inline constexpr std::string_view summaryThread = "vorn-reminder.summary";
inline constexpr std::string_view bookingThread = "vorn-booking";
}  // namespace ids

namespace categories {
inline constexpr std::string_view reminder = "vorn-reminder";
inline constexpr std::string_view reminderCheck = "vorn-reminder-check";
inline constexpr std::string_view checkBackPrefix = "vorn-reminder-check.";
inline constexpr std::string_view ready = "vorn-ready";
inline constexpr std::string_view booking = "vorn-booking";
inline constexpr std::string_view bookingNote = "vorn-booking-note";
}  // namespace categories

namespace actions {
inline constexpr std::string_view done = "vorn-reminder-done";
inline constexpr std::string_view hour = "vorn-reminder-hour";
inline constexpr std::string_view tomorrow = "vorn-reminder-tomorrow";
inline constexpr std::string_view arrived = "vorn-reminder-arrived";
inline constexpr std::string_view message = "vorn-reminder-message";
inline constexpr std::string_view readyOpen = "vorn-ready-open";
inline constexpr std::string_view bookingUndo = "vorn-booking-undo";
}  // namespace actions

namespace keys {
inline constexpr std::string_view role = "vorn_reminder";
inline constexpr std::string_view reminderId = "reminder_id";
inline constexpr std::string_view reminderIds = "reminder_ids";
inline constexpr std::string_view reminderKind = "reminder_kind";
inline constexpr std::string_view fireAt = "fire_at";
inline constexpr std::string_view messageName = "message_name";
inline constexpr std::string_view bookingId = "booking_id";
inline constexpr std::string_view bookingKind = "booking_kind";
}  // namespace keys

// The thread of a reminder notification: "vorn-reminder." and the kind, or "note" for none.
std::string reminderThread(std::string_view kind);

struct VornNotificationCategory {
  static platform::NotificationCategory reminderCategory();
  // "vorn-reminder-check." and the first 6 bytes of the SHA-256 of the display name, in hex.
  static std::string checkBack(std::string_view displayName);
  // The per-person category for a name ("Message " and the name as passed), else
  // "vorn-reminder-check" with its two buttons.
  static platform::NotificationCategory checkBackCategory(const std::optional<std::string>& name);
};

class NotificationCategoryRegistry {
 public:
  using Apply = std::function<Task<void>(std::vector<platform::NotificationCategory>)>;
  using DeliveredNames = std::function<Task<std::vector<std::string>>()>;
  static constexpr std::size_t maxNames = 24;
  static constexpr std::size_t maxDisplayName = 40;

  NotificationCategoryRegistry(Apply apply, DeliveredNames deliveredNames);

  Task<void> registerAtStart();
  Task<void> ensureRegistered();
  Task<std::string> checkBackCategory(std::optional<std::string> name);

  static std::vector<platform::NotificationCategory> categories(const std::vector<std::string>& messageNames);
  // Line breaks joined by single spaces, trimmed, at most 40 characters; none when empty.
  static std::optional<std::string> displayName(const std::optional<std::string>& name);

  const std::vector<std::string>& names() const { return names_; }
  bool registered() const { return registered_; }

 private:
  void remember(const std::vector<std::string>& names);

  Apply apply_;
  DeliveredNames deliveredNames_;
  std::vector<std::string> names_;  // oldest first
  bool registered_ = false;
};

}  // namespace vorn::services::notifications
