/*
 * Runs the two ends of a channel against an executor that the tests step by hand. Values go in
 * through the sender, a spawned task takes them out with next(), and most tests compare the
 * strings that task recorded. Spawned tasks and termination callbacks make progress only while the
 * executor runs, so the checks come after runUntilIdle or runUntil. Later tests put the sender on
 * a real thread, or let it outlive the executor.
 */
#include "runtime/channel.h"

#include <stdexcept>
#include <thread>

#include "runtime_fixture.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using ChannelTest = RuntimeFixture;

// Records each value, then one closing word for how the loop stopped: an empty optional gives
// "end", the exceptions give "cancelled" or "error ...". Both arguments are references, so the
// receiver and the list must outlive the task.
Task<void> drain(Receiver<int>& rx, std::vector<std::string>& events) {
  try {
    while (auto value = co_await rx.next()) events.push_back(std::to_string(*value));
    events.push_back("end");
  } catch (const CancelledError&) {
    events.push_back("cancelled");
  } catch (const std::runtime_error& error) {
    events.push_back(std::string("error ") + error.what());
  }
}

TEST_F(ChannelTest, DeliversBufferedAndLaterValuesInOrderThenTheEnd) {
  auto [tx, rx] = makeChannel<int>();
  std::vector<ChannelEnd> ends;
  tx.onTermination(executor, [&](ChannelEnd end) { ends.push_back(end); });
  tx.send(1);
  tx.send(2);
  auto handle = spawn(executor, drain(rx, events));
  executor.runUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"1", "2"}));
  tx.send(3);
  tx.finish();
  // A send after the end returns false, and 4 is missing from the events below, while 3, sent
  // before the end, still arrives.
  EXPECT_FALSE(tx.send(4));
  executor.runUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"1", "2", "3", "end"}));
  EXPECT_EQ(ends, std::vector<ChannelEnd>{ChannelEnd::finished});
  EXPECT_TRUE(handle.isDone());
}

TEST_F(ChannelTest, AFailureArrivesAfterTheBufferedValues) {
  auto [tx, rx] = makeChannel<int>();
  tx.send(1);
  tx.fail(std::make_exception_ptr(std::runtime_error("reset by peer")));
  // The handle is discarded at once, yet the task must still run to its end for the events below
  // to appear.
  spawn(executor, drain(rx, events));
  executor.runUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"1", "error reset by peer"}));
}

TEST_F(ChannelTest, KeepNewestDropsTheOldestUndeliveredValues) {
  auto [tx, rx] = makeChannel<int>(BufferPolicy::keepNewest(3));
  // No consumer exists yet, so all six values meet the limit of three: 4, 5 and 6 push out 1, 2
  // and 3. The end takes none of the three places.
  for (int i = 1; i <= 6; ++i) tx.send(i);
  tx.finish();
  spawn(executor, drain(rx, events));
  executor.runUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"4", "5", "6", "end"}));
}

// The consumer stopping, in each way, tells the producer and refuses further values.
enum class StopKind { cancelWhileWaiting, cancelBeforeWaiting, dropReceiver, stopCall };

class ChannelConsumerStops : public ChannelTest, public ::testing::WithParamInterface<StopKind> {};

