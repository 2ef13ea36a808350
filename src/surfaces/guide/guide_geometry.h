#pragma once
// The tour's geometry: the highlighted parts as rounded holes in the shade, where the tip sits
// beside them and where its arrow points, and the tip's callout outline.
//
//   auto set = GuideSpotSet::make({{GuideTarget::askBar, {340, 171, 760, 74}}}, canvas);
//   design::Path shade = set.holes(0);          // up to four rounded rectangles
//   auto tip = GuideLayout::tip({300, 90}, target, GuideEdge::bottom, canvas);
//   design::Path outline = GuideTipShape{tip.edge, tip.arrow}.path(tip.frame);
//
// Points in the overlay's space, origin top-left, y down. Pure.

#include <optional>
#include <vector>

#include "design/geometry.h"
#include "design/path.h"
#include "state/guide/guide_target.h"

namespace vorn::surfaces {

using state::GuideEdge;
using state::GuideTarget;

struct GuideSpot {
  GuideTarget target = GuideTarget::calendar;
  design::Rect rect;
  bool isGroup = false;

  bool operator==(const GuideSpot&) const = default;

  // The rectangle a hole uses: a corner button's (not a group's) squared about its centre.
  design::Rect holeRect() const;
  // The hole's corner radius, from the spot's own rectangle.
  double radius() const;

  // None for no spots; the one spot unchanged; else the union (squared where due) with the
  // first spot's target, as a group.
  static std::optional<GuideSpot> group(const std::vector<GuideSpot>& spots);
};

// Four hole slots of x, y, width, height, radius: a vector for animation.
struct GuideSpotSet {
  static constexpr std::size_t slots = 4;
  std::vector<double> values;

  static GuideSpotSet zero() { return {std::vector<double>(slots * 5, 0.0)}; }
  static GuideSpotSet make(const std::vector<GuideSpot>& spots, const design::Rect& canvas);

  GuideSpotSet operator+(const GuideSpotSet& other) const;
  GuideSpotSet operator-(const GuideSpotSet& other) const;
  GuideSpotSet operator*(double scale) const;
  double magnitudeSquared() const;
  bool operator==(const GuideSpotSet&) const = default;

  // The holes widened by reach; a slot 0.5 wide or high or less adds nothing.
  design::Path holes(double reach) const;
};

struct GuideTipPlacement {
  design::Rect frame;  // the tip with its arrow
  GuideEdge edge = GuideEdge::bottom;
  double arrow = 0;    // from the frame's left (top, bottom) or top (leading, trailing) edge

  bool operator==(const GuideTipPlacement&) const = default;
};

namespace GuideLayout {
inline constexpr double inset = 16;
inline constexpr double gap = 6;
inline constexpr double arrowDepth = 10;
inline constexpr double arrowMargin = 27;
inline constexpr double tallTarget = 300;
inline constexpr double tallAnchor = 150;

// The tip of content size `size` (without the arrow) beside the target.
GuideTipPlacement tip(design::Size size, const design::Rect& target, GuideEdge prefer, const design::Rect& canvas);
}  // namespace GuideLayout

// The tip's outline: a rounded body and an arrow on the side facing the target.
struct GuideTipShape {
  static constexpr double cornerRadius = 16;
  static constexpr double arrowHalfWidth = 11;

  GuideEdge edge = GuideEdge::bottom;
  double arrow = 0;

  design::Path path(const design::Rect& frame) const;
};

}  // namespace vorn::surfaces
