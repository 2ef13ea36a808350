#include "platform/linux/desktop_idle_time.h"

#include <systemd/sd-bus.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/environment.h"
#include "runtime/testing/manual_executor.h"
#include "support/dbus_test_bus.h"

namespace vorn::platform {
namespace {

using namespace std::chrono_literals;

// One of the two idle sources, answering a fixed value.
class FakeIdleSource : public testing::FakeBusService {
 public:
  FakeIdleSource(const std::string& address, bool mutter) : testing::FakeBusService(address) {
    if (!started()) return;
    static const sd_bus_vtable mutterTable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("GetIdletime", "", "t", &FakeIdleSource::mutterIdle, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };
    static const sd_bus_vtable saverTable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("GetSessionIdleTime", "", "u", &FakeIdleSource::saverIdle, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };
    if (mutter) {
      sd_bus_add_object_vtable(bus_, nullptr, "/org/gnome/Mutter/IdleMonitor/Core", "org.gnome.Mutter.IdleMonitor",
                               mutterTable, this);
      serve("org.gnome.Mutter.IdleMonitor", mutex_, [] {});
    } else {
      sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", saverTable,
                               this);
      serve("org.freedesktop.ScreenSaver", mutex_, [] {});
    }
  }
  ~FakeIdleSource() { stopServing(); }

 private:
  static int mutterIdle(sd_bus_message* m, void*, sd_bus_error*) { return sd_bus_reply_method_return(m, "t", std::uint64_t{5500}); }
  static int saverIdle(sd_bus_message* m, void*, sd_bus_error*) { return sd_bus_reply_method_return(m, "u", std::uint32_t{7}); }
  std::mutex mutex_;
};

double ask(DesktopIdleTime& idle) {
  ManualExecutor executor;
  auto handle = spawn(executor, idle.seconds());
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!handle.isDone() && std::chrono::steady_clock::now() < deadline) {
    executor.runUntilIdle();
    std::this_thread::sleep_for(2ms);
  }
  return handle.result();
}

TEST(DesktopIdleTimeTest, MutterFirstThenTheScreenSaverElseUnknown) {
  vorn::testing::DbusTestBus daemon;
  if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
  DesktopIdleTime idle(SdBusConnection::openAddress(daemon.address()));
  EXPECT_EQ(ask(idle), -1);
  {
    FakeIdleSource saver(daemon.address(), false);
    ASSERT_TRUE(saver.ready());
    EXPECT_EQ(ask(idle), 7);
    FakeIdleSource mutter(daemon.address(), true);
    ASSERT_TRUE(mutter.ready());
    EXPECT_EQ(ask(idle), 5.5);
  }
  DesktopIdleTime none(nullptr);
  EXPECT_EQ(ask(none), -1);
}

TEST(DesktopIdleTimeTest, TheX11SourceOnlyInX11Sessions) {
  struct Case {
    std::map<std::string, std::string, std::less<>> env;
    std::optional<std::string> display;
  };
  const Case cases[] = {
      {{{"DISPLAY", ":1"}, {"XDG_SESSION_TYPE", "x11"}}, ":1"},
      {{{"DISPLAY", ":1"}, {"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}}, std::nullopt},
      {{{"DISPLAY", ":1"}}, ":1"},
      {{{"DISPLAY", ":1"}, {"WAYLAND_DISPLAY", "wayland-0"}}, std::nullopt},
      {{{"XDG_SESSION_TYPE", "x11"}}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopIdleTime::x11Display(fixedEnvironment(c.env)), c.display);

  // Against a real X server when the test runs under one (xvfb-run in CI).
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X server";
  DesktopIdleTime idle(nullptr, std::string(display));
  const double seconds = ask(idle);
  EXPECT_GE(seconds, 0);
  EXPECT_LT(seconds, 3600);
  DesktopIdleTime unreachable(nullptr, std::string(":987"));
  EXPECT_EQ(ask(unreachable), -1);
}

}  // namespace
}  // namespace vorn::platform
