#pragma once
// Decoding a downloaded picture no larger than the place it covers.
//
//   auto picture = decodeCovering(bytes, 800, 600);   // cover size in the picture's pixels
//   picture->image;                                   // RGBA, longest side ≤ the plan's side
//   picture->displayWidth / displayHeight;            // the full picture's size, turned
//
// The dimensions come from the header first: nothing is decoded for bytes that are not a
// picture, a picture without pixel dimensions, or one above kMaxDecodePixels.

#include <optional>
#include <string>

#include "client/photo_loader.h"

namespace vorn::design {

struct DecodedPicture {
  client::ThumbnailRef image;
  double displayWidth = 0;
  double displayHeight = 0;
};

// Width and height from the picture's header, without decoding it.
std::optional<std::pair<long long, long long>> pictureDimensions(const std::string& bytes);
std::optional<DecodedPicture> decodeCovering(const std::string& bytes, double coverWidth, double coverHeight);

}  // namespace vorn::design
