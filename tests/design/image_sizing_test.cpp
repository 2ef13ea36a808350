/*
 * Checks the arithmetic that picks how large to decode a picture, how large to show it and which
 * square to cut from it, using plain numbers and no image data.
 */
#include "design/image_sizing.h"

#include <gtest/gtest.h>

namespace vorn::design {
namespace {

TEST(ImageSizingTest, DecodeCoversWithoutEnlarging) {
  struct Case {
    long long w, h;
    double cw, ch;
    int side;
  };
  // The larger of the two side ratios is used, capped at 1. For 3000x4000 in 640x520 that is
  // 640/3000, so the long side is 853.3, rounded up to 854. An empty box still decodes one pixel.
  for (auto c : {Case{4000, 3000, 400, 300, 400}, Case{3000, 4000, 640, 520, 854}, Case{100, 50, 400, 400, 100},
                 Case{100, 50, 0, 0, 1}}) {
    auto plan = decodePlan(c.w, c.h, c.cw, c.ch);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->maxPixelSide, c.side) << c.w << "x" << c.h;
  }
  EXPECT_NEAR(decodePlan(3000, 4000, 640, 520)->scale, 0.213333, 1e-6);
  EXPECT_FALSE(decodePlan(0, 10, 1, 1));
  EXPECT_FALSE(decodePlan(20000, 10000, 1, 1));  // 200 million pixels
  EXPECT_TRUE(decodePlan(10000, 10000, 1, 1));
}

TEST(ImageSizingTest, DisplaySizeFollowsTheTurnedThumbnail) {
  EXPECT_EQ(decodedDisplaySize({4000, 3000}, {400, 300}), (Size{4000, 3000}));
  // A thumbnail lying the other way swaps the sides; a square one can't tell, so the stored order
  // stays.
  EXPECT_EQ(decodedDisplaySize({4000, 3000}, {300, 400}), (Size{3000, 4000}));
  EXPECT_EQ(decodedDisplaySize({4000, 3000}, {300, 300}), (Size{4000, 3000}));
}

TEST(ImageSizingTest, SquareCropsTheMiddle) {
  EXPECT_FALSE(squarePlan(40, 30, 24, 2));
  EXPECT_FALSE(squarePlan(400, 300, 0, 2));
  EXPECT_EQ(squarePlan(400, 300, 0.2, 2)->pixelSide, 1);
  auto plan = squarePlan(200, 100, 24, 2);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->pixelSide, 48);
  // The crop is as wide as the short side and centred: (200 - 100) / 2 = 50.
  EXPECT_EQ(plan->source, (Rect{50, 0, 100, 100}));
  EXPECT_EQ(plan->display, (Size{24, 24}));
  EXPECT_EQ(squareCacheKey("ana", 48), "ana#48");
  EXPECT_EQ(backingScale(std::nullopt), 2);
  EXPECT_EQ(backingScale(1.0), 1);
}

}  // namespace
}  // namespace vorn::design
