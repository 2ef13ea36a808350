/*
 * Checks how the counter words its value for none, one and several presses, and that the value
 * stays between 0 and kMaximum.
 */
#include "surfaces/app/counter.h"

#include <gtest/gtest.h>

namespace vorn::surfaces {
namespace {

TEST(CounterTest, WordsTheCount) {
  struct Case {
    int count;
    const char* label;
  };
  for (const auto& c : {Case{0, "Not pressed yet"}, Case{1, "Pressed once"}, Case{2, "Pressed 2 times"},
                        Case{3, "Pressed 3 times"}, Case{99, "Pressed 99 times"}}) {
    EXPECT_EQ(Counter::at(c.count).label(), c.label) << c.count;
  }
}

TEST(CounterTest, StaysWithinItsBounds) {
  EXPECT_EQ(Counter::at(-5).count(), 0);
  EXPECT_EQ(Counter::at(1000).count(), Counter::kMaximum);

  Counter counter;
  for (int i = 0; i < Counter::kMaximum; ++i) {
    ASSERT_TRUE(counter.canPress()) << i;
    counter = counter.pressed();
  }
  EXPECT_EQ(counter.count(), Counter::kMaximum);
  EXPECT_FALSE(counter.canPress());
  // pressed() returns a counter and leaves the old one alone, hence the assignment in the loop. At
  // the maximum it returns an equal one.
  EXPECT_EQ(counter.pressed(), counter);
}

}  // namespace
}  // namespace vorn::surfaces
