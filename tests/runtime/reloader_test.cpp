/*
 * Checks how a reloader folds many requests into few fetches. A request made while a fetch works
 * queues a single re-run, and run() returns once the pass that covers its request has ended.
 * FakeStore owns both the reloader and the guard that binds its fetch, so releasing the store must
 * also stop a scheduled or sleeping pass. Time moves by hand, at one second a fetch.
 */
#include "runtime/reloader.h"

#include <stdexcept>

#include "runtime/owner_guard.h"
#include "runtime_fixture.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

// A store whose fetch takes one second of clock time.
struct FakeStore {
  // The guard is used while the reloader is being initialised, so it must stay declared above it:
  // members are built in declaration order, whatever the order of this list.
  explicit FakeStore(ManualExecutor& e, VornClock& c)
      : clock(c), reloader(e, c, guard.bindTask([this] { return fetch(); })) {}
  Task<void> fetch() {
    // Counted before the sleep, while fetches is counted after it, so a test can tell a fetch that
    // began from one that ended.
    ++started;
    co_await clock.sleep(1s);
    ++fetches;
    if (failNext) failed = true;  // a fetch records its failure, it does not throw
  }
  VornClock& clock;
  int started = 0;
  int fetches = 0;
  bool failNext = false;
  bool failed = false;
  OwnerGuard guard;
  Reloader reloader;
};

struct ReloaderTest : RuntimeFixture {
  // Declared in the derived fixture, the store is built after the executor and clock it refers to,
  // and destroyed before them.
  std::unique_ptr<FakeStore> store = std::make_unique<FakeStore>(executor, clock);
  Reloader& reloader() { return store->reloader; }
};

TEST_F(ReloaderTest, TenKicksWhileAFetchWorksGiveTwoFetches) {
  reloader().kick();
  executor.runUntilIdle();
  EXPECT_TRUE(reloader().inWork());
  // These ten requests set one flag between them: the fetch in work ends, one re-run follows, and
  // the total is 2.
  for (int i = 0; i < 10; ++i) reloader().kick();
  EXPECT_TRUE(reloader().again());
  clock.advance(10s);
  EXPECT_EQ(store->fetches, 2);
  EXPECT_FALSE(reloader().hasTask());
}

TEST_F(ReloaderTest, TwoKicksInOneTurnGiveOneFetch) {
  reloader().kick();
  reloader().kick();
  EXPECT_TRUE(reloader().hasTask());
  EXPECT_FALSE(reloader().inWork());
  clock.advance(10s);
  EXPECT_EQ(store->fetches, 1);
}

TEST_F(ReloaderTest, RunAwaitedDuringAFetchReturnsAfterTheQueuedRerun) {
  reloader().kick();
  executor.runUntilIdle();
  std::optional<int> fetchesWhenRunReturned;
  spawn(executor, [&]() -> Task<void> {
    co_await reloader().run();
    fetchesWhenRunReturned = store->fetches;
  });
  executor.runUntilIdle();
  // This kick and the run() above share one re-run. The first fetch ends at 1 s, the re-run at 2
  // s, and run() returns then with fetches at 2.
  reloader().kick();  // another caller in between
  clock.advance(1s);
  EXPECT_FALSE(fetchesWhenRunReturned);
  clock.advance(1s);
  EXPECT_EQ(fetchesWhenRunReturned, 2);
  clock.advance(5s);
  EXPECT_EQ(store->fetches, 2);
}

TEST_F(ReloaderTest, RunOnAnIdleReloaderReturnsAfterOneFetch) {
  auto handle = spawn(executor, [&]() -> Task<void> { co_await reloader().run(); });
  clock.advance(1s);
  EXPECT_TRUE(handle.isDone());
  EXPECT_EQ(store->fetches, 1);
  EXPECT_EQ(reloader().lastFinished(), clock.wallNow());
}

TEST_F(ReloaderTest, RunDoesNotFailWhenItsCallerIsCancelled) {
  auto handle = spawn(executor, [&]() -> Task<void> { co_await reloader().run(); });
  executor.runUntilIdle();
  handle.cancel();
  executor.runUntilIdle();
  // The cancelled caller goes on waiting, and when the fetch ends at 1 s it finishes normally
  // instead of raising CancelledError.
  EXPECT_FALSE(handle.isDone());
  clock.advance(1s);
  ASSERT_TRUE(handle.isDone());
  EXPECT_FALSE(handle.failed());
  EXPECT_EQ(store->fetches, 1);
}

TEST_F(ReloaderTest, AStoreReleasedWhileItsPassIsScheduledFetchesNothing) {
  reloader().kick();
  store.reset();
  clock.advance(5s);  // nothing runs, nothing touches the freed store
  EXPECT_EQ(executor.tasks().size(), 0u);
}

TEST_F(ReloaderTest, AStoreReleasedDuringItsFetchEndsThePassWithoutTouchingIt) {
  reloader().kick();
  executor.runUntilIdle();
  EXPECT_EQ(store->started, 1);
  // The fetch is asleep here; resuming it would increment fetches in a freed store.
  store.reset();
  clock.advance(5s);
  EXPECT_EQ(executor.tasks().size(), 0u);
  EXPECT_EQ(executor.pendingTimers(), 0u);
}

TEST_F(ReloaderTest, AFailedFetchStillEndsTheLoopAndTheNextRequestStartsAnew) {
  store->failNext = true;
  EXPECT_FALSE(reloader().lastFinished());
  reloader().kick();
  clock.advance(1s);
  EXPECT_TRUE(store->failed);
  EXPECT_FALSE(reloader().inWork());
  EXPECT_FALSE(reloader().hasTask());
  auto firstStamp = reloader().lastFinished();
  ASSERT_TRUE(firstStamp);
  clock.advance(1s);
  reloader().kick();
  EXPECT_TRUE(reloader().hasTask());
  clock.advance(1s);
  EXPECT_EQ(store->fetches, 2);
  // The first fetch ends at 1 s; the second starts at 2 s and ends at 3 s, hence 2 s between the
  // stamps.
  EXPECT_EQ(*reloader().lastFinished() - *firstStamp, 2s);
}

TEST_F(ReloaderTest, AKickDuringTheRerunQueuesOneMore) {
  reloader().kick();
  executor.runUntilIdle();
  reloader().kick();
  clock.advance(1s);  // first done, re-run working
  EXPECT_EQ(store->fetches, 1);
  EXPECT_TRUE(reloader().inWork());
  reloader().kick();
  reloader().kick();
  clock.advance(10s);
  // One first fetch, one re-run, and one more for the two kicks made during that re-run.
  EXPECT_EQ(store->fetches, 3);
}

TEST_F(ReloaderTest, AMovedFromReloaderFailsClearly) {
  Reloader moved = std::move(reloader());
  EXPECT_FALSE(moved.hasTask());
  // The store still holds the moved-from reloader, so its calls can be checked for
  // std::logic_error.
  Reloader& old = reloader();
  EXPECT_THROW(old.kick(), std::logic_error);
  EXPECT_THROW((void)old.run(), std::logic_error);
  EXPECT_THROW((void)old.hasTask(), std::logic_error);
  EXPECT_THROW((void)old.lastFinished(), std::logic_error);
}

}  // namespace
}  // namespace vorn
