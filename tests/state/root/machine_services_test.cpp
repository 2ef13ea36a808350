/*
 * Exercises the machine services in their inert and live forms, together with the small parsers
 * and the one-time memory migration beside them. InertMachineServices writes commands down as text
 * and answers from its public fields, so tests compare calls() and set notice or confirms
 * directly. LiveMachineServices passes calls to the agent and functions it is given, and an empty
 * slot must give an absent answer instead of a claimed success. Asynchronous calls are spawned on
 * a ManualExecutor and read after it has run idle.
 */
#include "state/root/machine_services.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_executor.h"
#include "services/live_machine_services.h"
#include "state/root/legacy_web_memory_migration.h"

namespace vorn::state {
namespace {

// The task must be able to finish without time passing or outside input, because the result is
// read as soon as the executor is idle.
template <class T>
T run(ManualExecutor& executor, Task<T> task) {
  auto handle = spawn(executor, std::move(task));
  executor.runUntilIdle();
  return handle.result();
}

struct RecordingFlow : OAuthFlowSink {
  std::vector<std::string> finished;
  void browserFinished(const std::string& service, bool ok, std::optional<std::string> message) override {
    finished.push_back(service + (ok ? " ok " : " failed ") + message.value_or(""));
  }
};

TEST(InertMachineServicesTest, RecordsCallsInOrderAndAppliesTheSampleNoticeRule) {
  ManualExecutor executor;
  InertMachineServices services;
  services.setMemoryEnabled(true);
  services.panelVisibilityChanged(false);
  services.restartBackend();
  run(executor, services.noticeState());
  RecordingFlow flow;
  auto starter = services.makeOAuthStarter(flow, {});
  // Reading the notice state and making a starter leave no entry, although both came before this
  // check.
  EXPECT_EQ(services.calls(), (std::vector<std::string>{"setMemoryEnabled(true)", "panelVisible(false)", "restartBackend"}));

  starter->open("google");
  EXPECT_EQ(services.calls().back(), "oauth(google)");
  // The failure arrives inside open() itself, as the executor is not run in between.
  EXPECT_EQ(flow.finished, (std::vector<std::string>{"google failed Sign-in isn't available with sample data."}));

  using M = AttentionNotificationMode;
  using A = NoticeAuthorization;
  EXPECT_EQ(run(executor, services.setNoticeMode(M::off)), (NoticeState{M::off, A::authorized, {}}));
  EXPECT_EQ(services.calls().back(), "setNoticeMode(off)");
  services.notice.authorization = A::notDetermined;
  // Turning notices off does not settle an undecided authorization. Asking for a mode that
  // notifies does: the next line goes from notDetermined to authorized.
  EXPECT_EQ(run(executor, services.setNoticeMode(M::off)), (NoticeState{M::off, A::notDetermined, {}}));
  EXPECT_EQ(run(executor, services.setNoticeMode(M::urgent)), (NoticeState{M::urgent, A::authorized, {}}));
  // confirms replaces the mode in the answer, while the recorded call keeps the mode that was
  // asked for.
  services.confirms = M::hourly;
  EXPECT_EQ(run(executor, services.setNoticeMode(M::urgent)).mode, M::hourly);
  EXPECT_EQ(services.calls().back(), "setNoticeMode(urgent)");
}

TEST(NoticeStateTest, FromBridged) {
  using M = AttentionNotificationMode;
  using A = NoticeAuthorization;
  struct Case {
    BridgedDictionary dictionary;
    NoticeState expected;
  };
  // Unknown words and values of the wrong type fall back to off and unknown, and matching is
  // case-sensitive, so "Authorized" is not recognised. An empty message stays an empty string,
  // distinct from a missing one, while the number 1.0 is dropped.
  const std::vector<Case> cases{
      {{}, {M::off, A::unknown, {}}},
      {{{"mode", std::string("weekly")}, {"authorization", std::string("Authorized")}}, {M::off, A::unknown, {}}},
      {{{"mode", std::string("urgent")}, {"authorization", std::string("notDetermined")}, {"message", std::string("")}},
       {M::urgent, A::notDetermined, std::string("")}},
      {{{"mode", true}, {"authorization", 3.0}, {"message", 1.0}}, {M::off, A::unknown, {}}},
      {{{"mode", std::string("hourly")}, {"authorization", std::string("provisional")}}, {M::hourly, A::provisional, {}}},
  };
  for (const auto& c : cases) EXPECT_EQ(NoticeState::fromBridged(c.dictionary), c.expected);
}

// A build that is empty or equal to the version adds nothing, so the parentheses appear only for
// 40.
TEST(AppVersionTest, BuildIsAddedOnlyWhenItSaysMore) {
  EXPECT_EQ(appVersionText("2.8.7", "40"), "2.8.7 (40)");
  EXPECT_EQ(appVersionText("2.8.7", "2.8.7"), "2.8.7");
  EXPECT_EQ(appVersionText("2.8.7", ""), "2.8.7");
  EXPECT_EQ(appVersionText("", ""), "");
}

TEST(UpdateMessagesTest, EmptyOrMissingMessageIsAbsent) {
  EXPECT_EQ(UpdateMessages::message({{"message", ""}}), std::nullopt);
  EXPECT_EQ(UpdateMessages::message({{"phase", "idle"}}), std::nullopt);
  EXPECT_EQ(UpdateMessages::message({{"message", "Ready"}}), "Ready");
}

// start() moves the callback into a slot the test owns, so the test decides when the read ends by
// calling it. The slot must still exist when start() runs.
struct FakeReader : LegacyMemoryReader {
  std::function<void(Result)>* done;
  explicit FakeReader(std::function<void(Result)>* slot) : done(slot) {}
  void start(std::function<void(Result)> d) override { *done = std::move(d); }
};

TEST(LegacyWebMemoryMigrationTest, AnswerTrimsAndKeepsCase) {
  using R = LegacyMemoryReader::Result;
  EXPECT_EQ(LegacyWebMemoryMigration::answer(R(std::string(" yes\n"))), "yes");
  EXPECT_EQ(LegacyWebMemoryMigration::answer(R(std::string("no"))), "no");
  // Surrounding whitespace is removed but case is not folded, so Yes is refused along with maybe
  // and the boolean.
  EXPECT_EQ(LegacyWebMemoryMigration::answer(R(std::string("Yes"))), std::nullopt);
  EXPECT_EQ(LegacyWebMemoryMigration::answer(R(std::string("maybe"))), std::nullopt);
  EXPECT_EQ(LegacyWebMemoryMigration::answer(R(true)), std::nullopt);
  EXPECT_EQ(LegacyWebMemoryMigration::answer(std::nullopt), std::nullopt);
}

TEST(LegacyWebMemoryMigrationTest, RunsOncePerInstallAndNeverOverridesAnAnswer) {
  platform::MemoryUserDefaults defaults;
  std::function<void(LegacyMemoryReader::Result)> done;
  LegacyWebMemoryMigration migration([&] { return std::make_unique<FakeReader>(&done); });
  std::vector<std::optional<std::string>> finished;
  auto onFinished = [&](std::optional<std::string> a) { finished.push_back(a); };

  // No old interface (always so here): nothing read, but the attempt is recorded.
  EXPECT_FALSE(migration.runIfNeeded(defaults, LegacyWebMemoryMigration::hadWebUI, onFinished));
  EXPECT_EQ(defaults.boolean(LegacyWebMemoryMigration::migratedKey), true);
  EXPECT_FALSE(migration.runIfNeeded(defaults, true, onFinished));

  // Clearing the mark makes the install look untried, which leaves the stored answer as the sole
  // reason to skip the read.
  defaults.remove(LegacyWebMemoryMigration::migratedKey);
  defaults.set(LegacyWebMemoryMigration::answerKey, "no");
  EXPECT_FALSE(migration.runIfNeeded(defaults, true, onFinished));

  defaults.remove(LegacyWebMemoryMigration::migratedKey);
  defaults.remove(LegacyWebMemoryMigration::answerKey);
  ASSERT_TRUE(migration.runIfNeeded(defaults, true, onFinished));
  defaults.set(LegacyWebMemoryMigration::answerKey, "no");  // recorded while the read ran
  done(std::string("yes"));
  EXPECT_EQ(defaults.string(LegacyWebMemoryMigration::answerKey), "no");
  // The callback receives what was read, yes, even though the stored no was kept. One entry also
  // shows that the three skipped runs above called nothing.
  EXPECT_EQ(finished, (std::vector<std::optional<std::string>>{"yes"}));
}

}  // namespace
}  // namespace vorn::state

