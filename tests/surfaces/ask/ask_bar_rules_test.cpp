/*
 * Pins the rules behind the ask bar as plain functions from state to look: the character counter,
 * the field's description, the sizes, the round button and the mark. No window is needed, since
 * each test passes values in and compares what comes back.
 */
#include "surfaces/ask/ask_bar_rules.h"

#include <gtest/gtest.h>

namespace vorn::surfaces {
namespace {

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(AskBarRules, CounterNearTheLimit) {
  // With a limit of 4000, 3599 characters leave 401 and show nothing, while 3600 leave 400 and
  // bring up the counter. Past the limit it stays at 0 and does not go negative.
  EXPECT_EQ(barCounter(repeat("a", 3599)), std::nullopt);
  EXPECT_EQ(barCounter(repeat("a", 3600)), (BarCounter{"400 left", "400 characters left"}));
  EXPECT_EQ(barCounter(repeat("a", 4000)), (BarCounter{"0 left", "0 characters left"}));
  EXPECT_EQ(barCounter(repeat("a", 4001)), (BarCounter{"0 left", "0 characters left"}));
  // Clusters, not bytes: 3600 accented letters of two bytes each.
  EXPECT_EQ(barCounter(repeat("\xC3\xA9", 3600))->text, "400 left");
}

// The field says its mode while one is on, else what the empty bar says.
TEST(AskBarRules, TheFieldsDescriptionIsItsMode) {
  using Mode = state::ChipMode;
  EXPECT_EQ(fieldDescription(Mode(Mode::Case::message), "Who?"), "Message");
  EXPECT_EQ(fieldDescription(Mode(Mode::Case::find), "A number, an address, a person\u2026"), "Find");
  EXPECT_EQ(fieldDescription(std::nullopt, "Ask Vorn anything"), "Ask Vorn anything");
}

TEST(AskBarRules, SizeTable) {
  // The sizes are compared by position, so reordering the fields of BarMetrics changes what these
  // rows mean.
  EXPECT_EQ(barMetrics(false), (BarMetrics{14, 14, 12, 64, 32, 28, 16}));
  EXPECT_EQ(barMetrics(true), (BarMetrics{20, 18, 17, 74, 37, 32, 18}));
}

TEST(AskBarRules, StopWhileAnyTurnAnswers) {
  std::vector<state::ChatStore::Turn> turns(2);
  EXPECT_FALSE(barStops(turns));
  turns[0].isAnswering = true;
  EXPECT_TRUE(barStops(turns));
  EXPECT_FALSE(barStops({}));
}

TEST(AskBarRules, RoundButton) {
  // The first argument picks stop over send, the second enables the button, the third highlights
  // it and the fourth reduces motion.
  RoundButtonLook send = roundButtonLook(false, true, false, false);
  EXPECT_EQ(send.symbol, "arrow.up");
  EXPECT_EQ(send.symbolPoints, 16);
  EXPECT_DOUBLE_EQ(send.fill.a, 0.9);
  EXPECT_EQ(send.scale, 1);
  EXPECT_EQ(roundButtonLook(false, true, true, false).scale, 1.1);
  EXPECT_DOUBLE_EQ(roundButtonLook(false, true, true, false).fill.a, 1.0);
  EXPECT_EQ(roundButtonLook(false, true, true, true).scale, 1);  // reduce motion: no growth
  // A disabled button ignores the highlight: the third argument is true here, yet the scale stays
  // 1.
  RoundButtonLook disabled = roundButtonLook(false, false, true, false);
  EXPECT_EQ(disabled.fill, design::Rgba::white(0.1));
  EXPECT_EQ(disabled.symbolColor, design::VornColor::tertiary);
  EXPECT_EQ(disabled.scale, 1);
  RoundButtonLook stop = roundButtonLook(true, true, false, false);
  EXPECT_EQ(stop.symbol, "stop.fill");
  EXPECT_EQ(stop.symbolPoints, 12);
  EXPECT_EQ(stop.tooltip, "Stop the answer (Ctrl+Period)");
  EXPECT_EQ(stop.label, "Stop");
}

}  // namespace
}  // namespace vorn::surfaces

namespace vorn::surfaces {
namespace {

TEST(AskBarRules, TheMarkStandsStillAndGrowsWhileItCelebrates) {
  // The mark turns only with the first flag set and the second clear.
  EXPECT_TRUE(markTurns(true, false));
  EXPECT_FALSE(markTurns(true, true));
  EXPECT_FALSE(markTurns(false, false));
  // Either flag alone is enough for the larger scale.
  EXPECT_EQ(markScale(false, false), 1.0);
  EXPECT_EQ(markScale(true, false), 1.1);
  EXPECT_EQ(markScale(false, true), 1.1);
  EXPECT_EQ(celebration, std::chrono::milliseconds(1600));
}

}  // namespace
}  // namespace vorn::surfaces
