/*
 * Checks how boxes are sorted into rows and how recognised readings become clean lines. Each row
 * case goes through order(), which runs inReadingOrder and keeps the names, so that a case
 * compares plain strings. A box is x, y, width and height with y growing upwards, so the larger y
 * stands higher on the page. The last test goes through orderedLines, which trims the text as
 * well.
 */
#include "reading_order.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "text_recognizer.h"

namespace vorn::ocr {
namespace {

using ::testing::ElementsAre;

struct Item {
  std::string name;
  Rect box;
};

std::vector<std::string> order(std::vector<Item> items) {
  std::vector<std::string> names;
  for (const auto& item : inReadingOrder(std::move(items), [](const Item& i) { return i.box; })) {
    names.push_back(item.name);
  }
  return names;
}

struct RowCase {
  const char* name;
  std::vector<Item> items;
  std::vector<std::string> expected;
};
// GoogleTest finds this overload through the namespace of RowCase and prints the case name on
// failure instead of the raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class ReadingOrderTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(ReadingOrderTest, OrdersRowsTopDownThenLeftToRight) {
  EXPECT_EQ(order(GetParam().items), GetParam().expected);
}

// Boxes are taken by falling middle height and compared with the box that opened the latest row; a
// row is then read by left edge. With y 0.484375 "small" ends at 0.515625 and shares 0.015625 with
// "tall", just enough to join; with 0.484 it shares 0.01525 and gets its own row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingOrderTest,
    ::testing::Values(
        RowCase{"Empty", {}, {}},
        // Heights 0.125 and 0.03125: half the smaller is 0.015625, exactly representable.
        RowCase{"OverlapOfHalfTheSmallerHeightJoins",
                {{"tall", {0.5, 0.5, 0.1, 0.125}}, {"small", {0.0, 0.484375, 0.1, 0.03125}}},
                {"small", "tall"}},
        RowCase{"OverlapJustBelowHalfSplits",
                {{"tall", {0.5, 0.5, 0.1, 0.125}}, {"small", {0.0, 0.484, 0.1, 0.03125}}},
                {"tall", "small"}},
        // "late" lies within "wide" but not near the reference "ref": it opens a new row.
        RowCase{"ComparesOnlyWithTheRowsReference",
                {{"ref", {0.5, 0.40, 0.1, 0.30}}, {"wide", {0.0, 0.30, 0.1, 0.40}}, {"late", {0.2, 0.32, 0.1, 0.04}}},
                {"wide", "ref", "late"}},
        // "b" opens a row below "a"; "c" also overlaps "a" but only the latest row can be joined.
        RowCase{"NeverMergesBackIntoOlderRows",
                {{"a", {0.5, 0.50, 0.1, 0.10}}, {"b", {0.0, 0.44, 0.1, 0.02}}, {"c", {0.3, 0.30, 0.1, 0.28}}},
                {"a", "b", "c"}},
        // "late" lies far below "near" but overlaps the tall reference "ref" enough: it joins the row.
        RowCase{"JoinsThroughTheReferenceAlone",
                {{"ref", {0.5, 0.40, 0.1, 0.40}}, {"near", {0.0, 0.57, 0.1, 0.02}}, {"late", {0.3, 0.40, 0.1, 0.02}}},
                {"near", "late", "ref"}},
        RowCase{"EqualMidYKeepsInputOrderBeforeMinX",
                {{"first", {0.3, 0.5, 0.1, 0.1}}, {"second", {0.3, 0.5, 0.1, 0.1}}},
                {"first", "second"}},
        RowCase{"EqualMinXKeepsMidYOrder",
                {{"lower", {0.2, 0.50, 0.1, 0.10}}, {"upper", {0.2, 0.52, 0.1, 0.10}}},
                {"upper", "lower"}},
        RowCase{"TwoColumnsInterleaveLineByLine",
                {{"L1", {0.0, 0.8, 0.4, 0.05}},
                 {"L2", {0.0, 0.7, 0.4, 0.05}},
                 {"R1", {0.5, 0.8, 0.4, 0.05}},
                 {"R2", {0.5, 0.7, 0.4, 0.05}}},
                {"L1", "R1", "L2", "R2"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The blank reading is topmost, yet it leaves no empty line behind. Trimming covers the Unicode
// line separator and the no-break space too, and leaves the box as it was. The literal is split
// before "first" because f is a hex digit and would be taken into the escape.
TEST(OrderedLines, TrimsAndDropsBlankReadings) {
  const auto lines = orderedLines({{"  \t\n", {0, 0.9, 1, 0.05}},
                                   {" second \n", {0, 0.5, 1, 0.05}},
                                   {"\xE2\x80\xA8" "first\xC2\xA0", {0, 0.8, 1, 0.05}}});
  EXPECT_THAT(lines, ElementsAre(Observed{"first", {0, 0.8, 1, 0.05}}, Observed{"second", {0, 0.5, 1, 0.05}}));
}

}  // namespace
}  // namespace vorn::ocr
