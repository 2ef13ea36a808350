#include "runtime/clock.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/forwarding_executor.h"
#include "runtime/testing/manual_executor.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

struct ClockFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  std::vector<std::string> events;
};

TEST_F(ClockFixture, SleepEndsExactlyAtItsDueTimeOnBothClocks) {
  auto startWall = clock.wallNow();
  auto startMono = clock.monotonicNow();
  std::chrono::steady_clock::time_point wokeAt;
  auto handle = spawn(executor, [&]() -> Task<void> {
    co_await clock.sleep(fromSeconds(1.5));
    wokeAt = clock.monotonicNow();
  });
  clock.advance(1499ms);
  EXPECT_FALSE(handle.isDone());
  clock.advance(1ms);
  ASSERT_TRUE(handle.isDone());
  EXPECT_EQ(wokeAt - startMono, 1500ms);
  EXPECT_EQ(clock.wallNow() - startWall, 1500ms);
  EXPECT_EQ(startWall, ManualClock::defaultWallStart());
}

TEST_F(ClockFixture, AdvancingPastSeveralSleepsWakesEachAtItsOwnTime) {
  auto sleeper = [&](std::string name, std::chrono::milliseconds delay) -> Task<void> {
    co_await clock.sleep(delay);
    auto at = std::chrono::duration_cast<std::chrono::milliseconds>(clock.monotonicNow().time_since_epoch() - 24h);
    events.push_back(name + "@" + std::to_string(at.count()));
    if (name == "a") {
      co_await clock.sleep(delay);  // a chained sleep inside the same advance
      events.push_back("a again");
    }
  };
  spawn(executor, sleeper("a", 300ms));
  spawn(executor, sleeper("b", 100ms));
  spawn(executor, sleeper("c", 300ms));
  clock.advance(1s);
  EXPECT_EQ(events, (std::vector<std::string>{"b@100", "a@300", "c@300", "a again"}));
}

// Cancellation in each state of a sleep, for both kinds.
struct CancelCase {
  const char* name;
  bool quiet;
  bool cancelBeforeStart;
};

class SleepCancellation : public ClockFixture, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(SleepCancellation, EndsTheSleepAtOnce) {
  const auto param = GetParam();
  std::string outcome = "none";
  auto handle = spawn(executor, [&]() -> Task<void> {
    try {
      if (param.quiet) {
        bool full = co_await clock.sleepQuietly(1h);
        outcome = full ? "full" : "early";
      } else {
        co_await clock.sleep(1h);
        outcome = "full";
      }
    } catch (const CancelledError&) {
      outcome = "cancelled";
    }
  });
  if (param.cancelBeforeStart) {
    handle.cancel();
    executor.runUntilIdle();
  } else {
    executor.runUntilIdle();
    EXPECT_EQ(outcome, "none");
    clock.advance(10min);
    handle.cancel();
    executor.runUntilIdle();
  }
  EXPECT_TRUE(handle.isDone());
  // A quiet sleep that a cancellation interrupts ends early; one started in a task already
  // cancelled raises, like every other wait.
  EXPECT_EQ(outcome, param.quiet && !param.cancelBeforeStart ? "early" : "cancelled");
  EXPECT_EQ(executor.pendingTimers(), 0u);
}

