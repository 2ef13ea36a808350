// A decoded, upright grey picture that every analysis of one run reads.
#pragma once

#include <cstdint>
#include <memory>

struct Pix;

namespace vorn::ocr {

struct PixDeleter {
  void operator()(Pix* pix) const;
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// Flattens alpha onto white, drops colour maps and converts to 8-bit grey.
PixPtr toGrey(Pix* decoded);

// Turns a stored picture upright for an EXIF orientation code (1 to 8; others leave it as is).
PixPtr applyOrientation(PixPtr stored, std::uint32_t orientation);

class ImageHandler {
 public:
  // `upright` must be 8-bit grey.
  explicit ImageHandler(PixPtr upright);

  Pix* pix() const { return image_.get(); }
  int width() const;
  int height() const;

  // Calls `f(data, rowStride)` with the grey bytes in memory order (one byte per pixel, row by row).
  template <class F>
  void withGreyBytes(F f) const {
    beginByteView();
    struct Restore {
      const ImageHandler* self;
      ~Restore() { self->endByteView(); }
    } restore{this};
    f(byteData(), byteStride());
  }

 private:
  void beginByteView() const;
  void endByteView() const;
  const std::uint8_t* byteData() const;
  int byteStride() const;

  PixPtr image_;
};

}  // namespace vorn::ocr
