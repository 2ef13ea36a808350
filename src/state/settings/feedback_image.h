#pragma once
// FeedbackImage: the screenshots of a feedback draft as one Base64 image small enough to send.
// One screenshot goes as it is when it fits, else as ever smaller JPEGs; several are scaled to
// one width and stacked top to bottom on a dark canvas.
//
//   std::optional<std::string> b64 = FeedbackImage::combine({png1, png2});   // none: not sendable
//
// Pictures are read with Leptonica and turned upright by their EXIF orientation. Pure and
// thread-safe: the settings store runs combine() on its pool.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::state {

namespace FeedbackImage {

// Base64 characters, inclusive.
inline constexpr std::size_t sizeLimit = 1'400'000;
inline constexpr int jpegQuality = 80;
inline constexpr int stackGap = 24;
inline constexpr int stackMaxWidth = 1600;
inline constexpr int combineThumbnail = 2400;

// Called with the longer side of every JPEG attempt of encode(), and the width of every stack
// attempt of combine().
using AttemptTrace = std::function<void(int)>;

std::optional<std::string> encode(std::string_view bytes, std::size_t limit = sizeLimit, const AttemptTrace& trace = {});
std::optional<std::string> combine(const std::vector<std::string>& images, std::size_t limit = sizeLimit,
                                   const AttemptTrace& trace = {});

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// Where stack() draws pictures of these sizes at a width: each one's height and the canvas.
struct StackLayout {
  std::vector<int> heights;
  int canvasHeight = 0;
};
StackLayout stackLayout(const std::vector<Size>& sizes, int width);

// The picture's size upright, when Leptonica can read it.
std::optional<Size> readableSize(std::string_view bytes);

// Standard alphabet, padded, no line breaks.
std::string base64(std::string_view bytes);

}  // namespace FeedbackImage

}  // namespace vorn::state
