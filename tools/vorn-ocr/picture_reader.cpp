/*
 * Turns a file or a block of bytes into a decoded picture with its orientation, or into an error
 * message. `readPicture` opens the file and hands its bytes to `decodePicture`, which sniffs the
 * format, holds the declared size against the pixel limit and then picks a decoder: giflib for a
 * GIF's first frame, separate paths for compressed BMP and animated WebP, Leptonica for the rest.
 * The size check precedes decoding because the decoded image takes memory in proportion to it.
 * Orientation is read from the metadata and kept beside the pixels, for `uprightGrey` to apply
 * later.
 */
#include "picture_reader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gif_lib.h>
#include <leptonica/allheaders.h>
#include <libexif/exif-data.h>
#include <tiffio.h>
#include <webp/decode.h>
#include <webp/demux.h>

#include "bmp_reader.h"

namespace vorn::ocr {

namespace {

// Libraries report through our error values only.
void quietLibraries() {
  // These handlers are process-wide, so the static initialiser sets them once, even when several
  // threads arrive together.
  static const bool done = [] {
    setMsgSeverity(L_SEVERITY_NONE);
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    return true;
  }();
  (void)done;
}

std::uint32_t readBig32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t readLittle32(const std::uint8_t* p) {
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// Orientation of IFD 0 of an EXIF block (with or without the "Exif\0\0" header).
std::uint32_t exifOrientation(std::span<const std::uint8_t> block) {
  static constexpr std::uint8_t header[] = {'E', 'x', 'i', 'f', 0, 0};
  std::vector<std::uint8_t> data;
  // libexif expects the "Exif" header in front of the block. JPEG segments carry it, while PNG and
  // WebP chunks normally start straight with the TIFF data, so it is added where absent.
  if (block.size() < sizeof header || !std::equal(std::begin(header), std::end(header), block.begin())) {
    data.assign(std::begin(header), std::end(header));
  }
  data.insert(data.end(), block.begin(), block.end());
  if (data.size() > std::numeric_limits<unsigned int>::max()) {
    return 1;
  }
  ExifData* exif = exif_data_new();
  if (!exif) {
    return 1;
  }
  // Must come before loading: with this option set, libexif adjusts the loaded entries to the
  // specification instead of leaving them as stored.
  exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_load_data(exif, data.data(), static_cast<unsigned int>(data.size()));
  std::uint32_t orientation = 1;
  if (ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION)) {
    // `exif_get_short` reads two bytes without knowing the entry's size, so type and size are
    // checked first. The value itself is not limited to 1 to 8 here.
    if (entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->data && entry->size >= 2) {
      orientation = exif_get_short(entry->data, exif_data_get_byte_order(exif));
    }
  }
  exif_data_unref(exif);
  return orientation;
}

// An EXIF block larger than this is not read (a JPEG's cannot be; other formats' need not be).
constexpr std::size_t kMaxExifBlock = 1 << 20;

// Walks a JPEG's marker segments up to its image data, calling `visit(marker, at, length)` for
// each segment that has a length (`at`: where its marker stands) until one gives a value.
template <class T, class F>
std::optional<T> walkJpeg(const PictureBytes& b, F visit) {
  // Starts after the two-byte start-of-image marker. `head` then holds 0xFF, the marker and a
  // big-endian length.
  std::uint64_t at = 2;
  std::uint8_t head[4];
  while (b.readExact(at, head, sizeof head)) {
    if (head[0] != 0xFF) {
      return std::nullopt;
    }
    const std::uint8_t marker = head[1];
    // A marker may be preceded by extra 0xFF fill bytes, so the walk moves on by one byte and
    // looks again.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // These markers stand alone with no length field; reading one would take the next marker's
    // bytes for a length.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) {
      return std::nullopt;  // image data starts
    }
    const std::size_t length = (std::size_t{head[2]} << 8) | head[3];
    // The length counts its own two bytes but not the marker, so 2 is the smallest valid value. A
    // segment at 2 with length 16 ends at 20, where the next marker stands.
    if (length < 2 || at + 2 + length > b.size()) {
      return std::nullopt;
    }
    if (auto found = visit(marker, at, length)) {
      return found;
    }
    at += 2 + length;
  }
  return std::nullopt;
}

std::uint32_t jpegOrientation(const PictureBytes& b) {
  const auto orientation = walkJpeg<std::uint32_t>(b, [&](std::uint8_t marker, std::uint64_t at, std::size_t length) {
    std::optional<std::uint32_t> found;
    // XMP data uses the same marker, so the six-byte header decides. A segment without it gives no
    // value and the walk goes on; the first EXIF segment ends it, since `exifOrientation` falls
    // back to 1 by itself.
    if (marker == 0xE1 && length - 2 >= 6) {
      const auto payload = b.read(at + 4, length - 2);
      if (payload.size() == length - 2 && std::memcmp(payload.data(), "Exif\0\0", 6) == 0) {
        found = exifOrientation(payload);
      }
    }
    return found;
  });
  return orientation.value_or(1);
}

std::uint32_t pngOrientation(const PictureBytes& b) {
  // Chunks follow the 8-byte signature. Each has a 4-byte length, a 4-byte type, the data and a
  // 4-byte checksum, so it takes 12 bytes more than its length.
  std::uint64_t at = 8;
  std::uint8_t head[8];
  while (b.readExact(at, head, sizeof head)) {
    const std::uint64_t length = readBig32(head);
    // The first test keeps the subtraction in the second from wrapping below zero. With 100 bytes
    // in all and a chunk at 33, a length of up to 55 fits.
    if (at + 12 > b.size() || length > b.size() - at - 12) {
      return 1;
    }
    if (std::memcmp(head + 4, "eXIf", 4) == 0) {
      return length <= kMaxExifBlock ? exifOrientation(b.read(at + 8, static_cast<std::size_t>(length))) : 1;
    }
    if (std::memcmp(head + 4, "IEND", 4) == 0) {
      return 1;
    }
    at += 12 + length;
  }
  return 1;
}

std::uint32_t webpOrientation(const PictureBytes& b) {
  // Chunks start after "RIFF", the file length and "WEBP". Unlike PNG, the type comes before the
  // length and there is no checksum.
  std::uint64_t at = 12;
  std::uint8_t head[8];
  while (b.readExact(at, head, sizeof head)) {
    const std::uint64_t length = readLittle32(head + 4);
    if (length > b.size() - at - 8) {
      return 1;
    }
    if (std::memcmp(head, "EXIF", 4) == 0) {
      return length <= kMaxExifBlock ? exifOrientation(b.read(at + 8, static_cast<std::size_t>(length))) : 1;
    }
    // RIFF pads chunk data to an even length without counting the pad byte: a length of 5 moves on
    // by 8 + 5 + 1 = 14.
    at += 8 + length + (length & 1);
  }
  return 1;
}

// Orientation tag of a TIFF file's first IFD, read in place (the IFD may sit after the pixels).
std::uint32_t tiffOrientation(const PictureBytes& b) {
  std::uint8_t header[8];
  if (!b.readExact(0, header, sizeof header)) {
    return 1;
  }
  const bool little = header[0] == 'I';
  const auto u16 = [&](const std::uint8_t* p) -> std::uint32_t {
    return little ? (p[0] | (std::uint32_t{p[1]} << 8)) : ((std::uint32_t{p[0]} << 8) | p[1]);
  };
  // The first byte gives the byte order for the whole file, and bytes 4 to 7 hold the offset of
  // the first IFD.
  const std::uint64_t ifd = little ? readLittle32(&header[4]) : readBig32(&header[4]);
  std::uint8_t count[2];
  if (!b.readExact(ifd, count, sizeof count)) {
    return 1;
  }
  const std::uint32_t entries = u16(count);
  // The IFD is a 2-byte count followed by 12-byte entries: tag, type, value count and value. The
  // loop ends early once an entry cannot be read, so a false count costs no more than the file
  // holds.
  for (std::uint32_t i = 0; i < entries; ++i) {
    std::uint8_t entry[12];
    if (!b.readExact(ifd + 2 + 12 * std::uint64_t{i}, entry, sizeof entry)) {
      return 1;
    }
    if (u16(entry) == 0x0112) {
      const std::uint32_t type = u16(entry + 2);
      // A SHORT sits in the first two bytes of the 4-byte value field in either byte order, so
      // reading all four would give a wrong number for big-endian files.
      const std::uint32_t value = u16(entry + 8);
      return type == 3 && value != 0 ? value : 1;
    }
  }
  return 1;
}

// --- GIF: the first frame only, composed on the logical screen. ---

struct SequentialReader {
  const PictureBytes* bytes;
  std::uint64_t at = 0;
};

// giflib's read callback. The position lives in the `SequentialReader` behind `UserData`, and a
// short count tells giflib that the data has ended.
int readGifBytes(GifFileType* gif, GifByteType* out, int wanted) {
  auto* reader = static_cast<SequentialReader*>(gif->UserData);
  if (wanted <= 0) {
    return 0;
  }
  const auto piece = reader->bytes->read(reader->at, static_cast<std::size_t>(wanted));
  if (!piece.empty()) {
    std::memcpy(out, piece.data(), piece.size());
  }
  reader->at += piece.size();
  return static_cast<int>(piece.size());
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

PictureOutcome decodeGif(const PictureBytes& bytes) {
  // Declared before `gif`, so it outlives the handle that keeps a pointer to it.
  SequentialReader reader{&bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readGifBytes, &error));
  if (!gif) {
    return std::string(notReadableImage);
  }
  const std::int64_t width = gif->SWidth;
  const std::int64_t height = gif->SHeight;
  if (width < 1 || height < 1) {
    return std::string(notReadableImage);
  }
  // Checked here, before the canvas is allocated, because GIFs do not pass through `declaredSize`.
  if (exceedsPixelLimit(width, height)) {
    return std::string(imageTooLarge);
  }
  // Palette index of the transparent colour, or -1 for none. A graphics control extension ahead of
  // the frame sets it, and a later one replaces it.
  int transparent = -1;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
      return std::string(notReadableImage);
    }
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) {
        return std::string(notReadableImage);
      }
      // `block[0]` is the number of data bytes that follow, so at least 4 are needed before the
      // flags in `block[1]` and the index in `block[4]` can be read.
      if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        transparent = (block[1] & 0x01) ? block[4] : -1;
      }
      // The remaining sub-blocks must be consumed before the next record can be read; giflib sets
      // `block` to null at the end.
      while (block) {
        if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) {
          return std::string(notReadableImage);
        }
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) {
      return std::string(notReadableImage);  // terminated before any frame
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
      return std::string(notReadableImage);
    }
    const GifImageDesc& frame = gif->Image;
    if (frame.Width < 1 || frame.Height < 1) {
      return std::string(notReadableImage);
    }
    // The frame states its own size, which may be larger than the logical screen's, and the row
    // buffer is sized from it.
    if (exceedsPixelLimit(frame.Width, frame.Height)) {
      return std::string(imageTooLarge);
    }
    // A frame's own palette takes precedence over the global one.
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours || !colours->Colors || colours->ColorCount < 1) {
      return std::string(notReadableImage);
    }
    // A full 256 entries make any pixel byte a valid index; indexes beyond a short palette take
    // its last colour. The weights 77, 150 and 29 add up to 256 and 128 rounds, so white stays 255
    // and pure red becomes 77.
    std::vector<std::uint8_t> grey(256, 0);
    for (int i = 0; i < 256; ++i) {
      const GifColorType& c = colours->Colors[std::min(i, colours->ColorCount - 1)];
      grey[static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>((c.Red * 77 + c.Green * 150 + c.Blue * 29 + 128) >> 8);
    }
    if (transparent >= 0) {
      grey[static_cast<std::size_t>(transparent)] = 255;
    }
    PixPtr canvas(pixCreate(static_cast<l_int32>(width), static_cast<l_int32>(height), 8));
    if (!canvas) {
      return std::string(notReadableImage);
    }
    // Fills the canvas with 255, white, for the parts the frame does not cover. Transparent pixels
    // get the same value through `grey`.
    pixSetAll(canvas.get());
    std::vector<GifPixelType> row(static_cast<std::size_t>(frame.Width));
    // Writes the decoded row at the frame's offset, dropping pixels outside the canvas. Without
    // these tests a frame that overhangs the screen would write beyond the image data.
    const auto putRow = [&](int y) {
      const std::int64_t canvasY = std::int64_t{frame.Top} + y;
      if (canvasY < 0 || canvasY >= height) {
        return;
      }
      l_uint32* line = pixGetData(canvas.get()) + canvasY * pixGetWpl(canvas.get());
      for (int x = 0; x < frame.Width; ++x) {
        const std::int64_t canvasX = std::int64_t{frame.Left} + x;
        if (canvasX >= 0 && canvasX < width) {
          SET_DATA_BYTE(line, static_cast<l_int32>(canvasX), grey[row[static_cast<std::size_t>(x)]]);
        }
      }
    };
    // Interlaced rows arrive in four passes. For a height of 10 the order is 0, 8, then 4, then 2,
    // 6, then 1, 3, 5, 7, 9, so stopping at the canvas's lower edge, as below, would lose rows
    // still to come.
    if (frame.Interlace) {
      static constexpr int start[] = {0, 4, 2, 1};
      static constexpr int step[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass) {
        for (int y = start[pass]; y < frame.Height; y += step[pass]) {
          if (DGifGetLine(gif.get(), row.data(), frame.Width) == GIF_ERROR) {
            return std::string(notReadableImage);
          }
          putRow(y);
        }
      }
    } else {
      for (int y = 0; y < frame.Height; ++y) {
        if (DGifGetLine(gif.get(), row.data(), frame.Width) == GIF_ERROR) {
          return std::string(notReadableImage);
        }
        putRow(y);
        if (std::int64_t{frame.Top} + y + 1 >= height) {
          break;  // the rest lies below the picture
        }
      }
    }
    return PictureFile{std::move(canvas), false, 1, width, height};
  }
}

