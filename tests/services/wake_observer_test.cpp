/*
 * Runs the wake observer against a fake session, a fake network path and a manual clock, with
 * actions that only count their calls. Events arrive either as signals, after which the executor
 * has to be drained, or as handler tasks passed to run, which drains it itself. Debounce and retry
 * delays pass only when a test advances the clock. The log lines tell which branch was taken where
 * the counters alone would look the same.
 */
#include "services/wake_observer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"

namespace vorn::services {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using Probe = WakeObserver::WakeProbeResult;

// The held count shows whether the observer is holding up the sleep: 1 while it keeps a delay, 0
// once it has let go.
struct FakeSession final : platform::SessionEvents {
  struct Delay final : platform::SleepDelay {
    explicit Delay(int& held) : held(held) { ++held; }
    ~Delay() override { --held; }
    int& held;
  };
  Signal<bool> sleep, shutdown;
  Signal<> screens;
  int held = 0;
  bool available() const override { return true; }
  Signal<bool>& prepareForSleep() override { return sleep; }
  Signal<bool>& prepareForShutdown() override { return shutdown; }
  Signal<>& screensWoke() override { return screens; }
  std::unique_ptr<platform::SleepDelay> takeSleepDelay(std::string) override { return std::make_unique<Delay>(held); }
  bool displayIsAwake() const override { return true; }
};

struct FakePath final : platform::NetworkPath {
  Signal<bool> changed;
  bool available() const override { return true; }
  Signal<bool>& pathChanged() override { return changed; }
  void start() override {}
};

struct WakeObserverTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  std::vector<std::string> log;
  int suspends = 0, reconnects = 0, seeds = 0;
  // What the next reconnect answers. The actions read this and lit when they are called, so a test
  // can change them at any point.
  bool accept = true;
  bool lit = false;
  WakeObserver wake{executor, clock, actions()};
  FakeSession session;
  FakePath path;

  WakeObserver::Actions actions() {
    WakeObserver::Actions a;
    a.suspend = [this]() -> Task<void> {
      ++suspends;
      co_return;
    };
    a.reconnect = [this]() -> Task<bool> {
      // Refused attempts are counted as well, which the retry tests rely on.
      ++reconnects;
      co_return accept;
    };
    a.seed = [this]() -> Task<void> {
      ++seeds;
      co_return;
    };
    a.eventLog = [this](std::string_view line) { log.emplace_back(line); };
    a.displayAwake = [this] { return lit; };
    return a;
  }
  // Runs only what is ready now. A retry that waits for the clock stays pending after it returns.
  void run(Task<void> task) {
    spawn(executor, std::move(task));
    executor.runUntilIdle();
  }
};

TEST_F(WakeObserverTest, SleepThenWakeParksAndResumesThroughTheSession) {
  wake.start(&session, &path);
  EXPECT_EQ(session.held, 1);
  session.sleep.emit(true);
  executor.runUntilIdle();
  EXPECT_EQ(suspends, 1);
  EXPECT_TRUE(wake.sleeping());
  EXPECT_EQ(session.held, 0);  // released once the transport is parked
  session.sleep.emit(false);
  executor.runUntilIdle();
  // The wake takes a new delay, so the next sleep can be held up as well.
  EXPECT_EQ(session.held, 1);
  EXPECT_FALSE(wake.sleeping());
  EXPECT_FALSE(wake.resumePending());
  EXPECT_EQ(reconnects, 1);
  EXPECT_EQ(seeds, 1);
  EXPECT_THAT(log, ElementsAre("sleep announced; parking WhatsApp transport", "reconnect kick (wake) accepted=true"));

  // A screen wake after the wake changes nothing; a wake while awake does nothing.
  session.screens.emit();
  session.sleep.emit(false);
  executor.runUntilIdle();
  EXPECT_EQ(reconnects, 1);
}

