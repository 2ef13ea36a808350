/*
 * Checks how pixel statistics and recognised lines turn into ranked labels and one overall kind.
 * labelsFrom gets the flat share and the light share by hand, so its rules are tested without a
 * picture; rankedLabels and pictureKind then take its result further. measurePixels is tried
 * separately on a blank and a noisy image.
 */
#include "picture_classifier.h"

#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include "self_test.h"

namespace vorn::ocr {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Field;
using ::testing::IsEmpty;

// Stacks the texts as boxes 0.04 high, with y falling by 0.06 from 0.9, which leaves gaps of 0.02.
// Twelve lines end at y = 0.24; more than fifteen would reach about 0 or go below it.
std::vector<Observed> lines(std::vector<std::string> texts) {
  std::vector<Observed> out;
  double y = 0.9;
  for (auto& t : texts) {
    out.push_back({std::move(t), {0.1, y, 0.8, 0.04}});
    y -= 0.06;
  }
  return out;
}

std::vector<std::string> names(const std::vector<PictureLabel>& labels) {
  std::vector<std::string> out;
  for (const auto& l : labels) {
    out.push_back(l.name);
  }
  return out;
}

TEST(LabelsFrom, FlatRenderedPixelsWithTextAreAScreenshot) {
  const auto labels = labelsFrom({0.95, 0.2}, lines({"Settings"}));
  // ASSERT, because the next line reads labels[0], which must exist.
  ASSERT_THAT(names(labels), ElementsAre("screenshot"));
  EXPECT_THAT(labels[0].confidence, FloatNear(0.78f, 1e-4f));
}

TEST(LabelsFrom, NothingWithoutEvidence) {
  EXPECT_THAT(labelsFrom({0.95, 0.9}, {}), IsEmpty());                       // flat but no text: a logo, a plain fill
  EXPECT_THAT(labelsFrom({0.4, 0.9}, lines({"EXIT", "->"})), IsEmpty());     // camera noise, little text
}

TEST(LabelsFrom, TextOnALightPageIsADocumentAndVocabularyNamesTheKind) {
  const auto receipt = labelsFrom({0.3, 0.8}, lines({"Corner Market", "Milk 1.20", "Bread 2.10", "TOTAL 3.30",
                                                     "Cash 5.00", "Change 1.70"}));
  EXPECT_THAT(names(receipt), ElementsAre("document", "receipt"));
  EXPECT_THAT(receipt[1].confidence, FloatNear(0.6f + 5 * 0.05f, 1e-4f));  // three words, five prices
  // A rendered receipt: the price lines outweigh the flat pixels, so it counts as paper.
  const auto rendered = rankedLabels(labelsFrom({0.95, 0.9}, lines({"TOTAL 3.30", "Tax 0.20", "Card 3.50", "Milk 1.20",
                                                                   "Bread 2.10", "Eggs 0.90", "Tea 1.10", "Jam 2.40"})));
  EXPECT_EQ(pictureKind(lines({"x"}), rendered, 600, 900), "document");
  // With a light share of only 0.2 no document label is expected, unlike the receipt above.
  const auto ticket = labelsFrom({0.3, 0.2}, lines({"BOARDING PASS", "Flight VX 201", "Gate 14 Seat 22A"}));
  EXPECT_THAT(names(ticket), ElementsAre("ticket"));
}

TEST(LabelsFrom, ADenseRenderedPageKeepsBothPaperAndScreenEvidence) {
  std::vector<std::string> text(12, "A line of running text in a letter or a report.");
  const auto labels = rankedLabels(labelsFrom({1.0, 0.95}, lines(text)));
  // ElementsAre also checks order, so screenshot has to rank first.
  EXPECT_THAT(labels, ElementsAre(Field(&PictureLabel::name, "screenshot"), Field(&PictureLabel::name, "document")));
  EXPECT_EQ(pictureKind(lines(text), labels, 1000, 1400), "screenshot");
}

TEST(MeasurePixels, TellsRenderedFromNoisyPixels) {
  const ImageHandler blank(blankPicture(300, 200));
  const auto flat = measurePixels(blank);
  EXPECT_DOUBLE_EQ(flat.flatShare, 1.0);
  EXPECT_DOUBLE_EQ(flat.lightShare, 1.0);

  PixPtr noisy = blankPicture(300, 200);
  // The fixed seed repeats the same noise on each run. Values stay within 100 to 149, which must
  // not count as light.
  std::mt19937 random(7);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) {
      pixSetPixel(noisy.get(), x, y, 100 + random() % 50);
    }
  }
  const auto photo = measurePixels(ImageHandler(std::move(noisy)));
  EXPECT_LT(photo.flatShare, 0.1);
  EXPECT_DOUBLE_EQ(photo.lightShare, 0.0);
}

}  // namespace
}  // namespace vorn::ocr
