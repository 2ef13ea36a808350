/*
 * Applies the rules that turn raw findings into results: which labels are shown, which detected
 * codes are kept, and whether a picture is a screenshot, a document or a photo. `printedLabels`
 * expects the order made by `rankedLabels`, while `pictureKind` accepts labels in any order.
 */
#include "picture_rules.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "unicode_text.h"

namespace vorn::ocr {

std::vector<PictureLabel> rankedLabels(std::vector<PictureLabel> labels) {
  // A stable sort keeps labels of equal confidence in the classifier's order.
  std::stable_sort(labels.begin(), labels.end(),
                   [](const PictureLabel& a, const PictureLabel& b) { return a.confidence > b.confidence; });
  return labels;
}

std::vector<PictureLabel> printedLabels(const std::vector<PictureLabel>& ranked) {
  std::vector<PictureLabel> shown;
  for (const auto& label : ranked) {
    if (shown.size() == maxLabels) {
      break;
    }
    if (label.confidence >= minLabelConfidence) {
      shown.push_back(label);
    }
  }
  return shown;
}

namespace {

std::string asciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

std::string withoutPrefixName(std::string name) {
  static constexpr std::string_view platformPrefix = "VNBarcodeSymbology";
  // Removes the prefix wherever it occurs, before `asciiLower` changes its capitals:
  // "VNBarcodeSymbologyQR" becomes "QR" and then "qr".
  for (auto at = name.find(platformPrefix); at != std::string::npos; at = name.find(platformPrefix)) {
    name.erase(at, platformPrefix.size());
  }
  return name;
}

struct BoxedCode {
  PictureCode code;
  Rect box;
};

}  // namespace

std::vector<PictureCode> selectCodes(const std::vector<DetectedCode>& detected) {
  std::set<std::string> seen;
  std::vector<BoxedCode> kept;
  for (const auto& d : detected) {
    PictureCode code{asciiLower(withoutPrefixName(d.symbology)), characterPrefix(trimmed(d.payload), maxPayloadLength)};
    // Duplicates are judged after trimming and shortening, so payloads that differ only beyond
    // `maxPayloadLength` count as one. The first detection stays, with its box.
    std::string key = code.kind + "\n" + code.payload;
    if (!seen.insert(std::move(key)).second) {
      continue;
    }
    kept.push_back({std::move(code), d.box});
  }
  // Sorted before the limit is applied, so the codes kept are the first in reading order, not the
  // first detected.
  kept = inReadingOrder(std::move(kept), [](const BoxedCode& c) { return c.box; });
  std::vector<PictureCode> codes;
  for (auto& c : kept) {
    if (codes.size() == maxCodes) {
      break;
    }
    codes.push_back(std::move(c.code));
  }
  return codes;
}

namespace {

bool matchesClock(const std::string& text) {
  // Compiled once and shared; if that fails, no text counts as a clock. "9:41" and "12:05 PM"
  // match, "123:45" does not.
  static const std::unique_ptr<icu::RegexPattern> pattern = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(R"(^\d{1,2}:\d{2}(\s?[AaPp]\.?[Mm]\.?)?$)"), 0, status));
    return U_SUCCESS(status) ? std::move(p) : nullptr;
  }();
  if (!pattern) {
    return false;
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString subject = icu::UnicodeString::fromUTF8(text);
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(subject, status));
  if (U_FAILURE(status) || !matcher) {
    return false;
  }
  return matcher->find(status) && U_SUCCESS(status);
}

}  // namespace

bool isStatusBarClock(const Observed& line) {
  // Heights run from 0 at the bottom to 1 at the top, so this is the distance from the upper edge.
  return (1.0 - line.box.midY()) < statusBarDepth && matchesClock(line.text);
}

std::string pictureKind(const std::vector<Observed>& lines, const std::vector<PictureLabel>& labels,
                        std::int64_t width, std::int64_t height) {
  // The evidence is tried from strongest to weakest: a clock, then labels, then the amount of
  // text, then the shape. The first that decides wins.
  if (std::any_of(lines.begin(), lines.end(), isStatusBarClock)) {
    return "screenshot";
  }
  std::map<std::string, float, std::less<>> best;
  for (const auto& label : labels) {
    auto [it, inserted] = best.emplace(label.name, label.confidence);
    if (!inserted) {
      it->second = std::max(it->second, label.confidence);
    }
  }
  const auto confidenceOf = [&](std::string_view name) {
    const auto it = best.find(name);
    return it == best.end() ? 0.0f : it->second;
  };
  const float s = confidenceOf("screenshot");
  float d = 0.0f;
  for (const auto name : paperLabels) {
    d = std::max(d, confidenceOf(name));
  }
  if (const auto it = best.find(std::string_view("document")); it != best.end()) {
    // "document" must lead "screenshot" by 0.1 to count here: with a screenshot at 0.5, 0.55 is
    // ignored and 0.65 is used.
    const float threshold = s + 0.1f;
    if (it->second >= threshold) {
      d = std::max(d, it->second);
    }
  }
  if (s >= sureScreenshot && d < s) {
    return "screenshot";
  }
  // On a tie the test above has not returned, so paper wins if it is sure enough.
  if (d >= surePaper && s <= d) {
    return "document";
  }
  std::size_t characters = 0;
  for (const auto& line : lines) {
    characters += characterCount(line.text);
  }
  if (lines.size() >= pageLines && characters >= pageCharacters) {
    return "document";
  }
  // With little text the shape is not consulted, so a tall photo stays a photo.
  if (lines.size() < interfaceLines) {
    return "photo";
  }
  if (static_cast<double>(height) >= phoneRatio * static_cast<double>(width)) {
    return "screenshot";
  }
  return "photo";
}

}  // namespace vorn::ocr
