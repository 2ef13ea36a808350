// The home's view model over the real home model on the sample service: clicks and Escape
// peel one thing at a time, the tour watcher, the status slot's fixes and the confirm-Google
// sheet's success toast, the number switch.

#include <gtest/gtest.h>

#include "state/root/toast_queue.h"
#include "state/signin/oauth_flow.h"
#include "state/status/status_store.h"
#include "ui/home/home_world.h"

namespace vorn::ui::testing {
namespace {

using namespace std::chrono_literals;
using state::CardIntent;
using state::ItemRef;
using state::Layer;
using state::ListKind;

// Gives the id by value, so it stays usable after the store's list changes. An empty list yields
// "none", which keeps front() from being called on nothing.
std::string firstLoop(HomeWorld& w) {
  auto& yours = w.home->sources().items->yours.get();
  return yours.empty() ? std::string("none") : yours.front().id;
}

TEST(HomeViewModel, GlassClicksAndEscapePeelOneThingAtATime) {
  HomeWorld w;
  w.navigator().panelDidShow();
  w.view().resize(1440, 900);
  // The executor is manual: work posted to it waits until the test runs it. Expectations on the
  // view after a change therefore follow a runUntilIdle, or they would read the state from before
  // the change.
  w.executor.runUntilIdle();
  EXPECT_FALSE(w.view().homeSetBack());

  // The order makes the stack: the sheet lies at row 0 and the card above it at row 1. One dim
  // click has to take only the card.
  w.navigator().show(Layer::listSheet(ListKind::waiting));
  w.navigator().show(Layer::itemCard(ItemRef::loop(firstLoop(w)), CardIntent::view));
  w.executor.runUntilIdle();
  EXPECT_TRUE(w.view().homeSetBack());
  ASSERT_EQ(w.view().layers()->count(), 2);

  // The card goes first; the sheet beneath becomes live again.
  w.view().dimClicked();
  w.executor.runUntilIdle();
  ASSERT_EQ(w.view().layers()->count(), 1);
  // After the card has gone, row 0 is the sheet and the only row left. Its role number is looked
  // up from the role's name, so the test does not depend on the order in which the model numbers
  // its roles.
  const auto top = w.view().layers()->index(0, 0);
  EXPECT_TRUE(w.view().layers()->data(top, w.view().layers()->roleNames().key("isTop")).toBool());
  // Closing a layer must not count as putting the panel away; the counter moves only at the end,
  // on the bare home.
  EXPECT_EQ(w.putAways, 0);

  // Escape reaches the home model the same way.
  EXPECT_EQ(w.home->closeTop(true), surfaces::GlassOutcome::layerClosed);
  w.executor.runUntilIdle();
  EXPECT_EQ(w.view().layers()->count(), 0);
  EXPECT_FALSE(w.view().homeSetBack());

  // Nothing left: the panel goes away.
  w.view().glassClicked();
  // No executor run lies between the click and this line, so the put-away has to happen within the
  // click itself.
  EXPECT_EQ(w.putAways, 1);
}

TEST(HomeViewModel, TheConversationIsDrawnByTheHomeNotTheLayerHost) {
  HomeWorld w;
  w.view().toggleConversation();
  w.executor.runUntilIdle();
  // An open conversation has its own flag. It adds no row to the layer model and does not set the
  // home back, so the count goes from 0 to 1 only when settings opens over it.
  EXPECT_TRUE(w.view().conversationOpen());
  EXPECT_FALSE(w.view().homeSetBack());
  EXPECT_EQ(w.view().layers()->count(), 0);
  EXPECT_EQ(w.view().conversationTitle(), QStringLiteral("Back"));
  w.view().openSettings();
  w.executor.runUntilIdle();
  EXPECT_TRUE(w.view().homeSetBack());
  EXPECT_EQ(w.view().layers()->count(), 1);
  // The dimming layer closes settings and leaves the conversation open.
  w.view().dimClicked();
  w.executor.runUntilIdle();
  EXPECT_TRUE(w.view().conversationOpen());
  EXPECT_EQ(w.view().layers()->count(), 0);
}

TEST(HomeViewModel, KeysWithModifiersOtherThanShiftNeverType) {
  HomeWorld w;
  w.navigator().panelDidShow();
  w.executor.runUntilIdle();
  // The return value tells whether the key was taken as typing. Control, Alt, Keypad and Meta are
  // refused, and so is a press without text even when no modifier is held.
  EXPECT_FALSE(w.view().keyPressed(QStringLiteral("h"), Qt::ControlModifier));
  EXPECT_FALSE(w.view().keyPressed(QStringLiteral("h"), Qt::AltModifier));
  EXPECT_FALSE(w.view().keyPressed(QStringLiteral("5"), Qt::KeypadModifier));
  EXPECT_FALSE(w.view().keyPressed(QString(), Qt::NoModifier));
  EXPECT_FALSE(w.view().keyPressed(QStringLiteral("k"), Qt::MetaModifier));
  EXPECT_TRUE(w.view().keyPressed(QStringLiteral("H"), Qt::ShiftModifier));
  // Shift is not the only modifier that types: GroupSwitch passes too, since on many keyboard
  // layouts a character such as @ is reached through it.
  EXPECT_TRUE(w.view().keyPressed(QStringLiteral("@"), Qt::GroupSwitchModifier));
  // Also proves that the refused presses left nothing behind. Of the seven presses, only the two
  // accepted ones are in the text, in their order.
  EXPECT_EQ(w.home->ask().text(), "H@");
}

TEST(HomeViewModel, TheWatcherOffersTheTourOnACalmHomeAndWithdrawsItWhenALayerOpens) {
  HomeWorld w(/*live=*/true);
  // Checked before the panel shows, so that a world in which the tour would not offer itself fails
  // here and not at the phase below.
  ASSERT_TRUE(w.home->guide().offersItself());
  w.navigator().panelDidShow();
  w.settle();
  ASSERT_EQ(w.home->guide().phase->kind, state::GuideModel::Phase::Kind::offer);
  w.view().openContacts();
  w.executor.runUntilIdle();
  EXPECT_TRUE(w.home->guide().phase->isOff());
}

TEST(HomeViewModel, TakeTheTourStartsItOverTheBareHomeAndTheMarksWantWhatItsStepWants) {
  HomeWorld w;
  // A sheet is opened first so that the start has something to clear; the check for empty layers
  // below would otherwise prove nothing.
  w.navigator().show(Layer::listSheet(ListKind::upToYou));
  w.executor.runUntilIdle();
  w.view().vornTakeTheTour();
  w.executor.runUntilIdle();
  // Comparing with an engaged optional fails both for another step and for no running step at all.
  EXPECT_EQ(w.home->guide().index(), std::optional<int>(0));
  EXPECT_TRUE(w.navigator().layers->empty());
  // One board: the home's marks report where the tour's overlay reads.
  EXPECT_EQ(w.view().guideBoard(), w.entry->guide()->board());
  // Addresses are compared, not contents: two separate anchor sets that happened to be equal would
  // not do, because marks reported to one would be missed by a reader of the other.
  EXPECT_EQ(&w.view().anchors(), &w.entry->guide()->anchors());
  EXPECT_FALSE(w.view().anchors().wanted.get().empty());
  EXPECT_EQ(w.view().anchors().wanted.get(), w.home->guide().wantedTargets());
  // Ending the tour has to clear the wanted marks as well; otherwise the home would go on
  // reporting for a step that is no longer shown.
  w.home->guide().escape();
  w.executor.runUntilIdle();
  EXPECT_TRUE(w.view().anchors().wanted.get().empty());
}

TEST(HomeViewModel, TheReleaseNotesOfAnUpdateShowOnceAndNeverAgain) {
  // Prepares the stored defaults handed to the world's constructor. The version last seen is 2.8.7
  // while the world runs as 2.9.9, which makes the notes wait. The stored "declined" answers the
  // tour, which could otherwise offer itself in this live world and take the same calm moment.
  auto stored = [](platform::UserDefaults& defaults) {
    defaults.set(state::WhatsNewModel::seenKey, std::string("2.8.7"));
    defaults.set(state::GuideModel::answerKey, std::string("declined"));
  };
  HomeWorld w(/*live=*/true, std::string("2.9.9"), stored);
  ASSERT_TRUE(w.home->whatsNew().isWaiting());
  w.navigator().panelDidShow();
  w.settle();
  ASSERT_EQ(w.navigator().top(), Layer::whatsNew());
  ASSERT_EQ(w.view().layers()->count(), 1);
  const auto row = w.view().layers()->index(0, 0);
  EXPECT_EQ(w.view().layers()->data(row, w.view().layers()->roleNames().key("view")).toString(),
            QStringLiteral("whatsNew"));
  // The notes stop waiting once they are shown, while their layer is still open. Closing it is not
  // what marks them as seen.
  EXPECT_FALSE(w.home->whatsNew().isWaiting());
  // Closed, hidden and summoned again: nothing more.
  w.view().dimClicked();
  // Hiding and showing makes a second summon, the event that brought the notes up the first time.
  // The settle after it gives them every chance to return before the layers are checked.
  w.navigator().panelDidHide();
  w.navigator().panelDidShow();
  w.settle();
  EXPECT_TRUE(w.navigator().layers->empty());
}

TEST(HomeViewModel, TheStatusFixOpensTheConfirmSheetAndSuccessClosesItWithAToast) {
  HomeWorld w;
  auto* status = w.home->sources().status;
  ASSERT_TRUE(status);
  // The consent may not have arrived, so an empty one is the fallback. It is changed as a copy and
  // assigned back whole, so that observers see both flags in one change and never one without the
  // other.
  api::ObservabilityConsent consent = status->consent.get().value_or(api::ObservabilityConsent{});
  consent.authenticated = true;
  consent.confirmGoogleRequired = true;
  status->consent = consent;
  w.executor.runUntilIdle();
  ASSERT_TRUE(w.view().statusShown());
  EXPECT_EQ(w.view().statusFixTitle(), QStringLiteral("Continue"));
  // The home model raised the sheet by itself; "Not now" puts it away for this summon.
  EXPECT_TRUE(w.view().confirmSheetUp());
  w.view().confirmDimClicked();
  w.executor.runUntilIdle();
  // The consent still asks for confirmation at this point. Only the sheet has gone, which is why
  // the status slot's fix can raise it again.
  EXPECT_FALSE(w.view().confirmSheetUp());
  // The slot's fix brings it back.
  w.view().statusFix();
  w.executor.runUntilIdle();
  ASSERT_TRUE(w.view().confirmSheetUp());
  EXPECT_TRUE(w.view().homeSetBack());

  auto& flow = w.stores().oauth();
  // Sets the sign-in's end state directly, so no browser or provider is needed. The view has to
  // react to the phase alone: it closes the sheet and shows the toast.
  flow.phase = state::OAuthPhase::connected(state::OAuthService::google);
  w.executor.runUntilIdle();
  EXPECT_FALSE(w.view().confirmSheetUp());
  ASSERT_TRUE(w.view().toastShown());
  EXPECT_EQ(w.view().toastMessage(), QStringLiteral("Google account confirmed"));
  EXPECT_EQ(w.view().toastImage(), QStringLiteral("checkmark"));
  // The two steps bracket the toast's life. At 2500 ms it still stands, and at 2500 + 200 = 2700
  // ms it must be gone. Time moves only through this clock, so the test never waits for real.
  w.clock.advance(2500ms);
  w.executor.runUntilIdle();
  EXPECT_TRUE(w.view().toastShown());
  w.clock.advance(200ms);
  w.executor.runUntilIdle();
  EXPECT_FALSE(w.view().toastShown());
}

TEST(HomeViewModel, OtherFixesGoToTheRootModel) {
  HomeWorld w;
  auto* status = w.home->sources().status;
  status->everAnswered() = true;
  status->serviceDown() = true;
  w.executor.runUntilIdle();
  ASSERT_TRUE(w.view().statusShown());
  EXPECT_EQ(w.view().statusMood(), QStringLiteral("concerned"));
  w.view().statusFix();  // restart: the inert services restart nothing, then success is noted
  w.executor.runUntilIdle();
  EXPECT_FALSE(w.view().confirmSheetUp());
  // The fix ends with the service counted as up again, and without the confirm sheet, which
  // belongs to the Google case alone.
  EXPECT_FALSE(status->serviceDown().get());
}

TEST(HomeViewModel, TheNumberSwitchListsTheSampleNumbersAndPicksAFilter) {
  HomeWorld w;
  const auto& choices = w.view().sourceChoices();
  ASSERT_FALSE(choices.empty());
  const QVariantList menu = w.view().sourceMenu();
  // Every choice (the current one checked), the dividers and "Add another account…".
  int rows = 0;
  int checked = 0;
  for (const QVariant& row : menu) {
    const auto map = row.toMap();
    // The comparison adds 0 or 1, so this counts the choice rows and passes over dividers and the
    // closing command.
    rows += map.value("kind").toString() == QStringLiteral("choice");
    checked += map.value("checked").toBool();
  }
  EXPECT_EQ(rows, static_cast<int>(choices.size()));
  // Exactly one: two checked rows would be as wrong as none.
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(menu.back().toMap().value("title").toString(), QStringLiteral("Add another account\u2026"));
  EXPECT_EQ(menu[menu.size() - 2].toMap().value("kind").toString(), QStringLiteral("divider"));
  if (choices.size() >= 2) {
    EXPECT_EQ(w.view().sourceTitle(), QStringLiteral("All"));
    EXPECT_EQ(menu[1].toMap().value("kind").toString(), QStringLiteral("divider"));  // after "All"
    // The argument is a row of the menu, with dividers counted, and not an index into choices. Row
    // 0 is "All", row 1 the divider and row 2 the second choice, hence choices[1] in the check
    // below. A change to the menu's rows shifts these numbers.
    w.view().chooseSource(2);
    w.executor.runUntilIdle();
    EXPECT_EQ(w.view().sourceTitle(), QString::fromStdString(choices[1].title));
  }
  w.view().chooseSource(static_cast<int>(menu.size()) + 3);  // out of range: nothing
  // The last row is the add command, so choosing it opens a layer instead of setting a filter.
  w.view().chooseSource(static_cast<int>(menu.size()) - 1);
  w.executor.runUntilIdle();
  EXPECT_EQ(w.navigator().top(), Layer::addAccount(state::AddAccount::choose));
}

TEST(HomeViewModel, LaysTheHomeOutFromThePanelSize) {
  HomeWorld w;
  w.view().resize(1440, 900);
  // The numbers hang together. The content is 1440 less 32 on either side, 1376. The band is
  // centred: (1440 - 760) / 2 = 340. Beside the middle, (1376 - 760) / 2 = 308 remains per side,
  // which is a side column of 284 and a gap of 24. The layer's height is 900 - 2 * 32 = 836, and
  // the chat column is 80 shorter.
  EXPECT_EQ(w.view().bandWidth(), 760);
  EXPECT_EQ(w.view().bandX(), 340);
  EXPECT_EQ(w.view().contentWidth(), 1376);
  EXPECT_EQ(w.view().middleWidth(), 760);
  EXPECT_EQ(w.view().sideWidth(), 284);
  EXPECT_EQ(w.view().layerX(), 32);
  EXPECT_EQ(w.view().layerHeight(), 836);
  EXPECT_EQ(w.view().chatColumnHeight(), 756);
  // These two are tested as distances from the greeting, so they hold wherever it lies. The
  // columns start 210 - 50 = 160 below the ask bar's top.
  EXPECT_EQ(w.view().askBarY(), w.view().greetingTop() + 50);
  EXPECT_EQ(w.view().columnsY(), w.view().greetingTop() + 210);
}

}  // namespace
}  // namespace vorn::ui::testing
