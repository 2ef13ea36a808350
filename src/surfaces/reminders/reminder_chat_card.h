#pragma once
// The conversation's reminder card: where a reminder came from, in words the agenda shares.
//
//   if (auto from = ReminderChatCard::origin(reminder)) line += " · " + *from;

#include <optional>
#include <string>

#include "api/wire/reminders.h"

namespace vorn::surfaces::reminders {

struct ReminderChatCard {
  // "you asked in chat", "you added it", "from your note to yourself", "from your chat with " and
  // the name; none for loops, sweeps, other origins and a reader reminder without a name.
  static std::optional<std::string> origin(const api::ReminderItem& reminder);
};

}  // namespace vorn::surfaces::reminders