bool isAnimatedWebp(std::span<const std::uint8_t> bytes) {
  WebPBitstreamFeatures features{};
  return WebPGetFeatures(bytes.data(), bytes.size(), &features) == VP8_STATUS_OK && features.has_animation;
}

// The first frame of an animated WebP (a chat sticker), composed on its canvas over white.
PixPtr decodeAnimatedWebp(std::span<const std::uint8_t> bytes) {
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) {
    return nullptr;
  }
  // RGBA here is not premultiplied, which the blend over white further down relies on.
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  const WebPData data{bytes.data(), bytes.size()};
  std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                      WebPAnimDecoderDelete);
  WebPAnimInfo info{};
  if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info) || info.canvas_width < 1 || info.canvas_height < 1) {
    return nullptr;
  }
  // Points into a buffer owned by the decoder, valid while the decoder lives and until its next
  // frame, so the pixels are copied out below.
  std::uint8_t* rgba = nullptr;
  int timestamp = 0;
  if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &timestamp) || !rgba) {
    return nullptr;
  }
  const auto width = static_cast<l_int32>(info.canvas_width);
  const auto height = static_cast<l_int32>(info.canvas_height);
  PixPtr grey(pixCreate(width, height, 8));
  if (!grey) {
    return nullptr;
  }
  for (l_int32 y = 0; y < height; ++y) {
    l_uint32* line = pixGetData(grey.get()) + y * pixGetWpl(grey.get());
    const std::uint8_t* px = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
    for (l_int32 x = 0; x < width; ++x, px += 4) {
      const unsigned luma = (px[0] * 77u + px[1] * 150u + px[2] * 29u + 128u) >> 8;
      const unsigned alpha = px[3];
      // Blends over white, with 127 added for rounding. Black at alpha 128 gives (0 + 255 × 127 +
      // 127) / 255 = 127; alpha 0 gives 255 whatever the colour.
      SET_DATA_BYTE(line, x, (luma * alpha + 255u * (255u - alpha) + 127u) / 255u);
    }
  }
  return grey;
}

