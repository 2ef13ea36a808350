#include "runtime/owner_guard.h"

#include <optional>

#include "runtime/clock.h"
#include "runtime/shared_in_flight.h"
#include "runtime_fixture.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using OwnerGuardTest = RuntimeFixture;

// A stand-in for a store: it touches its own state after each wait.
struct Owner {
  explicit Owner(VornClock& c, std::vector<std::string>& e) : clock(c), events(e) {}
  Task<void> poll() {
    for (;;) {
      co_await clock.sleep(30s);
      ++polls;
      events.push_back("poll " + std::to_string(polls));
    }
  }
  Task<void> fetch(TaskHandle<int> shared) {
    int value = co_await shared;  // a wait that ignores cancellation
    events.push_back("fetched " + std::to_string(value) + " into " + std::to_string(polls));
  }
  VornClock& clock;
  std::vector<std::string>& events;
  int polls = 0;
  OwnerGuard guard;
};

TEST_F(OwnerGuardTest, BoundCallbacksDoNothingOnceTheOwnerIsGone) {
  auto owner = std::make_unique<Owner>(clock, events);
  auto callback = owner->guard.bind([o = owner.get()](int n) { o->polls += n; });
  auto query = owner->guard.bind([o = owner.get()] { return o->polls; });
  callback(2);
  EXPECT_EQ(query(), std::optional<int>(2));
  auto weak = owner->guard.weak();
  EXPECT_TRUE(weak.alive());
  owner.reset();
  callback(3);  // would write freed memory
  EXPECT_EQ(query(), std::nullopt);
  EXPECT_FALSE(weak.alive());
}

TEST_F(OwnerGuardTest, AnOwnerDestroyedWhileItsTaskSleepsEndsTheTask) {
  auto owner = std::make_unique<Owner>(clock, events);
  auto handle = owner->guard.spawn(executor, [o = owner.get()] { return o->poll(); });
  clock.advance(30s);
  owner.reset();
  executor.runUntilIdle();
  EXPECT_TRUE(handle.isDone());
  EXPECT_THROW(handle.result(), CancelledError);
  clock.advance(60s);
  EXPECT_EQ(events, std::vector<std::string>{"poll 1"});
  EXPECT_EQ(executor.pendingTimers(), 0u);
}

TEST_F(OwnerGuardTest, AnOwnerDestroyedDuringAWaitThatIgnoresCancellationDoesNotResumeIntoIt) {
  auto shared = spawn(executor, [&]() -> Task<int> {
    co_await clock.sleep(5s);
    co_return 9;
  });
  auto owner = std::make_unique<Owner>(clock, events);
  auto handle = owner->guard.spawn(executor, [o = owner.get(), shared] { return o->fetch(shared); });
  clock.advance(1s);
  owner.reset();
  executor.runUntilIdle();
  EXPECT_THROW(handle.result(), CancelledError);  // ended without waiting for the join
  clock.advance(10s);
  EXPECT_EQ(shared.result(), 9);
  EXPECT_TRUE(events.empty());
}

TEST_F(OwnerGuardTest, BoundTasksRunWhileTheOwnerLivesAndEndQuietlyAfter) {
  auto owner = std::make_unique<Owner>(clock, events);
  auto work = owner->guard.bindTask([o = owner.get()]() -> Task<void> {
    co_await o->clock.sleep(1s);
    o->events.push_back("worked");
  });
  auto first = spawn(executor, work());
  clock.advance(1s);
  EXPECT_FALSE(first.failed());
  auto second = spawn(executor, work());
  executor.runUntilIdle();
  owner.reset();  // while the second waits
  clock.advance(1s);
  EXPECT_TRUE(second.isDone());
  EXPECT_FALSE(second.failed());  // ended quietly
  auto third = spawn(executor, work());
  clock.advance(1s);
  EXPECT_FALSE(third.failed());
  EXPECT_EQ(events, std::vector<std::string>{"worked"});
}

TEST_F(OwnerGuardTest, ATaskSpawnedForAnOwnerAlreadyGoneNeverRuns) {
  OwnerGuard guard;
  guard.reset();
  bool ran = false;
  auto handle = guard.spawn(executor, [&]() -> Task<void> {
    ran = true;
    co_return;
  });
  executor.runUntilIdle();
  EXPECT_FALSE(ran);
  EXPECT_THROW(handle.result(), CancelledError);
}

TEST_F(OwnerGuardTest, TheCallersCancellationStillReachesAGuardedTask) {
  OwnerGuard guard;
  auto handle = spawn(executor, [&]() -> Task<void> {
    co_await guard.guarded([](VornClock& c) -> Task<void> { co_await c.sleep(1h); }(clock));
  });
  executor.runUntilIdle();
  handle.cancel();
  executor.runUntilIdle();
  EXPECT_THROW(handle.result(), CancelledError);
}

