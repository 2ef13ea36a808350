/*
 * Tests the onboarding flow from splash through welcome, connect, WhatsApp, people and
 * notifications to done, along with the helpers that word its texts. The tests script answers by
 * route, drive the model through its calls and the OAuth callbacks, and move time by hand in
 * seconds. They then check the current step, the named tasks that run, the requests sent and the
 * texts derived from the model's state. Requests run as tasks on a manual executor, so settle or
 * advance comes before a check on their answers. A start reads the basics and picks a step; stop
 * ends the running tasks but keeps the step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "api/json_value.h"
#include "api/vorn_json.h"
#include "api/wire/calendar.h"
#include "onboarding_test_support.h"
#include "state/status/readiness_words.h"

namespace vorn::surfaces {
namespace {

using client::VornClientError;
using testing::OnboardingFixture;
using Step = OnboardingStep;

struct FirstLoad : OnboardingFixture {};

// Google decides first: without it the step is welcome, whatever the other two say. With it, both
// a connected calendar and a linked WhatsApp are needed to skip connect and land on people.
TEST_F(FirstLoad, ChoosesTheFirstStep) {
  struct Row {
    bool google;
    bool calendar;
    std::string whatsapp;
    Step step;
  };
  const Row rows[] = {
      {true, true, "open", Step::people},      {true, true, "linking", Step::connect},
      {true, false, "open", Step::connect},    {false, true, "open", Step::welcome},
      {false, false, "connected", Step::welcome},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.whatsapp + (row.google ? " google" : "") + (row.calendar ? " calendar" : ""));
    model = makeModel(design::Calendar("UTC"));
    basics(row.google, row.calendar, row.whatsapp);
    model->start();
    settle();
    EXPECT_EQ(model->step.get(), row.step);
    // Both "open" and "connected" mean linked, and then there is nothing to watch. In this table
    // just the "linking" row keeps the task running.
    EXPECT_EQ(model->isRunning("whatsApp"), row.whatsapp != "open" && row.whatsapp != "connected");
    // Each row gets a new model, so the old one has to end its tasks before it is replaced.
    model->stop();
  }
}

// No basics are scripted at first. At 10 s the splash still stands, at 12 s welcome replaces it,
// and the load task keeps reading until the basics arrive.
TEST_F(FirstLoad, ASilentServiceKeepsTheSplashTwelveSecondsThenWelcome) {
  model->start();
  settle();
  advance(10);
  EXPECT_EQ(model->step.get(), Step::splash);
  advance(2);
  EXPECT_EQ(model->step.get(), Step::welcome);
  auto profileReads = count("GET /profile");
  advance(2);
  EXPECT_EQ(count("GET /profile"), profileReads + 1) << "reads go on every 2 s";
  basics(true, true, "open");
  advance(2);
  EXPECT_EQ(model->step.get(), Step::welcome) << "late basics choose no step";
  EXPECT_FALSE(model->isRunning("load"));
}

// One profile read is enough to end the onboarding. Completion is final: a later start or go
// neither completes again nor leaves the splash.
TEST_F(FirstLoad, AnOnboardedProfileCompletesOnceAndReadsNothingMore) {
  basics(true, true, "open", /*onboarded=*/true);
  model->start();
  settle();
  EXPECT_TRUE(model->completed.get());
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(routes(), std::vector<std::string>{"GET /profile"});
  EXPECT_EQ(model->step.get(), Step::splash);
  model->start();
  model->go(Step::welcome);
  settle();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(model->step.get(), Step::splash);
}

// Once stamping has begun, an onboarded profile may be the model's own doing. Treating it as a
// finished onboarding would close the done step under the user, so completes must stay at 0.
TEST_F(FirstLoad, AnOnboardedProfileAfterSetupBeganIsIgnored) {
  reach(Step::people);
  model->go(Step::done);  // stamping begins
  settle();
  EXPECT_TRUE(model->setupBegan());
  on("GET /profile", testing::profileJSON(true));
  model->stop();
  // Cleared by hand, because start does not read basics that are already answered; the check below
  // proves that the read took place.
  model->profileAnswered.set(false);  // a fresh profile read through a second start
  model->start();
  settle();
  EXPECT_TRUE(model->profileAnswered.get());
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(model->completed.get());
}

TEST_F(FirstLoad, AGoogleAnswerDoesNotOverwriteTheFlowButItsEmailWins) {
  on("GET /profile", testing::profileJSON(false, "profile@example.com"));
  // This answer takes 1 s and says not connected, while the sign-in is confirmed in the meantime.
  // The late false must not undo the confirmed true, but its email still replaces the one from the
  // profile, with its capitals kept.
  on("GET /connect/google/status", R"({"connected":false,"email":"Status@Example.com"})", 1);
  model->start();
  settle();
  oauth.onConnected(state::OAuthService::google);
  advance(1);
  EXPECT_EQ(model->googleConnected.get(), std::optional<bool>(true));
  EXPECT_EQ(model->accountEmail.get(), std::optional<std::string>("Status@Example.com"));
}

struct Steps : OnboardingFixture {};

// Walks the steps in both directions and checks which named tasks start and end with them. Back
// leads from whatsapp and from people to connect, and from connect to welcome, where a connect
// error is cleared.
TEST_F(Steps, TheStepTaskTableAndGoBack) {
  reach(Step::connect);
  EXPECT_TRUE(model->isRunning("calendarFreshCap"));
  model->go(Step::connect);  // same step: nothing restarts
  model->go(Step::whatsapp);
  EXPECT_FALSE(model->isRunning("calendarFreshCap"));
  EXPECT_FALSE(model->link().polling());
  model->goBack();
  EXPECT_EQ(model->step.get(), Step::connect);
  model->connectError.set(std::string("x"));
  model->goBack();
  EXPECT_EQ(model->step.get(), Step::welcome);
  EXPECT_EQ(model->connectError.get(), std::nullopt);
  model->goBack();
  EXPECT_EQ(model->step.get(), Step::welcome) << "no Back from welcome";

  model->go(Step::people);
  settle();
  for (const char* name : {"people", "orderWait", "bookWait"}) EXPECT_TRUE(model->isRunning(name)) << name;
  // Set directly to stand for a save in progress, during which Back has to be refused.
  model->saving.set(true);
  model->goBack();
  EXPECT_EQ(model->step.get(), Step::people) << "no Back while saving";
  model->saving.set(false);
  model->goBack();
  EXPECT_EQ(model->step.get(), Step::connect) << "people goes back to connect";
  for (const char* name : {"people", "orderWait", "bookWait"}) EXPECT_FALSE(model->isRunning(name)) << name;
  EXPECT_TRUE(model->isRunning("whatsApp")) << "the watch belongs to no step";

  basics(true, true, "open");
  model->go(Step::done);
  settle();
  EXPECT_TRUE(model->isRunning("people")) << "done polls people again";
  EXPECT_TRUE(model->isRunning("progress"));
  // Steps away from the moment of a poll, so that the 10 s window that follows holds exactly one
  // read instead of touching two.
  advance(5);
  auto reads = count("GET /dont-read/people");
  advance(10);
  EXPECT_EQ(count("GET /dont-read/people"), reads + 1) << "every 10 s on done";
}

