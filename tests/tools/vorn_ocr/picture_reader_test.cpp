/*
 * Runs the picture reader over small pictures built in memory and checks what it decodes, what it
 * refuses and with which error text. Bytes from the picture factory go through two helpers:
 * `decoded` for input that must be read and `errorOf` for input that must be refused. Results are
 * compared by size, orientation and chosen pixels, after `toGrey` or `uprightGrey` where depth or
 * turning could differ. Cases that need a real file write it into a temporary folder that lives as
 * long as the test.
 */
#include "picture_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include "picture_factory.h"
#include "self_test.h"

namespace vorn::ocr {
namespace {

using testing::Bytes;
using testing::Format;

// One size and whether it is over the limit. The sides are 64-bit, so a case can go beyond what 32
// bits hold.
struct LimitCase {
  std::int64_t width;
  std::int64_t height;
  bool exceeds;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class PixelLimitTest : public ::testing::TestWithParam<LimitCase> {};

// The check cannot simply multiply the sides: 4294967296 × 4294967296 is 2^64, which wraps to 0 in
// 64 bits and would pass as a tiny picture.
TEST_P(PixelLimitTest, ComparesWithoutOverflow) {
  EXPECT_EQ(exceedsPixelLimit(GetParam().width, GetParam().height), GetParam().exceeds);
}

constexpr auto big = std::numeric_limits<std::int64_t>::max();
// The limit is 100,000,000 pixels and is itself allowed: 10000 × 10000 and 1 × 100000000 pass,
// while 10001 × 10000, at 100,010,000, is refused. The shape does not matter, so a strip one pixel
// wide is judged like a square.
INSTANTIATE_TEST_SUITE_P(Cases, PixelLimitTest,
                         ::testing::Values(LimitCase{10000, 10000, false}, LimitCase{10001, 10000, true},
                                           LimitCase{10000, 10001, true}, LimitCase{1, 100000000, false},
                                           LimitCase{100000001, 1, true}, LimitCase{4294967296, 4294967296, true},
                                           LimitCase{big, big, true}, LimitCase{big, 1, true}));

PixPtr sample(int width, int height) {
  // Left half black, right half white: survives every format and shows turns and flips.
  PixPtr pix = blankPicture(width, height);
  // `PIX_CLR` sets bits to 0, which is black in a grey picture, and needs no source, hence the
  // null. With an odd width the middle column stays white, as `width / 2` rounds down.
  pixRasterop(pix.get(), 0, 0, width / 2, height, PIX_CLR, nullptr, 0, 0);
  return pix;
}

// A refusal is reported as a test failure but does not stop the test. The caller then gets an
// empty `PictureFile`, so check `image` before reading pixels from it.
PictureFile decoded(const Bytes& bytes) {
  auto outcome = decodePicture(bytes);
  if (auto* error = std::get_if<std::string>(&outcome)) {
    ADD_FAILURE() << *error;
    return {};
  }
  return std::move(std::get<PictureFile>(outcome));
}

// Gives "decoded" when the bytes were accepted, so an input that should have been refused fails
// the comparison with a readable word.
std::string errorOf(const Bytes& bytes) {
  const auto outcome = decodePicture(bytes);
  const auto* error = std::get_if<std::string>(&outcome);
  return error ? *error : "decoded";
}

class FormatTest : public ::testing::TestWithParam<Format> {};

// Bounds of 60 and 200 instead of 0 and 255 leave room for lossy formats such as JPEG. The points
// at x 5 and x 60 lie well away from the edge at x 32, where compression smears.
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

TEST_P(FormatTest, ReadsTheSameFromAFile) {
  const testing::TempFolder folder;
  // The name has no extension, so the format has to be found from the bytes.
  const std::string path = folder.file("picture");
  const Bytes bytes = encode(sample(64, 40), GetParam());
  testing::writeFile(path, bytes);
  auto outcome = readPicture(path);
  // The error text is fetched only if the assertion fails; on a picture `std::get<std::string>`
  // would throw.
  ASSERT_TRUE(std::holds_alternative<PictureFile>(outcome)) << std::get<std::string>(outcome);
  const auto& file = std::get<PictureFile>(outcome);
  const auto inMemory = decoded(bytes);
  EXPECT_EQ(file.width, inMemory.width);
  EXPECT_EQ(file.height, inMemory.height);
  l_int32 same = 0;
  // `pixEqual` returns 0 when it could compare and puts the answer in `same`, so both are checked.
  // The grey copies are temporaries that live until the call is over.
  ASSERT_EQ(pixEqual(toGrey(file.image.get()).get(), toGrey(inMemory.image.get()).get(), &same), 0);
  EXPECT_TRUE(same);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTest,
                         ::testing::Values(Format::png, Format::jpeg, Format::webp, Format::tiff, Format::gif,
                                           Format::bmp));

// Orientation 6 asks for a quarter turn clockwise, so the stored 30 × 10 is reported as 10 × 30.
// Size and both ends are checked because a second turn would bring back 30 × 10, and a turn the
// other way would put black at the bottom.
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

// The frames differ in the left half, black in the first and white in the second, so a dark pixel
// at (5, 10) shows that the first one was read.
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

// Orientations 5 to 8 include a quarter turn, so 48 × 24 becomes 24 × 48, while 1 to 4 keep the
// size. 9 is outside the defined values: it is still reported as read but turns nothing. `width`
// and `height` give the size after turning, which the upright picture must match.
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
  // A PNG chunk length is four bytes, highest first. Writing the size into the last one works for
  // blocks under 256 bytes; this one has 26.
  Bytes chunk = {0, 0, 0, static_cast<std::uint8_t>(tiff.size()), 'e', 'X', 'I', 'f'};
  chunk.insert(chunk.end(), tiff.begin(), tiff.end());
  chunk.insert(chunk.end(), {0, 0, 0, 0});  // CRC, not checked
  // The signature takes 8 bytes and IHDR 25 (length 4, type 4, data 13, CRC 4), so offset 33 is
  // the first place where another chunk may stand.
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // after the signature and IHDR
  const auto file = decoded(png);
  EXPECT_EQ(file.orientation, 8u);
  EXPECT_EQ(file.width, 8);
  EXPECT_EQ(file.height, 16);
}

struct BadCase {
  // Becomes part of the test's name, so it must be unique in the suite and made of letters, digits
  // or underscores.
  const char* name;
  Bytes bytes;
  std::string error;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// The declared size at the front survives the cut and is within the limit, so the refusal has to
// come from decoding.
Bytes truncatedPng() {
  Bytes png = encode(testing::textPicture({"Truncated"}, 300, 80), Format::png);
  png.resize(png.size() / 2);
  return png;
}

// Screen and frame sizes are set separately because either can be over the limit: a 10 × 10 screen
// may declare a 60000 × 60000 frame. The pixel data stays the same few bytes whatever the sizes
// say.
Bytes gifHeader(std::uint16_t screenWidth, std::uint16_t screenHeight, std::uint16_t frameWidth,
                std::uint16_t frameHeight) {
  // GIF stores sizes low byte first: 20000 is 0x4E20, so 0x20 is written before 0x4E.
  const auto lo = [](std::uint16_t v) { return static_cast<std::uint8_t>(v & 0xFF); };
  const auto hi = [](std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); };
  return {'G', 'I', 'F', '8', '9', 'a', lo(screenWidth), hi(screenWidth), lo(screenHeight), hi(screenHeight),
          0x80, 0, 0, 0, 0, 0, 255, 255, 255,
          0x2C, 0, 0, 0, 0, lo(frameWidth), hi(frameWidth), lo(frameHeight), hi(frameHeight), 0,
          2, 2, 0x4C, 0x01, 0, 0x3B};
}

// Carries 16 bytes of pixels whatever the size, where 10000 × 10000 at 24 bits would need
// 300,000,000. A size within the limit therefore fails later, as unreadable.
Bytes bitmapHeader(std::int32_t width, std::int32_t height) {
  return testing::bitmap({.width = width, .height = height, .bitsPerPixel = 24, .compression = 0, .palette = {}, .masks = {}, .data = Bytes(16, 0)});
}

// The header is plain text, so a case can hold a comment line or a number with more digits than 64
// bits can take. The 64 zero bytes take the place of pixels.
Bytes pnm(std::string_view header) {
  Bytes bytes(header.begin(), header.end());
  bytes.insert(bytes.end(), 64, 0);
  return bytes;
}

class BadInputTest : public ::testing::TestWithParam<BadCase> {};

// The whole text is compared, so a refusal for the wrong reason fails too.
TEST_P(BadInputTest, IsRefused) { EXPECT_EQ(errorOf(GetParam().bytes), GetParam().error); }

// The error text shows which step refused. Sizes over the limit must be reported as too large
// although these files hold hardly any pixels, so the size has to be judged before decoding. 10000
// × 10000 is within the limit, and there the same lack of pixels ends as unreadable. A zero width
// is unreadable as well. For a top-down bitmap the magnitude of the height counts: 20000 × -20000
// is too large.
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
                      BadCase{"GifWithoutPixels", gifHeader(10, 10, 10, 10), "not a readable image"},
                      // Every format's declared size is read before anything is decoded.
                      BadCase{"BmpOverLimit", bitmapHeader(20000, 20000), "image too large"},
                      BadCase{"TopDownBmpOverLimit", bitmapHeader(20000, -20000), "image too large"},
                      BadCase{"BmpAtLimitWithoutPixels", bitmapHeader(10000, 10000), "not a readable image"},
                      BadCase{"BmpZeroWidth", bitmapHeader(0, 10), "not a readable image"},
                      BadCase{"JpegOverLimit", testing::jpegDeclaring(sample(16, 16), 20000, 20000), "image too large"},
                      BadCase{"JpegLargestDeclarable", testing::jpegDeclaring(sample(16, 16), 65535, 65535),
                              "image too large"},
                      BadCase{"PnmOverLimit", pnm("P5\n20000 20000\n255\n"), "image too large"},
                      BadCase{"PnmFarOverLimit", pnm("P5\n# made\n2000000 2000000\n255\n"), "image too large"},
                      BadCase{"PnmDigitsBeyondAnyCount", pnm("P6 99999999999999999999999 2 255\n"), "image too large"},
                      BadCase{"PamOverLimit", pnm("P7\nWIDTH 20000\nHEIGHT 20000\nDEPTH 1\nMAXVAL 255\nENDHDR\n"),
                              "image too large"},
                      BadCase{"TiffOverLimit", testing::tiffDeclaring(20000, 20000, 64), "image too large"},
                      BadCase{"TiffAtLimitWithoutPixels", testing::tiffDeclaring(10000, 10000, 64),
                              "not a readable image"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(DecodePicture, GifFrameIsPlacedOnTheScreen) {
  // A 2 × 1 screen with a one-pixel black frame at (1, 0); the rest of the screen is blank.
  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
                     0x2C, 1, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
  const auto file = decoded(gif);
  ASSERT_TRUE(file.image);
  // The size has to be that of the screen, not of the 1 × 1 frame.
  EXPECT_EQ(file.width, 2);
  EXPECT_EQ(file.height, 1);
  // Each starts at a value other than the expected one, so an untouched variable cannot pass.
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
  // Value i lands in column i % 3 and row i / 3, so 4 goes to (1, 1). With six different values,
  // every turn or flip gives an order of its own.
  for (int i = 0; i < 6; ++i) {
    pixSetPixel(stored.get(), i % 3, i / 3, static_cast<l_uint32>(i));
  }
  // The picture is handed over here, so `stored` must not be used afterwards.
  const PixPtr upright = applyOrientation(std::move(stored), GetParam().orientation);
  ASSERT_TRUE(upright);
  // The size is asserted first, so that the loops below stay inside the picture.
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

// Take orientation 6: turned clockwise, the left column 0, 3 becomes the top row read from right
// to left, which gives 3 0 / 4 1 / 5 2. Orientations 5 and 7 combine a quarter turn with a flip. 0
// and 9 are not defined and leave the picture as stored.
INSTANTIATE_TEST_SUITE_P(Orientations, OrientationTest,
                         ::testing::Values(Turn{1, 3, 2, {0, 1, 2, 3, 4, 5}}, Turn{2, 3, 2, {2, 1, 0, 5, 4, 3}},
                                           Turn{3, 3, 2, {5, 4, 3, 2, 1, 0}}, Turn{4, 3, 2, {3, 4, 5, 0, 1, 2}},
                                           Turn{5, 2, 3, {0, 3, 1, 4, 2, 5}}, Turn{6, 2, 3, {3, 0, 4, 1, 5, 2}},
                                           Turn{7, 2, 3, {5, 2, 4, 1, 3, 0}}, Turn{8, 2, 3, {2, 5, 1, 4, 0, 3}},
                                           Turn{0, 3, 2, {0, 1, 2, 3, 4, 5}}, Turn{9, 3, 2, {0, 1, 2, 3, 4, 5}}));

// 4 × 2 pictures, black on the left half and white on the right, in every compressed kind.
struct BitmapCase {
  const char* name;
  // The cases fill this by position: width, height, bits per pixel, compression, palette, masks,
  // data.
  testing::Bitmap bitmap;
};
void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.name; }

// Entry 0 is black and entry 1 white, so the run bytes 2 0 2 1 mean two black pixels and then two
// white ones.
const std::vector<std::uint32_t> blackWhite = {0x000000, 0xFFFFFF};
// Joins the rows, which bring their own row ends, and adds the end mark 0 1. Without the mark the
// data just stops after the last pixel, and that has to decode as well.
Bytes rows(std::initializer_list<Bytes> perRow, bool endOfBitmap = true) {
  Bytes out;
  for (const auto& row : perRow) {
    out.insert(out.end(), row.begin(), row.end());
  }
  if (endOfBitmap) {
    out.insert(out.end(), {0, 1});
  }
  return out;
}

Bytes bitFieldRows(int bytesPerPixel) {
  Bytes out;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Bytes of all zeros or all ones clear or set every bit a mask can pick, so the same rows
      // serve different masks. A row is 8 or 16 bytes long, already a multiple of 4, and needs no
      // padding.
      out.insert(out.end(), static_cast<std::size_t>(bytesPerPixel), x < 2 ? 0x00 : 0xFF);
    }
  }
  return out;
}

class CompressedBitmapTest : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(CompressedBitmapTest, Decodes) {
  const auto file = decoded(testing::bitmap(GetParam().bitmap));
  ASSERT_TRUE(file.image);
  EXPECT_EQ(file.width, 4);
  // This also holds for a stored height of -2, where the sign only tells the row order.
  EXPECT_EQ(file.height, 2);
  const PixPtr grey = toGrey(file.image.get());
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      l_uint32 v = 0;
      pixGetPixel(grey.get(), x, y, &v);
      // The values are exact, as none of these kinds is lossy. A full 5-bit channel must be
      // stretched to 255: shifting 31 left by 3 would give 248 and fail.
      EXPECT_EQ(v, x < 2 ? 0u : 255u) << x << ", " << y;
    }
  }
}

