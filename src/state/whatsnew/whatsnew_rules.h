#pragma once
// Version order for the release notes: digit runs compare by their value, other characters as
// characters, and a prefix sorts first.
//
//   WhatsNewRules::isNewer("2.10.0", "2.9.9") == true
//   WhatsNewRules::isNewer("2.9", "2.9.9") == false
//   WhatsNewRules::isNewer("1.0", std::nullopt) == true      // nothing seen yet

#include <optional>
#include <string>
#include <string_view>

namespace vorn::state::WhatsNewRules {

// <0, 0, >0 as a sorts before, with or after b.
int compareNumeric(std::string_view a, std::string_view b);

// An empty candidate is never newer; an absent or empty reference is older than anything.
bool isNewer(std::string_view candidate, const std::optional<std::string>& reference);

}  // namespace vorn::state::WhatsNewRules
