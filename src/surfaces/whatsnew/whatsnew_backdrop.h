#pragma once
// The release-notes cover without drawing: its pixel size, the seeded grain, the glow's
// gradient stops and the cache key of a finished picture.
//
//   backdropPixels(520, 2) == 1040;                      // halves away from zero
//   auto grain = backdropGrain(1040, 168, 298);          // top row first; xorshift64*
//   grain[0] == 57;
//
// Pure.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/whatsnew/whatsnew_notes.h"

namespace vorn::surfaces {

// Points times scale, rounded to the nearest pixel; halves away from zero.
int backdropPixels(double points, double scale);

// One byte per pixel, row by row from the top: xorshift64* from seed × 0x9E3779B97F4A7C15 | 1.
// Empty for a width or height below 1.
std::vector<std::uint8_t> backdropGrain(int width, int height, std::uint64_t seed);

// A glow fades from its centre: opacity strength × these, at these locations.
inline constexpr std::array<double, 5> glowOpacities = {1, 0.62, 0.26, 0.08, 0};
inline constexpr std::array<double, 5> glowLocations = {0, 0.3, 0.6, 0.82, 1};

struct BackdropKey {
  state::WhatsNewBackdrop backdrop;
  int width = 0;
  int height = 0;
  bool operator==(const BackdropKey&) const = default;
};

struct BackdropKeyHash {
  std::size_t operator()(const BackdropKey& key) const;
};

}  // namespace vorn::surfaces
