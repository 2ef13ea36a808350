/*
 * Runs the shell coordinator over a scripted client, a hand-driven clock and fake windows, and
 * checks which surface appears, when, and what is stored or logged. A test sets the fixture's
 * switches, calls make() and then start(). Queued work runs in executor.runUntilIdle(), and
 * retries come due in clock.advance(). The fake windows append to one shared log, so its order
 * proves the order of shows and hides across them. Assertions placed before runUntilIdle() check
 * what happens without waiting for the /profile answer.
 */
#include "surfaces/shell/surface_coordinator.h"

#include <gtest/gtest.h>

#include "runtime/log.h"
#include "surfaces/shell/shell_fixture.h"

namespace vorn::surfaces {
namespace {

using testing::FakeDesk;

// The coordinator is declared after the log, keys and alerts it refers to, so it is destroyed
// before them. withOnboarding and connectionCheck are read inside make() and must be set first;
// serviceUp and onboardedAnswer are read at each /profile request and may change in mid-test.
struct CoordinatorFixture : ::testing::Test, testing::ShellWorld {
  std::vector<std::string> log;
  testing::FakeGlobalHotKey hotKey;
  HotKeyCenter keys{hotKey, executor, clock};
  testing::FakeAlerts alerts;
  // Borrowed from the unique_ptr that makeDesk hands over, so it stays null until the coordinator
  // asks for a desk.
  FakeDesk* desk = nullptr;
  testing::FakeOnboarding* onboarding = nullptr;
  bool withOnboarding = false;
  std::vector<bool> trayShown;
  bool onboardedAnswer = true;
  bool serviceUp = true;
  std::vector<double> profileTimes;
  std::unique_ptr<VornSurfaceCoordinator> coordinator;
  std::function<void(std::function<void(const LaunchConnectionState&)>)> connectionCheck;

  CoordinatorFixture() {
    // With no co_return in it, the lambda is a plain function that passes on the Task from
    // ScriptedAPIClient, so its checks run as soon as it is called.
    client.onSend = [this](client::APIRequest request) -> Task<std::string> {
      if (request.path == "/profile") {
        profileTimes.push_back(std::chrono::duration<double>(clock.monotonicNow() - start).count());
        EXPECT_EQ(request.timeout, std::chrono::seconds(8));
        EXPECT_FALSE(request.idempotent);
        if (!serviceUp) return testing::ScriptedAPIClient::failWith(client::VornClientError::unreachable());
        return testing::ScriptedAPIClient::answer(onboardedAnswer ? R"({"onboarded": true, "onboarding_generation": 1})"
                                                                  : R"({"onboarded": false, "onboarding_generation": 1})");
      }
      return testing::ScriptedAPIClient::failWith(client::VornClientError::unreachable());
    };
  }
  // The zero that profileTimes counts from. As a member initializer it is set before the
  // constructor body runs.
  std::chrono::steady_clock::time_point start = executor.now();

