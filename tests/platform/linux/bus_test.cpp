// Runs on a private bus (dbus-run-session) that also stands in for the system bus.
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/linux/dbus_single_instance.h"
#include "platform/linux/logind_session.h"
#include "runtime/testing/manual_executor.h"

namespace vorn::platform {
namespace {

TEST(DbusSingleInstanceTest, TheSecondCopyReachesTheFirstAndBadCallsAreRefused) {
  ManualExecutor executor;
  DbusSingleInstance first(executor);
  ASSERT_EQ(first.claim(), SingleInstance::Claim::primary) << first.unavailableReason();
  std::vector<std::string> reopens;
  std::vector<std::string> toggles;
  first.onReopen = [&](const std::string& token) { reopens.push_back(token); };
  first.onToggle = [&](const std::string& token) { toggles.push_back(token); };
  std::vector<std::string> opened;
  first.onOpen = [&](const std::string& url) { opened.push_back(url); };

  DbusSingleInstance second(executor);
  ASSERT_EQ(second.claim(), SingleInstance::Claim::secondary);
  EXPECT_EQ(second.call(SingleInstance::Method::reopen, "startup-token"), std::nullopt);
  EXPECT_EQ(second.call(SingleInstance::Method::toggle, ""), std::nullopt);
  EXPECT_EQ(second.call(SingleInstance::Method::open, "vorn-auth://oauth/complete"), std::nullopt);
  ASSERT_TRUE(executor.runUntil([&] { return !reopens.empty() && !toggles.empty() && !opened.empty(); }));
  EXPECT_EQ(reopens, (std::vector<std::string>{"startup-token"}));
  EXPECT_EQ(opened, (std::vector<std::string>{"vorn-auth://oauth/complete"}));

  // A call with the wrong arguments is answered with an error and reaches nobody.
  const int r = second.bus()->call<int>([](sd_bus* bus) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int answer = sd_bus_call_method(bus, DbusSingleInstance::busName, DbusSingleInstance::objectPath,
                                          DbusSingleInstance::interfaceName, "Reopen", &error, nullptr, "i", 7);
    sd_bus_error_free(&error);
    return answer;
  });
  EXPECT_LT(r, 0);
  executor.runUntilIdle();
  EXPECT_EQ(reopens.size(), 1u);
}

// A small login1: one session whose lock hint and activity the test sets, and an inhibitor.
struct FakeLogin1 {
  sd_bus* bus = nullptr;
  std::atomic<bool> stop{false};
  std::atomic<int> inhibits{0};
  std::atomic<bool> emitRequested{false};
  int locked = 1;
  int active = 1;
  std::thread thread;
  static constexpr const char* sessionPath = "/org/freedesktop/login1/session/_31";

  static int getSession(sd_bus_message* m, void*, sd_bus_error*) { return sd_bus_reply_method_return(m, "o", sessionPath); }
  static int inhibit(sd_bus_message* m, void* data, sd_bus_error*) {
    static_cast<FakeLogin1*>(data)->inhibits++;
    int fds[2];
    if (pipe(fds) < 0) return -errno;
    const int r = sd_bus_reply_method_return(m, "h", fds[0]);
    close(fds[0]);
    close(fds[1]);
    return r;
  }
  static int property(sd_bus*, const char*, const char*, const char* name, sd_bus_message* reply, void* data,
                      sd_bus_error*) {
    auto* self = static_cast<FakeLogin1*>(data);
    return sd_bus_message_append(reply, "b", std::string(name) == "LockedHint" ? self->locked : self->active);
  }

  void start() {
    ASSERT_GE(sd_bus_open_system(&bus), 0);
    static const sd_bus_vtable manager[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("GetSessionByPID", "u", "o", getSession, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("Inhibit", "ssss", "h", inhibit, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_SIGNAL("PrepareForShutdown", "b", 0),
        SD_BUS_VTABLE_END,
    };
    static const sd_bus_vtable session[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_PROPERTY("LockedHint", "b", property, 0, SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE),
        SD_BUS_PROPERTY("Active", "b", property, 0, SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE),
        SD_BUS_VTABLE_END,
    };
    sd_bus_add_object_vtable(bus, nullptr, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", manager, this);
    sd_bus_add_object_vtable(bus, nullptr, sessionPath, "org.freedesktop.login1.Session", session, this);
    ASSERT_GE(sd_bus_request_name(bus, "org.freedesktop.login1", 0), 0);
    thread = std::thread([this] {
      while (!stop) {
        while (sd_bus_process(bus, nullptr) > 0) {
        }
        if (emitRequested.exchange(false)) emit();
        sd_bus_wait(bus, 20000);
      }
    });
  }
  // On the server thread: the session unlocks, then the machine starts powering off.
  void emit() {
    locked = 0;
    sd_bus_message* m = nullptr;
    sd_bus_message_new_signal(bus, &m, sessionPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    sd_bus_message_append(m, "sa{sv}as", "org.freedesktop.login1.Session", 2, "LockedHint", "b", 0, "Seat", "s", "seat0", 0);
    sd_bus_send(bus, m, nullptr);
    sd_bus_message_unref(m);
    sd_bus_emit_signal(bus, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForShutdown", "b", 1);
    sd_bus_flush(bus);
  }
  ~FakeLogin1() {
    stop = true;
    if (thread.joinable()) thread.join();
    sd_bus_flush_close_unref(bus);
  }
};

TEST(LogindSessionTest, StateFromPropertiesChangesAndShutdownDelay) {
  FakeLogin1 login1;
  login1.start();
  ManualExecutor executor;
  std::string reason;
  auto system = SdBusConnection::open(SdBusConnection::Bus::system, &reason);
  ASSERT_TRUE(system) << reason;
  LogindSession session(system, nullptr, executor);
  EXPECT_TRUE(session.available());
  EXPECT_EQ(session.state(), (LoginSessionState{true, true}));
  EXPECT_TRUE(screenLocked(session.state()));
  std::vector<bool> locks;
  std::vector<bool> shutdowns;
  session.onLockChanged = [&](bool l) { locks.push_back(l); };
  session.onPrepareForShutdown = [&](bool s) { shutdowns.push_back(s); };
  session.takeShutdownDelay();
  ASSERT_TRUE(executor.runUntil([&] { return login1.inhibits.load() == 1; }));

  login1.emitRequested = true;
  ASSERT_TRUE(executor.runUntil([&] { return !locks.empty() && !shutdowns.empty(); }));
  EXPECT_EQ(locks, (std::vector<bool>{false}));
  EXPECT_EQ(shutdowns, (std::vector<bool>{true}));
  EXPECT_FALSE(screenLocked(session.state()));
  session.releaseShutdownDelay();
}

}  // namespace
}  // namespace vorn::platform
