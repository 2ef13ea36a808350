/*
 * Checks how the status line is chosen and how the store gathers the facts behind it. The
 * StatusLine tests pass facts, consent records or event payloads straight to static functions. The
 * StatusStoreTest cases drive a live store through scripted replies, events and noted errors, then
 * read its observable fields and the resulting line. Work that the store starts by itself finishes
 * only when the executor runs, and its timers move only with the manual clock. That lets a test
 * look at the state between an event and the fetch it causes.
 */
#include "state/status/status_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "api/json_value.h"
#include "api/record.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;
using client::VornClientError;
using client::VornEvent;
using client::VornTopic;

// Both Google flags default to false, so a row that leaves them out tests the status and the
// authenticated flag alone.
api::ObservabilityConsent consentOf(bool authenticated, std::string status, bool requiresGoogle = false,
                                    bool confirmGoogle = false) {
  api::ObservabilityConsent c;
  c.authenticated = authenticated;
  c.status = std::move(status);
  c.requiresGoogleSignIn = requiresGoogle;
  c.confirmGoogleRequired = confirmGoogle;
  return c;
}

api::JSONValue json(std::string_view text) { return api::decode<api::JSONValue>(text); }

// Returns the same text for every instant, so expected sentences depend on neither the locale nor
// the time zone of the machine.
const StatusStore::ShortTime fixedTime = [](Instant) { return std::string("3:30 PM"); };

TEST(StatusLine, TheFirstRuleThatHoldsWins) {
  const Instant now = ManualClock::defaultWallStart();
  // Baseline for most rows: the service has answered once, so the startup rule no longer hides a
  // failure. Rows about startup set the flag back to false.
  StatusFacts answered;
  answered.everAnswered = true;
  // Changes a copy of the baseline, so no row can affect another.
  auto with = [&](auto change) {
    StatusFacts f = answered;
    change(f);
    return f;
  };
  struct Row {
    StatusFacts facts;
    std::optional<StatusKind> kind;
    std::string text;
    std::optional<StatusFix> fix;
  };
  // Several rows set two facts at once to fix which one wins. A refused service beats one that is
  // down, service trouble beats the Google prompts, those beat WhatsApp, then come the calendar,
  // the reading pause and last the readiness sentence. A confirm flag does not override being
  // signed out. The WhatsApp state is matched by exact spelling: "notLinked" counts as
  // disconnected, but "Logged_Out" does not, so that row falls through to the calendar. A pause
  // must end strictly later than now; one ending exactly now gives no line.
  const Row rows[] = {
      {StatusFacts{}, std::nullopt, "", std::nullopt},
      {with([](auto& f) { f.everAnswered = false; f.serviceDown = true; }), StatusKind::gettingReady,
       "Vorn is starting up. After an update this can take a minute or two.", std::nullopt},
      {with([](auto& f) { f.everAnswered = false; f.startupOver = true; f.serviceDown = true; }),
       StatusKind::serviceDown, "Vorn's service isn't answering.", StatusFix::restartService},
      {with([](auto& f) { f.serviceDown = true; f.serviceRefused = true; }), StatusKind::serviceRefused,
       "Vorn can't reach its service.", StatusFix::restartService},
      {with([](auto& f) { f.serviceDown = true; f.consent = consentOf(true, "active", false, true); }),
       StatusKind::serviceDown, "Vorn's service isn't answering.", StatusFix::restartService},
      {with([](auto& f) { f.consent = consentOf(true, "active", false, true); f.whatsappState = "logged_out"; }),
       StatusKind::confirmGoogle, "Confirm your Google account.", StatusFix::confirmGoogle},
      {with([](auto& f) { f.consent = consentOf(false, "pending", false, true); }), StatusKind::signedOut,
       "Vorn is signed out.", StatusFix::signIn},
      {with([](auto& f) { f.consent = consentOf(true, "active"); f.whatsappState = "not_linked"; }),
       StatusKind::whatsapp, "WhatsApp is disconnected.", StatusFix::relinkWhatsApp},
      {with([](auto& f) { f.whatsappState = "notLinked"; f.calendarNeedsReconnect = true; }), StatusKind::whatsapp,
       "WhatsApp is disconnected.", StatusFix::relinkWhatsApp},
      {with([](auto& f) { f.whatsappState = "Logged_Out"; f.calendarNeedsReconnect = true; }), StatusKind::calendar,
       "Google Calendar is disconnected.", StatusFix::reconnectCalendar},
      {with([&](auto& f) { f.readingPausedUntil = now + 1h; f.readinessLine = "Reading."; }),
       StatusKind::readingPaused, "Reading is paused until 3:30 PM; today\u2019s limit is reached.", std::nullopt},
      {with([&](auto& f) { f.readingPausedUntil = now - 1s; f.readinessLine = "Reading."; }),
       StatusKind::gettingReady, "Reading.", std::nullopt},
      {with([&](auto& f) { f.readingPausedUntil = now; }), std::nullopt, "", std::nullopt},
  };
  int index = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(index++);
    auto line = StatusStore::lineFor(row.facts, now, fixedTime);
    // Fatal on purpose: if one side had a line and the other had none, the dereferences below
    // would read an empty optional.
    ASSERT_EQ(line.has_value(), row.kind.has_value());
    if (!line) continue;
    EXPECT_EQ(line->kind, *row.kind);
    EXPECT_EQ(line->text, row.text);
    EXPECT_EQ(line->fix, row.fix);
    // A label is present exactly when a fix is, and it is the shared label for that fix.
    EXPECT_EQ(line->fixLabel, row.fix ? std::optional(StatusStore::fixLabel(*row.fix)) : std::nullopt);
  }
  EXPECT_EQ(StatusStore::fixLabel(StatusFix::restartService), "Restart");
  EXPECT_EQ(StatusStore::fixLabel(StatusFix::relinkWhatsApp), "Re-link");
  EXPECT_EQ(StatusStore::fixLabel(StatusFix::reconnectCalendar), "Reconnect");
  EXPECT_EQ(StatusStore::fixLabel(StatusFix::signIn), "Sign in with Google");
  EXPECT_EQ(StatusStore::fixLabel(StatusFix::confirmGoogle), "Continue");
}