// The ordinary store loop: a failure caught, then a quiet pause. After cancel() it must end on
// the next round instead of spinning through failure and pause in one executor turn.
TEST_F(ClockFixture, ARetryLoopAroundAQuietSleepEndsOnTheFirstRoundAfterCancel) {
  int rounds = 0;
  auto failingCall = []() -> Task<void> { throw std::runtime_error("service down"); co_return; };
  auto handle = spawn(executor, [&]() -> Task<void> {
    for (;;) {
      try {
        co_await failingCall();
      } catch (const std::runtime_error&) {
        ++rounds;
      }
      co_await clock.sleepQuietly(30s);
    }
  });
  clock.advance(65s);
  EXPECT_EQ(rounds, 3);
  handle.cancel();
  EXPECT_NO_THROW(executor.runUntilIdle());
  EXPECT_TRUE(handle.isDone());
  EXPECT_EQ(rounds, 4);  // the interrupted pause returns, one more failure, then the pause raises
  EXPECT_THROW(handle.result(), CancelledError);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SleepCancellation,
                         ::testing::Values(CancelCase{"ThrowingWhileWaiting", false, false},
                                           CancelCase{"ThrowingBeforeStart", false, true},
                                           CancelCase{"QuietWhileWaiting", true, false},
                                           CancelCase{"QuietBeforeStart", true, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ClockFixture, ZeroDelayOnlyChecksCancellation) {
  bool full = false;
  auto handle = spawn(executor, [&]() -> Task<void> {
    full = co_await clock.sleepQuietly(0s);
    co_await clock.sleep(-1s);
  });
  executor.runUntilIdle();
  EXPECT_TRUE(full);
  EXPECT_TRUE(handle.isDone());
  EXPECT_FALSE(handle.failed());
}

TEST_F(ClockFixture, WallClockCanJumpWithoutMovingMonotonicTime) {
  auto mono = clock.monotonicNow();
  auto later = ManualClock::defaultWallStart() + 48h;
  clock.setWall(later);
  EXPECT_EQ(clock.wallNow(), later);
  EXPECT_EQ(clock.monotonicNow(), mono);
  clock.advance(1s);
  EXPECT_EQ(clock.wallNow(), later + 1s);
}

TEST(SystemClockTest, SchedulesItsSleepsOnTheMainExecutor) {
  ManualExecutor executor;
  SystemClock clock(executor);
  auto handle = spawn(executor, [&]() -> Task<void> { co_await clock.sleep(5s); });
  executor.runUntilIdle();
  EXPECT_EQ(executor.pendingTimers(), 1u);
  executor.advance(5s);
  EXPECT_TRUE(handle.isDone());
  auto before = std::chrono::system_clock::now();
  EXPECT_GE(clock.wallNow(), before);
}

TEST_F(ClockFixture, ContinuousSleepsCountSuspendedTimeMonotonicOnesDoNot) {
  auto continuousStart = clock.continuousNow();
  auto monoStart = clock.monotonicNow();
  bool continuousDone = false, monotonicDone = false;
  auto a = spawn(executor, [&]() -> Task<void> {
    co_await clock.sleepContinuous(60s);
    continuousDone = true;
  });
  auto b = spawn(executor, [&]() -> Task<void> {
    co_await clock.sleep(60s);
    monotonicDone = true;
  });
  executor.runUntilIdle();
  clock.advance(10s);
  clock.suspend(45s);
  executor.runUntilIdle();
  EXPECT_FALSE(continuousDone);
  EXPECT_EQ(clock.continuousNow() - continuousStart, 55s);
  EXPECT_EQ(clock.monotonicNow() - monoStart, 10s);
  clock.suspend(5s);
  executor.runUntilIdle();
  EXPECT_TRUE(continuousDone);
  EXPECT_FALSE(monotonicDone);
  // Without a suspend the continuous sleep ends with the monotonic time; a cancelled one never.
  bool third = false;
  auto c = spawn(executor, [&]() -> Task<void> {
    co_await clock.sleepContinuous(5s);
    third = true;
  });
  auto d = spawn(executor, [&]() -> Task<void> { co_await clock.sleepContinuous(5s); });
  executor.runUntilIdle();
  d.cancel();
  clock.suspend(1h);
  clock.advance(50s);
  EXPECT_TRUE(third);
  EXPECT_TRUE(monotonicDone);
  EXPECT_TRUE(d.isDone());
  EXPECT_TRUE(d.failed());
}

// The beat of a period is the multiple of it on the continuous clock nearest to one period from
// now: never less than half a period away, never more than one and a half.
TEST_F(ClockFixture, UntilBeatIsTheNearestMultipleOfThePeriodOnePeriodAway) {
  struct Case {
    std::chrono::nanoseconds offset;  // past a multiple of the period
    std::chrono::nanoseconds period;
    std::chrono::nanoseconds delay;
  };
  const Case cases[] = {
      {0s, 30s, 30s},       {1ms, 30s, 30s - 1ms}, {14s, 30s, 16s},    {15s, 30s, 45s},
      {29s, 30s, 31s},      {7s, 60s, 53s},        {31s, 60s, 89s},    {59999ms, 60s, 60001ms},
      {24s, 25s, 26s},      {0s, 0s, 0s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset.count()) + " ns past a beat of " + std::to_string(c.period.count()));
    ManualExecutor fresh;
    ManualClock at(fresh);
    // Virtual time starts a whole day in, a multiple of every period above.
    ASSERT_EQ(at.continuousNow() % 60s, 0s);
    at.advance(c.offset);
    EXPECT_EQ(at.untilBeat(c.period), c.delay);
  }
  // The beat is on the continuous clock: a suspend moves it, the monotonic time does not.
  clock.suspend(10s);
  EXPECT_EQ(clock.untilBeat(30s), 20s);
}

// Loops that wait for the beat between runs keep their periods and wake at the same instants,
// whenever each started and on whichever clock each sleeps.
TEST_F(ClockFixture, LoopsOnTheBeatKeepTheirPeriodsAndShareTheirWakeUps) {
  const auto origin = clock.monotonicNow();
  std::map<std::string, std::vector<std::chrono::seconds>> runs;
  auto record = [&](const std::string& name) {
    runs[name].push_back(std::chrono::duration_cast<std::chrono::seconds>(clock.monotonicNow() - origin));
  };
  auto loop = [&](std::string name, std::chrono::seconds period, bool continuous) -> Task<void> {
    for (;;) {
      record(name);
      if (continuous) co_await clock.sleepContinuous(clock.untilBeat(period));
      else co_await clock.sleep(clock.untilBeat(period));
    }
  };
  std::vector<TaskHandle<void>> loops;
  clock.advance(7s);
  loops.push_back(spawn(executor, loop("a 30 s monotonic loop", 30s, false)));
  clock.advance(12s);
  loops.push_back(spawn(executor, loop("a 60 s continuous loop", 60s, true)));
  clock.advance(21s);
  loops.push_back(spawn(executor, loop("a 30 s continuous loop", 30s, true)));
  executor.runUntilIdle();
  clock.advance(5min);
  using S = std::vector<std::chrono::seconds>;
  EXPECT_EQ(runs["a 30 s monotonic loop"], (S{7s, 30s, 60s, 90s, 120s, 150s, 180s, 210s, 240s, 270s, 300s, 330s}));
  EXPECT_EQ(runs["a 60 s continuous loop"], (S{19s, 60s, 120s, 180s, 240s, 300s}));
  EXPECT_EQ(runs["a 30 s continuous loop"], (S{40s, 60s, 90s, 120s, 150s, 180s, 210s, 240s, 270s, 300s, 330s}));
  for (auto& handle : loops) handle.cancel();
  executor.runUntilIdle();
}

// Where the executor's loop waits on descriptors it watches the boot-time timer itself, and a
// timer coming due wakes only that loop; elsewhere a thread of the clock posts it.
TEST(SystemClockTest, ContinuousTimersFireOnTheMainExecutor) {
  for (bool watches : {true, false}) {
    SCOPED_TRACE(watches ? "the loop watches the timer" : "a thread posts it");
    ManualExecutor executor;
    ForwardingExecutor main(executor, watches);
    SystemClock clock(main);
    auto before = clock.continuousNow();
    bool fired = false;
    auto cancelled = clock.scheduleContinuous(1ms, [] { ADD_FAILURE() << "cancelled timer ran"; });
    cancelled.cancel();
    clock.scheduleContinuous(20ms, [&] { fired = true; });
    EXPECT_TRUE(executor.runUntil([&] { return fired; }, 10s));
    EXPECT_GE(clock.continuousNow() - before, 20ms);
    EXPECT_EQ(main.postsFromOtherThreads.load() == 0, watches);
  }
}

}  // namespace
}  // namespace vorn
