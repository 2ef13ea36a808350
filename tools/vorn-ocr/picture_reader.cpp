#include "picture_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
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

namespace vorn::ocr {

namespace {

// Libraries report through our error values only.
void quietLibraries() {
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
  exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_load_data(exif, data.data(), static_cast<unsigned int>(data.size()));
  std::uint32_t orientation = 1;
  if (ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION)) {
    if (entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->data && entry->size >= 2) {
      orientation = exif_get_short(entry->data, exif_data_get_byte_order(exif));
    }
  }
  exif_data_unref(exif);
  return orientation;
}

std::uint32_t jpegOrientation(std::span<const std::uint8_t> b) {
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) {
      return 1;
    }
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) {
      return 1;  // image data starts: no EXIF before it
    }
    const std::size_t length = (std::size_t{b[at + 2]} << 8) | b[at + 3];
    if (length < 2 || at + 2 + length > b.size()) {
      return 1;
    }
    const auto payload = b.subspan(at + 4, length - 2);
    if (marker == 0xE1 && payload.size() >= 6 && std::memcmp(payload.data(), "Exif\0\0", 6) == 0) {
      return exifOrientation(payload);
    }
    at += 2 + length;
  }
  return 1;
}

std::uint32_t pngOrientation(std::span<const std::uint8_t> b) {
  std::size_t at = 8;
  while (at + 12 <= b.size()) {
    const std::size_t length = readBig32(&b[at]);
    const auto type = b.subspan(at + 4, 4);
    if (length > b.size() - at - 12) {
      return 1;
    }
    if (std::memcmp(type.data(), "eXIf", 4) == 0) {
      return exifOrientation(b.subspan(at + 8, length));
    }
    if (std::memcmp(type.data(), "IEND", 4) == 0) {
      return 1;
    }
    at += 12 + length;
  }
  return 1;
}

std::uint32_t webpOrientation(std::span<const std::uint8_t> b) {
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::size_t length = readLittle32(&b[at + 4]);
    if (length > b.size() - at - 8) {
      return 1;
    }
    if (std::memcmp(&b[at], "EXIF", 4) == 0) {
      return exifOrientation(b.subspan(at + 8, length));
    }
    at += 8 + length + (length & 1);
  }
  return 1;
}

// Orientation tag of a TIFF file's first IFD, read in place (the IFD may sit after the pixels).
std::uint32_t tiffOrientation(std::span<const std::uint8_t> b) {
  const bool little = b[0] == 'I';
  const auto u16 = [&](std::size_t at) -> std::uint32_t {
    if (at > b.size() || b.size() - at < 2) {
      return 0;
    }
    return little ? (b[at] | (std::uint32_t{b[at + 1]} << 8)) : ((std::uint32_t{b[at]} << 8) | b[at + 1]);
  };
  const std::size_t ifd = little ? readLittle32(&b[4]) : readBig32(&b[4]);
  const std::uint32_t entries = u16(ifd);
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::size_t entry = ifd + 2 + 12 * std::size_t{i};
    if (entry > b.size() || b.size() - entry < 12) {
      return 1;
    }
    if (u16(entry) == 0x0112) {
      const std::uint32_t type = u16(entry + 2);
      const std::uint32_t value = u16(entry + 8);
      return type == 3 && value != 0 ? value : 1;
    }
  }
  return 1;
}

// --- GIF: the first frame only, composed on the logical screen. ---

struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

int readGifBytes(GifFileType* gif, GifByteType* out, int wanted) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  if (wanted <= 0) {
    return 0;
  }
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(wanted), reader->bytes.size() - reader->at);
  std::memcpy(out, reader->bytes.data() + reader->at, n);
  reader->at += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

PictureOutcome decodeGif(std::span<const std::uint8_t> bytes) {
  MemoryReader reader{bytes};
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
  if (exceedsPixelLimit(width, height)) {
    return std::string(imageTooLarge);
  }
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
      if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        transparent = (block[1] & 0x01) ? block[4] : -1;
      }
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
    if (exceedsPixelLimit(frame.Width, frame.Height)) {
      return std::string(imageTooLarge);
    }
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours || !colours->Colors || colours->ColorCount < 1) {
      return std::string(notReadableImage);
    }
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
    pixSetAll(canvas.get());
    std::vector<GifPixelType> row(static_cast<std::size_t>(frame.Width));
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
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  const WebPData data{bytes.data(), bytes.size()};
  std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                      WebPAnimDecoderDelete);
  WebPAnimInfo info{};
  if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info) || info.canvas_width < 1 || info.canvas_height < 1) {
    return nullptr;
  }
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
      SET_DATA_BYTE(line, x, (luma * alpha + 255u * (255u - alpha) + 127u) / 255u);
    }
  }
  return grey;
}

