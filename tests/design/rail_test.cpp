#include "design/rail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vorn::design {
namespace {

TEST(RailTest, SurfaceFadeAtItsHeights) {
  // 345: solid down to 276 above the bottom, fading over 240, the last 36 clear.
  RailSurfaceFade tall = railSurfaceFade(345);
  EXPECT_NEAR(tall.fadeEnd * 345, 309, 1e-9);
  EXPECT_NEAR(tall.fadeStart * 345, 69, 1e-9);
  EXPECT_NEAR(345 - tall.fadeStart * 345, 276, 1e-9);
  // 40: solid to a fifth, clear from half.
  EXPECT_EQ(railSurfaceFade(40), (RailSurfaceFade{0.2, 0.5}));
  // 0 and nonsense heights count as 1.
  EXPECT_EQ(railSurfaceFade(0), (RailSurfaceFade{0.2, 0.5}));
  EXPECT_EQ(railSurfaceFade(-5), railSurfaceFade(1));
  EXPECT_EQ(railSurfaceFade(std::numeric_limits<double>::quiet_NaN()), railSurfaceFade(1));
  // Above 345 the solid part keeps 276 points above the bottom.
  RailSurfaceFade taller = railSurfaceFade(600);
  EXPECT_NEAR(600 - taller.fadeStart * 600, 276, 1e-9);
  EXPECT_NEAR(600 - taller.fadeEnd * 600, 36, 1e-9);
}

TEST(RailTest, FadeBandsKeepTheirLengths) {
  EXPECT_EQ(railFadeBands(10, 28, 200), (RailFadeBands{10, 162, 28}));
  EXPECT_EQ(railFadeBands(10, 28, 20), (RailFadeBands{10, 0, 28}));
  EXPECT_EQ(railFadeBands(-1, 28, 100), (RailFadeBands{0, 72, 28}));
}

TEST(RailTest, AnEndFadesOnlyOverContentScrolledOutPastIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double fade, hidden, length;
  } cases[] = {// At its end: no fade. Scrolled in by less than the fade: that much; further: all of it.
               {10, 0, 0}, {10, -3, 0}, {10, 4, 4}, {10, 10, 10}, {10, 250, 10}, {10, inf, 10},
               // Not known: the whole fade. No fade: none, however much is hidden.
               {10, nan, 10}, {0, 40, 0}, {-5, 40, 0}, {nan, 40, 0}};
  for (const auto& c : cases) EXPECT_EQ(railEndFade(c.fade, c.hidden), c.length) << c.fade << " over " << c.hidden;
}

TEST(RailTest, OnlyContentLongerThanItsColumnOverflows) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double content, height;
    bool overflows;
  } cases[] = {{300, 400, false}, {400, 400, false}, {400.4, 400, false}, {401, 400, true},
               {0, 0, false},     {10, 0, true},     {nan, 400, true},    {300, nan, true}};
  for (const auto& c : cases) EXPECT_EQ(railOverflows(c.content, c.height), c.overflows) << c.content << " in " << c.height;
}

TEST(RailTest, TheColourBehindAColumnIsTheVeilAtItsMiddleOverTheBackdrop) {
  const PanelVeilLook veil = panelVeilLook(GlassMode::glass, false);
  const auto near = [](Rgba a, Rgba b) {
    return std::abs(a.r - b.r) < 1e-9 && std::abs(a.g - b.g) < 1e-9 && std::abs(a.b - b.b) < 1e-9 && std::abs(a.a - b.a) < 1e-9;
  };
  EXPECT_TRUE(near(railBehind(veil, 0, 0, 1000), over(VornColor::panelVeilTop, VornColor::panelBackdrop)));
  EXPECT_TRUE(near(railBehind(veil, 1000, 0, 1000), over(VornColor::panelVeilBottom, VornColor::panelBackdrop)));
  // A span's middle, clamped to the window; no window height reads as its top.
  EXPECT_TRUE(near(railBehind(veil, 200, 600, 1000), railBehind(veil, 500, 0, 1000)));
  EXPECT_TRUE(near(railBehind(veil, 900, 400, 1000), railBehind(veil, 1000, 0, 1000)));
  EXPECT_TRUE(near(railBehind(veil, 300, 100, 0), railBehind(veil, 0, 0, 1000)));
  // The solid veil is the same all the way down.
  const PanelVeilLook solid = panelVeilLook(GlassMode::solid, false);
  EXPECT_TRUE(near(railBehind(solid, 0, 0, 1000), railBehind(solid, 1000, 0, 1000)));
}

TEST(RailTest, AFadeDrawnOverAColumnInTheColourBehindItLooksLikeTheMask) {
  // The mask multiplies the column's alpha by m over what lies behind; the cover draws the colour
  // behind at 1 - m over the unmasked column. Over the panel's veil the two agree within a level.
  const PanelVeilLook veil = panelVeilLook(GlassMode::glass, false);
  const double top = 700, height = 300, window = 1080;
  const Rgba veilThere = over(Rgba{veil.top.r + (veil.bottom.r - veil.top.r) * 850 / window,
                                   veil.top.g + (veil.bottom.g - veil.top.g) * 850 / window,
                                   veil.top.b + (veil.bottom.b - veil.top.b) * 850 / window,
                                   veil.top.a + (veil.bottom.a - veil.top.a) * 850 / window},
                              VornColor::panelBackdrop);
  const Rgba behind = railBehind(veil, top, height, window);
  for (const Rgba content : {VornColor::primary, Rgba::white(0.10), Rgba::hex(0x232328), VornColor::coral}) {
    for (double m : {0.0, 0.25, 0.5, 0.9, 1.0}) {
      const Rgba masked = over(Rgba{content.r, content.g, content.b, content.a * m}, veilThere);
      const Rgba covered = over(Rgba{behind.r, behind.g, behind.b, 1 - m}, over(content, veilThere));
      // Premultiplied, as the window's pixels are.
      EXPECT_NEAR(covered.r * covered.a, masked.r * masked.a, 1.0 / 255) << m;
      EXPECT_NEAR(covered.g * covered.a, masked.g * masked.a, 1.0 / 255) << m;
      EXPECT_NEAR(covered.b * covered.a, masked.b * masked.a, 1.0 / 255) << m;
      // The cover is opaque where the backdrop lets a little of the desktop through.
      EXPECT_NEAR(covered.a, masked.a, 1 - veilThere.a + 1e-9) << m;
    }
  }
}

}  // namespace
}  // namespace vorn::design