namespace vorn::services {
namespace {

struct RecordingAgent : ServiceAgent {
  std::vector<std::string> calls;
  bool handsOff = true;
  bool restart() override {
    calls.push_back("restart");
    return handsOff;
  }
  void setMemoryEnabled(bool on) override { calls.push_back(on ? "memory on" : "memory off"); }
};

TEST(LiveMachineServicesTest, ForwardsToWhatTheRunGaveAndAnswersAsAbsentForWhatItLeftEmpty) {
  ManualExecutor executor;
  Wiring wiring;
  LiveMachineServices empty({.agent = wiring.none(Slot::serviceAgent, "test"),
                             .notifiers = wiring.none(Slot::notifiers, "test"),
                             .update = wiring.none(Slot::selfUpdate, "test"),
                             .signIn = wiring.none(Slot::signIn, "test"),
                             .openNotificationSettings = wiring.none(Slot::notificationPermission, "test")},
                            "0.1.0", "7");
  EXPECT_TRUE(empty.isLive());
  EXPECT_EQ(empty.appVersion(), "0.1.0 (7)");
  // No agent: no restart was handed off, so none may be claimed.
  EXPECT_FALSE(empty.restartBackend());
  empty.panelVisibilityChanged(true);
  empty.checkForUpdates();
  const state::NoticeState undecided{state::AttentionNotificationMode::off, state::NoticeAuthorization::notDetermined, {}};
  auto notice = spawn(executor, empty.setNoticeMode(state::AttentionNotificationMode::hourly));
  executor.runUntilIdle();
  // The requested hourly is not echoed back: with no notifiers the answer stays off and undecided.
  EXPECT_EQ(notice.result(), undecided);
  struct Flow : state::OAuthFlowSink {
    int failures = 0;
    void browserFinished(const std::string&, bool ok, std::optional<std::string>) override { failures += ok ? 0 : 1; }
  } flow;
  // The starter is a temporary that dies with this statement, and the next line already expects
  // the failure to have been reported.
  empty.makeOAuthStarter(flow, {})->open("google");
  EXPECT_EQ(flow.failures, 1);

  // The agent's own answer is the restart's: a build that cannot restart claims nothing.
  auto agent = std::make_shared<RecordingAgent>();
  int guided = 0;
  LiveMachineServices live({.agent = agent,
                            .notifiers = wiring.none(Slot::notifiers, "test"),
                            .update = wiring.none(Slot::selfUpdate, "test"),
                            .signIn = wiring.none(Slot::signIn, "test"),
                            .openNotificationSettings = [&guided] { ++guided; }},
                           "0.1.0", "0.1.0");
  EXPECT_EQ(live.appVersion(), "0.1.0");
  live.setMemoryEnabled(true);
  EXPECT_TRUE(live.restartBackend());
  // The same live object must ask the agent again here, since a remembered true would claim a
  // restart that was not handed off.
  agent->handsOff = false;
  EXPECT_FALSE(live.restartBackend());
  EXPECT_EQ(agent->calls, (std::vector<std::string>{"memory on", "restart", "restart"}));
  // The notification settings open through the guide the run gave.
  live.openNotificationSettings();
  EXPECT_EQ(guided, 1);
}

}  // namespace
}  // namespace vorn::services
