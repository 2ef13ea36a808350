/*
 * Reads the EXIF orientation from a picture's bytes and turns the decoded Leptonica image to
 * match, handing each new image to a PixPtr that destroys it.
 */
#include "platform/images/pix.h"

#include <leptonica/allheaders.h>
#include <libexif/exif-data.h>

namespace vorn::platform::pix {

void PixDeleter::operator()(Pix* p) const {
  if (p) pixDestroy(&p);
}

std::uint32_t exifOrientation(std::string_view bytes) {
  ExifData* data = exif_data_new_from_data(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<unsigned int>(bytes.size()));
  // Without EXIF data the answer is 1, which upright() passes through unchanged.
  if (!data) return 1;
  std::uint32_t orientation = 1;
  if (ExifEntry* entry = exif_data_get_entry(data, EXIF_TAG_ORIENTATION)) {
    orientation = exif_get_short(entry->data, exif_data_get_byte_order(data));
  }
  exif_data_unref(data);
  return orientation;
}

PixPtr upright(PixPtr pix, std::uint32_t orientation) {
  Pix* s = pix.get();
  if (!s) return pix;
  switch (orientation) {
    case 2: return PixPtr(pixFlipLR(nullptr, s));
    case 3: return PixPtr(pixRotateOrth(s, 2));
    case 4: return PixPtr(pixFlipTB(nullptr, s));
    case 5: {
      // One clockwise quarter turn takes the top-left corner to the top right, and the mirroring
      // brings it back: rows become columns. A failed turn gives null.
      PixPtr turned(pixRotateOrth(s, 1));
      return turned ? PixPtr(pixFlipLR(nullptr, turned.get())) : nullptr;
    }
    case 6: return PixPtr(pixRotateOrth(s, 1));
    case 7: {
      PixPtr turned(pixRotateOrth(s, 1));
      return turned ? PixPtr(pixFlipTB(nullptr, turned.get())) : nullptr;
    }
    case 8: return PixPtr(pixRotateOrth(s, 3));
    default: return pix;
  }
}

}  // namespace vorn::platform::pix
