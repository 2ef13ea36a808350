#pragma once
// The glimmer round the ask bar: a narrow wedge of light under a 1 pt outline, turning once every
// 8 s. The outline lies inside the bounds; its radius never exceeds half the outline nor drops
// below 0; the light is a square as wide as the bounds' diagonal, so every angle covers it.
//
//   design::Rect r = glimmerOutline(width, height, radius).rect;

#include <array>
#include <bitset>
#include <chrono>
#include <string>
#include <vector>

#include "design/color.h"
#include "design/geometry.h"

namespace vorn::surfaces {

struct GlimmerOutline {
  design::Rect rect;
  double radius = 0;
  bool operator==(const GlimmerOutline&) const = default;
};
GlimmerOutline glimmerOutline(double width, double height, double cornerRadius);
// The outline as SVG path text.
std::string glimmerPath(double width, double height, double cornerRadius);
double glimmerLightSide(double width, double height);

struct GlimmerStop {
  double location = 0;  // clockwise from the top
  design::Rgba color;
};
const std::array<GlimmerStop, 7>& glimmerStops();
inline constexpr double glimmerLine = 1;
inline constexpr std::chrono::seconds glimmerTurn{8};
// How far the light has turned after a time, degrees clockwise from the top, in [0, 360).
double glimmerAngle(std::chrono::duration<double> sinceStart);

// The bounds cut into tiles, two rows of columns, so that a step redraws only the tiles the light
// reaches now or reached before, not the whole bar. A tile knows the whole degrees (clockwise
// from the top, seen from the centre) at which the outline, with its line's spread, passes
// through it.
struct GlimmerTile {
  design::Rect rect;  // on whole device pixels
  std::bitset<360> degrees;
};
inline constexpr double glimmerTileWidth = 32;
// `scale`: device pixels a point, so that every tile's edges fall between device pixels.
std::vector<GlimmerTile> glimmerTiles(double width, double height, double cornerRadius, double scale = 1);
// Whether the wedge turned by `angle` lights some of the tile's outline (a degree of margin each
// side); where it does not, the tile is clear.
bool glimmerLights(const GlimmerTile& tile, double angle);

}  // namespace vorn::surfaces
