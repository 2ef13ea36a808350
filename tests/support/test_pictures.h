#pragma once
// Pictures made by tests: a PNG of a flat colour at a pixel size.
//
//   std::string bytes = testing::pngPicture(400, 300);

#include <leptonica/allheaders.h>

#include <cstdint>
#include <string>

namespace vorn::testing {

inline std::string pngPicture(int width, int height, std::uint8_t red = 40, std::uint8_t green = 120,
                              std::uint8_t blue = 200) {
  Pix* pix = pixCreate(width, height, 32);
  l_uint32 value = 0;
  composeRGBPixel(red, green, blue, &value);
  pixSetAllArbitrary(pix, value);
  pixSetSpp(pix, 3);
  l_uint8* data = nullptr;
  size_t size = 0;
  pixWriteMemPng(&data, &size, pix, 0);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  lept_free(data);
  pixDestroy(&pix);
  return bytes;
}

}  // namespace vorn::testing
