// Windows bitmaps: the declared size of every kind, and the decoding of the compressed kinds
// (RLE8, RLE4 and bit fields) that the general decoder refuses.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "image_handler.h"

namespace vorn::ocr {

struct BmpHeader {
  std::int64_t width = 0;
  std::int64_t height = 0;  // always positive; topDown tells the row order
  bool topDown = false;
  std::uint32_t bitsPerPixel = 0;
  std::uint32_t compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields, 6 bit fields with alpha
};

// The file and bitmap headers; nothing when they are cut short or not a bitmap's.
std::optional<BmpHeader> readBmpHeader(std::span<const std::uint8_t> head);

// Whether this decoder, not the general one, reads the bitmap.
bool isCompressedBmp(const BmpHeader& header);

// The picture as 8-bit grey (pixels an RLE stream skips take palette entry 0); null when the
// bitmap is not one of the compressed kinds or its data is damaged.
PixPtr decodeCompressedBmp(std::span<const std::uint8_t> file);

}  // namespace vorn::ocr
