/*
 * Reads a picture's size from its header, plans the smallest bitmap that covers the place, then
 * decodes to that size. Each step can end the work with nullopt, and the costly decode comes last.
 */
#include "design/image_decoding.h"

#include <leptonica/allheaders.h>

#include "design/image_sizing.h"

namespace vorn::design {

std::optional<std::pair<long long, long long>> pictureDimensions(const std::string& bytes) {
  if (bytes.empty()) return std::nullopt;
  l_int32 format = 0, w = 0, h = 0, bps = 0, spp = 0, cmap = 0;
  // Leptonica returns nonzero when it can't read the header.
  if (pixReadHeaderMem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size(), &format, &w, &h, &bps, &spp,
                       &cmap) != 0) {
    return std::nullopt;
  }
  if (w < 1 || h < 1) return std::nullopt;
  return std::pair<long long, long long>{w, h};
}

std::optional<DecodedPicture> decodeCovering(const std::string& bytes, double coverWidth, double coverHeight) {
  auto dims = pictureDimensions(bytes);
  if (!dims) return std::nullopt;
  auto plan = decodePlan(dims->first, dims->second, coverWidth, coverHeight);
  if (!plan) return std::nullopt;
  auto image = client::PhotoLoader::downsample(bytes, plan->maxPixelSide);
  if (!image) return std::nullopt;
  // The header gives the size as stored, while the thumbnail may come back turned, so its shape
  // decides whether width and height swap.
  Size display = decodedDisplaySize({double(dims->first), double(dims->second)},
                                    {double(image->width), double(image->height)});
  return DecodedPicture{image, display.width, display.height};
}

}  // namespace vorn::design
