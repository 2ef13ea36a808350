#pragma once
// The burst from the ask bar's ring mark: 18 dots around the circle, each a little off its slot,
// flying 34 to 64 pt and shrinking to 0.3 as they fade over 0.8 s.
//
//   std::mt19937 random(seed);
//   auto bits = confettiBits(trigger, random);   // ids trigger * 100 + i

#include <array>
#include <chrono>
#include <cstddef>
#include <random>
#include <vector>

#include "design/color.h"

namespace vorn::surfaces {

struct ConfettiBit {
  int id = 0;
  double angle = 0;     // radians
  double distance = 0;  // points
  double size = 0;      // points
  std::size_t color = 0;
  double dx() const;    // the flight's end, positive downwards
  double dy() const;
  bool operator==(const ConfettiBit&) const = default;
};

inline constexpr int confettiCount = 18;
inline constexpr double confettiFlownScale = 0.3;
inline constexpr std::chrono::milliseconds confettiFlight{800};

// Violet, coral, gold, green, blue, in that order around the circle.
const std::array<design::Rgba, 5>& confettiColors();
std::vector<ConfettiBit> confettiBits(int trigger, std::mt19937& random);

}  // namespace vorn::surfaces