// Compression 1 is RLE8, 2 is RLE4 and 3 is bit fields. In a run the first byte counts pixels and
// the second names the entry; in RLE4 that byte holds two entries, so 0x11 is entry 1 twice. 0 0
// ends a row. 0 4 announces four pixels written out singly, which take four bytes in RLE8 and two
// in RLE4.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CompressedBitmapTest,
    ::testing::Values(
        BitmapCase{"Rle8Runs", {4, 2, 8, 1, blackWhite, {}, rows({{2, 0, 2, 1, 0, 0}, {2, 0, 2, 1, 0, 0}})}},
        BitmapCase{"Rle8Absolute", {4, 2, 8, 1, blackWhite, {}, rows({{0, 4, 0, 0, 1, 1, 0, 0}, {2, 0, 2, 1}})}},
        BitmapCase{"Rle4Runs", {4, 2, 4, 2, blackWhite, {}, rows({{2, 0x00, 2, 0x11, 0, 0}, {2, 0x00, 2, 0x11}})}},
        BitmapCase{"Rle4Absolute", {4, 2, 4, 2, blackWhite, {}, rows({{0, 4, 0x00, 0x11, 0, 0}, {2, 0x00, 2, 0x11}}, false)}},
        BitmapCase{"BitFields16", {4, 2, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, bitFieldRows(2)}},
        BitmapCase{"BitFields32", {4, 2, 32, 3, {}, {0xFF0000, 0x00FF00, 0x0000FF}, bitFieldRows(4)}},
        BitmapCase{"TopDownBitFields", {4, -2, 32, 3, {}, {0xFF0000, 0x00FF00, 0x0000FF}, bitFieldRows(4)}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(CompressedBitmap, RowsMovesAndSkippedPixels) {
  // Bottom row: two of entry 1 (black), a move past the rest; top row: all four of entry 1.
  // Skipped pixels take entry 0 (white here). Rows are stored bottom-up unless the height is negative.
  const std::vector<std::uint32_t> whiteBlack = {0xFFFFFF, 0x000000};
  // The bytes 2 1 paint x 0 and 1, then 0 2 2 0 moves two to the right and no row up, to x 4. 0 0
  // ends the bottom row and 4 1 fills the top one.
  const auto file = decoded(testing::bitmap({4, 2, 8, 1, whiteBlack, {}, rows({{2, 1, 0, 2, 2, 0, 0, 0}, {4, 1}})}));
  ASSERT_TRUE(file.image);
  std::vector<int> pixels;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      l_uint32 v = 0;
      pixGetPixel(file.image.get(), x, y, &v);
      // Black becomes 1 and the rest 0, so the list reads as palette entries, top row first.
      pixels.push_back(v == 0 ? 1 : 0);
    }
  }
  EXPECT_EQ(pixels, (std::vector<int>{1, 1, 1, 1, 1, 1, 0, 0}));
}

