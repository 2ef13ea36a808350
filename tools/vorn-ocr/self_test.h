// The self-test: draws known text and a known QR code, reads both back and compares.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image_handler.h"
#include "picture_rules.h"
#include "reading_order.h"

namespace vorn::ocr {

inline constexpr std::array<std::string_view, 2> selfTestLines = {"Paid INR 42.50 at Oro", "Reference 204817"};
inline constexpr std::string_view selfTestPayload = "upi://pay?pa=oro@ybl&pn=Oro&am=42.50";

// Draws text in black with a sans-serif face (DejaVu Sans) on an 8-bit grey picture.
class TextPainter {
 public:
  TextPainter();
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  bool ready() const;
  // `baseline` counts from the top row; `pixelSize` is the em size in pixels.
  bool draw(Pix* canvas, std::string_view text, int x, int baseline, int pixelSize);

 private:
  struct Face;
  std::unique_ptr<Face> face_;
};

// Path of the sans-serif face, empty when none is installed.
std::string sansSerifFontPath();

// A white 8-bit grey picture.
PixPtr blankPicture(int width, int height);

// 1000 × (120 n + 80) pixels with the lines at 64 pixels from x = 50; null when it cannot be drawn.
PixPtr drawSelfTestImage();

// A QR code (level M) of `payload` with 10-pixel modules and a 40-pixel margin; null on failure.
PixPtr drawQrCode(std::string_view payload);
PixPtr drawSelfTestCode();

struct SelfTestResult {
  bool passed = false;
  std::string text;
  std::string code;
  std::optional<std::string> error;
};

// The analyses the self-test runs; each may throw std::exception to report a failure.
struct SelfTestSteps {
  std::function<PixPtr()> drawImage;
  std::function<std::vector<Observed>(const ImageHandler&)> recognize;
  std::function<std::vector<PictureLabel>(const ImageHandler&, const std::vector<Observed>&)> classify;
  std::function<PixPtr()> drawCode;
  std::function<std::vector<PictureCode>(const ImageHandler&)> detect;
};

SelfTestResult runSelfTest(const SelfTestSteps& steps);

}  // namespace vorn::ocr
