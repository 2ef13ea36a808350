/*
 * Computes the cut-outs in the tour's shade, the place of its tip and the tip's outline. Spots are
 * flattened by GuideSpotSet::make into plain numbers, which the operators can add and scale
 * between two states, and holes turns such numbers back into a path. Separately, GuideLayout::tip
 * chooses a side of the target, a frame and an arrow offset, which GuideTipShape::path needs
 * unchanged to draw the outline. An edge names the side of the target the tip sits on, so the
 * arrow lies on the opposite side of the frame.
 */
#include "surfaces/guide/guide_geometry.h"

#include <algorithm>
#include <array>

namespace vorn::surfaces {

namespace {

using design::Point;
using design::Rect;

// Grows the shorter side about the centre: a 40 by 30 rectangle at (10, 20) becomes 40 by 40 at
// (10, 15).
Rect squared(const Rect& r) {
  const double side = std::max(r.width, r.height);
  return {r.midX() - side / 2, r.midY() - side / 2, side, side};
}

Rect unite(const Rect& a, const Rect& b) {
  const double left = std::min(a.left(), b.left());
  const double top = std::min(a.top(), b.top());
  const double right = std::max(a.right(), b.right());
  const double bottom = std::max(a.bottom(), b.bottom());
  return {left, top, right - left, bottom - top};
}

GuideEdge opposite(GuideEdge edge) {
  switch (edge) {
    case GuideEdge::top: return GuideEdge::bottom;
    case GuideEdge::bottom: return GuideEdge::top;
    case GuideEdge::leading: return GuideEdge::trailing;
    case GuideEdge::trailing: return GuideEdge::leading;
  }
  return GuideEdge::bottom;
}

}  // namespace

Rect GuideSpot::holeRect() const { return !isGroup && state::isCornerButton(target) ? squared(rect) : rect; }

// The ranges below rest on state::ordinal, so renumbering the targets changes their corners.
double GuideSpot::radius() const {
  const double w = rect.width;
  const double h = rect.height;
  if (isGroup) return std::min(h / 2, 18.0);
  const int n = state::ordinal(target);
  // Half of either side is the upper limit: a cap of 22 on a 100 by 30 rectangle gives 15.
  auto capped = [&](double cap) { return std::min({cap, h / 2, w / 2}); };
  if (n <= 2) return capped(28);
  if (n == 3) return capped(22);
  if (n <= 8) return capped(12);
  if (n == 9) return capped(36);
  if (n <= 13) return capped(12);
  if (n == 14) return capped(14);
  if (n == 15) return h / 2;
  // Half the longer side is half the side of the squared hole, so a target squared by holeRect
  // comes out as a circle.
  return std::max(w, h) / 2;
}

// Unites the hole rectangles, not the raw ones, so a squared button is covered whole. Marking the
// result as a group keeps holeRect from squaring the union and gives it the group radius.
std::optional<GuideSpot> GuideSpot::group(const std::vector<GuideSpot>& spots) {
  if (spots.empty()) return std::nullopt;
  if (spots.size() == 1) return spots.front();
  Rect all = spots.front().holeRect();
  for (std::size_t i = 1; i < spots.size(); ++i) all = unite(all, spots[i].holeRect());
  return GuideSpot{spots.front().target, all, true};
}

// The result has 20 numbers whatever the count of spots, so two sets line up slot by slot. Spots
// after the fourth are ignored.
GuideSpotSet GuideSpotSet::make(const std::vector<GuideSpot>& spots, const Rect& canvas) {
  GuideSpotSet set;
  set.values.reserve(slots * 5);
  Point rest{canvas.midX(), canvas.midY()};
  if (!spots.empty()) {
    const Rect first = spots.front().holeRect();
    rest = {first.midX(), first.midY()};
  }
  for (std::size_t i = 0; i < slots; ++i) {
    if (i < spots.size()) {
      const Rect r = spots[i].holeRect();
      set.values.insert(set.values.end(), {r.x, r.y, r.width, r.height, spots[i].radius()});
    } else {
      // A spare slot rests with no size at the centre of the first hole, or of the canvas when
      // there are no spots, so in an animation it grows from or shrinks to that point.
      set.values.insert(set.values.end(), {rest.x, rest.y, 0.0, 0.0, 0.0});
    }
  }
  return set;
}

GuideSpotSet GuideSpotSet::operator+(const GuideSpotSet& other) const {
  GuideSpotSet out;
  // The shorter operand sets the length; sets from make and zero both have 20 values, so nothing
  // is lost between them.
  const std::size_t n = std::min(values.size(), other.values.size());
  for (std::size_t i = 0; i < n; ++i) out.values.push_back(values[i] + other.values[i]);
  return out;
}

GuideSpotSet GuideSpotSet::operator-(const GuideSpotSet& other) const {
  GuideSpotSet out;
  const std::size_t n = std::min(values.size(), other.values.size());
  for (std::size_t i = 0; i < n; ++i) out.values.push_back(values[i] - other.values[i]);
  return out;
}

GuideSpotSet GuideSpotSet::operator*(double scale) const {
  GuideSpotSet out{values};
  for (double& v : out.values) v *= scale;
  return out;
}

double GuideSpotSet::magnitudeSquared() const {
  double sum = 0;
  for (double v : values) sum += v * v;
  return sum;
}

design::Path GuideSpotSet::holes(double reach) const {
  design::Path path;
  for (std::size_t slot = 0; slot + 5 <= values.size() && slot < slots * 5; slot += 5) {
    // Arithmetic on sets can give negative sizes, which count as zero here. The size is tested
    // before widening, so reach cannot make a resting slot visible.
    const double w = std::max(0.0, values[slot + 2]);
    const double h = std::max(0.0, values[slot + 3]);
    if (w <= 0.5 || h <= 0.5) continue;
    const Rect r{values[slot] - reach, values[slot + 1] - reach, w + 2 * reach, h + 2 * reach};
    // The radius grows with reach, keeping the gap around the corner even: a 40 by 40 hole with
    // radius 12 and reach 4 becomes 48 by 48 with radius 16.
    const double radius = std::max(0.0, std::min({r.width / 2, r.height / 2, reach + values[slot + 4]}));
    path.roundedRect(r, radius);
  }
  return path;
}

GuideTipPlacement GuideLayout::tip(design::Size size, const Rect& target, GuideEdge prefer, const Rect& canvas) {
  const double w = size.width;
  const double h = size.height;
  const Rect area{canvas.x + inset, canvas.y + inset, canvas.width - 2 * inset, canvas.height - 2 * inset};
  const double ax = target.midX();
  // A tall target is pointed at near its top instead of its middle. At a height of exactly 300
  // both give 150 below the top, so the anchor does not jump at the limit.
  const double ay = target.height > tallTarget ? target.top() + tallAnchor : target.midY();

  // The frame includes the arrow's depth. For a target at (340, 171) sized 760 by 74 and a 300 by
  // 90 tip, the bottom edge gives x 570, y 251 and a size of 300 by 100.
  auto frameFor = [&](GuideEdge edge) -> Rect {
    switch (edge) {
      case GuideEdge::bottom: return {ax - w / 2, target.bottom() + gap, w, h + arrowDepth};
      case GuideEdge::top: return {ax - w / 2, target.top() - gap - h - arrowDepth, w, h + arrowDepth};
      case GuideEdge::trailing: return {target.right() + gap, ay - h / 2, w + arrowDepth, h};
      case GuideEdge::leading: return {target.left() - gap - w - arrowDepth, ay - h / 2, w + arrowDepth, h};
    }
    return {};
  };
  // Tests only the side facing away from the target; overflow along the other axis is left to the
  // clamp below.
  auto fits = [&](GuideEdge edge, const Rect& f) {
    switch (edge) {
      case GuideEdge::bottom: return f.bottom() <= area.bottom();
      case GuideEdge::top: return f.top() >= area.top();
      case GuideEdge::trailing: return f.right() <= area.right();
      case GuideEdge::leading: return f.left() >= area.left();
    }
    return false;
  };

  std::vector<GuideEdge> candidates;
  // Repeats are dropped and order is kept: preferring trailing gives trailing, leading, bottom,
  // top.
  for (GuideEdge e : {prefer, opposite(prefer), GuideEdge::bottom, GuideEdge::top, GuideEdge::trailing,
                      GuideEdge::leading}) {
    if (std::find(candidates.begin(), candidates.end(), e) == candidates.end()) candidates.push_back(e);
  }
  // Stays in force when no edge fits; the clamp then moves the frame back into the area, where it
  // may cover the target.
  GuideEdge chosen = prefer;
  for (GuideEdge e : candidates) {
    if (fits(e, frameFor(e))) {
      chosen = e;
      break;
    }
  }
  Rect frame = frameFor(chosen);
  // The inner max matters when the frame is wider than the area: it is then pinned to the left
  // edge and runs over on the right.
  frame.x = std::min(std::max(frame.x, area.left()), std::max(area.left(), area.right() - frame.width));
  frame.y = std::min(std::max(frame.y, area.top()), std::max(area.top(), area.bottom() - frame.height));

  const bool horizontal = chosen == GuideEdge::top || chosen == GuideEdge::bottom;
  // Measured after the clamp, so the arrow still points at the target when the frame has been
  // shifted.
  const double a = horizontal ? ax - frame.x : ay - frame.y;
  const double length = horizontal ? frame.width : frame.height;
  // The margin of 27 is the corner radius 16 plus the arrow's half width 11, which keeps the
  // arrow's base off the rounded corners. An offset of 24 becomes 27.
  const double arrow = std::min(std::max(a, arrowMargin), length - arrowMargin);
  return {frame, chosen, arrow};
}

design::Path GuideTipShape::path(const Rect& r) const {
  const double d = GuideLayout::arrowDepth;
  // The body is the frame less a strip of arrowDepth on the side facing the target.
  Rect body = r;
  switch (edge) {
    case GuideEdge::top: body = {r.x, r.y, r.width, r.height - d}; break;
    case GuideEdge::leading: body = {r.x, r.y, r.width - d, r.height}; break;
    case GuideEdge::bottom: body = {r.x, r.y + d, r.width, r.height - d}; break;
    case GuideEdge::trailing: body = {r.x + d, r.y, r.width - d, r.height}; break;
  }
  design::Path path;
  path.roundedRect(body, cornerRadius);
  const double hw = arrowHalfWidth;
  switch (edge) {
    case GuideEdge::top: {  // the arrow at the bottom
      const double c = r.x + arrow;
      // The base starts 1 point inside the body so that the two shapes overlap instead of just
      // touching.
      path.moveTo({c - hw, body.bottom() - 1});
      path.lineTo({c - 2.4, r.bottom() - 1.6});
      // The frame's edge is only the control point, so the rounded point stops about 0.8 short of
      // it.
      path.quadTo({c, r.bottom()}, {c + 2.4, r.bottom() - 1.6});
      path.lineTo({c + hw, body.bottom() - 1});
      break;
    }
    case GuideEdge::bottom: {  // the arrow at the top
      const double c = r.x + arrow;
      path.moveTo({c - hw, body.top() + 1});
      path.lineTo({c - 2.4, r.top() + 1.6});
      path.quadTo({c, r.top()}, {c + 2.4, r.top() + 1.6});
      path.lineTo({c + hw, body.top() + 1});
      break;
    }
    case GuideEdge::leading: {  // the arrow on the right
      // For side edges the offset runs down from the frame's top, as GuideLayout::tip measures it.
      const double c = r.y + arrow;
      path.moveTo({body.right() - 1, c - hw});
      path.lineTo({r.right() - 1.6, c - 2.4});
      path.quadTo({r.right(), c}, {r.right() - 1.6, c + 2.4});
      path.lineTo({body.right() - 1, c + hw});
      break;
    }
    case GuideEdge::trailing: {  // the arrow on the left
      const double c = r.y + arrow;
      path.moveTo({body.left() + 1, c - hw});
      path.lineTo({r.left() + 1.6, c - 2.4});
      path.quadTo({r.left(), c}, {r.left() + 1.6, c + 2.4});
      path.lineTo({body.left() + 1, c + hw});
      break;
    }
  }
  path.close();
  return path;
}

}  // namespace vorn::surfaces