// Stop drops the pending press and the checking flag along with the tasks, since nothing would be
// left to end that wait. Start then resumes at connect and repeats the fresh calendar check, but
// does not load the basics again.
TEST_F(Steps, StopThenStartResumesAtTheSameStep) {
  reach(Step::connect);
  model->connectCalendar();
  EXPECT_TRUE(model->calendarPressedAt->has_value());
  model->stop();
  EXPECT_TRUE(model->runningTasks().empty());
  EXPECT_FALSE(model->calendarPressedAt->has_value());
  EXPECT_FALSE(model->calendarChecking.get());
  clearSent();
  model->start();
  settle();
  EXPECT_EQ(model->step.get(), Step::connect);
  EXPECT_FALSE(model->isRunning("load")) << "the basics are answered";
  EXPECT_TRUE(model->isRunning("whatsApp"));
  auto sent = routesSince();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "GET /connect/gcal/status"), sent.end()) << "fresh check again";
}

// The stall comes 45 s after a press. With presses at 0 and 30 s, the first timer would fire at 45
// s if it still ran; at 60 s nothing is stalled, and at 75 s the second timer fires.
TEST_F(Steps, RunUnderOneNameReplacesTheOlderTask) {
  reach(Step::welcome);
  model->continueFromWelcome();
  advance(30);
  // Makes the next call start with no press pending.
  model->googlePressedAt.set(std::nullopt);
  model->continueFromWelcome();  // a second press: the stall counts from here
  advance(30);
  EXPECT_FALSE(model->googleStalled.get());
  advance(15);
  EXPECT_TRUE(model->googleStalled.get());
}

struct Welcome : OnboardingFixture {};

// Follows one press through its life: waiting, stalled after 45 s, failed, and then a plain move
// to connect. The title depends on the press and the stall as well as on whether Google is
// connected.
TEST_F(Welcome, TheButtonTable) {
  reach(Step::welcome);
  EXPECT_EQ(model->welcomeTitle(), "Continue with Google");
  model->continueFromWelcome();
  EXPECT_EQ(starterCalls, std::vector<std::string>{"open google"});
  EXPECT_EQ(model->googlePressedAt.get(), std::optional(clock.wallNow()));
  EXPECT_TRUE(model->welcomeWaiting());
  EXPECT_EQ(model->mood(), design::ZuduviMood::thinking);
  // This value matters later: when the failure ends the press, the title becomes "Continue"
  // because Google now counts as connected.
  model->googleConnected.set(true);  // a status answer while pressed changes nothing
  EXPECT_EQ(model->welcomeTitle(), "Continue with Google");
  advance(45);
  EXPECT_EQ(model->welcomeTitle(), "Try again");
  EXPECT_FALSE(model->welcomeWaiting());
  oauth.onFailed(state::OAuthService::google, "Sign-in was cancelled or could not be completed. Please try again.");
  EXPECT_EQ(model->googleError.get(),
            std::optional<std::string>("Sign-in didn\u2019t finish. Try again when you\u2019re ready."));
  EXPECT_EQ(model->mood(), design::ZuduviMood::concerned);
  EXPECT_EQ(model->welcomeTitle(), "Continue");
  model->continueFromWelcome();
  EXPECT_EQ(model->step.get(), Step::connect) << "connected, no press: straight on";
  // Still the one sign-in from the first press; the last press opened nothing.
  EXPECT_EQ(starterCalls.size(), 1u);
}

// A confirmation without a press leaves the user on welcome, and one that answers a press moves on
// to connect and clears the press.
TEST_F(Welcome, AConfirmedSignInMovesOnOnlyWithAPressPending) {
  reach(Step::welcome);
  oauth.onConnected(state::OAuthService::google);
  EXPECT_EQ(model->step.get(), Step::welcome);
  // Reset so that the next call starts a sign-in; with Google connected it would go straight to
  // connect without a press.
  model->googleConnected.set(false);
  model->continueFromWelcome();
  oauth.onConnected(state::OAuthService::google);
  EXPECT_EQ(model->step.get(), Step::connect);
  EXPECT_FALSE(model->googlePressedAt->has_value());
  oauth.onFailed(state::OAuthService::google, "Vorn couldn't finish sign-in. Please try again.");
  EXPECT_EQ(model->googleError.get(), std::nullopt) << "ignored past welcome with no press";
}

TEST(OnboardingCopyTest, SignInFailure) {
  // Exactly 120 characters with a capital first, the longest message that passes unchanged. The
  // last row adds one more and gets the fallback.
  std::string fits(120, 'a');
  fits[0] = 'A';
  struct Row {
    std::optional<std::string> message;
    std::string sentence;
  };
  const std::string fallback = "Vorn couldn\u2019t start the connection. Try again.";
  // Known phrases map to fixed sentences, and when two occur in one message, offline wins over
  // took too long. An unknown message is trimmed and passes if it starts with a capital letter and
  // holds at most 120 characters. The rows with "HTTP 500" and with braces show that technical
  // text gets the fallback, as do a lower case letter or a digit at the start.
  const Row rows[] = {
      {std::nullopt, fallback},
      {"  \n", fallback},
      {"Sign-in was cancelled or could not be completed. Please try again.",
       "Sign-in didn\u2019t finish. Try again when you\u2019re ready."},
      {"Vorn couldn't finish sign-in. Please try again.", "Sign-in didn\u2019t finish. Try again."},
      {"Sign-in finished, but the connection isn't confirmed yet.",
       "You signed in, but Vorn can\u2019t confirm it yet. Try again."},
      {"Your computer appears to be offline. Connect to the internet and try again.",
       "This computer looks offline. Connect, then try again."},
      {"The connection service took too long to respond.", "That took too long. Check your connection and try again."},
      {"Vorn couldn't reach the connection service. Check your internet connection and try again.",
       "Vorn couldn\u2019t reach Google. Check your connection and try again."},
      {"Secure Google sign-in is unavailable right now. Please try again later.",
       "Google sign-in isn\u2019t available right now. Try again in a moment."},
      {"Calendar connection is unavailable right now. Please try again later.",
       "Calendar isn\u2019t available right now. Try again in a moment."},
      {"Vorn couldn't open the secure sign-in window. Please try again.",
       "The sign-in window didn\u2019t open. Try again."},
      {"Vorn received an unexpected sign-in response. Please try again.",
       "Sign-in came back in a way Vorn didn\u2019t expect. Try again."},
      {"The connection service returned an invalid sign-in link. Please try again.", fallback},
      {"Vorn couldn't start the connection. Please try again.", fallback},
      {"TOOK TOO LONG and appears to be offline", "This computer looks offline. Connect, then try again."},
      {"  Something odd happened.  ", "Something odd happened."},
      {"Server said HTTP 500", fallback},
      {"Bad {json}", fallback},
      {"lower case start", fallback},
      {"7 things broke", fallback},
      {fits, fits},
      {fits + "a", fallback},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message.value_or("<none>"));
    EXPECT_EQ(OnboardingCopy::signInFailure(row.message), row.sentence);
  }
}

