/*
 * Feeds plain values to the static functions of LaterMenuRules and compares the results, with no
 * model, store or service involved. The tile tests follow the menu's own path: choices become
 * tiles, and focusOrder, initialFocus and arrow then work on those tiles or their ids. The other
 * tests pin the texts, the look and the column arithmetic. Wall times are built, read and
 * formatted through one shared UTC calendar, so the day boundaries stay fixed.
 */
#include "surfaces/reminders/later_menu_rules.h"

#include <gtest/gtest.h>

#include "surfaces/reminders/reminder_fixtures.h"

namespace vorn::surfaces::reminders {
namespace {

using testing::millis;
using testing::wall;
using Rules = LaterMenuRules;
using Arrow = Rules::Arrow;
using Step = Rules::Step;

const design::Calendar utc("UTC");

TEST(LaterMenuTiles, ChoicesInOrderWordedByDayThenThePickTile) {
  // Noon on a Monday: the presets lie 6, 21 and 69 hours ahead, so they fall today, tomorrow and
  // on a later day.
  const auto now = wall(utc, 2026, 1, 5, 12);
  const design::WhenFormatter formatter{now, utc, false};
  std::vector<api::ReminderPreset> presets{{millis(wall(utc, 2026, 1, 5, 18)), "evening", "This evening"},
                                           {millis(wall(utc, 2026, 1, 6, 9)), "tomorrow", "Tomorrow"},
                                           {millis(wall(utc, 2026, 1, 8, 9)), "thursday", "Thursday"}};
  const auto choices = ReminderRules::laterChoices(presets, now, utc, state::SleepHours{0, 0, 600});
  const auto tiles = Rules::tiles(choices, now, formatter);
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(Rules::focusOrder(tiles), (std::vector<std::string>{"evening", "tomorrow", "thursday", "pick"}));
  // Today and tomorrow: the clock time alone; later days: the fuller moment.
  EXPECT_EQ(tiles[0].when, formatter.time(wall(utc, 2026, 1, 5, 18)));
  EXPECT_EQ(tiles[1].when, formatter.time(wall(utc, 2026, 1, 6, 9)));
  EXPECT_EQ(tiles[2].when, formatter.moment(wall(utc, 2026, 1, 8, 9)));
  EXPECT_EQ(tiles[0].label(), "This evening, " + tiles[0].when);
  EXPECT_EQ(tiles[3], (Rules::Tile{"pick", "Pick a time", "Friday 4 PM\u2026", std::nullopt}));
  EXPECT_EQ(tiles[3].label(), "Pick a time, Friday 4 PM\u2026");
  EXPECT_EQ(Rules::initialFocus(tiles), "evening");
}

TEST(LaterMenuTiles, WithoutChoicesOnlyThePickTileTakesTheFocus) {
  const auto now = wall(utc, 2026, 1, 5, 12);
  const auto tiles = Rules::tiles({}, now, design::WhenFormatter{now, utc, false});
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(Rules::initialFocus(tiles), "pick");
  // With one id in the order there is no neighbour, so the step is the default one and the key
  // passes on.
  EXPECT_EQ(Rules::arrow(Rules::focusOrder(tiles), "pick", Arrow::left), Step{});
  EXPECT_EQ(Rules::arrow(Rules::focusOrder(tiles), "pick", Arrow::up), Step{});
}

TEST(LaterMenuKeys, ArrowsWalkTheFocusOrderAndPassOnAtTheEnds) {
  const std::vector<std::string> order{"a", "b", "pick"};
  struct Case {
    const char* from;
    Arrow arrow;
    Step step;
  };
  // Down and right step forward, up and left step back. An id that is not in the order gives the
  // default step in both directions; it does not jump to an end.
  const Case cases[] = {
      {"a", Arrow::down, {true, "b"}},     {"a", Arrow::right, {true, "b"}},
      {"b", Arrow::right, {true, "pick"}},  // from the last choice to "Pick a time"
      {"a", Arrow::up, {}},                 {"a", Arrow::left, {}},  // the first passes on
      {"b", Arrow::up, {true, "a"}},        {"pick", Arrow::left, {true, "b"}},
      {"pick", Arrow::up, {true, "b"}},     {"pick", Arrow::down, {}},  // no next after the pick tile
      {"pick", Arrow::right, {}},           {"gone", Arrow::down, {}},   {"gone", Arrow::up, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Rules::arrow(order, c.from, c.arrow), c.step) << c.from << " " << static_cast<int>(c.arrow);
  }
  // A repeated id is found at its first place.
  EXPECT_EQ(Rules::arrow({"a", "b", "a", "pick"}, "a", Arrow::down), (Step{true, "b"}));
}

TEST(LaterMenuTexts, HeaderButtonEscapeAndSpokenLabel) {
  EXPECT_EQ(Rules::header(std::nullopt), "Later");
  EXPECT_EQ(Rules::header(std::string("Pay rent")), "Later: Pay rent");
  EXPECT_EQ(Rules::accessibilityLabel(std::nullopt), "Later");
  EXPECT_EQ(Rules::accessibilityLabel(std::string("Pay rent")), "Move Pay rent to later");
  EXPECT_EQ(Rules::headerButton(true), "Back");
  EXPECT_EQ(Rules::headerButton(false), "Cancel");
  EXPECT_EQ(Rules::escape(true), Rules::Escape::stopPicking);
  EXPECT_EQ(Rules::escape(false), Rules::Escape::cancel);
}

TEST(LaterMenuLook, TileFillOpacityAndHover) {
  // The first flag is the pointer, the second the keyboard focus; either one alone raises the
  // fill.
  EXPECT_DOUBLE_EQ(Rules::tileFill(false, false), 0.10);
  EXPECT_DOUBLE_EQ(Rules::tileFill(true, false), 0.14);
  EXPECT_DOUBLE_EQ(Rules::tileFill(false, true), 0.14);  // focused by keyboard, no pointer
  EXPECT_DOUBLE_EQ(Rules::tileOpacity(true), 1.0);
  EXPECT_DOUBLE_EQ(Rules::tileOpacity(false), 0.38);
  EXPECT_TRUE(Rules::tileHovering(true, true));
  EXPECT_FALSE(Rules::tileHovering(true, false));  // a disabled tile never lights up
  EXPECT_FALSE(Rules::tileHovering(false, true));
}

TEST(LaterMenuLook, MoveItNeedsAReadingThatIsNotADefaultWhileNothingMoves) {
  api::ReminderPreviewResponse read;
  read.fireAt = 1;
  // A copy that differs in the flag alone, so the refusal below can come only from `defaulted`.
  api::ReminderPreviewResponse defaulted = read;
  defaulted.defaulted = true;
  EXPECT_FALSE(Rules::moveItEnabled(std::nullopt, false));
  EXPECT_TRUE(Rules::moveItEnabled(read, false));
  EXPECT_FALSE(Rules::moveItEnabled(read, true));
  EXPECT_FALSE(Rules::moveItEnabled(defaulted, false));
}

TEST(LaterMenuGrid, ColumnsOfAtLeast116PointsEightApartInsideFourPointInsets) {
  struct Case {
    double width;
    int columns;
    double columnWidth;
  };
  // n columns need 116n + 8(n - 1) + 8 = 124n points, so 247 holds one and 248 two. The leftover
  // is shared out: 495 gives (495 - 8 - 2 * 8) / 3 = 157. Width 0 still gives one column, with its
  // width held at 0 and not -8.
  const Case cases[] = {
      {0, 1, 0},     {100, 1, 92},   {124, 1, 116},  // exactly one column's room
      {247, 1, 239}, {248, 2, 116},  // 2 * 116 + 8 + 2 * 4
      {372, 3, 116}, {492, 3, 156},  {495, 3, 157}, {496, 4, 116},
  };
  for (const auto& c : cases) {
    const auto grid = Rules::grid(c.width);
    EXPECT_EQ(grid.columns, c.columns) << c.width;
    EXPECT_DOUBLE_EQ(grid.columnWidth, c.columnWidth) << c.width;
  }
  // Words wider than a 116-point tile take fewer, wider columns; a narrower need changes nothing.
  EXPECT_EQ(Rules::grid(372, 140), (Rules::Grid{2, 178}));
  // Two columns of 140 need 296 points and three need 444, so 372 holds two, each (372 - 16) / 2 =
  // 178 wide. A need of 60 lies under the 116 minimum. A need of 200 does not fit into 124, yet
  // one column remains and takes the 116 points there are.
  EXPECT_EQ(Rules::grid(372, 60), Rules::grid(372));
  EXPECT_EQ(Rules::grid(124, 200), (Rules::Grid{1, 116}));
}

}  // namespace
}  // namespace vorn::surfaces::reminders