TEST_F(WakeObserverTest, DarkWakeKeepsItParkedUntilTheScreenWakes) {
  run(wake.handleWillSleep());
  // A dark wake leaves the observer asleep. The full log below shows that no reconnect was tried
  // before the screen woke.
  run(wake.handleWake(Probe::dark));
  EXPECT_TRUE(wake.sleeping());
  run(wake.handleScreensWoke());
  EXPECT_THAT(log, ElementsAre("sleep announced; parking WhatsApp transport", "dark wake observed; transport remains parked",
                               "screen woke; reconnecting WhatsApp transport", "reconnect kick (screen-wake) accepted=true"));
}

TEST_F(WakeObserverTest, NetworkKicksOnlyWhenItCameBackWhileAwakeAndDebounces) {
  run(wake.handlePath(false));  // the first path never kicks
  run(wake.handlePath(true));
  EXPECT_EQ(reconnects, 1);
  // 10 s after the first kick the debounce still holds. The next try comes 31 s after that kick
  // and goes through.
  clock.advance(10s);
  run(wake.handlePath(false));
  run(wake.handlePath(true));
  EXPECT_EQ(log.back(), "reconnect kick ignored by debounce (network)");
  EXPECT_EQ(reconnects, 1);
  clock.advance(21s);
  run(wake.handlePath(false));
  run(wake.handlePath(true));
  EXPECT_EQ(reconnects, 2);

  run(wake.handleWillSleep());
  run(wake.handlePath(false));
  run(wake.handlePath(true));
  run(wake.handlePath(true));
  // While asleep, each report of a working network is logged, even the repeated one, but none
  // leads to a kick.
  EXPECT_EQ(std::count(log.begin(), log.end(), "network restored during sleep; transport remains parked"), 2);
  EXPECT_EQ(reconnects, 2);
}

TEST_F(WakeObserverTest, FailedKickRetriesEightTimesWithOneLoop) {
  accept = false;
  run(wake.handleWillSleep());
  run(wake.handleWake(Probe::failed));
  EXPECT_EQ(log.back(), "reconnect kick (wake-probe-failed) accepted=false");
  EXPECT_TRUE(wake.retrying());
  run(wake.handleScreensWoke());  // not asleep: nothing
  // A retry loop is already running, and this second wake must not start another.
  run(wake.handleWake(Probe::real));
  int before = reconnects;
  // Each delay is tested from both sides: nothing a second early, then exactly one attempt. Two
  // loops would add two. The eight waits add up to 130 s.
  for (int delay : {2, 3, 5, 10, 20, 30, 30, 30}) {
    clock.advance(std::chrono::seconds(delay) - 1s);
    EXPECT_EQ(reconnects, before) << delay;
    clock.advance(1s);
    EXPECT_EQ(reconnects, ++before) << delay;
  }
  EXPECT_EQ(log.back(), "wake reconnect retries exhausted; link monitor keeps trying");
  EXPECT_FALSE(wake.retrying());
  // Giving up ends the loop but not the debt: the transport still counts as waiting for its
  // resume.
  EXPECT_TRUE(wake.resumePending());
}

TEST_F(WakeObserverTest, SleepDuringRetriesEndsTheLoopQuietly) {
  accept = false;
  run(wake.handleWillSleep());
  run(wake.handleWake(Probe::real));
  run(wake.handleWillSleep());
  // The first retry would be due now. The count stays at the one kick from the wake, and no line
  // about exhausted retries follows.
  clock.advance(2s);
  EXPECT_FALSE(wake.retrying());
  EXPECT_EQ(reconnects, 1);
  EXPECT_EQ(log.back(), "sleep announced; parking WhatsApp transport");
}

TEST_F(WakeObserverTest, LateResumeWithALitDisplay) {
  run(wake.handleWillSleep());
  lit = true;
  // The lit display contradicts the sleeping state, so that state is cleared first and the parked
  // transport is resumed after it, which gives the two separate log lines.
  run(wake.resumeIfStillParked());
  EXPECT_THAT(log, ElementsAre("sleep announced; parking WhatsApp transport",
                               "asleep per a late sleep notice but a display is lit; resuming",
                               "transport still parked while awake; resuming",
                               "reconnect kick (parked-while-awake) accepted=true"));
  EXPECT_FALSE(wake.resumePending());
}

}  // namespace
}  // namespace vorn::services
