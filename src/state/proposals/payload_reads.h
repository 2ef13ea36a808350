#pragma once
// Lenient typed reads of a proposal's payload and outcome: the value at a key path when it has
// the asked type, else nothing. A value of another type counts as absent and is never converted
// (the number 1 and the text "true" are not true).
//
//   if (payload::objectAt(p.payload, {"agreed_meeting"})) { ... }
//   bool needs = payload::boolAt(p.payload, {"agreed_meeting", "needs_email"}).value_or(false);
//   const std::string* op = payload::stringAt(p.payload, {"operation"});

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "api/json_value.h"

namespace vorn::state::payload {

using Members = std::map<std::string, api::JSONValue>;
using Path = std::initializer_list<std::string_view>;

// The value at the path (every step an object member); nullptr when a step is missing.
const api::JSONValue* valueAt(const Members& members, Path path);
const api::JSONValue* valueAt(const std::optional<Members>& members, Path path);

const api::JSONValue::Object* objectAt(const Members& members, Path path);
const std::string* stringAt(const Members& members, Path path);
std::optional<bool> boolAt(const Members& members, Path path);
const api::JSONValue::Array* arrayAt(const Members& members, Path path);

const api::JSONValue::Object* objectAt(const std::optional<Members>& members, Path path);
const std::string* stringAt(const std::optional<Members>& members, Path path);
std::optional<bool> boolAt(const std::optional<Members>& members, Path path);
const api::JSONValue::Array* arrayAt(const std::optional<Members>& members, Path path);

// The string at the path equals text.
bool stringIs(const Members& members, Path path, std::string_view text);

}  // namespace vorn::state::payload
