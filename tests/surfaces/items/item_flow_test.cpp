/*
 * Pins down two pure calculations behind item cards: placing sized boxes in rows, and splitting
 * menu actions into two groups. The layout takes the sizes, an optional width, the gap between
 * boxes and the gap between rows. Expected positions and sizes are exact, so a change to wrapping
 * or spacing shows up here.
 */
#include "surfaces/items/item_flow.h"

#include <gtest/gtest.h>

namespace vorn::surfaces::items {
namespace {

using A = ItemCardAction;
using K = ItemCardAction::Kind;

TEST(ItemFlowTest, WrapsAtTheProposedWidthAndOverflowsAlone) {
  // 60 + 8 + 60 = 128 exceeds 100, so the second box drops to y = 28 + 6 = 34. The 120-wide box
  // gets its own row at 68, yet the reported width stays 100.
  auto layout = ItemFlow::walk({{60, 28}, {60, 28}, {120, 30}}, 100.0, 8, 6);
  EXPECT_EQ(layout.places, (std::vector<FlowPlace>{{0, 0}, {0, 34}, {0, 68}}));
  EXPECT_EQ(layout.size, (FlowSize{100, 98}));

  // 40 + 8 + 40 = 88 fits. The next row starts below the tallest box, at 24 + 6 = 30.
  auto fits = ItemFlow::walk({{40, 20}, {40, 24}, {40, 20}}, 100.0, 8, 6);
  EXPECT_EQ(fits.places, (std::vector<FlowPlace>{{0, 0}, {48, 0}, {0, 30}}));
  EXPECT_EQ(fits.size, (FlowSize{100, 50}));
}

TEST(ItemFlowTest, WithoutAWidthStaysOnOneLine) {
  auto layout = ItemFlow::walk({{60, 28}, {60, 28}, {120, 30}}, std::nullopt, 8, 6);
  EXPECT_EQ(layout.places, (std::vector<FlowPlace>{{0, 0}, {68, 0}, {136, 0}}));
  EXPECT_EQ(layout.size, (FlowSize{256, 30}));
  // With no boxes, a proposed width is still reported in full, while no width gives 0.
  EXPECT_EQ(ItemFlow::walk({}, std::nullopt, 8, 6).size, (FlowSize{0, 0}));
  EXPECT_EQ(ItemFlow::walk({}, 100.0, 8, 6).size, (FlowSize{100, 0}));
}

TEST(ItemMoreMenuTest, GroupsWithADividerOnlyBetweenBoth) {
  // Each group keeps the order of the input, even when the two kinds arrive interleaved.
  auto both = ItemMoreMenu::groups({A::of(K::notMine), A::of(K::done), A::of(K::wrong), A::of(K::ask)});
  EXPECT_EQ(both.first, (std::vector<A>{A::of(K::done), A::of(K::ask)}));
  EXPECT_EQ(both.last, (std::vector<A>{A::of(K::notMine), A::of(K::wrong)}));
  EXPECT_TRUE(both.divider);
  EXPECT_FALSE(ItemMoreMenu::groups({A::of(K::notNeeded), A::of(K::notMine), A::of(K::wrong)}).divider);
  EXPECT_FALSE(ItemMoreMenu::groups({A::of(K::done), A::of(K::later)}).divider);
  EXPECT_FALSE(ItemMoreMenu::groups({}).divider);
}

}  // namespace
}  // namespace vorn::surfaces::items
