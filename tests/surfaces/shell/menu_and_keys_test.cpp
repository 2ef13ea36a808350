/*
 * Checks the text and rows of the tray menu, what its clicks and alert buttons do, and how the
 * global key is registered and delivered. The menu tests drive a real MenuBarController and
 * coordinator in demo mode, with a fake desk and hooks that count or record calls. Rows are read
 * after install() and menuWillOpen(), which bring them up to date. The key tests need no fixture:
 * they script the answers of a fake key and move a manual clock through the retry pauses.
 */
#include <gtest/gtest.h>

#include "runtime/log.h"
#include "surfaces/shell/hot_key_center.h"
#include "surfaces/shell/menu_bar.h"
#include "surfaces/shell/shell_fixture.h"

namespace vorn::surfaces {
namespace {

TEST(VersionLineTest, PhaseSuffixes) {
  using K = UpdatePhase::Kind;
  // The percentage is cut, not rounded: 0.456 gives 45, where rounding would give 46. Without a
  // fraction the line ends in an ellipsis instead.
  EXPECT_EQ(versionLine("1.2", {K::downloading, 0.456, ""}), "Vorn 1.2, downloading 45%");
  EXPECT_EQ(versionLine("1.2", {K::downloading, std::nullopt, ""}), "Vorn 1.2, downloading\u2026");
  EXPECT_EQ(versionLine("1.2", {K::failed, std::nullopt, "No network."}), "Vorn 1.2, update failed: No network.");
  EXPECT_EQ(versionLine("1.2", {K::idle, std::nullopt, ""}), "Vorn 1.2");
  EXPECT_EQ(versionLine("1.2", {K::waiting, std::nullopt, ""}), "Vorn 1.2, update ready (installs when you step away)");
  EXPECT_EQ(versionLine("1.2", {K::installing, std::nullopt, ""}), "Vorn 1.2, installing\u2026");
}

// Member order matters here. The coordinator and menu are built by their initializers from the
// members above them, and the desk pointer must already be null before a makeDesk call can set it.
// The dead flag is read through a hook at each query, so a test may flip it after construction.
struct MenuFixture : ::testing::Test, testing::ShellWorld {
  std::vector<std::string> log;
  testing::FakeGlobalHotKey hotKey;
  HotKeyCenter keys{hotKey, executor, clock};
  testing::FakeAlerts alerts;
  testing::FakeDesk* desk = nullptr;
  int terminations = 0;
  bool dead = false;
  VornSurfaceCoordinator coordinator{{.client = client,
                                      .defaults = defaults,
                                      .executor = executor,
                                      .clock = clock,
                                      .hotKeys = keys,
                                      .alerts = alerts,
                                      .arguments = {"--demo"},
                                      .makeDesk = [this]() -> std::unique_ptr<DeskSurface> {
                                        auto d = std::make_unique<testing::FakeDesk>(*this, &log);
                                        desk = d.get();
                                        return d;
                                      },
                                      .makeOnboarding = testing::none(Slot::readyNotification),
                                      .setStatusItemShown = testing::none(Slot::panelWindow),
                                      .startConnectionCheck = testing::none(Slot::connectionCheck),
                                      .showRelinkWindow = testing::none(Slot::relinkWindow)}};
  std::vector<std::string> fixes;
  MenuBarController menu{{.coordinator = coordinator,
                          .alerts = alerts,
                          .version = "1.0",
                          .terminate = [this] { ++terminations; },
                          .updatePhase = testing::none(Slot::selfUpdate),
                          .outageConfirmed = testing::none(Slot::backgroundServices),
                          .agentDeadConfirmed = [this] { return dead; },
                          .checkForUpdates = testing::none(Slot::selfUpdate),
                          .diagnostics = testing::none(Slot::backgroundServices),
                          .copyText = testing::none(Slot::backgroundServices),
                          .openBackgroundSettings = [this] { fixes.push_back("background settings"); },
                          .tearDownWindows = testing::none(Slot::panelWindow)}};

  // rows() also holds the hidden rows, so this keeps the visible ones in menu order. The empty
  // titles are the gaps between groups.
  std::vector<std::string> visibleTitles() const {
    std::vector<std::string> titles;
    for (const auto& r : menu.rows()) {
      if (r.visible) titles.push_back(r.title);
    }
    return titles;
  }
};

// Without an updater there is no "Check for Updates…" (a run without one leaves its hook empty).
TEST_F(MenuFixture, RowsInNormalAndSafeModeAndTheWatchdogLine) {
  menu.install(false, {});
  menu.menuWillOpen();
  EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"Open Vorn", "", "Vorn 1.0", "", "Quit Vorn"}));
  // The hook answers true from now on, and the next menuWillOpen() brings up the line about the
  // background.
  dead = true;
  menu.install(true, [] {});  // a second install only refreshes
  menu.menuWillOpen();
  // Hidden rows stay in the list: 11 in all, of which the 9 below are visible in safe mode.
  EXPECT_EQ(menu.rows().size(), 11u);
  EXPECT_EQ(visibleTitles(),
            (std::vector<std::string>{"Open Vorn\u2026", "Safe Mode: Interface Paused", "Try Vorn Interface\u2026",
                                      "Copy Diagnostics", "Vorn isn't running in the background. Fix in Settings\u2026", "",
                                      "Vorn 1.0", "", "Quit Vorn"}));
  // The agent line's fix goes where the run sends it (the settings' Connections section).
  menu.activate(MenuRow::Id::watchdog);
  EXPECT_EQ(fixes, std::vector<std::string>{"background settings"});
}

