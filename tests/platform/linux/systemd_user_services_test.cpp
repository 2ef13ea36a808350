/*
 * Drives SystemdUserServices over a test bus daemon against a fake user manager that answers from
 * tables in memory. A test fills the tables, runs a service task on the manual executor until the
 * bus replies have come back, then compares the result and the list of recorded calls. The fixture
 * connects the fake first and the services second, to the same bus address. Bus traffic takes real
 * time, while the timeout of an unregister runs on a manual clock that moves only when a test
 * advances it. The last case has no bus at all.
 */
#include "platform/linux/systemd_user_services.h"

#include <systemd/sd-bus.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"
#include "support/dbus_test_bus.h"

namespace vorn::platform {
namespace {

using namespace std::chrono_literals;

// A fake user manager: unit file states and main pids in tables, every call recorded.
class FakeSystemd : public testing::FakeBusService {
 public:
  // Handed to serve in the constructor. The handlers below use the tables without locking for
  // themselves, so test code takes this lock when it reads or changes them.
  std::mutex mutex;
  std::map<std::string, std::string> fileStates;  // unit -> state; absent: no unit file
  std::map<std::string, std::uint32_t> pids;      // loaded units
  std::vector<std::string> calls;
  // When false, StopUnit still replies with a job path but no JobRemoved follows, which leaves an
  // unregister waiting for its timeout.
  bool finishStops = true;

