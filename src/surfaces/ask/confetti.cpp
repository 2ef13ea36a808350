/*
 * Scatters one burst of dots around a circle, drawing from the caller's generator, so an equal
 * generator state repeats the burst.
 */
#include "surfaces/ask/confetti.h"

#include <cmath>
#include <numbers>

namespace vorn::surfaces {

double ConfettiBit::dx() const { return std::cos(angle) * distance; }
double ConfettiBit::dy() const { return std::sin(angle) * distance; }

const std::array<design::Rgba, 5>& confettiColors() {
  static const std::array<design::Rgba, 5> colors = {design::VornColor::violet, design::VornColor::coral,
                                                     design::VornColor::gold, design::VornColor::green,
                                                     design::VornColor::blue};
  return colors;
}

std::vector<ConfettiBit> confettiBits(int trigger, std::mt19937& random) {
  // Both ends included: the upper bound is the next representable value's neighbour.
  std::uniform_real_distribution<double> offset(-0.2, std::nextafter(0.2, 1.0));
  std::uniform_real_distribution<double> distance(34, std::nextafter(64.0, 65.0));
  std::uniform_real_distribution<double> size(3, std::nextafter(6.0, 7.0));
  std::vector<ConfettiBit> bits;
  bits.reserve(confettiCount);
  for (int i = 0; i < confettiCount; ++i) {
    ConfettiBit bit;
    // 18 dots fit below 100, so bursts do not share ids: trigger 3 gives 300 to 317.
    bit.id = trigger * 100 + i;
    // Slots are 20 degrees apart, about 0.35 radians. The draws run angle, distance, size; another
    // order changes the burst for a given seed.
    bit.angle = 2 * std::numbers::pi * i / confettiCount + offset(random);
    bit.distance = distance(random);
    bit.size = size(random);
    bit.color = static_cast<std::size_t>(i) % confettiColors().size();
    bits.push_back(bit);
  }
  return bits;
}

}  // namespace vorn::surfaces
