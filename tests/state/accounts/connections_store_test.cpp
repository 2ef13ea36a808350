/*
 * Checks how the connections store turns health reports, link progress and sign-in phases into the
 * one line and optional action shown for a service, and how it loads and reconnects. The row tests
 * call static functions with plain values, so they need no client or clock, and their tables pair
 * conflicting inputs to pin down which one wins. The store tests run a real store on a manual
 * executor, a manual clock and scripted replies, so nothing moves until a test drains the executor
 * or advances the time.
 */
#include "state/accounts/connections_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;
using client::VornClientError;
using Tone = ConnectionRow::Tone;
using Fix = ConnectionFix;
using Link = WhatsAppLinkState;
using LK = WhatsAppLinkState::Kind;

// The defaults describe a connector that can sign in again and has no ledger. The ledger stays
// unset unless asked for, and that difference alone turns "Not linked yet" into "Not connected to
// your phone" for the same disconnected status.
api::ConnectorHealth health(std::string id, std::string status, std::string detail = "", bool ledger = false,
                            bool canReauth = true) {
  api::ConnectorHealth c;
  c.id = std::move(id);
  c.status = std::move(status);
  c.detail = std::move(detail);
  if (ledger) c.ledger = "ledger";
  c.canReauth = canReauth;
  return c;
}

TEST(ConnectionRows, MainWhatsAppRow) {
  struct Row {
    std::optional<api::ConnectorHealth> connector;
    Link link;
    bool reconnecting, checking;
    std::string text;
    Tone tone;
    std::optional<Fix> action;
  };
  // Idle means that no linking is under way, so the rows using it are decided by the two flags and
  // the health report alone.
  const auto idle = Link::of(LK::idle);
  // Link progress comes first: a code on show with reconnecting set still reads "Linking with your
  // phone", and a finished link beats both flags. Reconnecting comes next and hides the qr status.
  // An expired link does not count as progress, so a healthy report beside it still reads as
  // linked.
  const Row rows[] = {
      {health("whatsapp", "logged_out"), Link::showing("Q"), true, false, "Linking with your phone", Tone::working, {}},
      {health("whatsapp", "logged_out"), Link::of(LK::preparing), false, false, "Linking with your phone", Tone::working, {}},
      {std::nullopt, Link::of(LK::linked), true, true, "Linked to your phone", Tone::quiet, {}},
      {health("whatsapp", "qr"), idle, true, false, "Reconnecting", Tone::working, {}},
      {std::nullopt, idle, false, true, "Checking", Tone::checking, {}},
      {std::nullopt, Link::failed("x"), false, false, "Couldn't check WhatsApp just now", Tone::attention, {}},
      {health("whatsapp", "healthy"), Link::of(LK::expired), false, false, "Linked to your phone", Tone::quiet, {}},
      {health("whatsapp", "connecting"), idle, false, false, "Reconnecting to your phone", Tone::working, Fix::reconnect()},
      {health("whatsapp", "qr"), idle, false, false, "Not linked yet", Tone::attention, Fix::relink("Link")},
      {health("whatsapp", "disconnected"), idle, false, false, "Not linked yet", Tone::attention, Fix::relink("Link")},
      {health("whatsapp", "disconnected", "", true), idle, false, false, "Not connected to your phone", Tone::attention,
       Fix::relink("Re-link")},
      {health("whatsapp", "logged_out"), idle, false, false, "Your phone logged Vorn out", Tone::attention,
       Fix::relink("Re-link")},
      {health("whatsapp", "down", "Transport UNREACHABLE"), idle, false, false,
       "Vorn's WhatsApp service isn't answering", Tone::attention, Fix::restartService()},
      {health("whatsapp", "down", "crashed"), idle, false, false, "WhatsApp isn't working right now", Tone::attention,
       Fix::relink("Re-link")},
      {health("whatsapp", "Healthy"), idle, false, false, "WhatsApp isn't working right now", Tone::attention,
       Fix::relink("Re-link")},
  };
  // All rows share one expectation, so the zero-based index in the trace tells which one failed; 3
  // is the qr status hidden by reconnecting.
  int index = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(index++);
    // The status is matched exactly, so "Healthy" ends in the general failure row. The detail is
    // matched more loosely: "Transport UNREACHABLE" is recognised in capitals and offers a service
    // restart, where "crashed" offers a new link.
    EXPECT_EQ(ConnectionsStore::whatsAppRow(row.connector, row.link, row.reconnecting, row.checking),
              (ConnectionRow{ConnectionRow::Service::whatsApp, row.text, row.tone, row.action}));
  }
}

