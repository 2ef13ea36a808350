#pragma once
// Sample answers of the conversation: the reminder preview of free words.
//
//   auto preview = previewReminder("remind me to call mom tomorrow at 5pm", now, calendar, false);
//   // title "Call mom", time words "tomorrow 5pm", fire tomorrow 17:00

#include <string_view>

#include "api/wire/types.h"
#include "design/calendar.h"

namespace vorn::demo {

// The reminder a typed text would make: its day and time words, its title and fire time.
// Case mapping is Unicode's full mapping; the time's digits are ASCII.
api::ReminderPreviewResponse previewReminder(std::string_view text, design::Instant now,
                                             const design::Calendar& calendar, bool uses24Hour);

// The text in lower case (full mapping, root locale).
std::string lowercased(std::string_view text);

}  // namespace vorn::demo
