/*
 * Checks the numbers behind the guide's highlight holes and its tip. GuideSpot gives a target its
 * corner radius and can merge several spots into one, GuideSpotSet packs the spots into a flat row
 * of numbers that can be added and scaled, and GuideLayout and GuideTipShape place and draw the
 * tip. Expected values are worked out by hand on one fixed canvas, so a changed margin, gap or
 * radius shows up as an exact mismatch.
 */
#include "surfaces/guide/guide_geometry.h"

#include <gtest/gtest.h>

namespace vorn::surfaces {
namespace {

using design::Path;
using design::PathElement;
using design::Rect;
using T = GuideTarget;

// Its centre, 720 by 450, is where empty slots are expected below.
const Rect canvas{0, 0, 1440, 900};

// Compares with a small tolerance, because the arrow's points are fractions that doubles can't
// hold exactly. The size check returns early from this helper, which keeps the loop from reading
// past the shorter list.
void expectNear(const std::vector<design::Point>& got, const std::vector<design::Point>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
  }
}

// A slot is five numbers in a row: x, y, width, height and radius. Slot 2 starts at value 10, for
// example. The index must stay below 4 for a set of 20 values.
std::vector<double> slot(const GuideSpotSet& set, int i) {
  return {set.values.begin() + i * 5, set.values.begin() + i * 5 + 5};
}

TEST(GuideSpot, RadiusFollowsTheTargetsShape) {
  struct Case {
    const char* name;
    GuideSpot spot;
    double radius;
  };
  // Several radii are half the height up to a cap: a first loop 30 high gets 15, one 100 high
  // stops at 22, and groups stop at 18. A card part uses half its shorter side, 10 / 2 = 5. A
  // corner button 40 by 36 is treated as a 40 square, hence 20 and not 18.
  const Case cases[] = {
      {"ask bar capsule", {T::askBar, {0, 0, 600, 44}}, 22},
      {"first loop, short", {T::firstLoop, {0, 0, 360, 30}}, 15},
      {"first loop, tall", {T::firstLoop, {0, 0, 360, 100}}, 22},
      {"column", {T::calendar, {0, 0, 300, 400}}, 28},
      {"loop control", {T::loopDone, {0, 0, 30, 30}}, 12},
      {"card", {T::card, {0, 0, 500, 600}}, 36},
      {"card part", {T::cardReply, {0, 0, 10, 40}}, 5},
      {"headline", {T::headline, {0, 0, 700, 34}}, 14},
      {"corner button", {T::settings, {0, 0, 40, 36}}, 20},
      {"a tall group", {T::loopDone, {0, 0, 100, 300}, true}, 18},
      {"a short group", {T::loopDone, {0, 0, 100, 20}, true}, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.spot.radius(), c.radius);
  }
}

TEST(GuideSpot, GroupUnitesSquaredCornerButtons) {
  EXPECT_FALSE(GuideSpot::group({}).has_value());
  const GuideSpot one{T::contacts, {10, 10, 40, 36}};
  EXPECT_EQ(GuideSpot::group({one}), one);  // unchanged, not a group
  // Each button is squared around its centre before the union: y 10 with height 36 becomes y 8
  // with height 40. The x range then runs from 10 to 140, giving a width of 130. The first spot
  // lends its target to the group.
  const auto merged = GuideSpot::group({one, {T::settings, {100, 10, 40, 36}}});
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->target, T::contacts);
  EXPECT_TRUE(merged->isGroup);
  EXPECT_EQ(merged->rect, (Rect{10, 8, 130, 40}));
}

