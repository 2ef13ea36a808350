/*
 * Checks the rules behind the dialog for adding a WhatsApp number or a Google account, by passing
 * plain values in and comparing what comes back, with no model or service running. A step,
 * together with the sign-in phase, decides the dialog's size and whether Back is offered. For
 * Google, the phase first goes through shownGooglePhase, which takes account of whether the button
 * was pressed in this dialog, and the result then picks the screen. AddSession is the one object
 * with state here: it's told what was created and linked, and then reports once what has to be
 * cleaned up.
 */
#include <gtest/gtest.h>

#include "surfaces/settings/add_account.h"

namespace vorn::surfaces::settings {
namespace {

using state::AddAccount;
using state::OAuthPhase;
using state::OAuthService;

TEST(AddAccountTest, StepsKeysSizesAndBack) {
  EXPECT_EQ(AddStep::start(AddAccount::whatsApp), AddStep::making());
  EXPECT_EQ(AddStep::start(AddAccount::google), AddStep::google());
  // Making and scanning share a key, so going from one to the other doesn't count as a change of
  // step.
  EXPECT_EQ(stepKey(AddStep::making()), stepKey(AddStep::scanning("n")));
  EXPECT_EQ(stepKey(AddStep::naming("n")), "naming");
  const auto idle = OAuthPhase::idle();
  const auto confirming = OAuthPhase::confirming(OAuthService::gcalAccount);
  EXPECT_EQ(AddAccountSize::of(AddStep::choose(), false, idle), (AddAccountSize{460, 268}));
  EXPECT_EQ(AddAccountSize::of(AddStep::scanning("n"), false, idle), (AddAccountSize{540, 318}));
  EXPECT_EQ(AddAccountSize::of(AddStep::naming("n"), false, idle), (AddAccountSize{460, 344}));
  EXPECT_EQ(AddAccountSize::of(AddStep::failed("x", true), false, idle), (AddAccountSize{460, 270}));
  // While confirming, the flag alone changes the height: 230 when true, 280 when false.
  EXPECT_EQ(AddAccountSize::of(AddStep::google(), true, confirming), (AddAccountSize{460, 230}));
  EXPECT_EQ(AddAccountSize::of(AddStep::google(), false, confirming), (AddAccountSize{460, 280}));

  // A failed step can go back only if the dialog was opened at the choice. Opened directly for
  // WhatsApp, it has no earlier step to return to.
  EXPECT_FALSE(canGoBack(AddAccount::whatsApp, AddStep::failed("x", true), false, idle));
  EXPECT_TRUE(canGoBack(AddAccount::choose, AddStep::failed("x", true), false, idle));
  EXPECT_FALSE(canGoBack(AddAccount::choose, AddStep::choose(), false, idle));
  EXPECT_FALSE(canGoBack(AddAccount::choose, AddStep::scanning("n"), false, idle));
  EXPECT_TRUE(canGoBack(AddAccount::choose, AddStep::google(), false, confirming));
  // Back is withheld here only by the flag and the confirming phase together: the lines on either
  // side change one of them and get Back again.
  EXPECT_FALSE(canGoBack(AddAccount::choose, AddStep::google(), true, confirming));
  EXPECT_TRUE(canGoBack(AddAccount::choose, AddStep::google(), true, idle));
  EXPECT_FALSE(canGoBack(AddAccount::google, AddStep::google(), false, idle));
}

TEST(AddAccountTest, MakingFailuresAndChooseRows) {
  // A 501 gets its own text and can't be retried, while a 500 and a timeout can.
  EXPECT_EQ(AddStep::failedMaking(client::VornClientError::http(501)),
            AddStep::failed("Vorn needs an update for a second number.", false));
  EXPECT_EQ(AddStep::failedMaking(client::VornClientError::http(500)),
            AddStep::failed("Vorn couldn't start linking just now.", true));
  EXPECT_EQ(AddStep::failedMaking(client::VornClientError::timedOut()).canRetry, true);
  EXPECT_EQ(ChooseRows::whatsApp(1, 2).text, "Your other number");
  // The arguments are the linked count and the limit, so 2 of 2 disables the row.
  EXPECT_FALSE(ChooseRows::whatsApp(2, 2).enabled);
  EXPECT_EQ(ChooseRows::whatsApp(2, 2).text, "Both numbers are linked");
  EXPECT_EQ(ChooseRows::google(false).text, "Needs Vorn's next update");
}

TEST(AddAccountTest, GoogleScreens) {
  const auto shown = [](bool pressed, OAuthPhase flow) { return shownGooglePhase(pressed, flow); };
  // A stale failure from an earlier dialog shows the introduction.
  const auto stale = OAuthPhase::failed(OAuthService::gcalAccount, "old");
  EXPECT_EQ(GoogleScreen::of(shown(false, stale), true, std::nullopt).kind, GoogleScreen::Kind::intro);
  EXPECT_EQ(GoogleScreen::of(shown(true, stale), true, std::nullopt).line, "old");
  EXPECT_EQ(GoogleScreen::of(shown(false, stale), false, std::nullopt).kind, GoogleScreen::Kind::cannotAdd);
  // Another service's sign-in is the introduction.
  EXPECT_EQ(GoogleScreen::of(shown(true, OAuthPhase::waiting(OAuthService::google)), true, std::nullopt).kind,
            GoogleScreen::Kind::intro);
  const auto waiting = GoogleScreen::of(OAuthPhase::waiting(OAuthService::gcalAccount), true, std::nullopt);
  EXPECT_TRUE(waiting.dots);
  EXPECT_EQ(waiting.button, GoogleScreen::Button::cancel);
  EXPECT_EQ(GoogleScreen::of(OAuthPhase::already(OAuthService::gcalAccount, std::nullopt), true, std::nullopt).line,
            "This Google account is already in Vorn.");
  const auto added = GoogleScreen::of(OAuthPhase::connected(OAuthService::gcalAccount), true, std::string("Work"));
  EXPECT_EQ(added.mark, GoogleScreen::Mark::check);
  EXPECT_EQ(added.line, "Work");

  api::CalendarAccount a;
  a.id = "a";
  a.email = "a@x.com";
  api::CalendarAccount b;
  b.id = "b";
  b.label = "B";
  // The second list holds the ids known beforehand, and the first account outside it is the new
  // one. With "a" known the answer is b's label. With nothing known it's a, which has no label and
  // so goes by its email.
  EXPECT_EQ(addedGoogle({a, b}, {"a"}), "B");
  EXPECT_EQ(addedGoogle({a, b}, {}), "a@x.com");
  EXPECT_EQ(addedGoogle({a}, {"a"}), std::nullopt);
}

TEST(AddSessionTest, AbandonOnceWithWhatIsLeft) {
  AddSession session;
  session.created("slot");
  auto left = session.abandon(true);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->deleteSlot, "slot");
  EXPECT_TRUE(left->cancelSignIn);
  EXPECT_TRUE(session.isGone());
  // A second abandon returns nothing, so the same slot isn't handed out for deletion twice.
  EXPECT_FALSE(session.abandon(true));
  AddSession named;
  named.created("slot");
  named.linked();
  // After linked the slot is in use, so abandon still answers but no longer names it for deletion.
  EXPECT_EQ(named.abandon(false)->deleteSlot, std::nullopt);
}

}  // namespace
}  // namespace vorn::surfaces::settings
