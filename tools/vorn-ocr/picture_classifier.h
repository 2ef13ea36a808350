// Image classification from evidence in the pixels and the recognised text.
//
// Labels it can give: "screenshot" (pixel-exact flat areas of a rendered picture, with text),
// "document" (several text lines on a light page), "receipt" (its vocabulary, more sure with
// lines that end in prices) and "ticket" (its vocabulary).
#pragma once

#include <vector>

#include "image_handler.h"
#include "picture_rules.h"
#include "reading_order.h"

namespace vorn::ocr {

struct PixelStatistics {
  double flatShare = 0;   // neighbouring pixels of exactly the same value
  double lightShare = 0;  // pixels of grey 200 or more
};

PixelStatistics measurePixels(const ImageHandler& picture);

// The labels the evidence supports, in the classifier's own order (not ranked).
std::vector<PictureLabel> labelsFrom(const PixelStatistics& pixels, const std::vector<Observed>& lines);

class PictureClassifier {
 public:
  virtual ~PictureClassifier() = default;
  virtual std::vector<PictureLabel> classify(const ImageHandler& picture, const std::vector<Observed>& lines) = 0;
};

class EvidenceClassifier final : public PictureClassifier {
 public:
  std::vector<PictureLabel> classify(const ImageHandler& picture, const std::vector<Observed>& lines) override;
};

// All labels of the classifier, ranked.
std::vector<PictureLabel> classify(PictureClassifier& classifier, const ImageHandler& picture,
                                   const std::vector<Observed>& lines);

}  // namespace vorn::ocr
