#pragma once
// Rules shared by the loop and item views.
//
//   if (ItemRules::isTerminal(row.lifecycleState)) { /* finished */ }

#include <array>
#include <string_view>

namespace vorn::state {

struct ItemRules {
  // Lifecycle states of a finished loop.
  static constexpr std::array<std::string_view, 5> terminal = {"completed", "cancelled", "superseded", "expired",
                                                               "dismissed"};

  static constexpr bool isTerminal(std::string_view lifecycleState) {
    for (std::string_view state : terminal) {
      if (state == lifecycleState) return true;
    }
    return false;
  }
};

}  // namespace vorn::state
