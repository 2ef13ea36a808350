#include "app/harness/render_compare.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace vorn::app::testing {

namespace {

// The ink pixels of a region: those whose grey is far from the region's median grey.
int inkIn(const QImage& grey, const QRect& region, int level) {
  std::vector<int> values;
  values.reserve(static_cast<std::size_t>(region.width() * region.height()));
  for (int y = region.top(); y <= region.bottom(); ++y) {
    const uchar* line = grey.constScanLine(y);
    for (int x = region.left(); x <= region.right(); ++x) values.push_back(line[x]);
  }
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  const int median = *middle;
  return static_cast<int>(std::count_if(values.begin(), values.end(), [&](int v) { return std::abs(v - median) > level; }));
}

// Whether the pixel at `x`, `y` of `a` lies outside the range of `b` around it (widened as the
// bounds say).
bool outside(const QImage& a, const QImage& b, int x, int y, const RenderBounds& bounds) {
  int low = 255;
  int high = 0;
  const QRect near = QRect(x - bounds.reach, y - bounds.reach, 2 * bounds.reach + 1, 2 * bounds.reach + 1).intersected(a.rect());
  for (int ny = near.top(); ny <= near.bottom(); ++ny) {
    const uchar* other = b.constScanLine(ny);
    for (int nx = near.left(); nx <= near.right(); ++nx) {
      low = std::min<int>(low, other[nx]);
      high = std::max<int>(high, other[nx]);
    }
  }
  const double slack = bounds.apartLevel + bounds.apartShare * (high - low);
  const int value = a.constScanLine(y)[x];
  return value < low - slack || value > high + slack;
}

// Whether each pixel of either picture lies outside the other's range, row by row.
std::vector<char> apartMask(const QImage& a, const QImage& b, const RenderBounds& bounds) {
  std::vector<char> mask(static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.height()), 0);
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width()) + static_cast<std::size_t>(x)] =
          outside(a, b, x, y, bounds) || outside(b, a, x, y, bounds);
  return mask;
}

int apartIn(const std::vector<char>& mask, int width, const QRect& region) {
  int count = 0;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      count += mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  return count;
}

}  // namespace

bool RenderComparison::within(const RenderBounds& bounds) const {
  return error.isEmpty() && lost.empty() && apart.empty() && regions > 0 &&
         static_cast<double>(different.size()) <= bounds.differentShare * regions;
}

QString RenderComparison::describe() const {
  if (!error.isEmpty()) return error;
  QString out = QStringLiteral("%1 of %2 regions lost, %3 different, %4 apart")
                    .arg(lost.size()).arg(regions).arg(different.size()).arg(apart.size());
  const auto list = [&out](const char* what, const std::vector<QRect>& rects) {
    int shown = 0;
    for (const QRect& r : rects) {
      if (shown++ == 0) out += QStringLiteral("; %1 at").arg(QLatin1String(what));
      if (shown > 12) {
        out += QStringLiteral(" ...");
        break;
      }
      out += QStringLiteral(" %1,%2").arg(r.x()).arg(r.y());
    }
  };
  list("lost", lost);
  list("different", different);
  list("apart", apart);
  return out;
}

RenderBounds closeBounds(QSize part) {
  RenderBounds bounds;
  bounds.cell = std::max({part.width(), part.height(), 1});
  bounds.apartPixels = 6;
  return bounds;
}

RenderComparison compareRenders(const QImage& one, const QImage& other, const RenderBounds& bounds) {
  RenderComparison out;
  if (one.isNull() || other.isNull()) {
    out.error = QStringLiteral("a picture is empty");
    return out;
  }
  if (one.size() != other.size()) {
    out.error = QStringLiteral("the pictures' sizes differ: %1x%2 and %3x%4")
                    .arg(one.width()).arg(one.height()).arg(other.width()).arg(other.height());
    return out;
  }
  const QImage a = one.convertToFormat(QImage::Format_Grayscale8);
  const QImage b = other.convertToFormat(QImage::Format_Grayscale8);
  const bool byPixels = bounds.apartPixels < std::numeric_limits<int>::max();
  const std::vector<char> mask = byPixels ? apartMask(a, b, bounds) : std::vector<char>{};
  for (int top = 0; top < a.height(); top += bounds.cell) {
    for (int left = 0; left < a.width(); left += bounds.cell) {
      const QRect region = QRect(left, top, bounds.cell, bounds.cell).intersected(a.rect());
      ++out.regions;
      // Blank is looked for a few pixels round the region too, and by fainter ink: the foot of a
      // line drawn a pixel higher by the other rasteriser, or a dimmed glyph drawn thinner, is
      // not lost.
      const QRect around = region.adjusted(-bounds.slack, -bounds.slack, bounds.slack, bounds.slack).intersected(a.rect());
      const bool inA = inkIn(a, region, bounds.inkLevel) >= bounds.contentPixels;
      const bool inB = inkIn(b, region, bounds.inkLevel) >= bounds.contentPixels;
      if ((inA && inkIn(b, around, bounds.faintLevel) < bounds.blankPixels) ||
          (inB && inkIn(a, around, bounds.faintLevel) < bounds.blankPixels)) {
        out.lost.push_back(region);
        continue;
      }
      if (byPixels && apartIn(mask, a.width(), region) >= bounds.apartPixels) out.apart.push_back(region);
      // The region's mean grey: a glyph drawn a pixel over or a shade apart keeps it.
      long difference = 0;
      for (int y = region.top(); y <= region.bottom(); ++y) {
        const uchar* la = a.constScanLine(y);
        const uchar* lb = b.constScanLine(y);
        for (int x = region.left(); x <= region.right(); ++x) difference += la[x] - lb[x];
      }
      if (std::abs(difference) > static_cast<long>(bounds.differentMean) * region.width() * region.height()) {
        out.different.push_back(region);
      }
    }
  }
  // The pixels drawn apart counted again over regions half a region across and down, so a small
  // shape on a region's edge (two faces' ring between two rows of regions) counts whole.
  if (!byPixels) return out;
  const int half = bounds.cell / 2;
  for (int top = half; top < a.height(); top += bounds.cell) {
    for (int left = half; left < a.width(); left += bounds.cell) {
      const QRect region = QRect(left, top, bounds.cell, bounds.cell).intersected(a.rect());
      if (apartIn(mask, a.width(), region) < bounds.apartPixels) continue;
      const bool counted = std::any_of(out.apart.begin(), out.apart.end(), [&](const QRect& r) { return r.intersects(region); }) ||
                           std::any_of(out.lost.begin(), out.lost.end(), [&](const QRect& r) { return r.intersects(region); });
      if (!counted) out.apart.push_back(region);
    }
  }
  return out;
}

}  // namespace vorn::app::testing
