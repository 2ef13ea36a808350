#pragma once
// QR codes for linking payloads: libqrencode at error correction level M, drawn at 10 pixels per
// module in the card's colours, rendered once per payload for the whole process.
//
//   auto image = QrCodeCache::shared().image(payload);   // nullptr when the payload cannot be encoded
//
// Payloads are linking secrets: nothing here logs them.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::design {

struct QrMatrix {
  int size = 0;                 // modules per side
  std::vector<bool> dark;       // row by row
  bool at(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};

// The payload's UTF-8 bytes as one 8-bit segment, level M, the smallest version that holds them.
std::optional<QrMatrix> qrEncode(std::string_view payload);

struct QrImage {
  int width = 0;                     // pixels per side
  std::vector<std::uint32_t> argb;   // 0xAARRGGBB, row by row
};
inline constexpr std::uint32_t qrDark = 0xFF17171A;   // 0.09, 0.09, 0.10
inline constexpr std::uint32_t qrLight = 0xFFECECF0;  // 236, 236, 240
// Each module a square of `scale` pixels, with a light margin of `margin` modules.
QrImage qrRender(const QrMatrix& matrix, int scale = 10, int margin = 1);

class QrCodeCache {
 public:
  static QrCodeCache& shared();
  // The rendered code; renders and keeps it on first use. Failures are not kept.
  std::shared_ptr<const QrImage> image(const std::string& payload);
  std::size_t renders() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const QrImage>> images_;
  std::size_t renders_ = 0;
};

}  // namespace vorn::design
