#pragma once
// Marks that move: pure functions of time, ticked by the views only while they move.
//
//   waitingDotOpacity(secondsSinceReference, i);   // the travelling wave of the waiting dots
//   dotLoaderOpacity(place, seconds);               // the comets of the dot loader
//   shineCentre(width, seconds);                    // the shine's band over working text
//   StarField::stars();                             // the 96 seeded stars
//   wigglePath(rect, fromTrailing, wavelength);     // the wavy divider

#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include "design/containers.h"  // secondsSinceReferenceDate
#include "design/geometry.h"

namespace vorn::design {


// Waiting dots: opacity of dot 0, 1 or 2 at time t (seconds since the reference date).
double waitingDotOpacity(double t, int dot);
inline constexpr double waitingDotsStillOpacity = 0.6;
inline double waitingDotsWidth(double dotSize) { return 3 * dotSize + 2 * 0.8 * dotSize; }

// Dot loader: the 5 x 5 grid without corners; ring places of the outer dots.
std::optional<int> dotLoaderPlace(int gridIndex);
bool dotLoaderHasDot(int gridIndex);
// Opacity of a ring dot at a time of its repeating 1.2 s orbit; inner dots stay at 0.1.
double dotLoaderOpacity(int place, double seconds);
// A still ring dot: 0.34 with the system's reduced motion, else 0.18.
inline double dotLoaderStillOpacity(bool systemReduceMotion) { return systemReduceMotion ? 0.34 : 0.18; }
inline constexpr double dotLoaderInnerOpacity = 0.1;

// Working indicators move only in a window that is at least partly visible, and only while the
// system (never the kit's override) allows motion.
inline bool workingMoves(bool hasWindow, bool systemReduceMotion, bool windowVisible) {
  return hasWindow && !systemReduceMotion && windowVisible;
}
// Grid positions of the loader's dots for a side: x, y, diameter (row 0 at the top).
struct LoaderDot {
  int gridIndex;
  double x, y, diameter;
  std::optional<int> place;  // ring place of an outer dot
};
std::vector<LoaderDot> dotLoaderDots(double side);
// A dot's opacity: ring dots orbit while moving, else rest; inner dots stay at 0.1.
double dotLoaderDotOpacity(std::optional<int> place, bool moving, bool systemReduceMotion, double seconds);

// Shine: the centre x of the bright band over text of the given width, t seconds into its 2.6 s loop.
double shineCentre(double width, double seconds);
inline double shineBandWidth(double width) { return 0.45 * width; }

struct Star {
  double x, y, size, brightness, speed, phase;
  bool operator==(const Star&) const = default;
};
namespace StarField {
// The 96 stars, the same on every run.
const std::vector<Star>& stars();
// The star's point in a field, or nothing when it falls near a rectangle kept clear.
std::optional<std::array<double, 2>> point(const Star& star, double width, double height, const std::vector<Rect>& keepClear);
double stillOpacity(const Star& star);
// The stars twinkle when the caller wants it, on screen, without reduced motion (the override wins).
inline bool twinkles(bool isLive, bool onScreen, std::optional<bool> reduceOverride, bool systemReduceMotion) {
  return isLive && onScreen && !reduceOverride.value_or(systemReduceMotion);
}
// Twinkle opacity at a time in seconds (eased up and down between 0 and the brightness).
double twinkleOpacity(const Star& star, double seconds);
}  // namespace StarField

// The wave as a polyline, one vertex per point of width, ending on the right edge.
std::vector<Point> wigglePath(double minX, double minY, double width, double height, bool fromTrailing, double wavelength);

}  // namespace vorn::design
