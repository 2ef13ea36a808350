/*
 * Makes the pictures that tests feed in. Some are drawn in memory and passed through encode or a
 * format's own library; others are put together byte by byte, so that a header can declare a size
 * or layout independent of the pixels behind it. putBig32 serves the PNG bytes and putLittle the
 * TIFF and BMP ones, matching each format's byte order. Several steps that can fail throw
 * std::runtime_error, so a test stops there instead of working on a broken picture. TempFolder
 * gives a test a directory for files and removes it at the end.
 */
#include "picture_factory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <leptonica/allheaders.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include "self_test.h"

namespace vorn::ocr::testing {

PixPtr textPicture(const std::vector<std::string>& lines, int width, int height, int pixelSize) {
  PixPtr pix = blankPicture(width, height);
  TextPainter painter;
  if (!painter.ready()) {
    throw std::runtime_error("no sans-serif font installed");
  }
  // Baselines start at 1.5 times the text size and go down by twice that size: for size 20 they
  // are 30, 70, 110, with a left margin of 10.
  int baseline = pixelSize * 3 / 2;
  for (const auto& line : lines) {
    painter.draw(pix.get(), line, pixelSize / 2, baseline, pixelSize);
    baseline += pixelSize * 2;
  }
  return pix;
}

PixPtr barcodePicture(std::string_view text, int width, int height) {
  const auto matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128).setMargin(20).encode(std::string(text), width, height);
  // Sized from the matrix and not from the arguments, since the writer may return a larger one
  // when the bars need more room.
  PixPtr pix = blankPicture(matrix.width(), matrix.height());
  for (int y = 0; y < matrix.height(); ++y) {
    for (int x = 0; x < matrix.width(); ++x) {
      if (matrix.get(x, y)) {
        pixSetPixel(pix.get(), x, y, 0);
      }
    }
  }
  return pix;
}

// Draws on the canvas in place and hands it back, so calls can be nested. Both pictures must have
// the same depth, because the raster copy does not convert.
PixPtr pasted(PixPtr canvas, const PixPtr& content, int x, int y) {
  pixRasterop(canvas.get(), x, y, pixGetWidth(content.get()), pixGetHeight(content.get()), PIX_SRC, content.get(), 0, 0);
  return canvas;
}

Bytes encode(const PixPtr& pix, Format format) {
  l_uint8* data = nullptr;
  size_t size = 0;
  // Starts as failed, so a format that matches no case ends in the exception below.
  l_ok failed = 1;
  switch (format) {
    case Format::png: failed = pixWriteMemPng(&data, &size, pix.get(), 0); break;
    case Format::jpeg: failed = pixWriteMemJpeg(&data, &size, pix.get(), 90, 0); break;
    // The last argument asks for lossless WebP, so pixels come back exact, unlike those from the
    // JPEG case.
    case Format::webp: failed = pixWriteMemWebP(&data, &size, pix.get(), 90, 1); break;
    case Format::tiff: failed = pixWriteMemTiff(&data, &size, pix.get(), IFF_TIFF_ZIP); break;
    case Format::gif: failed = pixWriteMemGif(&data, &size, pix.get()); break;
    case Format::bmp: failed = pixWriteMemBmp(&data, &size, pix.get()); break;
  }
  if (failed || !data) {
    throw std::runtime_error("could not encode the test picture");
  }
  // The buffer belongs to leptonica's allocator, so it is copied and then released with lept_free.
  Bytes bytes(data, data + size);
  lept_free(data);
  return bytes;
}

// Only the tag is added; the pixels stay as they are, and a reader has to apply the orientation
// itself.
Bytes jpegWithOrientation(const PixPtr& pix, std::uint16_t orientation) {
  Bytes jpeg = encode(pix, Format::jpeg);
  // APP1: "Exif\0\0", a big-endian TIFF header and IFD 0 with one SHORT entry (tag 0x0112).
  const Bytes exif = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1,
                      static_cast<std::uint8_t>(orientation >> 8), static_cast<std::uint8_t>(orientation & 0xFF), 0, 0,
                      0, 0, 0, 0};
  // A JPEG segment length counts its own two bytes but not the marker: 32 bytes of Exif give 34.
  const std::size_t length = exif.size() + 2;
  Bytes segment = {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length & 0xFF)};
  segment.insert(segment.end(), exif.begin(), exif.end());
  // Offset 2 is just past the start-of-image marker, ahead of the encoder's own segments.
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

