/*
 * Drives the panel controller against a fake window and checks what it does with showing, hiding,
 * keys, focus, screens and links. Calls go into the controller; results come back through the
 * window's frame, log and visibility and through counters in the model. Fades stay unfinished
 * until a test calls finishFades, and the guard after showing is passed by advancing the manual
 * clock, so the states in between can be asserted. The last two tests need no controller and call
 * the placement and screen lock rules directly.
 */
#include "surfaces/shell/panel_controller.h"

#include <gtest/gtest.h>

#include "surfaces/shell/shell_fixture.h"

namespace vorn::surfaces {
namespace {

// ShellWorld is a base class, so the executor, clock and client exist before the panel built from
// them and outlive it. For the same reason window is declared ahead of panel.
struct PanelFixture : ::testing::Test, testing::ShellWorld {
  testing::FakePanelWindow window;
  std::unique_ptr<VornPanelController> panel;
  PanelFixture() { panel = std::make_unique<VornPanelController>(window, makeModel(), panelDeps()); }
  state::Navigator& nav() { return panel->model().navigator(); }
  PanelKey key(int code) {
    PanelKey k;
    k.code = code;
    return k;
  }
};

TEST_F(PanelFixture, ShowsOnThePointersScreenAndFades) {
  window.screenList = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1050}}, {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}}};
  // x = 2000 lies in the second screen's span, 1920 up to 3200, so the panel must take that
  // rectangle although the other screen is listed first.
  window.pointerAt = {2000, 500};
  EXPECT_TRUE(panel->model().started());
  panel->present();
  EXPECT_TRUE(panel->isOpen());
  EXPECT_EQ(window.frame, (Rect{1920, 0, 1280, 1024}));
  EXPECT_EQ(window.log, (std::vector<std::string>{"overlay", "front", "fade(1.0,0.18)"}));
  EXPECT_EQ(panel->model().desk().summonCount.get(), 1);
  panel->present();  // already open: only forward again
  EXPECT_EQ(panel->model().desk().summonCount.get(), 1);
  // The navigator counts both calls, while the desk counts only the one that opened the panel.
  EXPECT_EQ(nav().summonCount.get(), 2);
  panel->hide();
  EXPECT_FALSE(panel->isOpen());
  EXPECT_TRUE(window.visible);  // fading
  window.finishFades();
  EXPECT_FALSE(window.visible);
  // Alpha is back at 1 once the window is gone, so the finished fade does not leave it
  // transparent.
  EXPECT_EQ(window.alphaValue, 1);
  window.log.clear();
  panel->hide();  // closed: nothing
  EXPECT_TRUE(window.log.empty());
}

TEST_F(PanelFixture, PresentDuringTheFadeOutKeepsThePanel) {
  panel->present();
  window.finishFades();
  panel->hide();
  panel->present();
  window.finishFades();  // the old fade-out's end finds the token moved
  EXPECT_TRUE(window.visible);
  EXPECT_TRUE(panel->isOpen());
  EXPECT_EQ(window.alphaValue, 1);
  // hide had already closed the panel, so the second present is a new summon even though the
  // window never left the screen.
  EXPECT_EQ(panel->model().desk().summonCount.get(), 2);
}

TEST_F(PanelFixture, WorkspaceSwitchHidesOnlyAfterTheGuard) {
  panel->present();
  // The guard runs from present: at 0.5 s a switch is ignored, at 0.5 + 0.2 = 0.7 s it hides, so
  // the limit lies between the two.
  clock.advance(fromSeconds(0.5));
  panel->activeSpaceChanged();
  EXPECT_TRUE(panel->isOpen());
  clock.advance(fromSeconds(0.2));
  panel->activeSpaceChanged();
  EXPECT_FALSE(panel->isOpen());
  EXPECT_FALSE(window.visible);  // at once, no fade
}

TEST_F(PanelFixture, OtherProgramsFocusHidesExceptDuringSignIn) {
  panel->present();
  panel->activationLost(false);  // the tray menu or an alert of Vorn's own
  EXPECT_TRUE(panel->isOpen());
  panel->signInWillPresent();
  EXPECT_FALSE(window.overlay);
  // Sign-in gives up the top 32 units and keeps the bottom edge: 32 + 1048 = 1080. The overlay is
  // dropped as well, and until sign-in finishes a loss of focus does not hide the panel.
  EXPECT_EQ(window.frame, (Rect{0, 32, 1920, 1048}));
  panel->activationLost(true);
  EXPECT_TRUE(panel->isOpen());
  panel->signInDidFinish();
  EXPECT_TRUE(window.overlay);
  EXPECT_EQ(window.frame, (Rect{0, 0, 1920, 1080}));
  panel->activationLost(true);
  EXPECT_FALSE(panel->isOpen());
}

