#include "demo/demo_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "api/epoch_milliseconds.h"
#include "client/event_stream.h"
#include "demo/demo_fixture.h"

namespace vorn::demo {
namespace {

using namespace std::chrono_literals;
using client::APIRequest;
using client::HTTPMethod;
using client::VornClientError;
using testing::DemoFixture;
using testing::LineReader;

// Sets the fields directly, so a test can pair any method with any path, leave the body out, or
// send text that is not JSON.
APIRequest request(HTTPMethod method, std::string path, std::optional<std::string> body = std::nullopt,
                   std::vector<client::QueryItem> query = {}) {
  APIRequest r;
  r.method = method;
  r.path = std::move(path);
  r.body = std::move(body);
  r.query = std::move(query);
  return r;
}

// Tests the detail as well as the status, because a 404 alone is not enough to tell the cases
// apart: an unknown stream path also fails with 404 but carries no detail.
bool isNotFound(const std::optional<VornClientError>& e) {
  return e && e->is(VornClientError::Kind::http) && e->status() == 404 && e->detail() == std::string("Not Found");
}

// Every route of the table: reached, its answer read as its record, its other method not.
TEST_F(DemoFixture, EveryRouteAnswersItsRecordAndItsOtherMethodEndsInNotFound) {
  // A draft to confirm and cancel.
  const auto draft = VornJSON::decode<api::WhatsAppOutboxItem>(
      body(request(HTTPMethod::post, "/loops/loop-theo-outline/reply", R"({"text":"hi"})")));
  // The rows below name this draft in their paths, so its id has to be the first one handed out.
  ASSERT_EQ(draft.id, "demo-out-1");

  struct Case {
    HTTPMethod method;
    std::string path;
    HTTPMethod wrong;
    std::function<void(const std::string&)> check;
  };
  // Only the type of the argument matters; its value is dropped. The returned check decodes an
  // answer as that type, and a decode that throws is what fails the row.
  const auto as = [](auto record) {
    return [](const std::string& answer) { (void)VornJSON::decode<decltype(record)>(answer); };
  };
  // The rows run in order against one client, so earlier rows set the state for later ones. The
  // draft is confirmed before it is cancelled, and the clock stands still, so the cancel comes
  // within the hold and is not refused. "/reminders/presets" has the same shape as "/reminders/"
  // with an id, so its row passes only if the fixed word wins over the capture. The loop id x
  // shows that confirming a proposal goes by the outbox id alone.
  const std::vector<Case> cases = {
      {HTTPMethod::get, "/commitments/overview", HTTPMethod::post, as(client::CommitmentsOverviewResponse{})},
      {HTTPMethod::get, "/loops/loop-maya-review", HTTPMethod::put, as(api::LoopRow{})},
      {HTTPMethod::get, "/loops/loop-maya-review/proposal", HTTPMethod::del, as(api::LoopSlotsResponse{})},
      {HTTPMethod::get, "/loops/loop-maya-review/messages", HTTPMethod::post, as(api::LoopMessagesResponse{})},
      {HTTPMethod::post, "/loops/x/proposal/demo-out-1/confirm", HTTPMethod::get, as(api::WhatsAppOutboxItem{})},
      {HTTPMethod::post, "/loops/loop-maya-review/unsnooze", HTTPMethod::get, as(api::JSONValue{})},
      {HTTPMethod::get, "/reminders", HTTPMethod::put, as(client::RemindersResponse{})},
      {HTTPMethod::get, "/reminders/presets", HTTPMethod::post, as(api::ReminderPresetsResponse{})},
      {HTTPMethod::get, "/reminders/rem-pay-rent", HTTPMethod::put, as(api::ReminderItem{})},
      {HTTPMethod::post, "/reminders/rem-pay-rent/later/undo", HTTPMethod::get, as(api::ReminderActionResponse{})},
      {HTTPMethod::post, "/reminders/rem-pay-rent/later", HTTPMethod::get, as(api::ReminderLaterResponse{})},
      {HTTPMethod::get, "/whatsapp/outbox/demo-out-1", HTTPMethod::post, as(api::WhatsAppOutboxItem{})},
      {HTTPMethod::post, "/whatsapp/outbox/demo-out-1/confirm", HTTPMethod::get, as(api::WhatsAppOutboxItem{})},
      {HTTPMethod::post, "/whatsapp/outbox/demo-out-1/cancel", HTTPMethod::get, as(api::WhatsAppOutboxItem{})},
      {HTTPMethod::get, "/calendar/events/mtg-partner", HTTPMethod::del, as(api::CalendarEvent{})},
      {HTTPMethod::post, "/calendar/events/mtg-partner/rsvp", HTTPMethod::get, as(api::CalendarEvent{})},
      {HTTPMethod::get, "/calendar/events", HTTPMethod::post, as(client::CalendarEventsResponse{})},
      {HTTPMethod::get, "/onboarding/progress", HTTPMethod::post, as(api::ReadinessProgress{})},
      {HTTPMethod::post, "/whatsapp/link", HTTPMethod::get, as(api::JSONValue{})},
      {HTTPMethod::post, "/whatsapp/reconnect", HTTPMethod::get, as(api::JSONValue{})},
      {HTTPMethod::get, "/connect/gcal/attention", HTTPMethod::post, as(api::CalendarAttentionResponse{})},
      {HTTPMethod::post, "/observability/app-event", HTTPMethod::get, as(api::JSONValue{})},
      {HTTPMethod::get, "/assistant", HTTPMethod::post, as(client::AssistantResponse{})},
      {HTTPMethod::post, "/assistant/refresh", HTTPMethod::get, as(api::AssistantRefreshResponse{})},
      {HTTPMethod::post, "/assistant/proposals/p/adjust", HTTPMethod::get, as(api::JSONValue{})},
      {HTTPMethod::post, "/chat/cancel", HTTPMethod::get, as(api::JSONValue{})},
      {HTTPMethod::get, "/learned-rules", HTTPMethod::post, as(api::LearnedRulesResponse{})},
      {HTTPMethod::del, "/learned-rules/none", HTTPMethod::get, as(api::JSONValue{})},
      {HTTPMethod::get, "/reading/last", HTTPMethod::post, as(api::LastReadResponse{})},
      {HTTPMethod::get, "/release-recheck", HTTPMethod::post, as(api::TidiedResponse{})},
      {HTTPMethod::post, "/chat/new", HTTPMethod::get, as(api::ChatNewResponse{})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The right method goes first; the wrong one on the same path must then end in the plain 404,
    // not in a neighbouring route's answer.
    const std::string answer = body(request(c.method, c.path));
    EXPECT_NO_THROW(c.check(answer));
    EXPECT_TRUE(isNotFound(failure(request(c.wrong, c.path))));
  }
}

TEST_F(DemoFixture, PathFormsReachTheSameRoute) {
  // Empty pieces between slashes are dropped, so leading, doubled and trailing slashes make no
  // difference, and %77 is the letter w.
  for (std::string path : {"/loops/loop-maya-review", "loops/loop-maya-review", "loops//loop-maya-review/",
                           "/loops/loop-maya-revie%77"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(VornJSON::decode<api::LoopRow>(body(request(HTTPMethod::get, path))).id, "loop-maya-review");
  }
  // %41 is captured as A, a broken escape unchanged: both name no loop.
  EXPECT_TRUE(isNotFound(failure(request(HTTPMethod::get, "/loops/%41"))));
  EXPECT_TRUE(isNotFound(failure(request(HTTPMethod::get, "/loops/%zz"))));
  EXPECT_TRUE(isNotFound(failure(request(HTTPMethod::get, "/nothing/here"))));
}

// Messages held for one chat read ahead of its sample ones; every other chat reads as before.
TEST_F(DemoFixture, HeldEarlierMessagesLeadOnlyTheirOwnChatsHistory) {
  const auto history = [&](const std::string& loop) {
    return VornJSON::decode<api::LoopMessagesResponse>(body(request(HTTPMethod::get, "/loops/" + loop + "/messages")));
  };
  // Both histories are read before anything is held, as the measure for the reads after it.
  const auto before = history("loop-maya-review");
  const auto other = history("loop-theo-outline");
  std::vector<api::LoopMessage> earlier(2);
  earlier[0].id = "old-1";
  earlier[0].text = "first";
  earlier[1].id = "old-2";
  earlier[1].text = "second";
  client->holdEarlierMessages("loop-maya-review", earlier);
  const auto after = history("loop-maya-review");
  // The two held messages take positions 0 and 1 in the order given, so the first sample message
  // moves to position 2.
  ASSERT_EQ(after.messages.size(), before.messages.size() + 2);
  EXPECT_EQ(after.messages[0].id, "old-1");
  EXPECT_EQ(after.messages[1].text, "second");
  EXPECT_EQ(after.messages[2].id, before.messages[0].id);
  EXPECT_EQ(history("loop-theo-outline").messages.size(), other.messages.size());
}

TEST(RouteTest, MatchesByMethodPieceCountAndCaptures) {
  APIRequest r = request(HTTPMethod::post, "/loops/L%41/done");
  // Escapes are decoded when the path is split, so L%41 is already LA when a pattern is matched.
  // An escape that is broken or cut short, such as %zz or %4, stays as it was written.
  const Route route = Route::of(r);
  EXPECT_EQ(route.parts, (std::vector<std::string>{"loops", "LA", "done"}));
  // A piece starting with a colon captures whatever stands there, in order. Method, number of
  // pieces and the letter case of fixed words all have to agree.
  EXPECT_EQ(route.match(HTTPMethod::post, "loops/:id/:action"), (std::vector<std::string>{"LA", "done"}));
  EXPECT_EQ(route.match(HTTPMethod::get, "loops/:id/:action"), std::nullopt);
  EXPECT_EQ(route.match(HTTPMethod::post, "loops/:id"), std::nullopt);
  EXPECT_EQ(route.match(HTTPMethod::post, "Loops/:id/:action"), std::nullopt);
  EXPECT_EQ(Route::of(request(HTTPMethod::get, "/a/%zz/%4")).parts, (std::vector<std::string>{"a", "%zz", "%4"}));
  // An empty list means the route matched and captured nothing; no match is nullopt. Callers have
  // to test the optional, not whether the list is empty.
  EXPECT_EQ(Route::of(request(HTTPMethod::get, "/reminders")).match(HTTPMethod::get, "reminders"),
            std::vector<std::string>{});
}

std::vector<std::string> ids(const std::vector<api::CommitmentRow>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.id);
  return out;
}

TEST_F(DemoFixture, OverviewFilesRowsBySectionAndDoneMovesARowToRecentlyClosedInPlace) {
  auto overview = run(client->get<client::CommitmentsOverviewResponse>("/commitments/overview"));
  EXPECT_EQ(overview.sections.yourMoves.size(), 9u);
  EXPECT_EQ(overview.sections.waitingOnOthers.size(), 3u);
  EXPECT_EQ(ids(overview.sections.sharedCoordination), std::vector<std::string>{"loop-leads-offsite"});
  EXPECT_EQ(ids(overview.sections.needsReview), std::vector<std::string>{"loop-sam-keys"});
  EXPECT_EQ(ids(overview.sections.recentlyClosed),
            (std::vector<std::string>{"loop-theo-invoice", "loop-maya-notes", "loop-jonas-build"}));

  LineReader events(executor, client->lines(APIRequest::get("/events")));
  settle();
  // Moves the clock off its starting time, so the updatedAt below can only match if it was stamped
  // at the moment of closing.
  clock.advance(5s);
  run(client->post("/loops/loop-maya-review/done"));
  overview = run(client->get<client::CommitmentsOverviewResponse>("/commitments/overview"));
  // The closed row goes to the front and the other three keep their order.
  EXPECT_EQ(ids(overview.sections.recentlyClosed),
            (std::vector<std::string>{"loop-maya-review", "loop-theo-invoice", "loop-maya-notes", "loop-jonas-build"}));
  const auto& closed = overview.sections.recentlyClosed.front();
  EXPECT_EQ(closed.status, "done");
  EXPECT_EQ(closed.lifecycleState, "completed");
  ASSERT_TRUE(closed.closure);
  EXPECT_EQ(closed.closure->reason, "You marked it done.");
  EXPECT_EQ(closed.updatedAt, vorn::epochMilliseconds(clock.wallNow()));
  // The whole list is compared, so one closing must publish exactly one event after the greeting.
  EXPECT_EQ(*events.lines, (std::vector<std::string>{": connected", "", R"(data: {"data":{"id":"loop-maya-review"},"event_type":"closed","topic":"loop"})", ""}));

  // Reopening a dismissed row puts it back where its owner files it.
  run(client->post("/loops/loop-iris-icons/dismiss"));
  run(client->post("/loops/loop-iris-icons/reopen"));
  overview = run(client->get<client::CommitmentsOverviewResponse>("/commitments/overview"));
  // Position 5 is checked rather than mere presence, because a reopened row must not land at the
  // end of its section.
  EXPECT_EQ(ids(overview.sections.yourMoves)[5], "loop-iris-icons");
  events.stop();
  settle();
}

// Closing a loop, read back key by key from the encoded answers: the overview's row carries the
// closure, the single loop (a loop row, which has no closure) its status.
TEST_F(DemoFixture, ADismissedLoopIsAnsweredWithTheClosureOfTheTable) {
  using api::JSONValue;
  clock.advance(3s);
  const std::int64_t now = vorn::epochMilliseconds(clock.wallNow());
  run(client->post("/loops/loop-leo-deck/dismiss"));
  const JSONValue overview = VornJSON::decode<JSONValue>(body(APIRequest::get("/commitments/overview")));
  // Each find can give null, so the outer key is tested before the inner lookup.
  const JSONValue* closed = overview.find("sections") ? overview.find("sections")->find("recently_closed") : nullptr;
  ASSERT_TRUE(closed && closed->asArray());
  // Points into the overview value, which therefore has to outlive every use of it below.
  const JSONValue* row = nullptr;
  for (const auto& r : *closed->asArray()) {
    if (r.find("id") && *r.find("id") == JSONValue("loop-leo-deck")) row = &r;
  }
  ASSERT_TRUE(row);
  EXPECT_EQ(*row->find("status"), JSONValue("dismissed"));
  EXPECT_EQ(*row->find("lifecycle_state"), JSONValue("dismissed"));
  // Compared as a whole object, so an extra key in the closure fails the test as surely as a
  // missing or changed one.
  const JSONValue::Object closure{{"actor", "user"},
                                  {"can_reopen", true},
                                  {"created_at", now},
                                  {"evidence", JSONValue::Array{}},
                                  {"reason", "Not needed."}};
  ASSERT_TRUE(row->find("closure"));
  EXPECT_EQ(*row->find("closure"), JSONValue(closure)) << api::jsonText(*row->find("closure"));
  const JSONValue single = VornJSON::decode<JSONValue>(body(APIRequest::get("/loops/loop-leo-deck")));
  EXPECT_EQ(*single.find("status"), JSONValue("dismissed"));
  EXPECT_EQ(*single.find("lifecycle_state"), JSONValue("dismissed"));
  EXPECT_EQ(*single.find("updated_at"), JSONValue(now));
}

TEST_F(DemoFixture, LoopActionsAnswerAndFailAsTheTableSays) {
  const auto snooze = [&](std::optional<std::string> b) {
    return VornJSON::decode<api::LoopSnoozeResponse>(
        body(request(HTTPMethod::post, "/loops/loop-leo-deck/snooze", std::move(b))));
  };
  const std::int64_t now = vorn::epochMilliseconds(clock.wallNow());
  EXPECT_EQ(snooze(R"({"until":123})").snoozedUntil, 123);
  // No body and an unreadable body both fall back to three hours from now: 3 times 3,600,000 is
  // 10,800,000 ms. A given until is taken as it stands, even 123, which is long past.
  EXPECT_EQ(snooze(std::nullopt).snoozedUntil, now + 10'800'000);
  EXPECT_EQ(snooze("not json").snoozedUntil, now + 10'800'000);
  // The reason is accepted without looking the loop up, while done on the same unknown loop is a
  // 404. Action names are case sensitive, so Done is unknown too.
  EXPECT_EQ(body(request(HTTPMethod::post, "/loops/nobody/dismiss-reason")), R"({"ok":true})");
  EXPECT_TRUE(isNotFound(failure(request(HTTPMethod::post, "/loops/nobody/done"))));
  EXPECT_TRUE(isNotFound(failure(request(HTTPMethod::post, "/loops/loop-leo-deck/Done"))));
  // Accepting needs a start; an object without one is answered like an unknown route.
  EXPECT_TRUE(isNotFound(failure(request(HTTPMethod::post, "/loops/loop-leo-deck/accept", "{}"))));

  // Accept and proposal word the start relative to the data set's now.
  const std::int64_t tomorrowNine = vorn::epochMilliseconds(testing::sampleNow() + 24h - 67min);  // 09:00 Berlin
  const std::string start = R"({"start":)" + std::to_string(tomorrowNine) + R"(,"timezone":"Europe/Berlin"})";
  auto accept = VornJSON::decode<api::WhatsAppOutboxItem>(
      body(request(HTTPMethod::post, "/loops/loop-leo-deck/accept", start)));
  EXPECT_EQ(accept.text, "Tomorrow 9 AM works for me.");
  EXPECT_EQ(accept.recipient, "Leo Marchetti");
  auto proposal = VornJSON::decode<api::WhatsAppOutboxItem>(
      body(request(HTTPMethod::post, "/loops/loop-leo-deck/proposal", start)));
  EXPECT_EQ(proposal.text, "How about Tomorrow 9 AM?");
  // The accept took number 1 and this proposal takes 2, so the accept refused above used up no
  // number.
  EXPECT_EQ(proposal.id, "demo-out-2");
}

TEST_F(DemoFixture, OutboxGoesFromDraftToDeliveredOnTheClock) {
  const auto read = [&](const std::string& id) {
    return VornJSON::decode<api::WhatsAppOutboxItem>(body(APIRequest::get("/whatsapp/outbox/" + id)));
  };
  const auto post = [&](const std::string& path) { return failure(APIRequest::post(path)); };
  body(request(HTTPMethod::post, "/loops/loop-theo-outline/reply", R"({"text":"Sharing it now."})"));
  EXPECT_EQ(read("demo-out-1").status, api::OutboxStatus::Case::draft);

  // The send and delivery times below are all counted from this moment: held for 3000 ms,
  // delivered at 5000 ms.
  const std::int64_t confirmedAt = vorn::epochMilliseconds(clock.wallNow());
  EXPECT_EQ(post("/whatsapp/outbox/demo-out-1/confirm"), std::nullopt);
  auto pending = read("demo-out-1");
  EXPECT_EQ(pending.status, api::OutboxStatus::Case::pending);
  EXPECT_EQ(pending.sendAt, confirmedAt + 3000);

  // At 3500 ms the hold is over but delivery is not due. The sent time must be the scheduled 3000,
  // not the time of this read, and sendAt is cleared once nothing is waiting.
  clock.advance(3500ms);
  auto sent = read("demo-out-1");
  EXPECT_EQ(sent.status, api::OutboxStatus::Case::sent);
  EXPECT_EQ(sent.sentAt, confirmedAt + 3000);
  EXPECT_EQ(sent.sendAt, std::nullopt);
  EXPECT_EQ(sent.deliveredAt, std::nullopt);
  // Cancelling is refused with 409 once the hold has run out, since the message counts as sent
  // from then on.
  auto late = post("/whatsapp/outbox/demo-out-1/cancel");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->status(), 409);
  EXPECT_EQ(late->detail(), std::string("It has already gone out."));
  // This brings the clock to 5500 ms, past the delivery time, and deliveredAt again gives the
  // planned 5000 instead of the time of reading.
  clock.advance(2s);
  EXPECT_EQ(read("demo-out-1").deliveredAt, confirmedAt + 5000);

  // Cancelled inside the hold; confirming again makes it pending again.
  body(request(HTTPMethod::post, "/reminders/rem-nda-check/message", R"({"text":"Any news?"})"));
  EXPECT_EQ(read("demo-out-2").recipient, "Hannah Cole");
  EXPECT_EQ(post("/whatsapp/outbox/demo-out-2/confirm"), std::nullopt);
  // Two seconds is inside the three-second hold, so the cancel below is accepted. The ten seconds
  // after it show that a cancelled message is not sent when its old send time comes round.
  clock.advance(2s);
  EXPECT_EQ(post("/whatsapp/outbox/demo-out-2/cancel"), std::nullopt);
  clock.advance(10s);
  auto cancelled = read("demo-out-2");
  EXPECT_EQ(cancelled.status, api::OutboxStatus::Case::cancelled);
  EXPECT_EQ(cancelled.sendAt, std::nullopt);
  EXPECT_EQ(post("/whatsapp/outbox/demo-out-2/confirm"), std::nullopt);
  EXPECT_EQ(read("demo-out-2").status, api::OutboxStatus::Case::pending);

  // No hold: sent at the first read; a direct send repeated keeps what is stored.
  body(request(HTTPMethod::post, "/loops/loop-rosa-frames/reply"));
  auto confirmNow = APIRequest::confirmSend("/whatsapp/outbox/demo-out-3/confirm");
  body(confirmNow);
  // The clock has not moved since confirmSend, so the message is out without any hold. Its text is
  // empty because the reply above was posted without a body.
  EXPECT_EQ(read("demo-out-3").status, api::OutboxStatus::Case::sent);
  EXPECT_EQ(read("demo-out-3").text, "");
  const std::string direct = R"({"id":"m-1","recipient":"Nora Vale","text":"On my way","thread_id":"t"})";
  auto first = body(request(HTTPMethod::post, "/whatsapp/send", direct));
  EXPECT_EQ(VornJSON::decode<api::WhatsAppOutboxItem>(first).attempts, 1);
  // The id decides whether a send is a repeat. A second request with m-1 gets the first answer
  // back, byte for byte, although its recipient and text differ, so a retry cannot send twice or
  // rewrite what went out.
  EXPECT_EQ(body(request(HTTPMethod::post, "/whatsapp/send", R"({"id":"m-1","recipient":"x","text":"y","thread_id":"t"})")), first);
  // A list is valid JSON but has no fields to read a message from, so it ends in the 404.
  EXPECT_TRUE(isNotFound(failure(request(HTTPMethod::post, "/whatsapp/send", "[]"))));
  EXPECT_TRUE(isNotFound(post("/whatsapp/outbox/none/cancel")));
}

// Collects every group that holds the id instead of stopping at the first. Comparing the result
// with a list of one name thus also proves that the reminder is not filed twice, and an empty
// result means it is gone.
std::vector<std::string> groupOf(const client::RemindersResponse& r, const std::string& id) {
  std::vector<std::string> where;
  const auto& g = r.groups;
  const std::pair<const char*, const std::vector<api::ReminderItem>*> groups[] = {
      {"now", &g.now}, {"today", &g.today}, {"soon", &g.soon}, {"later", &g.later}, {"missed", &g.missed}, {"done", &g.done}};
  for (const auto& [name, list] : groups) {
    for (const auto& item : *list) {
      if (item.id == id) where.push_back(name);
    }
  }
  return where;
}

TEST_F(DemoFixture, RemindersRefileByStateAndFireTime) {
  const std::int64_t now = vorn::epochMilliseconds(clock.wallNow());
  struct Case {
    std::int64_t until;
    const char* group;
  };
  // The values sit on both sides of each limit. Less than 18 hours ahead (64,800,000 ms) is today,
  // less than 7 days (604,800,000 ms) is soon, and from there on it is later; the limit itself
  // belongs to the further group. A time in the past is filed under today. For INT64_MIN a plain
  // until minus now would overflow, so the distance cannot simply be subtracted.
  for (const Case& c : {Case{now + 2 * 3'600'000, "today"}, Case{now + 64'799'999, "today"},
                        Case{now + 64'800'000, "soon"}, Case{now + 3 * 86'400'000LL, "soon"},
                        Case{now + 604'799'999, "soon"}, Case{now + 604'800'000, "later"},
                        Case{now - 86'400'000, "today"}, Case{INT64_MAX, "later"}, Case{INT64_MIN, "today"}}) {
    SCOPED_TRACE(c.until);
    // The same reminder is moved each time, so every row also shows that it left the group of the
    // row before.
    body(request(HTTPMethod::post, "/reminders/rem-salary/later", R"({"until":)" + std::to_string(c.until) + "}"));
    auto reminders = run(client->get<client::RemindersResponse>("/reminders"));
    EXPECT_EQ(groupOf(reminders, "rem-salary"), std::vector<std::string>{c.group});
  }
}

TEST_F(DemoFixture, ReminderActionsCloseReopenMoveUndoAndEdit) {
  LineReader events(executor, client->lines(APIRequest::get("/events")));
  settle();
  const auto action = [&](const std::string& path, std::optional<std::string> b = std::nullopt) {
    return VornJSON::decode<api::ReminderActionResponse>(body(request(HTTPMethod::post, path, std::move(b))));
  };
  auto done = action("/reminders/rem-pay-rent/done");
  ASSERT_TRUE(done.reminder);
  EXPECT_EQ(done.reminder->closeReason, std::string("You marked it done."));
  EXPECT_EQ(action("/reminders/rem-gate-pass/wrong").reminder->closeReason, std::string("Vorn got it wrong."));
  EXPECT_EQ(action("/reminders/rem-salary/arrived").reminder->closeReason, std::string("It came."));
  auto reminders = run(client->get<client::RemindersResponse>("/reminders"));
  // The reminder closed last leads the done group.
  EXPECT_EQ(reminders.groups.done.front().id, "rem-salary");
  EXPECT_EQ(reminders.groups.today.size(), 0u);

  // Undo of a closing action deletes the reminder and publishes nothing.
  const std::size_t before = events.lines->size();
  auto undone = action("/reminders/rem-passport/not-needed", R"({"undo":true})");
  EXPECT_FALSE(undone.reminder);
  EXPECT_TRUE(groupOf(run(client->get<client::RemindersResponse>("/reminders")), "rem-passport").empty());
  settle();
  EXPECT_EQ(events.lines->size(), before);

  // Reopen of a reminder whose time has passed files it as due.
  auto reopened = action("/reminders/rem-dentist/reopen");
  EXPECT_EQ(reopened.reminder->state, api::ReminderState::Case::due);
  EXPECT_EQ(groupOf(run(client->get<client::RemindersResponse>("/reminders")), "rem-dentist"),
            std::vector<std::string>{"now"});

  // Two laters, then undo: back to before the second; a second undo changes nothing.
  const std::int64_t now = vorn::epochMilliseconds(clock.wallNow());
  auto later = VornJSON::decode<api::ReminderLaterResponse>(
      body(request(HTTPMethod::post, "/reminders/rem-nda-check/later", R"({"preset":"tomorrow"})")));
  // 1500 minutes is 25 hours, the sample fire time of this reminder before anything moves it.
  const std::int64_t originalFire = now + 1500 * 60'000;
  EXPECT_EQ(later.previousFireAt, originalFire);
  const auto presets = client->data().presets().presets;
  ASSERT_EQ(presets[2].key, "tomorrow");
  // The preset's time is taken from the same list the presets route offers, so the choice shown
  // and the time set agree.
  EXPECT_EQ(later.fireAt, presets[2].fireAt);
  auto second = VornJSON::decode<api::ReminderLaterResponse>(
      body(request(HTTPMethod::post, "/reminders/rem-nda-check/later", R"({"preset":"nope"})")));
  // An unknown preset does not fail; it moves the reminder one hour on from now, 3,600,000 ms.
  EXPECT_EQ(second.fireAt, now + 3'600'000);
  auto back = action("/reminders/rem-nda-check/later/undo");
  EXPECT_TRUE(back.changed);
  // The undo returns to tomorrow's time, set by the first later, and not to the original one. One
  // earlier time is kept, and the first undo uses it up, which is why the next reports no change.
  EXPECT_EQ(back.reminder->fireAt, later.fireAt);
  EXPECT_FALSE(action("/reminders/rem-nda-check/later/undo").changed);

  // Edit: a title alone sticks; unreadable words refuse the whole edit.
  auto edited = action("/reminders/rem-nda-check/edit", R"({"title":"NDA?"})");
  EXPECT_EQ(edited.reminder->title, "NDA?");
  EXPECT_TRUE(edited.reminder->ownerEdited);
  auto refused = failure(request(HTTPMethod::post, "/reminders/rem-nda-check/edit", R"({"title":"X","when":"someday"})"));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status(), 422);
  EXPECT_EQ(refused->detail(), std::string("Vorn couldn't find a time in that."));
  // The title in the refused edit was valid by itself, so the time words have to be read before
  // anything is stored. Otherwise the 422 would leave the title as X.
  EXPECT_EQ(VornJSON::decode<api::ReminderItem>(body(APIRequest::get("/reminders/rem-nda-check"))).title, "NDA?");
  EXPECT_TRUE(isNotFound(failure(request(HTTPMethod::post, "/reminders/nope/done"))));
  EXPECT_TRUE(isNotFound(failure(request(HTTPMethod::post, "/reminders/rem-nda-check/shout"))));

