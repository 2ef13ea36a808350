#pragma once
// The light half of the JSON coder: what a record declaration and its users need, without the
// parser. Generated records (api/wire/<domain>.h) include only this; their coding is compiled in
// the generated sources, and api::decode<Record> / api::encode(record) link to it. Hand-written
// coding (Coder<T> definitions, decodeElement, lists or maps at the top level) includes
// api/coder.h, which holds the field-table coder itself and explains how to declare a record.

#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/coding_error.h"
#include "api/json_value.h"

namespace simdjson::dom {
class element;
}  // namespace simdjson::dom

namespace vorn::api {

class JsonWriter;

// ---------------------------------------------------------------------------------------------
// Field tables.

// How a field reads its key. byType: the member's type decides (std::optional optional,
// DefaultFalse default false, anything else required). lenient: never fails the record; a
// std::vector reads an absent key, a null or a non-array as empty and skips (and logs) the
// elements that do not decode, a std::optional reads absent, null or a value that does not
// decode as none, a bool reads anything but a Boolean as false. writeOnly: written like byType,
// never read (a step after the decoding fills it).
enum class Presence { byType, lenient, writeOnly };

template <class C, class M, Presence P = Presence::byType>
struct Field {
  using Class = C;
  using Member = M;
  static constexpr Presence presence = P;
  std::string_view key;
  M C::*member;
};

template <class C, class M>
constexpr Field<C, M> field(std::string_view key, M C::*member) {
  return {key, member};
}

namespace detail {
template <class M>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;
template <class T>
inline constexpr bool isVector = false;
template <class T, class A>
inline constexpr bool isVector<std::vector<T, A>> = true;
template <class T>
inline constexpr bool isMap = false;
template <class K, class V, class C, class A>
inline constexpr bool isMap<std::map<K, V, C, A>> = true;
}  // namespace detail

template <class C, class M>
constexpr Field<C, M, Presence::lenient> lenient(std::string_view key, M C::*member) {
  static_assert(detail::isVector<M> || detail::isOptional<M> || std::is_same_v<M, bool>,
                "lenient fields are lists, optionals or Booleans");
  return {key, member};
}

template <class C, class M>
constexpr Field<C, M, Presence::writeOnly> writeOnly(std::string_view key, M C::*member) {
  return {key, member};
}

template <class T>
concept Record = std::is_class_v<T> && requires {
  T::vornFields();
  { T::vornTypeName } -> std::convertible_to<std::string_view>;
};

template <class T>
concept Identifiable = Record<T> && requires(const T& value) {
  { value.id } -> std::convertible_to<const std::string&>;
  requires std::same_as<std::remove_cvref_t<decltype(value.id)>, std::string>;
};

template <Identifiable T>
const std::string& identity(const T& value) noexcept {
  return value.id;
}

// ---------------------------------------------------------------------------------------------
// Coding path: one node per nesting level on the stack; turned into text only on failure.

struct PathNode {
  const PathNode* parent = nullptr;
  std::string_view key;  // member name, unless isIndex
  std::size_t index = 0;
  bool isIndex = false;
  std::size_t depth = 0;

  PathNode member(std::string_view name) const { return {this, name, 0, false, depth + 1}; }
  PathNode element(std::size_t position) const { return {this, {}, position, true, depth + 1}; }
};

inline constexpr PathNode kRootPath{};

// ---------------------------------------------------------------------------------------------
// Coder<T>: static void decode(simdjson::dom::element, const PathNode&, T& out);
//           static void encode(JsonWriter&, const T&);
//           static std::string typeName();
// Defined in api/coder.h for the built-in types and field-table records; declared with the
// generated records for theirs.

template <class T>
struct Coder;

template <class T>
std::string typeName() {
  return Coder<T>::typeName();
}

// Throws DecodingError (dataCorrupted at the top level for bytes that are not JSON). Defined in
// api/coder.h; the generated records and JSONValue have their own out-of-line definitions.
template <class T>
T decode(std::string_view json);

// Compact JSON with every object's keys in ascending order; throws EncodingError.
template <class T>
std::string encode(const T& value);

template <>
JSONValue decode<JSONValue>(std::string_view json);
template <>
std::string encode<JSONValue>(const JSONValue& value);

// ---------------------------------------------------------------------------------------------
// Hashing: consistent with equality (records field by field, enums by raw text, -0 like 0).

inline std::size_t hashCombine(std::size_t seed, std::size_t value) noexcept {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <class T>
std::size_t hashValue(const T& value);

namespace detail {

template <class T, std::size_t... I>
std::size_t hashRecord(const T& value, std::index_sequence<I...>) {
  static constexpr auto fields = T::vornFields();
  std::size_t seed = 0;
  ((seed = hashCombine(seed, hashValue(value.*(std::get<I>(fields).member)))), ...);
  return seed;
}

}  // namespace detail

template <class T>
std::size_t hashValue(const T& value) {
  if constexpr (std::is_same_v<T, double>) {
    return std::hash<double>{}(value == 0.0 ? 0.0 : value);
  } else if constexpr (std::is_same_v<T, JSONValue>) {
    return hashValue(value);
  } else if constexpr (detail::isOptional<T>) {
    return value ? hashCombine(1, hashValue(*value)) : 0;
  } else if constexpr (detail::isVector<T>) {
    std::size_t seed = value.size();
    for (const auto& item : value) seed = hashCombine(seed, hashValue(item));
    return seed;
  } else if constexpr (detail::isMap<T>) {
    std::size_t seed = value.size();
    for (const auto& [key, item] : value) seed = hashCombine(hashCombine(seed, hashValue(key)), hashValue(item));
    return seed;
  } else if constexpr (Record<T>) {
    return detail::hashRecord(value, std::make_index_sequence<std::tuple_size_v<decltype(T::vornFields())>>{});
  } else {
    return std::hash<T>{}(value);
  }
}

}  // namespace vorn::api

template <vorn::api::Record T>
struct std::hash<T> {
  std::size_t operator()(const T& value) const { return vorn::api::hashValue(value); }
};
