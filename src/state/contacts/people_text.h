#pragma once
// Text rules of people lookups.

#include <string>
#include <string_view>

namespace vorn::state::contacts {

// A name as the name indexes key it: trimmed of white space and line breaks, lower-cased.
std::string normalisedName(std::string_view name);

}  // namespace vorn::state::contacts
