/*
 * Copies a parsed nlohmann::json tree into typed C++ values by compile-time recursion. fromJson
 * picks one branch per target type; containers call it again for each element, and a type no
 * earlier branch claims is treated as a record, whose T::vornFields() pairs JSON keys with member
 * pointers. jsonValue builds untyped JSONValue members by its own recursion. A type mismatch can
 * throw part way, leaving the output half filled.
 */
#pragma once
// nlohmann::json into the records the service's coder fills, field table by field table, on the
// same presence rules: the peer of decoding benchmarks (a typical C++ client), doing the same work.

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "api/coder.h"

namespace vorn::bench {

using vorn::api::DefaultFalse;
using vorn::api::JSONValue;
using vorn::api::isStringEnum;

template <class T>
void fromJson(const nlohmann::json& json, T& out);

using vorn::api::detail::isMap;
using vorn::api::detail::isOptional;
using vorn::api::detail::isVector;

inline JSONValue jsonValue(const nlohmann::json& json) {
  switch (json.type()) {
    case nlohmann::json::value_t::null: return JSONValue();
    case nlohmann::json::value_t::boolean: return JSONValue(json.get<bool>());
    case nlohmann::json::value_t::string: return JSONValue(json.get_ref<const std::string&>());
    case nlohmann::json::value_t::object: {
      JSONValue::Object object;
      for (const auto& [key, value] : json.items()) object.emplace(key, jsonValue(value));
      return JSONValue(std::move(object));
    }
    case nlohmann::json::value_t::array: {
      JSONValue::Array array;
      for (const auto& value : json) array.push_back(jsonValue(value));
      return JSONValue(std::move(array));
    }
    // Signed, unsigned and floating numbers all land here and become double: 7 turns into 7.0, and
    // above 2^53 an integer may lose its last digits.
    default: return JSONValue(json.get<double>());
  }
}

template <class T>
void fromJson(const nlohmann::json& json, T& out) {
  if constexpr (std::is_same_v<T, std::string>) {
    out = json.get_ref<const std::string&>();
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    // Without this check get would cut 3.7 down to 3. 3.0 is refused too, since nlohmann stores it
    // as a float.
    if (!json.is_number_integer()) throw std::runtime_error("not an Int");
    out = json.get<std::int64_t>();
  } else if constexpr (std::is_same_v<T, double>) {
    if (!json.is_number()) throw std::runtime_error("not a Double");
    out = json.get<double>();
  } else if constexpr (std::is_same_v<T, bool>) {
    out = json.get<bool>();
  } else if constexpr (std::is_same_v<T, DefaultFalse>) {
    out = json.is_null() ? false : json.get<bool>();
  } else if constexpr (std::is_same_v<T, JSONValue>) {
    out = jsonValue(json);
  } else if constexpr (isStringEnum<T>) {
    // A value that is not a string is kept rather than refused: the number 7 becomes unknown("7").
    out = json.is_string() ? T(json.get_ref<const std::string&>()) : T::unknown(json.dump());
  } else if constexpr (isOptional<T>) {
    if (json.is_null()) {
      out.reset();
    } else {
      fromJson(json, out.emplace());
    }
  } else if constexpr (isVector<T>) {
    if (!json.is_array()) throw std::runtime_error("not an array");
    out.clear();
    out.reserve(json.size());
    for (const auto& element : json) fromJson(element, out.emplace_back());
  } else if constexpr (isMap<T>) {
    if (!json.is_object()) throw std::runtime_error("not an object");
    for (const auto& [key, value] : json.items()) fromJson(value, out[key]);
  } else {
    if (!json.is_object()) throw std::runtime_error("not an object");
    std::apply(
        [&](const auto&... field) {
          (
              [&] {
                using M = typename std::remove_cvref_t<decltype(field)>::Member;
                const auto found = json.find(field.key);
                if (found == json.end()) {
                  // An absent key is allowed just for optional and DefaultFalse members, which
                  // keep the value they already had. A key present with null goes on to fromJson
                  // instead, which resets an optional but throws for a std::string.
                  if constexpr (!isOptional<M> && !std::is_same_v<M, DefaultFalse>) {
                    throw std::runtime_error("missing key");
                  }
                  // Leaves the inner lambda only, so the fold goes on to the next field.
                  return;
                }
                fromJson(*found, out.*(field.member));
              }(),
              ...);
        },
        T::vornFields());
  }
}

}  // namespace vorn::bench
