#include "picture_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include "picture_factory.h"
#include "self_test.h"

namespace vorn::ocr {
namespace {

using testing::Bytes;
using testing::Format;

struct LimitCase {
  std::int64_t width;
  std::int64_t height;
  bool exceeds;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class PixelLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PixelLimitTest, ComparesWithoutOverflow) {
  EXPECT_EQ(exceedsPixelLimit(GetParam().width, GetParam().height), GetParam().exceeds);
}

constexpr auto big = std::numeric_limits<std::int64_t>::max();
INSTANTIATE_TEST_SUITE_P(Cases, PixelLimitTest,
                         ::testing::Values(LimitCase{10000, 10000, false}, LimitCase{10001, 10000, true},
                                           LimitCase{10000, 10001, true}, LimitCase{1, 100000000, false},
                                           LimitCase{100000001, 1, true}, LimitCase{4294967296, 4294967296, true},
                                           LimitCase{big, big, true}, LimitCase{big, 1, true}));

PixPtr sample(int width, int height) {
  // Left half black, right half white: survives every format and shows turns and flips.
  PixPtr pix = blankPicture(width, height);
  pixRasterop(pix.get(), 0, 0, width / 2, height, PIX_CLR, nullptr, 0, 0);
  return pix;
}

PictureFile decoded(const Bytes& bytes) {
  auto outcome = decodePicture(bytes);
  if (auto* error = std::get_if<std::string>(&outcome)) {
    ADD_FAILURE() << *error;
    return {};
  }
  return std::move(std::get<PictureFile>(outcome));
}

std::string errorOf(const Bytes& bytes) {
  const auto outcome = decodePicture(bytes);
  const auto* error = std::get_if<std::string>(&outcome);
  return error ? *error : "decoded";
}

class FormatTest : public ::testing::TestWithParam<Format> {};

TEST_P(FormatTest, DecodesTheDeclaredSize) {
  const auto file = decoded(encode(sample(64, 40), GetParam()));
  ASSERT_TRUE(file.image);
  EXPECT_EQ(file.width, 64);
  EXPECT_EQ(file.height, 40);
  EXPECT_EQ(file.orientation, 1u);
  const PixPtr grey = toGrey(file.image.get());
  l_uint32 left = 0;
  l_uint32 right = 0;
  pixGetPixel(grey.get(), 5, 20, &left);
  pixGetPixel(grey.get(), 60, 20, &right);
  EXPECT_LT(left, 60u);
  EXPECT_GT(right, 200u);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTest,
                         ::testing::Values(Format::png, Format::jpeg, Format::webp, Format::tiff, Format::gif,
                                           Format::bmp));

TEST(DecodePicture, ReadsOrientationFromTiffTags) {
  const testing::TempFolder folder;
  const auto file = decoded(testing::tiffWithOrientation(sample(30, 10), 6, folder.file("turned.tif")));
  EXPECT_EQ(file.orientation, 6u);
  EXPECT_EQ(file.width, 10);
  EXPECT_EQ(file.height, 30);
  // Turned once, whichever step turns it.
  const PixPtr upright = uprightGrey(file);
  ASSERT_TRUE(upright);
  EXPECT_EQ(pixGetWidth(upright.get()), 10);
  EXPECT_EQ(pixGetHeight(upright.get()), 30);
  l_uint32 top = 0;
  l_uint32 bottom = 0;
  pixGetPixel(upright.get(), 5, 2, &top);  // the stored left half (black) ends up on top
  pixGetPixel(upright.get(), 5, 27, &bottom);
  EXPECT_LT(top, 60u);
  EXPECT_GT(bottom, 200u);
}

TEST(DecodePicture, AnimatedWebpGivesItsFirstFrame) {
  const PixPtr first = sample(40, 20);
  const PixPtr second = blankPicture(40, 20);
  const Bytes webp = testing::animatedWebp({first.get(), second.get()});
  ASSERT_NE(std::search(webp.begin(), webp.end(), std::begin("ANMF"), std::end("ANMF") - 1), webp.end());
  const auto file = decoded(webp);
  ASSERT_TRUE(file.image);
  EXPECT_EQ(file.width, 40);
  EXPECT_EQ(file.height, 20);
  l_uint32 left = 255;
  pixGetPixel(file.image.get(), 5, 10, &left);
  EXPECT_LT(left, 60u);
}

TEST(DecodePicture, QuarterTurnOrientationsExchangeTheSize) {
  for (std::uint16_t orientation = 1; orientation <= 9; ++orientation) {
    const auto file = decoded(testing::jpegWithOrientation(sample(48, 24), orientation));
    EXPECT_EQ(file.orientation, orientation);
    const PixPtr upright = uprightGrey(file);
    ASSERT_TRUE(upright);
    const bool turned = orientation >= 5 && orientation <= 8;
    EXPECT_EQ(file.width, turned ? 24 : 48) << orientation;
    EXPECT_EQ(file.height, turned ? 48 : 24) << orientation;
    EXPECT_EQ(pixGetWidth(upright.get()), file.width) << orientation;
    EXPECT_EQ(pixGetHeight(upright.get()), file.height) << orientation;
  }
}

TEST(DecodePicture, ReadsOrientationFromPngExifChunk) {
  Bytes png = encode(sample(16, 8), Format::png);
  const Bytes tiff = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0};
  Bytes chunk = {0, 0, 0, static_cast<std::uint8_t>(tiff.size()), 'e', 'X', 'I', 'f'};
  chunk.insert(chunk.end(), tiff.begin(), tiff.end());
  chunk.insert(chunk.end(), {0, 0, 0, 0});  // CRC, not checked
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // after the signature and IHDR
  const auto file = decoded(png);
  EXPECT_EQ(file.orientation, 8u);
  EXPECT_EQ(file.width, 8);
  EXPECT_EQ(file.height, 16);
}

struct BadCase {
  const char* name;
  Bytes bytes;
  std::string error;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

Bytes truncatedPng() {
  Bytes png = encode(testing::textPicture({"Truncated"}, 300, 80), Format::png);
  png.resize(png.size() / 2);
  return png;
}

Bytes gifHeader(std::uint16_t screenWidth, std::uint16_t screenHeight, std::uint16_t frameWidth,
                std::uint16_t frameHeight) {
  const auto lo = [](std::uint16_t v) { return static_cast<std::uint8_t>(v & 0xFF); };
  const auto hi = [](std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); };
  return {'G', 'I', 'F', '8', '9', 'a', lo(screenWidth), hi(screenWidth), lo(screenHeight), hi(screenHeight),
          0x80, 0, 0, 0, 0, 0, 255, 255, 255,
          0x2C, 0, 0, 0, 0, lo(frameWidth), hi(frameWidth), lo(frameHeight), hi(frameHeight), 0,
          2, 2, 0x4C, 0x01, 0, 0x3B};
}

class BadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInputTest, IsRefused) { EXPECT_EQ(errorOf(GetParam().bytes), GetParam().error); }

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(BadCase{"Empty", {}, "not a readable image"},
                      BadCase{"Text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n', 'x'},
                              "not a readable image"},
                      BadCase{"TruncatedPng", truncatedPng(), "not a readable image"},
                      BadCase{"PngHeaderOnly", testing::pngHeaderOnly(64, 64), "not a readable image"},
                      BadCase{"PngZeroWidth", testing::pngHeaderOnly(0, 64), "not a readable image"},
                      BadCase{"PngOverLimit", testing::pngHeaderOnly(10001, 10000), "image too large"},
                      BadCase{"PngHugeBothWays", testing::pngHeaderOnly(0x7FFFFFFF, 0x7FFFFFFF), "image too large"},
                      BadCase{"GifScreenOverLimit", gifHeader(20000, 20000, 1, 1), "image too large"},
                      BadCase{"GifFrameOverLimit", gifHeader(10, 10, 60000, 60000), "image too large"},
                      BadCase{"GifWithoutPixels", gifHeader(10, 10, 10, 10), "not a readable image"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(DecodePicture, GifFrameIsPlacedOnTheScreen) {
  // A 2 × 1 screen with a one-pixel black frame at (1, 0); the rest of the screen is blank.
  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
                     0x2C, 1, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
  const auto file = decoded(gif);
  ASSERT_TRUE(file.image);
  EXPECT_EQ(file.width, 2);
  EXPECT_EQ(file.height, 1);
  l_uint32 blank = 0;
  l_uint32 frame = 1;
  pixGetPixel(file.image.get(), 0, 0, &blank);
  pixGetPixel(file.image.get(), 1, 0, &frame);
  EXPECT_EQ(blank, 255u);
  EXPECT_EQ(frame, 0u);
}

struct Turn {
  std::uint32_t orientation;
  int width;
  int height;
  std::vector<int> pixels;  // row by row, top first
};
void PrintTo(const Turn& c, std::ostream* os) { *os << "orientation " << c.orientation; }

class OrientationTest : public ::testing::TestWithParam<Turn> {};

TEST_P(OrientationTest, TurnsUpright) {
  // Stored 3 × 2: 0 1 2 / 3 4 5.
  PixPtr stored(pixCreate(3, 2, 8));
  for (int i = 0; i < 6; ++i) {
    pixSetPixel(stored.get(), i % 3, i / 3, static_cast<l_uint32>(i));
  }
  const PixPtr upright = applyOrientation(std::move(stored), GetParam().orientation);
  ASSERT_TRUE(upright);
  ASSERT_EQ(pixGetWidth(upright.get()), GetParam().width);
  ASSERT_EQ(pixGetHeight(upright.get()), GetParam().height);
  std::vector<int> pixels;
  for (int y = 0; y < GetParam().height; ++y) {
    for (int x = 0; x < GetParam().width; ++x) {
      l_uint32 v = 0;
      pixGetPixel(upright.get(), x, y, &v);
      pixels.push_back(static_cast<int>(v));
    }
  }
  EXPECT_EQ(pixels, GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Orientations, OrientationTest,
                         ::testing::Values(Turn{1, 3, 2, {0, 1, 2, 3, 4, 5}}, Turn{2, 3, 2, {2, 1, 0, 5, 4, 3}},
                                           Turn{3, 3, 2, {5, 4, 3, 2, 1, 0}}, Turn{4, 3, 2, {3, 4, 5, 0, 1, 2}},
                                           Turn{5, 2, 3, {0, 3, 1, 4, 2, 5}}, Turn{6, 2, 3, {3, 0, 4, 1, 5, 2}},
                                           Turn{7, 2, 3, {5, 2, 4, 1, 3, 0}}, Turn{8, 2, 3, {2, 5, 1, 4, 0, 3}},
                                           Turn{0, 3, 2, {0, 1, 2, 3, 4, 5}}, Turn{9, 3, 2, {0, 1, 2, 3, 4, 5}}));

}  // namespace
}  // namespace vorn::ocr
