#include <gtest/gtest.h>

#include <cmath>

#include "design/motion_marks.h"
#include "design/skeleton.h"

namespace vorn::design {
namespace {

TEST(SkeletonGeometryTest, HeightsShapesAndBand) {
  EXPECT_EQ(skeletonHeight(SkeletonKind::cards, 0), 0);
  EXPECT_EQ(skeletonHeight(SkeletonKind::cards, 1), 92);
  EXPECT_EQ(skeletonHeight(SkeletonKind::cards, 3), 296);
  EXPECT_EQ(skeletonHeight(SkeletonKind::timedRows, 2), 104);
  EXPECT_EQ(skeletonHeight(SkeletonKind::rows, 3), 132);
  EXPECT_TRUE(skeletonInk(SkeletonKind::cards, 0, 300).empty());
  EXPECT_TRUE(skeletonPanes(SkeletonKind::rows, 3, 300).empty());
  EXPECT_EQ(skeletonPanes(SkeletonKind::cards, 2, 300)[1], (SkeletonShape{0, 102, 300, 92, 28}));

  auto cards = skeletonInk(SkeletonKind::cards, 7, 394);
  ASSERT_EQ(cards.size(), 28u);
  EXPECT_DOUBLE_EQ(cards[1].width, 0.62 * 300);
  EXPECT_DOUBLE_EQ(cards[2].width, 0.6 * 0.62 * 300);
  EXPECT_DOUBLE_EQ(cards[24 + 1].width, cards[1].width);  // the seventh repeats the first
  EXPECT_EQ(cards[24 + 1].y, 6 * 102 + 22);

  // Narrow: bars shrink to nothing and are not drawn; marks and tags keep their size.
  auto narrow = skeletonInk(SkeletonKind::rows, 1, 50);
  EXPECT_EQ(narrow[1].width, 0);
  EXPECT_FALSE(narrow[1].drawn());
  EXPECT_EQ(narrow[2], (SkeletonShape{-4, 17, 44, 10, 5}));  // starts left of the view under 54
  EXPECT_TRUE(narrow[0].drawn());
  EXPECT_EQ(narrow[0].radiusDrawn(), 12);  // a circle
  EXPECT_EQ((SkeletonShape{0, 0, 30, 4, 28}).radiusDrawn(), 2);

  EXPECT_EQ(skeletonBand(200).width, 80);
  EXPECT_DOUBLE_EQ(skeletonBand(500).width, 170);
  EXPECT_FALSE(skeletonBand(0).present);
  EXPECT_DOUBLE_EQ(skeletonBandCentre(500, 0), -85);
  EXPECT_NEAR(skeletonBandCentre(500, 0.8), 250, 1e-6);
}

TEST(WaitingDotsTest, WaveAtMultiplesOfThePeriod) {
  for (double t : {0.0, 1.4, 14.0, -2.8}) {
    EXPECT_NEAR(waitingDotOpacity(t, 0), 0.25, 1e-9) << t;
    EXPECT_NEAR(waitingDotOpacity(t, 1), 0.25 + 0.75 * (0.18 / 1.4) / 0.65, 1e-9) << t;  // about 0.40
    EXPECT_NEAR(waitingDotOpacity(t, 2), 0.25 + 0.75 * (0.36 / 1.4) / 0.65, 1e-9) << t;  // about 0.55
  }
  EXPECT_NEAR(waitingDotOpacity(0.35 * 1.4, 0), 1, 1e-9);
  for (double t = -3; t < 3; t += 0.013) EXPECT_GE(waitingDotOpacity(t, 1), 0.25);
  EXPECT_EQ(waitingDotsWidth(5), 23);
  using namespace std::chrono;
  EXPECT_EQ(secondsSinceReferenceDate(sys_days(2001y / January / 1)), 0);
}

TEST(DotLoaderTest, RingAndOrbit) {
  int dots = 0, ring = 0;
  for (int i = 0; i < 25; ++i) {
    dots += dotLoaderHasDot(i);
    ring += dotLoaderPlace(i).has_value();
  }
  EXPECT_EQ(dots, 21);
  EXPECT_EQ(ring, 12);
  EXPECT_EQ(dotLoaderPlace(1), 0);
  EXPECT_EQ(dotLoaderPlace(5), 11);
  EXPECT_EQ(dotLoaderPlace(12), std::nullopt);
  EXPECT_NEAR(dotLoaderOpacity(0, 0), 1.0, 1e-9);
  EXPECT_NEAR(dotLoaderOpacity(1, 0), 0.18, 1e-9);  // 0.1 s behind: the end of the previous tail
  EXPECT_NEAR(dotLoaderOpacity(1, 0.1), 1.0, 1e-9);
  EXPECT_NEAR(dotLoaderOpacity(0, 0.05), (1.0 + 0.72) / 2, 1e-9);
  EXPECT_EQ(dotLoaderStillOpacity(true), 0.34);
}

TEST(DotLoaderTest, GridStillRingAndMotionGate) {
  auto dots = dotLoaderDots(33);  // d = 5, pitch 7: five dots and four gaps fill the side
  ASSERT_EQ(dots.size(), 21u);
  EXPECT_EQ(dots.front().gridIndex, 1);
  EXPECT_DOUBLE_EQ(dots.front().x, 7);
  EXPECT_DOUBLE_EQ(dots.front().y, 0);
  EXPECT_DOUBLE_EQ(dots.front().diameter, 5);
  EXPECT_EQ(dots.front().place, 0);
  EXPECT_DOUBLE_EQ(dots.back().x + dots.back().diameter, 33 - 7);  // index 23: column 3 of the bottom row
  EXPECT_DOUBLE_EQ(dots.back().y + dots.back().diameter, 33);
  // Still: ring at 0.34 under the system's reduced motion, else 0.18; inner dots at 0.1 always.
  EXPECT_EQ(dotLoaderDotOpacity(3, false, true, 0.4), 0.34);
  EXPECT_EQ(dotLoaderDotOpacity(3, false, false, 0.4), 0.18);
  EXPECT_EQ(dotLoaderDotOpacity(std::nullopt, true, false, 0.4), 0.1);
  EXPECT_NEAR(dotLoaderDotOpacity(4, true, false, 0.4), 1.0, 1e-9);
  // Only the system's setting stops them, and only a visible window moves them.
  EXPECT_TRUE(workingMoves(true, false, true));
  EXPECT_FALSE(workingMoves(false, false, true));
  EXPECT_FALSE(workingMoves(true, true, true));
  EXPECT_FALSE(workingMoves(true, false, false));
}

TEST(ShineTest, SweepsThenRests) {
  EXPECT_NEAR(shineCentre(100, 0), -22.5, 1e-9);
  EXPECT_NEAR(shineCentre(100, 0.91), 50, 1e-6);
  EXPECT_NEAR(shineCentre(100, 1.9), 122.5, 1e-9);
  EXPECT_NEAR(shineCentre(100, 2.6), -22.5, 1e-9);
}

TEST(StarFieldTest, SeededStarsAndKeepClear) {
  const auto& stars = StarField::stars();
  ASSERT_EQ(stars.size(), 96u);
  // The first draw of the generator from the seed 0x564F524E.
  std::uint64_t state = 0x564F524E;
  auto draw = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  double u0 = draw(), u1 = draw(), u2 = draw(), u3 = draw();
  EXPECT_DOUBLE_EQ(stars[0].x, u1);
  EXPECT_DOUBLE_EQ(stars[0].y, u2);
  EXPECT_DOUBLE_EQ(stars[0].size, u0 < 0.12 ? 1.2 + 0.3 * u3 : 0.8 + 0.4 * u3);
  EXPECT_NEAR(stars[0].x, 0.0, 1.0);
  for (const auto& s : stars) {
    EXPECT_GE(s.brightness, 0.14);
    EXPECT_LT(s.brightness, 0.34);
    EXPECT_GE(s.speed, 0.9);
    EXPECT_LT(s.speed, 2.2);
  }
  Star star{0.5, 0.5, 1, 0.3, 1, 0};
  std::vector<Rect> clear = {{60, 60, 20, 20}};
  EXPECT_TRUE(StarField::point(star, 200, 200, {}).has_value());
  // (100, 100): 14 points right of a rectangle ending at 80 is still inside its grown edge 94? No: 100 > 94.
  EXPECT_TRUE(StarField::point(star, 200, 200, clear).has_value());
  std::vector<Rect> near = {{70, 70, 17, 21}};  // grown: x 56..101, y 60..101
  EXPECT_FALSE(StarField::point(star, 200, 200, near).has_value());
  std::vector<Rect> justOutside = {{70, 70, 16, 20}};  // grown right edge 100, bottom 100
  EXPECT_TRUE(StarField::point(star, 200, 200, justOutside).has_value());
  EXPECT_DOUBLE_EQ(StarField::stillOpacity(star), 0.15);
  EXPECT_NEAR(StarField::twinkleOpacity({0, 0, 1, 0.3, 1, 0}, 0), 0, 1e-9);
  EXPECT_NEAR(StarField::twinkleOpacity({0, 0, 1, 0.3, 1, 0}, M_PI), 0.3, 1e-9);
}

TEST(StarFieldTest, TwinklesOnlyLiveOnScreenAndUnreduced) {
  struct Case {
    bool live, onScreen;
    std::optional<bool> override_;
    bool system, twinkles;
  } cases[] = {
      {true, true, std::nullopt, false, true},  {false, true, std::nullopt, false, false},
      {true, false, std::nullopt, false, false}, {true, true, std::nullopt, true, false},
      {true, true, true, false, false},          {true, true, false, true, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StarField::twinkles(c.live, c.onScreen, c.override_, c.system), c.twinkles)
        << c.live << c.onScreen << c.override_.has_value() << c.system;
}

TEST(WiggleTest, EndpointsAndMirror) {
  EXPECT_TRUE(wigglePath(0, 0, 0, 6, false, 9).empty());
  auto one = wigglePath(5, 0, 1, 6, false, 9);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one.front().x, 5);
  EXPECT_EQ(one.back().x, 6);
  EXPECT_EQ(one.front().y, 3);  // the middle line at the edge measured from

  auto left = wigglePath(0, 0, 20.5, 6, true, 9);
  EXPECT_EQ(left.size(), 22u);
  EXPECT_DOUBLE_EQ(left.back().x, 20.5);
  EXPECT_NEAR(left.back().y, 3, 1e-9);  // meets the label on the middle line
  auto right = wigglePath(0, 0, 20.5, 6, false, 9);
  EXPECT_NEAR(right[1].y, 3 + 3 * std::sin(2 * M_PI / 9), 1e-9);  // first goes down
  // Mirrored about the label the two waves coincide.
  EXPECT_NEAR(left[left.size() - 1 - 1].y, 3 + 3 * std::sin(2 * M_PI * 0.5 / 9), 1e-9);
}

}  // namespace
}  // namespace vorn::design
