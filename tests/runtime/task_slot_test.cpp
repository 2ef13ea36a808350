/*
 * Checks a slot that holds at most one current task. Starting a new load cancels the one before
 * it, and the handles returned by start let a caller ask whether its own task is still the one
 * held. A load logs its name after its sleep, so the event log shows which loads got to their end.
 */
#include "runtime/task_slot.h"

#include <gtest/gtest.h>

#include "runtime/clock.h"
#include "runtime_fixture.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

// Loads for `delay`, then records its name; a cancelled load records nothing.
Task<std::string> load(VornClock& clock, std::string name, std::chrono::seconds delay,
                       std::vector<std::string>& finished) {
  co_await clock.sleep(delay);
  finished.push_back(name);
  co_return name;
}

TEST_F(RuntimeFixture, TaskSlotLatestWins) {
  TaskSlot<std::string> slot;
  auto first = slot.start(executor, load(clock, "first", 5s, events));
  executor.runUntilIdle();
  auto second = slot.start(executor, load(clock, "second", 1s, events));
  executor.runUntilIdle();
  // No time has passed yet: the cancelled 5 s sleep ended within this turn.
  EXPECT_TRUE(first.isDone());  // cancelled at once, not after its 5 s
  EXPECT_THROW(first.result(), CancelledError);
  EXPECT_TRUE(slot.holds(second));
  EXPECT_TRUE(slot.running());
  clock.advance(5s);
  EXPECT_EQ(second.result(), "second");
  EXPECT_EQ(events, (std::vector<std::string>{"second"}));
  EXPECT_FALSE(slot.running());
}

TEST_F(RuntimeFixture, TaskSlotReleaseOnlyEmptiesItsOwnTask) {
  TaskSlot<std::string> slot;
  auto old = slot.start(executor, load(clock, "old", 1s, events));
  auto current = slot.start(executor, load(clock, "new", 1s, events));
  // An older caller that finishes late must not empty the slot under the newer task, so release
  // compares the handle first and returns false on a mismatch.
  EXPECT_FALSE(slot.release(old));  // a newer task took its place
  EXPECT_TRUE(slot.holds(current));
  EXPECT_TRUE(slot.release(current));
  EXPECT_FALSE(slot.current());
  EXPECT_FALSE(slot.release(current));
}

TEST_F(RuntimeFixture, TaskSlotCancelAndInterrupt) {
  TaskSlot<std::string> slot;
  auto a = slot.start(executor, load(clock, "a", 1s, events));
  executor.runUntilIdle();
  // interrupt() cancels but leaves the task in the slot, whereas cancel() below also empties it.
  slot.interrupt();  // cancelled, still held
  executor.runUntilIdle();
  EXPECT_TRUE(a.isCancelled());
  EXPECT_TRUE(slot.holds(a));
  auto b = slot.start(executor, load(clock, "b", 1s, events));
  slot.cancel();
  EXPECT_TRUE(b.isCancelled());
  EXPECT_FALSE(slot.current());
  slot.cancel();  // an empty slot: nothing to do
  clock.advance(2s);
  // Neither load gets past its sleep. b was cancelled before its first turn, so it too has nothing
  // to log.
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace vorn
