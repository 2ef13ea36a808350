/*
 * Checks the rules behind the settings sheet: which page and tab are shown, the blocks of the
 * general tab, notifications, calendars, feedback and the account header. Much of it is stateless,
 * with values going in and a description of the view coming out. The rest are small objects that
 * guard against answers arriving late. LearnedRulesQuestion, VersionCheck and NoticeReadGate give
 * out a ticket from begin and compare it when the work ends, while CalendarChanges uses the
 * calendar's key for the same purpose.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "design/avatar.h"
#include "surfaces/settings/account_header.h"
#include "surfaces/settings/account_lines.h"
#include "surfaces/settings/calendars_page.h"
#include "surfaces/settings/feedback_sheet.h"
#include "surfaces/settings/learned_rules_section.h"
#include "surfaces/settings/notifications_section.h"
#include "surfaces/settings/settings_page.h"

namespace vorn::surfaces::settings {
namespace {

using namespace std::chrono;
using state::AttentionNotificationMode;
using state::SettingsSection;

TEST(SettingsPageTest, NotesWinOverCalendarsAndTabsRoundTrip) {
  // Both pages are asked for here, and the notes win.
  EXPECT_EQ(SettingsPage::shown(true, "acc"), SettingsPage::Shown::notes);
  EXPECT_EQ(SettingsPage::shown(false, "acc"), SettingsPage::Shown::calendars);
  EXPECT_EQ(SettingsPage::shown(false, std::nullopt), SettingsPage::Shown::sheet);
  for (auto section : {SettingsSection::general, SettingsSection::notifications, SettingsSection::connections}) {
    EXPECT_EQ(SettingsPage::tabAt(SettingsPage::tabIndex(section)), section);
  }
  // An index outside the tabs falls back to the general one.
  EXPECT_EQ(SettingsPage::tabAt(7), SettingsSection::general);
  // A section asked for while a page covers the sheet is not followed.
  EXPECT_EQ(SettingsSheetFollow::tabAfter(SettingsSection::connections, SettingsPage::Shown::sheet),
            SettingsSection::connections);
  EXPECT_EQ(SettingsSheetFollow::tabAfter(SettingsSection::connections, SettingsPage::Shown::notes), std::nullopt);
  // The arguments are the count already seen and the current count: from 1 to 3 there are 2
  // reloads to make, and with equal counts none.
  EXPECT_EQ(SettingsSheetFollow::reloadsFor(1, 3), 2);
  EXPECT_EQ(SettingsSheetFollow::reloadsFor(3, 3), 0);
}

TEST(GeneralBlocksTest, OptionalBlocksFollowTheirConditions) {
  const auto bare = GeneralBlocks::of({});
  EXPECT_TRUE(bare.header && bare.aboutYou && bare.accountLines);
  EXPECT_FALSE(bare.learned || bare.tour || bare.tidied);
  // A single learned rule is enough to show its block.
  const auto full = GeneralBlocks::of({.hasTour = true, .tidiedShows = true, .ruleCount = 1});
  EXPECT_TRUE(full.learned && full.tour && full.tidied);
}

TEST(LearnedRulesTest, CountWordingAndRows) {
  // Zero corrections give no line at all, and one is written as a word where larger counts are
  // digits.
  EXPECT_EQ(LearnedRuleRows::from(0), std::nullopt);
  EXPECT_EQ(LearnedRuleRows::from(1), "From one of your corrections");
  EXPECT_EQ(LearnedRuleRows::from(7), "From 7 of your corrections");
  std::vector<api::LearnedRule> rules{{0, "a", 0, "One"}, {0, "b", 1, "Two"}};
  LearnedRulesQuestion q;
  auto rows = LearnedRuleRows::of(rules, q);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(rows[0].divider);
  EXPECT_TRUE(rows[1].divider);
  // Asking about a rule swaps its Forget button for the confirm strip, while the other rule keeps
  // its button.
  q.ask("b");
  rows = LearnedRuleRows::of(rules, q);
  EXPECT_TRUE(rows[1].showsConfirm);
  EXPECT_FALSE(rows[1].showsForget);
  EXPECT_TRUE(rows[0].showsForget);
  EXPECT_TRUE(rows[0].forgetEnabled);
  // While a forget runs, the other rules' Forget buttons are disabled.
  auto ticket = q.begin();
  ASSERT_TRUE(ticket);
  // The question is already working, so a second begin gets no ticket and can't start the same
  // forget again.
  EXPECT_FALSE(q.begin());
  EXPECT_FALSE(LearnedRuleRows::of(rules, q)[0].forgetEnabled);
  // A failure ends the work but leaves the question open, so the message stays beside the rule it
  // belongs to until endAsking clears both.
  q.finish(*ticket, "Vorn's service isn't answering.");
  EXPECT_EQ(q.asking(), "b");
  EXPECT_FALSE(q.working());
  EXPECT_EQ(q.failure(), "Vorn's service isn't answering.");
  q.endAsking();
  EXPECT_EQ(q.failure(), std::nullopt);
  EXPECT_EQ(q.asking(), std::nullopt);
}

TEST(LearnedRulesTest, ALateOutcomeChangesOnlyItsOwnQuestion) {
  std::vector<api::LearnedRule> rules{{0, "a", 0, "One"}, {0, "b", 1, "Two"}};
  LearnedRulesQuestion q;
  q.ask("a");
  auto ticket = q.begin();
  q.endAsking();  // cancelled while it ran... then another question opened
  q.ask("b");
  // The ticket belongs to the question about "a", so its failure mustn't appear under "b".
  q.finish(*ticket, "failed");
  EXPECT_EQ(q.asking(), "b");
  EXPECT_EQ(q.failure(), std::nullopt);
  // A rule that leaves the list takes its strip with it.
  q.rulesChanged({rules[0]});
  EXPECT_EQ(q.asking(), std::nullopt);
}

TEST(LastReadLineTest, WordsAtTheBoundaries) {
  // Noon on a fixed day makes the step to "Yesterday" predictable: 86400 s earlier is noon on 4
  // March.
  const auto now = sys_days{2025y / March / 5} + 12h;
  const design::WhenFormatter formatter{now, design::Calendar("UTC"), false};
  // The values sit on either side of each change of unit, and the division rounds down: 3599 s is
  // 59 min and 86399 s is 23 h. A time 300 s in the future, as with clocks that differ, reads as
  // just now and not as a negative age.
  const std::pair<long long, std::string> rows[] = {
      {59, "Last read just now"},    {60, "Last read 1 min ago"},  {3599, "Last read 59 min ago"},
      {3600, "Last read 1 h ago"},   {86399, "Last read 23 h ago"}, {86400, "Last read Yesterday 12 PM"},
      {-300, "Last read just now"},
  };
  for (const auto& [seconds, text] : rows) {
    EXPECT_EQ(LastReadLine::words(now - std::chrono::seconds(seconds), now, formatter), text) << seconds;
  }
  // The logged-out status wins over the time, even though the last read is now.
  EXPECT_EQ(LastReadLine::of(std::string("logged_out"), now, now, formatter).text, "WhatsApp is disconnected");
  EXPECT_EQ(LastReadLine::of(std::string("logged_out"), now, now, formatter).tone, LastReadLine::Tone::amber);
  // With neither a status nor a time there's nothing to say, and the result equals a default
  // Shown.
  EXPECT_EQ(LastReadLine::of(std::nullopt, std::nullopt, now, formatter), LastReadLine::Shown{});
  EXPECT_EQ(LastReadLine::dateOf(api::LastReadResponse{}), std::nullopt);
  // The response counts in milliseconds, so 1000 is one second after the epoch.
  EXPECT_EQ(LastReadLine::dateOf(api::LastReadResponse{1000}), system_clock::time_point{} + 1s);
}

TEST(SignOutRowTest, ContentByStateAndVersionCheckCounter) {
  using S = state::SignOutState;
  EXPECT_EQ(SignOutRow::of(true, "ana@x.com", S::idle).signedInAs, "Signed in as ana@x.com");
  // Signed out, the second argument isn't an address, so it must not appear after "Signed in as".
  // The confirming state is ignored as well.
  EXPECT_FALSE(SignOutRow::of(false, "Signed out", S::idle).signedInAs);
  EXPECT_FALSE(SignOutRow::of(false, "Signed out", S::confirming).confirming);
  const auto working = SignOutRow::of(true, "a", S::working);
  // The confirm strip stays up while the sign-out runs, so both flags are set.
  EXPECT_TRUE(working.confirming && working.working);
  EXPECT_EQ(SignOutRow::of(true, "a", S::failed).failure, SignOutRow::failed);

  VersionCheck check;
  const auto first = check.begin();
  ASSERT_TRUE(first);
  // Only one check runs at a time, and answered below is what lets the next one start.
  EXPECT_FALSE(check.begin());
  check.answered();
  const auto second = check.begin();
  // A timer started for the first check can fire during the second. Its ticket is out of date, so
  // the second goes on until its own time-out.
  check.timedOut(*first);  // the first check's 12 s end no later check
  EXPECT_TRUE(check.checking());
  check.timedOut(*second);
  EXPECT_FALSE(check.checking());
  EXPECT_TRUE(VersionCheck::spins(true, true));
  EXPECT_FALSE(VersionCheck::spins(true, false));
}

TEST(NotificationsTest, SwitchTargetsPerMode) {
  using M = AttentionNotificationMode;
  // The targets are the modes a press leads to, so each switch depends on the mode it starts from.
  // From off, the first switch leads to hourly, and the urgent switch can't be used.
  const auto off = NoticeSwitches::of(M::off, false);
  EXPECT_FALSE(off.firstOn || off.urgentOn || off.urgentEnabled);
  EXPECT_EQ(off.firstTarget, M::hourly);
  const auto urgent = NoticeSwitches::of(M::urgent, false);
  EXPECT_EQ(urgent.firstTarget, M::off);
  // The urgent switch moves between urgent and hourly and never turns notices off. That's left to
  // the first switch.
  EXPECT_EQ(urgent.urgentTarget, M::hourly);
  const auto hourly = NoticeSwitches::of(M::hourly, true);
  EXPECT_EQ(hourly.urgentTarget, M::urgent);
  EXPECT_TRUE(hourly.busy);
}

TEST(NotificationsTest, RemindersBlockAndTheDroppedRead) {
  // With no settings yet, the last argument tells a read still under way from one that failed:
  // false gives checking, true gives unread.
  EXPECT_EQ(RemindersBlock::of(std::nullopt, false, false).shown, RemindersBlock::Shown::checking);
  const auto unread = RemindersBlock::of(std::nullopt, false, true);
  EXPECT_EQ(unread.shown, RemindersBlock::Shown::unread);
  EXPECT_FALSE(unread.onPane);
  // With reminders off the alert picker is disabled and dimmed, but it still reports the stored
  // choice.
  const auto off = RemindersBlock::of(api::ReminderSettings{false, false}, false, false);
  EXPECT_FALSE(off.pickerEnabled);
  EXPECT_DOUBLE_EQ(off.pickerOpacity, 0.38);
  EXPECT_EQ(off.alert, state::ReminderAlert::silent);
  EXPECT_EQ(off.alertDetail, NotificationTexts::silentDetail);
  // Reminders are on here, so it's the save in progress that disables the picker.
  const auto saving = RemindersBlock::of(api::ReminderSettings{true, true}, true, false);
  EXPECT_FALSE(saving.pickerEnabled);
  EXPECT_TRUE(saving.notifyBusy);
  EXPECT_EQ(saving.alertDetail, NotificationTexts::soundDetail);

  NoticeReadGate gate;
  // No read starts while a change is being saved, since its answer could show the old value.
  EXPECT_FALSE(gate.begin(true));
  const auto read = gate.begin(false);
  ASSERT_TRUE(read);
  gate.changeStarted();
  // The read is refused although no change is running any more: one started after it did, so its
  // answer may be older than that change. The next line shows that a new read is accepted.
  EXPECT_FALSE(gate.accepts(*read, false));  // a change started before the read answered
  EXPECT_TRUE(gate.accepts(*gate.begin(false), false));
}

TEST(CalendarsPageTest, SwatchColours) {
  auto item = [](std::optional<std::string> color) {
    api::CalendarItem c;
    c.name = "Team";
    c.color = std::move(color);
    return c;
  };
  const auto blue = design::Rgba::hex(0x1A73E8);
  // Spaces and hash marks at the ends are dropped and letter case is ignored, so these all give
  // the same blue.
  for (const char* text : {"#1A73E8", "1a73e8", "  #1a73E8 ", "##1A73E8#"}) {
    EXPECT_EQ(CalendarRows::color(item(text)), blue) << text;
  }
  const auto tint = design::AvatarTint::of("Team").bright;
  // What's left must be exactly six hex digits. Three digits, a G, an empty text and eight digits
  // all fall back to the tint made from the calendar's name, as a missing colour does.
  for (const char* text : {"#1A7", "#1A73EG", "", "#1A73E8AA"}) EXPECT_EQ(CalendarRows::color(item(text)), tint) << text;
  EXPECT_EQ(CalendarRows::color(item(std::nullopt)), tint);
}

TEST(CalendarsPageTest, RowsAndTheBusyMark) {
  api::CalendarAccount account;
  account.id = "composio_calendar";
  api::CalendarItem primary;
  primary.id = "p";
  primary.name = "Me";
  primary.primary = true;
  primary.writable = true;
  primary.isDefault = true;
  api::CalendarItem shared;
  shared.id = "s";
  shared.name = "Holidays";
  account.calendars = {primary, shared};
  // The busy key is the account id, a slash and the calendar id, so it marks only the second row.
  auto rows = CalendarRows::of(account, std::string("composio_calendar/s"));
  EXPECT_EQ(rows[0].note, "Always read");
  EXPECT_FALSE(rows[0].switchEnabled);
  // Make default is missing for two different reasons: the first calendar is already the default,
  // and the second can't be written to.
  EXPECT_FALSE(rows[0].showsMakeDefault);
  EXPECT_EQ(rows[1].note, "Vorn can't add events here");
  EXPECT_FALSE(rows[1].showsMakeDefault);
  EXPECT_TRUE(rows[1].busy);
  EXPECT_EQ(rows[1].switchLabel, "Read Holidays");
  EXPECT_EQ(rows[1].moreLabel, "More actions for Holidays");
  EXPECT_EQ(CalendarRows::title(std::nullopt), "Calendars");

  CalendarChanges changes;
  changes.toggleStarted("a/1");
  changes.toggleStarted("a/2");
  // Ending a toggle clears the saving mark only if it still belongs to that calendar. The failure
  // is recorded either way, so the message for "One" shows while a/2 is still saving.
  changes.toggleEnded("a/1", CalendarRows::toggleFailed("One"));
  EXPECT_EQ(changes.saving(), "a/2");  // the later toggle keeps its mark
  EXPECT_EQ(changes.failure(), "Couldn't change One. Try again.");
  // A new change clears the failure of the last one.
  changes.defaultStarted();
  EXPECT_EQ(changes.failure(), std::nullopt);
}

TEST(FeedbackFooterTest, ByPhaseAndShots) {
  state::FeedbackDraft draft;
  auto footer = FeedbackFooter::of(draft);
  // An empty draft can't be sent.
  EXPECT_FALSE(footer.canSend);
  EXPECT_FALSE(footer.showsShots);
  EXPECT_EQ(footer.addTitle, "Add a screenshot");
  EXPECT_EQ(footer.sendTitle, "Send");
  draft.text = "  broken  ";
  // When it's unclear whether the report arrived, sending stays possible but the button says so.
  draft.phase = state::FeedbackDraft::Phase::maybeSent;
  footer = FeedbackFooter::of(draft);
  EXPECT_EQ(footer.sendTitle, "Send again");
  EXPECT_EQ(footer.note, FeedbackTexts::maybeSent);
  EXPECT_TRUE(footer.canSend);
  draft.phase = state::FeedbackDraft::Phase::sending;
  EXPECT_FALSE(FeedbackFooter::of(draft).canSend);
  EXPECT_EQ(FeedbackFooter::of(draft).sendTitle, "Sending");
  draft.phase = state::FeedbackDraft::Phase::failed;
  draft.failure = "Vorn has sent a lot of feedback just now. Try again in a little while.";
  // The failed phase shows the draft's own message, not a fixed text.
  EXPECT_EQ(FeedbackFooter::of(draft).note, draft.failure);
  // Four screenshots are the limit, so the add button goes away.
  draft.shots.resize(4);
  footer = FeedbackFooter::of(draft);
  EXPECT_FALSE(footer.showsAdd);
  EXPECT_TRUE(footer.showsShots);
  draft.shots.resize(1);
  EXPECT_EQ(FeedbackFooter::of(draft).addTitle, "Add another");
  draft.shots.clear();
  draft.imageError = "A report holds 4 screenshots.";
  // The strip also appears with no screenshots in it, because the image error needs a place to
  // show.
  EXPECT_TRUE(FeedbackFooter::of(draft).showsShots);

  FakeImagePicker picker;
  std::vector<std::string> got;
  picker.pick([&](std::vector<std::string> paths) { got = std::move(paths); });
  // Cancel drops the waiting callback, so the choice that follows reaches nobody. The callback
  // captures got by reference, and got must outlive the pick.
  picker.cancel();
  picker.choose({"x.png"});
  EXPECT_TRUE(got.empty());  // a cancel answers nothing
  picker.pick([&](std::vector<std::string> paths) { got = std::move(paths); });
  picker.choose({"a.png", "b.png"});
  EXPECT_EQ(got.size(), 2u);
}

TEST(AccountHeaderTest, LookAndSignInFace) {
  api::ProfileResponse profile;
  profile.email = "ana@example.com";
  auto look = AccountHeaderLook::of(profile, std::nullopt, std::nullopt);
  EXPECT_EQ(look.name, "Your name");
  EXPECT_TRUE(look.nameIsPlaceholder);
  // With no name the avatar uses the email, while the header shows a placeholder.
  EXPECT_EQ(look.avatarName, "ana@example.com");
  EXPECT_FALSE(look.showsSignIn);
  EXPECT_EQ(AccountHeaderLook::of(std::nullopt, std::nullopt, std::nullopt).accountLine, "No account connected");
  EXPECT_TRUE(AccountHeaderLook::of(std::nullopt, std::nullopt, std::nullopt).showsSignIn);
  api::ObservabilityConsent consent;
  consent.authenticated = false;
  // Confirming Google only makes sense when signed in, so this flag has no effect until
  // authenticated turns true below.
  consent.confirmGoogleRequired = true;
  look = AccountHeaderLook::of(profile, consent, std::nullopt);
  EXPECT_EQ(look.accountLine, "Signed out");
  EXPECT_TRUE(look.showsSignIn);
  EXPECT_FALSE(look.showsConfirmGoogle);
  consent.authenticated = true;
  look = AccountHeaderLook::of(profile, consent, std::nullopt);
  EXPECT_TRUE(look.showsConfirmGoogle);
  EXPECT_FALSE(look.showsSignIn);

  using P = state::OAuthPhase;
  EXPECT_EQ(signInFace(P::waiting(state::OAuthService::google)), SignInFace::hint);
  EXPECT_EQ(signInFace(P::confirming(state::OAuthService::google)), SignInFace::hint);
  // The hint belongs to the main Google sign-in. Waiting on a calendar account leaves the button
  // in place.
  EXPECT_EQ(signInFace(P::waiting(state::OAuthService::gcalAccount)), SignInFace::button);
  EXPECT_EQ(signInFace(P::failed(state::OAuthService::google, "x")), SignInFace::button);

  OwnerNameEdit edit;
  edit.begin("Ana");
  edit.setDraft("  Ana ");
  // The draft is trimmed before it's compared with the starting name, so added spaces alone send
  // nothing.
  EXPECT_EQ(edit.commit(), std::nullopt);
  edit.begin("Ana");
  edit.setDraft(std::string(100, 'x'));
  // A long name is cut to 80 characters, not refused.
  EXPECT_EQ(edit.commit(), std::string(80, 'x'));
  // The first commit ends the edit, which is why the second has nothing to send.
  EXPECT_EQ(edit.commit(), std::nullopt);  // a blur after Return sends nothing more
  edit.begin("Ana");
  edit.setDraft("Bo");
  edit.cancel();
  // Cancel puts the starting name back in the draft, so the discarded text doesn't come up again.
  EXPECT_EQ(edit.edit().draft, "Ana");
  EXPECT_FALSE(edit.edit().isEditing);
}

}  // namespace
}  // namespace vorn::surfaces::settings
