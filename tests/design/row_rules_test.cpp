/*
 * Checks the rules behind a list row: its sizes, its keyboard handling, how it looks when lifted,
 * and how focus moves between rows. These are calls with plain values, except that rowLook also
 * takes a RowLiftState that carries memory from one call to the next, so the order of those calls
 * matters.
 */
#include "design/row.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn::design {
namespace {

TEST(RowRulesTest, SizesAndDetailFit) {
  EXPECT_EQ(rowMetrics(false).height, 36);
  EXPECT_EQ(rowMetrics(false).spacing, 10);
  EXPECT_EQ(rowMetrics(false).avatarSize, 24);
  EXPECT_EQ(rowMetrics(true).height, 54);
  EXPECT_EQ(rowMetrics(true).spacing, 12);
  EXPECT_EQ(rowMetrics(true).avatarSize, 32);
  // With 60 and 40 taken, 6 must be left over: 106 just fits and 105.9 does not.
  EXPECT_TRUE(rowDetailFits(106, 60, 40));
  EXPECT_FALSE(rowDetailFits(105.9, 60, 40));
}

TEST(RowRulesTest, FocusAndKeys) {
  EXPECT_FALSE(rowFocusable(false, 0));
  EXPECT_TRUE(rowFocusable(true, 0));
  EXPECT_TRUE(rowFocusable(false, 2));
  EXPECT_EQ(rowKeyResult(RowKey::returnKey, true), KeyResult::handled);
  EXPECT_EQ(rowKeyResult(RowKey::space, true), KeyResult::handled);
  EXPECT_EQ(rowKeyResult(RowKey::returnKey, false), KeyResult::ignored);
  EXPECT_EQ(rowKeyResult(RowKey::space, false), KeyResult::ignored);
  EXPECT_EQ(rowKeyResult(RowKey::other, true), KeyResult::ignored);
}

TEST(RowRulesTest, StripIsBuiltAtTheFirstLiftAndKept) {
  // The same state goes through all three calls below; it is how the last one knows that the strip
  // was built earlier.
  RowLiftState state;
  auto rest = rowLook(state, false, 2, false);
  EXPECT_FALSE(rest.stripBuilt);
  EXPECT_EQ(rest.clusterOpacity, 1);
  EXPECT_EQ(rest.fadeWidth, 0);

  auto lifted = rowLook(state, rowLifted(true, false, false), 2, false);
  EXPECT_TRUE(lifted.stripBuilt);
  EXPECT_EQ(lifted.stripOpacity, 1);
  EXPECT_TRUE(lifted.stripTakesClicks);
  EXPECT_EQ(lifted.clusterOpacity, 0);
  EXPECT_EQ(lifted.fadeWidth, 28);
  EXPECT_DOUBLE_EQ(lifted.surfaceOpacity, 0.10);

  auto after = rowLook(state, false, 2, true);
  EXPECT_TRUE(after.stripBuilt);  // kept, faded out
  EXPECT_EQ(after.stripOpacity, 0);
  EXPECT_FALSE(after.stripTakesClicks);
  EXPECT_DOUBLE_EQ(after.rowOpacity, 0.55);

  // No actions: no strip, the cluster never fades.
  RowLiftState bare;
  // Lifted, but with zero actions, so the look stays that of a resting row.
  auto none = rowLook(bare, true, 0, false);
  EXPECT_FALSE(none.stripBuilt);
  EXPECT_EQ(none.clusterOpacity, 1);
  EXPECT_EQ(none.fadeWidth, 0);
  EXPECT_TRUE(rowLifted(false, true, false));
  EXPECT_TRUE(rowLifted(false, false, true));
}

TEST(RowFocusTest, StepsWithoutWrapping) {
  // The repeated b shows that lookup takes the first match: stepping from b starts at index 1,
  // giving a or c, never at index 3.
  std::vector<std::string> order = {"a", "b", "c", "b"};
  EXPECT_EQ(RowFocus::next(std::string("a"), order, 1), "b");
  EXPECT_EQ(RowFocus::next(std::string("a"), order, -1), std::nullopt);
  EXPECT_EQ(RowFocus::next(std::string("c"), order, 1), "b");
  EXPECT_EQ(RowFocus::next(std::string("b"), order, -1), "a");  // the first position of a duplicate
  EXPECT_EQ(RowFocus::next(std::string("b"), order, 1), "c");
  EXPECT_EQ(RowFocus::next(std::string("z"), order, 1), std::nullopt);
  std::vector<int> last = {1, 2, 3};
  EXPECT_EQ(RowFocus::next(3, last, 1), std::nullopt);
  EXPECT_EQ(RowFocus::next(1, last, 2), 3);
}

}  // namespace
}  // namespace vorn::design
