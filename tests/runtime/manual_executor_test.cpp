#include "runtime/testing/manual_executor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vorn {
namespace {

using namespace std::chrono_literals;

TEST(ManualExecutorTest, FiresTimersInTimeOrderThenPostingOrderAndSkipsCancelledOnes) {
  ManualExecutor executor;
  std::vector<std::string> order;
  executor.postAfter(2s, [&] { order.push_back("b@2"); });
  executor.postAfter(1s, [&] {
    order.push_back("a@1");
    executor.post([&] { order.push_back("posted by a"); });
    executor.postAfter(500ms, [&] { order.push_back("c@1.5"); });  // due before b
  });
  auto cancelled = executor.postAfter(1500ms, [&] { order.push_back("cancelled"); });
  executor.postAfter(2s, [&] { order.push_back("d@2"); });
  cancelled.cancel();
  EXPECT_EQ(executor.pendingTimers(), 3u);
  executor.advance(1999ms);
  EXPECT_EQ(order, (std::vector<std::string>{"a@1", "posted by a", "c@1.5"}));
  executor.advance(1ms);
  EXPECT_EQ(order, (std::vector<std::string>{"a@1", "posted by a", "c@1.5", "b@2", "d@2"}));
  EXPECT_EQ(executor.pendingTimers(), 0u);
}

TEST(ManualExecutorTest, AdvanceToNextTimerJumpsExactlyThere) {
  ManualExecutor executor;
  auto start = executor.now();
  bool fired = false;
  executor.postAfter(7s, [&] { fired = true; });
  EXPECT_TRUE(executor.advanceToNextTimer());
  EXPECT_TRUE(fired);
  EXPECT_EQ(executor.now() - start, 7s);
  EXPECT_FALSE(executor.advanceToNextTimer());
}

TEST(ManualExecutorTest, WorkThatNeverSettlesIsReportedInsteadOfHanging) {
  ManualExecutor executor;
  std::function<void()> again = [&] { executor.post(again); };
  executor.post(again);
  EXPECT_THROW(executor.runUntilIdle(), std::logic_error);
}

TEST(ManualExecutorTest, RunUntilPicksUpPostsFromOtherThreads) {
  ManualExecutor executor;
  int received = 0;
  std::thread other([&] {
    for (int i = 0; i < 100; ++i) executor.post([&] { ++received; });
  });
  EXPECT_TRUE(executor.runUntil([&] { return received == 100; }));
  other.join();
}

}  // namespace
}  // namespace vorn
