// Small pictures made on the fly for the picture reader's tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image_handler.h"

namespace vorn::ocr::testing {

using Bytes = std::vector<std::uint8_t>;

enum class Format { png, jpeg, webp, tiff, gif, bmp };

// Black text lines (em size `pixelSize`) on a white grey picture.
PixPtr textPicture(const std::vector<std::string>& lines, int width, int height, int pixelSize = 48);
// A Code 128 bar code of `text`, `width` wide, on white with a margin.
PixPtr barcodePicture(std::string_view text, int width, int height);
// `content` pasted onto a white picture at (x, y).
PixPtr pasted(PixPtr canvas, const PixPtr& content, int x, int y);

Bytes encode(const PixPtr& pix, Format format);
// A JPEG with an EXIF block holding `orientation`.
Bytes jpegWithOrientation(const PixPtr& pix, std::uint16_t orientation);
// A TIFF with an orientation tag, written through `path`.
Bytes tiffWithOrientation(const PixPtr& pix, std::uint16_t orientation, const std::string& path);
// An animated WebP of grey frames of one size, 100 ms each.
Bytes animatedWebp(const std::vector<const Pix*>& frames);
// A PNG whose header declares the size and holds no decodable pixels.
Bytes pngHeaderOnly(std::uint32_t width, std::uint32_t height);
// A JPEG of `pix` whose frame header declares another size.
Bytes jpegDeclaring(const PixPtr& pix, std::uint16_t width, std::uint16_t height);
// An uncompressed 8-bit grey TIFF whose first directory declares the size, with one strip of
// `pixels` bytes.
Bytes tiffDeclaring(std::uint32_t width, std::uint32_t height, std::uint32_t pixels);

// Windows bitmaps, built byte by byte. `rows` are bottom-up as stored.
struct Bitmap {
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: top-down
  std::uint16_t bitsPerPixel = 8;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  std::vector<std::uint32_t> masks;    // after the info header (bit fields)
  Bytes data;
};
Bytes bitmap(const Bitmap& b);
// An 8-bit grey picture as a run-length encoded (RLE8) bitmap with a grey palette.
Bytes rle8Bitmap(const PixPtr& grey);

void writeFile(const std::string& path, const Bytes& bytes);

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

}  // namespace vorn::ocr::testing