// keyPressed returns true when the panel used the key up. The steps build on each other's layers,
// so their order matters.
TEST_F(PanelFixture, KeyDecisions) {
  panel->present();
  // Escape closes the top layer first, hides on home.
  nav().show(state::Layer::listSheet(state::ListKind::waiting));
  EXPECT_TRUE(panel->keyPressed(key(PanelKey::escapeKey)));
  EXPECT_TRUE(nav().layers->empty());
  EXPECT_TRUE(panel->isOpen());
  // An escape-stack handler takes it before any layer.
  nav().show(state::Layer::contacts());
  auto token = nav().escapeStack.push([] { return true; });
  EXPECT_TRUE(panel->keyPressed(key(PanelKey::escapeKey)));
  EXPECT_EQ(nav().layers->size(), 1u);
  nav().escapeStack.remove(token);
  // Clears the contacts layer so that the table below starts on home, where an Escape taken as
  // plain would hide the panel and fail the isOpen check after the loop.
  nav().goHome();

  struct Case {
    PanelKey key;
    bool consumed;
  };
  PanelKey shiftEscape = key(PanelKey::escapeKey);
  shiftEscape.shift = true;
  PanelKey composing = key(PanelKey::escapeKey);
  composing.composing = true;
  PanelKey ctrl3 = key(20);
  ctrl3.command = true;
  ctrl3.characters = "3";
  PanelKey letter = key(0);
  letter.characters = "a";
  for (const auto& c : {Case{shiftEscape, false}, Case{composing, false}, Case{ctrl3, false}, Case{letter, false}}) {
    EXPECT_EQ(panel->keyPressed(c.key), c.consumed);
  }
  EXPECT_TRUE(panel->isOpen());

  // Release notes swallow every key without Ctrl; Return closes them.
  nav().show(state::Layer::whatsNew());
  EXPECT_TRUE(panel->keyPressed(letter));
  EXPECT_EQ(nav().layers->size(), 1u);
  EXPECT_TRUE(panel->keyPressed(key(PanelKey::returnKey)));
  EXPECT_TRUE(nav().layers->empty());

  EXPECT_TRUE(panel->keyPressed(key(PanelKey::escapeKey)));  // nothing left: hides
  EXPECT_FALSE(panel->isOpen());
}

TEST_F(PanelFixture, ScreensBackOnlyWhenUnlockedAndVisible) {
  std::vector<std::string> calls;
  panel->present();
  // makeModel passes no services and the model then holds the inert ones, whose call list is read
  // here. The reference cast throws std::bad_cast if the model holds another kind.
  auto& inert = dynamic_cast<state::InertMachineServices&>(panel->model().services());
  panel->screenWentAway();
  // Lets the queued work of one step finish before the lock hint changes for the next. The first
  // return finds the hint set and reports nothing, so three calls are recorded, not four.
  executor.runUntilIdle();
  session.value.lockedHint = true;
  panel->screenCameBack();
  executor.runUntilIdle();
  session.value.lockedHint = false;
  panel->screenCameBack();
  executor.runUntilIdle();
  EXPECT_EQ(inert.calls(), (std::vector<std::string>{"panelVisible(true)", "panelVisible(false)", "panelVisible(true)"}));
}

TEST_F(PanelFixture, OnlyWebAndMailLinksOpen) {
  std::vector<std::string> opened;
  auto open = [&](const std::string& url) { opened.push_back(url); };
  panel->present();
  EXPECT_FALSE(panel->openLink("file:///etc/passwd", open));
  EXPECT_FALSE(panel->openLink("javascript:alert(1)", open));
  EXPECT_TRUE(panel->isOpen());
  // The scheme is matched without regard to case, and the link is passed on as written. Only an
  // accepted link hides the panel.
  EXPECT_TRUE(panel->openLink("MAILTO:someone@example.com", open));
  EXPECT_FALSE(panel->isOpen());
  EXPECT_EQ(opened, (std::vector<std::string>{"MAILTO:someone@example.com"}));
}

TEST(PanelPlacementTest, PointerThenPrimaryThenFirst) {
  const std::vector<Screen> screens{{{0, 0, 100, 100}, {0, 0, 100, 90}}, {{100, 0, 100, 100}, {100, 0, 100, 100}}};
  // x = 150 is on the second screen. x = 500 is on neither, so the primary index decides, and
  // without one the first screen is used.
  EXPECT_EQ(PanelPlacement::currentScreen(screens, 150, 50, 0)->frame.x, 100);
  EXPECT_EQ(PanelPlacement::currentScreen(screens, 500, 50, 1)->frame.x, 100);
  EXPECT_EQ(PanelPlacement::currentScreen(screens, 500, 50, std::nullopt)->frame.x, 0);
  EXPECT_EQ(PanelPlacement::currentScreen({}, 0, 0, std::nullopt), std::nullopt);
  EXPECT_EQ(PanelPlacement::clearOfTheMenuBar(screens[0]), (Rect{0, 0, 100, 90}));
}

TEST(ScreenLockedTest, LockHintThenActive) {
  using S = platform::LoginSessionState;
  // A set lock hint or an inactive session is enough to count as locked, so a false hint does not
  // outweigh inactivity. A state with nothing filled in counts as unlocked.
  EXPECT_FALSE(platform::screenLocked(S{}));
  EXPECT_TRUE(platform::screenLocked(S{true, true}));
  EXPECT_FALSE(platform::screenLocked(S{false, true}));
  EXPECT_TRUE(platform::screenLocked(S{std::nullopt, false}));
  EXPECT_TRUE(platform::screenLocked(S{false, false}));
}

}  // namespace
}  // namespace vorn::surfaces
