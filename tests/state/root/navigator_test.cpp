/*
 * Drives a navigator through shows, closes and outside requests, and compares its layer stack,
 * focus and reported landings by value. A request may have to wait in one of two places: `pending`
 * while the panel is hidden, `deferred` while something is being written. Once the reason to wait
 * is gone the target lands, which rebuilds the stack and reports the layer now on top, if there is
 * one. No test here advances the clock or runs the executor, so an effect must be in place as soon
 * as the call returns.
 */
#include "state/root/navigator.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"

namespace vorn::state {
namespace {

// The callbacks write into the vectors and the counter, which are declared before `nav` so that
// they exist before the navigator is built and are destroyed after it.
struct NavigatorFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  std::vector<bool> visibility;
  std::vector<Layer> landings;
  int signIns = 0;
  Navigator nav{clock, [this](bool v) { visibility.push_back(v); }};

  NavigatorFixture() {
    nav.onLanding = [this](const Layer& l) { landings.push_back(l); };
    nav.onSignIn = [this] { ++signIns; };
  }
  std::vector<Layer> layers() const { return nav.layers.get(); }
};

const Layer kWaiting = Layer::listSheet(ListKind::waiting);
const Layer kDone = Layer::listSheet(ListKind::done);
const Layer kCardA = Layer::itemCard(ItemRef::loop("a"), CardIntent::view);

// Layers sit in tiers: a list at the bottom, a card over it, a report over the card. Showing a
// layer drops what is at its own tier or above, so card b takes the place of both card a and the
// report, and the stack goes from three layers to two.
TEST_F(NavigatorFixture, TiersStackReplaceAndClear) {
  nav.show(kWaiting);
  nav.show(kCardA);
  EXPECT_EQ(layers(), (std::vector<Layer>{kWaiting, kCardA}));
  EXPECT_EQ(nav.focus.get(), Focus::card());
  nav.show(Layer::report(ItemRef::loop("a")));
  EXPECT_EQ(layers().size(), 3u);
  nav.show(Layer::itemCard(ItemRef::loop("b"), CardIntent::compose));  // a second card replaces the first
  EXPECT_EQ(layers(), (std::vector<Layer>{kWaiting, Layer::itemCard(ItemRef::loop("b"), CardIntent::compose)}));
  // A list belongs to the bottom tier, so showing one leaves nothing of the old stack, not even
  // the card.
  nav.show(kDone);
  EXPECT_EQ(layers(), (std::vector<Layer>{kDone}));
  nav.show(Layer::conversation());
  EXPECT_EQ(layers(), (std::vector<Layer>{Layer::conversation()}));
  EXPECT_EQ(nav.focus.get(), Focus::askBar());
}

TEST_F(NavigatorFixture, ClosingRestoresTheOpenersFocusWhenItFits) {
  nav.focus = Focus::calendar();
  nav.show(Layer::meetingCard("x"));
  EXPECT_EQ(nav.escape(), Layer::meetingCard("x"));
  EXPECT_EQ(nav.focus.get(), Focus::calendar());

  // Each show saves the focus it takes over, so the two escapes unwind in reverse: the card gives
  // back the done list, then the done list gives back the waiting list.
  nav.focus = Focus::listOf(ListKind::waiting);
  nav.show(kDone);
  nav.show(kCardA);
  nav.escape();
  EXPECT_EQ(nav.focus.get(), Focus::listOf(ListKind::done));
  nav.escape();
  EXPECT_EQ(nav.focus.get(), Focus::listOf(ListKind::waiting));

  // A saved focus that no longer fits gives the top layer's default.
  nav.show(kWaiting);
  // Home took the calendar focus back at the start of this test; here the waiting sheet lies under
  // the card, and the calendar is no place to focus on that sheet.
  nav.focus = Focus::calendar();
  nav.show(kCardA);
  nav.escape();
  EXPECT_EQ(nav.focus.get(), Focus::listOf(ListKind::waiting));
}

TEST_F(NavigatorFixture, CloseTakesEverythingAboveAndEscapeOnHomeChangesNothing) {
  nav.show(Layer::listSheet(ListKind::reminders));
  nav.show(Layer::itemCard(ItemRef::reminder("r"), CardIntent::view));
  nav.close(Layer::settings(SettingsSection::general));  // not open: nothing
  EXPECT_EQ(layers().size(), 2u);
  // Closing the lower layer takes the card above it along, so one call empties a stack of two.
  nav.close(Layer::listSheet(ListKind::reminders));
  EXPECT_TRUE(layers().empty());
  nav.focus = Focus::calendar();
  EXPECT_EQ(nav.escape(), std::nullopt);
  EXPECT_EQ(nav.focus.get(), Focus::calendar());
}

TEST_F(NavigatorFixture, TargetsWaitWhileHiddenAndWhileWriting) {
  // The panel has not been shown yet, so the target is kept and the stack stays empty until
  // `panelDidShow`.
  nav.receive(AttentionTarget::reminder("r1", ReminderIntent::open));
  EXPECT_TRUE(nav.pending.get().has_value());
  EXPECT_TRUE(layers().empty());
  nav.panelDidShow();
  EXPECT_EQ(layers(), (std::vector<Layer>{Layer::listSheet(ListKind::reminders),
                                          Layer::itemCard(ItemRef::reminder("r1"), CardIntent::view)}));
  // Landing put two layers on the stack, but only the top one is reported.
  EXPECT_EQ(landings, (std::vector<Layer>{Layer::itemCard(ItemRef::reminder("r1"), CardIntent::view)}));

  nav.setDraftOpen(true);  // the card's composer
  nav.receive(AttentionTarget::reminder("r2", ReminderIntent::message));
  EXPECT_EQ(nav.deferred.get(), AttentionTarget::reminder("r2", ReminderIntent::message));
  EXPECT_EQ(landings.size(), 1u);
  // The end of the draft is itself the trigger: the deferred target lands within this call, and
  // its message intent opens the card in compose.
  nav.setDraftOpen(false);
  EXPECT_EQ(nav.deferred.get(), std::nullopt);
  EXPECT_EQ(layers().back(), Layer::itemCard(ItemRef::reminder("r2"), CardIntent::compose));
}

TEST_F(NavigatorFixture, LandingTable) {
  struct Case {
    AttentionTarget target;
    std::vector<Layer> layers;
    std::vector<Layer> landings;
  };
  const std::vector<Case> cases{
      {AttentionTarget::home(), {}, {}},
      {AttentionTarget::loops(), {Layer::listSheet(ListKind::upToYou)}, {Layer::listSheet(ListKind::upToYou)}},
      {AttentionTarget::reminders(), {Layer::listSheet(ListKind::reminders)}, {Layer::listSheet(ListKind::reminders)}},
      {AttentionTarget::reminder("r", ReminderIntent::message),
       {Layer::listSheet(ListKind::reminders), Layer::itemCard(ItemRef::reminder("r"), CardIntent::compose)},
       {Layer::itemCard(ItemRef::reminder("r"), CardIntent::compose)}},
  };
  // `land` is called directly, so the hidden panel does not hold these targets back. Each round
  // starts from the waiting list, which shows that landing replaces the old stack; for home that
  // leaves it empty, with no landing to report.
  for (const auto& c : cases) {
    landings.clear();
    nav.show(kWaiting);
    nav.land(c.target);
    EXPECT_EQ(layers(), c.layers);
    EXPECT_EQ(landings, c.landings);
  }
  nav.show(kWaiting);
  nav.land(AttentionTarget::reminder("r", ReminderIntent::raise));  // changes nothing
  EXPECT_EQ(layers(), (std::vector<Layer>{kWaiting}));
}

// Three requests for the connections page leave one deferred target and so one landing. Sign-in
// opens no layer, so it runs at once even with a draft open.
TEST_F(NavigatorFixture, ConnectionsCommandWaitsOnceForTheDraftAndSignInDoesNot) {
  nav.panelDidShow();
  nav.setDraftOpen(true);  // on home
  nav.open(External::connections);
  nav.open(External::connections);
  nav.open(External::connections);
  nav.open(External::signIn);
  EXPECT_EQ(signIns, 1);
  EXPECT_TRUE(landings.empty());
  nav.setDraftOpen(false);
  EXPECT_EQ(landings, (std::vector<Layer>{Layer::settings(SettingsSection::connections)}));
  EXPECT_EQ(layers(), (std::vector<Layer>{Layer::settings(SettingsSection::connections)}));
}

TEST_F(NavigatorFixture, ClosingTheDraftsLayerAndSettlingTheEditorsRelease) {
  nav.panelDidShow();
  nav.show(kCardA);
  nav.setDraftOpen(true);
  nav.receive(AttentionTarget::loops());
  // Nobody calls `setDraftOpen(false)` here: closing the card that holds the draft ends the draft
  // too and releases the target.
  nav.escape();  // the draft's card goes
  EXPECT_EQ(layers(), (std::vector<Layer>{Layer::listSheet(ListKind::upToYou)}));

  // An editor marked in `editing` defers targets just as a draft does, and clearing the same id
  // lets them land.
  auto mark = design::EditingSet::newId();
  nav.editing.mark(mark, true);
  nav.receive(AttentionTarget::reminders());
  EXPECT_TRUE(nav.deferred.get().has_value());
  nav.editing.mark(mark, false);
  EXPECT_EQ(layers(), (std::vector<Layer>{Layer::listSheet(ListKind::reminders)}));
}

TEST_F(NavigatorFixture, DeferredTargetMovesToPendingWhenThePanelHid) {
  nav.panelDidShow();
  nav.setDraftOpen(true);
  nav.receive(AttentionTarget::loops());
  nav.panelDidHide();
  // The draft no longer blocks the target, but the hidden panel does, so it moves to `pending`
  // instead of landing.
  nav.setDraftOpen(false);
  EXPECT_EQ(nav.pending.get(), AttentionTarget::loops());
  EXPECT_TRUE(layers().empty());
}

TEST_F(NavigatorFixture, RaiseOnlyWhilePresentedAndVisibilityReportsOnChange) {
  nav.raise("r");
  EXPECT_EQ(nav.raised.get(), std::nullopt);
  // Both calls count as a summons, but the second changes no visibility, so the sink hears `true`
  // once. The full record is shown, screen away, screen back, hidden.
  nav.panelDidShow();
  nav.panelDidShow();
  EXPECT_EQ(nav.summonCount.get(), 2);
  nav.raise("r");
  ASSERT_TRUE(nav.raised.get());
  EXPECT_EQ(nav.raised.get()->at, clock.wallNow());
  // Clearing goes by id, so a late clear for another reminder leaves this one raised.
  nav.clearRaised("other");
  EXPECT_TRUE(nav.raised.get());
  nav.screenWentAway();
  nav.screenCameBack();
  nav.panelDidHide();
  EXPECT_EQ(nav.raised.get(), std::nullopt);
  nav.screenCameBack();  // hidden: nothing
  EXPECT_EQ(visibility, (std::vector<bool>{true, false, true, false}));
}

// Intents take part in equality, and raw names must match exactly, including case.
TEST(AttentionTargetTest, EqualityAndRawIntents) {
  EXPECT_NE(AttentionTarget::reminder("a", ReminderIntent::open), AttentionTarget::reminder("a", ReminderIntent::message));
  EXPECT_EQ(AttentionTarget::reminder("a", ReminderIntent::open), AttentionTarget::reminder("a", ReminderIntent::open));
  EXPECT_NE(AttentionTarget::reminder("a", ReminderIntent::open), AttentionTarget::reminders());
  EXPECT_EQ(reminderIntentFromRaw("raise"), ReminderIntent::raise);
  EXPECT_EQ(reminderIntentFromRaw("Raise"), std::nullopt);
  EXPECT_EQ(reminderIntentFromRaw(""), std::nullopt);
}

}  // namespace
}  // namespace vorn::state
