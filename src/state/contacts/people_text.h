#pragma once
// Text rules of people lookups.

#include <string>
#include <string_view>

namespace vorn::state::contacts {

// Full Unicode lower-casing, the same in every locale.
std::string lowerCased(std::string_view utf8);
// A name as the name indexes key it: trimmed of white space and line breaks, lower-cased.
std::string normalisedName(std::string_view name);

}  // namespace vorn::state::contacts
