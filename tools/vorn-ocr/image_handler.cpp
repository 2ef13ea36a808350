/*
 * Brings decoded pictures to upright 8-bit grey and lends their pixels out as plain bytes. The
 * byte view swaps the picture's own words in place, so beginByteView and endByteView must come in
 * pairs, as withGreyBytes ensures.
 */
#include "image_handler.h"

#include <leptonica/allheaders.h>

#include "platform/images/pix.h"

namespace vorn::ocr {

void PixDeleter::operator()(Pix* pix) const { pixDestroy(&pix); }

PixPtr toGrey(Pix* decoded) {
  if (!decoded) {
    return nullptr;
  }
  // A clone shares the pixels and adds a reference, so the caller keeps its own handle. A picture
  // that is already plain 8-bit grey comes back sharing its pixels with `decoded`.
  PixPtr current(pixClone(decoded));
  if (pixGetDepth(current.get()) == 32 && pixGetSpp(current.get()) == 4) {
    PixPtr flattened(pixAlphaBlendUniform(current.get(), 0xffffff00));
    if (!flattened) {
      return nullptr;
    }
    current = std::move(flattened);
  }
  // The colour map goes before the depth test, since 8-bit pixels with a map are indexes, not grey
  // values.
  if (pixGetColormap(current.get())) {
    PixPtr plain(pixRemoveColormap(current.get(), REMOVE_CMAP_BASED_ON_SRC));
    if (!plain) {
      return nullptr;
    }
    current = std::move(plain);
  }
  if (pixGetDepth(current.get()) == 8) {
    return current;
  }
  PixPtr grey(pixConvertTo8(current.get(), 0));
  return grey;
}

// Ownership passes through release() both ways, because the two PixPtr types are distinct.
PixPtr applyOrientation(PixPtr stored, std::uint32_t orientation) {
  platform::pix::PixPtr turned = platform::pix::upright(platform::pix::PixPtr(stored.release()), orientation);
  return PixPtr(turned.release());
}

ImageHandler::ImageHandler(PixPtr upright) : image_(std::move(upright)) {}

int ImageHandler::width() const { return static_cast<int>(pixGetWidth(image_.get())); }
int ImageHandler::height() const { return static_cast<int>(pixGetHeight(image_.get())); }

// Leptonica keeps bytes in 32-bit words in big-endian order; swapping in place gives memory order.
void ImageHandler::beginByteView() const { pixEndianByteSwap(image_.get()); }
void ImageHandler::endByteView() const { pixEndianByteSwap(image_.get()); }

const std::uint8_t* ImageHandler::byteData() const {
  return reinterpret_cast<const std::uint8_t*>(pixGetData(image_.get()));
}

int ImageHandler::byteStride() const { return static_cast<int>(pixGetWpl(image_.get())) * 4; }

}  // namespace vorn::ocr
