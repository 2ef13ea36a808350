/*
 * Covers the contract of coroutine tasks and their handles. A task is lazy until it is awaited or
 * spawned; a spawned one starts on the executor's next turn, and its handle gives access to the
 * result, the failure and cancellation. Cancellation travels down through directly awaited
 * children but not through a joined handle. The tests drive the executor and clock by hand, so the
 * order of resumption is exact and no real time passes.
 */
#include "runtime/task.h"

#include <gtest/gtest.h>

#include <memory>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

struct TaskFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  std::vector<std::string> events;
};

Task<int> constant(int value) { co_return value; }

Task<int> failing(std::string message) {
  // Awaits something first, so the exception is thrown from a body that has already been through a
  // nested await.
  co_await constant(0);
  throw std::runtime_error(message);
}

Task<int> sleepyValue(VornClock& clock, std::chrono::nanoseconds delay, int value) {
  co_await clock.sleep(delay);
  co_return value;
}

TEST_F(TaskFixture, IsLazyAndDetachedTasksStartOnTheNextTurn) {
  bool ran = false;
  auto make = [&]() -> Task<void> {
    ran = true;
    co_return;
  };
  {
    // Destroyed without having been awaited or spawned, so the body never runs.
    auto unused = make();
    EXPECT_FALSE(ran);
  }
  EXPECT_FALSE(ran);
  auto handle = spawn(executor, make);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(handle.isDone());
  executor.runUntilIdle();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(handle.isDone());
  EXPECT_FALSE(handle.failed());
}

TEST_F(TaskFixture, ValuesAndExceptionsCrossNestedAwaits) {
  auto outer = [&]() -> Task<std::string> {
    int a = co_await constant(2);
    int b = co_await sleepyValue(clock, 1s, 3);
    try {
      co_await failing("inner failure");
    } catch (const std::runtime_error& error) {
      events.push_back(error.what());
    }
    // Nothing catches this one: it leaves outer, skips the co_return and is stored for
    // handle.result() to rethrow.
    co_await failing("escapes");
    co_return std::to_string(a + b);
  };
  auto handle = spawn(executor, outer);
  executor.runUntilIdle();
  EXPECT_FALSE(handle.isDone());
  clock.advance(1s);
  ASSERT_TRUE(handle.isDone());
  EXPECT_EQ(events, std::vector<std::string>{"inner failure"});
  EXPECT_THROW(
      {
        try {
          handle.result();
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "escapes");
          // Rethrown so that EXPECT_THROW still sees the exception's type once its message has
          // been checked.
          throw;
        }
      },
      std::runtime_error);
}

TEST_F(TaskFixture, ReturnsBracedAndConvertedValues) {
  auto empty = []() -> Task<std::vector<int>> { co_return {}; };
  auto converted = []() -> Task<std::string> { co_return "text"; };
  auto moveOnly = []() -> Task<std::unique_ptr<int>> { co_return std::make_unique<int>(5); };
  auto handle = spawn(executor, [&]() -> Task<std::string> {
    auto list = co_await empty();
    auto pointer = co_await moveOnly();
    // The empty list adds 0 and the pointer 5, which gives "text5".
    co_return co_await converted() + std::to_string(list.size() + static_cast<std::size_t>(*pointer));
  });
  executor.runUntilIdle();
  EXPECT_EQ(handle.result(), "text5");
}

TEST_F(TaskFixture, ManySynchronousAwaitsInALoopDoNotGrowTheStack) {
  auto loop = []() -> Task<long> {
    long sum = 0;
    // constant() ends without waiting for anything. If each await left a frame on the native
    // stack, 200000 of them would overflow it.
    for (int i = 0; i < 200000; ++i) sum += co_await constant(1);
    co_return sum;
  };
  auto handle = spawn(executor, loop);
  executor.runUntilIdle();
  EXPECT_EQ(handle.result(), 200000);
}

// The parent awaits the child directly, so cancelling the parent's handle raises CancelledError in
// the child's sleep. The child rethrows it, and the parent ends at its own co_await without
// logging.
TEST_F(TaskFixture, CancellingADetachedTaskEndsItsWaitAtOnceAndReachesAwaitedChildren) {
  auto child = [&]() -> Task<int> {
    try {
      co_await clock.sleep(1h);
    } catch (const CancelledError&) {
      events.push_back("child cancelled");
      throw;
    }
    co_return 1;
  };
  auto parent = [&]() -> Task<void> {
    co_await child();
    events.push_back("parent continued");
  };
  auto handle = spawn(executor, parent);
  executor.runUntilIdle();
  EXPECT_EQ(executor.pendingTimers(), 1u);
  handle.cancel();
  executor.runUntilIdle();  // no time passes
  ASSERT_TRUE(handle.isDone());
  EXPECT_EQ(events, std::vector<std::string>{"child cancelled"});
  EXPECT_THROW(handle.result(), CancelledError);
  EXPECT_EQ(executor.pendingTimers(), 0u);  // the sleep's timer was withdrawn
}

TEST_F(TaskFixture, ATaskCancelledBeforeItStartsFailsAtItsFirstSuspension) {
  auto body = [&]() -> Task<void> {
    events.push_back("started");
    // Asking for the flag does not throw, so the body can log that it was cancelled;
    // checkCancelled() on the next line is what raises.
    if (co_await cancellationRequested()) events.push_back("sees it");
    co_await checkCancelled();
    events.push_back("not reached");
  };
  auto handle = spawn(executor, body);
  handle.cancel();
  // Cancelling is a request, not an end: until the executor has run the task, result() reports
  // misuse with std::logic_error.
  EXPECT_THROW(handle.result(), std::logic_error);  // not ended yet
  executor.runUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"started", "sees it"}));
  EXPECT_THROW(handle.result(), CancelledError);
}

