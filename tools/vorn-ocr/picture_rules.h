// Labels, codes and the kind of a picture: the pure rules over the analyses' results.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reading_order.h"

namespace vorn::ocr {

struct PictureLabel {
  std::string name;
  float confidence = 0;

  bool operator==(const PictureLabel&) const = default;
};

struct PictureCode {
  std::string kind;
  std::string payload;

  bool operator==(const PictureCode&) const = default;
};

// A code as the detector reports it, before trimming, de-duplication and ordering.
struct DetectedCode {
  std::string symbology;
  std::string payload;
  Rect box;
};

inline constexpr float minLabelConfidence = 0.3f;
inline constexpr std::size_t maxLabels = 8;
inline constexpr std::size_t maxCodes = 5;
inline constexpr std::size_t maxPayloadLength = 500;
inline constexpr float sureScreenshot = 0.3f;
inline constexpr float surePaper = 0.25f;
inline constexpr std::array<std::string_view, 7> paperLabels = {"printed_page", "receipt", "handwriting", "newspaper",
                                                                "magazine",     "ticket",  "coupon"};
inline constexpr double statusBarDepth = 0.08;
inline constexpr std::size_t pageLines = 8;
inline constexpr std::size_t pageCharacters = 300;
inline constexpr std::size_t interfaceLines = 2;
inline constexpr double phoneRatio = 1.85;

// Sorts by confidence, highest first; equal confidences keep the classifier's order.
std::vector<PictureLabel> rankedLabels(std::vector<PictureLabel> labels);

// The ranked labels of at least minLabelConfidence, at most maxLabels of them.
std::vector<PictureLabel> printedLabels(const std::vector<PictureLabel>& ranked);

// Symbology names lower-cased, payloads trimmed and cut, duplicates dropped, reading order, at most maxCodes.
std::vector<PictureCode> selectCodes(const std::vector<DetectedCode>& detected);

// A clock reading such as 9:41 centred within the top statusBarDepth of the picture.
bool isStatusBarClock(const Observed& line);

// "screenshot", "document" or "photo".
std::string pictureKind(const std::vector<Observed>& lines, const std::vector<PictureLabel>& labels,
                        std::int64_t width, std::int64_t height);

}  // namespace vorn::ocr
