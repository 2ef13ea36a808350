// Reading one image file: the file checks, the declared size, decoding and orientation.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "image_handler.h"

namespace vorn::ocr {

inline constexpr std::int64_t maxPixels = 100'000'000;

inline constexpr std::string_view noSuchFile = "no such file";
inline constexpr std::string_view notRegularFile = "not a regular file";
inline constexpr std::string_view notReadableImage = "not a readable image";
inline constexpr std::string_view imageTooLarge = "image too large";

struct PictureFile {
  PixPtr image;              // decoded, as stored unless `imageUpright`
  bool imageUpright = false;  // the decoder already applied the orientation (TIFF)
  std::uint32_t orientation = 1;
  std::int64_t width = 0;    // upright, as declared
  std::int64_t height = 0;
};

// A picture or the error message.
using PictureOutcome = std::variant<PictureFile, std::string>;

// Both at least 1; true when width × height is above maxPixels (no overflow for any input).
bool exceedsPixelLimit(std::int64_t width, std::int64_t height);

// Dimensions exchanged for the orientations that turn the picture by a quarter (5 to 8).
bool turnsByQuarter(std::uint32_t orientation);

// The file checks, then the bytes of the file; or the error message.
std::variant<std::vector<std::uint8_t>, std::string> readFileBytes(const std::string& path);

PictureOutcome readPicture(const std::string& path);

// The picture as 8-bit grey, turned upright; null when the conversion fails.
PixPtr uprightGrey(const PictureFile& file);

// The checks from the image source on, for bytes already read.
PictureOutcome decodePicture(std::span<const std::uint8_t> bytes);

// The EXIF orientation code stored in a JPEG, PNG, WebP or TIFF file; 1 when there is none.
std::uint32_t storedOrientation(std::span<const std::uint8_t> bytes);

}  // namespace vorn::ocr
