/*
 * Drives QtMainExecutor from the test's own thread, which turns the Qt event loop, and from other
 * threads that post, arm or cancel work. A test queues its work first and then calls
 * processEventsUntil, which turns the loop until a condition holds. State that only the loop's
 * thread touches is kept in plain variables, and state shared with a running thread in atomics.
 * The teardown tests destroy the executor while work is pending, then turn the loop once more to
 * show that nothing of it runs.
 */
#include "ui/bridge/qt_main_executor.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "runtime/clock.h"
#include "runtime/log.h"
#include "runtime/task.h"
#include "ui/support/qt_messages.h"

namespace vorn::ui {
namespace {

using namespace std::chrono_literals;
using testing::processEventsUntil;

// A descriptor made readable by another thread is read on the GUI thread from the event loop,
// until the watch ends; a watch may end after the executor (the notifier went with it).
TEST(QtMainExecutorTest, AWatchedDescriptorIsReadOnTheGuiThreadUntilTheWatchEnds) {
  // An eventfd holds a counter: writing 1 makes it readable, and a read returns the value and sets
  // it back to 0. Non-blocking mode makes a read at 0 fail at once instead of stopping the GUI
  // thread.
  const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  ASSERT_GE(fd, 0);
  auto signal = [fd] {
    std::uint64_t one = 1;
    (void)!write(fd, &one, sizeof one);
  };
  auto executor = std::make_unique<QtMainExecutor>();
  QThread* const gui = QThread::currentThread();
  int reads = 0;
  bool offGuiThread = false;
  auto watch = executor->watchReadable(fd, [&] {
    if (QThread::currentThread() != gui) offGuiThread = true;
    std::uint64_t value = 0;
    // The read also clears the descriptor; left unread it would stay readable and the callback
    // would be called again and again.
    if (read(fd, &value, sizeof value) > 0) ++reads;
  });
  ASSERT_NE(watch, nullptr);
  std::thread other(signal);
  other.join();
  ASSERT_TRUE(processEventsUntil([&] { return reads == 1; }));
  EXPECT_FALSE(offGuiThread);

  // Once ended, the descriptor is no longer read (a post after it shows the loop has turned).
  watch.reset();
  // Nothing reads this signal, so the descriptor stays readable, and a watch still in force would
  // take reads to 2.
  signal();
  bool turned = false;
  executor->post([&] { turned = true; });
  ASSERT_TRUE(processEventsUntil([&] { return turned; }));
  EXPECT_EQ(reads, 1);

  auto outlived = executor->watchReadable(fd, [] {});
  executor.reset();
  outlived.reset();
  close(fd);
}

// Order is promised per posting thread, not between the two, so each thread's numbers are kept and
// checked in a list of their own.
TEST(QtMainExecutorTest, PostsFromOtherThreadsRunOnTheGuiThreadInOrder) {
  QtMainExecutor executor;
  QThread* const gui = QThread::currentThread();
  constexpr int kPerThread = 200;
  std::vector<int> order[2];
  std::atomic<int> ran{0};
  std::atomic<bool> offGuiThread{false};

  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        executor.post([&, t, i] {
          if (QThread::currentThread() != gui) offGuiThread = true;
          order[t].push_back(i);  // only the GUI thread touches order
          ++ran;
        });
      }
    });
  }
  // Both threads have ended before the loop first turns, so all 400 functions are waiting by then.
  for (auto& thread : threads) thread.join();

  ASSERT_TRUE(processEventsUntil([&] { return ran == 2 * kPerThread; }));
  EXPECT_FALSE(offGuiThread);
  for (const auto& one : order) {
    ASSERT_EQ(one.size(), static_cast<std::size_t>(kPerThread));
    for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(one[static_cast<std::size_t>(i)], i);
  }
}

TEST(QtMainExecutorTest, WorkThatKeepsPostingDoesNotStarveTheEventLoop) {
  QtMainExecutor executor;
  bool stop = false;
  int turns = 0;
  std::function<void()> again = [&] {
    ++turns;
    // Each run queues the next, so the queue does not run empty while stop is false. An executor
    // that drained it to the end before returning to Qt would keep the zero timer below from
    // firing.
    if (!stop) executor.post(again);
  };
  executor.post(again);
  bool qtEventRan = false;
  QTimer::singleShot(0, [&] { qtEventRan = true; });

  EXPECT_TRUE(processEventsUntil([&] { return qtEventRan; }));
  stop = true;
  EXPECT_GT(turns, 0);
}

