/*
 * Pure arithmetic for a rail's fades: heights and scroll distances go in, gradient fractions, band
 * lengths or a backing colour come out. No state is kept, so calls need no order.
 */
#include "design/rail.h"

#include <algorithm>
#include <cmath>

namespace vorn::design {

RailSurfaceFade railSurfaceFade(double height) {
  double h = std::isfinite(height) ? std::max(height, 1.0) : 1.0;
  double end = std::max((h - 28 - 8) / h, 0.5);
  // The floors keep start below end on short rails: a height of 60 gives 0.5 and 0.2, while 1000
  // gives 0.964 and 0.724.
  double start = std::max(end - 240 / h, 0.2);
  return {start, end};
}

RailFadeBands railFadeBands(double top, double bottom, double height) {
  auto length = [](double v) { return std::isfinite(v) ? std::max(v, 0.0) : 0.0; };
  double t = length(top);
  double b = length(bottom);
  return {t, std::max(length(height) - t - b, 0.0), b};
}

double railEndFade(double fade, double hidden) {
  const double whole = std::isfinite(fade) ? std::max(fade, 0.0) : 0.0;
  // NaN has to be caught first, because clamp would hand it straight back; an infinite amount
  // clamps to the whole fade.
  if (std::isnan(hidden)) return whole;
  return std::clamp(hidden, 0.0, whole);
}

Rgba railBehind(const PanelVeilLook& veil, double top, double height, double windowHeight) {
  const double t = windowHeight > 0 ? std::clamp((top + height / 2) / windowHeight, 0.0, 1.0) : 0.0;
  auto mix = [t](double a, double b) { return a + (b - a) * t; };
  const Rgba at{mix(veil.top.r, veil.bottom.r), mix(veil.top.g, veil.bottom.g), mix(veil.top.b, veil.bottom.b),
                mix(veil.top.a, veil.bottom.a)};
  return over(at, VornColor::panelBackdrop);
}

bool railOverflows(double contentHeight, double height) {
  if (!std::isfinite(contentHeight) || !std::isfinite(height)) return true;
  return contentHeight > height + 0.5;
}

}  // namespace vorn::design
