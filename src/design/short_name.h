#pragma once
// The short form of a display name that carries a note after the name.
//
//   ShortName::of("Ana Ruiz (work)") == "Ana Ruiz"

#include <string>
#include <string_view>

namespace vorn::design::ShortName {

// Trimmed of white space and line breaks; cut before the first "//", "|", "(", "[", "," or
// " - " (with the white space before it) unless nothing would be left. Never fails.
std::string of(std::string_view name);

}  // namespace vorn::design::ShortName
