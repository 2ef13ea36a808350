#pragma once
// Geometry of the loading placeholder: the card panes, the ink bars and the light band.
//
//   double h = skeletonHeight(SkeletonKind::cards, 3);      // 296
//   auto bars = skeletonInk(SkeletonKind::rows, 4, width);   // drawn and masking the band
//   auto band = skeletonBand(width, height);

#include <vector>

namespace vorn::design {

enum class SkeletonKind { cards, timedRows, rows };

struct SkeletonShape {
  double x, y, width, height;
  double radius;  // the wanted radius; drawn radius is radiusDrawn()
  bool operator==(const SkeletonShape&) const = default;
  // Shapes under one point in either direction are left out.
  bool drawn() const { return width >= 1 && height >= 1; }
  double radiusDrawn() const;
};

double skeletonHeight(SkeletonKind kind, int count);
std::vector<SkeletonShape> skeletonPanes(SkeletonKind kind, int count, double width);
std::vector<SkeletonShape> skeletonInk(SkeletonKind kind, int count, double width);

struct SkeletonBand {
  double width;   // max(0.34 W, 80)
  double fromX;   // centre at the start of a sweep: -w/2
  double toX;     // W + w/2
  bool present;   // a view of width 0 has no band
};
SkeletonBand skeletonBand(double width);
inline constexpr double skeletonSweepSeconds = 1.6;
// The band's centre t seconds into its sweep (ease-in-ease-out, repeating).
double skeletonBandCentre(double width, double seconds);

}  // namespace vorn::design
