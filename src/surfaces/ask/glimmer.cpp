#include "surfaces/ask/glimmer.h"

#include <algorithm>
#include <cmath>

#include "design/path.h"

namespace vorn::surfaces {

GlimmerOutline glimmerOutline(double width, double height, double cornerRadius) {
  const double inset = glimmerLine / 2;
  design::Rect rect{inset, inset, std::max(0.0, width - 2 * inset), std::max(0.0, height - 2 * inset)};
  const double radius = std::max(0.0, std::min({cornerRadius - inset, rect.height / 2, rect.width / 2}));
  return {rect, radius};
}

std::string glimmerPath(double width, double height, double cornerRadius) {
  const GlimmerOutline outline = glimmerOutline(width, height, cornerRadius);
  design::Path path;
  path.roundedRect(outline.rect, outline.radius);
  return path.svg();
}

double glimmerLightSide(double width, double height) { return std::hypot(width, height); }

double glimmerAngle(std::chrono::duration<double> sinceStart) {
  const double turns = sinceStart.count() / std::chrono::duration<double>(glimmerTurn).count();
  const double angle = (turns - std::floor(turns)) * 360;
  return angle >= 360 ? 0 : angle;
}

namespace {

// Points along the outline a quarter point apart: its four sides and four corner arcs.
template <typename F>
void walkOutline(const GlimmerOutline& o, F&& visit) {
  constexpr double step = 0.25;
  const design::Rect& r = o.rect;
  auto line = [&](double x0, double y0, double x1, double y1) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
    for (int i = 0; i <= n; ++i) visit(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n);
  };
  auto arc = [&](double cx, double cy, double from) {  // a quarter turn from `from` radians
    const int n = std::max(1, static_cast<int>(std::ceil(o.radius * M_PI / 2 / step)));
    for (int i = 0; i <= n; ++i) {
      const double a = from + M_PI / 2 * i / n;
      visit(cx + o.radius * std::cos(a), cy + o.radius * std::sin(a));
    }
  };
  const double rad = o.radius;
  line(r.left() + rad, r.top(), r.right() - rad, r.top());
  arc(r.right() - rad, r.top() + rad, -M_PI / 2);
  line(r.right(), r.top() + rad, r.right(), r.bottom() - rad);
  arc(r.right() - rad, r.bottom() - rad, 0);
  line(r.right() - rad, r.bottom(), r.left() + rad, r.bottom());
  arc(r.left() + rad, r.bottom() - rad, M_PI / 2);
  line(r.left(), r.bottom() - rad, r.left(), r.top() + rad);
  arc(r.left() + rad, r.top() + rad, M_PI);
}

// The lit part of the turn in degrees from the light's angle: from the clear stop before the first
// that carries light to the clear stop after the last.
std::array<double, 2> litSpan() {
  const auto& stops = glimmerStops();
  std::size_t first = 0, last = stops.size() - 1;
  while (first + 1 < stops.size() && stops[first + 1].color.a == 0) ++first;
  while (last > 0 && stops[last - 1].color.a == 0) --last;
  return {stops[first].location * 360, stops[last].location * 360};
}
constexpr double litMargin = 1;

}  // namespace

std::vector<GlimmerTile> glimmerTiles(double width, double height, double cornerRadius, double scale) {
  std::vector<GlimmerTile> tiles;
  if (!(scale > 0)) scale = 1;
  // In device pixels: the bounds, the split between the rows and the columns' edges.
  const double w = std::ceil(width * scale), h = std::ceil(height * scale);
  if (!(w > 0) || !(h > 0)) return tiles;
  const double split = std::floor(h / 2), column = std::max(1.0, std::floor(glimmerTileWidth * scale));
  for (double x = 0; x < w; x += column) {
    const double right = std::min(x + column, w);
    tiles.push_back({{x / scale, 0, (right - x) / scale, split / scale}, {}});
    tiles.push_back({{x / scale, split / scale, (right - x) / scale, (h - split) / scale}, {}});
  }
  const double cx = width / 2, cy = height / 2;
  // A pixel up to a point and a half from the line's middle may take some of its colour.
  constexpr double spread = 1.5;
  walkOutline(glimmerOutline(width, height, cornerRadius), [&](double px, double py) {
    const double reach = spread / std::max(1.0, std::hypot(px - cx, py - cy)) * 180 / M_PI;
    const double degrees = std::atan2(px - cx, cy - py) * 180 / M_PI;
    for (auto& tile : tiles) {
      const auto& r = tile.rect;
      if (px < r.left() - spread || px > r.right() + spread || py < r.top() - spread || py > r.bottom() + spread) continue;
      const int lo = static_cast<int>(std::floor(degrees - reach)), hi = static_cast<int>(std::floor(degrees + reach));
      for (int d = lo; d <= hi; ++d) tile.degrees.set(static_cast<std::size_t>(((d % 360) + 360) % 360));
    }
  });
  return tiles;
}

bool glimmerLights(const GlimmerTile& tile, double angle) {
  // The colour at a point `degrees` round from the top is the stop at (degrees - angle) / 360.
  static const std::array<double, 2> lit = litSpan();
  const int lo = static_cast<int>(std::floor(angle + lit[0] - litMargin));
  const int hi = static_cast<int>(std::ceil(angle + lit[1] + litMargin));
  for (int d = lo; d <= hi; ++d) {
    if (tile.degrees.test(static_cast<std::size_t>(((d % 360) + 360) % 360))) return true;
  }
  return false;
}

const std::array<GlimmerStop, 7>& glimmerStops() {
  static const design::Rgba tint = design::Rgba::hex(0xD9CCFF);
  static const std::array<GlimmerStop, 7> stops = {
      GlimmerStop{0, design::Rgba::white(0)},          GlimmerStop{0.39, design::Rgba::white(0)},
      GlimmerStop{0.43, tint.withOpacity(0.18)},        GlimmerStop{0.45, design::Rgba::white(0.28)},
      GlimmerStop{0.47, tint.withOpacity(0.16)},        GlimmerStop{0.51, design::Rgba::white(0)},
      GlimmerStop{1, design::Rgba::white(0)},
  };
  return stops;
}

}  // namespace vorn::surfaces
