/*
 * Lookup, equality, hashing and text output for the JSON variant. Hashing recurses through objects
 * and arrays and has to agree with operator==, which compares the variants directly; text output
 * goes through the coder and a writer.
 */
#include "api/json_value.h"

#include "api/coder.h"
#include "api/json_writer.h"

namespace vorn::api {

const JSONValue* JSONValue::find(std::string_view key) const {
  const Object* object = asObject();
  // The pointer returned below refers into this value's own map, so it lasts only as long as that
  // member does.
  if (object == nullptr) return nullptr;
  const auto it = object->find(key);
  return it == object->end() ? nullptr : &it->second;
}

bool operator==(const JSONValue& a, const JSONValue& b) { return a.storage_ == b.storage_; }

std::size_t hashValue(const JSONValue& value) {
  const auto kindIndex = static_cast<std::size_t>(value.kind());
  std::size_t payload = 0;
  switch (value.kind()) {
    case JSONValue::Kind::string:
      payload = std::hash<std::string>{}(*value.asString());
      break;
    case JSONValue::Kind::number: {
      const double number = *value.asNumber();
      // -0.0 and 0.0 compare equal, so both must hash as 0.0.
      payload = std::hash<double>{}(number == 0.0 ? 0.0 : number);
      break;
    }
    case JSONValue::Kind::boolean:
      payload = std::hash<bool>{}(*value.asBool());
      break;
    case JSONValue::Kind::object: {
      // std::map iterates in key order, so the hash ignores the order members arrived in.
      payload = value.asObject()->size();
      for (const auto& [key, member] : *value.asObject()) {
        payload = hashCombine(hashCombine(payload, std::hash<std::string>{}(key)), hashValue(member));
      }
      break;
    }
    case JSONValue::Kind::array:
      payload = value.asArray()->size();
      for (const auto& element : *value.asArray()) payload = hashCombine(payload, hashValue(element));
      break;
    case JSONValue::Kind::null:
      break;
  }
  // Null, an empty array and an empty object all have payload 0; the kind index keeps their hash
  // inputs apart.
  return hashCombine(kindIndex, payload);
}

std::string jsonText(const JSONValue& value) {
  try {
    JsonWriter writer;
    Coder<JSONValue>::encode(writer, value);
    return std::move(writer).take();
  } catch (const EncodingError&) {
    // The writer is local, so text written before the throw is dropped with it and the caller
    // never sees half a document.
    return {};
  }
}

}  // namespace vorn::api
