/*
 * Pins down the backdrop's grain bytes, its conversion from points to pixels and the equality of
 * its keys.
 */
#include "surfaces/whatsnew/whatsnew_backdrop.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace vorn::surfaces {
namespace {

TEST(WhatsNewBackdrop, GrainFollowsTheSeed) {
  struct Case {
    std::uint64_t seed;
    std::vector<std::uint8_t> first;
  };
  // The expected bytes are fixed, so a change to the generator shows up here. The 8 x 1 and 4 x 2
  // pictures both hold 8 bytes and must match.
  for (const Case& c : {Case{298, {57, 14, 44, 197, 122, 139, 8, 4}}, Case{0, {71, 171, 185, 77, 14, 200, 208, 172}}}) {
    auto grain = backdropGrain(8, 1, c.seed);
    EXPECT_EQ(grain, c.first) << c.seed;
    // Row order: a wider or taller picture starts with the same bytes.
    auto wide = backdropGrain(4, 2, c.seed);
    EXPECT_EQ(wide, c.first) << c.seed;
  }
  // One byte per pixel: 1040 * 168 = 174720.
  EXPECT_EQ(backdropGrain(1040, 168, 298).size(), 1040u * 168u);
  EXPECT_EQ(backdropGrain(1040, 168, 298), backdropGrain(1040, 168, 298));
  EXPECT_NE(backdropGrain(16, 16, 298), backdropGrain(16, 16, 299));
  for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-3, 5}}) {
    EXPECT_TRUE(backdropGrain(w, h, 1).empty()) << w << "x" << h;
  }
}

TEST(WhatsNewBackdrop, PixelSizesRoundHalvesAwayFromZero) {
  struct Case {
    double points, scale;
    int pixels;
  };
  // 2.5 goes up to 3 and 2.49 down to 2, while -0.5 goes to -1 and not to 0.
  for (const Case& c : {Case{520, 2, 1040}, Case{84, 2, 168}, Case{520, 1, 520}, Case{520, 1.5, 780},
                        Case{84, 1.5, 126}, Case{0.5, 1, 1}, Case{2.5, 1, 3}, Case{2.49, 1, 2}, Case{0, 2, 0},
                        Case{-0.5, 1, -1}}) {
    EXPECT_EQ(backdropPixels(c.points, c.scale), c.pixels) << c.points << " x " << c.scale;
  }
  // The product, 1e301, fits no int and gives 0.
  EXPECT_EQ(backdropPixels(1e300, 10), 0);
}

TEST(WhatsNewBackdrop, KeysDifferByBackdropAndSize) {
  const auto& built = state::WhatsNewNotes::firstRelease().backdrop;
  auto other = built;
  // One changed turn in one glow is enough for a different key. Of the four inserts below only the
  // second repeats an earlier key, which leaves 3.
  other.glows[1].turn = 20;
  std::unordered_set<BackdropKey, BackdropKeyHash> keys;
  keys.insert({built, 1040, 168});
  keys.insert({built, 1040, 168});
  keys.insert({built, 520, 84});
  keys.insert({other, 1040, 168});
  EXPECT_EQ(keys.size(), 3u);
}

}  // namespace
}  // namespace vorn::surfaces
