/*
 * Covers the settings that involve notices, reminders, meeting drafts and memory, from loading
 * through changing to failing. A load goes through the store's reloader, and each part is applied
 * by itself, so one bad answer does not block the others. Changes appear at once and are settled
 * by the reply, which either confirms them or restores the earlier value. To observe the time in
 * between, the tests hold the reply in a channel, check the pending state, then answer and pump
 * the executor.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "api/record.h"
#include "runtime/channel.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/settings/settings_store.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;
using client::VornClientError;
using Mode = AttentionNotificationMode;

// Machine services whose notice change waits for the test.
struct HeldServices final : MachineServices {
  // Supplies the ordinary answers. The fixture sets its notice before a load, and noticeState
  // returns that value.
  InertMachineServices inert;
  // The sender for the latest change. A new change overwrites it, so the test has to answer one
  // before starting the next.
  std::optional<Sender<NoticeState>> held;
  int changes = 0;
  bool isLive() const override { return false; }
  bool restartBackend() override { return inert.restartBackend(); }
  void setMemoryEnabled(bool) override {}
  void panelVisibilityChanged(bool) override {}
  Task<NoticeState> noticeState() override { return inert.noticeState(); }
  Task<NoticeState> setNoticeMode(AttentionNotificationMode) override {
    ++changes;
    auto channel = makeChannel<NoticeState>();
    held = channel.sender;
    // The result is dereferenced unchecked, so the test must send a state; ending the channel
    // without one is not an option here. The receiver is passed as a parameter so that it lives in
    // the coroutine's frame after this lambda is gone.
    return [](Receiver<NoticeState> r) -> Task<NoticeState> { co_return *co_await r.next(); }(std::move(channel.receiver));
  }
  void openNotificationSettings() override {}
  std::unique_ptr<OAuthStarting> makeOAuthStarter(OAuthFlowSink& flow, std::function<OAuthAnchor*()> anchor) override {
    return inert.makeOAuthStarter(flow, std::move(anchor));
  }
  std::string appVersion() const override { return "1"; }
  void checkForUpdates() override {}
};

struct SettingsNoticesTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  FeedbackLog feedback{clock};
  HeldServices services;
  SettingsStore store{client, clock, executor, feedback, services, 2.0, 2.5};

  // Scripts a good answer for the routes a load reads. A test replaces one by calling on again
  // with the same route.
  void SetUp() override {
    services.inert.notice = {Mode::hourly, NoticeAuthorization::authorized, std::nullopt};
    api::ProfileResponse profile;
    profile.ownerName = "Ana";
    client.on("GET /profile", api::encode(profile));
    api::ObservabilitySummaryResponse summary;
    summary.consent.authenticated = true;
    client.on("GET /observability/summary", api::encode(summary));
    client.on("GET /memory/state", R"({"enabled":true,"preparing":false})");
    client.on("GET /notifications/reminders/settings", R"({"reminders_notify":true,"reminders_sound":false})");
    client.on("GET /assistant", R"({"available":true})");
    client.on("GET /notes/self", R"({"notes":[],"suggested":[]})");
  }
  // Expects the task to finish without outside help and rethrows its error. Changes that wait for
  // a held reply are spawned directly instead.
  void run(Task<void> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    ASSERT_TRUE(handle.isDone());
    handle.result();
  }
  int sent(std::string_view route) const {
    int n = 0;
    // Compares the method and path together, so reading the reminder settings is not counted as
    // saving them.
    for (const auto& r : client.sent()) n += (std::string(client::rawValue(r.method)) + " " + r.path) == route;
    return n;
  }
};

TEST(SettingsRules, PermissionFixAndMeetingDrafts) {
  const api::ReminderSettings on{true, false};
  const api::ReminderSettings off{false, false};
  const NoticeState denied{Mode::off, NoticeAuthorization::denied, std::nullopt};
  const NoticeState undetermined{Mode::off, NoticeAuthorization::notDetermined, std::nullopt};
  struct Case {
    std::optional<NoticeState> notice;
    Mode shown;
    std::optional<api::ReminderSettings> reminders;
    bool fix;
  };
  // The fix is offered when permission is denied and something still wants to notify: reminders
  // that are on, or a shown mode other than off. The third row shows that the mode is enough while
  // reminders are not loaded. Permission that is undetermined or unknown does not count as denied.
  for (const Case& c : std::vector<Case>{{denied, Mode::off, on, true},
                                         {denied, Mode::off, off, false},
                                         {denied, Mode::hourly, std::nullopt, true},
                                         {undetermined, Mode::urgent, on, false},
                                         {std::nullopt, Mode::urgent, on, false}}) {
    EXPECT_EQ(showsPermissionFixOf(c.notice, c.shown, c.reminders), c.fix);
  }
  auto parse = [](const char* json) { return MeetingDrafts::from(api::decode<api::JSONValue>(json)); };
  // A missing or null draft setting counts as on. Without "available", or when the answer is not
  // an object, there is no result at all, so a caller can tell a bad answer from one that says
  // off.
  EXPECT_EQ(parse(R"({"available":true})"), (MeetingDrafts{true, true}));
  EXPECT_EQ(parse(R"({"available":true,"meeting_confirmation_drafts":null})"), (MeetingDrafts{true, true}));
  EXPECT_EQ(parse(R"({"available":false,"meeting_confirmation_drafts":false})"), (MeetingDrafts{false, false}));
  EXPECT_EQ(parse(R"({"meeting_confirmation_drafts":false})"), std::nullopt);
  EXPECT_EQ(parse(R"([])"), std::nullopt);
}

TEST_F(SettingsNoticesTest, FetchAppliesEverythingAndAFailedProfileStillLoadsTheRest) {
  // An unfinished JSON object makes decoding fail although the request itself succeeded.
  client.on("GET /profile", "{");
  run(store.reloader().run());
  EXPECT_EQ(store.phase->kind, LoadPhase::Kind::failed);
  ASSERT_TRUE(store.consent.get());
  EXPECT_EQ(store.memory.get(), (api::MemoryState{true, false}));
  EXPECT_EQ(store.reminderSettings.get(), (api::ReminderSettings{true, false}));
  EXPECT_EQ(store.meetings.get(), (MeetingDrafts{true, true}));
  EXPECT_EQ(store.notice.get()->mode, Mode::hourly);
  EXPECT_EQ(sent("GET /notes/self"), 1);

  // An unavailable drafts answer keeps the loaded setting; a failed reminder re-read keeps them.
  client.on("GET /assistant", R"({"available":false,"meeting_confirmation_drafts":false})");
  client.on("GET /notifications/reminders/settings", "{");
  run(store.reloader().run());
  EXPECT_EQ(store.meetings.get(), (MeetingDrafts{true, true}));
  EXPECT_EQ(store.reminderSettings.get(), (api::ReminderSettings{true, false}));
  // The read failed, but settings from the first load are still there to show, so the flag stays
  // down. It goes up when nothing has been loaded, as the reminder test checks.
  EXPECT_FALSE(store.reminderReadFailed.get());
}

TEST_F(SettingsNoticesTest, NoticeModeChangesOneAtATime) {
  EXPECT_EQ(store.shownNoticeMode(), Mode::off);
  // Before any load the shown mode is off, so choosing off is no change and the machine services
  // are not called.
  run(store.setNoticeMode(Mode::off));  // already shown
  EXPECT_EQ(services.changes, 0);
  auto first = spawn(executor, store.setNoticeMode(Mode::urgent));
  executor.runUntilIdle();
  // The requested mode is shown while the change is pending, before the services have answered.
  EXPECT_EQ(store.shownNoticeMode(), Mode::urgent);
  run(store.setNoticeMode(Mode::hourly));  // pending: dropped
  EXPECT_EQ(services.changes, 1);
  // The services answer with off although urgent was requested. The returned mode wins, and
  // because the state carries no message of its own, the general error is shown.
  services.held->send(NoticeState{Mode::off, NoticeAuthorization::denied, std::nullopt});
  executor.runUntilIdle();
  ASSERT_TRUE(first.isDone());
  EXPECT_EQ(store.shownNoticeMode(), Mode::off);
  EXPECT_EQ(store.noticeError.get(), "Vorn couldn't save that. Try again.");
  EXPECT_EQ(store.noticePending.get(), std::nullopt);

  auto second = spawn(executor, store.setNoticeMode(Mode::hourly));
  executor.runUntilIdle();
  // Starting a new change clears the old error before the reply arrives.
  EXPECT_EQ(store.noticeError.get(), std::nullopt);
  services.held->send(NoticeState{Mode::off, NoticeAuthorization::denied, "Turn notifications on first."});
  executor.runUntilIdle();
  EXPECT_EQ(store.noticeError.get(), "Turn notifications on first.");
}

TEST_F(SettingsNoticesTest, ReminderSettingsShowAtOnceAndRollBack) {
  // With no loaded settings there is nothing to change or roll back to, so no request goes out.
  run(store.setReminders(true, std::nullopt));  // nothing loaded yet
  EXPECT_EQ(sent("POST /notifications/reminders/settings"), 0);
  client.on("GET /notifications/reminders/settings", "{");
  run(store.loadReminderSettings());
  EXPECT_TRUE(store.reminderReadFailed.get());
  client.on("GET /notifications/reminders/settings", R"({"reminders_notify":true,"reminders_sound":true})");
  run(store.loadReminderSettings());
  EXPECT_FALSE(store.reminderReadFailed.get());

  run(store.setReminderAlert(ReminderAlert::sound));  // already on
  EXPECT_EQ(sent("POST /notifications/reminders/settings"), 0);

  std::optional<Sender<std::string>> held;
  client.onSend = [&](client::APIRequest) -> Task<std::string> {
    auto channel = makeChannel<std::string>();
    held = channel.sender;
    return [](Receiver<std::string> r) -> Task<std::string> {
      auto body = co_await r.next();
      // Ending the held channel without a body turns into a failed save with status 500.
      if (!body) throw VornClientError::http(500);
      co_return *body;
    }(std::move(channel.receiver));
  };
  auto saving = spawn(executor, store.setReminders(false, std::nullopt));
  executor.runUntilIdle();
  // The body names only the field that changes, so a save does not overwrite the sound setting
  // with a possibly outdated value.
  EXPECT_EQ(*client.sent().back().body, R"({"reminders_notify":false})");
  EXPECT_EQ(store.reminderSettings.get(), (api::ReminderSettings{false, true}));
  EXPECT_TRUE(store.reminderSaving.get());
  // This call is dropped, not queued. Otherwise sound would end up false, while the check after
  // the rollback expects both settings to be true.
  run(store.setReminders(std::nullopt, false));  // one save at a time
  held->finish();
  executor.runUntilIdle();
  ASSERT_TRUE(saving.isDone());
  EXPECT_EQ(store.reminderSettings.get(), (api::ReminderSettings{true, true}));
  EXPECT_EQ(store.reminderError.get(), "Couldn't save that. Try again.");
  EXPECT_FALSE(store.reminderSaving.get());
  EXPECT_NE(feedback.lines().back().find(" native reminder-settings: http 500"), std::string::npos);

  auto silent = spawn(executor, store.setReminderAlert(ReminderAlert::silent));
  executor.runUntilIdle();
  EXPECT_EQ(*client.sent().back().body, R"({"reminders_sound":false})");
  EXPECT_EQ(store.reminderError.get(), std::nullopt);
  // The service's reply becomes the new settings: notify stays true and sound turns false.
  held->send(R"({"reminders_notify":true,"reminders_sound":false})");
  executor.runUntilIdle();
  EXPECT_EQ(store.reminderSettings.get(), (api::ReminderSettings{true, false}));
}

TEST_F(SettingsNoticesTest, MemoryPollEndsWhenReadyOrAfter72Polls) {
  client.on("GET /memory/state", R"({"enabled":true,"preparing":true})");
  // The load finishes although memory is still being prepared, because polling goes on separately
  // and does not hold it up.
  run(store.reloader().run());
  EXPECT_TRUE(store.memoryPolling());
  const int before = sent("GET /memory/state");
  // One poll is made per 2500 ms, so one step of the clock adds exactly one read to the count
  // taken above.
  clock.advance(2500ms);
  executor.runUntilIdle();
  EXPECT_EQ(sent("GET /memory/state"), before + 1);
  client.on("GET /memory/state", R"({"enabled":true,"preparing":false})");
  clock.advance(2500ms);
  executor.runUntilIdle();
  EXPECT_FALSE(store.memoryPolling());
  EXPECT_EQ(store.memory.get(), (api::MemoryState{true, false}));

  client.on("GET /memory/state", R"({"enabled":true,"preparing":true})");
  // A fresh load that finds memory still preparing starts the polling again with a full allowance.
  run(store.reloader().run());
  const int start = sent("GET /memory/state");
  client.on("GET /memory/state", "{");  // failures go on polling
  // Takes more steps than the limit, so the last 8 of the 80 must send nothing; 72 polls at 2.5 s
  // cover 180 s. Pumping the executor after each step lets a poll finish before the clock moves
  // on.
  for (int i = 0; i < 80; ++i) {
    clock.advance(2500ms);
    executor.runUntilIdle();
  }
  EXPECT_EQ(sent("GET /memory/state"), start + 72);
  EXPECT_FALSE(store.memoryPolling());
}

}  // namespace
}  // namespace vorn::state
