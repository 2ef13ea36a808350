/*
 * Encodes text as a QR matrix with libqrencode, paints it into a square pixel image and caches the
 * image by payload. QrCodeCache::image runs both steps under its mutex, so concurrent requests for
 * one payload render it once and share the result.
 */
#include "design/qr_code.h"

#include <qrencode.h>

namespace vorn::design {

std::optional<QrMatrix> qrEncode(std::string_view payload) {
  if (payload.empty()) return std::nullopt;
  QRcode* code = QRcode_encodeData(static_cast<int>(payload.size()), reinterpret_cast<const unsigned char*>(payload.data()),
                                   0, QR_ECLEVEL_M);
  if (!code) return std::nullopt;
  QrMatrix matrix;
  matrix.size = code->width;
  matrix.dark.resize(static_cast<std::size_t>(code->width * code->width));
  // Only the lowest bit of each byte tells dark from light; the library uses the others for its
  // own marks.
  for (std::size_t i = 0; i < matrix.dark.size(); ++i) matrix.dark[i] = (code->data[i] & 1) != 0;
  QRcode_free(code);
  return matrix;
}

QrImage qrRender(const QrMatrix& matrix, int scale, int margin) {
  QrImage image;
  // The margin counts modules, not pixels: size 21, margin 4 and scale 2 give 29 modules and 58
  // pixels.
  int modules = matrix.size + 2 * margin;
  image.width = modules * scale;
  image.argb.assign(static_cast<std::size_t>(image.width * image.width), qrLight);
  for (int y = 0; y < matrix.size; ++y)
    for (int x = 0; x < matrix.size; ++x) {
      if (!matrix.at(x, y)) continue;
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          image.argb[static_cast<std::size_t>(((y + margin) * scale + dy) * image.width + (x + margin) * scale + dx)] = qrDark;
    }
  return image;
}

QrCodeCache& QrCodeCache::shared() {
  static QrCodeCache cache;
  return cache;
}

std::shared_ptr<const QrImage> QrCodeCache::image(const std::string& payload) {
  std::lock_guard lock(mutex_);
  if (auto found = images_.find(payload); found != images_.end()) return found->second;
  auto matrix = qrEncode(payload);
  // Failures are neither cached nor counted, so the next request encodes again.
  if (!matrix) return nullptr;
  auto image = std::make_shared<const QrImage>(qrRender(*matrix));
  ++renders_;
  images_.emplace(payload, image);
  return image;
}

std::size_t QrCodeCache::renders() const {
  std::lock_guard lock(mutex_);
  return renders_;
}

}  // namespace vorn::design
