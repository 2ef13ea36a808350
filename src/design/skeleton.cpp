/*
 * Lays out loading placeholders as plain rectangles and positions the light band that sweeps
 * across them. Height, panes and ink share the same row pitches, so a change to one must be
 * carried into the others. The band depends on width and time alone.
 */
#include "design/skeleton.h"

#include <algorithm>
#include <cmath>

#include "design/motion.h"

namespace vorn::design {
namespace {
// Title lengths as shares of the free width, repeating after six rows so that neighbouring bars
// differ.
constexpr double fractions[] = {0.62, 0.48, 0.56, 0.40, 0.52, 0.44};
}

// Capping at half the shorter side keeps opposite corners from overlapping.
double SkeletonShape::radiusDrawn() const { return std::min({radius, width / 2, height / 2}); }

double skeletonHeight(SkeletonKind kind, int count) {
  count = std::max(count, 0);
  switch (kind) {
    // Gaps lie only between cards; the inner max keeps zero cards at 0 instead of -10.
    case SkeletonKind::cards: return 92.0 * count + 10.0 * std::max(count - 1, 0);
    case SkeletonKind::timedRows: return 52.0 * count;
    case SkeletonKind::rows: return 44.0 * count;
  }
  return 0;
}

std::vector<SkeletonShape> skeletonPanes(SkeletonKind kind, int count, double width) {
  std::vector<SkeletonShape> out;
  if (kind != SkeletonKind::cards) return out;
  // The step of 102 is a card's 92 plus the gap of 10.
  for (int i = 0; i < count; ++i) out.push_back({0, 102.0 * i, width, 92, 28});
  return out;
}

std::vector<SkeletonShape> skeletonInk(SkeletonKind kind, int count, double width) {
  std::vector<SkeletonShape> out;
  for (int i = 0; i < count; ++i) {
    double f = fractions[i % 6];
    switch (kind) {
      case SkeletonKind::cards: {
        double top = 102.0 * i;
        // The 94 is the left inset of 76 plus 18 at the right. At a width of 394 the first title
        // is 0.62 * 300 = 186 and the bar below it 111.6.
        double title = f * std::max(width - 94, 0.0);
        out.push_back({18, top + 18, 40, 40, 20});
        out.push_back({76, top + 22, title, 12, 6});
        out.push_back({76, top + 44, 0.6 * title, 10, 5});
        out.push_back({76, top + 64, 64, 10, 5});
        break;
      }
      case SkeletonKind::timedRows: {
        double top = 52.0 * i;
        double title = f * std::max(width - 88, 0.0);
        out.push_back({12, top + 14, 44, 10, 5});
        out.push_back({76, top + 12, title, 12, 6});
        out.push_back({76, top + 31, 0.55 * title, 9, 4.5});
        break;
      }
      case SkeletonKind::rows: {
        double top = 44.0 * i;
        out.push_back({10, top + 10, 24, 24, 12});
        // The widest possible title would end 16 before the trailing bar, which starts at width -
        // 54.
        out.push_back({44, top + 16, f * std::max(width - 114, 0.0), 12, 6});
        out.push_back({width - 54, top + 17, 44, 10, 5});
        break;
      }
    }
  }
  return out;
}

SkeletonBand skeletonBand(double width) {
  double w = std::max(0.34 * width, 80.0);
  // The centre travels from half a band before the left edge to half a band past the right, so
  // each sweep starts and ends out of view. A width of 200 gives a band of 80 going from -40 to
  // 240.
  return {w, -w / 2, width + w / 2, width > 0};
}

double skeletonBandCentre(double width, double seconds) {
  SkeletonBand band = skeletonBand(width);
  // The second fmod brings negative times into range: -0.4 becomes 1.2, a progress of 0.75.
  double p = std::fmod(std::fmod(seconds, skeletonSweepSeconds) + skeletonSweepSeconds, skeletonSweepSeconds) /
             skeletonSweepSeconds;
  return band.fromX + (band.toX - band.fromX) * cubicBezier(0.42, 0, 0.58, 1, p);
}

}  // namespace vorn::design