TEST_F(TaskFixture, JoiningADetachedTaskDoesNotPassTheJoinersCancellationOn) {
  auto shared = spawn(executor, sleepyValue(clock, 10s, 7));
  auto joiner = [&]() -> Task<int> {
    int value = co_await shared;
    events.push_back("joined " + std::to_string(value));
    co_return value;
  };
  auto first = spawn(executor, joiner);
  auto second = spawn(executor, joiner);
  executor.runUntilIdle();
  // Awaiting a handle is a join, not ownership. first stays suspended at 5 s despite its
  // cancellation, shared is left alone, and at 10 s both joiners receive 7.
  first.cancel();
  clock.advance(5s);
  EXPECT_FALSE(first.isDone());
  EXPECT_FALSE(shared.isCancelled());
  clock.advance(5s);
  EXPECT_EQ(first.result(), 7);
  EXPECT_EQ(second.result(), 7);
  EXPECT_EQ(events, (std::vector<std::string>{"joined 7", "joined 7"}));
}

TEST_F(TaskFixture, JoinersOfAFailedTaskAllSeeItsException) {
  auto shared = spawn(executor, failing("boom"));
  auto joiner = [&]() -> Task<void> {
    try {
      co_await shared;
    } catch (const std::runtime_error& error) {
      events.push_back(error.what());
    }
  };
  spawn(executor, joiner);
  executor.runUntilIdle();
  // By now shared has long failed; the stored exception must be delivered to a late joiner as
  // well.
  spawn(executor, joiner);  // joins after the end
  executor.runUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"boom", "boom"}));
}

TEST_F(TaskFixture, ResumptionOrderIsThePostingOrder) {
  auto worker = [&](std::string name, std::chrono::seconds delay) -> Task<void> {
    events.push_back(name + " start");
    co_await yieldNow();
    events.push_back(name + " yielded");
    co_await clock.sleep(delay);
    events.push_back(name + " woke");
  };
  spawn(executor, worker("a", 2s));
  spawn(executor, worker("b", 1s));
  spawn(executor, worker("c", 2s));
  // The three workers take turns through start and yield at time 0. Then b wakes at 1 s, and a and
  // c, both due at 2 s, wake in the order in which they went to sleep.
  clock.advance(3s);
  EXPECT_EQ(events, (std::vector<std::string>{"a start", "b start", "c start", "a yielded", "b yielded",
                                              "c yielded", "b woke", "a woke", "c woke"}));
}

// Sets the flag whenever an instance is destroyed, so a copy or temporary would set it too early.
// The test below therefore holds its instance through a shared_ptr.
struct FlagOnDestroy {
  bool* flag;
  ~FlagOnDestroy() { *flag = true; }
};

Task<void> sleepWithLocal(VornClock& clock, bool* flag) {
  FlagOnDestroy local{flag};
  co_await clock.sleep(std::chrono::hours(1));
}

TEST(TaskLifetime, DestroyingTheExecutorFreesTasksThatStillWait) {
  bool childLocalDestroyed = false;
  bool lambdaDestroyed = false;
  {
    // The executor is declared first and so destroyed last, after the clock, while the one-hour
    // sleep is still waiting.
    ManualExecutor executor;
    ManualClock clock(executor);
    // The body uses its captures after suspending, so the closure must be kept alive with the
    // task. The guard inside it shows when the closure goes, and childLocalDestroyed shows that
    // the awaited child's frame is destroyed as well.
    spawn(executor, [&clock, &childLocalDestroyed,
                     guard = std::shared_ptr<FlagOnDestroy>(new FlagOnDestroy{&lambdaDestroyed})]() -> Task<void> {
      co_await sleepWithLocal(clock, &childLocalDestroyed);
    });
    executor.runUntilIdle();
    EXPECT_EQ(executor.tasks().size(), 1u);
    EXPECT_FALSE(childLocalDestroyed);
  }
  EXPECT_TRUE(childLocalDestroyed);
  EXPECT_TRUE(lambdaDestroyed);
}

TEST_F(TaskFixture, FinishedTasksLeaveTheRegistry) {
  auto handle = spawn(executor, constant(3));
  EXPECT_EQ(executor.tasks().size(), 1u);
  executor.runUntilIdle();
  EXPECT_EQ(executor.tasks().size(), 0u);
  // The handle still gives the result after the task has left the registry.
  EXPECT_EQ(handle.result(), 3);
}

TEST_F(TaskFixture, ADefaultHandleFailsClearly) {
  TaskHandle<int> none;
  EXPECT_FALSE(none);
  EXPECT_FALSE(none.isDone());
  none.cancel();  // nothing to cancel
  EXPECT_THROW(none.result(), std::logic_error);
  // Joining an empty handle must raise std::logic_error inside the joiner, which ends with it,
  // rather than leave the joiner suspended for good.
  auto joiner = spawn(executor, [none]() -> Task<int> { co_return co_await none; });
  executor.runUntilIdle();
  EXPECT_THROW(joiner.result(), std::logic_error);
}

}  // namespace
}  // namespace vorn
