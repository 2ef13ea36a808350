/*
 * Checks when a tooltip appears, how it goes away and where it is placed. The timer runs on a
 * ManualClock, so delays pass through advance() without real waiting and can be tested to the
 * millisecond. Placement is a pure calculation on rectangles.
 */
#include "design/tooltip.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"

namespace vorn::design {
namespace {

using namespace std::chrono;

TEST(TooltipTest, BlankTextsAskForNoTip) {
  EXPECT_FALSE(tooltipIsShown(std::nullopt));
  EXPECT_FALSE(tooltipIsShown(""));
  EXPECT_FALSE(tooltipIsShown("  \t "));
  EXPECT_FALSE(tooltipIsShown("\u00A0\u2003"));  // no-break and em space
  // A newline alone counts as text, unlike spaces, tabs and the Unicode spaces above.
  EXPECT_TRUE(tooltipIsShown("\n"));
  EXPECT_TRUE(tooltipIsShown(" Close "));
}

TEST(TooltipTest, ShowsOnlyAfterTheFullDelay) {
  ManualExecutor executor;
  ManualClock clock(executor);
  TooltipTimer tip(clock);
  tip.enter();
  clock.advance(milliseconds(400));
  tip.leave();
  clock.advance(seconds(2));
  EXPECT_FALSE(tip.shows().get());

  tip.enter();
  // The full delay is 550 ms. The 400 ms of the earlier visit do not count towards it, since
  // leaving cancelled that wait.
  clock.advance(milliseconds(549));
  EXPECT_FALSE(tip.shows().get());
  EXPECT_TRUE(tip.isWaiting());
  clock.advance(milliseconds(1));
  EXPECT_TRUE(tip.shows().get());
  EXPECT_EQ(tip.lastChange(), Animations::ease(Curve::easeOut, 0.16));
  tip.leave();
  EXPECT_FALSE(tip.shows().get());
  EXPECT_EQ(tip.lastChange(), Animations::ease(Curve::easeOut, 0.1));
}

TEST(TooltipTest, ReenteringRestartsTheDelayAndDisappearingHidesAtOnce) {
  ManualExecutor executor;
  ManualClock clock(executor);
  TooltipTimer tip(clock);
  tip.enter();
  clock.advance(milliseconds(300));
  tip.enter();
  // 600 ms have passed since the first enter but 300 since the second, so nothing shows until 250
  // more make 550.
  clock.advance(milliseconds(300));
  EXPECT_FALSE(tip.shows().get());
  clock.advance(milliseconds(250));
  EXPECT_TRUE(tip.shows().get());
  tip.disappear();
  EXPECT_FALSE(tip.shows().get());
  EXPECT_FALSE(tip.lastChange().animates());
}

TEST(TooltipTest, PlacementSwitchesSidesAndStaysInside) {
  Size host{400, 300};
  Size label{60, 20};
  struct Case {
    Rect target;
    VerticalEdge edge;
    Point expected;
  };
  // The label is centred on the target, 100 + 20 - 30 = 90, with a gap of 8: below at 100 + 20 + 8
  // = 128, above at 100 - 20 - 8 = 72. Near the right side x stops at 400 - 60 - 8 = 332.
  for (auto c : {
           Case{{100, 100, 40, 20}, VerticalEdge::bottom, {90, 128}},
           Case{{100, 100, 40, 20}, VerticalEdge::top, {90, 72}},
           Case{{100, 5, 40, 20}, VerticalEdge::top, {90, 33}},          // no room above: below
           Case{{100, 260, 40, 20}, VerticalEdge::bottom, {90, 232}},    // no room below: above
           Case{{380, 100, 20, 20}, VerticalEdge::bottom, {332, 128}},   // kept 8 inside the right
           Case{{0, 100, 10, 20}, VerticalEdge::bottom, {8, 128}},
       }) {
    EXPECT_EQ(tooltipPlacement(host, label, c.target, c.edge), c.expected);
  }
  // Wider than the host less 16: at 8 from the left.
  EXPECT_EQ(tooltipPlacement({100, 300}, {120, 20}, {50, 100, 10, 10}, VerticalEdge::bottom).x, 8);
}

}  // namespace
}  // namespace vorn::design
