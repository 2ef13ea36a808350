/*
 * Tests the helper that posts due reminders while Vorn is not running. Small checks cover the
 * flag, the program description and the choice of due entries; the others run deliverScheduled
 * against a private message bus and a fake notification server. The tests share the record file
 * with the helper: they save scheduled entries, let it post, and then play the server by closing
 * or clicking the notification. As the helper waits for that answer, it runs on its own thread
 * there.
 */
#include "app/deliver_scheduled.h"

#include <systemd/sd-bus.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "support/dbus_test_bus.h"
#include "support/fake_notification_server.h"
#include "support/process_environment.h"

namespace vorn::app {
namespace {

using namespace std::chrono_literals;
using platform::NotificationEntry;

template <class F>
bool eventually(F done) {
  // The condition is tried about every 5 ms for up to 20 seconds. The final call decides the
  // result, so a condition met during the last sleep still counts.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  return done();
}

NotificationEntry scheduled(std::string identifier, std::chrono::sys_seconds at) {
  NotificationEntry entry;
  entry.request.identifier = std::move(identifier);
  entry.request.title = "A reminder from Vorn";
  entry.request.body = "Open Vorn to see it.";
  entry.request.userInfo = {{"vorn_reminder", std::string("backstop")}, {"reminder_id", std::string("r1")}};
  entry.request.at = at;
  return entry;
}

TEST(DeliverScheduledTest, TheFlagTheProgramAndTheDueEntries) {
  EXPECT_TRUE(parseCommandLine({"--deliver-scheduled"}).line.deliverScheduled);
  // HOME is left out of the expected environment: just the variables named there are handed on.
  auto program = backstopProgram(
      platform::fixedEnvironment({{"DISPLAY", ":5"}, {"XDG_RUNTIME_DIR", "/run/user/7"}, {"HOME", "/home/x"}}),
      "/opt/somewhere/bin/vorn");
  EXPECT_EQ(program.executable, "/opt/somewhere/bin/vorn");
  EXPECT_EQ(program.environment, (std::vector<std::pair<std::string, std::string>>{{"DISPLAY", ":5"},
                                                                                   {"XDG_RUNTIME_DIR", "/run/user/7"}}));
  EXPECT_EQ(platform::backstopCalendar(std::chrono::sys_seconds(1767603605s)), "2026-01-05 09:00:05 UTC");

  // "b" is due exactly now and is taken, while "later" is one second ahead and stays in the
  // record. "a" is 600 seconds overdue and comes out first although it is listed last, so the
  // result is ordered by time.
  const auto now = std::chrono::system_clock::time_point(1767603600s);
  platform::NotificationRecord record;
  record.scheduled = {scheduled("b", std::chrono::sys_seconds(1767603600s)),
                      scheduled("later", std::chrono::sys_seconds(1767603601s)),
                      scheduled("a", std::chrono::sys_seconds(1767603000s))};
  auto due = takeDue(record, now);
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].request.identifier, "a");
  EXPECT_EQ(due[1].request.identifier, "b");
  ASSERT_EQ(record.scheduled.size(), 1u);
  EXPECT_EQ(record.scheduled[0].request.identifier, "later");
}

