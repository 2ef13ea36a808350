/*
 * Codes a search answer through its field table, for both the element coder and the whole-text
 * decode.
 */
#include "client/conversation_wire.h"

#include "api/coder.h"

namespace vorn::api {

using client::ConversationWire::Search;

void Coder<Search>::decode(simdjson::dom::element value, const PathNode& at, Search& out) {
  RecordCoder<Search>::decode(value, at, out);
}

void Coder<Search>::encode(JsonWriter& writer, const Search& value) { RecordCoder<Search>::encode(writer, value); }

template <>
Search decode<Search>(std::string_view json) {
  // Stays alive until the decode returns, because simdjson elements refer into their document.
  const ParsedDocument document(json);
  Search out{};
  Coder<Search>::decode(document.root(), kRootPath, out);
  return out;
}

}  // namespace vorn::api
