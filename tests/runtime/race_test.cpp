/*
 * Pins down how two child tasks are combined: firstOf ends with the earlier child and cancels the
 * other, while bothOf waits for both. The children sleep on the manual clock and log how they
 * ended, so the tests start a race inside a spawned task, advance the clock and compare the order
 * of the log. Cancelling the awaiting task must reach both children in either form.
 */
#include "runtime/race.h"

#include <stdexcept>

#include "runtime/clock.h"
#include "runtime_fixture.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using RaceTest = RuntimeFixture;

// The name is taken by value because the coroutine frame outlives the call that made it; clock and
// events are held by reference and must outlive the task. Cancellation is logged and rethrown, so
// a cancelled child still ends as cancelled.
Task<std::string> after(VornClock& clock, std::chrono::seconds delay, std::string name,
                        std::vector<std::string>& events, bool fail = false) {
  try {
    co_await clock.sleep(delay);
  } catch (const CancelledError&) {
    events.push_back(name + " cancelled");
    throw;
  }
  events.push_back(name + " ended");
  if (fail) throw std::runtime_error(name + " failed");
  co_return name;
}

TEST_F(RaceTest, TheFirstToEndWinsAndTheOtherIsCancelledAndAwaited) {
  std::string result;
  auto handle = spawn(executor, [&]() -> Task<void> {
    // At 3 s the reader ends and the 75 s watchdog is cancelled. Its log entry comes before "race
    // returned", which shows that firstOf waits for the loser to unwind before it hands over the
    // result.
    result = co_await firstOf(after(clock, 75s, "watchdog", events), after(clock, 3s, "reader", events));
    events.push_back("race returned");
  });
  clock.advance(3s);
  EXPECT_EQ(result, "reader");
  EXPECT_EQ(events, (std::vector<std::string>{"reader ended", "watchdog cancelled", "race returned"}));
  EXPECT_TRUE(handle.isDone());
  // The watchdog's 75 s timer must be withdrawn with it, not left to fire later.
  EXPECT_EQ(executor.pendingTimers(), 0u);
  EXPECT_EQ(executor.tasks().size(), 0u);
}

TEST_F(RaceTest, AFailureThatEndsFirstIsRethrown) {
  std::string error;
  spawn(executor, [&]() -> Task<void> {
    try {
      co_await firstOf(after(clock, 2s, "a", events, true), after(clock, 5s, "b", events));
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
  });
  clock.advance(2s);
  EXPECT_EQ(error, "a failed");
  EXPECT_EQ(events, (std::vector<std::string>{"a ended", "b cancelled"}));
}

TEST_F(RaceTest, CancellingTheAwaiterCancelsBothAndRaises) {
  bool cancelled = false;
  auto handle = spawn(executor, [&]() -> Task<void> {
    try {
      co_await firstOf(after(clock, 10s, "a", events), after(clock, 20s, "b", events));
    } catch (const CancelledError&) {
      cancelled = true;
    }
  });
  clock.advance(1s);
  handle.cancel();
  executor.runUntilIdle();
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(events, (std::vector<std::string>{"a cancelled", "b cancelled"}));
}

TEST_F(RaceTest, ATieGoesToTheTaskThatEndedFirst) {
  std::string result;
  spawn(executor, [&]() -> Task<void> {
    // Both sleeps fall due at 4 s. The first child's wake-up is handled first, so the second is
    // logged as cancelled although its own delay has also passed.
    result = co_await firstOf(after(clock, 4s, "first", events), after(clock, 4s, "second", events));
  });
  clock.advance(4s);
  EXPECT_EQ(result, "first");
  EXPECT_EQ(events, (std::vector<std::string>{"first ended", "second cancelled"}));
}

// Drops the string so that the child is a Task<void>, as the bothOf tests use it; log entries and
// exceptions still come through.
Task<void> quietly(VornClock& clock, std::chrono::seconds delay, std::string name, std::vector<std::string>& events,
                   bool fail = false) {
  (void)co_await after(clock, delay, std::move(name), events, fail);
}

TEST_F(RaceTest, BothRunSideBySideAndTheJoinEndsWithTheLater) {
  bool joined = false;
  spawn(executor, [&]() -> Task<void> {
    co_await bothOf(quietly(clock, 3s, "a", events), quietly(clock, 5s, "b", events));
    joined = true;
  });
  clock.advance(5s);  // one after the other would take 8 s
  EXPECT_TRUE(joined);
  EXPECT_EQ(events, (std::vector<std::string>{"a ended", "b ended"}));
}

TEST_F(RaceTest, BothRunToTheirEndAndTheFirstFailureIsRethrown) {
  std::string error;
  bool joined = false;
  spawn(executor, [&]() -> Task<void> {
    try {
      // b throws at 2 s, but a is left to run until 4 s. The join holds the error until then,
      // which is why joined is still false after the first advance.
      co_await bothOf(quietly(clock, 4s, "a", events), quietly(clock, 2s, "b", events, true));
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    joined = true;
  });
  clock.advance(2s);
  EXPECT_FALSE(joined);
  clock.advance(2s);
  EXPECT_TRUE(joined);
  EXPECT_EQ(error, "b failed");
  EXPECT_EQ(events, (std::vector<std::string>{"b ended", "a ended"}));
}

TEST_F(RaceTest, CancellingTheJoinCancelsBoth) {
  auto handle = spawn(executor, [&]() -> Task<void> {
    co_await bothOf(quietly(clock, 10s, "a", events), quietly(clock, 20s, "b", events));
  });
  clock.advance(1s);
  handle.cancel();
  executor.runUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"a cancelled", "b cancelled"}));
  EXPECT_EQ(executor.tasks().size(), 0u);
}

}  // namespace
}  // namespace vorn
