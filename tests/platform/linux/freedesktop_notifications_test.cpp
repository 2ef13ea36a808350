#include "platform/linux/freedesktop_notifications.h"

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

// A fake notification server: records each Notify and answers ids 1, 2, ... (or the replaced id).
class FakeNotificationServer : public testing::FakeBusService {
 public:
  struct Received {
    std::string app, summary, body, sound;
    std::uint32_t replaces = 0;
  };
  std::mutex mutex;
  std::vector<Received> received;

  explicit FakeNotificationServer(const std::string& address) : testing::FakeBusService(address) {
    if (!started()) return;
    static const sd_bus_vtable table[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", &FakeNotificationServer::notify, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("GetServerInformation", "", "ssss", &FakeNotificationServer::info, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };
    sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.Notifications", table, this);
    serve("org.freedesktop.Notifications", mutex);
  }
  ~FakeNotificationServer() {
    stopServing();
  }

 private:
  static int notify(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& self = *static_cast<FakeNotificationServer*>(userdata);
    Received r;
    const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    sd_bus_message_read(m, "susss", &app, &r.replaces, &icon, &summary, &body);
    r.app = app;
    r.summary = summary;
    r.body = body;
    sd_bus_message_skip(m, "as");
    if (sd_bus_message_enter_container(m, 'a', "{sv}") > 0) {
      while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
        const char* key = nullptr;
        sd_bus_message_read(m, "s", &key);
        if (std::string(key) == "sound-name") {
          const char* value = nullptr;
          sd_bus_message_read(m, "v", "s", &value);
          r.sound = value;
        } else {
          sd_bus_message_skip(m, "v");
        }
        sd_bus_message_exit_container(m);
      }
      sd_bus_message_exit_container(m);
    }
    std::uint32_t id = r.replaces ? r.replaces : static_cast<std::uint32_t>(self.received.size() + 1);
    self.received.push_back(r);
    return sd_bus_reply_method_return(m, "u", id);
  }
  static int info(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "ssss", "fake", "vorn", "1", "1.2");
  }

};

template <class T>
T settle(ManualExecutor& executor, Task<T> task) {
  auto handle = spawn(executor, std::move(task));
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!handle.isDone() && std::chrono::steady_clock::now() < deadline) {
    executor.runUntilIdle();
    std::this_thread::sleep_for(1ms);
  }
  return handle.result();
}

TEST(FreedesktopNotificationsTest, RepeatedIdentifierReplacesTheEarlierNotification) {
  vorn::testing::DbusTestBus daemon;
  if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
  ManualExecutor executor;
  FreedesktopNotifications notifications(SdBusConnection::openAddress(daemon.address()));
  EXPECT_EQ(settle(executor, notifications.requestAuthorization()), 1);  // no server yet

  FakeNotificationServer server(daemon.address());
  ASSERT_TRUE(server.ready());
  EXPECT_EQ(settle(executor, notifications.requestAuthorization()), 2);
  settle(executor, notifications.post({"vorn-daemon-dead", "Title", "Body", true}));
  settle(executor, notifications.post({"vorn-whatsapp-relink", "Other", "B", false}));
  settle(executor, notifications.post({"vorn-daemon-dead", "Title", "Again", true}));
  std::lock_guard lock(server.mutex);
  ASSERT_EQ(server.received.size(), 3u);
  EXPECT_EQ(server.received[0].app, "Vorn");
  EXPECT_EQ(server.received[0].replaces, 0u);
  EXPECT_EQ(server.received[0].sound, "message-new-instant");
  EXPECT_EQ(server.received[1].sound, "");
  EXPECT_EQ(server.received[2].replaces, 1u);
  EXPECT_EQ(server.received[2].body, "Again");
}

}  // namespace
}  // namespace vorn::platform
