/*
 * Checks the app delegate's launch, reopen and quit decisions with a real coordinator and menu
 * over fake windows. make() builds the coordinator, then the menu, then the delegate, as each is
 * handed references to the ones before it. Service hooks and the fake desk write to one log, so
 * comparing it proves the launch order across parts. Quitting goes through shouldTerminate(),
 * which answers now, cancel or later; a later answer arrives in replies once the clock has moved.
 */
#include "surfaces/shell/app_delegate.h"

#include <gtest/gtest.h>

#include "surfaces/shell/shell_fixture.h"

namespace vorn::surfaces {
namespace {

using testing::FakeDesk;

// Actions whose sends never finish: waitForSends() sleeps through the whole timeout and then
// reports false. The outbox does nothing, so the holding flag alone decides whether a quit has to
// wait. The clock must be set before waitForSends() is called, as it starts out null.
struct HoldingActions : state::ActionsSlot {
  struct NoOutbox : state::OutboxSlot {
    void handle(const client::VornEvent&) override {}
    void readAll() override {}
    void rearm() override {}
    void visibilityChanged(bool) override {}
    bool streamUp() const override { return false; }
    void setStreamUp(bool) override {}
  } watch;
  bool holding = true;
  VornClock* clock = nullptr;
  state::OutboxSlot& outbox() override { return watch; }
  void outboxChanged(const client::VornEvent&) override {}
  void readDeliveries() override {}
  bool hasSendHolds() const override { return holding; }
  Task<bool> waitForSends(state::Seconds timeout) override {
    co_await clock->sleep(fromSeconds(timeout));
    co_return false;
  }
};

// Tests set environment, instance.answer and holdSends before make() or launch(), because the
// parts built there take their behaviour from them. The log is declared before the coordinator,
// menu and delegate that write to it, so it outlives them.
struct DelegateFixture : ::testing::Test, testing::ShellWorld {
  std::vector<std::string> log;
  std::map<std::string, std::string, std::less<>> environment;
  testing::FakeGlobalHotKey hotKey;
  HotKeyCenter keys{hotKey, executor, clock};
  testing::FakeAlerts alerts;
  testing::FakeSingleInstance instance;
  FakeDesk* desk = nullptr;
  bool holdSends = false;
  std::unique_ptr<VornSurfaceCoordinator> coordinator;
  std::unique_ptr<MenuBarController> menu;
  std::unique_ptr<VornAppDelegate> delegate;
  std::vector<bool> replies;
  int terminations = 0;

