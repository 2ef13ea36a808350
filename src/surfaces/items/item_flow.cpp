/*
 * Lays children out in a single pass with a running pen position, and splits menu actions into two
 * lists in one pass. Neither function keeps state between calls.
 */
#include "surfaces/items/item_flow.h"

#include <algorithm>

namespace vorn::surfaces::items {

FlowLayout ItemFlow::walk(const std::vector<FlowSize>& children, std::optional<double> proposedWidth, double spacing,
                          double lineSpacing) {
  FlowLayout layout;
  double x = 0;
  double y = 0;
  double h = 0;
  double widest = 0;
  double lineWidth = 0;
  for (const FlowSize& child : children) {
    // With widths 60 and 60, width 100 and gaps of 8, the second child would end at 68 + 60 = 128,
    // so it moves to x 0, y 28 + 8 = 36.
    if (proposedWidth && x > 0 && x + child.width > *proposedWidth) {
      y += h + lineSpacing;
      x = 0;
      h = 0;
    }
    layout.places.push_back({x, y});
    lineWidth = x + child.width;
    // Measured before the gap is added to x, so no trailing gap counts.
    widest = std::max(widest, lineWidth);
    x += child.width + spacing;
    h = std::max(h, child.height);
  }
  layout.size.width = proposedWidth ? *proposedWidth : widest;
  // h is the height of the last line alone; y already holds the lines above it.
  layout.size.height = children.empty() ? 0 : y + h;
  return layout;
}

MoreMenuGroups ItemMoreMenu::groups(const std::vector<ItemCardAction>& actions) {
  using Kind = ItemCardAction::Kind;
  MoreMenuGroups groups;
  for (const auto& action : actions) {
    bool late = action.kind == Kind::notNeeded || action.kind == Kind::notMine || action.kind == Kind::wrong;
    (late ? groups.last : groups.first).push_back(action);
  }
  groups.divider = !groups.first.empty() && !groups.last.empty();
  return groups;
}

}  // namespace vorn::surfaces::items
