#pragma once
// Leptonica pictures held by a smart pointer, and the EXIF turn that makes them upright.
//
//   platform::pix::PixPtr pix(pixReadMem(data, size));
//   pix = platform::pix::upright(std::move(pix), platform::pix::exifOrientation(bytes));

#include <cstdint>
#include <memory>
#include <string_view>

struct Pix;

namespace vorn::platform::pix {

struct PixDeleter {
  void operator()(Pix* p) const;
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// The EXIF orientation (1 to 8) of encoded picture bytes; 1 when there is none.
std::uint32_t exifOrientation(std::string_view bytes);

// The picture turned and flipped upright for an EXIF orientation; null when Leptonica fails.
PixPtr upright(PixPtr pix, std::uint32_t orientation);

}  // namespace vorn::platform::pix