TEST(QtMainExecutorTest, TimersFireAfterTheirDelayInDueOrder) {
  QtMainExecutor executor;
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::pair<std::string, std::chrono::steady_clock::duration>> fired;
  auto record = [&](std::string name) {
    return [&fired, &start, name] { fired.emplace_back(name, std::chrono::steady_clock::now() - start); };
  };
  // The timers are armed out of due order on purpose. The returned handles are dropped here, and
  // the timers still fire: letting go of a handle does not cancel.
  executor.postAfter(30ms, record("30"));
  executor.postAfter(10ms, record("10a"));
  auto cancelled = executor.postAfter(15ms, record("cancelled"));
  executor.postAfter(20ms, record("20"));
  executor.postAfter(10ms, record("10b"));
  // A negative delay counts as already due, so this one comes first although it was armed last.
  executor.postAfter(-5ms, record("now"));
  cancelled.cancel();

  ASSERT_TRUE(processEventsUntil([&] { return fired.size() == 5; }));
  std::vector<std::string> names;
  for (const auto& [name, at] : fired) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"now", "10a", "10b", "20", "30"}));
  // Only lower bounds are checked, since a busy machine may fire late but must not fire early.
  // Places 1, 3 and 4 are "10a", "20" and "30".
  EXPECT_GE(fired[1].second, 10ms);
  EXPECT_GE(fired[3].second, 20ms);
  EXPECT_GE(fired[4].second, 30ms);
  EXPECT_EQ(executor.pendingTimers(), 0u);
}

// Cancelling the timer the Qt timer is set for sets it again for the next live one, from the GUI
// thread or another, so the loop does not wake for nothing; cancelling a later one leaves it.
TEST(QtMainExecutorTest, CancellingTheEarliestTimerArmsTheNextLiveOne) {
  for (bool fromAnotherThread : {false, true}) {
    SCOPED_TRACE(fromAnotherThread ? "cancelled from another thread" : "cancelled on the GUI thread");
    QtMainExecutor executor;
    const auto start = std::chrono::steady_clock::now();
    int fired = 0;
    // The delays are minutes long so that none can pass during the test; what is watched is the
    // deadline, not the firing.
    auto first = executor.postAfter(60s, [&] { ++fired; });
    auto second = executor.postAfter(120s, [&] { ++fired; });
    auto third = executor.postAfter(180s, [&] { ++fired; });
    ASSERT_TRUE(executor.armedDeadline());
    const auto firstDue = *executor.armedDeadline();
    EXPECT_GE(firstDue, start + 60s);

    third.cancel();  // not the armed one
    QCoreApplication::processEvents();
    EXPECT_EQ(executor.armedDeadline(), firstDue);

    if (fromAnotherThread) {
      std::thread([&] { first.cancel(); }).join();
    } else {
      first.cancel();
    }
    // The second timer was armed after the first with 60 s more, so its deadline is at least
    // firstDue + 60s. Re-arming may need a turn of the loop, hence the wait.
    EXPECT_TRUE(processEventsUntil([&] { return executor.armedDeadline() && *executor.armedDeadline() >= firstDue + 60s; }));
    EXPECT_EQ(executor.pendingTimers(), 1u);

    second.cancel();
    EXPECT_TRUE(processEventsUntil([&] { return !executor.armedDeadline(); }));
    EXPECT_EQ(fired, 0);
  }
}

TEST(QtMainExecutorTest, StateReleasedWithATimerMayPost) {
  QtMainExecutor executor;
  int posted = 0;
  // A shared_ptr made from null with a deleter still runs that deleter when its last copy goes.
  // Destroying a callback that holds one therefore calls post from inside the executor's own
  // cleanup, which would deadlock if a lock that post needs were held at that point.
  auto releaseOf = [&] { return std::shared_ptr<void>(nullptr, [&](void*) { executor.post([&] { ++posted; }); }); };
  // Three ways for a callback to be released: after firing, cancelled when nearly due, and
  // cancelled an hour ahead. Each must lead to one post, hence 3.
  executor.postAfter(1ms, [held = releaseOf()] {});
  executor.postAfter(1ms, [held = releaseOf()] {}).cancel();
  executor.postAfter(1h, [held = releaseOf()] {}).cancel();  // dropped when the loop re-arms

  ASSERT_TRUE(processEventsUntil([&] { return posted == 3; }));
}

