#pragma once
// The assistant's answers as the service sends them: ChatResponse (one answer, from the final
// frame of a streamed answer and from every history turn) and ChatHistoryResponse
// (GET /chat/history). The two outer records decode leniently: a missing, null or unreadable
// field never fails them, and an unreadable element of a list is skipped and logged. Their
// parts are strict records, dropped on their own when they fail.
//
//   auto answer = VornJSON::decode<ChatResponse>(frame);   // decoding("ChatResponse") on failure

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "api/coder.h"
#include "api/wire/types.h"

namespace vorn::client {

struct ChatMeeting {
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::optional<std::string> location;
  std::optional<std::string> link;

  static constexpr std::string_view vornTypeName = "ChatMeeting";
  static constexpr auto vornFields() {
    return std::tuple{api::field("start", &ChatMeeting::start), api::field("end", &ChatMeeting::end),
                      api::field("location", &ChatMeeting::location), api::field("link", &ChatMeeting::link)};
  }
  friend bool operator==(const ChatMeeting&, const ChatMeeting&) = default;
};

struct ChatCite {
  std::string ref;
  std::string kind;
  std::string label;
  std::optional<std::string> detail;
  std::optional<std::int64_t> ts;
  std::optional<ChatMeeting> meeting;

  static constexpr std::string_view vornTypeName = "ChatCite";
  static constexpr auto vornFields() {
    return std::tuple{api::field("ref", &ChatCite::ref),         api::field("kind", &ChatCite::kind),
                      api::field("label", &ChatCite::label),     api::field("detail", &ChatCite::detail),
                      api::field("ts", &ChatCite::ts),           api::field("meeting", &ChatCite::meeting)};
  }
  friend bool operator==(const ChatCite&, const ChatCite&) = default;
};

struct ChatConfirmation {
  std::string id;
  std::string kind;
  std::string recipient;
  std::string text;
  std::string status;
  std::optional<std::string> to;
  std::optional<std::string> subject;
  std::optional<std::string> askedAs;
  std::optional<std::string> accountId;
  std::optional<std::string> accountLabel;

  static constexpr std::string_view vornTypeName = "ChatConfirmation";
  static constexpr auto vornFields() {
    return std::tuple{api::field("id", &ChatConfirmation::id),
                      api::field("kind", &ChatConfirmation::kind),
                      api::field("recipient", &ChatConfirmation::recipient),
                      api::field("text", &ChatConfirmation::text),
                      api::field("status", &ChatConfirmation::status),
                      api::field("to", &ChatConfirmation::to),
                      api::field("subject", &ChatConfirmation::subject),
                      api::field("asked_as", &ChatConfirmation::askedAs),
                      api::field("account_id", &ChatConfirmation::accountId),
                      api::field("account_label", &ChatConfirmation::accountLabel)};
  }
  friend bool operator==(const ChatConfirmation&, const ChatConfirmation&) = default;
};

struct ChatMemoryProgress {
  std::int64_t done = 0;
  std::int64_t total = 0;

  static constexpr std::string_view vornTypeName = "ChatMemoryProgress";
  static constexpr auto vornFields() {
    return std::tuple{api::field("done", &ChatMemoryProgress::done), api::field("total", &ChatMemoryProgress::total)};
  }
  friend bool operator==(const ChatMemoryProgress&, const ChatMemoryProgress&) = default;
};

struct ChatMemoryNote {
  bool consulted = false;
  std::string coverage;
  std::optional<std::string> reason;
  std::optional<ChatMemoryProgress> history;
  std::optional<std::string> identity;

  static constexpr std::string_view vornTypeName = "ChatMemoryNote";
  static constexpr auto vornFields() {
    return std::tuple{api::field("consulted", &ChatMemoryNote::consulted),
                      api::field("coverage", &ChatMemoryNote::coverage),
                      api::field("reason", &ChatMemoryNote::reason),
                      api::field("history", &ChatMemoryNote::history),
                      api::field("identity", &ChatMemoryNote::identity)};
  }
  friend bool operator==(const ChatMemoryNote&, const ChatMemoryNote&) = default;
};

struct ChatResponse {
  std::optional<std::string> text;
  std::vector<ChatCite> cites;
  std::vector<std::string> did;
  std::optional<std::string> undoToken;
  std::vector<ChatConfirmation> confirmations;
  std::vector<api::CommitmentRow> loops;
  std::vector<api::ReminderItem> reminders;
  std::optional<std::string> error;
  std::optional<ChatMemoryNote> memory;
  std::map<std::string, std::vector<std::string>> reminderLinks;  // never encoded
  std::vector<api::ChatAttachment> attachments;                   // pictures only
  std::optional<std::int64_t> turnID;
  std::vector<api::ChatPersonChoice> choose;

  friend bool operator==(const ChatResponse&, const ChatResponse&) = default;
};

struct ChatHistoryTurn {
  std::int64_t id = 0;
  std::string question;
  ChatResponse response;
  std::int64_t createdAt = 0;
  std::optional<std::string> rating;

  static constexpr std::string_view vornTypeName = "ChatHistoryTurn";
  static constexpr auto vornFields() {
    return std::tuple{api::field("id", &ChatHistoryTurn::id), api::field("question", &ChatHistoryTurn::question),
                      api::field("response", &ChatHistoryTurn::response),
                      api::field("created_at", &ChatHistoryTurn::createdAt),
                      api::field("rating", &ChatHistoryTurn::rating)};
  }
  friend bool operator==(const ChatHistoryTurn&, const ChatHistoryTurn&) = default;
};

struct ChatHistoryResponse {
  std::vector<ChatHistoryTurn> turns;
  bool busy = false;
  std::optional<std::int64_t> currentFrom;

  friend bool operator==(const ChatHistoryResponse&, const ChatHistoryResponse&) = default;
};

// A loop row as the commitment row of the overview: shared fields copied, the account, bundle,
// group, person and sub-item fields emptied, the commitment-only fields empty.
api::CommitmentRow widenLoopRow(const api::LoopRow& row);

}  // namespace vorn::client

namespace vorn::api {

template <>
struct Coder<client::ChatResponse> {
  static void decode(simdjson::dom::element value, const PathNode& at, client::ChatResponse& out);
  static void encode(JsonWriter& writer, const client::ChatResponse& value);
  static std::string typeName() { return "ChatResponse"; }
};

template <>
struct Coder<client::ChatHistoryResponse> {
  static void decode(simdjson::dom::element value, const PathNode& at, client::ChatHistoryResponse& out);
  static void encode(JsonWriter& writer, const client::ChatHistoryResponse& value);
  static std::string typeName() { return "ChatHistoryResponse"; }
};

}  // namespace vorn::api
