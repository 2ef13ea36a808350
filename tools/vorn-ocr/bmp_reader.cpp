/*
 * Reads a bitmap's two headers and decodes the run-length and bit-field kinds into an 8-bit grey
 * picture. readBmpHeader reduces the old 12-byte header and the longer info headers to one
 * BmpHeader, and decodeCompressedBmp uses it to choose decodeRle or decodeBitFields. Both draw
 * through a GreyCanvas, which takes rows in file order and deals with flipping and clipping. The
 * byte readers u16, u32 and i32 check no bounds, so a caller must have checked the length first.
 * Damaged input gives a null picture, but an RLE stream that ends early outside a literal block
 * keeps what was drawn.
 */
#include "bmp_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <vector>

#include <leptonica/allheaders.h>

#include "picture_reader.h"

namespace vorn::ocr {

namespace {

constexpr std::size_t kFileHeader = 14;

// Little-endian, as bitmaps store their numbers: the bytes 34 12 (hex) give 0x1234.
std::uint32_t u16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | (std::uint32_t{b[at + 1]} << 8); }
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
}
std::int32_t i32(std::span<const std::uint8_t> b, std::size_t at) { return static_cast<std::int32_t>(u32(b, at)); }

// The weights add up to 256, so the shift by 8 divides by their sum and the 128 rounds to nearest:
// white gives (65280 + 128) >> 8 = 255.
std::uint8_t luma(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return static_cast<std::uint8_t>((red * 77 + green * 150 + blue * 29 + 128) >> 8);
}

// One component of a bit-field pixel, widened or narrowed to 8 bits.
std::uint32_t component(std::uint32_t pixel, std::uint32_t mask) {
  // Without this return an empty mask would reach the last line and divide by zero.
  if (mask == 0) {
    return 0;
  }
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const std::uint32_t value = (pixel & mask) >> shift;
  // Wide fields lose their low bits. Narrow ones are stretched so that full stays full: in a 5-bit
  // field 31 becomes 255 and 16 becomes 4080 / 31 = 131.
  if (bits >= 8) {
    return value >> (bits - 8);
  }
  return value * 255 / ((1u << bits) - 1);
}

// An 8-bit picture filled with one background value. Creation can fail, so test the canvas before
// the first set().
class GreyCanvas {
 public:
  GreyCanvas(const BmpHeader& header, std::uint8_t background)
      : header_(header), pix_(pixCreate(static_cast<l_int32>(header.width), static_cast<l_int32>(header.height), 8)) {
    if (pix_) {
      pixSetAllArbitrary(pix_.get(), background);
    }
  }
  explicit operator bool() const { return static_cast<bool>(pix_); }
  // Row `y` as stored in the file (bottom-up unless the header says top-down).
  void set(std::int64_t x, std::int64_t y, std::uint8_t grey) {
    // Pixels outside the picture are dropped, because the line pointer below is computed without
    // any check.
    if (x < 0 || y < 0 || x >= header_.width || y >= header_.height) {
      return;
    }
    // In a bottom-up picture of height 10, file row 0 lands on picture row 9.
    const std::int64_t row = header_.topDown ? y : header_.height - 1 - y;
    l_uint32* line = pixGetData(pix_.get()) + row * pixGetWpl(pix_.get());
    SET_DATA_BYTE(line, static_cast<l_int32>(x), grey);
  }
  PixPtr take() { return std::move(pix_); }

 private:
  BmpHeader header_;
  PixPtr pix_;
};

// Palette entries as grey, 256 of them (entries the file leaves out are black).
std::array<std::uint8_t, 256> paletteGrey(std::span<const std::uint8_t> file, std::size_t at, std::size_t end,
                                          std::uint32_t count) {
  std::array<std::uint8_t, 256> grey{};
  for (std::uint32_t i = 0; i < std::min<std::uint32_t>(count, 256); ++i) {
    const std::size_t entry = at + std::size_t{i} * 4;
    // An entry takes four bytes but three are used, so a last entry without its fourth byte still
    // counts.
    if (entry + 3 > end) {
      break;
    }
    // The file stores blue first, then green, then red.
    grey[i] = luma(file[entry + 2], file[entry + 1], file[entry]);
  }
  return grey;
}