TEST_P(ChannelConsumerStops, TellsTheProducer) {
  auto channel = makeChannel<int>();
  auto tx = channel.sender;
  std::vector<ChannelEnd> ends;
  tx.onTermination(executor, [&](ChannelEnd end) { ends.push_back(end); });
  // Held by pointer so that one case can destroy the receiver midway. The drain task refers to
  // *rx, so the cancelling cases run it to completion before the reset further down.
  auto rx = std::make_unique<Receiver<int>>(std::move(channel.receiver));
  TaskHandle<void> handle;
  switch (GetParam()) {
    case StopKind::cancelWhileWaiting:
      handle = spawn(executor, drain(*rx, events));
      // Nothing was sent, so this run leaves the task waiting in next(). Without it the cancel
      // would reach a task that had not started, which is the next case.
      executor.runUntilIdle();
      handle.cancel();
      executor.runUntilIdle();
      EXPECT_EQ(events, std::vector<std::string>{"cancelled"});
      break;
    case StopKind::cancelBeforeWaiting:
      // A value is already buffered, but the cancellation wins: the task records "cancelled" and
      // no "1".
      tx.send(1);
      handle = spawn(executor, drain(*rx, events));
      handle.cancel();
      executor.runUntilIdle();
      EXPECT_EQ(events, std::vector<std::string>{"cancelled"});
      break;
    case StopKind::dropReceiver:
      rx.reset();
      break;
    case StopKind::stopCall:
      rx->stop();
      break;
  }
  // Stopping or dropping the receiver has run nothing on the executor so far, so the callback
  // needs this turn to be delivered.
  executor.runUntilIdle();
  EXPECT_EQ(ends, std::vector<ChannelEnd>{ChannelEnd::cancelled});
  EXPECT_FALSE(tx.send(2));
  EXPECT_TRUE(tx.isEnded());
  tx.finish();  // no second callback
  rx.reset();
  executor.runUntilIdle();
  EXPECT_EQ(ends.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, ChannelConsumerStops,
                         ::testing::Values(StopKind::cancelWhileWaiting, StopKind::cancelBeforeWaiting,
                                           StopKind::dropReceiver, StopKind::stopCall));

TEST_F(ChannelTest, TerminationCallbackSetLateRunsOnTheNextTurn) {
  auto [tx, rx] = makeChannel<int>();
  tx.finish();
  std::vector<ChannelEnd> ends;
  tx.onTermination(executor, [&](ChannelEnd end) { ends.push_back(end); });
  EXPECT_TRUE(ends.empty());
  executor.runUntilIdle();
  EXPECT_EQ(ends, std::vector<ChannelEnd>{ChannelEnd::finished});
}

// The producer's thread ends the channel; the callback still runs on the executor's thread.
TEST_F(ChannelTest, TerminationCallbacksRunOnTheExecutorNotTheProducersThread) {
  auto [tx, rx] = makeChannel<int>();
  std::thread::id ranOn;
  bool ran = false;
  tx.onTermination(executor, [&](ChannelEnd) {
    ranOn = std::this_thread::get_id();
    ran = true;
  });
  std::thread producer([sender = tx] { sender.finish(); });
  producer.join();
  // The join guarantees that finish() has returned, so a callback run directly on the producer's
  // thread would already show here.
  EXPECT_FALSE(ran);
  EXPECT_TRUE(executor.runUntil([&] { return ran; }));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// A producer outliving the executor: its late sends and its end are dropped, not delivered to
// freed memory.
TEST(ChannelShutdownTest, AProducerOutlivingTheExecutorIsHarmless) {
  // Declared outside the block so that both ends outlive the executor destroyed at its close.
  Channel<int> channel;
  {
    ManualExecutor executor;
    channel = makeChannel<int>();
    auto& rx = channel.receiver;
    channel.sender.onTermination(executor, [](ChannelEnd) { ADD_FAILURE() << "ran after its executor went"; });
    spawn(executor, [&rx]() -> Task<void> {
      while (co_await rx.next()) {
      }
    });
    executor.runUntilIdle();  // the consumer waits in next()
  }
  // By now the channel has both a waiting consumer and a termination callback tied to the
  // destroyed executor; the send tries the first path, the finish the second.
  std::thread producer([sender = channel.sender] {
    sender.send(1);
    sender.finish();
  });
  producer.join();
}

TEST(ChannelShutdownTest, DefaultEndsFailClearly) {
  Sender<int> sender;
  Receiver<int> receiver;
  EXPECT_FALSE(sender);
  EXPECT_THROW(sender.send(1), std::logic_error);
  EXPECT_THROW(sender.finish(), std::logic_error);
  EXPECT_THROW(sender.isEnded(), std::logic_error);
  EXPECT_THROW((void)receiver.next(), std::logic_error);
}

TEST_F(ChannelTest, AProducerThreadFeedsTheConsumerOnTheMainExecutor) {
  auto channel = makeChannel<int>();
  auto& tx = channel.sender;
  auto& rx = channel.receiver;
  long sum = 0;
  int count = 0;
  auto mainThread = std::this_thread::get_id();
  // Once false it stays false, so a single value handled on another thread fails the test.
  bool allOnMain = true;
  auto handle = spawn(executor, [&]() -> Task<void> {
    while (auto value = co_await rx.next()) {
      allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
      sum += *value;
      ++count;
    }
  });
  std::thread producer([sender = tx] {
    for (int i = 1; i <= 10000; ++i) sender.send(i);
    sender.finish();
  });
  // Runs the consumer on this thread while the producer sends, so the counters need no lock. The
  // count reveals lost or repeated values, the sum wrong ones.
  EXPECT_TRUE(executor.runUntil([&] { return handle.isDone(); }));
  producer.join();
  EXPECT_EQ(count, 10000);
  EXPECT_EQ(sum, 10000L * 10001 / 2);
  EXPECT_TRUE(allOnMain);
}

}  // namespace
}  // namespace vorn
