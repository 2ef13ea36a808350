#pragma once
// What the panel should show when something outside it asks for the user's attention.
//
//   auto target = AttentionTarget::reminder("r1", ReminderIntent::message);
//   if (auto intent = reminderIntentFromRaw("raise")) ...

#include <optional>
#include <string>
#include <string_view>

namespace vorn::state {

enum class ReminderIntent { open, message, raise };

std::string_view rawValue(ReminderIntent intent);
// Exact text: "open", "message" or "raise"; anything else gives nothing.
std::optional<ReminderIntent> reminderIntentFromRaw(std::string_view raw);

struct AttentionTarget {
  // connections: the settings' Connections section, where the background services show.
  enum class Kind { reminder, loops, home, reminders, connections };

  Kind kind = Kind::home;
  std::string id;                                // reminder only
  ReminderIntent intent = ReminderIntent::open;  // reminder only

  static AttentionTarget reminder(std::string id, ReminderIntent intent) { return {Kind::reminder, std::move(id), intent}; }
  static AttentionTarget loops() { return {Kind::loops, {}, ReminderIntent::open}; }
  static AttentionTarget home() { return {Kind::home, {}, ReminderIntent::open}; }
  static AttentionTarget reminders() { return {Kind::reminders, {}, ReminderIntent::open}; }
  static AttentionTarget connections() { return {Kind::connections, {}, ReminderIntent::open}; }

  bool isRaise() const { return kind == Kind::reminder && intent == ReminderIntent::raise; }

  friend bool operator==(const AttentionTarget& a, const AttentionTarget& b) {
    if (a.kind != b.kind) return false;
    return a.kind != Kind::reminder || (a.id == b.id && a.intent == b.intent);
  }
};

}  // namespace vorn::state
