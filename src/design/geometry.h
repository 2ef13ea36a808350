#pragma once
// Plain geometry shared by the look tables.

namespace vorn::design {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool operator==(const Rect&) const = default;
  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  double midX() const { return x + width / 2; }
  double midY() const { return y + height / 2; }
};

enum class VerticalEdge { top, bottom };

// Whether `point` lies inside the capsule that fills `size` (a circle when the size is square):
// the round ends' radius is half the shorter side; an empty size holds nothing.
inline bool insideCapsule(Size size, Point point) {
  const double radius = (size.width < size.height ? size.width : size.height) / 2;
  if (!(radius > 0)) return false;
  auto clamp = [](double value, double low, double high) { return value < low ? low : value > high ? high : value; };
  const double dx = point.x - clamp(point.x, radius, size.width - radius);
  const double dy = point.y - clamp(point.y, radius, size.height - radius);
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace vorn::design