struct HelperBus : ::testing::Test {
  vorn::testing::DbusTestBus daemon;
  std::filesystem::path data;
  void SetUp() override {
    // Skipping returns from SetUp and no test body runs. TearDown still does, with an empty data
    // path for which there is nothing to remove.
    if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
    data = std::filesystem::temp_directory_path() / ("vorn-deliver-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    // The lookup from env() holds only XDG_DATA_HOME, so the bus address is set for the process
    // itself. TearDown points it away again before the daemon goes.
    vorn::testing::setForProcess("DBUS_SESSION_BUS_ADDRESS", daemon.address());
  }
  void TearDown() override {
    vorn::testing::setForProcess("DBUS_SESSION_BUS_ADDRESS", vorn::testing::kNoBus);
    std::filesystem::remove_all(data);
  }
  platform::EnvironmentLookup env() const { return platform::fixedEnvironment({{"XDG_DATA_HOME", data.string()}}); }
  // Must be the path that the helper derives from XDG_DATA_HOME, since both sides read and write
  // this one file.
  platform::NotificationRecordFile file() const { return platform::NotificationRecordFile(data / "Vorn" / "notification-center.json"); }
};

TEST_F(HelperBus, PostsTheDueBackstopsWhenNoVornRuns) {
  vorn::testing::FakeNotificationServer server(daemon.address());
  ASSERT_TRUE(server.ready());
  // Rounded down to whole seconds because entries store their time that way.
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  platform::NotificationRecord record;
  record.scheduled = {scheduled("vorn-reminder-backstop-r1", now - 2s), scheduled("vorn-reminder-backstop-r2", now + 3600s)};
  ASSERT_TRUE(file().save(record));

  // It stays until its notification is closed.
  int status = -1;
  // The thread writes status and the test reads it only after join, so it needs no lock.
  std::thread helper([&] { status = deliverScheduled(env(), "/usr/bin/vorn"); });
  ASSERT_TRUE(eventually([&] { return server.count() == 1; }));
  // The fake server's first notification has the number 1, the same that the record must keep as
  // serverId.
  server.emitClosed(1);
  helper.join();
  EXPECT_EQ(status, 0);
  ASSERT_EQ(server.count(), 1u);
  EXPECT_EQ(server.last().summary, "A reminder from Vorn");
  EXPECT_EQ(server.last().body, "Open Vorn to see it.");
  auto after = file().load();
  ASSERT_EQ(after.shown.size(), 1u);
  EXPECT_EQ(after.shown[0].request.identifier, "vorn-reminder-backstop-r1");
  EXPECT_EQ(after.shown[0].serverId, 1u);
  // A shown entry loses its planned time, so it is no longer a scheduled one.
  EXPECT_FALSE(after.shown[0].request.at);
  ASSERT_EQ(after.scheduled.size(), 1u);
  EXPECT_EQ(after.scheduled[0].request.identifier, "vorn-reminder-backstop-r2");

  // With Vorn running (a stand-in owns its name) nothing is posted.
  record.scheduled = {scheduled("vorn-reminder-backstop-r3", now - 1s)};
  ASSERT_TRUE(file().save(record));
  sd_bus* standIn = nullptr;
  ASSERT_GE(sd_bus_new(&standIn), 0);
  sd_bus_set_address(standIn, daemon.address().c_str());
  // Makes the connection register with the bus daemon, without which it could not own a name.
  sd_bus_set_bus_client(standIn, 1);
  ASSERT_GE(sd_bus_start(standIn), 0);
  ASSERT_GE(sd_bus_request_name(standIn, "com.vorn.Vorn", 0), 0);
  // Called directly because it does not wait when the name is taken. The due entry stays in the
  // record, left to the running Vorn.
  EXPECT_EQ(deliverScheduled(env(), "/usr/bin/vorn"), 0);
  EXPECT_EQ(server.count(), 1u);
  EXPECT_EQ(file().load().scheduled.size(), 1u);
  sd_bus_flush_close_unref(standIn);
}

// Stands in for a Vorn that the click started: owns the name and records Activate.
class StandInVorn : public vorn::testing::FakeBusService {
 public:
  explicit StandInVorn(const std::string& address) : vorn::testing::FakeBusService(address) {
    if (!started()) return;
    // sd-bus keeps a pointer to the table, so it has to outlive the constructor.
    static const sd_bus_vtable table[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Activate", "s", "", &StandInVorn::activate, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };
    // The object is added before the name is served, so a caller that reacts to the name finds the
    // method. The last argument comes back to activate as userdata.
    sd_bus_add_object_vtable(bus_, nullptr, "/com/vorn/Vorn", "com.vorn.Vorn", table, this);
    serve("com.vorn.Vorn", mutex);
  }
  // Serving has to stop here, while the mutex and the list still exist; by the time the base
  // destructor runs they are gone.
  ~StandInVorn() { stopServing(); }
  std::mutex mutex;
  std::vector<std::string> activated;

 private:
  static int activate(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& self = *static_cast<StandInVorn*>(userdata);
    // The text belongs to the message, so it is copied into the list before the handler returns.
    const char* identifier = nullptr;
    sd_bus_message_read(m, "s", &identifier);
    self.activated.emplace_back(identifier ? identifier : "");
    return sd_bus_reply_method_return(m, "");
  }
};

TEST_F(HelperBus, AClickStartsVornAndHandsItTheClick) {
  vorn::testing::FakeNotificationServer server(daemon.address());
  ASSERT_TRUE(server.ready());
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  platform::NotificationRecord record;
  record.scheduled = {scheduled("vorn-reminder-backstop-r1", now - 2s)};
  ASSERT_TRUE(file().save(record));
  int status = -1;
  // A script stands for the Vorn the click starts (it leaves a mark); the test then claims its
  // name itself.
  const std::filesystem::path started = data / "started";
  const std::filesystem::path program = data / "vorn";
  {
    // The block closes the file before the helper runs it: until then the text may sit in the
    // buffer, and Linux refuses to execute a file open for writing.
    std::ofstream script(program);
    script << "#!/bin/sh\n: > '" << started.string() << "'\n";
  }
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  std::thread helper([&] { status = deliverScheduled(env(), program.string()); });
  ASSERT_TRUE(eventually([&] { return server.count() == 1; }));
  // The helper must ignore this foreign number and keep waiting; the single activation at the end
  // confirms it.
  server.emitAction(7, "default");  // not one of its notifications
  server.emitAction(1, "default");
  // The name is claimed only after the mark exists, which proves that the click started the
  // program. The helper then has to wait for the name before it can pass the click on.
  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(started); }));
  StandInVorn vorn(daemon.address());
  ASSERT_TRUE(vorn.ready());
  helper.join();
  EXPECT_EQ(status, 0);
  std::lock_guard lock(vorn.mutex);
  // Comparing the whole list also shows that the click was handed over exactly once.
  EXPECT_EQ(vorn.activated, std::vector<std::string>{"vorn-reminder-backstop-r1"});
}

}  // namespace
}  // namespace vorn::app
