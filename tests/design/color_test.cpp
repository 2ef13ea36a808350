/*
 * Checks the colour tokens, the arithmetic on colours and the type scale. Meanings map to a fill
 * colour and an ink, and the same RGBA type carries them through text output, brightness shifts
 * and contrast. The font cases then check weights and the sizes, tracking and spacing derived from
 * numbers. Everything here is a constant or a pure function, so order does not matter.
 */
#include "design/color.h"

#include <gtest/gtest.h>

#include "design/type_scale.h"

namespace vorn::design {
namespace {

TEST(ColorTest, MeaningsFromRawValuesAreExact) {
  EXPECT_EQ(meaningFromRaw("stopReading"), Meaning::stopReading);
  EXPECT_EQ(meaningFromRaw("StopReading"), std::nullopt);
  EXPECT_EQ(meaningFromRaw("TODAY"), std::nullopt);
  EXPECT_EQ(meaningFromRaw(""), std::nullopt);
  // The round trip catches a meaning whose raw value is missing from the lookup or shared with
  // another.
  for (Meaning m : allMeanings) EXPECT_EQ(meaningFromRaw(rawValue(m)), m);
}

TEST(ColorTest, OnlyStopReadingAndVornHaveALighterInk) {
  EXPECT_EQ(color(Meaning::stopReading).text(), "#E75F55FF");
  EXPECT_EQ(ink(Meaning::stopReading).text(), "#F1A196FF");
  EXPECT_EQ(color(Meaning::vorn), VornColor::violet);
  EXPECT_EQ(ink(Meaning::vorn), VornColor::violetInk);
  int same = 0;
  for (Meaning m : allMeanings) same += color(m) == ink(m);
  // Counts the meanings whose ink equals their colour, so giving one more of them its own ink
  // changes the total.
  EXPECT_EQ(same, 6);
}

TEST(ColorTest, TextGreysAreTranslucentWhite) {
  EXPECT_EQ(VornColor::secondary, Rgba::white(0.72));
  EXPECT_EQ(VornColor::tertiary, Rgba::white(0.52));
  EXPECT_EQ(VornColor::quaternary, Rgba::white(0.34));
  // The text form puts opacity last: E6 is 230 of 255, about 0.9.
  EXPECT_EQ(VornColor::onFill.text(), "#16161AE6");
  EXPECT_EQ(VornColor::all().size(), 28u);
  EXPECT_EQ(VornColor::all().front().name, "coral");
  EXPECT_EQ(VornColor::all().back().name, "shadow");
}

TEST(ColorTest, BrightnessShiftsEveryChannelAndKeepsOpacity) {
  Rgba c{0.5, 0.96, 0, 0.5};
  // Channels clamp at 1, as 0.96 + 0.08 would be 1.04; opacity is not shifted.
  EXPECT_EQ(shiftBrightness(c, 0.08), (Rgba{0.58, 1, 0.08, 0.5}));
  Rgba d = shiftBrightness(c, -0.05);
  EXPECT_DOUBLE_EQ(d.r, 0.45);
  // Clamped at the other end, where 0 - 0.05 would be negative.
  EXPECT_DOUBLE_EQ(d.b, 0);
  EXPECT_DOUBLE_EQ(d.a, 0.5);
}

TEST(ColorTest, ContrastOfLuminances) {
  EXPECT_DOUBLE_EQ(relativeLuminance(Rgba::hex(0x000000)), 0);
  EXPECT_DOUBLE_EQ(relativeLuminance(Rgba::hex(0xFFFFFF)), 1);
  // The formula adds 0.05 to both luminances: 1.05 / 0.05 = 21.
  EXPECT_NEAR(contrastRatio(Rgba::hex(0x000000), Rgba::hex(0xFFFFFF)), 21, 1e-9);
  // The lighter colour is found inside, so the order of arguments does not matter.
  EXPECT_DOUBLE_EQ(contrastRatio(Rgba::hex(0xFFFFFF), Rgba::hex(0x000000)), contrastRatio(Rgba::hex(0x000000), Rgba::hex(0xFFFFFF)));
  EXPECT_DOUBLE_EQ(contrastRatio(VornColor::link, VornColor::link), 1);
  // The mid grey on white that passes 4.5:1 just.
  EXPECT_NEAR(contrastRatio(Rgba::hex(0x767676), Rgba::hex(0xFFFFFF)), 4.54, 0.01);
}

TEST(TypeScaleTest, WeightsSizesAndVoice) {
  EXPECT_EQ(VornFont::body.weight, FontWeight::regular);
  EXPECT_EQ(VornFont::callout.weight, FontWeight::regular);
  EXPECT_EQ(VornFont::caption.weight, FontWeight::regular);
  EXPECT_EQ(VornFont::bodyEmphasis.weight, FontWeight::medium);
  EXPECT_EQ(VornFont::count.weight, FontWeight::medium);
  EXPECT_TRUE(VornFont::count.monospacedDigits);
  EXPECT_EQ(VornFont::largeTitle, (FontToken{24, FontWeight::semibold}));
  EXPECT_DOUBLE_EQ(voiceTracking(VoiceSize::small), -0.18);
  EXPECT_DOUBLE_EQ(voiceTracking(VoiceSize::plain), 0);
  EXPECT_DOUBLE_EQ(voiceTracking(VoiceSize::large), -0.228);
  EXPECT_DOUBLE_EQ(voiceLineSpacing(VoiceSize::plain), 3.52);
  EXPECT_DOUBLE_EQ(voiceLineSpacing(VoiceSize::large), 4.18);
  // Tracking is minus one hundredth of the size, so it doubles with it.
  EXPECT_DOUBLE_EQ(wordmarkTracking(20), -0.2);
  EXPECT_DOUBLE_EQ(wordmarkTracking(40), -0.4);
  // Pixels become points at 72 to the inch: 13 * 72 / 96 = 9.75.
  EXPECT_DOUBLE_EQ(fontPointSize(13), 9.75);
  EXPECT_DOUBLE_EQ(fontPointSize(11.4), 8.55);
  // The second argument replaces the default of 96 dots to the inch: 24 * 72 / 192 = 9.
  EXPECT_DOUBLE_EQ(fontPointSize(24, 192), 9);
}

}  // namespace
}  // namespace vorn::design
