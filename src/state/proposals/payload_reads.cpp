/*
 * Walks a key path through parsed JSON and reads the value there as one type. valueAt() does the
 * walk and the typed reads build on it, so a missing step and a value of another type both come
 * out as nothing. Returned pointers lead into the caller's members and must not be kept beyond
 * them.
 */
#include "state/proposals/payload_reads.h"

namespace vorn::state::payload {

const api::JSONValue* valueAt(const Members& members, Path path) {
  // An empty path names no value, and its first step could not be read below.
  if (path.size() == 0) return nullptr;
  auto step = path.begin();
  const auto first = members.find(std::string(*step));
  if (first == members.end()) return nullptr;
  const api::JSONValue* value = &first->second;
  // The first step was looked up in the map; the others look inside the value found so far, and
  // the first missing one ends the walk.
  for (++step; step != path.end() && value; ++step) value = value->find(*step);
  return value;
}

const api::JSONValue* valueAt(const std::optional<Members>& members, Path path) {
  return members ? valueAt(*members, path) : nullptr;
}

const api::JSONValue::Object* objectAt(const Members& members, Path path) {
  const api::JSONValue* value = valueAt(members, path);
  return value ? value->asObject() : nullptr;
}

const std::string* stringAt(const Members& members, Path path) {
  const api::JSONValue* value = valueAt(members, path);
  return value ? value->asString() : nullptr;
}

std::optional<bool> boolAt(const Members& members, Path path) {
  const api::JSONValue* value = valueAt(members, path);
  if (const bool* flag = value ? value->asBool() : nullptr) return *flag;
  return std::nullopt;
}

const api::JSONValue::Array* arrayAt(const Members& members, Path path) {
  const api::JSONValue* value = valueAt(members, path);
  return value ? value->asArray() : nullptr;
}

const api::JSONValue::Object* objectAt(const std::optional<Members>& members, Path path) {
  return members ? objectAt(*members, path) : nullptr;
}

const std::string* stringAt(const std::optional<Members>& members, Path path) {
  return members ? stringAt(*members, path) : nullptr;
}

std::optional<bool> boolAt(const std::optional<Members>& members, Path path) {
  return members ? boolAt(*members, path) : std::nullopt;
}

const api::JSONValue::Array* arrayAt(const std::optional<Members>& members, Path path) {
  return members ? arrayAt(*members, path) : nullptr;
}

bool stringIs(const Members& members, Path path, std::string_view text) {
  const std::string* value = stringAt(members, path);
  // An absent value equals no text, not even an empty one.
  return value && *value == text;
}

}  // namespace vorn::state::payload
