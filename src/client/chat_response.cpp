#include "client/chat_response.h"

#include "api/coder.h"
#include "client/envelope_coding.h"

namespace vorn::client {
namespace {

// The lenient list of T under key: an absent key, a null or a non-array gives an empty list;
// unreadable elements are skipped and logged.
template <class T>
std::vector<T> lenientList(simdjson::dom::element source, std::string_view key, const api::PathNode& at) {
  simdjson::dom::element value;
  std::vector<T> out;
  if (source[key].get(value)) return out;
  api::detail::decodeLenientList(value, at.member(key), out);
  return out;
}

// "loops" arrives as loop rows; the answer holds them as commitment rows.
std::vector<api::CommitmentRow> widenedLoops(simdjson::dom::element source, const api::PathNode& at) {
  std::vector<api::CommitmentRow> loops;
  for (const auto& row : lenientList<api::LoopRow>(source, "loops", at)) loops.push_back(widenLoopRow(row));
  return loops;
}

// Non-empty context labels by reminder id; a later reminder with labels replaces an earlier one.
// The context is a plain list, so one element without a label drops the links of its reminder.
std::map<std::string, std::vector<std::string>> reminderLinks(simdjson::dom::element source,
                                                              const api::PathNode& at) {
  std::map<std::string, std::vector<std::string>> links;
  for (auto& reminder : lenientList<ChatReminderLinks>(source, "reminders", at)) {
    std::vector<std::string> labels;
    if (reminder.context) {
      for (auto& linked : *reminder.context) {
        if (!linked.label.empty()) labels.push_back(std::move(linked.label));
      }
    }
    if (!labels.empty()) links[reminder.id] = std::move(labels);
  }
  return links;
}

// Only pictures are shown with an answer (exact, case-sensitive kind).
void keepPictures(std::vector<api::ChatAttachment>& attachments) {
  std::erase_if(attachments, [](const api::ChatAttachment& attachment) { return attachment.kind != "picture"; });
}

}  // namespace

api::CommitmentRow widenLoopRow(const api::LoopRow& row) {
  api::CommitmentRow c = api::makeCommitmentRow(row);
  coding::clearGroupingFields(c);  // commitment-only fields stay empty
  return c;
}

void afterDecode(ChatResponse& out, simdjson::dom::element source, const api::PathNode& at) {
  out.loops = widenedLoops(source, at);
  out.reminderLinks = reminderLinks(source, at);
  keepPictures(out.attachments);
}

}  // namespace vorn::client
