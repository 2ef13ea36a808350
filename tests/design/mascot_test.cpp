/*
 * Pins the mascot's numbers and outlines at fixed inputs. A mood selects a word, colours and a
 * motion; motion, size and elapsed seconds then give a pose. Time is passed in as an argument, so
 * instants can be checked in any order. Outlines are compared as SVG path text, which makes
 * command order and number formatting part of what is held fixed.
 */
#include "design/mascot.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "design/path.h"

namespace vorn::design {
namespace {

// Raw names match case-sensitively: "Happy" gives no mood at all. Idle shares its motion with
// happy but its dark colour with thinking.
TEST(MascotTest, MoodsWordsAndMotions) {
  EXPECT_EQ(zuduviMoodFromRaw("happy"), ZuduviMood::happy);
  EXPECT_EQ(zuduviMoodFromRaw("Happy"), std::nullopt);
  EXPECT_EQ(moodWord(ZuduviMood::concerned), "Needs attention");
  EXPECT_EQ(moodMotion(ZuduviMood::idle), moodMotion(ZuduviMood::happy));
  EXPECT_EQ(moodMotion(ZuduviMood::thinking), ZuduviMotion::thinking);
  EXPECT_EQ(moodColors(ZuduviMood::idle).dark, moodColors(ZuduviMood::thinking).dark);
  EXPECT_EQ(zuduviIdentity(ZuduviMood::concerned, true), ZuduviMotion::fretting);
  EXPECT_EQ(zuduviIdentity(ZuduviMood::concerned, false), ZuduviMotion::still);
  EXPECT_FALSE(zuduviMoves(false, false));
  EXPECT_TRUE(zuduviMoves(false, true));
}

TEST(MascotTest, SizesMarginsAndFaceScale) {
  EXPECT_EQ(zuduviMargin(10), 2);
  EXPECT_EQ(zuduviMargin(28), 2);
  EXPECT_EQ(zuduviMargin(100), 4);
  // Both sides of each step are tested: 16 and 24 still belong to the smaller band, while 17 and
  // 25 begin the next.
  EXPECT_EQ(zuduviFaceScale(16), 1.55);
  EXPECT_EQ(zuduviFaceScale(17), 1.3);
  EXPECT_EQ(zuduviFaceScale(24), 1.3);
  EXPECT_EQ(zuduviFaceScale(25), 1);
  EXPECT_FALSE(zuduviHasHighlight(27));
  EXPECT_TRUE(zuduviHasHighlight(28));
  EXPECT_EQ(zuduviFaceOffset(ZuduviMood::thinking, 100), (Point{3, -2}));
  EXPECT_EQ(zuduviFaceOffset(ZuduviMood::concerned, 40), (Point{0, 1}));
  // The shorter side spans 100 units, so 100 / 100 gives a unit of 1. The square is centred, and
  // half of the spare 200 - 100 puts its origin at x = 50.
  ZuduviGrid g = zuduviGrid({0, 0, 200, 100});
  EXPECT_EQ(g.unit, 1);
  EXPECT_EQ(g.origin, (Point{50, 0}));
}

TEST(MascotTest, HopOnlyToHappyWithMotion) {
  // From this case the later ones change one input at a time, and each change brings back rest
  // values: rotation 0 or scale 1.
  EXPECT_EQ(zuduviHop(ZuduviMood::happy, false, true).rotation, -12);
  EXPECT_EQ(zuduviHop(ZuduviMood::happy, false, true).scale, 1.04);
  EXPECT_EQ(zuduviHop(ZuduviMood::happy, true, true).scale, 1);
  EXPECT_EQ(zuduviHop(ZuduviMood::thinking, false, true).rotation, 0);
  EXPECT_EQ(zuduviHop(ZuduviMood::happy, false, false).rotation, 0);
}

TEST(MascotTest, PosesOverTime) {
  ZuduviPose start = zuduviPose(100, ZuduviMotion::thinking, 0);
  EXPECT_EQ(start.floatY, 0);
  EXPECT_EQ(start.blinkScaleY, 1);
  EXPECT_NEAR(start.glanceX, -3, 1e-9);
  EXPECT_EQ(start.turn, 0);
  EXPECT_NEAR(start.bandX, -37.5, 1e-9);
  EXPECT_TRUE(start.shimmer);
  EXPECT_NEAR(zuduviPose(100, ZuduviMotion::thinking, 2.5).floatY, -2, 1e-9);
  EXPECT_NEAR(zuduviPose(100, ZuduviMotion::thinking, 0.9).glanceX, 3, 1e-9);
  // Sampled a hair before 1.4 s, when the band has crossed from -37.5 to beyond the right edge of
  // the 100-point width.
  EXPECT_NEAR(zuduviPose(100, ZuduviMotion::thinking, 1.3999).bandX, 137.5, 0.01);
  EXPECT_EQ(zuduviPose(100, ZuduviMotion::thinking, 0.2).turn, 0);  // held for 0.25 s
  EXPECT_NEAR(zuduviPose(100, ZuduviMotion::thinking, 1.1499).turn, std::numbers::pi / 2, 1e-3);
  EXPECT_NEAR(zuduviPose(100, ZuduviMotion::fretting, 1.1).floatY, 2, 1e-9);
  // The blink closes to 12 % at 5.27 s and is open again at 5.37 s.
  EXPECT_NEAR(zuduviPose(100, ZuduviMotion::floating, 5.27).blinkScaleY, 0.12, 1e-6);
  EXPECT_EQ(zuduviPose(100, ZuduviMotion::floating, 5.1).blinkScaleY, 1);
  EXPECT_NEAR(zuduviPose(100, ZuduviMotion::floating, 5.369).blinkScaleY, 1, 0.01);
  // By 0.4 s a thinking turn is past its 0.25 s hold, so the exact zeros show that fretting drives
  // neither turn nor glance.
  ZuduviPose fret = zuduviPose(100, ZuduviMotion::fretting, 0.4);
  EXPECT_FALSE(fret.shimmer);
  EXPECT_EQ(fret.glanceX, 0);
  EXPECT_EQ(fret.turn, 0);
  EXPECT_EQ(zuduviPose(100, ZuduviMotion::still, 3).blinkScaleY, 1);
  EXPECT_EQ(zuduviPose(100, ZuduviMotion::still, 3).floatY, 0);
}

TEST(MascotTest, RingAndMoodMark) {
  // A full turn takes 2.4 s: 1.2 s is half of it, 180 degrees, and the end wraps to 0 instead of
  // reaching 360.
  EXPECT_DOUBLE_EQ(ringTurnAngle(0), 0);
  EXPECT_DOUBLE_EQ(ringTurnAngle(1.2), 180);
  EXPECT_DOUBLE_EQ(ringTurnAngle(2.4), 0);
  EXPECT_EQ(moodMarkScale(ZuduviMood::happy, true), 1.08);
  EXPECT_EQ(moodMarkScale(ZuduviMood::happy, false), 1);
  EXPECT_EQ(moodMarkScale(ZuduviMood::thinking, true), 1);
}

TEST(PathTest, EyeGlyphAtOpenLeaningAndClosed) {
  Rect r{0, 0, 24, 24};
  // Open: almond from (2.6, 12) to (21.4, 12), a pupil, no lashes.
  EXPECT_EQ(eyeGlyphPath(r, 1).svg(),
            "M2.6 12Q12 2.4 21.4 12M2.6 12Q12 21.6 21.4 12M14.7 12A2.7 2.7 0 1 1 9.3 12A2.7 2.7 0 1 1 14.7 12Z");
  // Closed: both lids on one arc, full lashes, no pupil.
  EXPECT_EQ(eyeGlyphPath(r, 0).svg(),
            "M3.2 10.5Q12 19.9 20.8 10.5M3.2 10.5Q12 19.9 20.8 10.5M7.2 13.8L5.8 15.9M12 15.2L12 17.7M16.8 13.8L18.2 15.9");
  // At 0.45 open the pupil radius is 2.7 * 0.45 = 1.215. The first lash ends at 7.2 - 0.55 * 1.4 =
  // 6.43 and 13.8 + 0.55 * 2.1 = 14.955.
  std::string leaning = eyeGlyphPath(r, 0.45).svg();
  EXPECT_NE(leaning.find("A1.215 1.215"), std::string::npos);
  EXPECT_NE(leaning.find("L6.43 14.955"), std::string::npos);  // 0.55 of the first lash
  // Openness outside 0..1 is clamped, so an overshooting animation value draws the fully open or
  // closed eye.
  EXPECT_EQ(eyeGlyphPath(r, 3).svg(), eyeGlyphPath(r, 1).svg());
  EXPECT_EQ(eyeGlyphPath(r, -1).svg(), eyeGlyphPath(r, 0).svg());
  EXPECT_EQ(eyeGlyphPath(r, 0.96).svg().find('L'), std::string::npos);  // no lashes above 0.95
  EXPECT_EQ(eyeGlyphPath({0, 0, 1, 1}, 1).svg().find('A'), std::string::npos);  // pupil too small
}

TEST(PathTest, MascotShapes) {
  Rect r{0, 0, 100, 100};
  std::string body = zuduviBodyPath(r).svg();
  // A search limited to position 0 matches only a prefix, so this fixes the starting point and
  // first arc.
  EXPECT_EQ(body.rfind("M72 29A22 22", 0), 0u);
  EXPECT_NE(body.find("M74 50A24 24"), std::string::npos);
  EXPECT_EQ(zuduviSmilePath(r).svg(), "M38 52Q42 44 47 52M53 52Q57.5 44 62 52");
  EXPECT_EQ(zuduviEyesPath(r, 0).svg().rfind("M42 41L42 41A4 4", 0), 0u);
}

}  // namespace
}  // namespace vorn::design
