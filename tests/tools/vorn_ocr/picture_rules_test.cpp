/*
 * Checks the rules that turn what was detected in a picture into the labels, codes and picture
 * kind to report. No image is needed: the tests build labels, codes and text lines by hand and
 * pass them straight to the rule functions. Boxes are fractions of the picture with y measured up
 * from the bottom edge, so a larger y is higher up. Several cases sit on either side of a
 * threshold, so moving one breaks a case next to it.
 */
#include "picture_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "unicode_text.h"

namespace vorn::ocr {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> names(const std::vector<PictureLabel>& labels) {
  std::vector<std::string> out;
  for (const auto& l : labels) {
    out.push_back(l.name);
  }
  return out;
}

// 0.3 is still printed and 0.29 is not. `rankedLabels` runs first, as it sets the order, highest
// confidence first, in which the names come out.
TEST(PrintedLabels, KeepsConfidentLabelsInRankedOrder) {
  const auto ranked = rankedLabels({{"low", 0.29f}, {"high", 0.9f}, {"edge", 0.3f}});
  EXPECT_THAT(names(printedLabels(ranked)), ElementsAre("high", "edge"));
}

// All twelve share the confidence 0.5, so ranking must not reorder equal labels. The cut then
// keeps the first eight.
TEST(PrintedLabels, TiesKeepClassifierOrderAndAtMostEightAreShown) {
  std::vector<PictureLabel> labels;
  for (int i = 0; i < 12; ++i) {
    labels.push_back({"l" + std::to_string(i), 0.5f});
  }
  EXPECT_THAT(names(printedLabels(rankedLabels(labels))),
              ElementsAre("l0", "l1", "l2", "l3", "l4", "l5", "l6", "l7"));
}

// A square a tenth of the picture wide and high, with its lower left corner at (x, y).
Rect at(double x, double y) { return {x, y, 0.1, 0.1}; }

// Payloads are trimmed before they are compared, which makes the second one a repeat. The kind
// counts in the comparison too, and its name is shortened and put in lower case:
// `VNBarcodeSymbologyCode128` becomes `code128`.
TEST(SelectCodes, DropsRepeatsButKeepsSamePayloadOfAnotherKind) {
  const auto codes = selectCodes({{"QR", "hello", at(0, 0.8)},
                                  {"QR", " hello\n", at(0.5, 0.8)},
                                  {"VNBarcodeSymbologyCode128", "hello", at(0, 0.2)}});
  EXPECT_THAT(codes, ElementsAre(PictureCode{"qr", "hello"}, PictureCode{"code128", "hello"}));
}

// code6 lies highest, at y 0.6, and so comes first. Cutting to five before removing duplicates
// would leave three payloads: code6 and code5 twice each, and code4 once.
TEST(SelectCodes, RemovesDuplicatesBeforeTakingTheFirstFiveInReadingOrder) {
  std::vector<DetectedCode> detected;
  for (int i = 0; i < 7; ++i) {
    // Reported bottom to top, each one twice.
    detected.push_back({"QR", "code" + std::to_string(i), at(0, 0.1 * i)});
    detected.push_back({"QR", "code" + std::to_string(i), at(0, 0.1 * i)});
  }
  std::vector<std::string> payloads;
  for (const auto& c : selectCodes(detected)) {
    payloads.push_back(c.payload);
  }
  EXPECT_THAT(payloads, ElementsAre("code6", "code5", "code4", "code3", "code2"));
}

TEST(SelectCodes, CutsPayloadsToFiveHundredCharacters) {
  std::string ascii(600, 'a');
  std::string emoji;
  for (int i = 0; i < 600; ++i) {
    emoji += "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // thumbs up with a skin tone: one character, two scalars
  }
  // Codes come back from top to bottom, so EAN13 at 0.5 lands between the other two although it is
  // listed last. Its empty payload does not remove it.
  const auto codes = selectCodes({{"QR", ascii, at(0, 0.8)}, {"QR", emoji, at(0, 0.2)}, {"EAN13", "", at(0, 0.5)}});
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(codes[0].payload, std::string(500, 'a'));
  EXPECT_EQ(codes[1], (PictureCode{"ean13", ""}));
  EXPECT_EQ(characterCount(codes[2].payload), 500u);
  // 500 characters of 8 bytes each. A cut that counted scalars would stop after 250 emoji, at 2000
  // bytes.
  EXPECT_EQ(codes[2].payload.size(), 500u * 8);
}

struct ClockCase {
  const char* text;
  // Distance of the line's middle from the top edge, as a fraction of the picture's height.
  double midFromTop;
  bool clock;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << '"' << c.text << "\" at " << c.midFromTop; }

class StatusBarClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(StatusBarClockTest, Recognises) {
  const auto& c = GetParam();
  // Turns the distance from the top into a box measured from the bottom. For 0.05, y is 1 - 0.05 -
  // 0.01 = 0.94, and with a height of 0.02 the middle is at 0.95.
  const Observed line{c.text, {0.4, 1.0 - c.midFromTop - 0.01, 0.2, 0.02}};
  EXPECT_EQ(isStatusBarClock(line), c.clock) << c.text << " at " << c.midFromTop;
}

// The line must hold a time and nothing else but an optional AM or PM. Its middle must also be
// near the top: 0.079 counts, 0.081 does not.
INSTANTIATE_TEST_SUITE_P(Cases, StatusBarClockTest,
                         ::testing::Values(ClockCase{"9:41", 0.05, true}, ClockCase{"12:30 PM", 0.05, true},
                                           ClockCase{"7:05 a.m.", 0.02, true}, ClockCase{"9:41", 0.10, false},
                                           ClockCase{"9:41 Messages", 0.05, false},
                                           ClockCase{"123:41", 0.05, false}, ClockCase{"9:41", 0.079, true},
                                           ClockCase{"9:41", 0.081, false}));

struct KindCase {
  const char* name;
  std::vector<Observed> lines;
  std::vector<PictureLabel> labels;
  std::int64_t width;
  std::int64_t height;
  const char* kind;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

std::vector<Observed> textLines(int count, int characters) {
  std::vector<Observed> lines;
  for (int i = 0; i < count; ++i) {
    // The first line has its middle at 0.915, which is 0.085 from the top and so below the strip
    // where a clock counts.
    lines.push_back({std::string(static_cast<std::size_t>(characters), 'x'), {0.1, 0.9 - 0.05 * i, 0.8, 0.03}});
  }
  return lines;
}

// `count` lines holding `total` characters between them, the first lines one longer.
std::vector<Observed> pageOfCharacters(int count, int total) {
  std::vector<Observed> lines = textLines(count, total / count);
  // 300 characters on 8 lines give 37 each with 4 left over, so four lines get 38: 4 × 38 + 4 × 37
  // = 300.
  for (int i = 0; i < total % count; ++i) {
    lines[static_cast<std::size_t>(i)].text.push_back('x');
  }
  return lines;
}

std::vector<Observed> repeatedLines(int count, const std::string& character, int perLine) {
  // Starts from empty lines to reuse their positions. `character` is a string because one letter
  // may take several bytes.
  std::vector<Observed> lines = textLines(count, 0);
  for (auto& line : lines) {
    for (int i = 0; i < perLine; ++i) {
      line.text += character;
    }
  }
  return lines;
}

// Its middle is 0.05 from the top, inside the clock's strip.
const Observed topClock{"9:41", {0.05, 0.94, 0.1, 0.02}};

// Without labels or a clock, the text decides. A page needs at least 8 lines and 300 characters: 7
// lines of 60 fail on lines, 8 of 30 on characters. Failing that, two lines and a height of at
// least 1.85 times the width make a screenshot; 1920 / 1080 is about 1.78, so a photo.
class PictureKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(PictureKindTest, Decides) {
  const auto& c = GetParam();
  EXPECT_EQ(pictureKind(c.lines, c.labels, c.width, c.height), c.kind);
}

// Labels need 0.3 for a screenshot and 0.25 for paper; the stronger wins and a tie goes to the
// document. The label `document` counts only from the screenshot's confidence plus 0.1. With
// screenshot 0.25 it would need 0.35, so 0.3 is ignored, receipt at 0.1 is too weak, and the
// result is a photo.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureKindTest,
    ::testing::Values(
        KindCase{"StatusBarClockWinsOverLabels", {topClock}, {{"receipt", 0.99f}}, 1000, 1000, "screenshot"},
        KindCase{"ScreenshotAboveDocument", {}, {{"screenshot", 0.5f}, {"receipt", 0.4f}}, 1000, 1000, "screenshot"},
        KindCase{"PaperAboveWeakScreenshot", {}, {{"screenshot", 0.2f}, {"ticket", 0.26f}}, 1000, 1000, "document"},
        KindCase{"EqualScreenshotAndPaperIsDocument", {}, {{"screenshot", 0.3f}, {"printed_page", 0.3f}}, 1000, 1000,
                 "document"},
        KindCase{"DocumentCountsAtScreenshotPlusATenth", {}, {{"screenshot", 0.2f}, {"document", 0.3f}}, 1000, 1000,
                 "document"},
        KindCase{"DocumentBelowScreenshotPlusATenthIsIgnored", {}, {{"screenshot", 0.2f}, {"document", 0.29f}}, 1000,
                 1000, "photo"},
        KindCase{"OnlyPaperLabelsCountWhenDocumentIsTooWeak",
                 {},
                 {{"screenshot", 0.25f}, {"document", 0.3f}, {"receipt", 0.1f}},
                 1000,
                 1000,
                 "photo"},
        KindCase{"RepeatedLabelTakesItsHigherConfidence",
                 {},
                 {{"screenshot", 0.1f}, {"screenshot", 0.6f}, {"coupon", 0.5f}},
                 1000,
                 1000,
                 "screenshot"},
        KindCase{"ScreenshotFromThreeTenths", {}, {{"screenshot", 0.3f}}, 1000, 1000, "screenshot"},
        KindCase{"ScreenshotBelowThreeTenthsIsNotSure", {}, {{"screenshot", 0.29f}}, 1000, 1000, "photo"},
        KindCase{"PaperFromAQuarter", {}, {{"handwriting", 0.25f}}, 1000, 1000, "document"},
        KindCase{"PaperBelowAQuarterIsNotSure", {}, {{"newspaper", 0.24f}}, 1000, 1000, "photo"},
        KindCase{"MagazineIsPaper", {}, {{"magazine", 0.4f}}, 1000, 1000, "document"},
        KindCase{"OtherLabelsAreNotPaper", {}, {{"book", 0.9f}}, 1000, 1000, "photo"},
        KindCase{"TenLinesOfFortyIsAPage", textLines(10, 40), {}, 1000, 1000, "document"},
        KindCase{"EightLinesOfThreeHundredCharactersIsAPage", pageOfCharacters(8, 300), {}, 1000, 1000, "document"},
        KindCase{"TwoHundredNinetyNineCharactersIsNotAPage", pageOfCharacters(8, 299), {}, 1000, 1000, "photo"},
        KindCase{"SevenLinesAreNotAPage", textLines(7, 60), {}, 1000, 1000, "photo"},
        // Thirty two-byte letters a line: 480 bytes but 240 characters.
        KindCase{"CharactersAreCountedNotBytes", repeatedLines(8, "\xC3\xA9", 30), {}, 1000, 1000, "photo"},
        KindCase{"TwoLinesAreEnoughForThePhoneShape", textLines(2, 10), {}, 1000, 1850, "screenshot"},
        KindCase{"EightLinesOfThirtyIsNotAPage", textLines(8, 30), {}, 1000, 1000, "photo"},
        KindCase{"OneLineIsAPhotoWhateverTheShape", textLines(1, 10), {}, 1000, 4000, "photo"},
        KindCase{"PhoneRatioIsInclusive", textLines(3, 10), {}, 1000, 1850, "screenshot"},
        KindCase{"SixteenByNineIsAPhoto", textLines(3, 10), {}, 1080, 1920, "photo"}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace vorn::ocr
