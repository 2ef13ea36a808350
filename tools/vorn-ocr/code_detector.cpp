/*
 * Searches a grey picture for codes in two passes, matrix codes first and linear codes second, and
 * lists the valid results in that order. Each result gets a symbology name and a box in fractions
 * of the picture size. detectCodes then hands the whole list to selectCodes.
 */
#include "code_detector.h"

#include <algorithm>

#include <ZXing/ReadBarcode.h>

namespace vorn::ocr {

namespace {

std::string symbologyName(const ZXing::Result& result) {
  using F = ZXing::BarcodeFormat;
  switch (result.format()) {
    case F::Aztec: return "Aztec";
    case F::Codabar: return "Codabar";
    case F::Code39: return "Code39";
    case F::Code93: return "Code93";
    case F::Code128: return "Code128";
    case F::DataBar: return "GS1DataBar";
    case F::DataBarExpanded: return "GS1DataBarExpanded";
    case F::DataMatrix: return "DataMatrix";
    case F::EAN8: return "EAN8";
    case F::EAN13: return "EAN13";
    // An ITF code of exactly 14 characters is named ITF14; other lengths get the general name.
    case F::ITF: return result.text().size() == 14 ? "ITF14" : "I2of5";
    case F::MaxiCode: return "MaxiCode";
    case F::PDF417: return "PDF417";
    case F::QRCode: return "QR";
    case F::UPCA: return "UPCA";
    case F::UPCE: return "UPCE";
    case F::MicroQRCode: return "MicroQR";
    default: return "Unknown";
  }
}

}  // namespace

std::vector<DetectedCode> findCodes(const ImageHandler& picture) {
  // Kept as doubles so that the box divisions below are not integer divisions.
  const double width = picture.width();
  const double height = picture.height();
  std::vector<DetectedCode> found;
  // The view borrows the bytes, which are in memory order only while this callback runs, so both
  // passes stay inside it.
  picture.withGreyBytes([&](const std::uint8_t* data, int stride) {
    const ZXing::ImageView view(data, picture.width(), picture.height(), ZXing::ImageFormat::Lum, stride);
    // Bar codes are read at full size only: this library version merges a bar code found again in
    // a downscaled copy through an assertion that aborts.
    const ZXing::DecodeHints passes[] = {
        ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::MatrixCodes).setTryHarder(true).setTryRotate(true)
            .setTryDownscale(true),
        ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::LinearCodes).setTryHarder(true).setTryRotate(true)
            .setTryDownscale(false),
    };
    for (const auto& hints : passes) {
      for (const auto& result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid()) {
          continue;
        }
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        // The first corner sets all four limits; starting from the zeros would stretch the box to
        // the picture's origin.
        bool first = true;
        for (const auto& p : result.position()) {
          minX = first ? p.x : std::min(minX, p.x);
          maxX = first ? p.x : std::max(maxX, p.x);
          minY = first ? p.y : std::min(minY, p.y);
          maxY = first ? p.y : std::max(maxY, p.y);
          first = false;
        }
        // The box is measured from the bottom left, while pixel rows count from the top. In a
        // picture 100 high, rows 10 to 30 give y = 1 - 0.3 = 0.7 and height 0.2.
        Rect box{minX / width, 1.0 - maxY / height, (maxX - minX) / width, (maxY - minY) / height};
        found.push_back({symbologyName(result), result.text(), box});
      }
    }
  });
  return found;
}

std::vector<PictureCode> detectCodes(const ImageHandler& picture) { return selectCodes(findCodes(picture)); }

}  // namespace vorn::ocr