TEST(QtMainExecutorTest, TimersPostedFromAnotherThreadFireOnTheGuiThread) {
  QtMainExecutor executor;
  QThread* const gui = QThread::currentThread();
  std::atomic<QThread*> firedOn{nullptr};
  std::thread([&] { executor.postAfter(5ms, [&] { firedOn = QThread::currentThread(); }); }).join();

  ASSERT_TRUE(processEventsUntil([&] { return firedOn.load() != nullptr; }));
  EXPECT_EQ(firedOn.load(), gui);
}

TEST(QtMainExecutorTest, DestroyingItDropsPendingWorkAndFreesWaitingTasks) {
  // The task, the post and the timer each hold a copy, so once the local one is reset the weak
  // pointer expires only when all three have been freed.
  auto sentinel = std::make_shared<int>(0);
  std::weak_ptr<int> watch = sentinel;
  bool ran = false;
  bool taskStarted = false;
  bool taskFinished = false;
  {
    QtMainExecutor executor;
    SystemClock clock(executor);
    spawn(executor, [&clock, &taskStarted, &taskFinished, held = sentinel]() -> Task<void> {
      taskStarted = true;
      co_await clock.sleep(1h);
      taskFinished = true;
    });
    // The task has to reach its sleep first; otherwise the test would cover a task not yet started
    // instead of a waiting one.
    ASSERT_TRUE(processEventsUntil([&] { return taskStarted; }));

    // Queued after the last turn of the loop, so this and the timer are still pending when the
    // block ends.
    executor.post([&ran, held = sentinel] { ran = true; });
    executor.postAfter(0ms, [&ran, held = sentinel] { ran = true; });
    sentinel.reset();
  }
  // The executor's queued wake-ups went with it: nothing runs, nothing is left holding state.
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(taskFinished);
  EXPECT_TRUE(watch.expired());
}

// Another thread keeps posting through the core while the executor goes: posts before the close
// are dropped with the queue, posts after it are refused; none reaches the freed executor.
TEST(QtMainExecutorTest, PostsThroughItsCoreAfterItWentAreDropped) {
  std::atomic<bool> stop{false};
  std::atomic<int> refused{0};
  std::atomic<int> ran{0};
  std::thread poster;
  {
    QtMainExecutor executor;
    // The thread holds the core and not the executor, so it can go on posting after the executor
    // is destroyed; post then returns false.
    poster = std::thread([core = executor.core(), &stop, &refused, &ran] {
      while (!stop.load()) {
        if (!core->post([&ran] { ++ran; })) ++refused;
        if (refused.load() > 0) return;
      }
    });
    // Waiting for one function to run makes sure the thread is already posting when the executor
    // goes.
    ASSERT_TRUE(processEventsUntil([&] { return ran.load() > 0; }));
  }
  // The time limit turns a refusal that does not come into a failed check instead of a hang.
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (refused.load() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  stop = true;
  poster.join();
  EXPECT_GT(refused.load(), 0);
  // The poster has been joined, so only a function left in Qt's queue could still raise the count.
  const int before = ran.load();
  QCoreApplication::processEvents();
  EXPECT_EQ(ran.load(), before);
}

TEST(QtMainExecutorTest, AFunctionThatThrowsIsLoggedAndTheRestRun) {
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);
  QtMainExecutor executor;
  bool after = false;
  // An exception must not leave the function into Qt's event loop, which does not support that.
  // The second post shows that the rest of the queue goes on.
  executor.post([] { throw std::runtime_error("boom"); });
  executor.post([&] { after = true; });

  ASSERT_TRUE(processEventsUntil([&] { return after; }));
  auto entries = sink->entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, log::Level::fault);
  EXPECT_NE(entries[0].message.find("boom"), std::string::npos);
}

}  // namespace
}  // namespace vorn::ui
