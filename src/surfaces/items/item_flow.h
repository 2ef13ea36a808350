#pragma once
// The card's wrapping walk (slot chips over several lines) and the More menu's two groups.
//
//   FlowLayout layout = ItemFlow::walk({{60, 28}, {60, 28}}, 100.0, 8, 8);
//   MoreMenuGroups groups = ItemMoreMenu::groups(plan.menu());

#include <optional>
#include <vector>

#include "surfaces/items/item_sections.h"

namespace vorn::surfaces::items {

struct FlowSize {
  double width = 0;
  double height = 0;
  bool operator==(const FlowSize&) const = default;
};

struct FlowPlace {
  double x = 0;
  double y = 0;
  bool operator==(const FlowPlace&) const = default;
};

struct FlowLayout {
  std::vector<FlowPlace> places;  // one per child, its top-left corner
  FlowSize size;
  bool operator==(const FlowLayout&) const = default;
};

namespace ItemFlow {

// Children at their own sizes, in order; a child wraps when its line already holds one and it
// would pass the width. No proposed width: one line, as wide as the children and their gaps.
FlowLayout walk(const std::vector<FlowSize>& children, std::optional<double> proposedWidth, double spacing,
                double lineSpacing);

}  // namespace ItemFlow

struct MoreMenuGroups {
  std::vector<ItemCardAction> first;  // everything but notNeeded, notMine and wrong
  std::vector<ItemCardAction> last;   // those three
  bool divider = false;               // only between two non-empty groups
  bool operator==(const MoreMenuGroups&) const = default;
};

namespace ItemMoreMenu {

MoreMenuGroups groups(const std::vector<ItemCardAction>& actions);

}  // namespace ItemMoreMenu

}  // namespace vorn::surfaces::items