PixPtr decodeRle(std::span<const std::uint8_t> file, const BmpHeader& header, std::size_t data,
                 const std::array<std::uint8_t, 256>& palette) {
  const bool four = header.compression == 2;
  GreyCanvas canvas(header, palette[0]);
  if (!canvas) {
    return nullptr;
  }
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::size_t at = data;
  const auto put = [&](std::uint32_t index) {
    canvas.set(x, y, palette[index & 0xFF]);
    ++x;
  };
  // A code is two bytes: a pixel count and a value, or zero and an escape. Running out of codes
  // ends the picture without an error.
  while (at + 2 <= file.size() && y < header.height) {
    const std::uint32_t count = file[at];
    const std::uint32_t value = file[at + 1];
    at += 2;
    if (count > 0) {  // a run
      // A run that is too long is cut at the right edge; it does not wrap into the next row.
      for (std::uint32_t i = 0; i < count && x < header.width; ++i) {
        // An RLE4 run alternates the two halves of its value: count 5 with value 0x12 draws 1, 2,
        // 1, 2, 1.
        put(four ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
      }
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // move
      if (at + 2 > file.size()) {
        break;
      }
      x += file[at];
      y += file[at + 1];
      at += 2;
    } else {  // `value` pixels as they are, padded to a whole 16-bit word
      // Five RLE4 pixels take (5 + 1) / 2 = 3 bytes, and the padding below moves `at` on by 4.
      const std::size_t bytes = four ? (value + 1) / 2 : value;
      if (at + bytes > file.size()) {
        return nullptr;
      }
      for (std::uint32_t i = 0; i < value; ++i) {
        const std::uint8_t byte = file[at + (four ? i / 2 : i)];
        if (x < header.width) {
          put(four ? ((i % 2 == 0) ? byte >> 4 : byte & 0x0F) : byte);
        }
      }
      at += bytes + (bytes % 2);
    }
  }
  return canvas.take();
}

PixPtr decodeBitFields(std::span<const std::uint8_t> file, const BmpHeader& header, std::size_t data,
                       const std::array<std::uint32_t, 3>& masks) {
  if (header.bitsPerPixel != 16 && header.bitsPerPixel != 32) {
    return nullptr;
  }
  // Rows are padded to four bytes: 3 pixels of 16 bits are 48 bits, and (48 + 31) / 32 * 4 = 8
  // bytes.
  const std::uint64_t stride = (static_cast<std::uint64_t>(header.width) * header.bitsPerPixel + 31) / 32 * 4;
  // Dividing the available bytes by the stride avoids a product that could overflow. The stride is
  // not zero because decodeCompressedBmp has refused widths below 1.
  if (data > file.size() || (file.size() - data) / stride < static_cast<std::uint64_t>(header.height)) {
    return nullptr;  // cut short
  }
  GreyCanvas canvas(header, 255);
  if (!canvas) {
    return nullptr;
  }
  const std::size_t bytesPerPixel = header.bitsPerPixel / 8;
  for (std::int64_t y = 0; y < header.height; ++y) {
    const std::size_t row = data + static_cast<std::size_t>(y) * stride;
    for (std::int64_t x = 0; x < header.width; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x) * bytesPerPixel;
      const std::uint32_t pixel = bytesPerPixel == 2 ? u16(file, at) : u32(file, at);
      canvas.set(x, y, luma(component(pixel, masks[0]), component(pixel, masks[1]), component(pixel, masks[2])));
    }
  }
  return canvas.take();
}

}  // namespace

std::optional<BmpHeader> readBmpHeader(std::span<const std::uint8_t> head) {
  if (head.size() < kFileHeader + 4 || head[0] != 'B' || head[1] != 'M') {
    return std::nullopt;
  }
  const std::uint32_t dibSize = u32(head, kFileHeader);
  BmpHeader header;
  // The 12-byte header has unsigned 16-bit sizes and no compression field, so topDown and
  // compression keep their defaults.
  if (dibSize == 12) {
    if (head.size() < kFileHeader + 12) {
      return std::nullopt;
    }
    header.width = u16(head, 18);
    header.height = u16(head, 20);
    header.bitsPerPixel = u16(head, 24);
    return header;
  }
  // The 54 bytes required here also cover the colour count that decodeCompressedBmp reads at
  // offset 46.
  if (dibSize < 40 || head.size() < kFileHeader + 40) {
    return std::nullopt;
  }
  header.width = i32(head, 18);
  // Widened to 64 bits before the sign is changed, since the smallest 32-bit value has no positive
  // counterpart in 32 bits.
  const std::int64_t height = i32(head, 22);
  header.topDown = height < 0;
  header.height = height < 0 ? -height : height;
  header.bitsPerPixel = u16(head, 28);
  header.compression = u32(head, 30);
  if (dibSize == 64 && header.compression >= 3) {
    header.compression = 0xFFFF;  // OS/2's Huffman and RLE24: read by nobody here
  }
  return header;
}

bool isCompressedBmp(const BmpHeader& header) { return header.compression != 0; }

PixPtr decodeCompressedBmp(std::span<const std::uint8_t> file) {
  const auto header = readBmpHeader(file);
  if (!header || !isCompressedBmp(*header) || header->width < 1 || header->height < 1 ||
      exceedsPixelLimit(header->width, header->height)) {
    return nullptr;
  }
  const std::uint32_t dibSize = u32(file, kFileHeader);
  const std::size_t data = u32(file, 10);
  if (data >= file.size()) {
    return nullptr;
  }
  const std::size_t afterHeader = kFileHeader + dibSize;
  switch (header->compression) {
    case 1:
    case 2: {
      // The palette must end where the pixel data starts or earlier, so a header reaching past
      // that point is refused.
      if (header->bitsPerPixel != (header->compression == 1 ? 8u : 4u) || afterHeader > data) {
        return nullptr;
      }
      const std::uint32_t used = u32(file, 46);
      // A colour count of zero stands for the full palette: 256 entries for RLE8, 16 for RLE4.
      const std::uint32_t count = used != 0 ? used : (1u << header->bitsPerPixel);
      return decodeRle(file, *header, data, paletteGrey(file, afterHeader, data, count));
    }
    case 3:
    case 6: {
      // The masks follow a plain info header, or lie inside a later one.
      const std::size_t at = kFileHeader + 40;
      // Three masks of four bytes are read, red, green and blue; an alpha mask after them is
      // ignored.
      if (at + 12 > file.size()) {
        return nullptr;
      }
      return decodeBitFields(file, *header, data, {u32(file, at), u32(file, at + 4), u32(file, at + 8)});
    }
    default: return nullptr;
  }
}

}  // namespace vorn::ocr