TEST_F(MenuFixture, ClickBringsUpQuitReallyQuitsAndSafeModeShowsTheAlert) {
  menu.install(false, {});
  // The coordinator is not started in this test; the stored true makes the desk the surface for a
  // summon before the answer.
  defaults.set(SummonBeforeAnswer::lastKnownOnboardedKey, true);
  menu.statusItemClicked();
  ASSERT_NE(desk, nullptr);
  EXPECT_TRUE(desk->isOpen());
  menu.hide();
  EXPECT_FALSE(desk->isOpen());
  // The menu's own quit sets both flags and then asks to terminate. The hook merely counts, so the
  // test can carry on with the same menu.
  menu.activate(MenuRow::Id::quit);
  EXPECT_TRUE(menu.reallyQuit);
  EXPECT_TRUE(menu.stopAgentsOnQuit);
  EXPECT_EQ(terminations, 1);

  int retries = 0;
  // Installing again switches the mode and takes the new retry callback, so the same click now
  // raises the alert instead of opening the desk.
  menu.install(true, [&] { ++retries; });
  menu.statusItemClicked();
  ASSERT_EQ(alerts.shown.size(), 1u);
  EXPECT_EQ(alerts.shown[0].message, "Vorn started in safe mode");
  EXPECT_EQ(alerts.shown[0].buttons, (std::vector<std::string>{"Try Interface", "Stay in Safe Mode", "Copy Diagnostics"}));
  alerts.answer(0);
  EXPECT_EQ(retries, 1);
  // The button checks the mode when it is answered, not when the alert was shown, so a late answer
  // cannot start the interface a second time.
  menu.safeModeActive = false;  // left meanwhile: the button does nothing
  alerts.answer(0);
  EXPECT_EQ(retries, 1);
}

TEST(HotKeyCenterTest, RetriesAfterHalfTwoAndFiveSecondsThenGivesUp) {
  ManualExecutor executor;
  ManualClock clock(executor);
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scope(sink);
  struct Case {
    std::vector<bool> answers;
    int attempts;
    bool registered;
  };
  // Answers beyond the end of the list succeed: three refusals register on the fourth attempt, and
  // a fourth refusal uses up the last retry.
  for (const auto& c : {Case{{false, false, false}, 4, true}, Case{{false, false, false, false}, 4, false},
                        Case{{true}, 1, true}}) {
    testing::FakeGlobalHotKey hotKey;
    hotKey.answers = c.answers;
    HotKeyCenter keys(hotKey, executor, clock);
    keys.attemptRegistration();
    // Just short of the first pause of 0.5 s, so the first attempt is still the only one.
    clock.advance(fromSeconds(0.49));
    EXPECT_EQ(hotKey.attempts, 1);
    // Completes the first pause, then covers those of 2 and 5 s, putting the retries at 0.5, 2.5
    // and 7.5 s. The 10 s left over would expose a fifth attempt.
    clock.advance(fromSeconds(0.01 + 2 + 5 + 10));
    EXPECT_EQ(hotKey.attempts, c.attempts);
    EXPECT_EQ(keys.registered(), c.registered);
    keys.attemptRegistration();
    if (c.registered) {
      EXPECT_EQ(hotKey.attempts, c.attempts);  // no second registration
      // Success also resets the retry state: the index is back at 0 and nothing is scheduled.
      EXPECT_EQ(keys.nextRegistrationRetry(), 0);
      EXPECT_FALSE(keys.registrationRetryScheduled());
    }
  }
  bool sawRegistered = false;
  for (const auto& e : sink->entries()) sawRegistered |= e.message == "Vorn: global Super+K registered";
  EXPECT_TRUE(sawRegistered);
}

// Without a display to grab on, the key is not tried at all: one line says why, no retries follow.
TEST(HotKeyCenterTest, WithNothingToGrabOnNoRegistrationIsTried) {
  ManualExecutor executor;
  ManualClock clock(executor);
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scope(sink);
  testing::FakeGlobalHotKey hotKey;
  // The text is the reason that gets logged, so it returns in the single line expected at the end.
  hotKey.capabilityValue = {false, "no X display", false};
  HotKeyCenter keys(hotKey, executor, clock);
  keys.attemptRegistration();
  clock.advance(fromSeconds(20));
  // A second request changes nothing: still no attempt, and the reason is not logged again.
  keys.attemptRegistration();
  EXPECT_EQ(hotKey.attempts, 0);
  EXPECT_FALSE(keys.registrationRetryScheduled());
  std::vector<std::string> lines;
  for (const auto& e : sink->entries()) lines.push_back(e.message);
  EXPECT_EQ(lines, std::vector<std::string>{"Vorn: no X display"});
}

TEST(HotKeyCenterTest, PressRunsTheActionOnTheNextTurnAndANoActionPressIsHarmless) {
  ManualExecutor executor;
  ManualClock clock(executor);
  testing::FakeGlobalHotKey hotKey;
  HotKeyCenter keys(hotKey, executor, clock);
  // No action is set yet, so this press must pass without effect.
  hotKey.press(7);
  executor.runUntilIdle();
  int presses = 0;
  keys.onHotKey = [&] { ++presses; };
  hotKey.press(9);
  // Still 0, because the press queues the action on the executor and does not call it directly.
  EXPECT_EQ(presses, 0);
  executor.runUntilIdle();
  EXPECT_EQ(presses, 1);
  // The value given to press() is kept as the time of the latest press, so 9 has replaced the
  // earlier 7.
  EXPECT_EQ(keys.lastPressTime(), 9u);
}

}  // namespace
}  // namespace vorn::surfaces