TEST(ConnectionRows, FurtherNumberRow) {
  // For a further number linkedAt plays the part that the ledger has for the main one: unset means
  // that the number was never linked.
  auto account = [](std::string status, bool linkedBefore) {
    api::WhatsAppAccount a;
    a.id = "w2";
    a.status = std::move(status);
    if (linkedBefore) a.linkedAt = 1;
    return a;
  };
  struct Row {
    api::WhatsAppAccount account;
    std::optional<Link> link;
    std::string text;
    Tone tone;
    std::optional<Fix> action;
  };
  // A link in progress or just finished wins over the reported status, but a failed one leaves an
  // open account reading as linked. With a pending status linkedAt chooses between "Link" and
  // "Re-link", whereas logged_out offers "Re-link" even without it. Unlike the main number, a
  // connecting one offers no action.
  const Row rows[] = {
      {account("logged_out", true), Link::of(LK::linking), "Linking with your phone", Tone::working, {}},
      {account("logged_out", true), Link::of(LK::linked), "Linked to your phone", Tone::quiet, {}},
      {account("open", false), Link::failed("x"), "Linked to your phone", Tone::quiet, {}},
      {account("healthy", false), std::nullopt, "Linked to your phone", Tone::quiet, {}},
      {account("connecting", true), std::nullopt, "Reconnecting to your phone", Tone::working, {}},
      {account("logged_out", false), std::nullopt, "Your phone logged Vorn out", Tone::attention, Fix::relink("Re-link")},
      {account("pending", false), Link::of(LK::idle), "Not linked yet", Tone::attention, Fix::relink("Link")},
      {account("pending", true), Link::of(LK::expired), "Not connected to your phone", Tone::attention,
       Fix::relink("Re-link")},
  };
  int index = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(index++);
    EXPECT_EQ(ConnectionsStore::numberRow(row.account, row.link),
              (ConnectionRow{ConnectionRow::Service::whatsApp, row.text, row.tone, row.action}));
  }
}

