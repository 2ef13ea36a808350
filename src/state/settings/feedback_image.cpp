/*
 * Turns picture bytes into Base64 text within a character limit by retrying at smaller sizes until
 * the text fits. encode() first tries the original bytes, then decodes once and writes JPEGs of
 * shrinking thumbnails. combine() decodes each picture to a thumbnail, and stack() draws them all
 * at one width, placed by stackLayout(), before the same JPEG and Base64 steps. Nothing is kept
 * between calls, and failures come back as a null picture or an empty optional.
 */
#include "state/settings/feedback_image.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/images/pix.h"

namespace vorn::state::FeedbackImage {

namespace {

using platform::pix::exifOrientation;
using platform::pix::PixPtr;
using platform::pix::upright;

// The canvas colour: gray 0.12.
constexpr l_uint32 kCanvasGray = 31;

// The first picture of the bytes, upright, in 32-bit colour.
PixPtr decode(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  PixPtr pix(pixReadMem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size()));
  if (!pix) return nullptr;
  // The orientation comes from the encoded bytes, and is applied here so that later width and
  // height comparisons see the picture as it is viewed.
  pix = upright(std::move(pix), exifOrientation(bytes));
  if (!pix) return nullptr;
  // One depth for every picture lets stack() copy them straight onto its 32-bit canvas. Three
  // samples per pixel leaves any alpha out.
  PixPtr color(pixConvertTo32(pix.get()));
  if (color) pixSetSpp(color.get(), 3);
  return color;
}

PixPtr scaledTo(Pix* pix, int width, int height) {
  // A copy even when nothing changes, so the caller owns the result separately from the source
  // either way.
  if (pixGetWidth(pix) == width && pixGetHeight(pix) == height) return PixPtr(pixCopy(nullptr, pix));
  PixPtr scaled(pixScaleToSize(pix, width, height));
  if (scaled) pixSetSpp(scaled.get(), 3);
  return scaled;
}

// At most maxSide pixels on the longer side; never enlarged.
PixPtr thumbnail(Pix* pix, int maxSide) {
  const int width = pixGetWidth(pix);
  const int height = pixGetHeight(pix);
  const int longest = std::max(width, height);
  if (longest <= maxSide) return PixPtr(pixCopy(nullptr, pix));
  // 3000x2000 with maxSide 1500 gives a factor of 0.5 and 1500x1000. A very thin picture would
  // round to 0 on its short side, so 1 is the floor.
  const double factor = static_cast<double>(maxSide) / longest;
  const int w = std::max(1, static_cast<int>(width * factor + 0.5));
  const int h = std::max(1, static_cast<int>(height * factor + 0.5));
  return scaledTo(pix, std::min(w, maxSide), std::min(h, maxSide));
}

std::optional<std::string> jpeg(Pix* pix) {
  l_uint8* data = nullptr;
  size_t size = 0;
  // Leptonica allocates the buffer, so lept_free must release it on both paths; the bytes are
  // copied into the string first.
  if (pixWriteMemJpeg(&data, &size, pix, jpegQuality, 0) != 0 || !data) {
    if (data) lept_free(data);
    return std::nullopt;
  }
  std::string bytes(reinterpret_cast<const char*>(data), size);
  lept_free(data);
  return bytes;
}

PixPtr stack(const std::vector<PixPtr>& images, int width) {
  std::vector<Size> sizes;
  sizes.reserve(images.size());
  for (const auto& image : images) sizes.push_back({pixGetWidth(image.get()), pixGetHeight(image.get())});
  const StackLayout layout = stackLayout(sizes, width);
  PixPtr canvas(pixCreate(width, layout.canvasHeight, 32));
  if (!canvas) return nullptr;
  pixSetSpp(canvas.get(), 3);
  l_uint32 gray = 0;
  composeRGBPixel(kCanvasGray, kCanvasGray, kCanvasGray, &gray);
  pixSetAllArbitrary(canvas.get(), gray);
  int top = 0;
  for (std::size_t i = 0; i < images.size(); ++i) {
    PixPtr scaled = scaledTo(images[i].get(), width, layout.heights[i]);
    if (!scaled) return nullptr;
    pixRasterop(canvas.get(), 0, top, width, layout.heights[i], PIX_SRC, scaled.get(), 0, 0);
    // The gap is left in the canvas colour. After the last picture `top` runs past the canvas, but
    // nothing more is drawn.
    top += layout.heights[i] + stackGap;
  }
  return canvas;
}

}  // namespace