// Goes through a real file at path, which is left there for the caller. Expects an 8-bit grey
// picture, as each pixel is stored as one byte.
Bytes tiffWithOrientation(const PixPtr& pix, std::uint16_t orientation, const std::string& path) {
  const int width = pixGetWidth(pix.get());
  const int height = pixGetHeight(pix.get());
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (!tiff) {
    throw std::runtime_error("could not write " + path);
  }
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
  // Puts the whole picture in a single strip.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      l_uint32 v = 0;
      pixGetPixel(pix.get(), x, y, &v);
      row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(v);
    }
    TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0);
  }
  // Closing writes out the directory and any buffered data, so it must come before the file is
  // read back.
  TIFFClose(tiff);
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first frame sets the canvas size, so the list must not be empty. Larger frames are cropped
// to it, and pixels that a smaller one lacks are read as 0, black.
Bytes animatedWebp(const std::vector<const Pix*>& frames) {
  const int width = pixGetWidth(const_cast<Pix*>(frames.front()));
  const int height = pixGetHeight(const_cast<Pix*>(frames.front()));
  WebPAnimEncoderOptions options;
  WebPConfig config;
  if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config)) {
    throw std::runtime_error("no WebP encoder");
  }
  config.lossless = 1;
  WebPAnimEncoder* encoder = WebPAnimEncoderNew(width, height, &options);
  int timestamp = 0;
  for (const Pix* frame : frames) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        l_uint32 v = 0;
        pixGetPixel(const_cast<Pix*>(frame), x, y, &v);
        // The grey value is repeated for red, green and blue, with full opacity.
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), 255});
      }
    }
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.width = width;
    picture.height = height;
    // Must be set before the import, which uses it to choose ARGB storage, the form lossless
    // encoding works on.
    picture.use_argb = 1;
    WebPPictureImportRGBA(&picture, rgba.data(), width * 4);
    WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
    WebPPictureFree(&picture);
    timestamp += 100;
  }
  // The null frame ends the animation, and its timestamp fixes how long the last frame lasts: two
  // frames start at 0 and 100 ms and end at 200.
  WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
  WebPData data;
  WebPDataInit(&data);
  WebPAnimEncoderAssemble(encoder, &data);
  Bytes bytes(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  WebPAnimEncoderDelete(encoder);
  return bytes;
}

namespace {

// The bitwise CRC-32 that PNG chunks carry, starting from all ones and inverted at the end.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) {
      // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
      // applied without a branch.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

void putBig32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(v >> shift));
  }
}

}  // namespace

// Holds a header and an end chunk with no image data between them, so even a huge declared size
// costs only a few bytes.
Bytes pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes chunk = {'I', 'H', 'D', 'R'};
  putBig32(chunk, width);
  putBig32(chunk, height);
  chunk.insert(chunk.end(), {8, 0, 0, 0, 0});
  // The length 13 covers the two sizes and five setting bytes, not the chunk type. The CRC does
  // cover the type, which is why chunk begins with it.
  putBig32(png, 13);
  png.insert(png.end(), chunk.begin(), chunk.end());
  putBig32(png, crc32(chunk.data(), chunk.size()));
  const Bytes end = {'I', 'E', 'N', 'D'};
  putBig32(png, 0);
  png.insert(png.end(), end.begin(), end.end());
  putBig32(png, crc32(end.data(), end.size()));
  return png;
}

Bytes jpegDeclaring(const PixPtr& pix, std::uint16_t width, std::uint16_t height) {
  Bytes jpeg = encode(pix, Format::jpeg);
  // The first frame header (SOF0 from this encoder): marker, length, precision, height, width.
  for (std::size_t at = 2; at + 9 <= jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
      // Height comes before width, both high byte first: 640 is stored as 2, 128. The compressed
      // pixels still belong to the original size.
      jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[at + 6] = static_cast<std::uint8_t>(height & 0xFF);
      jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[at + 8] = static_cast<std::uint8_t>(width & 0xFF);
      return jpeg;
    }
  }
  throw std::runtime_error("no frame header in the encoded JPEG");
}

namespace {
// Writes the low byte first: 258 in two bytes becomes 2, 1. At most 8 bytes make sense, as a
// larger shift of a 64-bit value is undefined.
void putLittle(Bytes& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}
}  // namespace

