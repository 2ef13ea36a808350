/*
 * Checks the sd-bus connection against a real bus daemon: a call whose answer comes back to an
 * awaiting task, a signal match that is added and dropped, and an address with no bus behind it.
 * Work is handed to a connection as a function, and its result is collected by running a manual
 * executor on the test's thread until the task is done. The signal test relies on message order: a
 * completed round trip shows that the daemon has dealt with what the same connection sent earlier.
 */
#include "platform/linux/sd_bus_connection.h"

#include <systemd/sd-bus.h>

#include <gtest/gtest.h>

#include "runtime/testing/manual_executor.h"
#include "support/dbus_test_bus.h"

namespace vorn::platform {
namespace {

using namespace std::chrono_literals;

// Runs the executor until the handle is done, with a generous deadline (the bus is real).
template <class T>
bool settle(ManualExecutor& executor, const TaskHandle<T>& handle) {
  auto deadline = std::chrono::steady_clock::now() + 20s;
  // Nothing resumes the task unless this thread runs the executor, so the loop alternates between
  // running what is ready and a short sleep that gives the bus time to answer.
  while (!handle.isDone() && std::chrono::steady_clock::now() < deadline) {
    executor.runUntilIdle();
    std::this_thread::sleep_for(1ms);
  }
  return handle.isDone();
}

struct SdBusConnectionTest : ::testing::Test {
  vorn::testing::DbusTestBus daemon;
  ManualExecutor executor;
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so the cases can use the address without
    // checking it again.
    if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
  }
};

TEST_F(SdBusConnectionTest, CallsRunOnTheBusThreadAndAnswerTheAwaitingTask) {
  auto bus = SdBusConnection::openAddress(daemon.address());
  ASSERT_TRUE(bus);
  EXPECT_TRUE(bus->uniqueName().starts_with(":"));
  auto handle = spawn(executor, bus->run<std::string>([](sd_bus* b) -> std::string {
    if (!b) return "closed";
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    int r = sd_bus_call_method(b, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
                               &error, &reply, "");
    std::string out = "error";
    const char* id = nullptr;
    // The id points into the reply's own memory, so it is copied to out before the message is
    // released. A bus id is 32 hexadecimal digits; the fallback texts "closed" and "error" are
    // shorter and fail the length check.
    if (r >= 0 && sd_bus_message_read(reply, "s", &id) >= 0) out = id;
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    return out;
  }));
  ASSERT_TRUE(settle(executor, handle));
  EXPECT_EQ(handle.result().size(), 32u);
}

TEST_F(SdBusConnectionTest, SignalsReachTheMatchUntilItIsDropped) {
  auto listener = SdBusConnection::openAddress(daemon.address());
  auto sender = SdBusConnection::openAddress(daemon.address());
  ASSERT_TRUE(listener && sender);
  // Atomic because the match callback runs on another thread: the wait for the first signal only
  // sleeps and never runs the executor, yet sees the count change.
  std::atomic<int> seen{0};
  auto match = listener->addMatch("type='signal',interface='com.vorn.Test',member='Ping'",
                                  [&](sd_bus_message*) { ++seen; });
  // A round trip to the bus daemon after a match change: the daemon has applied it.
  auto roundTrip = [&](SdBusConnection& connection) {
    auto done = spawn(executor, connection.run<int>([](sd_bus* b) {
      return b ? sd_bus_call_method(b, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
                                    nullptr, nullptr, "")
               : -1;
    }));
    return settle(executor, done) && done.result() >= 0;
  };
  ASSERT_TRUE(roundTrip(*listener));
  auto emitOne = [&] {
    auto sent = spawn(executor, sender->run<int>([](sd_bus* b) {
      int r = b ? sd_bus_emit_signal(b, "/com/vorn/Test", "com.vorn.Test", "Ping", "") : -1;
      // Emitting may only queue the message; the flush pushes it to the socket before the sender's
      // round trip begins.
      if (r >= 0) r = sd_bus_flush(b);
      return r;
    }));
    return settle(executor, sent) && sent.result() >= 0 && roundTrip(*sender);
  };
  ASSERT_TRUE(emitOne());
  // The sender's round trip says nothing about the listener's progress, so the first arrival is
  // waited for separately.
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (seen == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(seen, 1);
  match.reset();
  // Without this round trip the signal could reach the daemon before the match's removal and still
  // be delivered, making the count 2.
  ASSERT_TRUE(roundTrip(*listener));
  ASSERT_TRUE(emitOne());
  // The daemon delivered (or dropped) the signal before the sender's round trip ended; the
  // listener handles it before its own next reply.
  ASSERT_TRUE(roundTrip(*listener));
  EXPECT_EQ(seen, 1);
}

TEST(SdBusConnectionAbsentTest, NoBusGivesNoConnection) {
  EXPECT_FALSE(SdBusConnection::openAddress("unix:path=/nonexistent/vorn-test-bus"));
}

}  // namespace
}  // namespace vorn::platform
