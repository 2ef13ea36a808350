/*
 * Checks how the two agents are registered, registered again, retired and stopped, against a fake
 * service manager that logs the calls made to it. A test scripts statuses, errors or process ids
 * by label, runs one operation, and compares both its outcome and the exact order of calls. The
 * quit tests add a manual clock, since stopping polls the agents until they are gone or the wait
 * is used up.
 */
#include "services/bundled_agents.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"
#include "services_fixture.h"
#include "support/fake_user_services.h"

namespace vorn::services::bundled_agents {
namespace {

using namespace std::chrono_literals;
using platform::AgentStatus;
using ::testing::ElementsAre;

// Labels of the current units. The legacy ones lack the middle part, as in com.vorn.backend, and
// the operations treat the two sets differently.
constexpr const char* backend = "com.vorn.Vorn.backend";
constexpr const char* whatsapp = "com.vorn.Vorn.whatsapp";

struct BundledAgentsTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  // Assigning {} resets the scripted answers and the call log together, so scripts must be set
  // after the reset.
  vorn::testing::FakeUserServices services;

  // Drives the task without moving the clock. An operation that waited for time to pass would fail
  // the isDone check here.
  template <class T>
  T run(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    EXPECT_TRUE(handle.isDone());
    return handle.result();
  }
};

TEST_F(BundledAgentsTest, RegisterAllOutcomes) {
  // One agent awaiting approval decides the overall outcome even though the other is enabled.
  // Neither is registered, since both are already known to the manager.
  services.statuses[backend] = {AgentStatus::enabled};
  services.statuses[whatsapp] = {AgentStatus::requiresApproval};
  EXPECT_EQ(run(registerAll(services)), Outcome::requiresApproval());
  EXPECT_THAT(services.calls, ElementsAre("status com.vorn.Vorn.backend", "status com.vorn.Vorn.whatsapp"));

  services = {};
  // The status is asked again after registering, because the outcome rests on what the manager
  // then reports and not on the register call alone.
  EXPECT_EQ(run(registerAll(services)), Outcome::registered());
  EXPECT_THAT(services.calls, ElementsAre("status com.vorn.Vorn.backend", "register com.vorn.Vorn.backend",
                                          "status com.vorn.Vorn.backend", "status com.vorn.Vorn.whatsapp",
                                          "register com.vorn.Vorn.whatsapp", "status com.vorn.Vorn.whatsapp"));

  // An error that still leaves the unit enabled is a success; otherwise its description.
  services = {};
  services.registerErrors[backend] = "Access denied";
  // The statuses are handed out in turn: not registered before the attempt, enabled after it. The
  // second answer outweighs the error.
  services.statuses[backend] = {AgentStatus::notRegistered, AgentStatus::enabled};
  EXPECT_EQ(run(registerAll(services)), Outcome::registered());
  services = {};
  services.registerErrors[whatsapp] = "Unit file not found";
  EXPECT_EQ(run(registerAll(services)), Outcome::failed("com.vorn.Vorn.whatsapp: Unit file not found"));
  services = {};
  // Registering raises no error but does not enable the unit either, which must still count as a
  // failure with a text of its own.
  services.registerEnables = false;
  EXPECT_EQ(run(registerAll(services)), Outcome::failed("com.vorn.Vorn.backend: not enabled after registering"));
}

TEST_F(BundledAgentsTest, ReregisterOutcomes) {
  // Legacy labels are ignored: no call is made, and having nothing to do counts as registered.
  EXPECT_EQ(run(reregister(services, {"com.vorn.backend", "com.vorn.whatsapp"})), Outcome::registered());
  EXPECT_TRUE(services.calls.empty());

  services.statuses[backend] = {AgentStatus::enabled};
  EXPECT_EQ(run(reregister(services, {backend})), Outcome::registered());
  EXPECT_THAT(services.calls, ElementsAre("status com.vorn.Vorn.backend", "unregister com.vorn.Vorn.backend",
                                          "register com.vorn.Vorn.backend", "status com.vorn.Vorn.backend"));

  // An error on registering again fails even when the unit reads enabled.
  services = {};
  services.statuses[backend] = {AgentStatus::enabled};
  services.registerErrors[backend] = "Access denied";
  EXPECT_EQ(run(reregister(services, {backend})), Outcome::failed("com.vorn.Vorn.backend: Access denied"));
  services = {};
  // If unregistering fails, its error becomes the outcome, prefixed with the label.
  services.unregisterErrors[whatsapp] = "unregistering did not finish";
  EXPECT_EQ(run(reregister(services, {whatsapp})), Outcome::failed("com.vorn.Vorn.whatsapp: unregistering did not finish"));
  services = {};
  services.statuses[backend] = {AgentStatus::requiresApproval};
  EXPECT_EQ(run(reregister(services, {backend})), Outcome::requiresApproval());
}

TEST(NotLoadedTest, OnlyExactLabelsAfterThePrefix) {
  // Surrounding blanks are tolerated, and so is a trailing U+2028. Rejected are a missing space
  // after the colon, a longer label ending in .old, and a legacy label. The backend is named twice
  // and listed twice, so duplicates are kept.
  EXPECT_THAT(notLoaded("starting\n  not loaded: com.vorn.Vorn.backend\t\r\nnot loaded:com.vorn.Vorn.whatsapp\n"
                        "not loaded: com.vorn.Vorn.whatsapp.old\x0bnot loaded: com.vorn.backend\n\n"
                        "not loaded: com.vorn.Vorn.backend\xe2\x80\xa8"),
              ElementsAre(backend, backend));
  EXPECT_TRUE(notLoaded("").empty());
}

TEST_F(BundledAgentsTest, RetiresLegacyUnitsWithTheirFiles) {
  testing::TempFolder temp;
  auto units = temp.path / "systemd" / "user";
  auto settings = temp.path / "agents";
  // With no files on disk the legacy units are still booted out, in case one is loaded, but
  // nothing is disabled or reported as retired.
  EXPECT_TRUE(run(retireInstalled(services, units, settings)).empty());
  EXPECT_THAT(services.calls, ElementsAre("bootout com.vorn.backend", "bootout com.vorn.whatsapp"));

  services = {};
  testing::writeText(units / "com.vorn.backend.service", "[Service]\n");
  testing::writeText(settings / "com.vorn.backend.environment.plist", "x");
  testing::writeText(settings / "com.vorn.whatsapp.environment.plist", "x");
  // Either file is enough to count as installed: the backend has a unit and settings, whatsapp
  // only settings, and both are reported and disabled.
  EXPECT_THAT(run(retireInstalled(services, units, settings)), ElementsAre("com.vorn.backend", "com.vorn.whatsapp"));
  EXPECT_THAT(services.calls, ElementsAre("bootout com.vorn.backend", "disable com.vorn.backend",
                                          "bootout com.vorn.whatsapp", "disable com.vorn.whatsapp"));
  EXPECT_FALSE(std::filesystem::exists(units / "com.vorn.backend.service"));
  EXPECT_FALSE(std::filesystem::exists(settings / "com.vorn.whatsapp.environment.plist"));
}

struct QuitStopTest : BundledAgentsTest {
  testing::TempFolder temp;
  std::filesystem::path marker = temp.path / "agents" / "quit-requested";
  // Runs up to the first pause, so on return the marker is written and the signals are sent, and
  // the test moves the clock from there.
  TaskHandle<void> start(std::chrono::nanoseconds wait = 10s) {
    auto handle = spawn(executor, stopForQuit(services, clock, wait, marker));
    executor.runUntilIdle();
    return handle;
  }
};

TEST_F(QuitStopTest, SignalsBothThenChecksEveryQuarterSecond) {
  int backendPID = 10, whatsappPID = 20;
  // The callbacks read the local variables by reference, so changing a number later plays a
  // restart, and setting whatsappPID to 0 plays an exit.
  services.pids[backend] = [&]() -> std::optional<int> { return backendPID; };
  services.pids[whatsapp] = [&]() -> std::optional<int> { return whatsappPID ? std::optional<int>(whatsappPID) : std::nullopt; };
  auto handle = start();
  // Legacy units go first. The process id is read before the kill so that later checks can tell
  // the signalled process from a new one.
  EXPECT_THAT(services.calls,
              ElementsAre("bootout com.vorn.backend", "bootout com.vorn.whatsapp", "pid com.vorn.Vorn.backend",
                          "kill com.vorn.Vorn.backend", "pid com.vorn.Vorn.whatsapp", "kill com.vorn.Vorn.whatsapp"));
  struct stat info {};
  ASSERT_EQ(::stat(marker.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 0);

  services.calls.clear();
  clock.advance(250ms);
  EXPECT_THAT(services.calls, ElementsAre("pid com.vorn.Vorn.backend", "pid com.vorn.Vorn.whatsapp"));

  // The manager started the backend again: it is stopped and not asked about again.
  services.calls.clear();
  // Backend id 11 differs from the signalled 10, so the manager has restarted it and a kill would
  // not last; it is booted out instead. whatsapp has no process left, so both are settled and the
  // task ends.
  backendPID = 11;
  whatsappPID = 0;
  clock.advance(250ms);
  EXPECT_THAT(services.calls, ElementsAre("pid com.vorn.Vorn.backend", "bootout com.vorn.Vorn.backend",
                                          "pid com.vorn.Vorn.whatsapp"));
  EXPECT_TRUE(handle.isDone());
}

TEST_F(QuitStopTest, AnAgentThatNeverStopsCostsFortyPauses) {
  services.pids[backend] = [] { return std::optional<int>(10); };
  auto handle = start();
  int checks = 0;
  // 10 s in pauses of 250 ms makes 40 checks. With the read before the signal that is 41 pid
  // calls, but only one kill. The bound of 45 keeps a task that never ends from hanging the test.
  for (int i = 0; i < 45 && !handle.isDone(); ++i) {
    clock.advance(250ms);
    ++checks;
  }
  EXPECT_TRUE(handle.isDone());
  EXPECT_EQ(checks, 40);
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "pid com.vorn.Vorn.backend"), 41);
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "kill com.vorn.Vorn.backend"), 1);
}

TEST_F(QuitStopTest, NothingRunningOrNoWaitReturnsAtOnce) {
  auto handle = start();
  EXPECT_TRUE(handle.isDone());
  // The marker is written even when no agent was running.
  EXPECT_TRUE(std::filesystem::exists(marker));
  services = {};
  services.pids[backend] = [] { return std::optional<int>(10); };
  // With no wait allowed, the signalled backend is not waited for, although its process id never
  // goes away.
  handle = start(0s);
  EXPECT_TRUE(handle.isDone());
  EXPECT_EQ(services.calls.back(), "pid com.vorn.Vorn.whatsapp");
  clearQuitMarker(marker);
  // Clearing a marker that is already gone must be harmless, hence the second call.
  clearQuitMarker(marker);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
}  // namespace vorn::services::bundled_agents
