#pragma once
// The palette of the dark interface and the semantic colours of controls.
//
//   Rgba fill = color(Meaning::today);          // VornColor::coral
//   Rgba text = ink(Meaning::stopReading);      // VornColor::redInk
//   Rgba lit  = shiftBrightness(fill, 0.08);    // towards white; negative values towards black
//
// Components are sRGB in 0...1; a is the opacity.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::design {

struct Rgba {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 1;
  bool operator==(const Rgba&) const = default;

  static constexpr Rgba hex(std::uint32_t rgb, double opacity = 1) {
    return {static_cast<double>((rgb >> 16) & 0xFF) / 255.0, static_cast<double>((rgb >> 8) & 0xFF) / 255.0,
            static_cast<double>(rgb & 0xFF) / 255.0, opacity};
  }
  static constexpr Rgba white(double opacity) { return {1, 1, 1, opacity}; }
  static constexpr Rgba black(double opacity) { return {0, 0, 0, opacity}; }
  constexpr Rgba withOpacity(double opacity) const { return {r, g, b, opacity}; }
  // "#RRGGBBAA" with rounded bytes.
  std::string text() const;
};

namespace VornColor {
inline constexpr Rgba coral = Rgba::hex(0xFF957F);
inline constexpr Rgba gold = Rgba::hex(0xEFC46F);
inline constexpr Rgba slate = Rgba::hex(0x9AA6BA);
inline constexpr Rgba red = Rgba::hex(0xE75F55);
inline constexpr Rgba redInk = Rgba::hex(0xF1A196);
inline constexpr Rgba violet = Rgba::hex(0xA796EE);
inline constexpr Rgba violetInk = Rgba::hex(0xD3C9FB);
inline constexpr Rgba blue = Rgba::hex(0x6FA8F5);
inline constexpr Rgba amber = Rgba::hex(0xF0A04B);
inline constexpr Rgba green = Rgba::hex(0x74C18E);
inline constexpr Rgba link = Rgba::hex(0x7DB4FA);
inline constexpr Rgba linkHover = Rgba::hex(0xB4D4FF);
inline constexpr Rgba primary = Rgba::hex(0xF2F2F5);
inline constexpr Rgba secondary = Rgba::white(0.72);
inline constexpr Rgba tertiary = Rgba::white(0.52);
inline constexpr Rgba quaternary = Rgba::white(0.34);
inline constexpr Rgba onFill = Rgba::hex(0x16161A, 0.9);
inline constexpr Rgba paneFill = Rgba::white(0.08);
inline constexpr Rgba hoverFill = Rgba::white(0.10);
inline constexpr Rgba bubbleFill = Rgba::white(0.13);
inline constexpr Rgba stopShade = Rgba::hex(0x2B2729);
inline constexpr Rgba glassTint = Rgba::hex(0x26262C, 0.34);
inline constexpr Rgba fallbackVeil = Rgba::hex(0x1E1E23, 0.52);
inline constexpr Rgba solidSurface = Rgba::hex(0x232328);
inline constexpr Rgba panelVeilTop = Rgba::hex(0x0E0E11, 0.66);
inline constexpr Rgba panelVeilBottom = Rgba::hex(0x0A0A0D, 0.74);
inline constexpr Rgba panelVeilSolid = Rgba::hex(0x111114);
// The panel window's clear colour, under the veil.
inline constexpr Rgba panelBackdrop = Rgba::hex(0x101216, 216.0 / 255);
inline constexpr Rgba shadow = Rgba::black(0.28);
inline constexpr Rgba clear = Rgba{0, 0, 0, 0};

struct Token {
  std::string_view name;
  Rgba value;
};
// The 28 tokens in declaration order.
const std::array<Token, 28>& all();
}  // namespace VornColor

enum class Meaning { today, important, low, stopReading, vorn, dueNow, missed, done };
inline constexpr std::array<Meaning, 8> allMeanings = {Meaning::today,  Meaning::important, Meaning::low,
                                                       Meaning::stopReading, Meaning::vorn, Meaning::dueNow,
                                                       Meaning::missed, Meaning::done};

std::string_view rawValue(Meaning meaning);
// Exact, case-sensitive.
std::optional<Meaning> meaningFromRaw(std::string_view raw);
Rgba color(Meaning meaning);
Rgba ink(Meaning meaning);

// Adds amount to every colour channel (positive: towards white, negative: towards black), clamped;
// opacity kept.
Rgba shiftBrightness(Rgba colour, double amount);
// Colour over an opaque background (source-over).
Rgba over(Rgba top, Rgba bottom);
// The relative luminance of a colour's sRGB channels (its opacity ignored): 0 black ... 1 white.
double relativeLuminance(Rgba colour);
// (lighter + 0.05) / (darker + 0.05) of two colours' luminances: 1 ... 21.
double contrastRatio(Rgba a, Rgba b);

}  // namespace vorn::design