  // `tracker`: the session record (none: no safe mode).
  void make(std::vector<std::string> arguments = {"--demo"},
            Hook<std::unique_ptr<SessionTracker>()> tracker = testing::none(Slot::sessionTracker)) {
    coordinator = std::make_unique<VornSurfaceCoordinator>(VornSurfaceCoordinator::Deps{
        .client = client,
        .defaults = defaults,
        .executor = executor,
        .clock = clock,
        .hotKeys = keys,
        .alerts = alerts,
        .arguments = std::move(arguments),
        .makeDesk = [this]() -> std::unique_ptr<DeskSurface> {
          state::NativeVornParts parts;
          // Runs when the desk's model asks for its actions, so holdSends has to be set before the
          // desk is made.
          parts.actions = [this](auto*, auto*, auto&, auto*, state::Seconds, int) {
            auto a = std::make_unique<HoldingActions>();
            a->holding = holdSends;
            a->clock = &clock;
            return a;
          };
          auto d = std::make_unique<FakeDesk>(*this, &log, std::move(parts));
          desk = d.get();
          return d;
        },
        .makeOnboarding = testing::none(Slot::readyNotification),
        .setStatusItemShown = testing::none(Slot::panelWindow),
        .startConnectionCheck = testing::none(Slot::connectionCheck),
        .showRelinkWindow = testing::none(Slot::relinkWindow)});
    menu = std::make_unique<MenuBarController>(
        MenuBarController::Deps{.coordinator = *coordinator,
                                .alerts = alerts,
                                .version = "1.0",
                                .terminate = [this] { ++terminations; },
                                .updatePhase = testing::none(Slot::selfUpdate),
                                .outageConfirmed = testing::none(Slot::backgroundServices),
                                .agentDeadConfirmed = testing::none(Slot::backgroundServices),
                                .checkForUpdates = testing::none(Slot::selfUpdate),
                                .diagnostics = testing::none(Slot::backgroundServices),
                                .copyText = testing::none(Slot::backgroundServices),
                                .openBackgroundSettings = testing::none(Slot::backgroundServices),
                                .tearDownWindows = [this] { log.push_back("teardown"); }});
    // Builds a hook that records its own name. The name is captured by copy, since the hook runs
    // long after this call has returned.
    auto step = [this](std::string name) { return [this, name] { log.push_back(name); }; };
    delegate = std::make_unique<VornAppDelegate>(VornAppDelegate::Deps{
        .environment = platform::fixedEnvironment(environment),
        .singleInstance = instance,
        .menu = *menu,
        .coordinator = *coordinator,
        .executor = executor,
        .clock = clock,
        .installMainShortcuts = [this] { log.push_back("shortcuts"); },
        .replyToTerminate = [this](bool proceed) { replies.push_back(proceed); },
        .services = {.backendStart = step("backendStart"),
                     .recordLaunch = step("recordLaunch"),
                     .wakeObserverStart = step("wakeObserverStart"),
                     .legacyRetire = step("legacyRetire"),
                     .registerLoginItem = step("registerLoginItem"),
                     .updateCheckOnLaunch = step("updateCheckOnLaunch"),
                     .linkMonitorStart = step("linkMonitorStart"),
                     .notificationCategories = step("notificationCategories"),
                     .notifiersStart = step("notifiersStart"),
                     .watchdogsStart = step("watchdogsStart"),
                     .stopAgentsForQuit = [this] { log.push_back("stopAgents"); },
                     .makeSessionTracker = std::move(tracker)}});
  }
};

TEST_F(DelegateFixture, LaunchStartsTheServicesInOrderAroundTheInterface) {
  make();
  EXPECT_EQ(delegate->launch(), LaunchOutcome::running);
  EXPECT_TRUE(menu->installed());
  // The desk appears between two groups of services: five entries come before it and six after.
  // Moving a service across that point, or within its group, fails this comparison.
  EXPECT_EQ(log, (std::vector<std::string>{"shortcuts", "backendStart", "recordLaunch", "wakeObserverStart", "legacyRetire",
                                           "desk.present", "registerLoginItem", "updateCheckOnLaunch", "linkMonitorStart",
                                           "notificationCategories", "notifiersStart", "watchdogsStart"}));
  EXPECT_TRUE(coordinator->started());
}

TEST_F(DelegateFixture, UnderTheTestMarkerOnlyTheTrayAndShortcutsAreInstalled) {
  environment["VORN_TEST_CONFIGURATION"] = "";
  // A secondary claim would end the launch with quitNow, as the next test shows, so an outcome of
  // running proves the claim was not consulted.
  instance.answer = platform::SingleInstance::Claim::secondary;  // not even asked
  make();
  EXPECT_EQ(delegate->launch(), LaunchOutcome::running);
  EXPECT_TRUE(menu->installed());
  EXPECT_EQ(log, (std::vector<std::string>{"shortcuts"}));
  EXPECT_FALSE(coordinator->started());
  EXPECT_FALSE(delegate->didStart());
}

TEST_F(DelegateFixture, ASecondCopyQuitsTouchingNothing) {
  instance.answer = platform::SingleInstance::Claim::secondary;
  make();
  EXPECT_EQ(delegate->launch(), LaunchOutcome::quitNow);
  // reallyQuit lets the exit go through, while stopAgentsOnQuit stays false so that this copy's
  // exit does not stop the background agents. The empty log shows that not even the shortcuts were
  // installed.
  EXPECT_TRUE(menu->reallyQuit);
  EXPECT_FALSE(menu->stopAgentsOnQuit);
  EXPECT_FALSE(menu->installed());
  EXPECT_TRUE(log.empty());
}

TEST_F(DelegateFixture, ReopensCloserThanSevenTenthsOfASecondAreIgnored) {
  make();
  delegate->launch();
  // Launching in demo mode has already presented the desk once, so the test compares against a
  // count taken first.
  const auto count = [&] { return std::count(log.begin(), log.end(), "desk.present"); };
  const auto before = count();
  // Traced in seconds: the reopen at 0 acts, both at 0.5 are ignored, 1.2 acts, its twin at 1.2 is
  // ignored, and 1.91 acts, 0.71 after the last act. That makes 3. The gap is measured from the
  // last reopen that acted; if ignored ones also restarted it, 1.2 would be refused and the count
  // would be 2.
  for (double gap : {0.5, 0.7, 0.71}) {
    instance.onReopen("");
    clock.advance(fromSeconds(gap));
    instance.onReopen("");
  }
  // first of each pair acts when the previous act is more than 0.7 s back
  EXPECT_EQ(count() - before, 3);
}

TEST_F(DelegateFixture, WaysOfQuitting) {
  struct Case {
    std::string name;
    std::function<void(VornAppDelegate&, MenuBarController&)> before;
    TerminateRequest request;
    TerminateReply reply;
    bool stopAgents;
  };
  // A plain request goes through only after the menu's quit(); a quit event needs no such step.
  // After willPowerOff() the quit still proceeds but leaves the agents alone. holdSends is false
  // here, so no case has to wait for sends.
  const std::vector<Case> cases{
      {"menu quit", [](auto&, auto& m) { m.quit(); }, TerminateRequest::plain, TerminateReply::now, true},
      {"quit event", [](auto&, auto&) {}, TerminateRequest::quitEvent, TerminateReply::now, true},
      {"power-off then quit event", [](auto& d, auto&) { d.willPowerOff(); }, TerminateRequest::quitEvent,
       TerminateReply::now, false},
      {"anything else", [](auto&, auto&) {}, TerminateRequest::plain, TerminateReply::cancel, false},
  };
  for (const auto& c : cases) {
    log.clear();
    make();
    delegate->launch();
    c.before(*delegate, *menu);
    EXPECT_EQ(delegate->shouldTerminate(c.request), c.reply) << c.name;
    EXPECT_EQ(menu->stopAgentsOnQuit, c.stopAgents) << c.name;
    // A refused request closes the desk that the demo launch opened, and the app keeps running, so
    // willTerminate() must not follow.
    if (c.reply == TerminateReply::cancel) {
      EXPECT_FALSE(desk->isOpen()) << c.name;
      continue;
    }
    delegate->willTerminate();
    // The agents are stopped in willTerminate() and not in shouldTerminate(). The entry is counted
    // because the log also holds the launch steps.
    EXPECT_EQ(std::count(log.begin(), log.end(), "stopAgents"), c.stopAgents ? 1 : 0) << c.name;
  }
}

TEST_F(DelegateFixture, PendingSendsHoldTheQuitForTwelveSecondsAtMost) {
  // Must come before launch(), which makes the desk and with it the actions that copy this flag.
  holdSends = true;
  make();
  delegate->launch();
  menu->quit();
  EXPECT_EQ(delegate->shouldTerminate(TerminateRequest::plain), TerminateReply::later);
  // The wait started inside shouldTerminate(), so 11 s leaves one second of the twelve to go.
  clock.advance(std::chrono::seconds(11));
  EXPECT_TRUE(replies.empty());
  clock.advance(std::chrono::seconds(1));
  // The wait ended with false, sends still pending, and yet the reply is true: the limit delays
  // the quit but cannot block it.
  EXPECT_EQ(replies, (std::vector<bool>{true}));
}

// Safe mode follows the session record's verdict (the crash-loop rule of the background
// services): the interface is held back, everything else starts, and the record is told.
TEST_F(DelegateFixture, TheSessionRecordsVerdictHoldsTheInterfaceBack) {
  // Stands in for the session record. The verdict goes into the second field of the assessment,
  // and the two logged calls show which way the delegate reported back.
  struct Record final : SessionTracker {
    std::vector<std::string>* log;
    bool verdict;
    Record(std::vector<std::string>* l, bool v) : log(l), verdict(v) {}
    AppSessionLaunchAssessment beginSession() override { return {true, verdict}; }
    void markInterfaceSuppressedForSafeMode() override { log->push_back("record.suppressed"); }
    void markInterfaceStarted() override { log->push_back("record.started"); }
    void markInterfaceStartupCompleted() override {}
    void markCleanExit() override {}
  };
  for (const bool verdict : {true, false}) {
    log.clear();
    make({"--demo"}, [this, verdict]() -> std::unique_ptr<SessionTracker> { return std::make_unique<Record>(&log, verdict); });
    EXPECT_EQ(delegate->launch(), verdict ? LaunchOutcome::safeMode : LaunchOutcome::running);
    EXPECT_EQ(menu->safeModeActive, verdict);
    // Exactly one of the two reports is made per launch: suppressed when the verdict is true,
    // started when it is false. backendStart runs once either way, so safe mode does not hold back
    // the services.
    EXPECT_EQ(std::count(log.begin(), log.end(), "record.suppressed"), verdict ? 1 : 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "record.started"), verdict ? 0 : 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "backendStart"), 1);
  }
}

}  // namespace
}  // namespace vorn::surfaces
