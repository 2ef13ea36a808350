#include "design/ambient_ticker.h"

#include <gtest/gtest.h>

#include <optional>

#include "runtime/testing/manual_clock.h"

namespace vorn::design {
namespace {

using namespace std::chrono;

TEST(AmbientTickerTest, ListenersShareOneTimerThatRunsOnlyWhileSomeoneListens) {
  ManualExecutor executor;
  ManualClock clock(executor);
  AmbientTicker ticker(clock);
  EXPECT_FALSE(ticker.running());
  EXPECT_EQ(executor.pendingTimers(), 0u);

  int stars = 0, glimmer = 0;
  auto a = ticker.listen([&] { ++stars; });
  auto b = ticker.listen([&] { ++glimmer; });
  EXPECT_EQ(executor.pendingTimers(), 1u);  // one timer for both
  clock.advance(ambientStep * 10);
  EXPECT_EQ(stars, 10);
  EXPECT_EQ(glimmer, 10);  // on the same steps

  a.stop();
  clock.advance(ambientStep * 2);
  EXPECT_EQ(stars, 10);
  EXPECT_EQ(glimmer, 12);
  EXPECT_TRUE(ticker.running());

  b = {};  // the last one gone: nothing is armed, nothing wakes
  EXPECT_FALSE(ticker.running());
  EXPECT_EQ(executor.pendingTimers(), 0u);
  clock.advance(minutes(1));
  EXPECT_EQ(glimmer, 12);

  auto again = ticker.listen([&] { ++stars; });  // resumes with the next listener
  EXPECT_TRUE(ticker.running());
  clock.advance(ambientStep);
  EXPECT_EQ(stars, 11);
}

TEST(AmbientTickerTest, ALeaverDuringAStepIsNotCalledAndTheTickerMayGoFirst) {
  ManualExecutor executor;
  ManualClock clock(executor);
  std::optional<AmbientTicker> ticker(std::in_place, clock);
  int second = 0;
  AmbientTicker::Listening later;
  auto first = ticker->listen([&] { later.stop(); });  // leaves the other one out of this step
  later = ticker->listen([&] { ++second; });
  clock.advance(ambientStep);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(later.active());
  EXPECT_EQ(ticker->listeners(), 1u);

  ticker.reset();  // a listener kept by a view outliving the kit's ticker
  EXPECT_FALSE(first.active());
  first.stop();
  clock.advance(minutes(1));
  EXPECT_EQ(executor.pendingTimers(), 0u);
}

}  // namespace
}  // namespace vorn::design