// The address comes back as given or not at all. Refused are an empty text, other schemes, an
// empty host, a user part before the host, a space in the path and a host that starts with a dot.
TEST(OnboardingCopyTest, PrivacyPageOnlyOverHttps) {
  EXPECT_EQ(OnboardingCopy::privacyPolicyURL("https://vorn.example/privacy"),
            std::optional<std::string>("https://vorn.example/privacy"));
  for (const char* bad : {"", "http://vorn.example/privacy", "javascript:alert(1)", "https://", "https://me@x.example/",
                          "https://x.example/a b", "file:///etc/passwd", "https://.example/"})
    EXPECT_EQ(OnboardingCopy::privacyPolicyURL(bad), std::nullopt) << bad;
}

struct Connect : OnboardingFixture {};

// With presses at 0 and 30 s the stall comes at 75 s, not at 45 s. It changes the row from wait to
// act but leaves the poll running, so a sign-in finished late still turns the row to ok.
TEST_F(Connect, StallAfterFortyFiveSecondsCountsFromTheLastPress) {
  reach(Step::connect);
  on("GET /connect/gcal/status", R"({"connected":false})");
  settle();
  model->connectCalendar();
  EXPECT_EQ(model->calendarRow(), OnboardingRowState::wait);
  EXPECT_EQ(model->calendarText(), "Finish in your browser.");
  advance(30);
  model->connectCalendar();
  advance(30);
  EXPECT_FALSE(model->calendarStalled.get());
  advance(15);
  EXPECT_TRUE(model->calendarStalled.get());
  EXPECT_EQ(model->calendarRow(), OnboardingRowState::act);
  EXPECT_EQ(model->calendarText(), "See your day and change it from Vorn.");
  EXPECT_TRUE(model->isRunning("calendarPoll")) << "a stalled press still polls";
  on("GET /connect/gcal/status", R"({"connected":true})");
  advance(2);
  EXPECT_EQ(model->calendarRow(), OnboardingRowState::ok);
  EXPECT_FALSE(model->isRunning("calendarPoll"));
}

// Two limits differ here: the row stops waiting after 8 s, but the request itself goes on. Its
// answer at 10 s is still taken and starts the meetings task.
TEST_F(Connect, TheFreshCheckIsCappedAtEightSecondsAndALaterAnswerStillCounts) {
  basics(true, false, "idle");
  model->start();
  settle();
  ASSERT_EQ(model->step.get(), Step::connect);
  on("GET /connect/gcal/status", R"({"connected":true})", 10);
  // Leaving connect and coming back starts a new fresh check, which now meets the answer delayed
  // by 10 s.
  model->go(Step::welcome);
  model->go(Step::connect);
  settle();
  EXPECT_EQ(model->calendarRow(), OnboardingRowState::wait);
  advance(8);
  EXPECT_FALSE(model->calendarChecking.get());
  EXPECT_EQ(model->calendarRow(), OnboardingRowState::act);
  advance(2);
  EXPECT_EQ(model->calendarConnected.get(), std::optional<bool>(true));
  EXPECT_TRUE(model->isRunning("meetings"));
  // Looks through the queries of the requests sent, since the route alone does not tell a fresh
  // check from an ordinary read.
  bool freshQuery = false;
  for (const auto& r : client.sent())
    for (const auto& item : r.query) freshQuery |= item.name == "refresh" && item.value == "true";
  EXPECT_TRUE(freshQuery);
}

// The error text is stored, yet a check that is still running has priority: the row stays on wait
// and the mood on thinking. Moving on to WhatsApp clears the error.
TEST_F(Connect, AFailureWhileCheckingKeepsTheRowWaiting) {
  reach(Step::connect);
  model->calendarChecking.set(true);
  model->connectCalendar();
  oauth.onFailed(state::OAuthService::gcal, "Vorn couldn't finish sign-in. Please try again.");
  EXPECT_EQ(model->connectError.get(), std::optional<std::string>("Sign-in didn\u2019t finish. Try again."));
  EXPECT_EQ(model->calendarRow(), OnboardingRowState::wait);
  EXPECT_EQ(model->mood(), design::ZuduviMood::thinking);
  model->linkWhatsApp();
  EXPECT_EQ(model->connectError.get(), std::nullopt);
  EXPECT_EQ(model->step.get(), Step::whatsapp);
}

// Folding lasts 0.7 s and ends on people. Back is refused in that time, as the move forward is
// already under way.
TEST_F(Connect, ContinueFoldsOnlyWithBothConnected) {
  reach(Step::connect);
  model->calendarConnected.set(true);
  model->continueFromConnect();
  EXPECT_FALSE(model->folding.get()) << "WhatsApp not linked";
  model->whatsAppState.set(std::string("open"));
  model->continueFromConnect();
  EXPECT_TRUE(model->folding.get());
  model->goBack();
  EXPECT_EQ(model->step.get(), Step::connect) << "no Back while folding";
  advance(0.7);
  EXPECT_EQ(model->step.get(), Step::people);
  EXPECT_FALSE(model->folding.get());
}