  void make(std::vector<std::string> arguments) {
    using Onboarding = Hook<std::unique_ptr<OnboardingSurface>()>;
    using Check = Hook<void(std::function<void(const LaunchConnectionState&)>)>;
    // Onboarding and Check are spelled out below because a conditional needs one type for both
    // branches, and a callable and the result of none() differ.
    VornSurfaceCoordinator::Deps deps{
        .client = client,
        .defaults = defaults,
        .executor = executor,
        .clock = clock,
        .hotKeys = keys,
        .alerts = alerts,
        .arguments = std::move(arguments),
        .makeDesk = [this]() -> std::unique_ptr<DeskSurface> {
          auto d = std::make_unique<FakeDesk>(*this, &log);
          desk = d.get();
          return d;
        },
        .makeOnboarding = withOnboarding ? Onboarding([this]() -> std::unique_ptr<OnboardingSurface> {
          auto o = std::make_unique<testing::FakeOnboarding>(&log);
          onboarding = o.get();
          return o;
        })
                                         : testing::none(Slot::readyNotification),
        .setStatusItemShown = [this](bool shown) { trayShown.push_back(shown); },
        .startConnectionCheck = connectionCheck ? Check(connectionCheck) : testing::none(Slot::connectionCheck),
        .showRelinkWindow = testing::none(Slot::relinkWindow)};
    coordinator = std::make_unique<VornSurfaceCoordinator>(std::move(deps));
  }
};

TEST(SummonBeforeAnswerTest, TheStoredBoolWinsThenTheReadyKey) {
  struct Case {
    std::optional<bool> lastKnown;
    std::optional<std::string> ready;
    SummonBeforeAnswer::Surface expected;
  };
  using S = SummonBeforeAnswer::Surface;
  // A stored false beats a ready key of "done". Without a stored bool, a ready key picks the desk
  // whatever its text, as "anything" shows.
  for (const auto& c : {Case{std::nullopt, std::nullopt, S::onboarding}, Case{false, "done", S::onboarding},
                        Case{std::nullopt, "anything", S::desk}, Case{true, std::nullopt, S::desk}}) {
    platform::MemoryUserDefaults defaults;
    if (c.lastKnown) defaults.set(SummonBeforeAnswer::lastKnownOnboardedKey, *c.lastKnown);
    if (c.ready) defaults.set(SummonBeforeAnswer::readyNotificationKey, *c.ready);
    EXPECT_EQ(SummonBeforeAnswer::surface(defaults), c.expected);
  }
  // Text under the bool's key does not count as a bool, and with no ready key either, the choice
  // falls back to onboarding.
  platform::MemoryUserDefaults wrongType;
  wrongType.set(SummonBeforeAnswer::lastKnownOnboardedKey, "true");
  EXPECT_EQ(SummonBeforeAnswer::surface(wrongType), S::onboarding);
}

TEST_F(CoordinatorFixture, ProfileRetriesGrowToEightSecondsAndLogEachPause) {
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scope(sink);
  serviceUp = false;
  make({});
  coordinator->start();
  executor.runUntilIdle();
  // The pauses double from 1 s and stop growing at 8 s: 1+2+4+8+8+8 = 31, so the last retry falls
  // exactly at the end of this advance.
  clock.advance(std::chrono::seconds(31));
  EXPECT_EQ(profileTimes, (std::vector<double>{0, 1, 3, 7, 15, 23, 31}));
  std::vector<std::string> retries;
  for (const auto& e : sink->entries()) {
    if (e.message.find("/profile unreachable") != std::string::npos) retries.push_back(e.message);
  }
  // The indexes below reach 4, so too short a list must end the test here. The pauses run 1, 2, 4,
  // 8, 8, which makes index 3 the first at the cap.
  ASSERT_GE(retries.size(), 5u);
  EXPECT_EQ(retries[0], "Vorn: /profile unreachable, retrying in 1.0s");
  EXPECT_EQ(retries[3], "Vorn: /profile unreachable, retrying in 8.0s");
  EXPECT_EQ(retries[4], "Vorn: /profile unreachable, retrying in 8.0s");
  // An unreachable service is no answer: the value stays empty and does not become false.
  EXPECT_EQ(coordinator->onboarded(), std::nullopt);
}

TEST_F(CoordinatorFixture, ToggleShowsThePanelEarlyAndANotOnboardedAnswerHidesIt) {
  // The ready key makes the desk the surface to show before the answer, which then turns out to be
  // wrong.
  defaults.set(SummonBeforeAnswer::readyNotificationKey, "done");
  onboardedAnswer = false;
  withOnboarding = true;
  make({"--toggle"});
  coordinator->start();
  EXPECT_EQ(log.front(), "desk.present");
  executor.runUntilIdle();
  // The desk is hidden before the onboarding shows, so the two are not up together. The answer is
  // also stored, so it decides the next early summon.
  EXPECT_EQ(log, (std::vector<std::string>{"desk.present", "desk.hide", "onboarding.show"}));
  EXPECT_EQ(defaults.boolean(SummonBeforeAnswer::lastKnownOnboardedKey), false);
  EXPECT_EQ(trayShown, (std::vector<bool>{false}));
}

TEST_F(CoordinatorFixture, OnboardedAnswerMarksReadyAndSuperKTogglesThePanel) {
  make({});
  coordinator->start();
  executor.runUntilIdle();
  EXPECT_EQ(coordinator->onboarded(), true);
  EXPECT_EQ(defaults.string(SummonBeforeAnswer::readyNotificationKey), "done");
  ASSERT_NE(desk, nullptr);
  EXPECT_FALSE(desk->isOpen());  // made, presented only with --toggle
  // The press is handed on in a later executor turn, so each one needs runUntilIdle() before the
  // desk is checked.
  hotKey.press();
  executor.runUntilIdle();
  EXPECT_TRUE(desk->isOpen());
  hotKey.press();
  executor.runUntilIdle();
  EXPECT_FALSE(desk->isOpen());
}

TEST_F(CoordinatorFixture, VisibleOnboardingTakesTheKey) {
  withOnboarding = true;
  make({});
  coordinator->start();  // fresh install: onboarding at once
  EXPECT_EQ(log, (std::vector<std::string>{"onboarding.show"}));
  hotKey.press();
  executor.runUntilIdle();
  EXPECT_EQ(log.back(), "onboarding.key");
  EXPECT_TRUE(coordinator->firstRun());
}

// Closing the onboarding window mid-way leaves the tray icon as the way back; bringing the
// onboarding up again from it hides the icon again.
TEST_F(CoordinatorFixture, ClosingTheFirstRunsWindowLeavesTheTrayIconAsTheWayBack) {
  withOnboarding = true;
  make({});
  coordinator->start();
  ASSERT_NE(onboarding, nullptr);
  EXPECT_EQ(trayShown, (std::vector<bool>{false}));
  onboarding->userCloses();
  EXPECT_EQ(trayShown, (std::vector<bool>{false, true}));
  EXPECT_TRUE(coordinator->firstRun());
  // Closing the window did not end the first run, so this request brings the onboarding back and
  // not the desk. No executor turn is needed for any step here.
  coordinator->requestInterface(InterfacePresentation::bringUp);  // the tray's click
  EXPECT_TRUE(onboarding->visible);
  EXPECT_EQ(trayShown, (std::vector<bool>{false, true, false}));
}

TEST_F(CoordinatorFixture, AttentionWaitsForTheAnswerThenLandsAfterTheShow) {
  serviceUp = false;
  make({});
  coordinator->start();
  executor.runUntilIdle();
  coordinator->pendingAttention = state::AttentionTarget::reminders();
  // With the service down it is still unknown whether the desk may open, so the target must stay
  // pending and not be dropped.
  coordinator->deliverPendingAttention();
  EXPECT_TRUE(coordinator->pendingAttention);
  serviceUp = true;
  // The first retry comes 1 s after the failed request. Its answer opens the desk and delivers the
  // target, which clears it.
  clock.advance(std::chrono::seconds(1));
  EXPECT_FALSE(coordinator->pendingAttention);
  ASSERT_NE(desk, nullptr);
  EXPECT_TRUE(desk->isOpen());
  EXPECT_EQ(desk->model().navigator().layers->back(), state::Layer::listSheet(state::ListKind::reminders));
}

TEST_F(CoordinatorFixture, DemoPresentsAtOnceWithoutAProfileCheck) {
  make({"--demo"});
  coordinator->start();
  // A repeated start must not register the key again; the single attempt checked below proves it.
  coordinator->start();
  executor.runUntilIdle();
  EXPECT_TRUE(profileTimes.empty());
  EXPECT_EQ(coordinator->onboarded(), true);
  EXPECT_TRUE(desk->isOpen());
  EXPECT_EQ(hotKey.attempts, 1);
}

TEST_F(CoordinatorFixture, ConnectionAlertNamesTheAppsAndItsButtonsContinue) {
  std::function<void(const LaunchConnectionState&)> report;
  int checks = 0;
  // Keeps the callback so the test decides when the result arrives. It must be set before make(),
  // which otherwise passes an empty hook.
  connectionCheck = [&](std::function<void(const LaunchConnectionState&)> callback) {
    ++checks;
    report = callback;
  };
  make({});
  coordinator->start();
  executor.runUntilIdle();
  EXPECT_EQ(checks, 1);
  ASSERT_TRUE(report);
  report({true, {"Google Calendar", "WhatsApp"}});
  ASSERT_EQ(alerts.shown.size(), 1u);
  EXPECT_EQ(alerts.shown[0].message, "Reconnect your apps");
  EXPECT_EQ(alerts.shown[0].informative,
            "Google Calendar and WhatsApp needs reconnecting. Open Apps and connections to continue syncing.");
  EXPECT_EQ(alerts.shown[0].buttons, (std::vector<std::string>{"Review connections", "Later"}));
  // The number is an index into the buttons above: 0 is "Review connections", which opens the desk
  // on the connections settings.
  alerts.answer(0);
  EXPECT_TRUE(desk->isOpen());
  EXPECT_EQ(desk->model().navigator().layers->back(), state::Layer::settings(state::SettingsSection::connections));

  // The desk is still open from the first alert, and showing this one closes it. "Later" must then
  // leave it closed.
  coordinator->showConnectionAttention({false, {}});
  EXPECT_EQ(alerts.shown[1].message, "Sign in to Vorn");
  EXPECT_FALSE(desk->isOpen());
  alerts.answer(1);  // Later
  EXPECT_FALSE(desk->isOpen());
}

}  // namespace
}  // namespace vorn::surfaces
