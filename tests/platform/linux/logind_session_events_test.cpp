/*
 * Runs LogindSessionEvents against a fake logind on a private bus and checks sleep signals, the
 * delay inhibitor and the behaviour without a bus. The test thread queues a signal with
 * emitSleep(), the fake sends it from its serving callback, and the result reaches the test once
 * eventually() runs the ManualExecutor. The inhibitor is a pipe: the fake keeps the read end,
 * hands out the write end, and sees the release as a hang-up. Nothing arrives unless the executor
 * is run, so each expectation on an event waits through eventually().
 */
#include "platform/linux/logind_session_events.h"

#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "runtime/testing/manual_executor.h"
#include "support/dbus_test_bus.h"

namespace vorn::platform {
namespace {

using namespace std::chrono_literals;

// A fake logind on its own connection and thread: owns org.freedesktop.login1, hands out the
// write end of a pipe from Inhibit and emits PrepareForSleep on request.
class FakeLogind : public testing::FakeBusService {
 public:
  explicit FakeLogind(const std::string& address) : testing::FakeBusService(address) {
    if (!started()) return;
    static const sd_bus_vtable vtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Inhibit", "ssss", "h", &FakeLogind::inhibit, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_SIGNAL("PrepareForSleep", "b", 0),
        SD_BUS_VTABLE_END,
    };
    sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", vtable, this);
    // emitSleep() only queues values. This callback sends them and empties the queue, so the test
    // thread does not use `bus_` itself.
    serve("org.freedesktop.login1", mutex_, [this] {
      // The "b" type is read from the variable arguments as an int, hence 1 or 0.
      for (bool value : pending_) sd_bus_emit_signal(bus_, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                                     "PrepareForSleep", "b", value ? 1 : 0);
      pending_.clear();
    });
  }
  ~FakeLogind() {
    // Comes first, so that no Inhibit call can still replace `readEnd_` while it is being closed
    // or use members that are going away.
    stopServing();
    if (readEnd_ >= 0) ::close(readEnd_);
  }
  void emitSleep(bool value) {
    std::lock_guard lock(mutex_);
    pending_.push_back(value);
  }
  int inhibits() const { return inhibits_; }
  // The inhibitor's pipe saw its last writer close.
  bool released() const {
    // Without an Inhibit call there is no pipe, which counts as not released.
    if (readEnd_ < 0) return false;
    // A timeout of 0 makes this a glance, not a wait. Nobody writes to the pipe, so POLLHUP
    // appears only when the last copy of the write end is closed.
    pollfd entry{readEnd_, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLHUP);
  }
  // The four arguments of the latest Inhibit call joined by "|". It is written before `inhibits_`
  // goes up, so the test reads it only after seeing the new count.
  std::string why;

 private:
  static int inhibit(sd_bus_message* message, void* userdata, sd_bus_error*) {
    auto* self = static_cast<FakeLogind*>(userdata);
    const char *what = nullptr, *who = nullptr, *reason = nullptr, *mode = nullptr;
    // The strings belong to the message, so they are copied into `why` while it is alive.
    sd_bus_message_read(message, "ssss", &what, &who, &reason, &mode);
    self->why = std::string(what) + "|" + who + "|" + reason + "|" + mode;
    int fds[2];
    // sd-bus turns a negative return into an error reply.
    if (::pipe(fds) != 0) return -errno;
    // A further call replaces the pipe, so released() speaks of the latest inhibitor only.
    if (self->readEnd_ >= 0) ::close(self->readEnd_);
    self->readEnd_ = fds[0];
    ++self->inhibits_;
    // The reply carries its own duplicate of the descriptor. The fake's copy must then be closed,
    // or the pipe would keep a writer and released() would stay false.
    int r = sd_bus_reply_method_return(message, "h", fds[1]);
    ::close(fds[1]);
    return r;
  }

  std::mutex mutex_;
  std::vector<bool> pending_;
  std::atomic<int> inhibits_{0};
  int readEnd_ = -1;
};

// Runs the executor on the test thread between checks, because the callbacks are queued there.
// After 20 seconds it runs it once more, so work posted during the last sleep still counts.
template <class F>
bool eventually(ManualExecutor& executor, F condition) {
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    executor.runUntilIdle();
    if (condition()) return true;
    std::this_thread::sleep_for(2ms);
  }
  executor.runUntilIdle();
  return condition();
}

TEST(LogindSessionEventsTest, SleepSignalsAndTheDelayInhibitor) {
  vorn::testing::DbusTestBus daemon;
  if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
  FakeLogind logind(daemon.address());
  ASSERT_TRUE(logind.ready());
  ManualExecutor executor;
  auto events = LogindSessionEvents::make(SdBusConnection::openAddress(daemon.address()), nullptr, executor.core());
  ASSERT_TRUE(events->available());
  EXPECT_TRUE(events->displayIsAwake());  // no screen saver answers

  std::vector<bool> seen;
  Connection c = events->prepareForSleep().connect([&](const bool& v) { seen.push_back(v); });
  auto delay = events->takeSleepDelay("Park WhatsApp transport");
  ASSERT_TRUE(delay);
  ASSERT_TRUE(eventually(executor, [&] { return logind.inhibits() == 1; }));
  EXPECT_EQ(logind.why, "sleep|Vorn|Park WhatsApp transport|delay");

  // The match is in place once the inhibitor call after it has been answered.
  logind.emitSleep(true);
  ASSERT_TRUE(eventually(executor, [&] { return seen.size() == 1; }));
  EXPECT_TRUE(seen[0]);
  // The sleep signal alone must not end the delay; it lasts until its holder lets go of it below.
  EXPECT_FALSE(logind.released());
  delay.reset();
  EXPECT_TRUE(eventually(executor, [&] { return logind.released(); }));
  logind.emitSleep(false);
  ASSERT_TRUE(eventually(executor, [&] { return seen.size() == 2; }));
  EXPECT_FALSE(seen[1]);
}

// With no connections, no delay can be taken, and the display state matches the false returned by
// the function passed last.
TEST(LogindSessionEventsTest, WithoutLogindNothingFires) {
  ManualExecutor executor;
  auto events = LogindSessionEvents::make(nullptr, nullptr, executor.core(), [] { return false; });
  EXPECT_FALSE(events->available());
  EXPECT_FALSE(events->takeSleepDelay("x"));
  EXPECT_FALSE(events->displayIsAwake());
}

}  // namespace
}  // namespace vorn::platform