TEST(CompressedBitmap, DamagedDataIsNotAReadableImage) {
  // The short 32-bit case has 20 bytes where 4 × 2 × 4 = 32 are needed. The cases with an
  // unsuitable depth or kind are not short of data, so their refusal has to come from the header.
  const testing::Bitmap cases[] = {
      {4, 2, 8, 1, blackWhite, {}, {0, 6, 1, 1}},                  // an absolute run past the end
      {4, 2, 32, 3, {}, {0xFF0000, 0x00FF00, 0x0000FF}, Bytes(20)},  // rows cut short
      {4, 2, 24, 3, {}, {0xFF0000, 0x00FF00, 0x0000FF}, Bytes(32)},  // bit fields need 16 or 32 bits
      {4, 2, 4, 1, blackWhite, {}, rows({{4, 0}})},                   // RLE8 with 4-bit pixels
      {4, 2, 24, 4, {}, {}, Bytes(32)},                               // JPEG inside: not read here
  };
  for (const auto& bitmap : cases) {
    EXPECT_EQ(errorOf(testing::bitmap(bitmap)), "not a readable image") << bitmap.compression;
  }
}

// The header declares a size well within the pixel limit, so the refusal has to come from the
// file's length. 40 GiB is 42,949,672,960 bytes, whose low 32 bits are all zero: a length kept in
// 32 bits would make the file look empty.
TEST(OpenPictureFile, RefusesAFileLargerThanAnyPictureUnread) {
  const testing::TempFolder folder;
  for (const std::uint64_t size : {maxFileBytes + 1, std::uint64_t{40} << 30}) {
    const std::string path = folder.file("huge-" + std::to_string(size) + ".png");
    testing::writeFile(path, testing::pngHeaderOnly(100, 100));
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);  // sparse: no disk is used
    const auto opened = openPictureFile(path);
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    EXPECT_EQ(std::get<std::string>(opened), "image too large");
  }
  const std::string small = folder.file("small.png");
  testing::writeFile(small, encode(sample(8, 8), Format::png));
  const auto opened = openPictureFile(small);
  ASSERT_TRUE(std::holds_alternative<OpenedPicture>(opened));
  // A small file is still accepted, with its full length reported. This relies on `encode` giving
  // the same number of bytes for the same picture.
  EXPECT_EQ(std::get<OpenedPicture>(opened).size(), encode(sample(8, 8), Format::png).size());
}

}  // namespace
}  // namespace vorn::ocr
