/*
 * Turns the panel's size, top inset and column height into positions in points, keeping no results
 * between calls. Widths narrow from the panel to the content and then to the band, while the
 * headline and both bars take their vertical places from greetingTop(), so a change there moves
 * them together.
 */
#include "surfaces/home/home_metrics.h"

#include <algorithm>
#include <cmath>

namespace vorn::surfaces {

namespace {
double kept(double value, double low, double high) { return std::min(std::max(value, low), high); }
}  // namespace

double HomeMetrics::contentWidth() const { return kept(size.width - 64, 0, 1520); }

double HomeMetrics::bandWidth() const { return kept(contentWidth() - 48, 420, 760); }

// A known column height lets the headline sink towards the middle as far as the columns still fit,
// but not above the base. At height 900 with no inset the base is 121: content 560 gives min(341,
// 148) - 50 = 98, so 121 stays, while content 316 gives min(341, 392) - 50 = 291.
double HomeMetrics::greetingTop() const {
  const double h = size.height;
  const double base = std::max({82.0, topInset + 10, std::round(h * 0.19) - 50});
  if (!content) return base;
  const double lower = std::min(std::round(h * 0.42) - 37, h - 32 - *content - 160) - 50;
  return std::max(base, lower);
}

design::Rect HomeMetrics::layerArea() const {
  const double top = std::max(topInset, 32.0);
  const double c = contentWidth();
  return {(size.width - c) / 2, top, c, std::max(0.0, size.height - 2 * top)};
}

double HomeMetrics::homeMiddleWidth() const { return std::max(0.0, std::min(contentWidth() - 588, bandWidth())); }

std::array<design::Rect, 5> HomeMetrics::starsKeepClear() const {
  const double b = bandWidth();
  const double m = (size.width - b) / 2;
  const double g = greetingTop();
  return {design::Rect{m, g + 50, b, 74}, design::Rect{m, g + 138, b, 40}, design::Rect{32, 32, 96, 44},
          design::Rect{size.width - 180, 32, 148, 44}, design::Rect{m, g, b, 34}};
}

design::Rect HomeMetrics::askBar() const {
  const double b = bandWidth();
  return {(size.width - b) / 2, greetingTop() + 50, b, 74};
}

design::Rect HomeMetrics::underBar() const {
  const double c = contentWidth();
  return {(size.width - c) / 2, greetingTop() + 138, c, 40};
}

// No cards take 316, more than the 154 of a single card. Three cards need 370, which becomes 560
// when the today side shows.
double HomeLayout::contentHeight(std::size_t yoursCards, bool showsToday) {
  const double h = yoursCards >= 1 ? 108.0 * static_cast<double>(yoursCards) + 46 : 316;
  return showsToday ? std::max(h, 560.0) : h;
}

}  // namespace vorn::surfaces