// A JPEG's size from its first frame header; a height of 0 (given later) reads as 0.
std::optional<std::pair<std::int64_t, std::int64_t>> jpegSize(const PictureBytes& b) {
  using Size = std::pair<std::int64_t, std::int64_t>;
  return walkJpeg<Size>(b, [&](std::uint8_t marker, std::uint64_t at, std::size_t length) -> std::optional<Size> {
    // Frame headers use C0 to CF except C4, C8 and CC, which mark Huffman tables, a reserved
    // extension and arithmetic coding settings.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (!frame) {
      return std::nullopt;
    }
    std::uint8_t head[9];
    if (length < 7 || !b.readExact(at, head, sizeof head)) {
      return Size{0, 0};  // a frame header cut short
    }
    // After marker, length and one precision byte come the height and then the width, so the pair
    // is filled in the other order. Bytes 04 38 07 80 from `head[5]` mean 1920 wide and 1080 high.
    return Size{(head[7] << 8) | head[8], (head[5] << 8) | head[6]};
  });
}

// A PNM's size from its text header (P1 to P6: width and height; P7: WIDTH and HEIGHT lines).
std::optional<std::pair<std::int64_t, std::int64_t>> pnmSize(std::span<const std::uint8_t> head) {
  std::size_t at = 2;
  // Gives the next word, skipping white space and comments that run from # to the line's end. An
  // empty string means the header bytes are used up.
  const auto token = [&]() -> std::string {
    for (;;) {
      while (at < head.size() && std::isspace(head[at])) {
        ++at;
      }
      if (at < head.size() && head[at] == '#') {
        while (at < head.size() && head[at] != '\n' && head[at] != '\r') {
          ++at;
        }
        continue;
      }
      break;
    }
    std::string text;
    while (at < head.size() && !std::isspace(head[at]) && head[at] != '#' && text.size() < 32) {
      text += static_cast<char>(head[at++]);
    }
    return text;
  };
  // Any number of digits; one too large for the counts reads as larger than any picture.
  const auto number = [](const std::string& text) -> std::optional<std::int64_t> {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
      // Leaves room for one more digit of up to 9, so the multiplication below cannot overflow.
      if (value > (std::numeric_limits<std::int64_t>::max() - 9) / 10) {
        return std::numeric_limits<std::int64_t>::max();
      }
      value = value * 10 + (c - '0');
    }
    return value;
  };
  if (head.size() < 3 || head[0] != 'P') {
    return std::nullopt;
  }
  if (head[1] == '7') {
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;
    // WIDTH and HEIGHT may come in either order; other words, such as DEPTH and its number, are
    // passed over. The empty word ends the loop when ENDHDR is absent.
    for (std::string word = token(); !word.empty() && word != "ENDHDR"; word = token()) {
      if (word == "WIDTH") {
        width = number(token());
      } else if (word == "HEIGHT") {
        height = number(token());
      }
    }
    if (!width || !height) {
      return std::nullopt;
    }
    return std::pair{*width, *height};
  }
  const auto width = number(token());
  const auto height = number(token());
  if (!width || !height) {
    return std::nullopt;
  }
  return std::pair{*width, *height};
}

