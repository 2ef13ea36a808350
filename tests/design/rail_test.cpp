#include "design/rail.h"

#include <gtest/gtest.h>

#include <limits>

namespace vorn::design {
namespace {

TEST(RailTest, SurfaceFadeAtItsHeights) {
  // 345: solid down to 276 above the bottom, fading over 240, the last 36 clear.
  RailSurfaceFade tall = railSurfaceFade(345);
  EXPECT_NEAR(tall.fadeEnd * 345, 309, 1e-9);
  EXPECT_NEAR(tall.fadeStart * 345, 69, 1e-9);
  EXPECT_NEAR(345 - tall.fadeStart * 345, 276, 1e-9);
  // 40: solid to a fifth, clear from half.
  EXPECT_EQ(railSurfaceFade(40), (RailSurfaceFade{0.2, 0.5}));
  // 0 and nonsense heights count as 1.
  EXPECT_EQ(railSurfaceFade(0), (RailSurfaceFade{0.2, 0.5}));
  EXPECT_EQ(railSurfaceFade(-5), railSurfaceFade(1));
  EXPECT_EQ(railSurfaceFade(std::numeric_limits<double>::quiet_NaN()), railSurfaceFade(1));
  // Above 345 the solid part keeps 276 points above the bottom.
  RailSurfaceFade taller = railSurfaceFade(600);
  EXPECT_NEAR(600 - taller.fadeStart * 600, 276, 1e-9);
  EXPECT_NEAR(600 - taller.fadeEnd * 600, 36, 1e-9);
}

TEST(RailTest, FadeBandsKeepTheirLengths) {
  EXPECT_EQ(railFadeBands(10, 28, 200), (RailFadeBands{10, 162, 28}));
  EXPECT_EQ(railFadeBands(10, 28, 20), (RailFadeBands{10, 0, 28}));
  EXPECT_EQ(railFadeBands(-1, 28, 100), (RailFadeBands{0, 72, 28}));
}

TEST(RailTest, OnlyContentLongerThanItsColumnOverflows) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double content, height;
    bool overflows;
  } cases[] = {{300, 400, false}, {400, 400, false}, {400.4, 400, false}, {401, 400, true},
               {0, 0, false},     {10, 0, true},     {nan, 400, true},    {300, nan, true}};
  for (const auto& c : cases) EXPECT_EQ(railOverflows(c.content, c.height), c.overflows) << c.content << " in " << c.height;
}

}  // namespace
}  // namespace vorn::design
