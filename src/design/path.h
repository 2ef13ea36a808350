#pragma once
// Vector outlines as plain data, written out as SVG path text for the toolkit's shapes.
//
//   Path p;  p.moveTo({0, 0});  p.quadTo({5, -5}, {10, 0});  p.circle({5, 5}, 2);
//   std::string d = p.svg();      // "M0 0Q5 -5 10 0M7 5A2 2 0 1 1 3 5A2 2 0 1 1 7 5Z"

#include <string>
#include <vector>

#include "design/geometry.h"

namespace vorn::design {

struct PathElement {
  enum class Kind { move, line, quad, cubic, arc, close };
  Kind kind = Kind::move;
  std::vector<Point> points;  // arc: {end}; radius and flags below
  double radius = 0;
  bool largeArc = false;
  bool sweep = true;
  // Arcs of circles: the centre, and the start and sweep in degrees counter-clockwise on screen
  // from three o'clock (clockwise arcs have negative sweeps).
  Point center;
  double startAngle = 0;
  double sweepAngle = 0;
};

class Path {
 public:
  void moveTo(Point p);
  void lineTo(Point p);
  void quadTo(Point control, Point end);
  void cubicTo(Point c1, Point c2, Point end);
  void arcTo(double radius, bool largeArc, bool sweep, Point end);
  void close();
  // A full circle as two arcs, clockwise in y-down space.
  void circle(Point centre, double radius);
  // An ellipse inscribed in the rectangle.
  void ellipse(Rect r);
  // A rounded rectangle of one circular radius, turned by `angle` radians about its centre.
  void roundedRect(Rect r, double radius, double angle = 0);
  // Per-corner radii: top-left, top-right, bottom-right, bottom-left.
  void roundedRect(Rect r, double tl, double tr, double br, double bl);

  const std::vector<PathElement>& elements() const { return elements_; }
  bool empty() const { return elements_.empty(); }
  std::string svg() const;

 private:
  void arcAround(Point center, double radius, double startAngle, double sweepAngle, Point end);
  std::vector<PathElement> elements_;
};

// The border of a rounded rectangle: the rectangle with corners `radius`, less the same inset by
// `width` on every side with corners `radius - width`, as two outlines to fill by the odd-even rule.
Path roundedRing(Rect outer, double radius, double width);

// The eye glyph for a rectangle at an openness (clamped to 0...1): lids, pupil, lashes.
Path eyeGlyphPath(Rect rect, double openness);

}  // namespace vorn::design