  settle();
  const std::string reminderEvent = R"(data: {"data":{"id":"rem-pay-rent","reminder":true},"event_type":"updated","topic":"loop"})";
  // Positions 0 and 1 hold the greeting, so this is the first event published, for the first
  // reminder closed. The reminder flag sets it apart from a loop event, as both use the loop
  // topic.
  EXPECT_EQ((*events.lines)[2], reminderEvent);
  events.stop();
  settle();
}

TEST_F(DemoFixture, InvitationAnswersShowOnTheUsersOwnAttendee) {
  // Gives an empty text when the user has not answered and "none" when the user is not among the
  // attendees, so the two can be told apart in a failure.
  const auto self = [](const api::CalendarEvent& e) {
    for (const auto& a : e.attendees) {
      if (a.isSelf) return a.response.value_or("");
    }
    return std::string("none");
  };
  auto declined = VornJSON::decode<api::CalendarEvent>(
      body(request(HTTPMethod::post, "/calendar/events/mtg-partner/rsvp", R"({"response":"declined"})")));
  EXPECT_EQ(self(declined), "declined");
  // Only the user's own entry may change; the other attendee keeps the earlier answer.
  EXPECT_EQ(declined.attendees[1].response, std::string("accepted"));
  // Reads the day again to show that the answer was stored and not just echoed in the reply.
  auto day = run(client->get<client::CalendarEventsResponse>("/calendar/events"));
  for (const auto& e : day.events) {
    if (e.id == "mtg-partner") {
      EXPECT_EQ(self(e), "declined");
    }
  }
  // The response text is kept as sent. Without a body, as in the check after this one, the answer
  // is accepted.
  EXPECT_EQ(self(VornJSON::decode<api::CalendarEvent>(
                body(request(HTTPMethod::post, "/calendar/events/m2/rsvp", R"({"response":"maybe"})")))),
            "maybe");
  EXPECT_EQ(self(VornJSON::decode<api::CalendarEvent>(body(request(HTTPMethod::post, "/calendar/events/y1/rsvp")))),
            "accepted");
  EXPECT_TRUE(isNotFound(failure(request(HTTPMethod::post, "/calendar/events/none/rsvp"))));
  EXPECT_TRUE(isNotFound(failure(APIRequest::get("/calendar/events/none"))));
}

TEST_F(DemoFixture, DayEventsReadStartMsStrictly) {
  // Leaves the parameter out when there is no value, which is a different request from sending it
  // empty.
  const auto count = [&](std::optional<std::string> value) {
    client::QueryMap query;
    if (value) query["start_ms"] = *value;
    return run(client->get<client::CalendarEventsResponse>("/calendar/events", query)).events.size();
  };
  const std::string tomorrow = std::to_string(vorn::epochMilliseconds(testing::sampleNow() + 24h));
  EXPECT_EQ(count(tomorrow), 4u);
  EXPECT_EQ(count("+" + tomorrow), 4u);
  // The whole value has to read as a signed 64-bit number. A lone sign, trailing letters, a
  // fraction or twenty digits do not, and they give today's six events just as a missing value
  // does.
  for (std::optional<std::string> today : std::vector<std::optional<std::string>>{
           std::nullopt, "", "-", "+", "12x", "99999999999999999999", "1.5"}) {
    EXPECT_EQ(count(today), 6u) << today.value_or("(none)");
  }
  // These do read as numbers, so they are taken as real times whose days hold no events. Falling
  // back to today here would give 6 instead of 0, and that holds for both ends of the 64-bit range
  // too.
  EXPECT_EQ(count("-5"), 0u);
  EXPECT_EQ(count("9223372036854775807"), 0u);
  EXPECT_EQ(count("-9223372036854775808"), 0u);
}

TEST_F(DemoFixture, FixedAnswers) {
  EXPECT_EQ(body(APIRequest::get("/connect/gcal/attention")), R"({"reconnect":false})");
  EXPECT_EQ(body(APIRequest::post("/assistant/refresh")), R"({"calendar_sync_requested":false,"status":"checking"})");
  EXPECT_EQ(body(APIRequest::get("/release-recheck")), R"({"count":0,"items":[],"visible":false})");
  const std::int64_t dataNow = vorn::epochMilliseconds(testing::sampleNow());
  EXPECT_EQ(body(APIRequest::get("/reading/last")), R"({"last_read_at":)" + std::to_string(dataNow - 300'000) + "}");
  clock.advance(10s);
  // The new chat starts at the clock's time, ten seconds after the sample now.
  EXPECT_EQ(body(APIRequest::post("/chat/new")), R"({"current_from":)" + std::to_string(dataNow + 10'000) + "}");
  auto progress = run(client->get<api::ReadinessProgress>("/onboarding/progress"));
  // Three days, 259,200,000 ms, before the data's own now. The clock is ten seconds ahead by this
  // point, so a value taken from the clock would miss by 10,000. The rule's 93,600,000 below is 26
  // hours, counted the same way.
  EXPECT_EQ(progress.epoch, dataNow - 259'200'000);
  EXPECT_EQ(progress.minutes, std::nullopt);
  EXPECT_EQ(progress.messages, 1240);

  auto rules = run(client->get<api::LearnedRulesResponse>("/learned-rules"));
  ASSERT_EQ(rules.rules.size(), 1u);
  EXPECT_EQ(rules.rules[0].createdAt, dataNow - 93'600'000);
  // Deleting an unknown rule answers ok with the id it was given and leaves the list alone, as the
  // count after it shows.
  EXPECT_EQ(body(request(HTTPMethod::del, "/learned-rules/none")), R"({"id":"none","ok":true})");
  EXPECT_EQ(run(client->get<api::LearnedRulesResponse>("/learned-rules")).rules.size(), 1u);
  body(request(HTTPMethod::del, "/learned-rules/rule-shared-links"));
  EXPECT_EQ(run(client->get<api::LearnedRulesResponse>("/learned-rules")).rules.size(), 0u);

  auto assistant = run(client->get<client::AssistantResponse>("/assistant"));
  ASSERT_EQ(assistant.proposals.size(), 3u);
  EXPECT_EQ(assistant.proposals[0].id, "prop-maya");
  EXPECT_TRUE(assistant.available);
}

TEST_F(DemoFixture, TheLogKeepsTheNewestThousandRequests) {
  // Failed requests are logged as well. Of the numbers 0 to 1004 the first five are dropped, so
  // the oldest entry left is /n/5.
  for (int i = 0; i < 1005; ++i) (void)failure(APIRequest::get("/n/" + std::to_string(i)));
  auto log = client->requestLog();
  ASSERT_EQ(log.size(), DemoClient::logLimit);
  EXPECT_EQ(log.front().path, "/n/5");
  EXPECT_EQ(log.back().path, "/n/1004");
}

// ---- Streams

TEST_F(DemoFixture, EventsReachEveryOpenSubscriberUntilItStops) {
  LineReader a(executor, client->lines(APIRequest::get("/events")));
  LineReader b(executor, client->lines(APIRequest::get("/events")));
  // Subscribers are counted and greeted once their readers have run, so settle comes before the
  // count and the publish.
  settle();
  EXPECT_EQ(client->subscriberCount(), 2u);
  client->publish("loop", "updated", {{"id", api::JSONValue("L1")}});
  settle();
  const std::vector<std::string> first = {": connected", "", R"(data: {"data":{"id":"L1"},"event_type":"updated","topic":"loop"})", ""};
  EXPECT_EQ(*a.lines, first);
  EXPECT_EQ(*b.lines, first);
  b.stop();
  settle();
  EXPECT_EQ(client->subscriberCount(), 1u);
  client->publish("loop", "closed", {{"id", api::JSONValue("L2")}});
  settle();
  // Two greeting lines and two lines for each of two events make 6. The stopped reader stays at
  // the 4 it had.
  EXPECT_EQ(a.lines->size(), 6u);
  EXPECT_EQ(b.lines->size(), 4u);
  a.stop();
  settle();
  EXPECT_EQ(client->subscriberCount(), 0u);
}

TEST_F(DemoFixture, OtherStreamPathsFailWithNotFound) {
  // Stream paths are compared as written. The forms without the leading slash or with a trailing
  // one fail here, although ordinary requests accept such variants.
  for (std::string path : {"events", "/events/", "/nothing"}) {
    LineReader reader(executor, client->lines(APIRequest::get(path)));
    settle();
    EXPECT_TRUE(reader.lines->empty());
    ASSERT_TRUE(reader.error->has_value()) << path;
    EXPECT_EQ((*reader.error)->status(), 404);
    EXPECT_EQ((*reader.error)->detail(), std::nullopt);
  }
  EXPECT_EQ(client->subscriberCount(), 0u);
}

TEST_F(DemoFixture, TheEventStreamReconnectsAQuietSampleStreamWithOneSubscriber) {
  // The random source is fixed at 0.0, so whatever delay depends on it is the same in each run.
  auto stream = client::EventStream::make(*client, clock, executor, 75s, [] { return 0.0; });
  auto signals = std::make_shared<std::vector<std::string>>();
  auto consume = [](Receiver<client::StreamSignal> rx, std::shared_ptr<std::vector<std::string>> out) -> Task<void> {
    while (auto s = co_await rx.next()) {
      if (auto e = s->event()) out->push_back(e->eventType);
    }
  };
  auto consumer = spawn(executor, consume(stream->signals(), signals));
  settle();
  // 200 seconds is more than twice the 75 passed above, so the quiet stream is renewed more than
  // once. The clock goes in steps of one second so the count is checked along the way; a single
  // jump could hide a moment with two subscribers.
  for (int i = 0; i < 200; ++i) {
    clock.advance(1s);
    settle();
    EXPECT_LE(client->subscriberCount(), 1u);
  }
  EXPECT_EQ(client->subscriberCount(), 1u);
  run(client->post("/loops/loop-maya-review/done"));
  settle();
  // One closing gives one signal. A subscription left over from before a reconnect could have
  // delivered it again.
  EXPECT_EQ(*signals, std::vector<std::string>{"closed"});
  stream->stop();
  consumer.cancel();
  settle();
  EXPECT_EQ(client->subscriberCount(), 0u);
}

// Writers on their own threads while readers answer every event with a request of their own.
TEST(DemoThreadsTest, WritersAndReadersThatAnswerEventsWithRequestsDoNotDeadlock) {
  ManualExecutor home;
  ManualClock clock(home, testing::sampleNow());
  auto client = DemoClient::make(testing::sampleData(), 3.0, DemoAccounts::one(), clock, home);
  constexpr int writers = 4;
  constexpr int writes = 100;
  // 4 writers times 100 writes times 2 lines is 800 lines for each reader. The sum holds only
  // while every write publishes one event.
  constexpr std::size_t expected = 2 * writers * writes;  // a data line and an empty line each

  std::vector<std::thread> threads;
  std::atomic<int> answered{0};
  for (int r = 0; r < 2; ++r) {
    // The capture is evaluated on the main thread, so both subscriptions exist before the first
    // writer starts and no event is missed. The lambda is mutable because the receiver is moved
    // out of it.
    threads.emplace_back([&answered, client, rx = client->lines(APIRequest::get("/events"))]() mutable {
      // Every thread drives its own executor, so coroutines from different threads meet only
      // inside the client.
      ManualExecutor executor;
      auto read = [](Receiver<std::string> input, std::shared_ptr<DemoClient> service, std::atomic<int>& count,
                     std::size_t lines) -> Task<void> {
        std::size_t seen = 0;
        // The two extra lines are the greeting. Stopping at an exact count lets the reader finish
        // by itself, without anyone closing the stream.
        while (seen < lines + 2) {
          auto line = co_await input.next();
          if (!line) break;
          ++seen;
          // The request is sent while the writers are still publishing. If the client held a lock
          // while handing out events that its request path also needs, this is where the threads
          // would wait on each other.
          if (line->starts_with("data: ")) {
            (void)co_await service->send(APIRequest::get("/commitments/overview"));
            count.fetch_add(1);
          }
        }
      };
      auto task = spawn(executor, read(std::move(rx), client, answered, expected));
      // Lines arrive from other threads, so an idle executor does not mean the work is done. The
      // loop keeps polling and yields to let the writers run.
      while (!task.isDone()) {
        executor.runUntilIdle();
        std::this_thread::yield();
      }
    });
  }
  for (int w = 0; w < writers; ++w) {
    threads.emplace_back([client, w] {
      ManualExecutor executor;
      auto write = [](std::shared_ptr<DemoClient> service, int index) -> Task<void> {
        for (int i = 0; i < writes; ++i) {
          // Writers 0 and 2 share one loop and 1 and 3 the other, so each loop is changed from two
          // threads at once. Snooze and unsnooze alternate, and both publish an event.
          const std::string loop = index % 2 ? "/loops/loop-leo-deck/" : "/loops/loop-iris-icons/";
          (void)co_await service->send(APIRequest::post(loop + (i % 2 ? "unsnooze" : "snooze")));
          (void)co_await service->send(APIRequest::get("/reminders"));
        }
      };
      auto task = spawn(executor, write(client, w));
      while (!task.isDone()) executor.runUntilIdle();
    });
  }
  // The readers end only after their full count of lines, so a deadlock or a lost event shows as a
  // join that does not return, not as a failed check.
  for (auto& t : threads) t.join();
  home.runUntilIdle();
  // The 2 here is the number of readers: each answers all 400 events, which makes 800.
  EXPECT_EQ(answered.load(), 2 * writers * writes);
  EXPECT_EQ(client->subscriberCount(), 0u);
}

}  // namespace
}  // namespace vorn::demo

namespace vorn::demo {
namespace {

// Answers as a desktop set to the 24-hour clock, for the test below.
struct Forced24 final : platform::ClockFormatDefaults {
  bool forces24HourTime() const override { return true; }
  bool forces12HourTime() const override { return false; }
};

// The desktop's forced clock words proposed times; the sample content follows the locale alone.
TEST(SampleClientTest, TheDesktopsForcedClockWordsProposedTimes) {
  ManualExecutor executor;
  ManualClock clock(executor, testing::sampleNow());
  auto client = makeSampleClient(clock, executor, testing::fixedSource(), std::make_shared<Forced24>());
  // 24 times 60 less 67 is 1373 minutes after the sample now, which is 09:00 the next day.
  const std::int64_t tomorrowNine = vorn::epochMilliseconds(testing::sampleNow() + std::chrono::minutes(24 * 60 - 67));
  auto handle = spawn(executor, client->send(client::APIRequest::postBody(
                                    "/loops/loop-leo-deck/accept", R"({"start":)" + std::to_string(tomorrowNine) + R"(,"timezone":"x"})")));
  executor.runUntilIdle();
  // The same start reads "Tomorrow 9 AM" in the fixture tests; the forced setting alone turns it
  // into 09:00. The time stays right although "x" names no time zone.
  EXPECT_EQ(VornJSON::decode<api::WhatsAppOutboxItem>(handle.result()).text, "Tomorrow 09:00 works for me.");
  // The slot label belongs to the sample content, so it keeps the 12-hour form in the same client.
  EXPECT_EQ(client->data().slots().slots[0].label, "Tomorrow 11 AM");
  EXPECT_EQ(client->data().now(), testing::sampleNow());
}

}  // namespace
}  // namespace vorn::demo
