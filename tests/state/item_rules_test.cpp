/*
 * Pins the finished lifecycle strings as five exact lower-case words; a changed capital, an empty
 * string or a near word such as done must not match.
 */
#include "state/item_rules.h"

#include <gtest/gtest.h>

namespace vorn::state {
namespace {

TEST(ItemRulesTest, TerminalStatesAreExactlyTheFinishedOnes) {
  for (const char* state : {"completed", "cancelled", "superseded", "expired", "dismissed"}) {
    EXPECT_TRUE(ItemRules::isTerminal(state)) << state;
  }
  for (const char* state : {"open", "Completed", "", "done", "snoozed"}) EXPECT_FALSE(ItemRules::isTerminal(state)) << state;
}

}  // namespace
}  // namespace vorn::state
