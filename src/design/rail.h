#pragma once
// The home columns' rail views: the backdrop that fades out toward its bottom and the mask that
// fades a scrolling column in at the top and out at the bottom.
//
//   RailSurfaceFade f = railSurfaceFade(345);   // solid to 0.2, clear from 0.8957
//
// Fractions are of the height, from the top.

#include "design/color.h"
#include "design/looks.h"

namespace vorn::design {

inline constexpr double kRailSurfaceRadius = 28;

struct RailSurfaceFade {
  double fadeStart = 0;  // opaque down to here
  double fadeEnd = 0;    // clear from here
  bool operator==(const RailSurfaceFade&) const = default;
};

// With h = max(height, 1): fadeEnd = max((h − 36) / h, 0.5), fadeStart = max(fadeEnd − 240 / h, 0.2).
RailSurfaceFade railSurfaceFade(double height);

// The heights of the mask's three bands for a given height: the fades keep their lengths and the
// opaque middle takes what is left (never below 0).
struct RailFadeBands {
  double top = 0;
  double middle = 0;
  double bottom = 0;
  bool operator==(const RailFadeBands&) const = default;
};
RailFadeBands railFadeBands(double top, double bottom, double height);

// How long a scrolling column's fade is at one end: no longer than the content scrolled out past
// that end (`hidden`), up to its whole length `fade`. An end the content rests at draws no fade,
// so its first or last row, focus ring and all, is drawn whole; an unknown amount fades it whole.
double railEndFade(double fade, double hidden);

// Whether a column's content (its margins included) is longer than the column, so it scrolls and
// can lie under the fades. Content that fits rests at its start, its margins (each at least its
// fade) keeping it clear of both bands: the column draws as it is, without the mask's layer.
// Half a point of layout rounding still fits.
bool railOverflows(double contentHeight, double height);

// What lies behind a column on the panel: the veil at the middle of the span from `top` to
// `top + height` (window coordinates) over the window's backdrop. Where no shader pass masks a
// column, its fades are drawn over it in this colour, clear where the mask is opaque.
Rgba railBehind(const PanelVeilLook& veil, double top, double height, double windowHeight);

}  // namespace vorn::design
