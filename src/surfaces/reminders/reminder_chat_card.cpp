/*
 * Maps the wire word of a reminder's origin to a phrase, giving none for an unlisted word so that
 * callers can leave the phrase out altogether.
 */
#include "surfaces/reminders/reminder_chat_card.h"

namespace vorn::surfaces::reminders {

std::optional<std::string> ReminderChatCard::origin(const api::ReminderItem& reminder) {
  const auto origin = reminder.origin.rawValue();
  if (origin == "chat") return "you asked in chat";
  if (origin == "desk") return "you added it";
  if (origin == "self_chat") return "from your note to yourself";
  if (origin == "reader") {
    if (!reminder.who.name) return std::nullopt;
    return "from your chat with " + *reminder.who.name;
  }
  return std::nullopt;
}

}  // namespace vorn::surfaces::reminders
