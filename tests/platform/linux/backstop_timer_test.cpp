/*
 * Checks that arming the backstop timer over D-Bus stops the timers the user manager lists and
 * starts one transient timer for the given time. A private bus carries the calls: the test
 * connects as a client, while FakeManager answers under systemd's name and records what it
 * receives. The test takes the manager's mutex before it touches those records or the list of
 * timers, because the service may be using them at the same moment.
 */
#include "platform/linux/backstop_timer.h"

#include <systemd/sd-bus.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/dbus_test_bus.h"

namespace vorn::platform {
namespace {

using namespace std::chrono_literals;

// A stand-in user manager: lists the timers it was given, records StopUnit and the whole
// StartTransientUnit message as text.
class FakeManager : public testing::FakeBusService {
 public:
  // Without a started connection there is no bus to register on. The methods are registered before
  // serve is called with the name, so a client that finds the name also finds them.
  explicit FakeManager(const std::string& address) : testing::FakeBusService(address) {
    if (!started()) return;
    // sd-bus keeps a pointer to the table instead of a copy, so it must outlive this constructor.
    static const sd_bus_vtable table[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("ListUnitsByPatterns", "asas", "a(ssssssouso)", &FakeManager::list, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("StopUnit", "ss", "o", &FakeManager::stop, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("StartTransientUnit", "ssa(sv)a(sa(sv))", "o", &FakeManager::start, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };
    // The last argument comes back to each handler as userdata, which is how the static functions
    // reach the object.
    sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/systemd1", "org.freedesktop.systemd1.Manager", table, this);
    serve("org.freedesktop.systemd1", mutex);
  }
  // Serving has to end here, while the vectors and the mutex still exist. The base destructor runs
  // only after they are gone.
  ~FakeManager() { stopServing(); }

  // Guards the fields below. The handlers take no lock themselves; the mutex is handed to serve.
  std::mutex mutex;
  std::vector<std::string> timers;   // what ListUnitsByPatterns answers
  std::vector<std::string> stopped;
  std::vector<std::string> startedUnits;
  std::string lastStart;  // the message as sd_bus_message_dump writes it

 private:
  // Answers with every name in timers and does not look at the patterns in the call. Only the
  // first of the ten fields of a unit varies; the others are fixed values of the right type.
  static int list(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& self = *static_cast<FakeManager*>(userdata);
    sd_bus_message* reply = nullptr;
    sd_bus_message_new_method_return(m, &reply);
    sd_bus_message_open_container(reply, 'a', "(ssssssouso)");
    for (const auto& t : self.timers)
      sd_bus_message_append(reply, "(ssssssouso)", t.c_str(), "", "loaded", "active", "waiting", "", "/x", 0u, "",
                            "/y");
    sd_bus_message_close_container(reply);
    // With a null bus the reply goes out over the connection it was made for. Sending takes its
    // own reference, so the one held here is released afterwards.
    int r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
  }
  static int stop(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& self = *static_cast<FakeManager*>(userdata);
    const char* name = nullptr;
    sd_bus_message_read(m, "s", &name);
    self.stopped.emplace_back(name ? name : "");
    return sd_bus_reply_method_return(m, "o", "/job/1");
  }
  static int start(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& self = *static_cast<FakeManager*>(userdata);
    char* text = nullptr;
    std::size_t size = 0;
    // The stream allocates and grows the buffer itself. text and size can be relied on only after
    // fclose, and the buffer must then be freed.
    FILE* out = ::open_memstream(&text, &size);
    sd_bus_message_dump(m, out, 0);
    std::fclose(out);
    self.lastStart.assign(text, size);
    std::free(text);
    // Dumping reads through the message, so the position goes back to the start before the unit
    // name, its first string, is read.
    sd_bus_message_rewind(m, 1);
    const char* name = nullptr;
    sd_bus_message_read(m, "s", &name);
    self.startedUnits.emplace_back(name ? name : "");
    return sd_bus_reply_method_return(m, "o", "/job/2");
  }
};

// Returns a connection the caller must release, or null when it cannot be started.
sd_bus* connect(const std::string& address) {
  sd_bus* bus = nullptr;
  sd_bus_new(&bus);
  sd_bus_set_address(bus, address.c_str());
  // Makes the connection greet the bus daemon with Hello, which a daemon requires before it passes
  // on any other message.
  sd_bus_set_bus_client(bus, 1);
  if (sd_bus_start(bus) < 0) {
    sd_bus_unref(bus);
    return nullptr;
  }
  return bus;
}

TEST(BackstopTimerTest, ArmingStopsTheEarlierTimersAndStartsOneForTheEarliestEntry) {
  vorn::testing::DbusTestBus daemon;
  if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
  sd_bus* bus = connect(daemon.address());
  ASSERT_TRUE(bus);
  std::string why;
  EXPECT_FALSE(armBackstopTimer(bus, std::chrono::sys_seconds(1767603605s), {"/usr/bin/vorn", {}}, &why));
  EXPECT_FALSE(why.empty());  // no user manager

  FakeManager manager(daemon.address());
  ASSERT_TRUE(manager.ready());
  {
    std::lock_guard lock(manager.mutex);
    manager.timers = {"vorn-backstop-aaaa.timer", "vorn-backstop-bbbb.timer"};
  }
  ASSERT_TRUE(armBackstopTimer(bus, std::chrono::sys_seconds(1767603605s),
                               {"/opt/vorn/current/bin/vorn", {{"DISPLAY", ":5"}, {"XDG_RUNTIME_DIR", "/run/user/7"}}},
                               &why))
      << why;
  {
    std::lock_guard lock(manager.mutex);
    EXPECT_EQ(manager.stopped, (std::vector<std::string>{"vorn-backstop-aaaa.timer", "vorn-backstop-bbbb.timer"}));
    ASSERT_EQ(manager.startedUnits.size(), 1u);
    const std::string& unit = manager.startedUnits[0];
    EXPECT_TRUE(unit.starts_with("vorn-backstop-") && unit.ends_with(".timer")) << unit;
    const std::string& text = manager.lastStart;
    // 1767603605 seconds after the epoch is 09:00:05 UTC on 5 January 2026. The accuracy of
    // 1000000 microseconds is one second, where systemd would otherwise allow itself a minute.
    // Searching the dump for parts leaves the order of the properties open.
    for (const char* part : {"OnCalendar", "2026-01-05 09:00:05 UTC", "AccuracyUSec", "1000000", "ExecStart",
                             "/opt/vorn/current/bin/vorn", "--deliver-scheduled", "DISPLAY=:5",
                             "XDG_RUNTIME_DIR=/run/user/7"})
      EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // Cuts the six characters of .timer, because a timer and the service it starts share the rest
    // of the name.
    const std::string service = unit.substr(0, unit.size() - 6) + ".service";
    EXPECT_NE(text.find(service), std::string::npos) << text;
    manager.stopped.clear();
    // The timer just started becomes the one listed, so the next call has exactly one to stop.
    manager.timers = {unit};
  }
  // An empty store stops the timer and starts none.
  ASSERT_TRUE(armBackstopTimer(bus, std::nullopt, {"/usr/bin/vorn", {}}, &why));
  {
    std::lock_guard lock(manager.mutex);
    EXPECT_EQ(manager.stopped.size(), 1u);
    // Still the one from the first arming; the call without a time added none.
    EXPECT_EQ(manager.startedUnits.size(), 1u);
  }
  sd_bus_flush_close_unref(bus);
}

}  // namespace
}  // namespace vorn::platform
