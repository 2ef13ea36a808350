/*
 * Gives the palette as text, as a token list and by meaning, and does the arithmetic on colours:
 * shifting, blending and contrast. Names are read back by searching the same switch that writes
 * them, so both directions agree. Apart from one constant table, the results depend on the
 * arguments alone.
 */
#include "design/color.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace vorn::design {

std::string Rgba::text() const {
  // Clamps before scaling, so an out-of-range component can't spill past two hex digits; 0.5
  // becomes 127.5, which rounds to 128, or "80".
  auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

const std::array<VornColor::Token, 28>& VornColor::all() {
  // Built on the first call and shared afterwards, so the returned reference stays valid. The size
  // is part of the type here and in the header: a new token needs both changed. panelBackdrop and
  // clear are not listed.
  static const std::array<Token, 28> tokens = {{
      {"coral", coral},         {"gold", gold},
      {"slate", slate},         {"red", red},
      {"redInk", redInk},       {"violet", violet},
      {"violetInk", violetInk}, {"blue", blue},
      {"amber", amber},         {"green", green},
      {"link", link},           {"linkHover", linkHover},
      {"primary", primary},     {"secondary", secondary},
      {"tertiary", tertiary},   {"quaternary", quaternary},
      {"onFill", onFill},       {"paneFill", paneFill},
      {"hoverFill", hoverFill}, {"bubbleFill", bubbleFill},
      {"stopShade", stopShade}, {"glassTint", glassTint},
      {"fallbackVeil", fallbackVeil}, {"solidSurface", solidSurface},
      {"panelVeilTop", panelVeilTop}, {"panelVeilBottom", panelVeilBottom},
      {"panelVeilSolid", panelVeilSolid}, {"shadow", shadow},
  }};
  return tokens;
}

std::string_view rawValue(Meaning meaning) {
  switch (meaning) {
    case Meaning::today: return "today";
    case Meaning::important: return "important";
    case Meaning::low: return "low";
    case Meaning::stopReading: return "stopReading";
    case Meaning::vorn: return "vorn";
    case Meaning::dueNow: return "dueNow";
    case Meaning::missed: return "missed";
    case Meaning::done: return "done";
  }
  return "today";
}

std::optional<Meaning> meaningFromRaw(std::string_view raw) {
  // Searches allMeanings, so a new meaning must be added there as well as to the switch, or its
  // name reads as nothing.
  for (Meaning m : allMeanings) {
    if (rawValue(m) == raw) return m;
  }
  return std::nullopt;
}

Rgba color(Meaning meaning) {
  switch (meaning) {
    case Meaning::today: return VornColor::coral;
    case Meaning::important: return VornColor::gold;
    case Meaning::low: return VornColor::slate;
    case Meaning::stopReading: return VornColor::red;
    case Meaning::vorn: return VornColor::violet;
    case Meaning::dueNow: return VornColor::blue;
    case Meaning::missed: return VornColor::amber;
    case Meaning::done: return VornColor::green;
  }
  return VornColor::violet;
}

Rgba ink(Meaning meaning) {
  switch (meaning) {
    case Meaning::stopReading: return VornColor::redInk;
    case Meaning::vorn: return VornColor::violetInk;
    // The other meanings use their fill colour for text too.
    default: return color(meaning);
  }
}

Rgba shiftBrightness(Rgba c, double amount) {
  // Clamping loses information, so a shift can't always be undone: 0.95 + 0.08 gives 1, and 1 -
  // 0.08 gives 0.92.
  auto move = [amount](double v) { return std::clamp(v + amount, 0.0, 1.0); };
  return {move(c.r), move(c.g), move(c.b), c.a};
}

Rgba over(Rgba top, Rgba bottom) {
  double a = top.a + bottom.a * (1 - top.a);
  // Two fully transparent colours would otherwise divide by zero in mix.
  if (a <= 0) return VornColor::clear;
  // Weights each channel by its opacity, then divides by the result's, as Rgba holds channels not
  // multiplied by opacity. White at 0.5 over opaque black gives a = 1 and channels of 0.5.
  auto mix = [&](double t, double b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

double relativeLuminance(Rgba colour) {
  auto linear = [](double c) {
    c = std::clamp(c, 0.0, 1.0);
    // Undoes the sRGB transfer curve, which is linear near black; the weights below apply to
    // linear light only.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double contrastRatio(Rgba a, Rgba b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  // Taking the larger luminance on top makes the order of the arguments irrelevant. White on black
  // gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace vorn::design