TEST(ConnectionRows, CalendarRow) {
  using P = OAuthPhase;
  using Svc = OAuthService;
  struct Row {
    std::optional<api::ConnectorHealth> connector;
    OAuthPhase oauth;
    bool checking;
    std::string text;
    Tone tone;
    std::optional<Fix> action;
  };
  // A sign-in phase counts only when it belongs to gcal: waiting for google leaves a healthy
  // calendar "Connected", while waiting for gcal replaces that with "Finish in your browser".
  // Confirming also beats the checking flag; already does not, so that row falls through to
  // "Checking". A failed phase shows its own message, and has no action when the connector cannot
  // sign in again.
  const Row rows[] = {
      {health("gcal", "healthy"), P::waiting(Svc::gcal), false, "Finish in your browser", Tone::working, {}},
      {std::nullopt, P::confirming(Svc::gcal), true, "Checking the connection", Tone::working, {}},
      {health("gcal", "disconnected"), P::connected(Svc::gcal), false, "Connected", Tone::quiet, {}},
      {health("gcal", "disconnected", "", true, false), P::failed(Svc::gcal, "Sign-in failed."), false,
       "Sign-in failed.", Tone::attention, {}},
      {std::nullopt, P::failed(Svc::gcal, "Sign-in failed."), false, "Sign-in failed.", Tone::attention,
       Fix::google("Connect")},
      {health("gcal", "healthy"), P::waiting(Svc::google), false, "Connected", Tone::quiet, {}},
      {std::nullopt, P::already(Svc::gcal, std::nullopt), true, "Checking", Tone::checking, {}},
      {std::nullopt, P::idle(), false, "Couldn't check your calendar just now", Tone::attention, {}},
      {health("gcal", "unknown"), P::idle(), false, "Couldn't check just now. Your connection is unchanged.",
       Tone::quiet, {}},
      {health("gcal", "disconnected", "", true), P::idle(), false,
       "Disconnected. Vorn can't check times or book meetings.", Tone::attention, Fix::google("Reconnect")},
      {health("gcal", "disconnected"), P::idle(), false, "Not connected", Tone::attention, Fix::google("Connect")},
      {health("gcal", "disconnected", "", false, false), P::idle(), false, "Not connected", Tone::attention, {}},
      {health("gcal", "degraded", "Not synced since 9:00"), P::idle(), false, "Not syncing right now",
       Tone::attention, Fix::google("Reconnect")},
      {health("gcal", "degraded", "Not synced", false, false), P::idle(), false, "Not syncing right now",
       Tone::attention, Fix::restartService()},
      {health("gcal", "degraded", "Slow"), P::idle(), false, "Needs a fresh sign-in to keep working", Tone::attention,
       Fix::google("Reconnect")},
      {health("gcal", "expired", "", false, false), P::idle(), false, "Needs a fresh sign-in to keep working",
       Tone::attention, {}},
  };
  int index = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(index++);
    // For a degraded connector the detail picks the wording: "Not synced since 9:00" reads as not
    // syncing, "Slow" as needing a fresh sign-in. canReauth then picks the action: without it a
    // stalled sync offers a service restart and an expired sign-in offers nothing.
    EXPECT_EQ(ConnectionsStore::calendarRow(row.connector, row.oauth, row.checking),
              (ConnectionRow{ConnectionRow::Service::google, row.text, row.tone, row.action}));
  }
}

TEST(ConnectionRows, BackendProblem) {
  const std::string refused =
      "It stopped accepting this computer's key. Restarting Vorn hands both sides a fresh one.";
  const std::string down = "It isn't answering. Restarting Vorn usually brings it back.";
  struct Row {
    std::optional<VornClientError> error;
    std::optional<StatusKind> line;
    std::optional<std::string> detail;
  };
  // The error and the status line are judged together. Unauthorized gives the key text even when
  // the line says serviceDown, and unreachable gives it once the line says serviceRefused. An HTTP
  // 500 is an answer of a kind, so it becomes a problem only beside serviceDown. Being signed out
  // is no backend problem.
  const Row rows[] = {
      {VornClientError::unauthorized(), StatusKind::serviceDown, refused},
      {VornClientError::timedOut(), StatusKind::serviceDown, down},
      {VornClientError::unreachable(), StatusKind::serviceRefused, refused},
      {VornClientError::unreachable(), std::nullopt, down},
      {VornClientError::http(500), StatusKind::serviceDown, down},
      {VornClientError::http(500), std::nullopt, std::nullopt},
      {std::nullopt, StatusKind::serviceRefused, refused},
      {std::nullopt, StatusKind::signedOut, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  int index = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(index++);
    auto problem = ConnectionsStore::backendProblem(row.error, row.line);
    // Has to end the test on a mismatch, because the checks below dereference both optionals.
    ASSERT_EQ(problem.has_value(), row.detail.has_value());
    if (!problem) continue;
    EXPECT_EQ(problem->title, "Vorn can't reach its backend.");
    EXPECT_EQ(problem->detail, *row.detail);
  }
}

// Holds WhatsApp and no gcal entry; the load test relies on both, expecting an empty gcal lookup
// and a count of 1.
const std::string healthBody =
    R"({"connectors":[{"can_reauth":true,"detail":"","id":"whatsapp","label":"WhatsApp","status":"healthy"}]})";

// Members are built from top to bottom. The clock needs the executor, and the store is handed the
// four objects above it, so it has to stay last; it is also destroyed first.
struct ConnectionsStoreTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  FeedbackLog feedback{clock};
  ConnectionsStore store{client, clock, executor, feedback};

  // Drains the executor without moving the clock, so a task still waiting on a timer fails the
  // assertion. The return type must be void, because ASSERT macros return from the function they
  // stand in.
  void run(Task<void> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    ASSERT_TRUE(handle.isDone());
    handle.result();
  }
  // Counts by path alone, whatever the method; each comparison adds 1 or 0.
  int sent(std::string_view path) const {
    int n = 0;
    for (const auto& r : client.sent()) n += r.path == path;
    return n;
  }
};