TEST(StatusLine, SignedOutRule) {
  struct Row {
    api::ObservabilityConsent consent;
    bool signedOut;
  };
  // A required Google sign-in means signed out whatever the rest says, even during activation. Two
  // statuses, "pending_google" and "sign_in_required", have the same effect on an authenticated
  // account. Otherwise the authenticated flag decides, except that "activation_pending" without it
  // is not treated as signed out.
  const Row rows[] = {
      {consentOf(false, "activation_pending"), false}, {consentOf(false, "pending"), true},
      {consentOf(false, "active"), true},              {consentOf(true, "active"), false},
      {consentOf(true, "active", true), true},         {consentOf(true, "pending_google"), true},
      {consentOf(true, "sign_in_required"), true},     {consentOf(false, "activation_pending", true), true},
  };
  for (const auto& row : rows) EXPECT_EQ(StatusStore::isSignedOut(row.consent), row.signedOut) << row.consent.status;
}

TEST(StatusLine, ThinkingWords) {
  struct Row {
    std::string json;
    std::string text;
  };
  // Only a JSON boolean true selects the history text; the string "true" falls through to the
  // group name. An empty group falls through to the chat, and a chat that is not a string is
  // ignored. A payload that is an array or a bare string gets the general sentence instead of an
  // error.
  const Row rows[] = {
      {R"({"history":true,"group":"Family"})", "Learning from your past chats"},
      {R"({"history":"true","group":"Family"})", "Reading a new message in Family"},
      {R"({"group":"","chat":"Ana"})", "Reading a new message from Ana"},
      {R"({"chat":5})", "Reading a new message"},
      {R"(["group"])", "Reading a new message"},
      {R"("text")", "Reading a new message"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(StatusStore::thinkingText(json(row.json)), row.text) << row.json;
  }
}

TEST(StatusLine, PausedTextInAFixedLocaleAndZone) {
  auto shortTime = icuShortTime("en_US", "Europe/Berlin");
  // 09:00 UTC is 10:00 in Berlin in January.
  std::string text = StatusStore::pausedText(ManualClock::defaultWallStart(), shortTime);
  // ICU releases differ in the space they put before AM, a plain one or the narrow no-break
  // U+202F, so both spellings are accepted.
  EXPECT_TRUE(text == "Reading is paused until 10:00 AM; today\u2019s limit is reached." ||
              text == "Reading is paused until 10:00\u202fAM; today\u2019s limit is reached.")
      << text;
  EXPECT_EQ(icuShortTime("de_DE", "UTC")(ManualClock::defaultWallStart()), "09:00");
}

struct StatusStoreTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  ReadinessStore readiness{client, clock, executor, 4.0};
  // Holds a pointer to readiness, so it must stay declared after it: reverse destruction then ends
  // this store while the pointer is still valid.
  StatusStore store{client, clock, executor, &readiness, 30.0, fixedTime};

  void answerAll() {
    client.on("GET /whatsapp/status", R"({"state":"connected"})");
    client.on("GET /connect/gcal/attention", R"({"reconnect":true})");
    // The pause end is in milliseconds and lies one hour after the manual clock's start, as
    // RefreshAppliesBothFetches checks. While the clock has not passed it, the pause is a true
    // fact that the calendar problem outranks.
    client.on("GET /observability/summary", summary("active", true, 1767607200000));
  }
  static std::string summary(std::string status, bool authenticated, std::optional<std::int64_t> pausedUntil = {}) {
    api::ObservabilitySummaryResponse response;
    response.consent = consentOf(authenticated, std::move(status));
    response.readingPausedUntil = pausedUntil;
    return api::encode(response);
  }
  int sent(std::string_view path) const {
    int n = 0;
    for (const auto& r : client.sent()) n += r.path == path;
    return n;
  }
  void run(Task<void> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    // A fatal assertion leaves only this helper, not the calling test, but it does keep result()
    // from being asked of an unfinished task.
    ASSERT_TRUE(handle.isDone());
    handle.result();
  }
};

