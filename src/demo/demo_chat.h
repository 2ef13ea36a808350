#pragma once
// Sample answers of the conversation: the scripted chat answers with their frame lines, and the
// reminder preview of free words.
//
//   ChatScenario answer = chatScenario("message theo: running late", data, data.now());
//   std::vector<std::string> lines = chatFrames(answer);   // "data: {...}", "" per frame
//
//   auto preview = previewReminder("remind me to call mom tomorrow at 5pm", now, calendar, false);
//   // title "Call mom", time words "tomorrow 5pm", fire tomorrow 17:00

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/json_value.h"
#include "api/wire/types.h"
#include "demo/demo_data.h"
#include "design/calendar.h"

namespace vorn::demo {

// The reminder a typed text would make: its day and time words, its title and fire time.
// Case mapping is Unicode's full mapping; the time's digits are ASCII.
api::ReminderPreviewResponse previewReminder(std::string_view text, design::Instant now,
                                             const design::Calendar& calendar, bool uses24Hour);

// What a scripted answer made: drafts, reminders, proposals (raw objects) and an undo token.
struct ChatMade {
  std::vector<api::WhatsAppOutboxItem> drafts;
  std::vector<api::ReminderItem> reminders;
  std::vector<api::JSONValue> proposals;
  std::optional<std::string> undoToken;
};

struct ChatScenario {
  std::vector<std::pair<std::string, std::string>> steps;  // running text, finished text
  std::string answer;
  api::JSONValue::Object done;  // keys laid over the final frame's defaults
  ChatMade made;
};

// The scripted answer to a question, built against the data set at `now`.
ChatScenario chatScenario(std::string_view question, const DemoData& data, design::Instant now);
// The lines of the streamed answer: steps running, steps done, one delta per word, the final
// record; each frame line followed by an empty line.
std::vector<std::string> chatFrames(const ChatScenario& scenario);
// "data: " and the compact sorted JSON of the value; "data: " alone when it cannot be encoded.
std::string frameLine(const api::JSONValue& value);
// An instant as ISO 8601 date-time text in the calendar's zone ("2026-03-04T15:00:00+01:00").
std::string dateTimeText(design::Instant instant, const design::Calendar& calendar);
// The ask bar's search over sample messages, today's meetings and the open loops given (at most
// three of them).
api::JSONValue chatSearch(std::string_view query, const DemoData& data, const std::vector<api::CommitmentRow>& loops);
// Free half hours over the next days, in the calendar's zone.
api::JSONValue availability(design::Instant now, const design::Calendar& calendar);
// The two messages behind any proposal.
api::JSONValue evidence(std::string_view id, design::Instant now);

// The proposal for a meeting agreed in a chat, as a raw proposal object.
api::JSONValue agreedMeeting(std::string_view loopId, std::string_view title, std::string_view person,
                             design::Instant start, design::Instant now, bool needsEmail,
                             const design::Calendar& calendar);
// The conversation shown when the conversation opens: three earlier turns.
api::JSONValue chatHistory(design::Instant now);

// The full name of the roster person a text names, or nothing.
std::optional<std::string> recipientIn(std::string_view text);
// The text trimmed, its first character upper-cased, ending in punctuation.
std::string polished(std::string_view text);

}  // namespace vorn::demo