TEST_F(Connect, RowTexts) {
  // Spaces and tabs leave both ends of the address; line breaks stay.
  const std::pair<std::string, std::string> accounts[] = {
      {"  Ada@Example.COM\t", "ada@example.com"},
      {"\u00A0ada@example.com\u2003", "ada@example.com"},
      {"ada@example.com\n", "ada@example.com\n"},
      {"\r\n Ada@example.com ", "\r\n ada@example.com"},
      {" \t", "Signed in"},
      {"", "Signed in"},
      {"\n", "\n"},
  };
  for (const auto& [email, shown] : accounts) {
    // The text is derived on reading: trimmed, put in lower case, and replaced by "Signed in" when
    // nothing is left. A lone line break is not trimmed, so it counts as something left.
    model->accountEmail.set(email);
    EXPECT_EQ(model->accountText(), shown) << email;
  }
  model->calendarConnected.set(true);
  EXPECT_EQ(model->calendarText(), "Connected");
  model->meetings.set({{"e1", "Stand-up", clock.wallNow() + std::chrono::minutes(90)}});
  auto text = model->calendarText();
  // rfind with position 0 tests for a prefix. The time after it is left open, since its format is
  // not the subject here.
  EXPECT_EQ(text.rfind("Next up: Stand-up, ", 0), 0u) << text;
}

struct Meetings : OnboardingFixture {
  // The defaults give a confirmed, timed event. Start and end are milliseconds since the epoch,
  // the unit the tests below compute from the clock.
  static std::string event(const std::string& id, std::int64_t start, std::int64_t end, bool allDay = false,
                           const std::string& status = "confirmed") {
    api::CalendarEvent e;
    e.id = id;
    e.title = "T " + id;
    e.startMs = start;
    e.endMs = end;
    e.allDay = allDay;
    e.status = status;
    e.calendarId = "primary";
    e.kind = "event";
    return VornJSON::encode(e);
  }
};

TEST_F(Meetings, TheDayWindowInTheLocalZone) {
  // 15 June 2026, 12:00 UTC; Athens is UTC+3 in summer, Cairo UTC+3 too: use a fixed zone.
  clock.setWall(std::chrono::system_clock::time_point(std::chrono::seconds(1781524800)));
  // Etc zone names carry the opposite sign, so Etc/GMT-2 is two hours ahead of UTC. The local day
  // of 15 June therefore runs from 22:00 UTC on the 14th to 22:00 UTC on the 15th.
  model = makeModel(design::Calendar("Etc/GMT-2"));
  on("GET /calendar/events", R"({"cached":false,"events":[]})");
  spawn(executor, model->readMeetings());
  settle();
  ASSERT_FALSE(client.sent().empty());
  const auto query = client.sent().back().query;
  // The checks go by position: the end of the window comes first in the query and the start
  // second.
  ASSERT_EQ(query.size(), 2u);
  EXPECT_EQ(query[0].name, "end_ms");
  EXPECT_EQ(query[0].value, std::optional<std::string>("1781560800000"));    // 15 June 22:00 UTC
  EXPECT_EQ(query[1].value, std::optional<std::string>("1781474400000"));    // 14 June 22:00 UTC
  EXPECT_TRUE(model->meetingsLoaded.get());
}

TEST_F(Meetings, ADaylightSavingDayIsTwentyThreeHours) {
  // 29 March 2026 in Berlin: clocks go forward at 02:00.
  clock.setWall(std::chrono::system_clock::time_point(std::chrono::seconds(1774785600)));  // 12:00 UTC
  model = makeModel(design::Calendar("Europe/Berlin"));
  on("GET /calendar/events", R"({"cached":false,"events":[]})");
  spawn(executor, model->readMeetings());
  settle();
  const auto query = client.sent().back().query;
  auto end = std::stoll(*query[0].value);
  auto start = std::stoll(*query[1].value);
  // Local midnight is 23:00 UTC on the 28th before the change and 22:00 UTC on the 29th after it,
  // 23 hours apart. An end computed as start plus 24 hours would reach an hour into the next day.
  EXPECT_EQ(end - start, 23LL * 3600 * 1000);
}

// An event stays if it is timed, not cancelled and ends after now: "under-way" began ten minutes
// ago and stays, while "gone" ends exactly now and drops out. The status is compared with its
// case, so "Cancelled" with a capital does not count as cancelled.
TEST_F(Meetings, KeepsTodaysRemainingTimedEventsInStartOrder) {
  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(clock.wallNow().time_since_epoch()).count();
  on("GET /calendar/events", R"({"cached":true,"events":[)" + event("late", now + 7200000, now + 9000000) + "," +
                                 event("allday", now - 1000, now + 1000, true) + "," +
                                 event("gone", now - 7200000, now) + "," +
                                 event("off", now + 100, now + 200, false, "cancelled") + "," +
                                 event("Off", now + 100, now + 200, false, "Cancelled") + "," +
                                 event("under-way", now - 600000, now + 600000) + "," +
                                 event("tie-a", now + 7200000, now + 8000000) + "]}");
  spawn(executor, model->readMeetings());
  settle();
  std::vector<std::string> ids;
  for (const auto& m : model->meetings.get()) ids.push_back(m.id);
  // "late" and "tie-a" start together. "late" keeps its place from the answer although it ends
  // later, so the end time does not break a tie.
  EXPECT_EQ(ids, (std::vector<std::string>{"under-way", "Off", "late", "tie-a"}));
  on("GET /calendar/events", "not json");
  spawn(executor, model->readMeetings());
  settle();
  EXPECT_EQ(model->meetings->size(), 4u) << "a failed read keeps the list";
}

struct WhatsApp : OnboardingFixture {};

// Already linked, the step shows the linked state for 1.5 s and goes back to connect by itself.
// The check at 1.4 s pins that hold.
TEST_F(WhatsApp, EnteringWithOpenSendsNothingAndReturnsAfterTheHold) {
  reach(Step::connect);
  model->whatsAppState.set(std::string("open"));
  clearSent();
  model->go(Step::whatsapp);
  settle();
  EXPECT_EQ(model->qrPhase().kind, OnboardingQRPhase::Kind::linked);
  advance(1.4);
  EXPECT_EQ(model->step.get(), Step::whatsapp);
  advance(0.1);
  EXPECT_EQ(model->step.get(), Step::connect);
  // A position of 0 would mean that the route starts with this text, so no POST to a WhatsApp
  // route is allowed, whichever it is.
  for (const auto& r : routesSince()) EXPECT_NE(r.rfind("POST /whatsapp", 0), 0u) << r;
}

// A link already under way must not be started a second time; the step just shows its progress.
TEST_F(WhatsApp, EnteringWithLinkingStartsNoLink) {
  reach(Step::connect);
  model->whatsAppState.set(std::string("linking"));
  model->go(Step::whatsapp);
  settle();
  EXPECT_EQ(count("POST /whatsapp/link"), 0u);
  EXPECT_EQ(model->qrPhase().kind, OnboardingQRPhase::Kind::linking);
  EXPECT_EQ(model->mood(), design::ZuduviMood::thinking);
  EXPECT_EQ(model->whatsAppStrip(), design::DotPhase::working);
}