  explicit FakeSystemd(const std::string& address) : testing::FakeBusService(address) {
    if (!started()) return;
    // Static because sd-bus keeps a pointer to the table instead of copying it, so the table has
    // to outlive this constructor.
    static const sd_bus_vtable managerTable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("GetUnitFileState", "s", "s", &FakeSystemd::getUnitFileState, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("EnableUnitFiles", "asbb", "ba(sss)", &FakeSystemd::enable, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("DisableUnitFiles", "asb", "a(sss)", &FakeSystemd::disable, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("Reload", "", "", &FakeSystemd::simple, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("Subscribe", "", "", &FakeSystemd::simple, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("StartUnit", "ss", "o", &FakeSystemd::start, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("StopUnit", "ss", "o", &FakeSystemd::stop, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("KillUnit", "ssi", "", &FakeSystemd::kill, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("GetUnit", "s", "o", &FakeSystemd::getUnit, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_SIGNAL("JobRemoved", "uoss", 0),
        SD_BUS_VTABLE_END,
    };
    // The offset 0 in the property entry means the getter receives the registered pointer
    // unchanged, which is this object.
    static const sd_bus_vtable serviceTable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_PROPERTY("MainPID", "u", &FakeSystemd::mainPID, 0, 0),
        SD_BUS_VTABLE_END,
    };
    sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/systemd1", "org.freedesktop.systemd1.Manager",
                             managerTable, this);
    // One object path stands in for every loaded unit. GetUnit hands out this path whatever the
    // name, and mainPID picks the unit through lastUnit_.
    sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/systemd1/unit/agent", "org.freedesktop.systemd1.Service",
                             serviceTable, this);
    serve("org.freedesktop.systemd1", mutex);
  }
  // Serving has to stop here and not in the base destructor: by then the tables and lastUnit_,
  // which the handlers use, would already be destroyed.
  ~FakeSystemd() {
    stopServing();
  }
  // Empties the list as it returns it, so the next expectation covers only calls made since the
  // last take.
  std::vector<std::string> takeCalls() {
    std::lock_guard lock(mutex);
    return std::exchange(calls, {});
  }

 private:
  static FakeSystemd& self(void* userdata) { return *static_cast<FakeSystemd*>(userdata); }
  // Returns the first non-empty string of an array argument, or an empty string if there is none.
  // The loop reads on to the end because sd-bus refuses to leave a container that still has unread
  // elements, and enable has two booleans to read after it.
  static std::string firstOfList(sd_bus_message* m) {
    std::string out;
    const char* s = nullptr;
    if (sd_bus_message_enter_container(m, 'a', "s") >= 0) {
      while (sd_bus_message_read(m, "s", &s) > 0) if (out.empty()) out = s;
      sd_bus_message_exit_container(m);
    }
    return out;
  }
  // EnableUnitFiles is given a path while the tables are keyed by unit name: "/opt/x/a.service"
  // becomes "a.service", and a name without a slash is returned as it is.
  static std::string unitName(const std::string& fileOrName) {
    auto slash = fileOrName.rfind('/');
    return slash == std::string::npos ? fileOrName : fileOrName.substr(slash + 1);
  }
  static int getUnitFileState(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto& f = self(userdata);
    const char* unit = nullptr;
    sd_bus_message_read(m, "s", &unit);
    f.calls.push_back(std::string("GetUnitFileState ") + unit);
    auto it = f.fileStates.find(unit);
    // A unit without an entry gets the error that the status test expects to see as notFound.
    if (it == f.fileStates.end()) return sd_bus_error_set(error, "org.freedesktop.DBus.Error.FileNotFound", "No such file");
    return sd_bus_reply_method_return(m, "s", it->second.c_str());
  }
  static int enable(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto& f = self(userdata);
    std::string file = firstOfList(m);
    int runtime = 0, force = 0;
    sd_bus_message_read(m, "bb", &runtime, &force);
    // Recorded before the masked check, so a refused call shows up too. The " force" suffix would
    // make the expected list in the register test fail if the flag were set.
    f.calls.push_back("EnableUnitFiles " + file + (force ? " force" : ""));
    std::string unit = unitName(file);
    // The state stays masked after the refusal, and this error text is what registerAgent is
    // expected to return.
    if (f.fileStates[unit] == "masked") return sd_bus_error_set(error, "org.freedesktop.systemd1.UnitMasked", "Unit is masked.");
    f.fileStates[unit] = "enabled";
    // The 1 is the leading boolean and the 0 is the element count of the array, so no strings
    // follow.
    return sd_bus_reply_method_return(m, "ba(sss)", 1, 0);
  }
  static int disable(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& f = self(userdata);
    std::string unit = firstOfList(m);
    f.calls.push_back("DisableUnitFiles " + unit);
    // Only "enabled" changes; a masked or linked unit keeps its state.
    if (f.fileStates[unit] == "enabled") f.fileStates[unit] = "disabled";
    return sd_bus_reply_method_return(m, "a(sss)", 0);
  }
  // Serves both Reload and Subscribe, telling them apart in the record by the member name of the
  // message.
  static int simple(sd_bus_message* m, void* userdata, sd_bus_error*) {
    self(userdata).calls.push_back(sd_bus_message_get_member(m));
    return sd_bus_reply_method_return(m, "");
  }
  static int start(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto& f = self(userdata);
    const char *unit = nullptr, *mode = nullptr;
    sd_bus_message_read(m, "ss", &unit, &mode);
    f.calls.push_back(std::string("StartUnit ") + unit + " " + mode);
    // Having a file state in the table is enough to be startable, whatever that state is.
    if (!f.fileStates.count(unit)) return sd_bus_error_set(error, "org.freedesktop.systemd1.NoSuchUnit", "Unit not found.");
    // Being in pids is what makes a unit loaded for stop, getUnit and mainPID. The number is
    // arbitrary, but the kickstart test expects the same one.
    f.pids[unit] = 4321;
    return sd_bus_reply_method_return(m, "o", "/org/freedesktop/systemd1/job/1");
  }
  static int stop(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto& f = self(userdata);
    const char *unit = nullptr, *mode = nullptr;
    sd_bus_message_read(m, "ss", &unit, &mode);
    f.calls.push_back(std::string("StopUnit ") + unit);
    if (!f.pids.count(unit)) return sd_bus_error_set(error, "org.freedesktop.systemd1.NoSuchUnit", "Unit not loaded.");
    f.pids.erase(unit);
    // The reply goes out before the signal, so the caller knows its job path by the time
    // JobRemoved names that job. Both must carry the same path, job/7.
    int r = sd_bus_reply_method_return(m, "o", "/org/freedesktop/systemd1/job/7");
    if (f.finishStops)
      sd_bus_emit_signal(f.bus_, "/org/freedesktop/systemd1", "org.freedesktop.systemd1.Manager", "JobRemoved", "uoss", 7,
                         "/org/freedesktop/systemd1/job/7", unit, "done");
    return r;
  }
  // Only records the signal. The unit stays in pids, so it still counts as loaded afterwards.
  static int kill(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& f = self(userdata);
    const char *unit = nullptr, *who = nullptr;
    int sig = 0;
    sd_bus_message_read(m, "ssi", &unit, &who, &sig);
    f.calls.push_back(std::string("KillUnit ") + unit + " " + who + " " + std::to_string(sig));
    return sd_bus_reply_method_return(m, "");
  }
  static int getUnit(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto& f = self(userdata);
    const char* unit = nullptr;
    sd_bus_message_read(m, "s", &unit);
    // Remembered for the MainPID read that follows, since the shared object path does not say
    // which unit is meant. Two lookups that interleave would both be answered for the later unit.
    // Nothing is added to calls here, so pid lookups do not appear in the expected lists.
    f.lastUnit_ = unit;
    if (!f.pids.count(unit)) return sd_bus_error_set(error, "org.freedesktop.systemd1.NoSuchUnit", "Unit not loaded.");
    return sd_bus_reply_method_return(m, "o", "/org/freedesktop/systemd1/unit/agent");
  }
  static int mainPID(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
    auto& f = self(userdata);
    auto it = f.pids.find(f.lastUnit_);
    // A unit that is no longer loaded reads as 0, which is systemd's value for no main process.
    return sd_bus_message_append(reply, "u", it == f.pids.end() ? 0u : it->second);
  }

  std::string lastUnit_;
};

// Members are destroyed in reverse order: the services go before the clock and executor they work
// with, then the fake, and the bus daemon last.
struct SystemdUserServicesTest : ::testing::Test {
  vorn::testing::DbusTestBus daemon;
  std::unique_ptr<FakeSystemd> systemd;
  ManualExecutor executor;
  ManualClock clock{executor};
  std::unique_ptr<SystemdUserServices> services;
  const std::string label = "com.vorn.Vorn.backend";
  const std::string unit = "com.vorn.Vorn.backend.service";

  void SetUp() override {
    if (daemon.address().empty()) GTEST_SKIP() << daemon.reason();
    systemd = std::make_unique<FakeSystemd>(daemon.address());
    ASSERT_TRUE(systemd->ready());
    services = std::make_unique<SystemdUserServices>(SdBusConnection::openAddress(daemon.address()), clock,
                                                     [](const std::string& l) {
                                                       return std::filesystem::path("/opt/Vorn/current/lib/vorn/systemd") /
                                                              (l + ".service");
                                                     });
  }
  // Runs a task to its end by alternating executor turns with short real sleeps, because the
  // replies come over the bus. The manual clock is not advanced, so a task that ends only by its
  // own timeout cannot be run this way.
  template <class T>
  T run(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!handle.isDone() && std::chrono::steady_clock::now() < deadline) {
      executor.runUntilIdle();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(handle.isDone());
    return handle.result();
  }
  void setState(const std::string& state) {
    std::lock_guard lock(systemd->mutex);
    systemd->fileStates[unit] = state;
  }
};

TEST_F(SystemdUserServicesTest, StatusesRegisterAndMask) {
  EXPECT_EQ(run(services->status(label)), AgentStatus::notFound);  // nothing shipped at that path
  for (auto [state, status] : {std::pair{"enabled", AgentStatus::enabled}, std::pair{"linked", AgentStatus::enabled},
                               std::pair{"masked", AgentStatus::requiresApproval},
                               std::pair{"disabled", AgentStatus::notRegistered}}) {
    setState(state);
    EXPECT_EQ(run(services->status(label)), status) << state;
  }
  // Drops the calls recorded by the status checks, so that the list below starts at
  // EnableUnitFiles.
  systemd->takeCalls();
  EXPECT_EQ(run(services->registerAgent(label)), std::nullopt);
  EXPECT_EQ(systemd->takeCalls(), (std::vector<std::string>{
                                      "EnableUnitFiles /opt/Vorn/current/lib/vorn/systemd/com.vorn.Vorn.backend.service",
                                      "Reload"}));
  setState("masked");
  EXPECT_EQ(run(services->registerAgent(label)), "Unit is masked.");
  EXPECT_EQ(run(services->status(label)), AgentStatus::requiresApproval);
}

TEST_F(SystemdUserServicesTest, KickstartPidTerminateAndUnregister) {
  // No file state is set yet, so StartUnit fails with NoSuchUnit.
  EXPECT_EQ(run(services->kickstart(label)), KickstartResult::notLoaded);
  EXPECT_EQ(run(services->runningPID(label)), std::nullopt);
  setState("enabled");
  EXPECT_EQ(run(services->kickstart(label)), KickstartResult::started);
  EXPECT_EQ(run(services->runningPID(label)), 4321);
  run(services->terminate(label));
  // Signal 15 is SIGTERM, sent to the main process only. Taking the calls also clears them for the
  // list expected after the unregister.
  EXPECT_EQ(systemd->takeCalls().back(), "KillUnit com.vorn.Vorn.backend.service main 15");

  EXPECT_EQ(run(services->unregisterAndWait(label, 15s)), std::nullopt);
  // The order matters: systemd sends job signals to subscribed clients, so Subscribe has to
  // precede the StopUnit whose JobRemoved is awaited.
  EXPECT_EQ(systemd->takeCalls(), (std::vector<std::string>{"Subscribe", "StopUnit com.vorn.Vorn.backend.service",
                                                            "DisableUnitFiles com.vorn.Vorn.backend.service", "Reload"}));
}

TEST_F(SystemdUserServicesTest, UnregisterGivesUpAfterItsTimeout) {
  setState("enabled");
  run(services->kickstart(label));
  systemd->finishStops = false;
  // Spawned directly instead of through run, since the task must still be pending when the clock
  // is moved.
  auto handle = spawn(executor, services->unregisterAndWait(label, 15s));
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    executor.runUntilIdle();
    {
      std::lock_guard lock(systemd->mutex);
      // Reload is the last call an unregister makes, so once it is recorded only the missing
      // JobRemoved can hold the task back.
      if (std::count(systemd->calls.begin(), systemd->calls.end(), "Reload")) break;
    }
    std::this_thread::sleep_for(1ms);
  }
  // Let the reply of Reload reach the task before the clock moves.
  for (int i = 0; i < 200 && !handle.isDone(); ++i) {
    executor.runUntilIdle();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_FALSE(handle.isDone());
  // Exactly the timeout passed above, so the task has to end at 15 s and not later.
  clock.advance(15s);
  EXPECT_TRUE(handle.isDone());
  EXPECT_EQ(handle.result(), "unregistering did not finish");
}

TEST(SystemdUserServicesAbsentTest, NoBus) {
  ManualExecutor executor;
  ManualClock clock{executor};
  // Without a connection the empty path function is passed as well, and one run of the executor
  // has to be enough since there is no reply to wait for.
  SystemdUserServices services(nullptr, clock, nullptr);
  EXPECT_FALSE(services.available());
  auto handle = spawn(executor, services.kickstart("x"));
  executor.runUntilIdle();
  EXPECT_EQ(handle.result(), KickstartResult::unreachable);
}

}  // namespace
}  // namespace vorn::platform