TEST_F(StatusStoreTest, AFreshStoreHasNoLine) { EXPECT_EQ(store.line(), std::nullopt); }

TEST_F(StatusStoreTest, RefreshAppliesBothFetches) {
  answerAll();
  run(store.refresh());
  EXPECT_EQ(store.whatsappState.get(), "connected");
  EXPECT_TRUE(store.calendarNeedsReconnect.get());
  ASSERT_TRUE(store.consent.get());
  EXPECT_EQ(store.consent.get()->status, "active");
  EXPECT_EQ(store.readingPausedUntil.get(), ManualClock::defaultWallStart() + 1h);
  EXPECT_TRUE(store.everAnswered().get());
  ASSERT_TRUE(store.line());
  EXPECT_EQ(store.line()->kind, StatusKind::calendar);  // before the pause
}

TEST_F(StatusStoreTest, StartupGraceHidesFailuresFor180Seconds) {
  // The first failure starts the 180 s grace period, during which the line shows startup and
  // offers no fix.
  store.note(VornClientError::unreachable());
  ASSERT_TRUE(store.line());
  EXPECT_EQ(store.line()->kind, StatusKind::gettingReady);
  EXPECT_EQ(store.line()->fix, std::nullopt);
  clock.advance(179s);
  executor.runUntilIdle();
  EXPECT_EQ(store.line()->kind, StatusKind::gettingReady);
  // At 179 s this second failure would push the end to 359 s if it started the period again. The
  // next single second shows that it does not.
  store.note(VornClientError::unreachable());  // armed once: no new 180 s
  clock.advance(1s);
  executor.runUntilIdle();
  EXPECT_TRUE(store.startupOver().get());
  EXPECT_EQ(store.line()->text, "Vorn's service isn't answering.");
  EXPECT_EQ(store.line()->fix, StatusFix::restartService);
}

TEST_F(StatusStoreTest, ASuccessClearsBothFlagsAndCancelsTheGrace) {
  store.note(VornClientError::unauthorized());
  store.note(VornClientError::timedOut());
  store.note(VornClientError::http(500));
  EXPECT_TRUE(store.serviceRefused().get());
  EXPECT_TRUE(store.serviceDown().get());
  store.noteSuccess();
  EXPECT_FALSE(store.serviceRefused().get());
  EXPECT_FALSE(store.serviceDown().get());
  EXPECT_EQ(store.line(), std::nullopt);
  // Well past the 180 s counted from the first failure, so a timer that had survived the success
  // would have set startupOver by now.
  clock.advance(200s);
  executor.runUntilIdle();
  EXPECT_FALSE(store.startupOver().get());
  store.note(VornClientError::unreachable());
  // Shown at once although startupOver is false, because the earlier success already counts as an
  // answer.
  EXPECT_EQ(store.line()->kind, StatusKind::serviceDown);
  store.note(VornClientError::unauthorized());
  EXPECT_EQ(store.line()->kind, StatusKind::serviceRefused);
}

TEST_F(StatusStoreTest, AStreamRefusalArmsNoTimer) {
  store.noteStreamRefused();
  clock.advance(600s);
  // Ten minutes pass and the line still shows startup, where a noted request failure would have
  // ended the grace after three.
  executor.runUntilIdle();
  EXPECT_EQ(store.line()->kind, StatusKind::gettingReady);
  store.noteSuccess();
  EXPECT_EQ(store.line(), std::nullopt);
}

