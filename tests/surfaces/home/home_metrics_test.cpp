/*
 * Checks the home's geometry with numbers that can be added up by hand. HomeLayout::contentHeight
 * turns the card count and the today column into a height, HomeMetrics uses it to place the
 * headline, and the ask bar, the row under it and the columns hang below the headline at fixed
 * distances.
 */
#include "surfaces/home/home_metrics.h"

#include <gtest/gtest.h>

namespace vorn::surfaces {
namespace {

using design::Rect;

// Leaves the content height out, so the headline sits at its base position.
HomeMetrics panel(double w, double h, double inset = 0) { return {{w, h}, inset, std::nullopt}; }

TEST(HomeMetrics, LaysOutTheHomeFromThePanelSize) {
  struct Case {
    const char* name;
    double w, h, inset;
    std::size_t cards;
    bool today;
    double content, greeting;
    Rect layer;
  };
  // The layer area keeps a margin of 32: 1440 - 64 = 1376 wide and 900 - 64 = 836 high. A notch of
  // 37 replaces the margin at top and bottom: 982 - 74 = 908. Width stops at 1520 and is centred,
  // so x is (2560 - 1520) / 2 = 520.
  const Case cases[] = {
      {"three loops, today shown", 1440, 900, 0, 3, true, 560, 121, {32, 32, 1376, 836}},
      {"three loops, today hidden", 1440, 900, 0, 3, false, 370, 288, {32, 32, 1376, 836}},
      {"notched screen", 1512, 982, 37, 6, true, 694, 137, {32, 37, 1448, 908}},
      {"large screen, no loops", 2560, 1440, 0, 0, false, 316, 518, {520, 32, 1520, 1376}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double content = HomeLayout::contentHeight(c.cards, c.today);
    EXPECT_EQ(content, c.content);
    HomeMetrics m{{c.w, c.h}, c.inset, content};
    EXPECT_EQ(m.greetingTop(), c.greeting);
    EXPECT_EQ(m.layerArea(), c.layer);
  }
}

TEST(HomeMetrics, TheVerticalRhythmFollowsTheHeadline) {
  HomeMetrics m{{1440, 900}, 0, 560};
  // The bar starts 50 below the headline at 121 and ends at 245. The next row starts 14 below that
  // and ends at 299, and the columns follow 32 further down at 331.
  EXPECT_EQ(m.askBar(), (Rect{340, 171, 760, 74}));
  EXPECT_EQ(m.underBar(), (Rect{32, 259, 1376, 40}));
  EXPECT_EQ(m.columnsTop(), 331);
  EXPECT_EQ(m.starFieldHeight(), 323);
  const auto clear = m.starsKeepClear();
  EXPECT_EQ(clear[0], (Rect{340, 171, 760, 74}));
  // The row under the bar counts only with its middle 760 here, not with the full 1376.
  EXPECT_EQ(clear[1], (Rect{340, 259, 760, 40}));
  EXPECT_EQ(clear[2], (Rect{32, 32, 96, 44}));
  EXPECT_EQ(clear[3], (Rect{1260, 32, 148, 44}));
  EXPECT_EQ(clear[4], (Rect{340, 121, 760, 34}));
  EXPECT_EQ(m.homeMiddleWidth(), 760);

  // Shorter content puts the headline at 288 instead of 121, and everything below moves by the
  // same 167.
  HomeMetrics hidden{{1440, 900}, 0, 370};
  EXPECT_EQ(hidden.askBar().y, 338);
  EXPECT_EQ(hidden.columnsTop(), 498);
}

TEST(HomeMetrics, WidthsStayWithinTheirBounds) {
  // The band is the width less 112, held between 420 and 760: 500 would give 388 and is raised,
  // 700 gives 588.
  EXPECT_EQ((panel(500, 600).bandWidth()), 420);   // W below 532
  EXPECT_EQ((panel(872, 600).bandWidth()), 760);   // W of 872 or more
  EXPECT_EQ((panel(700, 600).bandWidth()), 588);
  EXPECT_EQ((panel(3000, 600).contentWidth()), 1520);
  EXPECT_EQ((panel(3000, 600).homeMiddleWidth()), 760);
  // Too small a panel: widths and the layer area's height are 0, never negative.
  HomeMetrics tiny = panel(40, 50);
  // 40 less two margins of 32 would be -24.
  EXPECT_EQ(tiny.contentWidth(), 0);
  EXPECT_EQ(tiny.homeMiddleWidth(), 0);
  EXPECT_EQ(tiny.layerArea().height, 0);
  // Without the content height the headline sits at its base.
  EXPECT_EQ((panel(1440, 900).greetingTop()), 121);
  EXPECT_EQ((panel(1440, 300, 90).greetingTop()), 100);
}

// One card gives 154 and each further one adds 108, so five give 586. The today column needs 560
// and the taller side wins, which is why five cards read 586 either way. With no cards the yours
// side takes 316, more than a single card.
TEST(HomeLayout, ContentHeightCountsTheYoursCards) {
  EXPECT_EQ(HomeLayout::contentHeight(0, false), 316);
  EXPECT_EQ(HomeLayout::contentHeight(0, true), 560);
  EXPECT_EQ(HomeLayout::contentHeight(1, false), 154);
  EXPECT_EQ(HomeLayout::contentHeight(5, false), 586);
  EXPECT_EQ(HomeLayout::contentHeight(5, true), 586);
}

}  // namespace
}  // namespace vorn::surfaces
