#pragma once
// Helpers of the few hand-written codings of service answers (lenient optionals, writing keys)
// and of the loop and commitment row conversions, on simdjson's DOM with the generic coder's
// paths and errors. Records are declared in the wire schema or with a field table instead.

#include <optional>
#include <string_view>
#include <vector>

#include "api/coder.h"

namespace vorn::client::coding {

using Element = simdjson::dom::element;
using Object = simdjson::dom::object;

// Empties the account, bundle, group, person and sub-item fields of a loop or commitment row
// (bundleLead false): what a row keeps when it crosses between the two forms.
template <class Row>
void clearGroupingFields(Row& row) {
  row.accountId.reset();
  row.accountLabel.reset();
  row.bundleId.reset();
  row.bundleTitle.reset();
  row.groupName.reset();
  row.personHandle.reset();
  row.subItems.reset();
  row.bundleLead = false;
}

// The value as an object, or the coder's type mismatch naming typeName.
inline Object openObject(Element value, const api::PathNode& at, std::string_view typeName) {
  Object object;
  if (value.get_object().get(object)) api::throwWrongType(value, typeName, at);
  api::checkDepth(at);
  return object;
}

inline std::optional<Element> member(Object object, std::string_view key) {
  Element value;
  if (object[key].get(value)) return std::nullopt;
  return value;
}

// An absent key, a null or a value that does not decode gives nothing.
template <class T>
std::optional<T> lenientOptional(Object object, std::string_view key, const api::PathNode& at) {
  auto value = member(object, key);
  if (!value || value->is_null()) return std::nullopt;
  try {
    T out{};
    api::Coder<T>::decode(*value, at.member(key), out);
    return out;
  } catch (const api::DecodingError&) {
    return std::nullopt;
  }
}

template <class T>
void write(api::JsonWriter& writer, std::string_view key, const T& value) {
  writer.key(key);
  api::Coder<T>::encode(writer, value);
}

template <class T>
void writeIfPresent(api::JsonWriter& writer, std::string_view key, const std::optional<T>& value) {
  if (value) write(writer, key, *value);
}

}  // namespace vorn::client::coding
