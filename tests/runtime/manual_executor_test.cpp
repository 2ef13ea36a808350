#include "runtime/testing/manual_executor.h"

#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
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

// An eventfd the tests make readable, and drain from inside the watch as a reader would.
struct Descriptor {
  int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  ~Descriptor() { close(fd); }
  void signal() const {
    std::uint64_t one = 1;
    ASSERT_EQ(write(fd, &one, sizeof one), static_cast<ssize_t>(sizeof one));
  }
  void drain() const {
    std::uint64_t value = 0;
    (void)!read(fd, &value, sizeof value);
  }
};

TEST(ManualExecutorTest, AWatchRunsWhileItsDescriptorIsReadableAndNeverAfterItEnds) {
  ManualExecutor executor;
  Descriptor descriptor;
  int runs = 0;
  auto watch = executor.watchReadable(descriptor.fd, [&] {
    ++runs;
    descriptor.drain();
  });
  ASSERT_NE(watch, nullptr);
  executor.runUntilIdle();
  EXPECT_EQ(runs, 0);  // nothing to read yet

  descriptor.signal();  // already readable: one step of runUntilIdle
  executor.runUntilIdle();
  EXPECT_EQ(runs, 1);

  // Made readable by another thread while runUntil waits.
  std::thread other([&] {
    std::this_thread::sleep_for(20ms);
    descriptor.signal();
  });
  EXPECT_TRUE(executor.runUntil([&] { return runs == 2; }, 10s));
  other.join();

  watch.reset();
  descriptor.signal();
  executor.runUntilIdle();
  EXPECT_EQ(runs, 2);
}

// A post from another thread ends the wait on watched descriptors (without it this test waits
// out its hour and the test run's timeout fails it), and a watch may end after the executor.
TEST(ManualExecutorTest, APostEndsTheWaitOnWatchedDescriptors) {
  auto executor = std::make_unique<ManualExecutor>();
  Descriptor idle;
  auto watch = executor->watchReadable(idle.fd, [] {});
  bool received = false;
  std::thread other([&] { executor->core()->post([&] { received = true; }); });
  EXPECT_TRUE(executor->runUntil([&] { return received; }, 1h));
  other.join();
  executor.reset();
  watch.reset();
}

}  // namespace
}  // namespace vorn
