#pragma once
// Arithmetic of picture sizing: how large a decoded bitmap must be to cover a place, and the
// centred square crop of a photo for a round place.
//
//   auto plan = decodePlan(3000, 4000, 640, 520);   // longest side 854
//   auto sq = squarePlan(200, 100, 24, 2);           // 48 px, source (50, 0, 100, 100)

#include <optional>
#include <string>
#include <string_view>

#include "design/geometry.h"

namespace vorn::design {

// Pictures above this many pixels are not decoded at all.
inline constexpr double kMaxDecodePixels = 100'000'000;

struct DecodePlan {
  double scale = 1;    // min(1, max(cover.w / W, cover.h / H))
  int maxPixelSide = 1;
};
// None when the dimensions are below 1 or the picture is too large to decode.
std::optional<DecodePlan> decodePlan(long long width, long long height, double coverWidth, double coverHeight);

// The display size of a decoded thumbnail: the full picture's size, swapped when the
// orientation turned the thumbnail and it is not square.
Size decodedDisplaySize(Size full, Size thumbnail);

struct SquarePlan {
  int pixelSide = 0;
  Rect source;       // the part of the input drawn into the square
  Size display;      // side × side points
};
// ⌈side × scale⌉ pixels; none when the input is left unchanged (side below one pixel, or the
// input already fits in the square).
std::optional<SquarePlan> squarePlan(int width, int height, double side, double backingScale);
std::string squareCacheKey(std::string_view key, int pixelSide);
inline constexpr int kSquareCacheLimit = 300;
// The window's pixel ratio, else 2.
inline double backingScale(std::optional<double> devicePixelRatio) {
  return devicePixelRatio && *devicePixelRatio > 0 ? *devicePixelRatio : 2.0;
}

}  // namespace vorn::design