// libtiff reading a PictureBytes.
struct TiffSource {
  const PictureBytes* bytes;
  std::uint64_t at = 0;
};
tmsize_t tiffRead(thandle_t handle, void* out, tmsize_t size) {
  auto& source = *static_cast<TiffSource*>(handle);
  if (size <= 0) {
    return 0;
  }
  const auto piece = source.bytes->read(source.at, static_cast<std::size_t>(size));
  if (!piece.empty()) {
    std::memcpy(out, piece.data(), piece.size());
  }
  source.at += piece.size();
  return static_cast<tmsize_t>(piece.size());
}
tmsize_t tiffWrite(thandle_t, void*, tmsize_t) { return 0; }
toff_t tiffSeek(thandle_t handle, toff_t offset, int whence) {
  auto& source = *static_cast<TiffSource*>(handle);
  std::uint64_t base = whence == SEEK_CUR ? source.at : whence == SEEK_END ? source.bytes->size() : 0;
  // `toff_t` is unsigned, so a backward seek arrives as a very large offset and the sum wraps to
  // the right place: from 100, an offset of -8 gives 92.
  source.at = base + offset;
  return source.at;
}
int tiffClose(thandle_t) { return 0; }
toff_t tiffByteCount(thandle_t handle) { return static_cast<TiffSource*>(handle)->bytes->size(); }
// Returning 0 tells libtiff that the file cannot be mapped, so it goes through `tiffRead`.
int tiffMap(thandle_t, void**, toff_t*) { return 0; }
void tiffUnmap(thandle_t, void*, toff_t) {}

