/*
 * Checks the motion presets, their reduced forms, the easing curves and the mapping from desktop
 * settings. Presets and transitions take the reduced-motion choice as an argument, so both
 * outcomes are tested without a desktop. Animation values are read at progress 0 to 1, separate
 * from the duration in seconds.
 */
#include "design/motion.h"
#include "design/system_appearance.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace vorn::design {
namespace {

// Samples progress in steps of 0.0005. The last sample is the end value 1, so the peak minus 1
// gives the overshoot and is 0 for a curve without any.
double peak(const Animation& a) {
  double best = 0;
  for (int i = 0; i <= 2000; ++i) best = std::max(best, a.value(i / 2000.0));
  return best;
}

TEST(MotionTest, SpringsSettleAtTheirTimesWithTheirOvershoot) {
  struct Case {
    VornMotion preset;
    double settle;
    double overshoot;
  };
  for (auto c : {Case{VornMotion::snappy, 0.36, 0.005}, Case{VornMotion::bouncy, 0.75, 0.0835},
                 Case{VornMotion::gentle, 0.67, 0.0015}}) {
    Animation a = animation(c.preset);
    EXPECT_EQ(a.curve, Curve::spring);
    EXPECT_NEAR(a.duration, c.settle, 0.01) << static_cast<int>(c.preset);
    EXPECT_NEAR(peak(a) - 1, c.overshoot, 0.003) << static_cast<int>(c.preset);
    EXPECT_DOUBLE_EQ(a.value(0), 0);
    EXPECT_DOUBLE_EQ(a.value(1), 1);
    // The end value is exactly 1, so the spring must already be this close just before it or the
    // last frame would jump.
    EXPECT_NEAR(a.value(0.999), 1, 0.002);
  }
}

TEST(MotionTest, ReduceMotionTurnsEveryPresetIntoTheShortFade) {
  for (auto p : {VornMotion::snappy, VornMotion::bouncy, VornMotion::gentle, VornMotion::quick}) {
    EXPECT_EQ(animation(p, true), Animations::ease(Curve::easeInOut, 0.18));
  }
  EXPECT_EQ(animation(VornMotion::quick, false), Animations::ease(Curve::easeOut, 0.16));
  // An explicit choice wins in both directions; the system's setting counts only when there is
  // none.
  EXPECT_TRUE(reduceMotion(std::nullopt, true));
  EXPECT_FALSE(reduceMotion(false, true));
  EXPECT_TRUE(reduceMotion(true, false));
}

TEST(MotionTest, TransitionsUnderReducedMotion) {
  EXPECT_EQ(transition(TransitionKind::instant, true), Transition{});
  EXPECT_EQ(transition(TransitionKind::instant, false), Transition{});
  EXPECT_EQ(transition(TransitionKind::menu, true), Transition{true});
  // The trailing arguments 1 and 0 come back as the last two fields. Under reduced motion the menu
  // keeps just the leading true.
  EXPECT_EQ(transition(TransitionKind::menu, false, 1, 0), (Transition{true, 0.95, 1, 1, 0}));
  EXPECT_EQ(transition(TransitionKind::leave, false), (Transition{true, 0.98, 0.94}));
  EXPECT_EQ(transition(TransitionKind::zoom, false).insertScale, 0.985);
}

TEST(MotionTest, CurvesEndAtTheirEnds) {
  // These control points are symmetric, so half the time gives half the way; a quarter of the time
  // gives less than a quarter.
  EXPECT_NEAR(cubicBezier(0.42, 0, 0.58, 1, 0.5), 0.5, 1e-6);
  EXPECT_LT(cubicBezier(0.42, 0, 0.58, 1, 0.25), 0.25);
  EXPECT_GT(easeValue(Curve::easeOut, 0.25), 0.25);
  EXPECT_DOUBLE_EQ(easeValue(Curve::easeIn, 1), 1);
}

TEST(MotionTest, BreathingSwingsBetweenOneAndSoftest) {
  EXPECT_DOUBLE_EQ(breathingOpacity(false, 0.45, 0.7), 1);
  EXPECT_DOUBLE_EQ(breathingOpacity(true, 0.45, 0), 1);
  // One breath lasts 2.2 s, so the softest value falls at 1.1 s. With a softest value of 1 there
  // is nothing to swing.
  EXPECT_NEAR(breathingOpacity(true, 0.45, 1.1), 0.45, 1e-9);
  EXPECT_NEAR(breathingOpacity(true, 0.45, 2.2), 1, 1e-9);
  EXPECT_DOUBLE_EQ(breathingOpacity(true, 1, 0.5), 1);
}

TEST(AppearanceTest, DesktopSettingsMapToTheKit) {
  EXPECT_EQ(appearanceFrom(std::nullopt, std::nullopt, std::nullopt, std::nullopt), AppearanceSettings{});
  // A first value of false or a fourth of 0.0 is enough to reduce motion; missing values keep the
  // defaults.
  EXPECT_TRUE(appearanceFrom(false, std::nullopt, std::nullopt, std::nullopt).reduceMotion);
  EXPECT_TRUE(appearanceFrom(std::nullopt, std::nullopt, std::nullopt, 0.0).reduceMotion);
  EXPECT_FALSE(appearanceFrom(true, std::nullopt, std::nullopt, 0.5).reduceMotion);
  EXPECT_TRUE(appearanceFrom(std::nullopt, true, std::nullopt, std::nullopt).reduceTransparency);
  EXPECT_FALSE(appearanceFrom(std::nullopt, std::nullopt, false, std::nullopt).overlayScrollBars);
  FixedAppearance appearance;
  int changes = 0;
  auto c = appearance.changed().connect([&](const AppearanceSettings&) { ++changes; });
  // Setting equal values sends no signal, so only the next call, which differs, is counted.
  appearance.set({});
  appearance.set({true, false, true});
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace vorn::design
