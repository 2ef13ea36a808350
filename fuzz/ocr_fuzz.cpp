// Feeds arbitrary bytes to vorn-ocr's picture path, as if they were the image file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

#include "isolated_run.h"
#include "picture_classifier.h"
#include "picture_reader.h"
#include "picture_rules.h"

namespace {

// Text recognition costs tens of milliseconds even on small pictures; the decoding paths matter
// most here, so only small pictures of every sixteenth input size are recognised.
constexpr std::int64_t recognizedPixels = 256 * 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorn::ocr;
  const std::span<const std::uint8_t> bytes(data, size);
  (void)storedOrientation(bytes);
  PictureOutcome outcome = decodePicture(bytes);
  auto* file = std::get_if<PictureFile>(&outcome);
  if (!file) {
    return 0;
  }
  PixPtr upright = uprightGrey(*file);
  if (!upright) {
    return 0;
  }
  const ImageHandler handler(std::move(upright));
  std::vector<Observed> lines;
  if (size % 16 == 0 && std::int64_t{handler.width()} * handler.height() <= recognizedPixels) {
    try {
      lines = recognizeTextIsolated(handler);
    } catch (const std::exception&) {
    }
  }
  EvidenceClassifier classifier;
  const auto labels = classify(classifier, handler, lines);
  std::vector<PictureCode> codes;
  try {
    codes = detectCodesIsolated(handler);
  } catch (const std::exception&) {
  }
  (void)pictureKind(lines, labels, file->width, file->height);
  (void)printedLabels(labels);
  return 0;
}
