#include "runtime/thread_pool.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "runtime_fixture.h"

namespace vorn {
namespace {

using ThreadPoolTest = RuntimeFixture;

TEST_F(ThreadPoolTest, WorkRunsOnAPoolThreadAndTheTaskResumesOnItsExecutor) {
  ThreadPool pool(2);
  auto mainThread = std::this_thread::get_id();
  std::thread::id workThread;
  std::thread::id resumedOn;
  auto handle = spawn(executor, [&]() -> Task<int> {
    int value = co_await pool.run([&workThread] {
      workThread = std::this_thread::get_id();
      return 6 * 7;
    });
    resumedOn = std::this_thread::get_id();
    co_return value;
  });
  ASSERT_TRUE(executor.runUntil([&] { return handle.isDone(); }));
  EXPECT_EQ(handle.result(), 42);
  EXPECT_NE(workThread, mainThread);
  EXPECT_EQ(resumedOn, mainThread);
}

TEST_F(ThreadPoolTest, ExceptionsComeBackToTheAwaitingTask) {
  ThreadPool pool(1);
  auto handle = spawn(executor, [&]() -> Task<void> {
    co_await pool.run([] { throw std::runtime_error("unreadable image"); });
  });
  ASSERT_TRUE(executor.runUntil([&] { return handle.isDone(); }));
  EXPECT_THROW(handle.result(), std::runtime_error);
}

TEST_F(ThreadPoolTest, ACancelledTaskStopsWaitingAndTheLateResultIsDropped) {
  ThreadPool pool(1);
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
  auto handle = spawn(executor, [&]() -> Task<int> {
    co_return co_await pool.run([&release, &finished] {
      while (!release.load()) std::this_thread::yield();
      finished = true;
      return 1;
    });
  });
  executor.runUntilIdle();
  handle.cancel();
  executor.runUntilIdle();
  ASSERT_TRUE(handle.isDone());
  EXPECT_THROW(handle.result(), CancelledError);
  release = true;
  // The late result posts nothing the test could wait for: watch the worker itself, bounded.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!finished.load() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(finished.load());
  executor.runUntilIdle();
  EXPECT_THROW(handle.result(), CancelledError);
}

// A job counts as pending while queued and while it runs, until its result is on its way back.
TEST(ThreadPoolPendingTest, AJobCountsUntilItHasReturned) {
  ThreadPool pool(1);
  EXPECT_EQ(pool.pendingJobs(), 0u);
  std::atomic<bool> release{false};
  std::atomic<bool> started{false};
  pool.submit([&] {
    started = true;
    while (!release.load()) std::this_thread::yield();
  });
  pool.submit([] {});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!started.load() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(started.load());
  EXPECT_EQ(pool.pendingJobs(), 2u);  // one running, one queued
  release = true;
  while (pool.pendingJobs() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_EQ(pool.pendingJobs(), 0u);
}

// Shutdown in either order. The executor first: the job finishing later posts into a closed
// core and is dropped (before, it posted through a freed executor). The pool first: its queued
// jobs run and their results reach the executor that still lives.
TEST(ThreadPoolShutdownTest, TheExecutorMayGoBeforeThePool) {
  ThreadPool pool(1);
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
  {
    ManualExecutor executor;
    spawn(executor, [&]() -> Task<void> {
      co_await pool.run([&release, &finished] {
        while (!release.load()) std::this_thread::yield();
        finished = true;
      });
      ADD_FAILURE() << "resumed after its executor went";
    });
    executor.runUntilIdle();
  }
  release = true;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!finished.load() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_TRUE(finished.load());
}

TEST(ThreadPoolShutdownTest, ThePoolMayGoBeforeTheExecutor) {
  ManualExecutor executor;
  TaskHandle<int> handle;
  {
    ThreadPool pool(1);
    handle = spawn(executor, [&pool]() -> Task<int> {
      co_return co_await pool.run([] {
        // The job's own length (no wait for anything): it is still running as the pool goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return 5;
      });
    });
    executor.runUntilIdle();
  }  // runs the queued job, then joins
  ASSERT_TRUE(executor.runUntil([&] { return handle.isDone(); }));
  EXPECT_EQ(handle.result(), 5);
}

TEST(ExecutorCoreTest, PostsAreDroppedOnceTheExecutorHasGone) {
  std::shared_ptr<ExecutorCore> core;
  int ran = 0;
  {
    ManualExecutor executor;
    core = executor.core();
    EXPECT_TRUE(core->post([&] { ++ran; }));
    executor.runUntilIdle();
  }
  EXPECT_TRUE(core->isClosed());
  auto held = std::make_shared<int>(0);
  EXPECT_FALSE(core->post([&, held] { ++ran; }));
  EXPECT_EQ(held.use_count(), 1);  // the dropped function is released at once
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace vorn
