/*
 * Computes opacities, positions and outlines of animated marks from a time in seconds. Each
 * looping mark wraps its time into one period with positiveFmod and then maps the phase to a
 * value, so a view can ask for any moment in any order. The star list is the only thing kept
 * between calls: it is built once from a fixed seed and read afterwards.
 */
#include "design/motion_marks.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "design/motion.h"

namespace vorn::design {
namespace {

// std::fmod keeps the sign of its input, so a second pass is needed: -0.2 with period 1.4 gives
// 1.2.
double positiveFmod(double value, double period) { return std::fmod(std::fmod(value, period) + period, period); }

}  // namespace

double waitingDotOpacity(double t, int dot) {
  // Each dot runs 0.18 s behind the one before. It brightens over the first 35 % of the loop and
  // fades over the rest; at t = 0, dot 1 is at phase 0.87 and opacity about 0.40.
  double s = t - 0.18 * dot;
  double p = positiveFmod(s, 1.4) / 1.4;
  double w = p < 0.35 ? p / 0.35 : (1 - p) / 0.65;
  return w < 1 ? 0.25 + 0.75 * std::max(w, 0.0) : 1.0;
}

std::optional<int> dotLoaderPlace(int gridIndex) {
  // Grid indices clockwise from the top row; the position in this array is the ring place, so
  // index 9 gives place 3.
  constexpr int orbit[] = {1, 2, 3, 9, 14, 19, 23, 22, 21, 15, 10, 5};
  for (int place = 0; place < 12; ++place)
    if (orbit[place] == gridIndex) return place;
  return std::nullopt;
}

bool dotLoaderHasDot(int gridIndex) {
  int r = gridIndex / 5, c = gridIndex % 5;
  return gridIndex >= 0 && gridIndex < 25 && !((r == 0 || r == 4) && (c == 0 || c == 4));
}

double dotLoaderOpacity(int place, double seconds) {
  // The thirteenth value repeats the first, which closes the loop without a jump and keeps k + 1
  // in range for k = 11.
  constexpr double values[] = {1.0, 0.72, 0.26, 0.18, 1.0, 0.72, 0.26, 0.18, 1.0, 0.72, 0.26, 0.18, 1.0};
  // The animation's time offset puts each dot 0.1 s ahead of the next one.
  double local = positiveFmod(seconds + 1.2 - 0.1 * place, 1.2) / 1.2 * 12;
  int k = std::min(static_cast<int>(local), 11);
  double f = local - k;
  return values[k] + (values[k + 1] - values[k]) * f;
}

std::vector<LoaderDot> dotLoaderDots(double side) {
  std::vector<LoaderDot> out;
  // Five diameters and four gaps of 0.4 d make 6.6 d. A side of 33 gives d = 5, pitch 7 and a last
  // dot from 28 to 33.
  double d = side / 6.6, pitch = 1.4 * d;
  for (int i = 0; i < 25; ++i) {
    if (!dotLoaderHasDot(i)) continue;
    out.push_back({i, pitch * (i % 5), pitch * (i / 5), d, dotLoaderPlace(i)});
  }
  return out;
}

double dotLoaderDotOpacity(std::optional<int> place, bool moving, bool systemReduceMotion, double seconds) {
  if (!place) return dotLoaderInnerOpacity;
  return moving ? dotLoaderOpacity(*place, seconds) : dotLoaderStillOpacity(systemReduceMotion);
}

double shineCentre(double width, double seconds) {
  double p = positiveFmod(seconds, 2.6) / 2.6;
  // Half a band width (0.225) beyond each edge, so the band starts and ends just outside the text.
  // It crosses in the first 70 % of the loop and waits there for the remainder.
  double from = -0.225 * width, to = 1.225 * width;
  if (p >= 0.7) return to;
  return from + (to - from) * cubicBezier(0.45, 0.05, 0.55, 0.95, p / 0.7);
}

namespace StarField {

const std::vector<Star>& stars() {
  static const std::vector<Star> all = [] {
    std::uint64_t state = 0x564F524E;
    auto draw = [&state] {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      // The top 53 bits fill a double's precision exactly, giving a value in [0, 1).
      return static_cast<double>(state >> 11) * 0x1.0p-53;
    };
    std::vector<Star> out;
    for (int i = 0; i < 96; ++i) {
      double u[7];
      // All seven draws happen for every star, in this order; adding or moving one changes the
      // whole field.
      for (double& v : u) v = draw();
      bool large = u[0] < 0.12;
      out.push_back({u[1], u[2], large ? 1.2 + 0.3 * u[3] : 0.8 + 0.4 * u[3], (0.35 + 0.5 * u[4]) * 0.4,
                     0.9 + 1.3 * u[5], 2 * std::numbers::pi * u[6]});
    }
    return out;
  }();
  return all;
}

std::optional<std::array<double, 2>> point(const Star& star, double width, double height, const std::vector<Rect>& keepClear) {
  // Rounded before the test, so the point checked is the point returned.
  double px = std::round(star.x * width), py = std::round(star.y * height);
  for (const auto& r : keepClear) {
    double left = r.x - 14, right = r.x + r.width + 14, top = r.y - 10, bottom = r.y + r.height + 10;
    if (px >= left && px < right && py >= top && py < bottom) return std::nullopt;
  }
  return std::array<double, 2>{px, py};
}

double stillOpacity(const Star& star) { return star.brightness * (0.5 + 0.5 * std::sin(star.phase)); }

double twinkleOpacity(const Star& star, double seconds) {
  double duration = std::numbers::pi / star.speed;
  // Begins (phase / pi) x duration before time zero; autoreverses.
  double t = seconds + (star.phase / std::numbers::pi) * duration;
  double cycle = positiveFmod(t, 2 * duration);
  // Up during the first duration, down during the second. A phase of pi starts at the turn, at
  // full brightness.
  double p = cycle < duration ? cycle / duration : 2 - cycle / duration;
  return star.brightness * cubicBezier(0.42, 0, 0.58, 1, p);
}

}  // namespace StarField

std::vector<Point> wigglePath(double minX, double minY, double width, double height, bool fromTrailing, double wavelength) {
  std::vector<Point> out;
  // Written this way round, the test also rejects a NaN width.
  if (!(width > 0)) return out;
  double maxX = minX + width, midY = minY + height / 2, amplitude = height / 2;
  auto at = [&](double x) {
    double d = fromTrailing ? maxX - x : x - minX;
    return Point{x, midY + amplitude * std::sin(2 * std::numbers::pi * d / wavelength)};
  };
  double x = minX;
  out.push_back(at(x));
  while (x < maxX) {
    // The last step is shortened to land on the edge: width 2.5 gives vertices at 0, 1, 2 and 2.5.
    x = std::min(x + 1, maxX);
    out.push_back(at(x));
  }
  return out;
}

}  // namespace vorn::design
