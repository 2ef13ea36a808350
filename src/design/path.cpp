/*
 * Records outlines as a list of elements and writes them out as SVG path text. The drawing methods
 * only append to elements_, so the order of calls is the order of drawing, and svg() walks the
 * list without changing it. Composite shapes are built from the basic calls; their circular arcs
 * go through arcAround, which keeps the centre and angles beside the flags that SVG needs. The
 * free functions at the end assemble a ring and an eye glyph from these shapes.
 */
#include "design/path.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace vorn::design {

namespace {
// Shortest text at four decimals: 2.5000 becomes 2.5, and 10.0000 loses its zeros only as far as
// the point, leaving 10. A small negative such as -0.00001 would end as -0 and is written as 0.
std::string num(double v) {
  if (std::abs(v) < 1e-9) v = 0;
  std::string s = fmt::format("{:.4f}", v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}
std::string pt(Point p) { return num(p.x) + " " + num(p.y); }
// With y pointing down, a positive angle turns clockwise on screen: (1, 0) about the origin by a
// quarter turn becomes (0, 1), which is below.
Point rotate(Point p, Point c, double angle) {
  double cs = std::cos(angle), sn = std::sin(angle);
  double dx = p.x - c.x, dy = p.y - c.y;
  return {c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
}
}  // namespace

namespace {
PathElement element(PathElement::Kind kind, std::vector<Point> points) {
  PathElement e;
  e.kind = kind;
  e.points = std::move(points);
  return e;
}
}  // namespace

void Path::moveTo(Point p) { elements_.push_back(element(PathElement::Kind::move, {p})); }
void Path::lineTo(Point p) { elements_.push_back(element(PathElement::Kind::line, {p})); }
void Path::quadTo(Point c, Point e) { elements_.push_back(element(PathElement::Kind::quad, {c, e})); }
void Path::cubicTo(Point c1, Point c2, Point e) { elements_.push_back(element(PathElement::Kind::cubic, {c1, c2, e})); }
// Leaves the centre and angles at their defaults, so a reader of elements() can't rely on them for
// arcs made here.
void Path::arcTo(double radius, bool largeArc, bool sweep, Point end) {
  PathElement e = element(PathElement::Kind::arc, {end});
  e.radius = radius;
  e.largeArc = largeArc;
  e.sweep = sweep;
  elements_.push_back(e);
}
// The end point is taken as given, not derived, so callers must pass one that agrees with the
// centre, radius and angles. The arc starts wherever the previous element ended.
void Path::arcAround(Point center, double radius, double startAngle, double sweepAngle, Point end) {
  PathElement e = element(PathElement::Kind::arc, {end});
  e.radius = radius;
  e.largeArc = std::abs(sweepAngle) >= 180;
  // Negative angles run clockwise on screen, which is SVG's sweep flag 1.
  e.sweep = sweepAngle < 0;
  e.center = center;
  e.startAngle = startAngle;
  e.sweepAngle = sweepAngle;
  elements_.push_back(e);
}

void Path::close() { elements_.push_back(element(PathElement::Kind::close, {})); }

void Path::circle(Point c, double r) {
  // Two halves are needed because an SVG arc whose end equals its start draws nothing.
  moveTo({c.x + r, c.y});
  arcAround(c, r, 0, -180, {c.x - r, c.y});
  arcAround(c, r, 180, -180, {c.x + r, c.y});
  close();
}

void Path::ellipse(Rect r) {
  // Four cubic quarter arcs.
  constexpr double k = 0.5522847498;
  double cx = r.midX(), cy = r.midY(), rx = r.width / 2, ry = r.height / 2;
  // The control points lie on the tangents at k times the radius, which brings each cubic close to
  // a quarter ellipse and makes the joints smooth. For rx = 10 the handle is about 5.52 long.
  moveTo({cx + rx, cy});
  cubicTo({cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry});
  cubicTo({cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy});
  cubicTo({cx - rx, cy - k * ry}, {cx - k * rx, cy - ry}, {cx, cy - ry});
  cubicTo({cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy});
  close();
}

void Path::roundedRect(Rect r, double radius, double angle) {
  // Limits the corner to half the shorter side, so opposite arcs can meet but not overlap: a 20 x
  // 10 rectangle with radius 8 gets 5. Width and height must not be negative, since std::clamp
  // needs an ordered range.
  double rad = std::clamp(radius, 0.0, std::min(r.width, r.height) / 2);
  Point c{r.midX(), r.midY()};
  auto at = [&](double x, double y) { return rotate({x, y}, c, angle); };
  // The angle is in radians clockwise, while arc angles are degrees counter-clockwise, hence the
  // minus sign. A quarter turn gives -90, and the first corner then starts at 0 instead of 90.
  double turn = -angle * 180 / 3.14159265358979323846;
  moveTo(at(r.left() + rad, r.top()));
  lineTo(at(r.right() - rad, r.top()));
  arcAround(at(r.right() - rad, r.top() + rad), rad, 90 + turn, -90, at(r.right(), r.top() + rad));
  lineTo(at(r.right(), r.bottom() - rad));
  arcAround(at(r.right() - rad, r.bottom() - rad), rad, 0 + turn, -90, at(r.right() - rad, r.bottom()));
  lineTo(at(r.left() + rad, r.bottom()));
  arcAround(at(r.left() + rad, r.bottom() - rad), rad, -90 + turn, -90, at(r.left(), r.bottom() - rad));
  lineTo(at(r.left(), r.top() + rad));
  arcAround(at(r.left() + rad, r.top() + rad), rad, 180 + turn, -90, at(r.left() + rad, r.top()));
  close();
}

void Path::roundedRect(Rect r, double tl, double tr, double br, double bl) {
  double m = std::min(r.width, r.height) / 2;
  tl = std::clamp(tl, 0.0, m);
  tr = std::clamp(tr, 0.0, m);
  br = std::clamp(br, 0.0, m);
  bl = std::clamp(bl, 0.0, m);
  moveTo({r.left() + tl, r.top()});
  lineTo({r.right() - tr, r.top()});
  // A zero radius adds no arc, so the two edges simply meet in a square corner.
  if (tr > 0) arcAround({r.right() - tr, r.top() + tr}, tr, 90, -90, {r.right(), r.top() + tr});
  lineTo({r.right(), r.bottom() - br});
  if (br > 0) arcAround({r.right() - br, r.bottom() - br}, br, 0, -90, {r.right() - br, r.bottom()});
  lineTo({r.left() + bl, r.bottom()});
  if (bl > 0) arcAround({r.left() + bl, r.bottom() - bl}, bl, -90, -90, {r.left(), r.bottom() - bl});
  lineTo({r.left(), r.top() + tl});
  if (tl > 0) arcAround({r.left() + tl, r.top() + tl}, tl, 180, -90, {r.left() + tl, r.top()});
  close();
}

std::string Path::svg() const {
  std::string out;
  for (const auto& e : elements_) {
    switch (e.kind) {
      case PathElement::Kind::move: out += "M" + pt(e.points[0]); break;
      case PathElement::Kind::line: out += "L" + pt(e.points[0]); break;
      case PathElement::Kind::quad: out += "Q" + pt(e.points[0]) + " " + pt(e.points[1]); break;
      case PathElement::Kind::cubic:
        out += "C" + pt(e.points[0]) + " " + pt(e.points[1]) + " " + pt(e.points[2]);
        break;
      case PathElement::Kind::arc:
        // Both radii are equal because arcs are circular, which also makes the axis rotation
        // irrelevant, so it is written as 0.
        out += "A" + num(e.radius) + " " + num(e.radius) + " 0 " + (e.largeArc ? "1" : "0") + " " +
               (e.sweep ? "1" : "0") + " " + pt(e.points[0]);
        break;
      case PathElement::Kind::close: out += "Z"; break;
    }
  }
  return out;
}

Path roundedRing(Rect outer, double radius, double width) {
  Path ring;
  const double half = std::max(0.0, std::min(outer.width, outer.height) / 2);
  // A radius that isn't finite gives square corners; a width that isn't finite gives no band, and
  // so an empty path.
  const double corner = std::isfinite(radius) ? std::clamp(radius, 0.0, half) : 0.0;
  const double band = std::isfinite(width) ? std::clamp(width, 0.0, half) : 0.0;
  // Also catches an outer rectangle of zero or negative size, where half is 0, before roundedRect
  // sees it.
  if (!(band > 0)) return ring;
  ring.roundedRect(outer, corner);
  // For a 20 x 10 rectangle with radius 6 and width 2, the corner is cut to 5 and the inner
  // outline is 16 x 6 with corner 3.
  ring.roundedRect({outer.x + band, outer.y + band, outer.width - 2 * band, outer.height - 2 * band},
                   std::max(0.0, corner - band));
  return ring;
}

Path eyeGlyphPath(Rect rect, double openness) {
  double t = std::clamp(openness, 0.0, 1.0);
  double s = 1 - t;
  // The glyph is laid out on a 24 x 24 grid, scaled to the shorter side and centred in the
  // rectangle.
  double unit = std::min(rect.width, rect.height) / 24;
  double ox = rect.midX() - 12 * unit, oy = rect.midY() - 12 * unit;
  auto g = [&](double x, double y) { return Point{ox + x * unit, oy + y * unit}; };
  Path p;
  Point left = g(3.2 - 0.6 * t, 10.5 + 1.5 * t);
  Point right = g(20.8 + 0.6 * t, 10.5 + 1.5 * t);
  p.moveTo(left);
  // The control points of the two lids coincide at y = 19.9 when closed, so both draw one curve.
  // Fully open they part to 2.4 and 21.6.
  p.quadTo(g(12, 19.9 - 17.5 * t), right);
  p.moveTo(left);
  p.quadTo(g(12, 19.9 + 1.7 * t), right);
  double pupil = 2.7 * t * unit;
  // The threshold is in output units, after scaling: at unit 1 and openness 0.05 the radius is
  // 0.135 and no pupil is drawn.
  if (pupil > 0.2) p.circle(g(12, 12), pupil);
  if (s > 0.05) {
    struct Lash {
      double rx, ry, tx, ty;
    };
    // The roots lie on the closed lid's curve, and each lash grows from its root as the eye
    // closes. At openness 0.5 the middle one runs from y = 15.2 to 16.45.
    for (Lash l : {Lash{7.2, 13.8, 5.8, 15.9}, Lash{12, 15.2, 12, 17.7}, Lash{16.8, 13.8, 18.2, 15.9}}) {
      p.moveTo(g(l.rx, l.ry));
      p.lineTo(g(l.rx + (l.tx - l.rx) * s, l.ry + (l.ty - l.ry) * s));
    }
  }
  return p;
}

}  // namespace vorn::design
