#include "surfaces/ask/glimmer.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <vector>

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

TEST(Glimmer, TheTilesCoverTheBoundsAndTheOutlineAllRound) {
  struct Case {
    double width, height, radius;
    std::size_t tiles;
  };
  const Case cases[] = {{760, 74, 37, 48}, {600.5, 56, 20, 38}, {20, 20, 0, 2}};
  for (const auto& c : cases) {
    const auto tiles = glimmerTiles(c.width, c.height, c.radius);
    ASSERT_EQ(tiles.size(), c.tiles) << c.width;
    double area = 0;
    std::bitset<360> all;
    for (const auto& tile : tiles) {
      area += tile.rect.width * tile.rect.height;
      EXPECT_LE(tile.rect.width, glimmerTileWidth);
      all |= tile.degrees;
    }
    EXPECT_DOUBLE_EQ(area, std::ceil(c.width) * std::ceil(c.height)) << c.width;  // no gap, no overlap
    EXPECT_TRUE(all.all()) << c.width;  // every direction meets the outline in some tile
  }
  EXPECT_TRUE(glimmerTiles(0, 40, 10).empty());
  for (const auto& tile : glimmerTiles(90, 90, 45, 1.5)) {  // every edge between device pixels
    for (double edge : {tile.rect.x, tile.rect.y, tile.rect.width, tile.rect.height}) {
      EXPECT_DOUBLE_EQ(edge * 1.5, std::round(edge * 1.5));
    }
  }
}

TEST(Glimmer, AStepLightsOnlyTheTilesNearTheWedge) {
  const auto tiles = glimmerTiles(760, 74, 37);
  auto lit = [&](double angle) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      if (glimmerLights(tiles[i], angle)) out.push_back(i);
    }
    return out;
  };
  // The light's middle lies 162 degrees round from its angle: at 198 it points straight up, at
  // the middle of the top edge (tiles 22 and 24, the top row's two middle columns).
  const auto up = lit(198);
  EXPECT_EQ(up, (std::vector<std::size_t>{22, 24}));
  const auto down = lit(18);  // straight down: the bottom row's middle
  EXPECT_EQ(down, (std::vector<std::size_t>{23, 25}));
  EXPECT_GT(lit(108).size(), up.size());  // along the bar towards its right end: a longer reach
  EXPECT_LT(lit(108).size(), tiles.size() / 2);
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
