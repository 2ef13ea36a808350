/*
 * Checks the mapping from a chip's state to its look, and the choice of animation between two
 * states. The first test walks a table of states for fill, lift and foreground, the second pins
 * opacity, scale and frame, and the third passes a state before and a state after. A case names
 * only the flags it changes, so the defaults (enabled, all else off) are under test too.
 */
#include "surfaces/ask/chip_look.h"

#include <gtest/gtest.h>

namespace vorn::surfaces {
namespace {

using design::Rgba;

TEST(ChipLookTest, FillAndLiftMatrix) {
  struct Case {
    ChipState state;
    // Expected alpha of the fill; its colour channels are not compared.
    double fill;
    bool lifted;
    Rgba foreground;
  };
  const Rgba primary = design::VornColor::primary, secondary = design::VornColor::secondary;
  const Case cases[] = {
      {{}, 0, false, secondary},
      {{.hovering = true}, 0.06, true, primary},
      {{.focused = true}, 0.06, true, primary},
      {{.forceHover = true}, 0.06, true, primary},
      {{.pressed = true, .hovering = true}, 0.16, true, primary},
      {{.selected = true}, 0.16, false, primary},
      {{.selected = true, .hovering = true}, 0.16, true, primary},
      {{.selected = true, .pressed = true}, 0.16, false, primary},
      {{.enabled = false, .hovering = true}, 0, false, secondary},  // a disabled chip never lifts
      {{.focused = true, .enabled = false}, 0, false, secondary},
  };
  // Pressed or selected gives 0.16 even while hovering, which alone gives 0.06. Selection by
  // itself does not lift; selected and hovering does.
  for (const Case& c : cases) {
    ChipLook look = chipLook(c.state);
    EXPECT_DOUBLE_EQ(look.fill.a, c.fill);
    EXPECT_EQ(look.lifted, c.lifted);
    EXPECT_EQ(look.foreground, c.foreground);
  }
}

TEST(ChipLookTest, OpacityScaleAndFrame) {
  EXPECT_EQ(chipLook({.enabled = false}).opacity, 0.38);
  // A disabled chip dims to 0.38 unless it is a backdrop chip.
  EXPECT_EQ(chipLook({.enabled = false, .backdrop = true}).opacity, 1);
  EXPECT_EQ(chipLook({}).opacity, 1);
  EXPECT_EQ(chipLook({.pressed = true}).scale, 0.96);
  // Reduced motion drops the press shrink to 0.96.
  EXPECT_EQ(chipLook({.pressed = true, .reduceMotion = true}).scale, 1);

  ChipLook icon = chipLook({.iconOnly = true});
  EXPECT_EQ(icon.width, 32);
  EXPECT_EQ(icon.height, 32);
  EXPECT_EQ(icon.radius, 16);
  EXPECT_EQ(icon.leading, 0);
  EXPECT_EQ(icon.trailing, 0);
  ChipLook titled = chipLook({});
  EXPECT_EQ(titled.width, std::nullopt);
  EXPECT_EQ(titled.height, 30);
  EXPECT_EQ(titled.radius, 10);
  EXPECT_EQ(titled.leading, 10);
  EXPECT_EQ(titled.trailing, 10);
  EXPECT_EQ(chipLook({.hasRemove = true}).trailing, 24);
}

TEST(ChipLookTest, AnimationByCause) {
  const design::Animation snappy = design::animation(design::VornMotion::snappy);
  const design::Animation bouncy = design::animation(design::VornMotion::bouncy);
  EXPECT_EQ(chipAnimation({}, {.hovering = true}), snappy);
  EXPECT_EQ(chipAnimation({}, {.selected = true}), bouncy);
  // When selection and hover change together, selection decides: bouncy, not snappy.
  EXPECT_EQ(chipAnimation({}, {.selected = true, .hovering = true}), bouncy);
  // A press changes the look at once, without animation.
  EXPECT_EQ(chipAnimation({}, {.pressed = true}), design::Animations::none);
  EXPECT_EQ(chipAnimation({.reduceMotion = true}, {.hovering = true, .reduceMotion = true}), design::Animations::reduced());
  EXPECT_EQ(chipAnimation({.reduceMotion = true}, {.selected = true, .reduceMotion = true}), design::Animations::reduced());
  // Hover on a disabled chip changes nothing, so nothing animates.
  EXPECT_EQ(chipAnimation({.enabled = false}, {.enabled = false, .hovering = true}), design::Animations::none);
}

}  // namespace
}  // namespace vorn::surfaces
