#include "client/chat_response.h"

#include "api/lossy_list.h"
#include "client/envelope_coding.h"

namespace vorn::client {
namespace {

// Read only to collect a reminder's context labels.
struct ChatReminderLinks {
  struct Linked {
    std::string label;
    static constexpr std::string_view vornTypeName = "ChatReminderLinks.Linked";
    static constexpr auto vornFields() { return std::tuple{api::field("label", &Linked::label)}; }
  };
  std::string id;
  std::optional<std::vector<Linked>> context;
  static constexpr std::string_view vornTypeName = "ChatReminderLinks";
  static constexpr auto vornFields() {
    return std::tuple{api::field("id", &ChatReminderLinks::id), api::field("context", &ChatReminderLinks::context)};
  }
};

}  // namespace

api::CommitmentRow widenLoopRow(const api::LoopRow& row) {
  api::CommitmentRow c = api::makeCommitmentRow(row);
  coding::clearGroupingFields(c);  // commitment-only fields stay empty
  return c;
}

}  // namespace vorn::client

namespace vorn::api {

using namespace client::coding;

void Coder<client::ChatResponse>::decode(simdjson::dom::element value, const PathNode& at, client::ChatResponse& out) {
  Object object = openObject(value, at, "ChatResponse");
  out = client::ChatResponse{};
  out.text = lenientOptional<std::string>(object, "text", at);
  out.cites = lenientList<client::ChatCite>(object, "cites", at);
  out.did = lenientList<std::string>(object, "did", at);
  out.undoToken = lenientOptional<std::string>(object, "undo_token", at);
  out.confirmations = lenientList<client::ChatConfirmation>(object, "confirmations", at);
  for (const auto& row : lenientList<LoopRow>(object, "loops", at)) out.loops.push_back(client::widenLoopRow(row));
  out.reminders = lenientList<ReminderItem>(object, "reminders", at);
  out.error = lenientOptional<std::string>(object, "error", at);
  out.memory = lenientOptional<client::ChatMemoryNote>(object, "memory", at);
  for (const auto& links : lenientList<client::ChatReminderLinks>(object, "reminders", at)) {
    std::vector<std::string> labels;
    if (links.context) {
      for (const auto& linked : *links.context) {
        if (!linked.label.empty()) labels.push_back(linked.label);
      }
    }
    if (!labels.empty()) out.reminderLinks[links.id] = std::move(labels);
  }
  for (auto& attachment : lenientList<ChatAttachment>(object, "attachments", at)) {
    if (attachment.kind == "picture") out.attachments.push_back(std::move(attachment));
  }
  out.turnID = lenientOptional<std::int64_t>(object, "turn_id", at);
  out.choose = lenientList<ChatPersonChoice>(object, "choose", at);
}

void Coder<client::ChatResponse>::encode(JsonWriter& writer, const client::ChatResponse& value) {
  writer.beginObject();  // keys in ascending order
  write(writer, "attachments", value.attachments);
  write(writer, "choose", value.choose);
  write(writer, "cites", value.cites);
  write(writer, "confirmations", value.confirmations);
  write(writer, "did", value.did);
  writeIfPresent(writer, "error", value.error);
  write(writer, "loops", value.loops);
  writeIfPresent(writer, "memory", value.memory);
  write(writer, "reminders", value.reminders);
  writeIfPresent(writer, "text", value.text);
  writeIfPresent(writer, "turn_id", value.turnID);
  writeIfPresent(writer, "undo_token", value.undoToken);
  writer.endObject();
}

void Coder<client::ChatHistoryResponse>::decode(simdjson::dom::element value, const PathNode& at,
                                                 client::ChatHistoryResponse& out) {
  Object object = openObject(value, at, "ChatHistoryResponse");
  out = client::ChatHistoryResponse{};
  out.turns = lenientList<client::ChatHistoryTurn>(object, "turns", at);
  out.busy = lenientBool(object, "busy");
  out.currentFrom = lenientOptional<std::int64_t>(object, "current_from", at);
}

void Coder<client::ChatHistoryResponse>::encode(JsonWriter& writer, const client::ChatHistoryResponse& value) {
  writer.beginObject();
  write(writer, "busy", value.busy);
  writeIfPresent(writer, "current_from", value.currentFrom);
  write(writer, "turns", value.turns);
  writer.endObject();
}

}  // namespace vorn::api