bool isSupportedFormat(l_int32 format) {
  return format == IFF_PNG || format == IFF_JFIF_JPEG || format == IFF_WEBP || format == IFF_BMP ||
         format == IFF_PNM || L_FORMAT_IS_TIFF(format);
}

}  // namespace

bool exceedsPixelLimit(std::int64_t width, std::int64_t height) {
  if (width < 1 || height < 1) {
    return false;
  }
  return width > maxPixels / height;  // exact: width <= floor(max / height) means width × height <= max
}

bool turnsByQuarter(std::uint32_t orientation) { return orientation >= 5 && orientation <= 8; }

std::uint32_t storedOrientation(std::span<const std::uint8_t> b) {
  if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
    return jpegOrientation(b);
  }
  if (b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0) {
    return pngOrientation(b);
  }
  if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WEBP", 4) == 0) {
    return webpOrientation(b);
  }
  if (b.size() >= 8 && (std::memcmp(b.data(), "II*\0", 4) == 0 || std::memcmp(b.data(), "MM\0*", 4) == 0)) {
    return tiffOrientation(b);
  }
  return 1;
}

PictureOutcome decodePicture(std::span<const std::uint8_t> bytes) {
  quietLibraries();
  // Format sniffing reads a fixed-size header.
  if (bytes.size() < 12) {
    return std::string(notReadableImage);
  }
  l_int32 format = IFF_UNKNOWN;
  if (findFileFormatBuffer(bytes.data(), &format) != 0) {
    return std::string(notReadableImage);
  }
  if (format == IFF_GIF) {
    return decodeGif(bytes);
  }
  if (!isSupportedFormat(format)) {
    return std::string(notReadableImage);
  }
  l_int32 declaredFormat = 0;
  l_int32 w = 0;
  l_int32 h = 0;
  if (pixReadHeaderMem(bytes.data(), bytes.size(), &declaredFormat, &w, &h, nullptr, nullptr, nullptr) != 0) {
    return std::string(notReadableImage);
  }
  const std::int64_t width = w;
  const std::int64_t height = h;
  if (width < 1 || height < 1) {
    return std::string(notReadableImage);
  }
  if (exceedsPixelLimit(width, height)) {
    return std::string(imageTooLarge);
  }
  PixPtr image(format == IFF_WEBP && isAnimatedWebp(bytes) ? decodeAnimatedWebp(bytes)
                                                           : PixPtr(pixReadMem(bytes.data(), bytes.size())));
  if (!image) {
    return std::string(notReadableImage);
  }
  if (exceedsPixelLimit(pixGetWidth(image.get()), pixGetHeight(image.get()))) {
    return std::string(imageTooLarge);
  }
  const std::uint32_t orientation = storedOrientation(bytes);
  // Leptonica turns TIFF pages by their orientation tag as it reads them.
  PictureFile file{std::move(image), L_FORMAT_IS_TIFF(format), orientation, width, height};
  if (turnsByQuarter(orientation)) {
    std::swap(file.width, file.height);
  }
  return file;
}

PixPtr uprightGrey(const PictureFile& file) {
  return applyOrientation(toGrey(file.image.get()), file.imageUpright ? 1 : file.orientation);
}

std::variant<std::vector<std::uint8_t>, std::string> readFileBytes(const std::string& path) {
  struct stat info {};
  if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &info) != 0) {
    return std::string(noSuchFile);
  }
  if (!S_ISREG(info.st_mode)) {
    return std::string(notRegularFile);
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return std::string(notReadableImage);
  }
  std::vector<std::uint8_t> bytes;
  if (info.st_size > 0) {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  std::uint8_t chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      ::close(fd);
      return std::string(notReadableImage);
    }
    if (n == 0) {
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return bytes;
}

PictureOutcome readPicture(const std::string& path) {
  auto read = readFileBytes(path);
  if (auto* error = std::get_if<std::string>(&read)) {
    return std::move(*error);
  }
  return decodePicture(std::get<std::vector<std::uint8_t>>(read));
}

}  // namespace vorn::ocr
