#pragma once
// WhatsApp handles: a person's ends with the person suffix, a group's with the group suffix.
//
//   isGroupHandle("12036304@g.us") == true
//   personHandleOfPhone("+49 151 2345 6789") == "4915123456789@s.whatsapp.net"

#include <optional>
#include <string>
#include <string_view>

namespace vorn::api::whatsapp {

inline constexpr std::string_view personSuffix = "@s.whatsapp.net";
inline constexpr std::string_view groupSuffix = "@g.us";

inline bool isGroupHandle(std::string_view handle) { return handle.ends_with(groupSuffix); }
inline bool isPersonHandle(std::string_view handle) { return handle.ends_with(personSuffix); }

// The numerals (Unicode numeric characters) of a text, in order, as UTF-8.
std::string numerals(std::string_view text);

// The person handle of a phone number: its numerals followed by the person suffix, when there
// are 8 or more of them; nothing otherwise.
std::optional<std::string> personHandleOfPhone(std::string_view phone);

}  // namespace vorn::api::whatsapp