TEST_F(ConnectionsStoreTest, LoadsResyncsAndKeepsConnectorsOnAFailedHealthRead) {
  // Before the first load there is nothing to bring up to date, so a resync sends no request.
  store.resync();
  executor.runUntilIdle();
  EXPECT_EQ(sent("/connectors/health"), 0);
  client.on("GET /connectors/health", healthBody);
  client.on("GET /connect/google/status", R"({"connected":true,"email":"a@b.c"})");
  client.on("GET /connect/gcal/status", R"({"connected":false})");
  run(store.reloader().run());
  EXPECT_EQ(store.phase->kind, LoadPhase::Kind::loaded);
  ASSERT_TRUE(store.connector("whatsapp"));
  EXPECT_EQ(store.connector("gcal"), std::nullopt);
  EXPECT_TRUE(store.google.get()->connected);

  // A lone brace is not valid JSON, so the health read fails while the google read succeeds. The
  // two are independent: the phase turns to failed and one feedback line is written, yet the old
  // connector list stays and google's new value is still taken.
  client.on("GET /connectors/health", "{");
  client.on("GET /connect/google/status", R"({"connected":false})");
  // The event only starts the reload; the drain after it carries the reload to its end.
  store.handle(client::VornEvent{client::VornTopic(client::VornTopic::Case::connection), "changed", {}});
  executor.runUntilIdle();
  EXPECT_EQ(store.phase->kind, LoadPhase::Kind::failed);
  EXPECT_EQ(store.connectors->size(), 1u);
  EXPECT_FALSE(store.google.get()->connected);
  ASSERT_EQ(feedback.lines().size(), 1u);
  EXPECT_NE(feedback.lines()[0].find(" native connections: "), std::string::npos);
}

TEST_F(ConnectionsStoreTest, ReconnectSendsOncePausesAndReloads) {
  client.on("GET /connectors/health", healthBody);
  client.on("POST /whatsapp/reconnect", "{}");
  // Both calls are spawned before the executor runs. The second finds the first in progress and
  // ends without a request of its own.
  auto first = spawn(executor, store.reconnectWhatsApp());
  auto second = spawn(executor, store.reconnectWhatsApp());
  executor.runUntilIdle();
  EXPECT_TRUE(second.isDone());
  EXPECT_TRUE(store.reconnecting.get());
  EXPECT_EQ(sent("/whatsapp/reconnect"), 1);
  // The pause before the reload is 1500 ms: at 1499 no health read has gone out, and one more
  // millisecond releases it. The reconnecting flag is still set when the pause begins and is
  // cleared by the time the first task is done.
  clock.advance(1499ms);
  executor.runUntilIdle();
  EXPECT_EQ(sent("/connectors/health"), 0);
  clock.advance(1ms);
  executor.runUntilIdle();
  EXPECT_TRUE(first.isDone());
  EXPECT_EQ(sent("/connectors/health"), 1);
  EXPECT_FALSE(store.reconnecting.get());
}

}  // namespace
}  // namespace vorn::state
