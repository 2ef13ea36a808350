/*
 * Converts reminder intents to text and back, with rawValue() as the one place that spells them.
 */
#include "state/root/attention_target.h"

namespace vorn::state {

std::string_view rawValue(ReminderIntent intent) {
  switch (intent) {
    case ReminderIntent::open: return "open";
    case ReminderIntent::message: return "message";
    case ReminderIntent::raise: return "raise";
  }
  return "open";
}

std::optional<ReminderIntent> reminderIntentFromRaw(std::string_view raw) {
  // A new intent must join this list as well as the switch, or its text would not be read back.
  for (auto intent : {ReminderIntent::open, ReminderIntent::message, ReminderIntent::raise}) {
    if (raw == rawValue(intent)) return intent;
  }
  return std::nullopt;
}

}  // namespace vorn::state
