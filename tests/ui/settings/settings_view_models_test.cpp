// The settings view models over the real stores on the sample service, on the manual clock: the
// page and its reloads, the general section's lines and checks, the connections' restart and
// relink, and the calendars page's busy mark.

#include <QDir>
#include <QObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ui/settings/add_account_view_model.h"
#include "ui/settings/calendars_page_view_model.h"
#include "ui/settings/feedback_view_model.h"
#include "ui/settings/connections_view_model.h"
#include "ui/settings/general_view_model.h"
#include "ui/settings/notifications_view_model.h"
#include "ui/settings/settings_test_root.h"
#include "ui/settings/settings_view_model.h"

namespace vorn::ui {
namespace {

using namespace std::chrono_literals;
using testing::SettingsTestRoot;

// Gtest builds this fixture anew for each test, so request counts, scripted failures and the
// manual clock start fresh. Members go in reverse order of declaration: page, the object the view
// models are asked for, is destroyed while root's stores and entry still exist.
struct SettingsViewModelsTest : ::testing::Test {
  SettingsTestRoot root;
  QObject page;
  // The entry hands back the same view model when asked again for the same page, so a second
  // open() with another section acts as a section change on the screen already there.
  SettingsViewModel* open(const char* section) { return root.entry.settingsFor(&page, QString::fromUtf8(section)); }
};

// A section that arrives while a page covers the sheet is dropped, not kept for later: "general"
// is set under the notes, and once both pages are closed the tab is still "connections".
TEST_F(SettingsViewModelsTest, OpensOnTheAskedSectionAndFollowsItOnlyOnTheSheet) {
  root.load();
  auto* settings = open("notifications");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->tab(), QStringLiteral("notifications"));
  EXPECT_TRUE(settings->showsSheet());
  settings->setSection(QStringLiteral("connections"));
  EXPECT_TRUE(settings->showsConnections());
  // The calendars are opened after the notes and still lie beneath them, so which page shows does
  // not follow from the order of opening. Closing the notes then uncovers the calendars, and
  // closing those uncovers the sheet.
  settings->showAllNotes();
  settings->showCalendars(QStringLiteral("x"));
  EXPECT_TRUE(settings->showsNotes()) << "notes win";
  settings->setSection(QStringLiteral("general"));
  EXPECT_TRUE(settings->showsConnections()) << "not followed while a page covers the sheet";
  settings->closeNotes();
  EXPECT_TRUE(settings->showsCalendars());
  settings->closeCalendars();
  EXPECT_TRUE(settings->showsSheet());
  EXPECT_EQ(settings->tab(), QStringLiteral("connections"));
}

TEST_F(SettingsViewModelsTest, CloseClosesTheSettingsLayer) {
  root.load();
  auto& navigator = *root.stores.navigator;
  // The layer has to be on the navigator first, or the empty check at the end would hold without
  // close() doing anything.
  navigator.show(state::Layer::settings(state::SettingsSection::connections));
  auto* settings = open("connections");
  // A page covers the sheet when close() is called, which shows that it ends the whole layer and
  // does not merely step back one page.
  settings->showCalendars(QStringLiteral("a"));
  settings->close();
  EXPECT_TRUE(navigator.layers.get().empty());
}

TEST_F(SettingsViewModelsTest, EachSignInSuccessReloadsTheSettingsOnce) {
  root.load();
  auto* settings = open("general");
  auto& oauth = *root.stores.oauth;
  // Requests set off by loading and opening have to be out before the baseline is read, or they
  // would be counted as the sign-in's reload.
  root.settle();
  const int before = root.client.count("GET /profile");
  // Raising the count by one stands in for a finished sign-in; the view model reacts to the change
  // of the value. The second raise below comes while the notes cover the sheet and leaves the
  // total at before + 1.
  oauth.successCount = oauth.successCount.get() + 1;
  root.settle();
  EXPECT_EQ(root.client.count("GET /profile"), before + 1);
  settings->showAllNotes();  // covered: no reload
  oauth.successCount = oauth.successCount.get() + 1;
  root.settle();
  EXPECT_EQ(root.client.count("GET /profile"), before + 1);
}

TEST_F(SettingsViewModelsTest, ASectionChangeWhileShownSwitchesTheTabInPlaceWithoutReloading) {
  root.load();
  auto* settings = open("general");
  // The sheet's own reloads start here and are settled before the baseline, so a further GET
  // /profile could come only from the section change.
  settings->sheetAppeared();
  root.settle();
  const int profile = root.client.count("GET /profile");
  // The same pointer comes back, with its tab moved from "general" to "connections". The request
  // count is read again after a settle, since a reload would first have to run on the executor.
  EXPECT_EQ(open("connections"), settings);
  EXPECT_EQ(settings->tab(), QStringLiteral("connections"));
  root.settle();
  EXPECT_EQ(root.client.count("GET /profile"), profile);
  settings->showAllNotes();
  EXPECT_EQ(open("notifications"), settings);
  EXPECT_TRUE(settings->showsNotes()) << "not followed while a page covers the sheet";
  settings->closeNotes();
  EXPECT_EQ(settings->tab(), QStringLiteral("connections"));
}

TEST_F(SettingsViewModelsTest, TheSheetsTwoReloadsRunSideBySide) {
  root.load();
  auto* settings = open("general");
  root.settle();
  const int health = root.client.count("GET /connectors/health");
  // Scripted after load() and the settle, so it meets the sheet's own GET /profile and not an
  // earlier one. The request is counted when sent, but its answer stays out for 30 s of the manual
  // clock.
  root.client.fail("GET /profile", client::VornClientError::timedOut(), 30s);
  settings->sheetAppeared();
  root.drain();
  // One second is well inside the 30 s delay. Were the reloads run one after the other, the health
  // request would still be waiting behind the profile and its count would stay at health.
  root.clock.advance(1s);
  root.drain();
  // The settings' read still waits for its answer; the connections' has gone out beside it.
  EXPECT_EQ(root.client.count("GET /connectors/health"), health + 1);
  // The clock now stands 31 s after the request, past its 30 s delay, so the waiting read ends
  // with its error before the test is torn down.
  root.clock.advance(30s);
  root.drain();
}

TEST_F(SettingsViewModelsTest, TheUpdateCheckEndsAfterTwelveSecondsOrAtAMessage) {
  root.load();
  auto* settings = open("general");
  auto* general = settings->generalFor(&page);
  general->checkForUpdates();
  EXPECT_TRUE(general->checking());
  // The limit is bracketed from both sides: at 11 s the check still runs, and one more second
  // brings it to 12 s and ends it.
  root.clock.advance(11s);
  root.settle();
  EXPECT_TRUE(general->checking());
  root.clock.advance(1s);
  root.settle();
  EXPECT_FALSE(general->checking());
  // A message ends a check and shows its toast, also one that no check asked for.
  general->checkForUpdates();
  // The message is emitted with no settle after it, so both the end of the check and the toast
  // must come about within the emit itself.
  root.entry.updateMessages.emit("Vorn 2.8.7 is the latest version.");
  EXPECT_FALSE(general->checking());
  ASSERT_TRUE(root.stores.toasts->current.get());
  EXPECT_EQ(root.stores.toasts->current.get()->title, "Vorn 2.8.7 is the latest version.");
  // The first check's fallback does not end a later check.
  root.clock.advance(6s);
  root.settle();
  general->checkForUpdates();
  root.clock.advance(7s);
  root.settle();
  EXPECT_TRUE(general->checking());
}

TEST_F(SettingsViewModelsTest, GeneralShowsTheSampleAccountAndForgetsARule) {
  root.load();
  auto* general = open("general")->generalFor(&page);
  root.settle();
  EXPECT_FALSE(general->accountLine().isEmpty());
  EXPECT_TRUE(general->showsLastRead());
  // This is a copy of the list, so rules.size() below still gives the length from before the
  // removal.
  const auto rules = root.stores.learned->rules.get();
  ASSERT_FALSE(rules.empty());
  // Forgetting takes two steps: askForget only puts the question, and confirmForget sends the
  // request. The working mark is up before the executor runs, and the question stays until the
  // answer is in, when both clear together.
  general->askForget(QString::fromStdString(rules.front().id));
  EXPECT_TRUE(general->question().asking().has_value());
  general->confirmForget();
  EXPECT_TRUE(general->forgetWorking());
  root.settle();
  EXPECT_FALSE(general->forgetWorking());
  EXPECT_FALSE(general->question().asking().has_value());
  EXPECT_EQ(root.stores.learned->rules.get().size(), rules.size() - 1);
}

// The general section marks the rules it lists as seen when it comes on screen and after every
// change of the rules while it shows, so none it listed is announced as newly learned later.
TEST_F(SettingsViewModelsTest, TheGeneralSectionMarksItsRulesSeenOnShowAndAfterEachChange) {
  root.load();
  auto& learned = *root.stores.learned;
  auto rules = learned.rules.get();
  ASSERT_FALSE(rules.empty());
  // A copy of a real rule under a new id: the two differ in nothing else, so the seen marks must
  // go by id.
  auto fresh = rules.front();
  fresh.id = "fresh-rule";
  rules.push_back(fresh);
  learned.rules = rules;
  // The new rule must be unseen at this point, or the check after opening would prove nothing. No
  // settle follows the opening or the later assignment, so the marking has to happen within those
  // calls.
  ASSERT_FALSE(learned.seen().contains("fresh-rule"));
  auto* general = open("general")->generalFor(&page);
  ASSERT_TRUE(general);
  EXPECT_TRUE(learned.seen().contains("fresh-rule")) << "on show";
  fresh.id = "fresher-rule";
  rules.push_back(fresh);
  learned.rules = rules;
  EXPECT_TRUE(learned.seen().contains("fresher-rule")) << "after a change while shown";
}

TEST_F(SettingsViewModelsTest, RestartShowsItsToastClearsTheStatusBannerAndResyncsLater) {
  root.load();
  auto* connections = open("connections")->connectionsFor(&page);
  root.settle();
  root.stores.status->startupOver() = true;
  root.stores.status->serviceDown() = true;
  // The banner has to be up before the restart, so that its absence straight afterwards is the
  // work of restartService().
  ASSERT_TRUE(connections->showsBanner());
  connections->restartService();
  EXPECT_FALSE(connections->showsBanner());
  ASSERT_TRUE(root.stores.toasts->current.get());
  EXPECT_EQ(root.stores.toasts->current.get()->title, "Restarting Vorn's service.");
  root.settle();
  // Read after a settle, so whatever the restart sends at once is already in the baseline and only
  // the delayed resync can raise it.
  const int before = root.client.count("GET /connectors/health");
  // The resync is bracketed: nothing at 3.9 s after the restart, one health request by 4.1 s (3900
  // ms + 200 ms).
  root.clock.advance(3900ms);
  root.settle();
  EXPECT_EQ(root.client.count("GET /connectors/health"), before);
  root.clock.advance(200ms);
  root.settle();
  EXPECT_EQ(root.client.count("GET /connectors/health"), before + 1);
}

TEST_F(SettingsViewModelsTest, ARelinkClosesAfterItsLinkWhileAnotherStaysOpen) {
  root.load();
  auto* connections = open("connections")->connectionsFor(&page);
  root.settle();
  const std::string first = root.stores.accounts->firstNumberID();
  auto& main = *root.stores.mainLink;
  // Polling is stopped before the state is set by hand, so the states that follow are the test's
  // own and not a poll's answer.
  main.stopPolling();
  main.state = state::WhatsAppLinkState::showing("CODE");
  EXPECT_EQ(connections->linking().toStdString(), first) << "a link shown elsewhere opens under the first number";
  QObject relinkPage;
  auto* view = connections->linkViewFor(&relinkPage, QString::fromStdString(first));
  ASSERT_TRUE(view);
  main.state = state::WhatsAppLinkState::of(state::WhatsAppLinkState::Kind::linked);
  root.settle();
  EXPECT_EQ(connections->linkViewFor(&relinkPage, QString::fromStdString(first)), view)
      << "the view's binding reruns on each change of its row: one view per page";
  // The area stays open for a moment after the link succeeds: still there at 1.7 s, gone by 1.9 s
  // (1700 ms + 200 ms). The view follows the model for just as long.
  root.clock.advance(1700ms);
  root.settle();
  EXPECT_EQ(connections->linking().toStdString(), first);
  EXPECT_TRUE(view->following());
  root.clock.advance(200ms);
  root.settle();
  EXPECT_TRUE(connections->linking().isEmpty());
  // The area closed: its view fades out showing the link, whatever the model does next.
  EXPECT_FALSE(view->following());
  // The model moves on to expired, but the view that left keeps the phase it had, "linked", so its
  // fade does not switch to an error halfway.
  main.state = state::WhatsAppLinkState::of(state::WhatsAppLinkState::Kind::expired);
  EXPECT_EQ(view->phaseKey(), QStringLiteral("linked"));
  EXPECT_EQ(connections->linkViewFor(&relinkPage, QString::fromStdString(first)), view) << "kept while it leaves";
  // A new code reopens the row while the old view is still held for the same page. That view no
  // longer follows the model, so returning it would show a stale "linked"; a second view is made
  // instead.
  main.state = state::WhatsAppLinkState::showing("NEW");
  auto* again = connections->linkViewFor(&relinkPage, QString::fromStdString(first));
  EXPECT_NE(again, view) << "shown again before the fade ended, the page gets a live view";
  EXPECT_TRUE(again && again->following());
}

TEST_F(SettingsViewModelsTest, ANumbersOwnLinkModelIsFollowedFromWhenItIsMade) {
  root.load();
  auto* connections = open("connections")->connectionsFor(&page);
  root.settle();
  auto numbers = root.stores.accounts->numbers.get();
  ASSERT_FALSE(numbers.empty());
  // The second number is a copy of the first with its own id and the default mark cleared, so the
  // list does not gain another default. The extended list is then assigned back whole.
  api::WhatsAppAccount other = numbers.front();
  other.id = "wa-second";
  other.isDefault = false;
  numbers.push_back(other);
  root.stores.accounts->numbers = numbers;
  root.settle();
  const std::string second = other.id;
  // The link model must not exist yet when the view model takes in the new row, since the case
  // here is a model made later.
  ASSERT_FALSE(root.stores.accounts->holdsFlow(second));
  // Made on first use, as the number's own "Link" makes it.
  auto& link = root.stores.accounts->flow(second, *root.stores.mainLink);
  link.stopPolling();
  // The spy starts after the model is made and its polling stopped, so the signals it counts come
  // from the state change. At least one is asked for, as the number of signals per change is not
  // fixed here.
  QSignalSpy changed(connections, &ConnectionsSettingsViewModel::changed);
  link.state = state::WhatsAppLinkState::showing("CODE");
  EXPECT_GE(changed.count(), 1) << "the row shows the model's code, not \"Not linked yet\"";
}

TEST_F(SettingsViewModelsTest, ALateRequestOutcomeLeavesALaterQuestionAlone) {
  root.load();
  auto* connections = open("connections")->connectionsFor(&page);
  root.settle();
  const auto google = root.stores.accounts->google.get();
  ASSERT_FALSE(google.empty());
  const auto id = QString::fromStdString(google.back().id);
  connections->askRemove(id);
  // The executor is not run after this call, so the removal is still out while its question is
  // closed and another one put.
  connections->remove(id);
  EXPECT_TRUE(connections->working());
  connections->endAsking();
  // When the first removal ends it must clear the working mark but not this question, which
  // belongs to another id. Clearing whatever question stands would close it under the user.
  connections->askRemove(QStringLiteral("another"));
  root.settle();  // the first removal ends now
  EXPECT_FALSE(connections->working());
  EXPECT_EQ(connections->questions().removing(), std::string("another"));
  EXPECT_FALSE(connections->hasFailure());
}

TEST_F(SettingsViewModelsTest, NotificationSwitchesAskTheirModes) {
  root.load();
  auto* notifications = open("notifications")->notificationsFor(&page);
  root.settle();
  EXPECT_TRUE(notifications->firstOn()) << "the sample services start hourly";
  notifications->flipUrgent();
  root.settle();
  EXPECT_TRUE(notifications->urgentOn());
  // Urgent was on by now. Turning the first switch off also disables the urgent one, so the second
  // switch depends on the first.
  notifications->flipFirst();
  root.settle();
  EXPECT_FALSE(notifications->firstOn());
  EXPECT_FALSE(notifications->urgentEnabled());
}

TEST_F(SettingsViewModelsTest, ThePermissionBannerOpensTheDesktopsSettingsAndPutsThePanelAway) {
  root.load();
  int putAways = 0;
  root.entry.setPutAway([&] { ++putAways; });
  auto* notifications = open("notifications")->notificationsFor(&page);
  root.settle();
  // A cast to a reference throws when the services are of another type, so the test fails here
  // instead of going on without the call record.
  auto& services = dynamic_cast<state::InertMachineServices&>(root.stores.settings->services());
  EXPECT_FALSE(notifications->showsBanner());
  // The notice is set directly: notifications are wanted hourly but the desktop denies them, and
  // that pairing brings up the banner.
  root.stores.settings->notice = state::NoticeState{state::AttentionNotificationMode::hourly,
                                                    state::NoticeAuthorization::denied, std::nullopt};
  EXPECT_TRUE(notifications->showsBanner());
  const auto before = services.calls().size();
  notifications->openSettings();
  ASSERT_EQ(services.calls().size(), before + 1);
  EXPECT_NE(services.calls().back().find("openNotificationSettings"), std::string::npos);
  EXPECT_EQ(putAways, 1);
}

TEST_F(SettingsViewModelsTest, CalendarsPageShowsTheAccountsCalendars) {
  root.load();
  auto* settings = open("connections");
  const auto google = root.stores.accounts->google.get();
  ASSERT_FALSE(google.empty());
  settings->showCalendars(QString::fromStdString(google.front().id));
  auto* calendars = settings->calendarsPageFor(&page);
  EXPECT_TRUE(calendars->found());
  EXPECT_EQ(calendars->rows().size(), static_cast<qsizetype>(google.front().calendars.size()));
  ASSERT_FALSE(google.front().calendars.empty());
  const auto calendar = google.front().calendars.front();
  calendars->toggle(QString::fromStdString(calendar.id));
  // The saving mark is up from the toggle until the request ends, so it is read before the settle
  // and again after it.
  EXPECT_TRUE(calendars->changes().saving().has_value());
  root.settle();
  EXPECT_FALSE(calendars->changes().saving().has_value());
  EXPECT_FALSE(calendars->hasFailure());
}

TEST_F(SettingsViewModelsTest, FeedbackAttachesSixPickedShotsAsFourAndSendsOnce) {
  root.load();
  auto& navigator = *root.stores.navigator;
  auto* feedback = root.openFeedback(&page);
  ASSERT_TRUE(feedback);
  EXPECT_FALSE(feedback->canSend());
  EXPECT_FALSE(feedback->showsShots());
  QTemporaryDir dir;
  // A colour step of 40 gives reds of 0 to 200 for six shots, distinct and within a colour's range
  // of 255. Four are kept, the other two are refused with the message below, and the add button
  // goes.
  ASSERT_TRUE(root.attachShots(*feedback, dir, 6, 40));
  EXPECT_EQ(feedback->shots().size(), 4);
  EXPECT_EQ(feedback->imageError(), QStringLiteral("A report holds 4 screenshots."));
  EXPECT_FALSE(feedback->showsAdd());
  // Going from four shots to three makes room again, so the limit message clears and the add
  // button returns under its "another" title.
  feedback->removeShot(feedback->shots().front().toMap().value(QStringLiteral("id")).toString());
  EXPECT_FALSE(feedback->hasImageError());
  EXPECT_EQ(feedback->addTitle(), QStringLiteral("Add another"));
  // A cancelled pick attaches nothing.
  feedback->pick();
  root.picker.cancel();
  EXPECT_EQ(feedback->shots().size(), 3);

  feedback->setText(QStringLiteral("The list jumped."));
  EXPECT_TRUE(feedback->canSend());
  const int before = root.client.count("POST /feedback");
  feedback->send();
  // The first send is still out, as the executor has not run in between, so this second one must
  // be ignored: the count ends at before + 1.
  feedback->send();
  // One settle is not enough here, as the screenshots are combined on the pool's real threads.
  // settleUntil keeps draining until the draft is empty, for at most 20 s of real time.
  ASSERT_TRUE(root.settleUntil([&] { return root.stores.settings->feedback.get().text.empty(); }));
  EXPECT_EQ(root.client.count("POST /feedback"), before + 1);
  ASSERT_TRUE(root.stores.toasts->current.get());
  EXPECT_EQ(root.stores.toasts->current.get()->title, "Feedback sent. Thank you.");
  EXPECT_TRUE(navigator.layers.get().empty()) << "the layer closed";
  EXPECT_TRUE(root.stores.settings->feedback.get().text.empty());
}

TEST_F(SettingsViewModelsTest, AFailedFeedbackSendKeepsTheDraftAndSaysWhy) {
  using client::VornClientError;
  root.load();
  auto& navigator = *root.stores.navigator;
  auto* feedback = root.openFeedback(&page);
  ASSERT_TRUE(feedback);
  feedback->setText(QStringLiteral("The list jumped."));
  // Status alone does not settle the note: the two 503 answers differ only in their message, and
  // the one about signing in gets its own advice while "Busy" falls to the general note.
  const struct {
    VornClientError error;
    const char* note;
  } cases[] = {
      {VornClientError::http(413), "The screenshot is too large. Remove it, or try a smaller one."},
      {VornClientError::http(429), "Vorn has sent a lot of feedback just now. Try again in a little while."},
      {VornClientError::http(503, std::string("Feedback needs a sign-in first")),
       "Feedback goes through your Vorn account. Sign in with Google, then try again."},
      {VornClientError::http(503, std::string("Busy")), "That didn't go through. Try again."},
      {VornClientError::unreachable(), "Vorn's service isn't answering, so that didn't go. Try again in a moment."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // A scripted failure answers one request and is then used up, so each round queues its own,
    // and the send after the loop reaches the sample service. With no delay given, it fails
    // without the clock moving.
    root.client.fail("POST /feedback", c.error);
    const int before = root.client.count("POST /feedback");
    feedback->send();
    root.settle();
    EXPECT_EQ(root.client.count("POST /feedback"), before + 1);
    EXPECT_TRUE(feedback->hasNote());
    EXPECT_EQ(feedback->note(), QString::fromUtf8(c.note));
    EXPECT_EQ(feedback->sendTitle(), QStringLiteral("Send"));
    EXPECT_TRUE(feedback->canSend()) << "the user can try again";
    EXPECT_EQ(feedback->text(), QStringLiteral("The list jumped.")) << "the draft survives";
    EXPECT_EQ(navigator.layers.get().size(), 1u) << "the sheet stays open";
    EXPECT_FALSE(root.stores.toasts->current.get()) << "no toast";
  }
  feedback->send();  // the next try goes through
  ASSERT_TRUE(root.settleUntil([&] { return navigator.layers.get().empty(); }));
  EXPECT_EQ(root.stores.toasts->current.get()->title, "Feedback sent. Thank you.");
}

TEST_F(SettingsViewModelsTest, AFeedbackSendThatTimesOutOffersSendAgainWhichPostsAgain) {
  root.load();
  auto& navigator = *root.stores.navigator;
  auto* feedback = root.openFeedback(&page);
  ASSERT_TRUE(feedback);
  feedback->setText(QStringLiteral("The list jumped."));
  // The answer is held back for 30 s of the manual clock, which leaves time to look at the sheet
  // while the report is still out.
  root.client.fail("POST /feedback", client::VornClientError::timedOut(), 30s);
  const int before = root.client.count("POST /feedback");
  feedback->send();
  root.settle();
  EXPECT_EQ(feedback->sendTitle(), QStringLiteral("Sending"));
  EXPECT_FALSE(feedback->canSend());
  feedback->send();  // refused while the first is out
  root.settle();
  EXPECT_EQ(root.client.count("POST /feedback"), before + 1);

  // Reaching the full 30 s lets the timeout through. A timeout cannot tell whether the report
  // arrived, so nothing is resent by itself: the note says so and the button leaves the choice to
  // the user.
  root.clock.advance(30s);
  root.settle();
  EXPECT_EQ(feedback->note(),
            QStringLiteral("Vorn may have sent it. It took too long to hear back, so it wasn't sent again."));
  EXPECT_EQ(feedback->sendTitle(), QStringLiteral("Send again"));
  EXPECT_TRUE(feedback->canSend());
  EXPECT_EQ(feedback->text(), QStringLiteral("The list jumped."));
  EXPECT_EQ(navigator.layers.get().size(), 1u);

  feedback->send();
  ASSERT_TRUE(root.settleUntil([&] { return navigator.layers.get().empty(); }));
  EXPECT_EQ(root.client.count("POST /feedback"), before + 2) << "Send again posts the report a second time";
  ASSERT_TRUE(root.stores.toasts->current.get());
  EXPECT_EQ(root.stores.toasts->current.get()->title, "Feedback sent. Thank you.");
  EXPECT_TRUE(root.stores.settings->feedback.get().text.empty());
}

TEST_F(SettingsViewModelsTest, AddAccountLeftWhileMakingDeletesTheLateSlot) {
  root.load();
  {
    // The page lives only in this inner block and the executor is not run inside it, so the dialog
    // is gone by the time the new slot's answer is handled. The slot must still be deleted then,
    // or the account would keep a number nobody asked for.
    QObject dialogPage;
    auto* add = root.entry.addAccountFor(&dialogPage, QStringLiteral("whatsApp"));
    ASSERT_TRUE(add->showsMaking());
    EXPECT_FALSE(add->canGoBack());
  }  // closed before the service answered
  root.settle();
  EXPECT_EQ(root.client.count("POST /whatsapp/accounts"), 1);
  EXPECT_EQ(root.client.countStarting("DELETE /whatsapp/accounts/"), 1);
}

TEST_F(SettingsViewModelsTest, AddAccountLeftWhileScanningDeletesTheSlotButKeepsANamedNumber) {
  root.load();
  auto dialogPage = std::make_unique<QObject>();
  auto* add = root.entry.addAccountFor(dialogPage.get(), QStringLiteral("choose"));
  EXPECT_TRUE(add->showsChoose());
  add->chooseWhatsApp();
  root.settle();
  ASSERT_TRUE(add->showsScanning());
  EXPECT_TRUE(add->session().adding().has_value());
  add->close();
  // A second close must not give the slot back twice: one DELETE is expected for both calls.
  add->close();  // once
  root.settle();
  EXPECT_EQ(root.client.countStarting("DELETE /whatsapp/accounts/"), 1);

  auto second = std::make_unique<QObject>();
  auto* named = root.entry.addAccountFor(second.get(), QStringLiteral("whatsApp"));
  root.settle();
  ASSERT_TRUE(named->showsScanning());
  QObject scanPage;
  auto* view = named->scanningFor(&scanPage);
  ASSERT_TRUE(view);
  // The signal is emitted by hand in place of a scanned code. It moves the dialog on to naming and
  // empties adding(), so the dialog no longer holds a slot to delete when it goes.
  Q_EMIT view->linked();
  EXPECT_TRUE(named->showsNaming());
  EXPECT_FALSE(named->session().adding().has_value());
  named->setName(QStringLiteral("  Work  "));
  named->save();
  EXPECT_TRUE(named->saving());
  EXPECT_TRUE(named->doneWaiting().isValid());
  root.settle();
  // Destroying the page is the same way out that deletes a slot still being made. Here the number
  // is linked, so the DELETE count stays at the 1 left by the first dialog.
  second.reset();
  root.settle();
  EXPECT_EQ(root.client.countStarting("DELETE /whatsapp/accounts/"), 1) << "a linked number stays";
  EXPECT_EQ(root.client.countStarting("PUT /whatsapp/accounts/"), 1);
}

// Closing the dialog on its code page drops the number's link model from the store; the code view,
// still fading out, reads it on each tick until it goes (a memory checker sees any read after).
TEST_F(SettingsViewModelsTest, AddAccountClosedOnItsCodePageKeepsTheLinkUntilTheCodeViewGoes) {
  root.load();
  QObject dialogPage;
  auto* add = root.entry.addAccountFor(&dialogPage, QStringLiteral("whatsApp"));
  root.settle();
  ASSERT_TRUE(add->showsScanning());
  // Copied out before close(), because the id is still needed afterwards to look up the dropped
  // link and its requests.
  const std::string id = *add->session().adding();
  auto scanPage = std::make_unique<QObject>();
  auto* view = add->scanningFor(scanPage.get());
  ASSERT_TRUE(view);
  add->close();
  root.settle();
  EXPECT_FALSE(root.stores.accounts->holdsFlow(id)) << "the closed dialog's number is dropped";
  const std::string asks = "GET /whatsapp/accounts/" + id;
  // The baseline is taken after the close has settled, so the three seconds that follow must add
  // no request for this number. The title is read on each of them to prove that the view can still
  // use its link.
  const auto before = root.client.countStarting(asks);
  const QString title = view->title();
  for (int second = 0; second < 3; ++second) {
    root.clock.advance(1s);
    root.settle();
    EXPECT_EQ(view->title(), title);
  }
  EXPECT_EQ(root.client.countStarting(asks), before) << "the dropped link asks no more";
  // The code view's page goes last, after the store has dropped the link, and the settle runs
  // whatever its going leaves behind.
  scanPage.reset();
  root.settle();
}

// Closed on its code page, the dialog gives its slot back while the page's view is still drawn
// for the leave: the view stops reading the slot's link first, and its ticks find nothing freed.
TEST_F(SettingsViewModelsTest, AddAccountClosedOnTheCodePageLeavesItsViewBeforeTheSlotGoes) {
  root.load();
  QObject dialogPage;
  auto* add = root.entry.addAccountFor(&dialogPage, QStringLiteral("whatsApp"));
  root.settle();
  ASSERT_TRUE(add->showsScanning());
  QObject scanPage;
  auto* view = add->scanningFor(&scanPage);
  ASSERT_TRUE(view->following());
  add->close();
  // Read before the executor runs: the view has to stop following within close() itself, ahead of
  // the DELETE that is checked after the settle.
  EXPECT_FALSE(view->following());
  root.settle();
  EXPECT_EQ(root.client.countStarting("DELETE /whatsapp/accounts/"), 1);
  // The view's page is still alive, so these three seconds let its ticks run after the slot is
  // gone.
  root.clock.advance(3s);
  root.settle();
}

TEST_F(SettingsViewModelsTest, AddAccountGoogleStepShowsOnlyItsOwnSignIn) {
  root.load();
  auto& oauth = *root.stores.oauth;
  // A failure left by an earlier sign-in of the same service is planted before the dialog opens.
  // The step must ignore it and start with its plain title, since this dialog did not begin that
  // sign-in.
  oauth.phase = state::OAuthPhase::failed(state::OAuthService::gcalAccount, "old");
  QObject dialogPage;
  auto* add = root.entry.addAccountFor(&dialogPage, QStringLiteral("choose"));
  if (!root.stores.accounts->canAddGoogle.get()) root.stores.accounts->canAddGoogle = true;
  add->chooseGoogle();
  ASSERT_TRUE(add->showsGoogle());
  EXPECT_EQ(add->google().value(QStringLiteral("title")).toString(), QStringLiteral("Add a Google account"));
  EXPECT_TRUE(add->canGoBack());
  // The sign-in is now the dialog's own, so its failure does show, where the planted one did not.
  add->googleAction();  // Continue with Google (the sample services' starter fails at once)
  EXPECT_EQ(add->google().value(QStringLiteral("title")).toString(), QStringLiteral("Couldn't add the account"));
  // Set by hand, as the sample starter does not get as far as waiting. Going back is barred in
  // this phase, and close() is the way out that returns the phase to idle.
  oauth.phase = state::OAuthPhase::waiting(state::OAuthService::gcalAccount);  // the browser is open
  EXPECT_FALSE(add->canGoBack());
  EXPECT_EQ(add->google().value(QStringLiteral("title")).toString(), QStringLiteral("Finish in Google's window"));
  add->close();  // leaving while it waits cancels the sign-in
  EXPECT_EQ(oauth.phase.get(), state::OAuthPhase::idle());
}

}  // namespace
}  // namespace vorn::ui
