/*
 * Labels a picture from sampled grey values and the words of its recognised lines, using fixed
 * thresholds. The free classify function ranks what a classifier returns; EvidenceClassifier
 * measures the pixels and passes the shares with the lines to labelsFrom. The rules there are
 * tested independently, so a picture may get several labels or none, each with a confidence of at
 * most 0.9. Nothing is kept between calls.
 */
#include "picture_classifier.h"

#include <algorithm>
#include <set>
#include <string>

#include <leptonica/allheaders.h>

#include "unicode_text.h"

namespace vorn::ocr {

namespace {

constexpr int sampleSide = 512;
constexpr double flatForScreenshot = 0.75;
constexpr double lightForDocument = 0.5;
constexpr std::size_t documentLines = 3;
constexpr std::size_t documentCharacters = 60;

// Entries are compared with words built from squashed text, so a new one must be spelled the way
// squashed leaves it.
const std::set<std::string, std::less<>> receiptWords = {
    "total", "subtotal", "tax", "vat", "gst", "cash", "change", "receipt", "invoice", "qty", "balance", "tip", "amount",
};
const std::set<std::string, std::less<>> ticketWords = {
    "ticket", "boarding", "gate", "seat", "flight", "admit", "platform", "departure", "passenger", "train", "coach",
};

// Goes character by character: one that squashed reduces to nothing ends the current word, the
// others add their squashed form. The result is a set, so a word repeated on many lines counts
// once.
std::set<std::string> wordsOf(const std::vector<Observed>& lines) {
  std::set<std::string> words;
  for (const auto& line : lines) {
    std::string word;
    for (const char32_t c : decodeUtf8(line.text)) {
      std::string scalarText;
      appendUtf8(scalarText, c);
      const std::string kept = squashed(scalarText);
      if (kept.empty()) {
        if (!word.empty()) {
          words.insert(std::move(word));
          // A moved-from string has an unspecified value, so it is cleared before the next word is
          // collected.
          word.clear();
        }
      } else {
        word += kept;
      }
    }
    if (!word.empty()) {
      words.insert(std::move(word));
    }
  }
  return words;
}

std::size_t hits(const std::set<std::string>& words, const std::set<std::string, std::less<>>& vocabulary) {
  return static_cast<std::size_t>(
      std::count_if(words.begin(), words.end(), [&](const std::string& w) { return vocabulary.contains(w); }));
}

// Two hits give 0.45, three give 0.6, and from five on the value stays at 0.9.
float vocabularyConfidence(std::size_t count) {
  return std::min(0.9f, 0.15f + 0.15f * static_cast<float>(count));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A line that ends in a price such as 12.50 or 3,99.
bool endsWithAmount(const std::string& text) {
  // The length test comes first because four characters are indexed from the end. "12.50" passes;
  // ".50" is too short, and "12.50 EUR" does not end in the digits.
  const std::size_t n = text.size();
  return n >= 4 && isDigit(text[n - 1]) && isDigit(text[n - 2]) && (text[n - 3] == '.' || text[n - 3] == ',') &&
         isDigit(text[n - 4]);
}

}  // namespace

PixelStatistics measurePixels(const ImageHandler& picture) {
  Pix* pix = picture.pix();
  const int w = picture.width();
  const int h = picture.height();
  // Large pictures are sampled on a grid: a width of 2000 gives a step of 3 and 667 columns. Below
  // 512 the division gives 0, which is raised to 1 so that the loops advance.
  const int stepX = std::max(1, w / sampleSide);
  const int stepY = std::max(1, h / sampleSide);
  const l_uint32* data = pixGetData(pix);
  const l_int32 wpl = pixGetWpl(pix);
  std::size_t samples = 0;
  std::size_t pairs = 0;
  std::size_t flat = 0;
  std::size_t light = 0;
  for (int y = 0; y < h; y += stepY) {
    // wpl counts 32-bit words per row. The row number is widened before multiplying so that the
    // product cannot overflow an int on a big picture.
    const l_uint32* line = data + static_cast<std::ptrdiff_t>(y) * wpl;
    for (int x = 0; x < w; x += stepX) {
      // Reads one byte per pixel, so the picture must be 8 bits deep.
      const auto v = GET_DATA_BYTE(line, x);
      ++samples;
      light += v >= 200 ? 1 : 0;
      // Compares with the direct neighbour, not the next sample, so flatness does not depend on
      // the step. The last column has no neighbour and adds no pair.
      if (x + 1 < w) {
        ++pairs;
        flat += GET_DATA_BYTE(line, x + 1) == v ? 1 : 0;
      }
    }
  }
  PixelStatistics stats;
  // A picture one pixel wide has no pairs; its share is 0 instead of a division by zero.
  stats.flatShare = pairs ? static_cast<double>(flat) / static_cast<double>(pairs) : 0;
  stats.lightShare = samples ? static_cast<double>(light) / static_cast<double>(samples) : 0;
  return stats;
}

std::vector<PictureLabel> labelsFrom(const PixelStatistics& pixels, const std::vector<Observed>& lines) {
  std::vector<PictureLabel> labels;
  std::size_t characters = 0;
  for (const auto& line : lines) {
    characters += characterCount(line.text);
  }
  if (pixels.flatShare >= flatForScreenshot && !lines.empty()) {
    // Rises from 0.3 at a flat share of 0.75 through 0.6 at 0.875 to 0.9 at 1.0.
    const double confidence = 0.3 + (pixels.flatShare - flatForScreenshot) * 2.4;
    labels.push_back({"screenshot", static_cast<float>(std::min(0.9, confidence))});
  }
  if (pixels.lightShare >= lightForDocument && lines.size() >= documentLines && characters >= documentCharacters) {
    // Three lines give 0.28 and ten give 0.7. A light share from 0.5 up to 0.7 is weaker evidence
    // and cuts those ten lines to 0.56.
    float confidence = std::min(0.9f, 0.1f + 0.06f * static_cast<float>(lines.size()));
    if (pixels.lightShare < 0.7) {
      confidence *= 0.8f;
    }
    labels.push_back({"document", confidence});
  }
  const auto words = wordsOf(lines);
  // One word could be chance, so two different ones are required. Amounts only strengthen the
  // label: two words and three priced lines give 0.45 + 0.15 = 0.6, but prices alone give no
  // receipt.
  if (const auto n = hits(words, receiptWords); n >= 2) {
    const auto amounts = std::count_if(lines.begin(), lines.end(), [](const Observed& l) { return endsWithAmount(l.text); });
    labels.push_back({"receipt", std::min(0.9f, vocabularyConfidence(n) + 0.05f * static_cast<float>(amounts))});
  }
  if (const auto n = hits(words, ticketWords); n >= 2) {
    labels.push_back({"ticket", vocabularyConfidence(n)});
  }
  return labels;
}

std::vector<PictureLabel> EvidenceClassifier::classify(const ImageHandler& picture,
                                                       const std::vector<Observed>& lines) {
  return labelsFrom(measurePixels(picture), lines);
}

std::vector<PictureLabel> classify(PictureClassifier& classifier, const ImageHandler& picture,
                                   const std::vector<Observed>& lines) {
  // labelsFrom adds labels in the order of its rules, not by confidence, so the ranking has to
  // happen here.
  return rankedLabels(classifier.classify(picture, lines));
}

}  // namespace vorn::ocr
