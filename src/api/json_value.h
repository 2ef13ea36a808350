#pragma once
// JSONValue: any JSON value, nested to any depth.
//
// Cases in order: string, number (double), boolean, object (member names to values, no member
// order), array, null. Equality: same case and equal payload; numbers compare as doubles
// (0 == -0, NaN equals nothing). The hash combines the case index with the payload; -0 hashes
// like 0 and an object's hash does not depend on member order.

#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vorn::api {

class JSONValue {
 public:
  using Object = std::map<std::string, JSONValue, std::less<>>;
  using Array = std::vector<JSONValue>;
  // Indices of the storage variant, and the case numbers of the hash.
  enum class Kind { string = 0, number = 1, boolean = 2, object = 3, array = 4, null = 5 };

  JSONValue() noexcept : storage_(nullptr) {}
  JSONValue(std::nullptr_t) noexcept : storage_(nullptr) {}
  JSONValue(std::string value) : storage_(std::move(value)) {}
  JSONValue(std::string_view value) : storage_(std::string(value)) {}
  JSONValue(const char* value) : storage_(std::string(value)) {}
  JSONValue(double value) noexcept : storage_(value) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  JSONValue(I value) noexcept : storage_(static_cast<double>(value)) {}
  JSONValue(bool value) noexcept : storage_(value) {}
  JSONValue(Object value) : storage_(std::move(value)) {}
  JSONValue(Array value) : storage_(std::move(value)) {}

  Kind kind() const noexcept { return static_cast<Kind>(storage_.index()); }
  bool isNull() const noexcept { return kind() == Kind::null; }
  bool isString() const noexcept { return kind() == Kind::string; }
  bool isNumber() const noexcept { return kind() == Kind::number; }
  bool isBool() const noexcept { return kind() == Kind::boolean; }
  bool isObject() const noexcept { return kind() == Kind::object; }
  bool isArray() const noexcept { return kind() == Kind::array; }

  // The payload, or nullptr for another case.
  const std::string* asString() const noexcept { return std::get_if<std::string>(&storage_); }
  const double* asNumber() const noexcept { return std::get_if<double>(&storage_); }
  const bool* asBool() const noexcept { return std::get_if<bool>(&storage_); }
  const Object* asObject() const noexcept { return std::get_if<Object>(&storage_); }
  const Array* asArray() const noexcept { return std::get_if<Array>(&storage_); }
  Object* asObject() noexcept { return std::get_if<Object>(&storage_); }
  Array* asArray() noexcept { return std::get_if<Array>(&storage_); }

  // The member under key of an object value; nullptr when absent or not an object.
  const JSONValue* find(std::string_view key) const;

  using Storage = std::variant<std::string, double, bool, Object, Array, std::nullptr_t>;
  const Storage& storage() const noexcept { return storage_; }

  friend bool operator==(const JSONValue& a, const JSONValue& b);

 private:
  Storage storage_;
};

std::size_t hashValue(const JSONValue& value);

// Compact JSON text: no whitespace, object members in map order, shortest round-trip numbers
// (whole numbers below 2^53 without fraction or exponent), solidus written as \/.
// Empty when the value holds a number that is not finite.
std::string jsonText(const JSONValue& value);

}  // namespace vorn::api

template <>
struct std::hash<vorn::api::JSONValue> {
  std::size_t operator()(const vorn::api::JSONValue& value) const { return vorn::api::hashValue(value); }
};