TEST(GuideSpotSet, MakeFillsFourSlotsAndParksTheRestAtTheFirstCentre) {
  const auto none = GuideSpotSet::make({}, canvas);
  ASSERT_EQ(none.values.size(), 20u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(slot(none, i), (std::vector<double>{720, 450, 0, 0, 0}));

  // A corner button 40 x 36 becomes a 40 x 40 hole with radius 20, centred on the button.
  const auto corner = GuideSpotSet::make({{T::history, {100, 100, 40, 36}}}, canvas);
  EXPECT_EQ(slot(corner, 0), (std::vector<double>{100, 98, 40, 40, 20}));
  // Unused slots have no size but sit at the first spot's centre: 100 + 40 / 2 = 120 and 98 + 40 /
  // 2 = 118.
  EXPECT_EQ(slot(corner, 3), (std::vector<double>{120, 118, 0, 0, 0}));

  // One spot more than there are slots. The fifth is dropped, and slot 3 holds the fourth spot at
  // 3 * 50 = 150.
  std::vector<GuideSpot> five;
  for (int i = 0; i < 5; ++i) five.push_back({T::loopDone, {i * 50.0, 0, 30, 30}});
  const auto set = GuideSpotSet::make(five, canvas);
  ASSERT_EQ(set.values.size(), 20u);
  EXPECT_EQ(slot(set, 3), (std::vector<double>{150, 0, 30, 30, 12}));
}

TEST(GuideSpotSet, VectorArithmeticWorksElementByElement) {
  const auto a = GuideSpotSet::make({{T::askBar, {0, 0, 600, 44}}}, canvas);
  const auto b = GuideSpotSet::make({{T::headline, {10, 10, 200, 34}}}, canvas);
  // Exact equality works because these values are whole numbers, which doubles add and subtract
  // without rounding.
  EXPECT_EQ(a + b - b, a);
  EXPECT_EQ((a * 0.0), GuideSpotSet::zero());
  EXPECT_EQ(GuideSpotSet::zero().magnitudeSquared(), 0);
  EXPECT_EQ((GuideSpotSet{{3, 4}}.magnitudeSquared()), 25);
  // Sets of different lengths combine up to the shorter one; the extra 3 is dropped.
  EXPECT_EQ((GuideSpotSet{{1, 2, 3}} + GuideSpotSet{{1, 1}}).values, (std::vector<double>{2, 3}));
}

TEST(GuideSpotSet, HolesSkipSlotsHalfAPointOrLess) {
  // Sets width and height of slot 0 and leaves the other three at zero, so at most one hole can
  // appear. A hole starts with one move, which makes counting moves the same as counting holes.
  auto holeCount = [](double width) {
    GuideSpotSet set = GuideSpotSet::zero();
    set.values[2] = width;
    set.values[3] = 40;
    std::size_t moves = 0;
    const Path path = set.holes(0);
    for (const auto& e : path.elements()) moves += e.kind == PathElement::Kind::move;
    return moves;
  };
  EXPECT_EQ(holeCount(-3), 0u);
  EXPECT_EQ(holeCount(0.5), 0u);
  EXPECT_EQ(holeCount(0.6), 1u);

  // Reach widens the hole and adds to its radius, within half its sides.
  const auto set = GuideSpotSet::make({{T::askBar, {100, 100, 600, 44}}}, canvas);
  // A reach of 4 moves each side out by 4: 100 - 4 = 96, 600 + 8 = 608, 44 + 8 = 52. The radius
  // grows from 22 to 26, exactly half of 52.
  Path expected;
  expected.roundedRect({96, 96, 608, 52}, 26);
  EXPECT_EQ(set.holes(4).svg(), expected.svg());
}

TEST(GuideLayout, TipPlacementTable) {
  struct Case {
    const char* name;
    Rect target;
    GuideEdge prefer;
    GuideTipPlacement placement;
  };
  // The size of the body alone. Placements add a strip of 10 for the arrow on the side facing the
  // target, so frames are 300 by 100 above or below and 310 by 90 beside it.
  const design::Size tip{300, 90};
  // First row: the tip starts 6 below the target, 171 + 74 + 6 = 251, and centres on it, 720 - 150
  // = 570. Second row: below would end at 960, past 900, so it goes above at 780 - 6 - 100 = 674.
  // In the clamped rows the frame stays 16 from the canvas edge, so x is 16 instead of -140, and y
  // is 900 - 16 - 100 = 784. The arrow's least distance, 27, is the body's corner radius of 16
  // plus half the arrow's base, 11.
  const Case cases[] = {
      {"below the ask bar", {340, 171, 760, 74}, GuideEdge::bottom, {{570, 251, 300, 100}, GuideEdge::bottom, 150}},
      {"no room below: above", {340, 780, 760, 74}, GuideEdge::bottom, {{570, 674, 300, 100}, GuideEdge::top, 150}},
      {"trailing of a column", {100, 300, 300, 200}, GuideEdge::trailing, {{406, 355, 310, 90}, GuideEdge::trailing, 45}},
      {"a tall target anchors 150 below its top", {100, 100, 300, 400}, GuideEdge::trailing,
       {{406, 205, 310, 90}, GuideEdge::trailing, 45}},
      {"near the left edge: clamped, the arrow keeps 27 from the corner", {0, 100, 20, 20}, GuideEdge::bottom,
       {{16, 126, 300, 100}, GuideEdge::bottom, 27}},
      {"no room anywhere: prefer, clamped", {0, 0, 1440, 900}, GuideEdge::bottom,
       {{570, 784, 300, 100}, GuideEdge::bottom, 150}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GuideLayout::tip(tip, c.target, c.prefer, canvas), c.placement);
  }
  const auto a = GuideLayout::tip(tip, {340, 171, 760, 74}, GuideEdge::bottom, canvas);
  // Equality covers the arrow's offset too: half a point is enough to make two placements differ.
  auto moved = a;
  moved.arrow += 0.5;
  EXPECT_NE(a, moved);
}

TEST(GuideTipShape, TheArrowPointsAtTheTarget) {
  const Rect frame{100, 100, 300, 100};
  // The edge names the side of the target the tip is on, so a bottom tip has its arrow on top. The
  // offset counts from the frame's left: 100 + 150 = 250.
  const auto path = GuideTipShape{GuideEdge::bottom, 150}.path(frame);
  // The body below the arrow strip, then the arrow: base 1 inside the body, point at the top.
  Path body;
  body.roundedRect({100, 110, 300, 90}, 16);
  const auto& elements = path.elements();
  ASSERT_GT(elements.size(), body.elements().size());
  // The arrow is whatever follows the body's elements, so the body must be added to the path
  // first. The check above keeps this slice from running backwards.
  const std::vector<PathElement> arrow(elements.begin() + static_cast<long>(body.elements().size()), elements.end());
  ASSERT_EQ(arrow.size(), 5u);
  // The base spans 22, from 250 - 11 to 250 + 11, and lies at 111, one point inside the body that
  // starts at 110.
  expectNear(arrow[0].points, {{239, 111}});
  expectNear(arrow[1].points, {{247.6, 101.6}});
  // A curve, with its control point at the very tip, so the point is slightly rounded between
  // 247.6 and 252.4.
  expectNear(arrow[2].points, {{250, 100}, {252.4, 101.6}});
  expectNear(arrow[3].points, {{261, 111}});
  EXPECT_EQ(arrow[4].kind, PathElement::Kind::close);

  const auto left = GuideTipShape{GuideEdge::trailing, 45}.path({406, 355, 310, 90});
  const auto& le = left.elements();
  // Third from the end is the same curve, turned on its side: the tip is at the frame's left edge,
  // x 406, and at y 355 + 45 = 400.
  expectNear(le[le.size() - 3].points, {{406, 400}, {407.6, 402.4}});
}

}  // namespace
}  // namespace vorn::surfaces