std::optional<std::pair<std::int64_t, std::int64_t>> tiffSize(const PictureBytes& bytes) {
  TiffSource source{&bytes};
  TIFF* tiff = TIFFClientOpen("picture", "rm", &source, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffByteCount, tiffMap,
                              tiffUnmap);
  if (!tiff) {
    return std::nullopt;
  }
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  const bool known =
      TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) == 1 && TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) == 1;
  // Closed before the result is examined, so both outcomes free the handle. `source` still belongs
  // to this function.
  TIFFClose(tiff);
  if (!known) {
    return std::nullopt;
  }
  return std::pair<std::int64_t, std::int64_t>{width, height};
}

// The width and height the file declares, read from its header alone.
std::optional<std::pair<std::int64_t, std::int64_t>> declaredSize(l_int32 format, std::span<const std::uint8_t> head,
                                                                 const PictureBytes& bytes) {
  if (format == IFF_PNG) {
    // The signature takes 8 bytes and the chunk length 4, so "IHDR" stands at 12, the width at 16
    // and the height at 20.
    if (head.size() < 24 || std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
      return std::nullopt;
    }
    return std::pair<std::int64_t, std::int64_t>{readBig32(&head[16]), readBig32(&head[20])};
  }
  if (format == IFF_JFIF_JPEG) {
    // Walks the whole source, not just `head`, because large metadata segments can push the frame
    // header beyond the first 64 KiB. A TIFF's IFD, below, may lie anywhere too.
    return jpegSize(bytes);
  }
  if (format == IFF_BMP) {
    const auto header = readBmpHeader(head);
    if (!header) {
      return std::nullopt;
    }
    return std::pair{header->width, header->height};
  }
  if (format == IFF_PNM) {
    return pnmSize(head);
  }
  if (format == IFF_WEBP) {
    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(head.data(), head.size(), &features) != VP8_STATUS_OK) {
      return std::nullopt;
    }
    return std::pair<std::int64_t, std::int64_t>{features.width, features.height};
  }
  if (L_FORMAT_IS_TIFF(format)) {
    return tiffSize(bytes);
  }
  return std::nullopt;
}

