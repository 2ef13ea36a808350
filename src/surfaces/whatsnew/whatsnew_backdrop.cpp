/*
 * Works out a backdrop's pixel sizes and grain bytes and hashes the key of a finished picture. The
 * functions share no state, so equal inputs give equal results.
 */
#include "surfaces/whatsnew/whatsnew_backdrop.h"

#include <cmath>
#include <functional>

namespace vorn::surfaces {

int backdropPixels(double points, double scale) {
  const double pixels = std::round(points * scale);
  // Checked before the cast, because converting a NaN or out-of-range double to int is undefined;
  // such a size becomes 0, for which backdropGrain returns no bytes.
  if (!std::isfinite(pixels) || pixels < -1e9 || pixels > 1e9) return 0;
  return static_cast<int>(pixels);
}

std::vector<std::uint8_t> backdropGrain(int width, int height, std::uint64_t seed) {
  if (width < 1 || height < 1) return {};
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> bytes(count);
  // Xorshift never leaves a zero state, so the low bit is forced on: seed 0 starts from 1.
  std::uint64_t state = (seed * 0x9E3779B97F4A7C15ULL) | 1ULL;
  for (std::size_t i = 0; i < count; ++i) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    bytes[i] = static_cast<std::uint8_t>((state * 0x2545F4914F6CDD1DULL) >> 56);
  }
  return bytes;
}

std::size_t BackdropKeyHash::operator()(const BackdropKey& key) const {
  std::size_t h = std::hash<int>{}(key.width) * 31 + std::hash<int>{}(key.height);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2); };
  const auto& b = key.backdrop;
  mix(std::hash<std::uint32_t>{}(b.ground));
  // An absent end colour hashes like 0xFFFFFFFF; the two merely collide, and operator== still
  // tells them apart.
  mix(std::hash<std::uint32_t>{}(b.groundEnd.value_or(0xFFFFFFFF)));
  mix(std::hash<std::uint64_t>{}(b.seed));
  mix(std::hash<double>{}(b.grain));
  mix(std::hash<double>{}(b.groundGrain));
  for (const auto& g : b.glows) {
    mix(std::hash<double>{}(g.x));
    mix(std::hash<double>{}(g.y));
    mix(std::hash<double>{}(g.reach));
    mix(std::hash<std::uint32_t>{}(g.color));
  }
  return h;
}

}  // namespace vorn::surfaces
