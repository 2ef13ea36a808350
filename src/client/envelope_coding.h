#pragma once
// Helpers of the hand-written response envelopes: lenient lists, lenient optionals and the
// strict field rules, read from simdjson's DOM with the generic coder's paths and errors.

#include <optional>
#include <string_view>
#include <vector>

#include "api/coder.h"
#include "api/lossy_list.h"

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

// An absent key, a null or a value that is not an array gives an empty list; unreadable
// elements are skipped and logged.
template <class T>
std::vector<T> lenientList(Object object, std::string_view key, const api::PathNode& at) {
  auto value = member(object, key);
  if (!value || !value->is_array()) return {};
  api::LossyList<T> list;
  api::Coder<api::LossyList<T>>::decode(*value, at.member(key), list);
  return std::move(list.elements);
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

// False unless a boolean is there.
inline bool lenientBool(Object object, std::string_view key) {
  auto value = member(object, key);
  bool out = false;
  if (!value || value->get_bool().get(out)) return false;
  return out;
}

// Absent or null gives nothing; a value of another type fails the record.
template <class T>
std::optional<T> optionalField(Object object, std::string_view key, const api::PathNode& at) {
  auto value = member(object, key);
  if (!value || value->is_null()) return std::nullopt;
  T out{};
  api::Coder<T>::decode(*value, at.member(key), out);
  return out;
}

// Present, not null and of the type; otherwise the record fails.
template <class T>
T requiredField(Object object, std::string_view key, const api::PathNode& at) {
  auto value = member(object, key);
  if (!value) api::throwKeyNotFound(key, at);
  T out{};
  api::Coder<T>::decode(*value, at.member(key), out);
  return out;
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