// pixels is the number of data bytes really present, so it can be far smaller than width times
// height.
Bytes tiffDeclaring(std::uint32_t width, std::uint32_t height, std::uint32_t pixels) {
  Bytes tiff = {'I', 'I', 42, 0};
  putLittle(tiff, 8, 4);  // the directory follows the header
  struct Entry {
    std::uint16_t tag;
    std::uint16_t type;  // 3 short, 4 long
    std::uint32_t value;
  };
  // Header 8, entry count 2, eight entries of 12 and the next-directory offset 4 put the data at
  // byte 110. The 8 has to follow the number of entries below, which stay in ascending tag order
  // as TIFF requires.
  const std::uint32_t stripAt = 8 + 2 + 8 * 12 + 4;
  const Entry entries[] = {{256, 4, width},  {257, 4, height}, {258, 3, 8},      {259, 3, 1},
                           {262, 3, 1},      {273, 4, stripAt}, {278, 4, height}, {279, 4, pixels}};
  putLittle(tiff, std::size(entries), 2);
  for (const auto& e : entries) {
    putLittle(tiff, e.tag, 2);
    putLittle(tiff, e.type, 2);
    putLittle(tiff, 1, 4);
    // Little-endian order puts a short value in the first two bytes of the field, where TIFF
    // expects it, so both types can be written alike.
    putLittle(tiff, e.value, 4);
  }
  putLittle(tiff, 0, 4);  // no next directory
  tiff.insert(tiff.end(), pixels, 0x80);
  return tiff;
}

Bytes bitmap(const Bitmap& b) {
  Bytes info;
  putLittle(info, 40, 4);
  putLittle(info, static_cast<std::uint32_t>(b.width), 4);
  // A negative height, which marks top-down rows in BMP, is written in two's complement: -2
  // becomes FE FF FF FF.
  putLittle(info, static_cast<std::uint32_t>(b.height), 4);
  putLittle(info, 1, 2);
  putLittle(info, b.bitsPerPixel, 2);
  putLittle(info, b.compression, 4);
  putLittle(info, b.data.size(), 4);
  putLittle(info, 2835, 4);
  putLittle(info, 2835, 4);
  putLittle(info, b.palette.size(), 4);
  putLittle(info, 0, 4);
  for (const auto mask : b.masks) {
    putLittle(info, mask, 4);
  }
  for (const auto colour : b.palette) {
    putLittle(info, colour, 4);
  }
  // The pixel data starts after the 14-byte file header, the info header, the masks and the
  // palette. With 256 colours and no masks that is 14 + 40 + 1024 = 1078.
  const std::uint32_t offset = 14 + static_cast<std::uint32_t>(info.size());
  Bytes file = {'B', 'M'};
  putLittle(file, offset + b.data.size(), 4);
  putLittle(file, 0, 4);
  putLittle(file, offset, 4);
  file.insert(file.end(), info.begin(), info.end());
  file.insert(file.end(), b.data.begin(), b.data.end());
  return file;
}

// Encodes each row as pairs of run length and palette index, using a grey palette in which index v
// stands for grey v.
Bytes rle8Bitmap(const PixPtr& grey) {
  const int width = static_cast<int>(pixGetWidth(grey.get()));
  const int height = static_cast<int>(pixGetHeight(grey.get()));
  Bitmap b{width, height, 8, 1, {}, {}, {}};
  for (std::uint32_t v = 0; v < 256; ++v) {
    b.palette.push_back(v << 16 | v << 8 | v);
  }
  for (int y = height - 1; y >= 0; --y) {  // bottom-up
    int x = 0;
    while (x < width) {
      l_uint32 value = 0;
      pixGetPixel(grey.get(), x, y, &value);
      int run = 1;
      l_uint32 next = 0;
      // The width test comes first so no pixel past the row is read, and 255 is the most one byte
      // can count: 300 equal pixels become runs of 255 and 45. A run is at least 1, since a count
      // of 0 introduces the markers below.
      while (x + run < width && run < 255 && pixGetPixel(grey.get(), x + run, y, &next) == 0 && next == value) {
        ++run;
      }
      b.data.push_back(static_cast<std::uint8_t>(run));
      b.data.push_back(static_cast<std::uint8_t>(value));
      x += run;
    }
    // 0, 0 ends a row and 0, 1 ends the bitmap; the last row is followed by both.
    b.data.insert(b.data.end(), {0, 0});
  }
  b.data.insert(b.data.end(), {0, 1});
  return bitmap(b);
}

void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("could not write " + path);
  }
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorn-ocr-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the string must be writable and path_ is taken
  // only afterwards.
  if (!mkdtemp(pattern.data())) {
    throw std::runtime_error("could not make a temporary folder");
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The overload with an error code reports a failed removal there instead of throwing, since an
  // exception leaving a destructor would end the program.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace vorn::ocr::testing