// Two loops run on this step: the link model polls for the code and the watch polls the status.
// When the watch sees "connected" it ends itself, and the return to connect also ends the polling
// of the link model.
TEST_F(WhatsApp, TheWatchLinksAndStopsTheLinkModelsPolling) {
  reach(Step::connect);
  on("POST /whatsapp/link", "{}");
  on("POST /whatsapp/reconnect", "{}");
  on("GET /whatsapp/qr", R"({"qr":"CODE"})");
  on("GET /whatsapp/status", R"({"state":"pending"})");
  model->go(Step::whatsapp);
  settle();
  EXPECT_EQ(model->qrPhase(), OnboardingQRPhase::of(OnboardingQRPhase::Kind::code, "CODE"));
  EXPECT_TRUE(link.polling());
  // Entering the step sent the first link request, and the refresh sends the second. The same call
  // from another step later leaves the count at 2.
  model->refreshCode();
  settle();
  EXPECT_EQ(count("POST /whatsapp/link"), 2u);
  on("GET /whatsapp/status", R"({"state":"connected"})");
  advance(2);
  EXPECT_TRUE(model->whatsAppLinked());
  EXPECT_FALSE(model->isRunning("whatsApp")) << "the watch ends for good";
  advance(1.5);
  EXPECT_EQ(model->step.get(), Step::connect);
  EXPECT_FALSE(link.polling());
  EXPECT_EQ(model->whatsAppStrip(), design::DotPhase::done);
  model->refreshCode();
  EXPECT_EQ(count("POST /whatsapp/link"), 2u) << "refresh elsewhere does nothing";
}

// Without the cancel, the hold would run out 1.5 s after entering, half a second into the last
// advance, and pull the user from welcome back to connect.
TEST_F(WhatsApp, LeavingDuringTheHoldCancelsIt) {
  reach(Step::connect);
  model->whatsAppState.set(std::string("open"));
  model->go(Step::whatsapp);
  advance(1);
  model->goBack();
  model->go(Step::welcome);
  advance(1);
  EXPECT_EQ(model->step.get(), Step::welcome);
}

// ---------------------------------------------------------------------------------------------
// People.

std::string personJSON(const std::string& handle, bool notRead = false, std::int64_t last = 1,
                       const std::string& key = "") {
  // An empty key becomes "key-" plus the handle, so the photo key and the handle differ and a test
  // can tell which one a path was built from. A last time of 0 stands for a person never talked
  // to.
  api::DontReadPerson p;
  p.handle = handle;
  p.name = "Name " + handle;
  p.notRead = notRead;
  p.lastMs = last;
  p.avatar = "/avatars/" + handle;
  p.photoKey = key.empty() ? "key-" + handle : key;
  return VornJSON::encode(p);
}

// Joins people already encoded as JSON. ranked tells whether the service has settled the order of
// the list.
std::string bookJSON(const std::vector<std::string>& people, bool ranked) {
  std::string out = R"({"people":[)";
  for (std::size_t i = 0; i < people.size(); ++i) out += (i ? "," : "") + people[i];
  return out + R"(],"ranked":)" + (ranked ? "true" : "false") + "}";
}

struct People : OnboardingFixture {
  // Reads the list as shown, in its order, and not the raw book.
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const auto& p : model->people()) out.push_back(p.id);
    return out;
  }
};

// A ranked book is shown at once, an unranked one after 20 s. When the ranking arrives before a
// mark is made, the list changes from b, a to a, b, c.
TEST_F(People, UnrankedWaitsTwentySecondsRankedShowsAtOnce) {
  on("GET /dont-read/people", bookJSON({personJSON("b"), personJSON("a")}, false));
  reach(Step::people);
  EXPECT_TRUE(ids().empty());
  EXPECT_EQ(model->peopleWaiting(), std::optional(PeopleWaiting::order));
  advance(19);
  EXPECT_TRUE(ids().empty());
  advance(1);
  EXPECT_EQ(ids(), (std::vector<std::string>{"b", "a"}));
  // Ranked while nobody is marked: the order moves once.
  on("GET /dont-read/people", bookJSON({personJSON("a"), personJSON("b"), personJSON("c")}, true));
  advance(2.5);
  EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(model->order.get()->ranked);
}

// The first mark freezes the order so that rows do not move under the user. People who left the
// book still disappear, and new ones go to the end.
TEST_F(People, ReRankedOnlyUntilTheFirstMark) {
  on("GET /dont-read/people", bookJSON({personJSON("b"), personJSON("a")}, false));
  reach(Step::people);
  advance(20);
  model->toggleImportant("a");
  on("GET /dont-read/people", bookJSON({personJSON("a"), personJSON("c")}, true));
  advance(2.5);
  EXPECT_EQ(ids(), (std::vector<std::string>{"a", "c"})) << "b left, c appended, order kept";
  // The ranked answer would give the same a, c, so this flag is what proves that the older order
  // was kept.
  EXPECT_FALSE(model->order.get()->ranked);
}

// With no one in the book the list waits up to 45 s. The end of that wait does not end the reads,
// so people who come later are still shown.
TEST_F(People, RankedBookIsListedAtOnceAndAnEmptyBookWaits) {
  reach(Step::people);
  EXPECT_EQ(model->peopleWaiting(), std::optional(PeopleWaiting::book));
  advance(45);
  EXPECT_EQ(model->peopleWaiting(), std::nullopt);
  on("GET /dont-read/people", bookJSON({personJSON("z"), personJSON("y")}, true));
  advance(2.5);
  EXPECT_EQ(ids(), (std::vector<std::string>{"z", "y"}));
}