TEST_F(StatusStoreTest, ThinkingClearsThirtySecondsAfterTheLastActivity) {
  VornEvent reviewing{VornTopic(VornTopic::Case::assistant), "reviewing", json(R"({"chat":"Ana"})")};
  store.handle(reviewing);
  ASSERT_TRUE(store.thinking.get());
  EXPECT_EQ(store.thinking.get()->text, "Reading a new message from Ana");
  EXPECT_EQ(store.thinking.get()->since, ManualClock::defaultWallStart());
  clock.advance(20s);
  executor.runUntilIdle();
  // Repeating the event at 20 s moves the expiry from 30 s to 50 s. The checks that follow fall at
  // 49 s and 50 s.
  store.handle(reviewing);
  clock.advance(29s);
  executor.runUntilIdle();
  EXPECT_TRUE(store.thinking.get());
  clock.advance(1s);
  executor.runUntilIdle();
  EXPECT_FALSE(store.thinking.get());

  VornEvent other{VornTopic(VornTopic::Case::thinking), "started", api::JSONValue()};
  store.handle(other);
  EXPECT_EQ(store.thinking.get()->text, "Reading a new message");
  // A change on the loop topic clears the text at once, without waiting for the timer.
  store.handle(VornEvent{VornTopic(VornTopic::Case::loop), "changed", api::JSONValue()});
  EXPECT_FALSE(store.thinking.get());
  store.handle(VornEvent{VornTopic(VornTopic::Case::assistant), "other", api::JSONValue()});
  EXPECT_FALSE(store.thinking.get());
}

TEST_F(StatusStoreTest, WhatsAppEventsSetTheStateAndFetch) {
  client.on("GET /whatsapp/status", R"({"state":"logged_out"})");
  store.handle(VornEvent{VornTopic(VornTopic::Case::whatsapp), "state", json(R"({"state":"linking"})")});
  // The event's own state is applied at once, before the fetch has run. The fetched answer then
  // replaces it.
  EXPECT_EQ(store.whatsappState.get(), "linking");
  executor.runUntilIdle();
  EXPECT_EQ(store.whatsappState.get(), "logged_out");
  EXPECT_EQ(store.line()->kind, StatusKind::whatsapp);
  store.handle(VornEvent{VornTopic(VornTopic::Case::whatsapp), "state", json(R"({"state":3})")});
  // Checked before the executor runs again, so this shows that a state that is not a string is
  // ignored, not that a new fetch restored the value.
  EXPECT_EQ(store.whatsappState.get(), "logged_out");
}

TEST_F(StatusStoreTest, PanelShownThenHiddenFetchesOnce) {
  answerAll();
  store.panelVisibilityChanged(true);
  EXPECT_TRUE(store.polling());
  executor.runUntilIdle();
  store.panelVisibilityChanged(false);
  // Three poll intervals pass while the panel is hidden, and none of them sends a request.
  clock.advance(90s);
  executor.runUntilIdle();
  EXPECT_EQ(sent("/connect/gcal/attention"), 1);
  store.panelVisibilityChanged(true);
  executor.runUntilIdle();
  clock.advance(30s);
  executor.runUntilIdle();
  clock.advance(30s);
  executor.runUntilIdle();
  // One request from the first showing, one from the second, and one for each of the two 30 s
  // ticks.
  EXPECT_EQ(sent("/connect/gcal/attention"), 4);
  // The panel's poll leaves out the WhatsApp status, which refresh() does read.
  EXPECT_EQ(sent("/whatsapp/status"), 0);
}

TEST_F(StatusStoreTest, AFailedAttentionStillReadsTheSummary) {
  client.on("GET /observability/summary", summary("pending", false));
  store.resync();
  executor.runUntilIdle();
  EXPECT_FALSE(store.calendarNeedsReconnect.get());
  ASSERT_TRUE(store.consent.get());
  // 404 of the attention changes no flag; the summary says signed out.
  EXPECT_EQ(store.line()->kind, StatusKind::signedOut);
  client.on("GET /connect/gcal/attention", R"({"reconnect":true})");
  // The reverse case: the attention request succeeds while the summary cannot be decoded. The flag
  // is updated and the earlier consent stays as it was.
  client.on("GET /observability/summary", "not json");
  store.resync();
  executor.runUntilIdle();
  EXPECT_TRUE(store.calendarNeedsReconnect.get());
  EXPECT_EQ(store.consent.get()->status, "pending");
}

TEST_F(StatusStoreTest, EqualAssignmentsNotifyNobody) {
  answerAll();
  int notified = 0;
  auto a = store.consent.observe([&](const auto&) { ++notified; });
  auto b = store.everAnswered().observe([&](const auto&) { ++notified; });
  run(store.refresh());
  run(store.refresh());
  // One change of consent and one of everAnswered, both from the first refresh. The second brings
  // equal values.
  EXPECT_EQ(notified, 2);
}

}  // namespace
}  // namespace vorn::state
