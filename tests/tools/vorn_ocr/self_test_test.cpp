/*
 * Runs the self-test logic against fake steps and then checks the two pictures that the real steps
 * draw. fakes() supplies a set of steps that passes; each outcome case replaces at most one of
 * them, and the fixture compares the whole result. The expected results show the order of the
 * stages: text image, recognition, classification, code image, detection. What was read before a
 * failure stays in the result.
 */
#include "self_test.h"

#include <stdexcept>

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

namespace vorn::ocr {
namespace {

// Differs from the expected text on purpose: lower and upper case are swapped about, a semicolon
// is added, the number has a gap and "Oro" has slipped to the second line. It must still count as
// read back.
const std::vector<Observed> goodReading = {{"paid inr 42.50 at", {0, 0.7, 0.5, 0.1}},
                                           {"ORO; Reference 204 817", {0, 0.3, 0.5, 0.1}}};

SelfTestSteps fakes() {
  SelfTestSteps s;
  s.drawImage = [] { return blankPicture(10, 10); };
  s.recognize = [](const ImageHandler&) { return goodReading; };
  s.classify = [](const ImageHandler&, const std::vector<Observed>&) { return std::vector<PictureLabel>{}; };
  s.drawCode = [] { return blankPicture(10, 10); };
  s.detect = [](const ImageHandler&) {
    // The EAN code comes first, so a passing run has to look past it and report the payload of the
    // QR code, not "1".
    return std::vector<PictureCode>{{"ean13", "1"}, {"qr", std::string(selfTestPayload)}};
  };
  return s;
}

// The result carries the readings as they came, joined by a line feed; the tolerant comparison
// does not alter them.
const std::string goodText = "paid inr 42.50 at\nORO; Reference 204 817";

// The members of expected are filled in the order passed, text, code, error.
struct OutcomeCase {
  const char* name;
  std::function<void(SelfTestSteps&)> change;
  SelfTestResult expected;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class SelfTestOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(SelfTestOutcomeTest, Reports) {
  SelfTestSteps steps = fakes();
  // The change is applied over a complete set of fakes, so a case states just the step that
  // differs.
  GetParam().change(steps);
  const auto result = runSelfTest(steps);
  const auto& e = GetParam().expected;
  EXPECT_EQ(result.passed, e.passed);
  EXPECT_EQ(result.error, e.error);
  EXPECT_EQ(result.text, e.text);
  EXPECT_EQ(result.code, e.code);
}

const std::string payload(selfTestPayload);
// Relies on the payload not ending in 1 already; otherwise the near miss would be the right code
// and its case would no longer test anything.
std::string oneCharacterOff() {
  std::string p(selfTestPayload);
  p.back() = '1';
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SelfTestOutcomeTest,
    ::testing::Values(
        // Case, spacing, punctuation and the split over lines do not matter.
        OutcomeCase{"Passes", [](SelfTestSteps&) {}, {true, goodText, payload, std::nullopt}},
        OutcomeCase{"BothLinesMergedIntoOne",
                    [](SelfTestSteps& s) {
                      // The expected second line comes before the first here, so their order does
                      // not matter either.
                      s.recognize = [](const ImageHandler&) {
                        return std::vector<Observed>{{"Reference 204817 Paid INR 42.50 at Oro", {}}};
                      };
                    },
                    {true, "Reference 204817 Paid INR 42.50 at Oro", payload, std::nullopt}},
        OutcomeCase{"NoTestImage", [](SelfTestSteps& s) { s.drawImage = [] { return PixPtr(); }; },
                    {false, "", "", "could not draw the test image"}},
        OutcomeCase{"RecognitionThrows",
                    [](SelfTestSteps& s) {
                      // The return type is spelled out because the body only throws: a deduced
                      // void would not convert to the step's function type. The throwing steps
                      // below need it for the same reason.
                      s.recognize = [](const ImageHandler&) -> std::vector<Observed> {
                        throw std::runtime_error("no language data");
                      };
                    },
                    {false, "", "", "recognition failed: no language data"}},
        OutcomeCase{"LineMissing",
                    [](SelfTestSteps& s) {
                      // The first expected line is present, so the error names just the second.
                      // The code stays empty although the fake detector could supply it.
                      s.recognize = [](const ImageHandler&) {
                        return std::vector<Observed>{{"Paid INR 42.50 at Oro", {}}};
                      };
                    },
                    {false, "Paid INR 42.50 at Oro", "", "did not read back: Reference 204817"}},
        OutcomeCase{"ClassificationThrows",
                    [](SelfTestSteps& s) {
                      // Labels do not appear in the result, and the fakes pass with none at all;
                      // only an exception from this step matters.
                      s.classify = [](const ImageHandler&, const std::vector<Observed>&) -> std::vector<PictureLabel> {
                        throw std::runtime_error("no model");
                      };
                    },
                    {false, goodText, "", "classification failed: no model"}},
        OutcomeCase{"NoTestCode", [](SelfTestSteps& s) { s.drawCode = [] { return PixPtr(); }; },
                    {false, goodText, "", "could not draw the test code"}},
        OutcomeCase{"DetectionThrows",
                    [](SelfTestSteps& s) {
                      s.detect = [](const ImageHandler&) -> std::vector<PictureCode> {
                        throw std::runtime_error("detector broke");
                      };
                    },
                    {false, goodText, "", "code detection failed: detector broke"}},
        OutcomeCase{"RightPayloadOfAnotherSymbology",
                    [](SelfTestSteps& s) {
                      // The kind is checked as well as the payload. The payload is still reported,
                      // which shows what the detector did read.
                      s.detect = [](const ImageHandler&) {
                        return std::vector<PictureCode>{{"datamatrix", std::string(selfTestPayload)}};
                      };
                    },
                    {false, goodText, payload, "did not read back the QR code"}},
        OutcomeCase{"QrOneCharacterOff",
                    [](SelfTestSteps& s) {
                      s.detect = [](const ImageHandler&) { return std::vector<PictureCode>{{"qr", oneCharacterOff()}}; };
                    },
                    {false, goodText, oneCharacterOff(), "did not read back the QR code"}},
        OutcomeCase{"NoCodeAtAll",
                    [](SelfTestSteps& s) { s.detect = [](const ImageHandler&) { return std::vector<PictureCode>{}; }; },
                    {false, goodText, "", "did not read back the QR code"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(SelfTestPictures, HaveTheirSizes) {
  const PixPtr text = drawSelfTestImage();
  // A failed drawing gives a null picture, so the test has to stop here before the size is read
  // from it.
  ASSERT_TRUE(text);
  EXPECT_EQ(pixGetWidth(text.get()), 1000);
  EXPECT_EQ(pixGetHeight(text.get()), 320);
  const PixPtr code = drawSelfTestCode();
  ASSERT_TRUE(code);
  EXPECT_EQ(pixGetWidth(code.get()), pixGetHeight(code.get()));
  EXPECT_EQ((pixGetWidth(code.get()) - 80) % 10, 0);
  // The margin and the quiet zone are white; the symbol starts 50 pixels in.
  l_uint32 value = 0;
  // Pixel 45 is still outside the symbol and pixel 55 is inside it. Since value starts at 0, a
  // read that changed nothing could not pass for white.
  pixGetPixel(code.get(), 45, 45, &value);
  EXPECT_EQ(value, 255u);
  pixGetPixel(code.get(), 55, 55, &value);
  EXPECT_EQ(value, 0u);  // a finder pattern's corner
}

}  // namespace
}  // namespace vorn::ocr