TEST_F(People, MarksPhotosAndOneDeletePerPerson) {
  on("GET /dont-read/people",
     bookJSON({personJSON("a"), personJSON("quiet", /*notRead=*/true), personJSON("b", false, 0)}, true));
  on("DELETE /dont-read/people/key-a/avatar", "{}");
  reach(Step::people);
  // Three presses mark, unmark and mark again. The photo is deleted on the first mark, and the
  // later ones must not ask for it again; the path carries the photo key, not the handle.
  model->toggleDontRead("a");
  model->toggleDontRead("a");
  model->toggleDontRead("a");
  settle();
  EXPECT_EQ(count("DELETE /dont-read/people/key-a/avatar"), 1u);
  auto list = model->people();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list[0].isHidden);
  EXPECT_EQ(list[0].photo, std::nullopt) << "the photo stays gone";
  EXPECT_TRUE(list[1].isHidden) << "the service does not read them";
  EXPECT_EQ(list[1].photo, std::nullopt);
  // People the service already leaves unread take no marks, and a handle outside the book is
  // ignored. Neither may end up in the important or hidden sets.
  model->toggleImportant("quiet");
  model->toggleDontRead("quiet");
  model->toggleDontRead("nobody");
  EXPECT_TRUE(model->important->empty());
  EXPECT_EQ(model->hidden.get(), std::set<std::string>{"a"});
  std::vector<std::string> who;
  for (const auto& p : model->whoIsWho()) who.push_back(p.id);
  EXPECT_TRUE(who.empty()) << "a is hidden, quiet not read, b never talked";
}

// The release has to be the last write, after the service knows whom it must not read and who
// matters.
TEST_F(People, SaveSendsDontReadThenTiersThenTheRelease) {
  on("GET /dont-read/people", bookJSON({personJSON("h1"), personJSON("i1"), personJSON("h2"), personJSON("i2"),
                                        personJSON("h3"), personJSON("plain")},
                                       true));
  for (const char* route : {"POST /dont-read", "PUT /people/i1/tier", "PUT /people/i2/tier",
                            "POST /onboarding/history/release", "DELETE /dont-read/people/key-h1/avatar",
                            "DELETE /dont-read/people/key-h2/avatar", "DELETE /dont-read/people/key-h3/avatar"})
    on(route, "{}");
  reach(Step::people);
  // Marked in another order than listed, yet the writes follow the list: h1, h2, h3. h1 carries
  // both marks, and Don't read wins, so it gets no tier request.
  for (const char* h : {"h3", "h1", "h2"}) model->toggleDontRead(h);
  for (const char* i : {"i1", "i2", "h1"}) model->toggleImportant(i);
  settle();
  // With the permission decided, the notify step is skipped and the flow goes on to done.
  ask.status = true;
  clearSent();
  model->savePeople();
  // A second save and a mark made during the save are both ignored, so what is sent is what stood
  // at the first press.
  model->savePeople();
  model->toggleImportant("plain");
  settle();
  std::vector<std::string> writes;
  std::vector<std::string> labels;
  for (const auto& r : client.sent()) {
    // Reads, photo deletions and the stamping of the profile on done are left out, as they are not
    // part of the save.
    if (r.method == client::HTTPMethod::get || r.method == client::HTTPMethod::del || r.path == "/profile") continue;
    writes.push_back(std::string(client::rawValue(r.method)) + " " + r.path);
    if (r.path == "/dont-read") labels.push_back(std::string(r.body->begin(), r.body->end()));
  }
  EXPECT_EQ(writes, (std::vector<std::string>{"POST /dont-read", "POST /dont-read", "POST /dont-read",
                                              "PUT /people/i1/tier", "PUT /people/i2/tier",
                                              "POST /onboarding/history/release"}));
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0], R"({"handle":"h1","kind":"person","label":"Name h1"})");
  EXPECT_EQ(model->step.get(), Step::done) << "the permission is already decided";
  EXPECT_TRUE(model->notificationsOn.get());
  EXPECT_FALSE(model->important->count("plain"));
}

// The tier for i1 goes through and the one for i2 fails. The save then stops before the release,
// stays on people and clears saving, so that the user can try again.
TEST_F(People, AFailingPutSendsNoRelease) {
  on("GET /dont-read/people", bookJSON({personJSON("i1"), personJSON("i2")}, true));
  on("PUT /people/i1/tier", "{}");
  fail("PUT /people/i2/tier", VornClientError::http(500));
  on("POST /onboarding/history/release", "{}");
  reach(Step::people);
  model->toggleImportant("i1");
  model->toggleImportant("i2");
  model->savePeople();
  settle();
  EXPECT_EQ(count("POST /onboarding/history/release"), 0u);
  EXPECT_EQ(model->peopleError.get(), std::optional<std::string>("Couldn\u2019t save that. Try again."));
  EXPECT_FALSE(model->saving.get());
  EXPECT_EQ(model->mood(), design::ZuduviMood::concerned);
  EXPECT_EQ(model->step.get(), Step::people);
}

// A mark outlives the list it was made on. "gone" is sent with the name it had, and "was-quiet" is
// sent although the service now marks it itself; without the mark on record, the release would
// come too early for them.
TEST_F(People, APersonMarkedDontReadWhoLeftTheListIsStillSentBeforeTheRelease) {
  on("GET /dont-read/people", bookJSON({personJSON("a"), personJSON("gone"), personJSON("was-quiet")}, true));
  for (const char* route : {"POST /dont-read", "POST /onboarding/history/release"}) on(route, "{}");
  reach(Step::people);
  model->toggleDontRead("gone");
  model->toggleDontRead("was-quiet");
  // Both leave the list; the service now marks was-quiet not read itself.
  on("GET /dont-read/people", bookJSON({personJSON("a"), personJSON("was-quiet", true)}, true));
  advance(2.5);
  ASSERT_EQ(model->people().size(), 2u);
  clearSent();
  model->savePeople();
  settle();
  std::vector<std::string> bodies;
  std::vector<std::string> writes;
  for (const auto& r : client.sent()) {
    // Keeps the POST requests alone, which leaves out the reads and the photo deletions caused by
    // the marks.
    if (r.method != client::HTTPMethod::post) continue;
    writes.push_back(r.path);
    if (r.path == "/dont-read") bodies.push_back(std::string(r.body->begin(), r.body->end()));
  }
  EXPECT_EQ(writes, (std::vector<std::string>{"/dont-read", "/dont-read", "/onboarding/history/release"}));
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0], R"({"handle":"was-quiet","kind":"person","label":"Name was-quiet"})") << "listed first";
  EXPECT_EQ(bodies[1], R"({"handle":"gone","kind":"person","label":"Name gone"})") << "then the one who left";
  EXPECT_EQ(model->step.get(), Step::notify) << "undecided permission";
}