// The general decoder: streamed from a file, or read from memory.
PixPtr decodeWithLeptonica(const PictureBytes& bytes) {
  if (const auto memory = bytes.inMemory()) {
    return PixPtr(pixReadMem(memory->data(), memory->size()));
  }
  std::FILE* stream = bytes.openStream();
  if (!stream) {
    return nullptr;
  }
  PixPtr pix(pixReadStream(stream, 0));
  std::fclose(stream);
  return pix;
}

bool isSupportedFormat(l_int32 format) {
  return format == IFF_PNG || format == IFF_JFIF_JPEG || format == IFF_WEBP || format == IFF_BMP ||
         format == IFF_PNM || L_FORMAT_IS_TIFF(format);
}

}  // namespace

bool exceedsPixelLimit(std::int64_t width, std::int64_t height) {
  if (width < 1 || height < 1) {
    // Sizes below 1 do not count as too large, so callers must refuse them separately; this also
    // keeps zero out of the division.
    return false;
  }
  // With a height of 10,000 the quotient is 10,000, so a width of 10,000 passes and 10,001 does
  // not.
  return width > maxPixels / height;  // exact: width <= floor(max / height) means width × height <= max
}

bool turnsByQuarter(std::uint32_t orientation) { return orientation >= 5 && orientation <= 8; }

std::uint32_t storedOrientation(const PictureBytes& b) {
  std::uint8_t head[12] = {};
  // Fills the first `n` bytes of `head` before the comparison to its right runs, so a file shorter
  // than a signature fails the test instead of being compared.
  const auto has = [&](std::size_t n) { return b.size() >= n && b.readExact(0, head, n); };
  if (has(4) && head[0] == 0xFF && head[1] == 0xD8) {
    return jpegOrientation(b);
  }
  if (has(8) && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) {
    return pngOrientation(b);
  }
  if (has(12) && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WEBP", 4) == 0) {
    return webpOrientation(b);
  }
  if (has(8) && (std::memcmp(head, "II*\0", 4) == 0 || std::memcmp(head, "MM\0*", 4) == 0)) {
    return tiffOrientation(b);
  }
  return 1;
}

std::uint32_t storedOrientation(std::span<const std::uint8_t> bytes) {
  return storedOrientation(PictureBytes::memory(bytes));
}

