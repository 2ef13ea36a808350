/*
 * Checks that calls with the same key share one run while it is in flight, and that the key is
 * freed when the run ends, by value or by exception. Callers are spawned tasks that await run(),
 * and a counter inside the performed task shows how many runs really started.
 */
#include "runtime/shared_in_flight.h"

#include <stdexcept>

#include "runtime_fixture.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using SharedInFlightTest = RuntimeFixture;

TEST_F(SharedInFlightTest, IdenticalCallsJoinOneRunAndALaterCallStartsAnother) {
  SharedInFlight<std::string> writes;
  int exchanges = 0;
  auto perform = [&]() -> Task<std::string> {
    ++exchanges;
    co_await clock.sleep(1s);
    // The counter is read after the sleep. Keys 1 and 2 have both started by then, so it stands at
    // 2 and all three callers get "body 2".
    co_return "body " + std::to_string(exchanges);
  };
  // A coroutine lambda reaches its captures through the closure, so caller and perform must
  // outlive the tasks made from them.
  auto caller = [&](std::string key) -> Task<std::string> { co_return co_await writes.run(key, perform); };
  auto a = spawn(executor, caller("POST /loops/1/done"));
  auto b = spawn(executor, caller("POST /loops/1/done"));
  auto c = spawn(executor, caller("POST /loops/2/done"));
  executor.runUntilIdle();
  EXPECT_EQ(exchanges, 2);
  EXPECT_EQ(writes.inFlight(), 2u);
  clock.advance(1s);
  EXPECT_EQ(a.result(), "body 2");
  EXPECT_EQ(b.result(), "body 2");
  EXPECT_EQ(c.result(), "body 2");
  EXPECT_EQ(writes.inFlight(), 0u);
  // The key was released when its run ended, so this call starts exchange 3 instead of getting the
  // old body.
  auto d = spawn(executor, caller("POST /loops/1/done"));
  clock.advance(1s);
  EXPECT_EQ(exchanges, 3);
  EXPECT_EQ(d.result(), "body 3");
}

TEST_F(SharedInFlightTest, ACancelledCallerStillWaitsAndTheRunCompletesOnce) {
  SharedInFlight<int> writes;
  int exchanges = 0;
  bool completed = false;
  auto perform = [&]() -> Task<int> {
    ++exchanges;
    co_await clock.sleep(2s);
    completed = true;
    co_return 201;
  };
  auto caller = spawn(executor, [&]() -> Task<int> { co_return co_await writes.run("k", perform); });
  executor.runUntilIdle();
  // Cancelling the caller neither ends its wait nor stops the shared run: at 1 s it still waits,
  // and at 2 s it gets 201.
  caller.cancel();
  clock.advance(1s);
  EXPECT_FALSE(caller.isDone());
  clock.advance(1s);
  EXPECT_TRUE(completed);
  EXPECT_EQ(caller.result(), 201);
  EXPECT_EQ(exchanges, 1);
}

TEST_F(SharedInFlightTest, EveryJoinerSeesTheFailureAndTheKeyIsReleased) {
  SharedInFlight<int> writes;
  auto perform = [&]() -> Task<int> {
    co_await clock.sleep(1s);
    throw std::runtime_error("HTTP 500");
  };
  auto a = spawn(executor, [&]() -> Task<int> { co_return co_await writes.run("k", perform); });
  auto b = spawn(executor, [&]() -> Task<int> { co_return co_await writes.run("k", perform); });
  clock.advance(1s);
  EXPECT_THROW(a.result(), std::runtime_error);
  EXPECT_THROW(b.result(), std::runtime_error);
  // A failed run must not keep its key, or later calls would join a run that has already ended.
  EXPECT_FALSE(writes.contains("k"));
}

}  // namespace
}  // namespace vorn