TEST_F(People, PathsAreEncodedAndRefusedSegmentsSendNothing) {
  const std::string badUTF8 = "\xff\xfe";
  on("GET /dont-read/people",
     bookJSON({personJSON("a/b?c"), personJSON("bad", false, 1, "")}, true));
  // A key the encoder refuses: patch the book directly (JSON cannot carry invalid UTF-8).
  reach(Step::people);
  auto entries = model->book.get();
  ASSERT_EQ(entries.size(), 2u);
  // Both fields are replaced, so neither the photo path nor the tier path of this person can be
  // built.
  entries[1].photoKey = badUTF8;
  entries[1].handle = badUTF8;
  model->book.set(entries);
  on("POST /dont-read", "{}");
  on("POST /onboarding/history/release", "{}");
  on("PUT /people/a%2Fb%3Fc/tier", "{}");
  model->toggleImportant("a/b?c");
  model->toggleImportant(badUTF8);
  // Marking and unmarking passes through the photo deletion, which must send nothing for a refused
  // key. The person ends up important and not hidden, so the save has to face the refused handle.
  model->toggleDontRead(badUTF8);
  model->toggleDontRead(badUTF8);  // unmark again: it keeps its Important mark
  settle();
  for (const auto& r : client.sent()) EXPECT_NE(r.method, client::HTTPMethod::del) << r.path;
  ask.status = false;
  model->savePeople();
  settle();
  // The slash and the question mark in the handle must be escaped as %2F and %3F; unescaped, they
  // would split the path and begin a query.
  EXPECT_EQ(count("PUT /people/a%2Fb%3Fc/tier"), 1u);
  EXPECT_EQ(count("POST /onboarding/history/release"), 1u) << "the refused handle is skipped";
  EXPECT_EQ(model->step.get(), Step::done);
  EXPECT_FALSE(model->notificationsOn.get());
}

// Without an order nothing is listed. With a, b, c and the items c, a, d, a the result is a, c, d:
// b has no item and is skipped, the second a is dropped, and d, unknown to the order, goes to the
// end.
TEST(PeopleOrderTest, Apply) {
  std::vector<std::string> items = {"c", "a", "d", "a"};
  auto id = [](const std::string& s) { return s; };
  EXPECT_TRUE(PeopleOrder::apply(std::nullopt, items, id).empty());
  PeopleOrder order{{"a", "b", "c"}, false};
  EXPECT_EQ(PeopleOrder::apply(order, items, id), (std::vector<std::string>{"a", "c", "d"}));
}

// ---------------------------------------------------------------------------------------------
// Notify.

struct Notify : OnboardingFixture {};

// While the question is open, neither a second press nor a skip has an effect. The answer after 1
// s decides alone.
TEST_F(Notify, ADoublePressAsksOnce) {
  reach(Step::notify);
  ask.answerAfter = 1;
  model->allowNotifications();
  model->allowNotifications();
  model->skipNotifications();
  settle();
  EXPECT_EQ(ask.requests, 1);
  EXPECT_TRUE(model->askingNotifications.get());
  advance(1);
  EXPECT_EQ(model->step.get(), Step::done);
  EXPECT_TRUE(model->notificationsOn.get());
}

// The step waits 20 s for the answer and then goes on to done, taking notifications as on for the
// time being. The refusal at 25 s corrects the setting but does not change the step.
TEST_F(Notify, TheTwentySecondWaitThenALateAnswer) {
  reach(Step::notify);
  ask.answerAfter = 25;
  ask.answer = false;
  model->allowNotifications();
  advance(20);
  EXPECT_EQ(model->step.get(), Step::done);
  EXPECT_TRUE(model->notificationsOn.get());
  advance(5);
  EXPECT_FALSE(model->notificationsOn.get()) << "the late answer still counts";
  EXPECT_EQ(model->step.get(), Step::done);
}

TEST_F(Notify, AnErrorIsARefusalAndNotNowSkips) {
  reach(Step::notify);
  ask.fails = true;
  model->allowNotifications();
  settle();
  EXPECT_EQ(model->step.get(), Step::done);
  EXPECT_FALSE(model->notificationsOn.get());

  // The first model has already reached done, so the skip needs a new one.
  model = makeModel(design::Calendar("UTC"));
  reach(Step::notify);
  model->skipNotifications();
  EXPECT_EQ(model->step.get(), Step::done);
  EXPECT_FALSE(model->notificationsOn.get());
}

// With a null seam the status is unknown and a request counts as refused, so callers get an answer
// in place of a wait.
TEST(NotificationAskTest, LiveOverTheSeam) {
  ManualExecutor executor;
  auto undecided = NotificationAsk::live(nullptr);
  auto s = spawn(executor, undecided.status());
  auto r = spawn(executor, undecided.request());
  executor.runUntilIdle();
  EXPECT_EQ(s.result(), std::nullopt);
  EXPECT_FALSE(r.result());
}

// ---------------------------------------------------------------------------------------------
// Done.

struct Done : OnboardingFixture {
  // The base set-up has to come first, since on needs the scripted client ready. Tests start with
  // messages still arriving.
  void SetUp() override {
    OnboardingFixture::SetUp();
    on("GET /onboarding/progress", progressJSON("receiving", 3, 0, 0));
  }
  static std::string progressJSON(const std::string& phase, std::int64_t messages, std::int64_t read,
                                  std::int64_t total, bool capped = false) {
    // needs_you is fixed at 6 and waiting_on_others at 3, the numbers that the readiness summary
    // shows below.
    return R"({"capped":)" + std::string(capped ? "true" : "false") + R"(,"chats_read":)" + std::to_string(read) +
           R"(,"chats_total":)" + std::to_string(total) + R"(,"fresh_start":false,"messages":)" +
           std::to_string(messages) + R"(,"needs_you":6,"phase":")" + phase + R"(","waiting_on_others":3})";
  }
};

