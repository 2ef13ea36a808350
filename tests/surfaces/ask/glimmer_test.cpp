#include "surfaces/ask/glimmer.h"

#include <gtest/gtest.h>

namespace vorn::surfaces {
namespace {

TEST(Glimmer, TheOutlineStaysInsideAndItsRadiusIsClamped) {
  EXPECT_EQ(glimmerOutline(400, 64, 32), (GlimmerOutline{{0.5, 0.5, 399, 63}, 31.5}));  // normal size
  EXPECT_EQ(glimmerOutline(400, 64, 0).radius, 0);    // square corners, not -0.5
  EXPECT_EQ(glimmerOutline(400, 64, 90).radius, 31.5);  // above half the height: a capsule
  EXPECT_EQ(glimmerOutline(20, 64, 90).radius, 9.5);    // and never above half the width
  EXPECT_DOUBLE_EQ(glimmerLightSide(300, 400), 500);
  EXPECT_FALSE(glimmerPath(400, 64, 32).empty());
}

TEST(Glimmer, OneNarrowWedgeOfLight) {
  const auto& stops = glimmerStops();
  EXPECT_EQ(stops[3].location, 0.45);
  EXPECT_EQ(stops[3].color, design::Rgba::white(0.28));  // whitest in its middle
  EXPECT_EQ(stops[2].color, design::Rgba::hex(0xD9CCFF).withOpacity(0.18));
  for (std::size_t i : {0u, 1u, 5u, 6u}) EXPECT_EQ(stops[i].color.a, 0);
}

TEST(Glimmer, TheLightTurnsOnceEvery8SecondsWithoutEnd) {
  using std::chrono::duration;
  const std::pair<double, double> cases[] = {
      {0, 0}, {2, 90}, {4, 180}, {7.9, 355.5}, {8, 0}, {10, 90}, {8000.5, 22.5},
  };
  for (const auto& [seconds, degrees] : cases) EXPECT_NEAR(glimmerAngle(duration<double>(seconds)), degrees, 1e-6) << seconds;
}

}  // namespace
}  // namespace vorn::surfaces
