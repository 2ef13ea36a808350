/*
 * Checks confetti bursts built from a burst number and a seeded generator: 200 seeds stay within
 * the limits, and an equal seed repeats the burst.
 */
#include "surfaces/ask/confetti.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vorn::surfaces {
namespace {

TEST(Confetti, IdsColoursAndBoundsOverManySeeds) {
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    std::mt19937 random(seed);
    auto bits = confettiBits(7, random);
    ASSERT_EQ(bits.size(), 18u);
    for (int i = 0; i < 18; ++i) {
      const ConfettiBit& bit = bits[static_cast<std::size_t>(i)];
      // Burst 7 owns the ids 700 to 717.
      EXPECT_EQ(bit.id, 700 + i);
      EXPECT_EQ(bit.color, static_cast<std::size_t>(i % 5));
      // Slots lie 20 degrees (about 0.35 radians) apart and a dot strays up to 0.2 either way, so
      // neighbours may swap order. The 1e-12 absorbs rounding.
      const double slot = 2 * std::numbers::pi * i / 18;
      EXPECT_GE(bit.angle, slot - 0.2 - 1e-12);
      EXPECT_LE(bit.angle, slot + 0.2 + 1e-12);
      EXPECT_GE(bit.distance, 34);
      EXPECT_LE(bit.distance, 64);
      EXPECT_GE(bit.size, 3);
      EXPECT_LE(bit.size, 6);
      EXPECT_NEAR(std::hypot(bit.dx(), bit.dy()), bit.distance, 1e-9);
    }
  }
  std::mt19937 random(1);
  auto bits = confettiBits(1, random);
  EXPECT_EQ(bits[5].color, bits[0].color);  // dot 5 like dot 0
  EXPECT_EQ(confettiColors()[0], design::VornColor::violet);
  EXPECT_EQ(confettiColors()[4], design::VornColor::blue);
  // The same seed makes the same burst; the next burst's ids are new.
  std::mt19937 again(1);
  EXPECT_EQ(confettiBits(1, again), bits);
  EXPECT_EQ(confettiBits(2, random).front().id, 200);
}

}  // namespace
}  // namespace vorn::surfaces