// A view-model-like owner whose load cleans up in a catch block and in a local's destructor.
// Destroyed mid-load, it must not be resumed: the catch block would write freed memory (ASan).
struct Loader {
  Loader(VornClock& c, std::vector<std::string>& e) : clock(c), events(e) {}
  Task<int> load() {
    struct Local {
      std::vector<std::string>& events;
      ~Local() { events.push_back("local destroyed"); }  // reaches only what outlives the owner
    } local{events};
    loading = true;
    try {
      co_await clock.sleep(10s);
      loading = false;
      co_return 1;
    } catch (CancelledError&) {
      loading = false;
      events.push_back("catch ran");
      throw;
    }
  }
  VornClock& clock;
  std::vector<std::string>& events;
  bool loading = false;
  OwnerGuard guard;
};

TEST_F(OwnerGuardTest, AnOwnerDestroyedMidLoadIsNeverResumedAndItsHandleFails) {
  auto loader = std::make_unique<Loader>(clock, events);
  auto handle = loader->guard.spawn(executor, [l = loader.get()] { return l->load(); });
  clock.advance(1s);
  EXPECT_TRUE(loader->loading);
  loader.reset();
  EXPECT_FALSE(handle.isDone());  // the frames go on the executor's next turn
  executor.runUntilIdle();
  ASSERT_TRUE(handle.isDone());
  EXPECT_THROW(handle.result(), CancelledError);
  EXPECT_EQ(events, std::vector<std::string>{"local destroyed"});
  EXPECT_EQ(executor.tasks().size(), 0u);
  clock.advance(1min);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(OwnerGuardTest, CancellingALiveOwnersTaskStillRunsItsCatchBlock) {
  auto loader = std::make_unique<Loader>(clock, events);
  auto handle = loader->guard.spawn(executor, [l = loader.get()] { return l->load(); });
  clock.advance(1s);
  handle.cancel();
  executor.runUntilIdle();
  EXPECT_THROW(handle.result(), CancelledError);
  EXPECT_FALSE(loader->loading);
  EXPECT_EQ(events, (std::vector<std::string>{"catch ran", "local destroyed"}));
}

// guarded(): the owned frames are destroyed, and CancelledError comes out in the first frame
// outside the owner, which may go on.
TEST_F(OwnerGuardTest, TheFirstFrameOutsideAGoneOwnerGetsCancelledError) {
  auto loader = std::make_unique<Loader>(clock, events);
  auto outer = spawn(executor, [&]() -> Task<std::string> {
    try {
      co_await loader->guard.guarded(loader->load());
    } catch (const CancelledError&) {
      events.push_back("outer caught");
    }
    co_await clock.sleep(1s);  // the outer task itself is not cancelled
    co_return "outer went on";
  });
  clock.advance(1s);
  loader.reset();
  clock.advance(2s);
  ASSERT_TRUE(outer.isDone());
  EXPECT_EQ(outer.result(), "outer went on");
  EXPECT_EQ(events, (std::vector<std::string>{"local destroyed", "outer caught"}));
}

// The owner destroyed from inside its own task: the task does not go on past its next wait.
TEST_F(OwnerGuardTest, AnOwnerDestroyedByItsOwnTaskStopsAtTheNextWait) {
  auto loader = std::make_unique<Loader>(clock, events);
  auto handle = loader->guard.spawn(executor, [&, l = loader.get()]() -> Task<void> {
    co_await l->clock.sleep(1s);
    loader.reset();  // e.g. a view model closing its own page
    co_await checkCancelled();
    events.push_back("went on");  // would run with a freed owner
  });
  clock.advance(2s);
  ASSERT_TRUE(handle.isDone());
  EXPECT_THROW(handle.result(), CancelledError);
  EXPECT_TRUE(events.empty());
}

// Owned parts nested in one chain: the outermost whose owner is gone is what ends.
TEST_F(OwnerGuardTest, NestedOwnersEndAtTheOutermostGoneOne) {
  OwnerGuard outerOwner;
  auto inner = std::make_unique<Loader>(clock, events);
  auto handle = outerOwner.spawn(executor, [&]() -> Task<void> {
    try {
      co_await inner->guard.guarded(inner->load());
    } catch (const CancelledError&) {
      events.push_back("outer owner's frame caught");
    }
  });
  clock.advance(1s);
  outerOwner.reset();
  inner.reset();
  executor.runUntilIdle();
  EXPECT_THROW(handle.result(), CancelledError);
  EXPECT_EQ(events, std::vector<std::string>{"local destroyed"});
}

}  // namespace
}  // namespace vorn
