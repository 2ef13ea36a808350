// Reading one image file: the file checks, the declared size, decoding and orientation.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "image_handler.h"
#include "picture_bytes.h"

namespace vorn::ocr {

inline constexpr std::int64_t maxPixels = 100'000'000;
// The largest file that can hold a picture of maxPixels: eight bytes a pixel (16-bit RGBA, the
// widest samples the decoders read) and room for metadata. A larger file is refused unread.
inline constexpr std::uint64_t maxFileBytes = std::uint64_t{maxPixels} * 8 + (std::uint64_t{64} << 20);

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

// An image file opened for reading, closed with the object.
class OpenedPicture {
 public:
  OpenedPicture(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  OpenedPicture(OpenedPicture&& other) noexcept : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}
  OpenedPicture& operator=(OpenedPicture&&) = delete;
  ~OpenedPicture();
  PictureBytes bytes() const { return PictureBytes::file(fd_, size_); }
  std::uint64_t size() const { return size_; }
  // The descriptor, no longer closed by this object.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
  std::uint64_t size_;
};

// The file checks (it exists, is a regular file, and is no larger than maxFileBytes), with the
// file opened; or the error message. Nothing of the file is read yet.
std::variant<OpenedPicture, std::string> openPictureFile(const std::string& path);

PictureOutcome readPicture(const std::string& path);

// The picture as 8-bit grey, turned upright; null when the conversion fails.
PixPtr uprightGrey(const PictureFile& file);

// The checks from the image source on: the format, the size its header declares (before any
// pixel is decoded), then decoding, streamed from a file where the decoder can.
PictureOutcome decodePicture(const PictureBytes& bytes);
PictureOutcome decodePicture(std::span<const std::uint8_t> bytes);

// The EXIF orientation code stored in a JPEG, PNG, WebP or TIFF file; 1 when there is none.
std::uint32_t storedOrientation(const PictureBytes& bytes);
std::uint32_t storedOrientation(std::span<const std::uint8_t> bytes);

}  // namespace vorn::ocr