// Reaching done stores the onboarded mark and reports set-up, but completion waits for openVorn. A
// second openVorn changes nothing.
TEST_F(Done, StampsOnceAndTellsSetUp) {
  on("PUT /profile", "{}");
  reach(Step::done);
  EXPECT_TRUE(model->stamped.get());
  EXPECT_EQ(setUps, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(count("PUT /profile"), 1u);
  for (const auto& r : client.sent()) {
    if (r.path == "/profile" && r.method == client::HTTPMethod::put) {
      EXPECT_EQ(std::string(r.body->begin(), r.body->end()), R"({"onboarded":true})");
    }
  }
  model->openVorn();
  EXPECT_EQ(completes, 1);
  model->openVorn();
  EXPECT_EQ(completes, 1);
}

// An unreachable service is tried again without an error being shown: the stamp succeeds by the
// tenth second, well within the 45 s allowed.
TEST_F(Done, UnreachableForTenSecondsThenSuccessWithoutStampFailed) {
  fail("PUT /profile", VornClientError::unreachable());
  reach(Step::done);
  advance(9);
  EXPECT_FALSE(model->stamped.get());
  on("PUT /profile", "{}");
  advance(1);
  EXPECT_TRUE(model->stamped.get());
  EXPECT_FALSE(model->stampFailed.get());
}

// After 45 s without success the failure is shown, but the attempts go on. The next one comes 4 s
// later: the count stands still for 3.9 s, and the last tenth brings the PUT that succeeds.
TEST_F(Done, FortyFiveSecondsThenStampFailedAndARetry) {
  fail("PUT /profile", VornClientError::unreachable());
  reach(Step::done);
  advance(44);
  EXPECT_FALSE(model->stampFailed.get());
  advance(1);
  EXPECT_TRUE(model->stampFailed.get());
  EXPECT_EQ(model->mood(), design::ZuduviMood::concerned);
  auto puts = count("PUT /profile");
  advance(3.9);
  EXPECT_EQ(count("PUT /profile"), puts);
  on("PUT /profile", "{}");
  advance(0.1);
  EXPECT_TRUE(model->stamped.get());
  EXPECT_FALSE(model->stampFailed.get());
}

// A write may have taken effect even though its answer was an error. The model therefore reads the
// profile, and if it says onboarded, the stamp counts as done.
TEST_F(Done, APut500WithTheProfileOnboardedCounts) {
  fail("PUT /profile", VornClientError::http(500));
  reach(Step::done);
  on("GET /profile", testing::profileJSON(true));
  advance(4);
  EXPECT_TRUE(model->stamped.get());
  EXPECT_EQ(completes, 0) << "the model's own save does not end the onboarding";
}

// The attempt takes 3 s and openVorn comes in the middle of it. The press is remembered and joins
// the running attempt, so there is one PUT, and its success completes the onboarding without the
// set-up report.
TEST_F(Done, OpenVornDuringAnAttemptCompletesOnSuccess) {
  on("PUT /profile", "{}", 3);
  reach(Step::done);
  model->openVorn();
  EXPECT_TRUE(model->openingVorn.get());
  settle();
  advance(3);
  EXPECT_EQ(count("PUT /profile"), 1u) << "no second stamping task";
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(setUps, 0);
  EXPECT_TRUE(model->completed.get());
}

TEST_F(Done, ProgressReadinessAndTheShortcut) {
  on("PUT /profile", "{}");
  reach(Step::done);
  EXPECT_EQ(model->readiness().count, std::optional<std::string>("3 messages so far"));
  // Returns true in both phases, so the result does not tell whether Vorn opened; completes does.
  // The shortcut completes once progress says ready.
  EXPECT_TRUE(model->shortcutPressed());
  EXPECT_EQ(completes, 0);
  on("GET /onboarding/progress", progressJSON("ready", 3, 0, 0));
  advance(2);
  EXPECT_EQ(model->readiness().summary, "6 things need you, 3 are waiting on others.");
  auto reads = count("GET /onboarding/progress");
  // Until it is ready, progress is read again within 2 s. Afterwards 59 s pass without a read.
  advance(59);
  EXPECT_EQ(count("GET /onboarding/progress"), reads) << "once a minute when ready";
  EXPECT_TRUE(model->shortcutPressed());
  EXPECT_EQ(completes, 1);
}

TEST_F(Done, PreparedFraction) {
  struct Row {
    std::optional<std::string> json;
    double fraction;
  };
  // No progress gives 0.02, and an unknown phase or a total of 0 gives 0.06, which also avoids a
  // division by zero. 50 of 200 chats is a quarter but shows as 0.325, so the value is not the
  // bare quotient. 250 of 200 is held at 1.0, and a capped answer is full in the receiving phase
  // too.
  const Row rows[] = {
      {std::nullopt, 0.02},
      {progressJSON("reading", 0, 50, 200), 0.325},
      {progressJSON("reading", 0, 250, 200), 1.0},
      {progressJSON("reading", 0, 0, 0), 0.06},
      {progressJSON("receiving", 0, 0, 0, true), 1.0},
      {progressJSON("ready", 0, 0, 0), 1.0},
      {progressJSON("whatever", 0, 0, 0), 0.06},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.json.value_or("none"));
    if (row.json) {
      model->progress.set(VornJSON::decode<api::ReadinessProgress>(*row.json));
    } else {
      model->progress.set(std::nullopt);
    }
    EXPECT_DOUBLE_EQ(model->preparedFraction(), row.fraction);
  }
  // With a total of 0 the readiness reports a fraction of 0 and no count or minutes, unlike
  // preparedFraction, which gives 0.06 for the same progress.
  model->progress.set(VornJSON::decode<api::ReadinessProgress>(progressJSON("reading", 0, 0, 0)));
  auto r = model->readiness();
  EXPECT_EQ(r.kind, OnboardingReadiness::Kind::reading);
  EXPECT_EQ(r.fraction, 0);
  EXPECT_EQ(r.count, std::nullopt);
  EXPECT_EQ(r.minutes, std::nullopt);
}

TEST(ReadinessWordsTest, OpenSummaryAndTimeLeft) {
  using namespace state::ReadinessWords;
  struct Row {
    std::int64_t n, w;
    std::string text;
  };
  // Negative counts read as zero, a count of one is written as a word, and larger numbers get a
  // comma at the thousands. The part about others is left out when nothing is waiting.
  const Row rows[] = {
      {0, 0, "Nothing needs you right now."},
      {-2, -1, "Nothing needs you right now."},
      {0, 1, "Nothing needs you right now; one thing is waiting on others."},
      {0, 2, "Nothing needs you right now; 2 things are waiting on others."},
      {1, 0, "One thing needs you."},
      {1, 1, "One thing needs you, one is waiting on others."},
      {1, 5, "One thing needs you, 5 are waiting on others."},
      {1200, 0, "1,200 things need you."},
      {2, 1, "2 things need you, one is waiting on others."},
      {6, 3, "6 things need you, 3 are waiting on others."},
  };
  for (const auto& row : rows) EXPECT_EQ(openSummary(row.n, row.w), row.text) << row.n << " " << row.w;
  // An unknown time gives no text at all, which differs from 0, a known time of less than a
  // minute.
  EXPECT_EQ(timeLeft(std::nullopt), std::nullopt);
  EXPECT_EQ(timeLeft(0), std::optional<std::string>("Less than a minute left"));
  EXPECT_EQ(timeLeft(1), std::optional<std::string>("About a minute left"));
  EXPECT_EQ(timeLeft(2000), std::optional<std::string>("About 2,000 minutes left"));
}

}  // namespace
}  // namespace vorn::surfaces
