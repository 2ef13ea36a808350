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