PictureOutcome decodePicture(const PictureBytes& bytes) {
  quietLibraries();
  // Every format's header lies in its first bytes (a JPEG's frame header is found by walking).
  const std::vector<std::uint8_t> head = bytes.read(0, 64 << 10);
  // Format sniffing reads a fixed-size header.
  if (head.size() < 12) {
    return std::string(notReadableImage);
  }
  l_int32 format = IFF_UNKNOWN;
  if (findFileFormatBuffer(head.data(), &format) != 0) {
    return std::string(notReadableImage);
  }
  if (format == IFF_GIF) {
    return decodeGif(bytes);
  }
  if (!isSupportedFormat(format)) {
    return std::string(notReadableImage);
  }
  const auto declared = declaredSize(format, head, bytes);
  if (!declared) {
    return std::string(notReadableImage);
  }
  const auto [width, height] = *declared;
  // Must come before the limit check, which answers false for such sizes. A JPEG with height 0 or
  // a truncated frame header ends here.
  if (width < 1 || height < 1) {
    return std::string(notReadableImage);
  }
  if (exceedsPixelLimit(width, height)) {
    return std::string(imageTooLarge);
  }
  PixPtr image;
  const auto bmp = format == IFF_BMP ? readBmpHeader(head) : std::nullopt;
  // Testing `head` is enough for the animation flag, which stands near the start of a WebP file.
  if ((bmp && isCompressedBmp(*bmp)) || (format == IFF_WEBP && isAnimatedWebp(head))) {
    // These decoders read from memory; the file is bounded by maxFileBytes.
    const auto all = bytes.all();
    if (all) {
      image = bmp ? decodeCompressedBmp(*all) : decodeAnimatedWebp(*all);
    }
  } else {
    image = decodeWithLeptonica(bytes);
  }
  if (!image) {
    return std::string(notReadableImage);
  }
  // The decoder works from the data itself, so its result is measured again rather than relying on
  // the declared size.
  if (exceedsPixelLimit(pixGetWidth(image.get()), pixGetHeight(image.get()))) {
    return std::string(imageTooLarge);
  }
  const std::uint32_t orientation = storedOrientation(bytes);
  // Leptonica turns TIFF pages by their orientation tag as it reads them.
  PictureFile file{std::move(image), L_FORMAT_IS_TIFF(format), orientation, width, height};
  // The declared size is that of the stored pixels, so it is swapped for TIFF too, although that
  // image is already turned. A stored 4000 × 3000 with orientation 6 is reported as 3000 × 4000.
  if (turnsByQuarter(orientation)) {
    std::swap(file.width, file.height);
  }
  return file;
}

PictureOutcome decodePicture(std::span<const std::uint8_t> bytes) { return decodePicture(PictureBytes::memory(bytes)); }

PixPtr uprightGrey(const PictureFile& file) {
  // Passing 1 for an image that is already upright keeps it from being turned twice.
  return applyOrientation(toGrey(file.image.get()), file.imageUpright ? 1 : file.orientation);
}

OpenedPicture::~OpenedPicture() {
  // The descriptor is -1 after a move or `release()`, when another owner closes it.
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

std::variant<OpenedPicture, std::string> openPictureFile(const std::string& path) {
  struct stat info {};
  // `c_str()` would end at an embedded null character, so a different, shorter path would be
  // examined.
  if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &info) != 0) {
    return std::string(noSuchFile);
  }
  if (!S_ISREG(info.st_mode)) {
    return std::string(notRegularFile);
  }
  // Should the path have become a pipe since `stat`, O_NONBLOCK keeps the open from waiting for a
  // writer; O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return std::string(notReadableImage);
  }
  // Owns the descriptor from here on, so the early returns below close it. The size is still
  // unknown.
  OpenedPicture opened(fd, 0);
  // What was opened, not what was examined before.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::string(notRegularFile);
  }
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxFileBytes) {
    return std::string(imageTooLarge);
  }
  // `release()` hands the descriptor to the new object; `opened` then holds -1 and closes nothing.
  return OpenedPicture(opened.release(), static_cast<std::uint64_t>(info.st_size));
}

PictureOutcome readPicture(const std::string& path) {
  auto opened = openPictureFile(path);
  if (auto* error = std::get_if<std::string>(&opened)) {
    return std::move(*error);
  }
  // `opened` must stay alive during decoding, because the bytes are read through its descriptor.
  return decodePicture(std::get<OpenedPicture>(opened).bytes());
}

}  // namespace vorn::ocr
