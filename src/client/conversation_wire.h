#pragma once
// The answer of GET /search (ConversationWire::Search: messages, meetings and loops that match).
//
//   auto found = co_await client.get<ConversationWire::Search>("/search", {{"q", text}, {"limit", "6"}});
//
// The three lists are lenient: absent, null or not an array reads as empty, and an unreadable
// element is skipped and logged. A body that is not an object fails as decoding.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/record.h"

namespace vorn::client {

namespace ConversationWire {

struct Hit {
  std::string id;
  std::string threadID;
  std::string sender;
  bool isFromUser = false;
  std::string text;
  std::string snippet;
  std::int64_t timestamp = 0;

  static constexpr std::string_view vornTypeName = "ConversationWire.Search.Hit";
  template <class Self = Hit>
  static constexpr auto vornFields() {
    return std::tuple{api::field("id", &Self::id),           api::field("sender", &Self::sender),
                      api::field("text", &Self::text),       api::field("snippet", &Self::snippet),
                      api::field("timestamp", &Self::timestamp), api::field("thread_id", &Self::threadID),
                      api::field("is_from_user", &Self::isFromUser)};
  }
  friend bool operator==(const Hit&, const Hit&) = default;
};

struct Meeting {
  std::string id;
  std::string title;
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  std::optional<std::string> location;

  static constexpr std::string_view vornTypeName = "ConversationWire.Search.Meeting";
  template <class Self = Meeting>
  static constexpr auto vornFields() {
    return std::tuple{api::field("id", &Self::id), api::field("title", &Self::title),
                      api::field("location", &Self::location), api::field("start_ms", &Self::startMs),
                      api::field("end_ms", &Self::endMs)};
  }
  friend bool operator==(const Meeting&, const Meeting&) = default;
};

struct Item {
  std::string id;
  std::string title;
  std::optional<std::string> chatName;

  static constexpr std::string_view vornTypeName = "ConversationWire.Search.Item";
  template <class Self = Item>
  static constexpr auto vornFields() {
    return std::tuple{api::field("id", &Self::id), api::field("title", &Self::title),
                      api::field("chat_name", &Self::chatName)};
  }
  friend bool operator==(const Item&, const Item&) = default;
};

struct Search {
  std::vector<Hit> results;
  std::vector<Meeting> meetings;
  std::vector<Item> tasks;

  static constexpr std::string_view vornTypeName = "ConversationWire.Search";
  template <class Self = Search>
  static constexpr auto vornFields() {
    return std::tuple{api::lenient("results", &Self::results), api::lenient("meetings", &Self::meetings),
                      api::lenient("tasks", &Self::tasks)};
  }
  friend bool operator==(const Search&, const Search&) = default;
};

}  // namespace ConversationWire

}  // namespace vorn::client

namespace vorn::api {

// The coding of a search answer, compiled once in conversation_wire.cpp.
template <>
struct Coder<client::ConversationWire::Search> {
  static void decode(simdjson::dom::element value, const PathNode& at, client::ConversationWire::Search& out);
  static void encode(JsonWriter& writer, const client::ConversationWire::Search& value);
  static std::string typeName() { return std::string(client::ConversationWire::Search::vornTypeName); }
};
template <>
client::ConversationWire::Search decode<client::ConversationWire::Search>(std::string_view json);

}  // namespace vorn::api
