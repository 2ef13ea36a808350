/*
 * Pure arithmetic for covering a place with a picture and for cropping a centred square from one.
 */
#include "design/image_sizing.h"

#include <algorithm>
#include <cmath>

namespace vorn::design {

std::optional<DecodePlan> decodePlan(long long width, long long height, double coverWidth, double coverHeight) {
  if (width < 1 || height < 1) return std::nullopt;
  // Multiplied as doubles, since huge header values could overflow a 64-bit product.
  if (static_cast<double>(width) * static_cast<double>(height) > kMaxDecodePixels) return std::nullopt;
  auto w = static_cast<double>(width), h = static_cast<double>(height);
  // The larger ratio covers both directions, and the cap at 1 avoids enlarging.
  double scale = std::min(1.0, std::max(std::max(coverWidth, 0.0) / w, std::max(coverHeight, 0.0) / h));
  // 1e-9 keeps rounding noise from adding a pixel to a whole result. 3000 × 4000 covering 640 ×
  // 520 scales by 0.2133, so 853.3 becomes 854.
  double side = std::ceil(scale * std::max(w, h) - 1e-9);
  return DecodePlan{scale, std::max(1, static_cast<int>(side))};
}

Size decodedDisplaySize(Size full, Size thumb) {
  bool fullWide = full.width > full.height, fullTall = full.width < full.height;
  bool thumbWide = thumb.width > thumb.height, thumbTall = thumb.width < thumb.height;
  bool square = thumb.width == thumb.height;
  if (!square && ((fullWide && thumbTall) || (fullTall && thumbWide))) return {full.height, full.width};
  return full;
}

std::optional<SquarePlan> squarePlan(int width, int height, double side, double scale) {
  int n = static_cast<int>(std::ceil(side * scale - 1e-9));
  if (n < 1 || width < 1 || height < 1) return std::nullopt;
  if (width <= n && height <= n) return std::nullopt;
  // For 200 × 100 and n 48, f is 0.48, so the crop side is 100, the shorter side, starting at x
  // 50.
  double f = std::max(static_cast<double>(n) / width, static_cast<double>(n) / height);
  // The source rectangle that lands inside the square.
  double sw = n / f, sh = n / f;
  return SquarePlan{n, {(width - sw) / 2, (height - sh) / 2, sw, sh}, {side, side}};
}

std::string squareCacheKey(std::string_view key, int pixelSide) {
  return std::string(key) + "#" + std::to_string(pixelSide);
}

}  // namespace vorn::design
