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
