#include "surfaces/ask/placeholder_hints.h"

#include <gtest/gtest.h>

namespace vorn::surfaces {
namespace {

TEST(PlaceholderHints, WhereAndWhatTheyShow) {
  ASSERT_EQ(hints().size(), 4u);
  EXPECT_EQ(hints().front(), "/person to pick someone for a brief");
  EXPECT_TRUE(showsHints(true, false, false));
  EXPECT_FALSE(showsHints(false, false, false));  // only on the prominent bar
  EXPECT_FALSE(showsHints(true, true, false));    // not with a mode
  EXPECT_FALSE(showsHints(true, false, true));    // not with the conversation open
  EXPECT_TRUE(hintFits(100, 200, 314));           // lead, 14 pt, the whole example
  EXPECT_FALSE(hintFits(100, 200, 313.9));
  EXPECT_TRUE(hintFades(false, true));
  EXPECT_FALSE(hintFades(true, true));
  EXPECT_FALSE(hintFades(false, false));
}

TEST(PlaceholderHints, TheRotationOnlyGrows) {
  EXPECT_FALSE(HintRotation::rotates(true, 4));   // paused
  EXPECT_FALSE(HintRotation::rotates(false, 1));  // one example never rotates
  EXPECT_TRUE(HintRotation::rotates(false, 2));
  HintRotation rotation;
  EXPECT_EQ(rotation.shown(4), 0u);
  for (int i = 0; i < 4; ++i) rotation.advance();
  EXPECT_EQ(rotation.index(), 4u);
  EXPECT_EQ(rotation.shown(4), 0u);  // after the fourth the first comes back
  rotation.advance();
  EXPECT_EQ(rotation.shown(4), 1u);
  EXPECT_EQ(rotation.shown(0), 0u);
}

}  // namespace
}  // namespace vorn::surfaces