std::string base64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Each byte goes through uint8_t because a signed char of 0x80 or more would set the bits
    // above its own.
    const std::uint32_t n = (std::uint32_t(std::uint8_t(bytes[i])) << 16) | (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) |
                            std::uint8_t(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // One byte left gives two letters and "==", two give three letters and "=": "M" becomes "TQ==",
  // "Ma" becomes "TWE=".
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    std::uint32_t n = std::uint32_t(std::uint8_t(bytes[i])) << 16;
    if (rest == 2) n |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

StackLayout stackLayout(const std::vector<Size>& sizes, int width) {
  StackLayout layout;
  for (const Size& size : sizes) {
    const long long own = std::max(1, size.width);
    // At width 800, pictures of 800x600 and 400x1000 get heights 600 and 2000, and the canvas is
    // 600 + 2000 + 24 = 2624 high. The product is taken in 64 bits, and a height never falls below
    // 1.
    const int height = static_cast<int>(std::max<long long>(1, static_cast<long long>(size.height) * width / own));
    layout.heights.push_back(height);
    layout.canvasHeight += height;
  }
  if (!sizes.empty()) layout.canvasHeight += stackGap * static_cast<int>(sizes.size() - 1);
  return layout;
}

std::optional<Size> readableSize(std::string_view bytes) {
  // Reads just the header, so encode() can check a picture without decoding its pixels.
  if (bytes.empty()) return std::nullopt;
  l_int32 format = 0, width = 0, height = 0, bps = 0, spp = 0, colormap = 0;
  if (pixReadHeaderMem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size(), &format, &width, &height, &bps,
                       &spp, &colormap) != 0 ||
      width < 1 || height < 1) {
    return std::nullopt;
  }
  // Orientations 5 to 8 include a quarter turn: 4000x3000 stored with orientation 6 is 3000x4000
  // upright.
  if (exifOrientation(bytes) >= 5) std::swap(width, height);
  return Size{width, height};
}

std::optional<std::string> encode(std::string_view bytes, std::size_t limit, const AttemptTrace& trace) {
  // Base64 grows 3 bytes into 4 characters: no need to encode what cannot fit.
  if ((bytes.size() + 2) / 3 * 4 <= limit && readableSize(bytes)) return base64(bytes);
  PixPtr pix = decode(bytes);
  if (!pix) return std::nullopt;
  // Starts at half the longer side: 4000 tries 2000, 1000, 500 and 250, while 400 tries 200 and
  // 100 and gives up at 50.
  int side = std::max(pixGetWidth(pix.get()), pixGetHeight(pix.get())) / 2;
  for (int attempt = 0; attempt < 4; ++attempt, side /= 2) {
    if (side < 65) return std::nullopt;
    if (trace) trace(side);
    PixPtr small = thumbnail(pix.get(), side);
    // A failed thumbnail or JPEG only costs this attempt; the loop goes on at half the side.
    if (!small) continue;
    auto written = jpeg(small.get());
    if (!written) continue;
    auto text = base64(*written);
    if (text.size() <= limit) return text;
  }
  return std::nullopt;
}

std::optional<std::string> combine(const std::vector<std::string>& images, std::size_t limit, const AttemptTrace& trace) {
  if (images.empty()) return std::nullopt;
  if (images.size() == 1) return encode(images.front(), limit, trace);
  std::vector<PixPtr> thumbs;
  thumbs.reserve(images.size());
  int width = 0;
  for (const auto& image : images) {
    PixPtr pix = decode(image);
    // One unreadable picture fails the whole set, so a result never lacks a screenshot.
    if (!pix) return std::nullopt;
    PixPtr thumb = thumbnail(pix.get(), combineThumbnail);
    if (!thumb) return std::nullopt;
    width = std::max(width, pixGetWidth(thumb.get()));
    thumbs.push_back(std::move(thumb));
  }
  // The widest thumbnail sets the width, up to 1600, and stack() enlarges narrower ones to it.
  width = std::min(width, stackMaxWidth);
  // From 1600 the widths are 1600, 1200, 900, 675 and 506. Each attempt scales the thumbnails
  // again, not the previous canvas, so losses do not add up.
  for (int attempt = 0; attempt < 5; ++attempt, width = width * 3 / 4) {
    if (width < 1) return std::nullopt;
    if (trace) trace(width);
    PixPtr canvas = stack(thumbs, width);
    if (!canvas) return std::nullopt;
    auto written = jpeg(canvas.get());
    if (!written) return std::nullopt;
    auto text = base64(*written);
    if (text.size() <= limit) return text;
  }
  return std::nullopt;
}

}  // namespace vorn::state::FeedbackImage
