#pragma once
// The home's geometry, computed from the panel's size alone (nothing is measured).
//
//   HomeMetrics m{{1440, 900}, 0, 560};
//   m.greetingTop();   // 121: the top of the headline
//   m.layerArea();     // {32, 32, 1376, 836}
//   HomeLayout::contentHeight(3, true);   // 560
//
// Lengths are points; rounding is to the nearest whole number, halves away from zero.

#include <array>
#include <cstddef>
#include <optional>

#include "design/geometry.h"

namespace vorn::surfaces {

struct HomeMetrics {
  design::Size size;
  double topInset = 0;            // how far the window reaches above the screen's safe area
  std::optional<double> content;  // the height of the home's columns

  // W - 64, kept within 0 and 1520.
  double contentWidth() const;
  // The ask bar's width: contentWidth - 48, kept within 420 and 760.
  double bandWidth() const;
  double greetingTop() const;
  design::Rect layerArea() const;
  double homeMiddleWidth() const;
  // Ask bar, under bar, corner bar left, corner bar right, headline.
  std::array<design::Rect, 5> starsKeepClear() const;

  // The vertical rhythm below the headline's top.
  design::Rect askBar() const;    // 74 high at greetingTop + 50
  design::Rect underBar() const;  // 40 high at greetingTop + 138, contentWidth wide
  double columnsTop() const { return greetingTop() + 210; }
  double starFieldHeight() const { return greetingTop() + 202; }

  bool operator==(const HomeMetrics&) const = default;
};

namespace HomeLayout {
// The height of the home's column block for the number of cards on the "yours" tab.
double contentHeight(std::size_t yoursCards, bool showsToday);
}  // namespace HomeLayout

}  // namespace vorn::surfaces
