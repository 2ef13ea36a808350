/*
 * Checks NetworkManagerPath against a fake NetworkManager on a private bus, and then without a
 * bus. The fake answers reads of State and sends StateChanged for values queued by change(). The
 * path turns these numbers into true or false on the ManualExecutor, which eventually() runs until
 * the expected count is seen.
 */
#include "platform/linux/network_manager_path.h"

#include <systemd/sd-bus.h>

#include <atomic>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "runtime/testing/manual_executor.h"
#include "support/dbus_test_bus.h"

namespace vorn::platform {
namespace {

using namespace std::chrono_literals;

// A fake NetworkManager: the State property and StateChanged on request.
class FakeNetworkManager : public testing::FakeBusService {
 public:
  explicit FakeNetworkManager(const std::string& address) : testing::FakeBusService(address) {
    if (!started()) return;
    static const sd_bus_vtable table[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_PROPERTY("State", "u", &FakeNetworkManager::getState, 0, 0),
        SD_BUS_SIGNAL("StateChanged", "u", 0),
        SD_BUS_VTABLE_END,
    };
    sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/NetworkManager", "org.freedesktop.NetworkManager", table,
                             this);
    // Sends what change() has queued and empties the queue, so the signals leave from the serving
    // side and not from the test thread.
    serve("org.freedesktop.NetworkManager", mutex_, [this] {
      for (std::uint32_t s : pending_)
        sd_bus_emit_signal(bus_, "/org/freedesktop/NetworkManager", "org.freedesktop.NetworkManager", "StateChanged",
                           "u", s);
      pending_.clear();
    });
  }
  ~FakeNetworkManager() {
    // Must run before `mutex_` and `pending_` are destroyed, as the callback above uses them.
    stopServing();
  }
  // Sets the property and queues the signal together, so a client gets the same state whether it
  // reads or listens.
  void change(std::uint32_t state) {
    std::lock_guard lock(mutex_);
    state_ = state;
    pending_.push_back(state);
  }
  // Atomic because getState reads it while serving, without taking `mutex_`, and the test writes
  // it directly.
  std::atomic<std::uint32_t> state_{70};

 private:
  static int getState(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
    return sd_bus_message_append(reply, "u", static_cast<FakeNetworkManager*>(userdata)->state_.load());
  }
  std::mutex mutex_;
  std::vector<std::uint32_t> pending_;
};

// Callbacks run only while the executor is run, so each round runs it before checking, for up to
// 20 seconds.
template <class F>
bool eventually(ManualExecutor& executor, F condition) {
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    executor.runUntilIdle();
    if (condition()) return true;
    std::this_thread::sleep_for(2ms);
  }
  return condition();
}

TEST(NetworkManagerPathTest, CurrentStateFirstThenChanges) {
  vorn::testing::DbusTestBus daemon;
  if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
  FakeNetworkManager manager(daemon.address());
  ASSERT_TRUE(manager.ready());
  // Set before start(), so the first value comes from reading the property: 20 gives false. No
  // signal has been queued at this point.
  manager.state_ = 20;  // disconnected
  ManualExecutor executor;
  NetworkManagerPath path(SdBusConnection::openAddress(daemon.address()), executor.core());
  std::vector<bool> seen;
  // Connected before start(), so that the first value cannot be missed.
  Connection c = path.pathChanged().connect([&](const bool& v) { seen.push_back(v); });
  path.start();
  ASSERT_TRUE(eventually(executor, [&] { return seen.size() == 1; }));
  EXPECT_FALSE(seen[0]);
  manager.change(70);
  ASSERT_TRUE(eventually(executor, [&] { return seen.size() == 2; }));
  EXPECT_TRUE(seen[1]);
}

TEST(NetworkManagerPathTest, WithoutNetworkManagerThePathIsSatisfiedOnce) {
  ManualExecutor executor;
  NetworkManagerPath path(nullptr, executor.core());
  std::vector<bool> seen;
  Connection c = path.pathChanged().connect([&](const bool& v) { seen.push_back(v); });
  path.start();
  // A second start must not report again: `seen` holds a single true.
  path.start();
  executor.runUntilIdle();
  EXPECT_EQ(seen, std::vector<bool>{true});
  // The boundary lies between these two: 50 is not enough, 60 is. The test above has 20 and 70 on
  // either side.
  EXPECT_TRUE(NetworkManagerPath::satisfied(60));
  EXPECT_FALSE(NetworkManagerPath::satisfied(50));
}

}  // namespace
}  // namespace vorn::platform
