/*
 * Follows the card's model from reading an event to answering it, over the real store and toast
 * queue. An answer is shown at once and prepared with the service, then held five seconds for
 * undo, confirmed, polled if the result is open, and finally read back from the event; a failure
 * restores the earlier response. The tests check the answer state, the requests in order and the
 * toasts. Replies are scripted before the task that needs them is spawned, and the store is filled
 * before a card that should find its event there.
 */
#include "surfaces/calendar/meeting_card_model.h"

#include <gtest/gtest.h>

#include "surfaces/calendar/meeting_card_fixture.h"

namespace vorn::surfaces::calendar {
namespace {

using namespace testing;
using Kind = RsvpState::Kind;
using Tone = state::ToastQueue::Tone;
using Model = MeetingCardModel;

// Reading the event.

TEST_F(MeetingCardFixture, ShowsTheStoredCopyAtOnceAndAnEmptyStoredGuestListIsNotARead) {
  // The helper marks the guest list as loaded, yet the card must show it as not loaded. An empty
  // list from the store can't tell "nobody invited" from "not read yet".
  event.attendees.clear();
  fillStore();
  auto c = card();
  ASSERT_TRUE(c->detail.get());
  EXPECT_EQ(c->detail.get()->title, "Design review");
  EXPECT_FALSE(c->detail.get()->attendeesLoaded);
  EXPECT_FALSE(c->loading.get());
  EXPECT_TRUE(requests.empty());
}

TEST_F(MeetingCardFixture, AnUnknownMeetingReadsUntilItsFirstReadEndsThenIsNotFound) {
  // The store was never filled and the route has no script, so the read ends in a 404.
  auto c = card("nowhere");
  EXPECT_FALSE(c->detail.get());
  EXPECT_TRUE(c->loading.get());  // never "couldn't find" before the read
  spawn(executor, c->load());
  run();
  EXPECT_FALSE(c->loading.get());
  EXPECT_FALSE(c->detail.get());
  EXPECT_TRUE(c->guestsFailed.get());
}

TEST_F(MeetingCardFixture, FailedReadsKeepOrTakeTheStoredCopy) {
  // The read copy has two guests and the stored one none, so the number of guests tells which copy
  // the card holds.
  auto read = event;
  read.attendees = {guest("Ana", "accepted"), guest("Me", "accepted", true)};
  event.attendees.clear();
  fillStore();
  auto c = card();
  // The first load succeeds, and every later one fails.
  on("GET /calendar/events/ev1", {api::encode(read), Error::unreachable()});
  spawn(executor, c->load());
  run();
  EXPECT_EQ(c->detail.get()->attendees.size(), 2u);
  EXPECT_FALSE(c->guestsFailed.get());
  // The stored copy has no guests: the read guest list stays.
  spawn(executor, c->load());
  run();
  EXPECT_EQ(c->detail.get()->attendees.size(), 2u);
  EXPECT_FALSE(c->guestsFailed.get());
  // A stored copy with guests replaces it, and it is no read list.
  auto withGuests = event;
  withGuests.attendees = {guest("Cy", std::nullopt)};
  withGuests.attendeesLoaded = false;
  stored = {withGuests};
  // The store must take in the new copy first, since a failed read falls back to what the store
  // holds at that time.
  spawn(executor, calendar.reload(clock.wallNow()));
  run();
  spawn(executor, c->load());
  run();
  ASSERT_EQ(c->detail.get()->attendees.size(), 1u);
  // One guest is now shown, but the list came from the store and not from a read, so the failure
  // is still reported.
  EXPECT_TRUE(c->guestsFailed.get());
}

TEST_F(MeetingCardFixture, ASuccessfulReadClearsGuestsFailedEvenWithoutALoadedList) {
  auto c = card();
  on("GET /calendar/events/ev1", {Error::http(500)});
  spawn(executor, c->load());
  run();
  EXPECT_TRUE(c->guestsFailed.get());
  auto fresh = event;
  // The reply succeeds but says its guest list isn't loaded. Success alone has to clear the flag
  // set by the 500.
  fresh.attendeesLoaded = false;
  on("GET /calendar/events/ev1", {api::encode(fresh)});
  spawn(executor, c->load());
  run();
  EXPECT_FALSE(c->guestsFailed.get());
}

TEST_F(MeetingCardFixture, AnOlderReadEndingLastNeverPutsBackWhatANewerOneReplaced) {
  fillStore();
  auto c = card();
  std::vector<std::shared_ptr<Sender<std::string>>> held;
  // Takes over from the scripted replies, so that each request waits until the test sends its
  // answer. This must come after the store is filled, or the store's own read would wait too.
  client.onSend = [&](client::APIRequest) -> Task<std::string> {
    auto channel = makeChannel<std::string>();
    held.push_back(std::make_shared<Sender<std::string>>(channel.sender));
    // The receiver is passed as a parameter because parameters are kept in the coroutine's own
    // frame. A capture would die with the temporary lambda while the coroutine is still suspended.
    return [](Receiver<std::string> r) -> Task<std::string> { co_return *(co_await r.next()); }(std::move(channel.receiver));
  };
  spawn(executor, c->load());
  spawn(executor, c->load());
  run();
  ASSERT_EQ(held.size(), 2u);
  auto old = event, fresh = event;
  old.attendees[1].response = "accepted";
  fresh.attendees[1].response = "tentative";
  // The second read is answered first. When the first one then arrives with "accepted", the card
  // must stay on "tentative".
  held[1]->send(api::encode(fresh));
  run();
  EXPECT_EQ(myResponse(*c), "tentative");
  held[0]->send(api::encode(old));
  run();
  EXPECT_EQ(myResponse(*c), "tentative");
  EXPECT_FALSE(c->loading.get());
}

TEST_F(MeetingCardFixture, AReadKeepsMyOptimisticAnswerOnlyInTheBusyStates) {
  fillStore();
  auto c = card();
  c->answer = RsvpState::of(Kind::sending, RsvpReply::declined);
  auto optimistic = *c->detail.get();
  // Only the owner's entry changes, as it does when an answer is shown ahead of the reply. The
  // service keeps saying "accepted", so the response tells which side won.
  for (auto& g : optimistic.attendees) if (g.isSelf) g.response = "declined";
  c->detail = optimistic;
  on("GET /calendar/events/ev1", {api::encode(event)});
  for (auto state : {RsvpState::of(Kind::sending, RsvpReply::declined), RsvpState::of(Kind::choosingScope, RsvpReply::declined),
                     RsvpState::of(Kind::checking, RsvpReply::declined)}) {
    c->detail = optimistic;
    c->answer = state;
    spawn(executor, c->load());
    run();
    EXPECT_EQ(myResponse(*c), "declined");
  }
  // In these states no answer is under way, so the read wins and the owner is back to "accepted".
  // The detail is set anew each time because the read before has replaced it.
  for (auto state : {RsvpState::idle(), RsvpState::failed(RsvpReply::declined, "x"), RsvpState::of(Kind::unsure, RsvpReply::declined)}) {
    c->detail = optimistic;
    c->answer = state;
    spawn(executor, c->load());
    run();
    EXPECT_EQ(myResponse(*c), "accepted");
  }
}

TEST_F(MeetingCardFixture, IdsAreEncodedInPathsAndAnUnencodableIdFailsBeforeAnyRequest) {
  auto c = card("a/b?c#d");
  spawn(executor, c->load());
  run();
  ASSERT_EQ(requests.size(), 1u);
  // The slash, question mark and hash would otherwise split the path or start a query or fragment.
  EXPECT_EQ(requests[0], "GET /calendar/events/a%2Fb%3Fc%23d");
  requests.clear();
  // The byte 0xff never occurs in UTF-8, so no path can be made from this id. The load fails as a
  // read does, but without sending anything.
  auto bad = card(std::string("x\xff", 2));
  spawn(executor, bad->load());
  run();
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(bad->guestsFailed.get());
}

TEST_F(MeetingCardFixture, CopyingTwiceWithinTheWindowTurnsOffAfterTheFirst) {
  auto c = card();
  c->copyLink("https://meet.example.com/abc");
  run(1.0);
  c->copyLink("https://meet.example.com/abc");
  EXPECT_TRUE(c->copied.get());
  // This is 1.6 seconds after the first copy and only 0.6 after the second. The mark goes off with
  // the first copy's timer; a second copy doesn't extend it.
  run(0.6);
  EXPECT_FALSE(c->copied.get());
  EXPECT_EQ(pasted.size(), 2u);
}

// Rules.

TEST(MeetingCardRules, ScopeResultAndReason) {
  auto decode = [](const std::string& body) { return api::decode<api::AssistantActionResponse>(body).proposal; };
  // The question needs both the status "review" and a recurrence that is the JSON value true. The
  // string "true" or another status is not enough.
  EXPECT_TRUE(Model::needsScope(decode(proposal("review", R"("recurrence":true)"))));
  EXPECT_FALSE(Model::needsScope(decode(proposal("review", R"("recurrence":"true")"))));
  EXPECT_FALSE(Model::needsScope(decode(proposal("proposed", R"("recurrence":true)"))));
  EXPECT_EQ(Model::result(decode(proposal("verified"))).kind, Model::Result::Kind::sent);
  // These statuses say neither sent nor failed, so the model has to go on asking.
  for (auto s : {"confirmed", "running", "uncertain"}) EXPECT_EQ(Model::result(decode(proposal(s))).kind, Model::Result::Kind::checking);
  struct Case {
    std::string reason;
    std::string shown;
  };
  // One character over the limit; a reason of 200 characters is still shown in full.
  const std::string tooLong(201, 'A');
  // A reason is shown only if it reads like a sentence meant for people. White space is trimmed, a
  // spaced em dash becomes a comma and an en dash a hyphen. A lower case start, braces, blank text
  // or too great a length gives the default instead.
  for (const Case& c : std::vector<Case>{
           {"  Calendar refused \u2014 the event is locked\n", "Calendar refused, the event is locked"},
           {"Busy\u2013free clash", "Busy-free clash"},
           {"calendar refused", Model::defaultReason},
           {tooLong, Model::defaultReason},
           {std::string(200, 'A'), std::string(200, 'A')},
           {"Bad {json}", Model::defaultReason},
           {"   ", Model::defaultReason},
       }) {
    EXPECT_EQ(Model::reason(decode(failedProposal(c.reason))), c.shown) << c.reason;
  }
  // A failed proposal without any outcome must give the default too.
  EXPECT_EQ(Model::reason(decode(proposal("failed"))), Model::defaultReason);
}

TEST(MeetingCardRules, FailureTextForEveryClientError) {
  struct Case {
    Error error;
    std::string text;
  };
  // A 409 shows the service's own words, while a 500 hides them behind the default even when it
  // has a message. Missing authorization, no connection and a timeout share one text.
  for (const Case& c : std::vector<Case>{
           {Error::http(409, "That meeting has changed."), "That meeting has changed."},
           {Error::http(404), Error::http(404).friendlyMessage()},
           {Error::http(500, "Boom."), Model::defaultReason},
           {Error::http(502), Model::defaultReason},  // "... Try again."
           {Error::unauthorized(), Model::serviceSilent},
           {Error::unreachable(), Model::serviceSilent},
           {Error::timedOut(), Model::serviceSilent},
           {Error::decoding("X"), Model::defaultReason},
           {Error::cancelled(), Model::defaultReason},
           {Error::invalidResponse(), Model::defaultReason},
       }) {
    EXPECT_EQ(Model::failureText(std::make_exception_ptr(c.error)), c.text) << c.error.what();
  }
  // The 404 row above relies on this: a message ending in "Try again." would have been replaced by
  // the default, as for the 502.
  EXPECT_FALSE(Error::http(404).friendlyMessage().ends_with("Try again."));
  // The default reason adds nothing to the line, while a specific one follows it as a sentence.
  EXPECT_EQ(Model::failureLine(RsvpReply::tentative, Model::defaultReason), "\u201CMaybe\u201D didn't reach Calendar.");
  EXPECT_EQ(Model::failureLine(RsvpReply::declined, "Locked."), "\u201C" "Can't go\u201D didn't reach Calendar. Locked.");
}

// The answer's transitions.

struct Row {
  std::string name;
  // A route left out here answers 404, which some rows rely on, such as the one where prepare has
  // no script.
  std::vector<std::pair<std::string, std::vector<Reply>>> script;
  // Put into the card before the answer is given, to show that a failed or unsure card can be
  // answered again.
  RsvpState start;
  RsvpState end;
  // Every recorded request in order, without its body, so an extra or missing one fails the row.
  std::vector<std::string> paths;
  std::vector<std::string> toasts;  // "tone|title|detail|seconds"
  std::optional<std::string> shown;  // my response afterwards
};

// The switch has no default, so a compiler can warn when a tone is added and not named here.
std::string toneName(Tone tone) {
  switch (tone) {
    case Tone::sending: return "sending";
    case Tone::done: return "done";
    case Tone::later: return "later";
    case Tone::sent: return "sent";
    case Tone::error: return "error";
    case Tone::info: return "info";
  }
  return "";
}

const std::string line = "Maybe \u00B7 Design review";
const std::string prep = "POST /assistant/calendar/prepare";
const std::string conf = "POST /assistant/proposals/p1/confirm";
const std::string read = "GET /assistant/proposals/p1";
const std::string evRead = "GET /calendar/events/ev1";
const std::string hold = "sending|Maybe|Design review|5";
// Only the start of the string. Each row adds its own reason and the seconds.
const std::string failed = "error|Your answer didn't go through|";

std::vector<Row> rows() {
  const auto maybe = RsvpReply::tentative;
  // The event as the service gives it once it has the answer. Its zero times don't matter, as the
  // rows compare only the owner's response.
  auto answered = meeting("ev1", 0, 0);
  answered.attendees[1].response = "tentative";
  const std::string reRead = api::encode(answered);
  // Each row answers "Maybe" for an owner who had accepted, so a final "accepted" means rolled
  // back and "tentative" means kept. A prepare that ends in 404 or 503 falls back to the direct
  // route, while 409 and 401 fail at once. When a confirm fails, the proposal is read to learn the
  // truth: "proposed" fails with the confirm's error, "verified" counts as sent, and a failed read
  // leaves the answer unsure. In "running, then verified" the first poll fails, and the second one
  // still settles it.
  return {
      {"prepare fails", {{prep, {Error::http(409, "It moved.")}}}, RsvpState::idle(),
       RsvpState::failed(maybe, "It moved."), {prep}, {failed + "It moved.|7"}, "accepted"},
      {"prepare 404 goes direct", {{"POST /calendar/events/ev1/rsvp", {"{}"}}, {evRead, {reRead}}},
       RsvpState::idle(), RsvpState::idle(), {prep, "POST /calendar/events/ev1/rsvp", evRead},
       {hold, "done|Answer sent|" + line + "|2.6"}, "tentative"},
      {"prepare 503 goes direct, the answer fails", {{prep, {Error::http(503)}}, {"POST /calendar/events/ev1/rsvp", {Error::http(500)}}},
       RsvpState::failed(maybe, "x"), RsvpState::failed(maybe, Model::defaultReason),
       {prep, "POST /calendar/events/ev1/rsvp"}, {hold, failed + Model::defaultReason + "|7"}, "accepted"},
      {"401 fails", {{prep, {Error::unauthorized()}}}, RsvpState::of(Kind::unsure, maybe),
       RsvpState::failed(maybe, Model::serviceSilent), {prep}, {failed + Model::serviceSilent + "|7"}, "accepted"},
      {"verified at once", {{prep, {proposal("proposed")}}, {conf, {proposal("verified")}}, {evRead, {reRead}}},
       RsvpState::idle(), RsvpState::idle(), {prep, conf, evRead}, {hold, "done|Answer sent|" + line + "|2.6"}, "tentative"},
      {"scope question", {{prep, {proposal("review", R"("recurrence":true)")}}}, RsvpState::idle(),
       RsvpState::of(Kind::choosingScope, maybe), {prep}, {}, "tentative"},
      {"not from here", {{prep, {proposal("review")}}}, RsvpState::idle(), RsvpState::failed(maybe, Model::notFromHere),
       {prep, "POST /assistant/proposals/p1/adjust"}, {failed + Model::notFromHere + "|7"}, "accepted"},
      {"failing proposal", {{prep, {proposal("proposed")}}, {conf, {failedProposal("Locked \u2014 ask the owner")}}},
       RsvpState::idle(), RsvpState::failed(maybe, "Locked, ask the owner"), {prep, conf},
       {hold, failed + "Locked, ask the owner|7"}, "accepted"},
      {"confirm fails, still proposed", {{prep, {proposal("proposed")}}, {conf, {Error::http(409, "Changed.")}}, {read, {proposal("proposed")}}},
       RsvpState::idle(), RsvpState::failed(maybe, "Changed."), {prep, conf, read}, {hold, failed + "Changed.|7"}, "accepted"},
      {"confirm fails, verified after all",
       {{prep, {proposal("proposed")}}, {conf, {Error::timedOut()}}, {read, {proposal("verified")}}, {evRead, {reRead}}},
       RsvpState::idle(), RsvpState::idle(), {prep, conf, read, evRead}, {hold, "done|Answer sent|" + line + "|2.6"}, "tentative"},
      {"confirm and read fail", {{prep, {proposal("proposed")}}, {conf, {Error::timedOut()}}, {read, {Error::unreachable()}}},
       RsvpState::idle(), RsvpState::of(Kind::unsure, maybe), {prep, conf, read},
       {hold, "info|Calendar hasn't confirmed your answer yet|" + line + "|7"}, "tentative"},
      {"running, then verified", {{prep, {proposal("proposed")}}, {conf, {proposal("running")}}, {read, {Error::unreachable(), proposal("verified")}}, {evRead, {reRead}}},
       RsvpState::idle(), RsvpState::idle(), {prep, conf, read, read, evRead},
       {hold, "info|Checking your answer|" + line + "|2.6", "done|Answer sent|" + line + "|2.6"}, "tentative"},
      {"running, then failed", {{prep, {proposal("proposed")}}, {conf, {proposal("confirmed")}}, {read, {proposal("failed")}}},
       RsvpState::idle(), RsvpState::failed(maybe, Model::defaultReason), {prep, conf, read},
       {hold, "info|Checking your answer|" + line + "|2.6", failed + Model::defaultReason + "|7"}, "accepted"},
  };
}

TEST_F(MeetingCardFixture, AnswerTransitions) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.name);
    // All rows share one fixture, so replies, requests and toasts of the row before must go first.
    script.clear();
    requests.clear();
    seen.clear();
    for (const auto& [route, replies] : row.script) on(route, replies);
    fillStore();
    auto c = card();
    c->answer = row.start;
    spawn(executor, c->rsvp(RsvpReply::tentative));
    run();
    // Rows that fail in the preparation have already settled at this point, so the early look
    // applies only to those still sending.
    if (c->answer->kind == Kind::sending) {
      EXPECT_EQ(myResponse(*c), "tentative");  // shown before any reply
    }
    // A minute is enough for the hold and for any polls after it.
    run(60);
    EXPECT_EQ(c->answer.get(), row.end);
    EXPECT_EQ(paths(), row.paths);
    std::vector<std::string> shown;
    for (const auto& t : seen) {
      char seconds[16];
      // Prints 5 as "5" and 2.6 as "2.6", the way the rows write them, and rounds away tiny
      // floating point differences.
      std::snprintf(seconds, sizeof seconds, "%g", t.seconds);
      shown.push_back(toneName(t.tone) + "|" + t.title + "|" + t.detail + "|" + seconds);
    }
    EXPECT_EQ(shown, row.toasts);
    EXPECT_EQ(myResponse(*c), row.shown);
    // An answer that went through must leave nothing to roll back to.
    if (row.end.kind == Kind::idle) {
      EXPECT_FALSE(c->pending());
    }
  }
}

TEST_F(MeetingCardFixture, ThePreparationCarriesTheRequestBody) {
  fillStore();
  // The conflict stops the flow right after the preparation, which leaves one request to compare.
  on(prep, {Error::http(409, "No.")});
  auto c = card();
  spawn(executor, c->rsvp(RsvpReply::declined));
  run();
  ASSERT_EQ(requests.size(), 1u);
  // Compared as a complete string, so a change in field order fails too. No scope is sent because
  // none has been chosen.
  EXPECT_EQ(requests[0], prep + R"( {"meeting_id":"ev1","operation":"rsvp","response":"declined","title":"Respond to this invitation"})");
}

TEST_F(MeetingCardFixture, IgnoredAnswers) {
  fillStore();
  auto cancelled = event;
  cancelled.status = "cancelled";
  auto stranger = event;
  stranger.attendees = {guest("Ana", "accepted")};
  // A cancelled meeting and one without the owner among its guests can't be answered. The detail
  // is set directly, so neither has to be in the store.
  for (const auto& shown : {cancelled, stranger}) {
    auto c = card();
    c->detail = shown;
    spawn(executor, c->rsvp(RsvpReply::declined));
    run();
    EXPECT_EQ(c->answer->kind, Kind::idle);
  }
  for (auto busy : {Kind::sending, Kind::choosingScope, Kind::checking}) {
    auto c = card();
    c->answer = RsvpState::of(busy, RsvpReply::accepted);
    spawn(executor, c->rsvp(RsvpReply::declined));
    run();
    // The first answer stays in force, and "declined" is not even shown for a moment.
    EXPECT_EQ(myResponse(*c), "accepted");
  }
  auto unknown = card("nowhere");
  spawn(executor, unknown->rsvp(RsvpReply::declined));
  spawn(executor, unknown->checkAgain());
  unknown->cancelScope();
  run();
  // Covers all the cards in this test: none of the ignored calls may have reached the service.
  EXPECT_TRUE(requests.empty());
}

TEST_F(MeetingCardFixture, UndoWithinTheHoldRollsBackAndDismissesOnceTheHoldEnds) {
  fillStore();
  on(prep, {proposal("proposed")});
  auto c = card();
  spawn(executor, c->rsvp(RsvpReply::tentative));
  // One second into the five second hold, so undo is still possible.
  run(1);
  ASSERT_TRUE(toasts.current.get());
  EXPECT_TRUE(toasts.current.get()->holdEndsAt);
  spawn(executor, toasts.undo(toasts.current.get()->id));
  run();
  EXPECT_EQ(c->answer->kind, Kind::idle);
  EXPECT_EQ(myResponse(*c), "accepted");
  // The response is back at once, but the proposal isn't dismissed yet. That happens when the
  // sleeping hold wakes.
  EXPECT_EQ(paths(), std::vector<std::string>{prep});
  // A new answer while the undone hold still sleeps is held and sent; the undone hold sends nothing.
  on(conf, {proposal("verified")});
  spawn(executor, c->rsvp(RsvpReply::declined));
  // The first hold began at 0 seconds and the second at 1, so they end at 5 and 6. At 5.5 only the
  // undone one has woken, which gives the adjust request but no confirm.
  run(4.5);
  EXPECT_EQ(paths(), (std::vector<std::string>{prep, prep, "POST /assistant/proposals/p1/adjust"}));
  run(60);
  EXPECT_EQ(c->answer->kind, Kind::idle);
  // There is a single confirm, and it belongs to the second answer.
  EXPECT_EQ(paths(), (std::vector<std::string>{prep, prep, "POST /assistant/proposals/p1/adjust", conf, evRead}));
}

TEST_F(MeetingCardFixture, AnUndoAfterTheHoldWokeChangesNothing) {
  fillStore();
  on(prep, {proposal("proposed")});
  std::shared_ptr<Sender<std::string>> held;
  auto c = card();
  spawn(executor, c->rsvp(RsvpReply::tentative));
  run();
  // Kept while the toast is still current, so that undo can be called after the hold is over.
  auto undo = toasts.current.get()->undo;
  // Replaced only after the preparation was answered, so the confirm is the first request left
  // waiting.
  client.onSend = [&](client::APIRequest request) -> Task<std::string> {
    requests.push_back(std::string(client::rawValue(request.method)) + " " + request.path);
    auto channel = makeChannel<std::string>();
    held = std::make_shared<Sender<std::string>>(channel.sender);
    return [](Receiver<std::string> r) -> Task<std::string> { co_return *(co_await r.next()); }(std::move(channel.receiver));
  };
  run(5);
  ASSERT_TRUE(held);  // the confirm is out
  spawn(executor, undo());
  run();
  // Once the confirm is out, undo can't take it back. The card has to keep the new response and
  // wait for the result.
  EXPECT_EQ(c->answer->kind, Kind::sending);
  EXPECT_EQ(myResponse(*c), "tentative");
  held->send(proposal("verified"));
  run();
  EXPECT_EQ(c->answer->kind, Kind::idle);
}

TEST_F(MeetingCardFixture, ClosingTheCardNeverDropsAHeldAnswer) {
  fillStore();
  on(prep, {proposal("proposed")});
  on(conf, {proposal("verified")});
  {
    // The test's own reference ends with this block, in the middle of the hold. The confirm and
    // the event read must still follow.
    auto c = card();
    spawn(executor, c->rsvp(RsvpReply::tentative));
    run();
  }
  run(10);
  EXPECT_EQ(paths(), (std::vector<std::string>{prep, conf, evRead}));
}

TEST_F(MeetingCardFixture, ARetryRollsBackToTheEventBeforeTheFirstAttempt) {
  fillStore();
  on(prep, {Error::http(409, "No.")});
  auto c = card();
  spawn(executor, c->rsvp(RsvpReply::tentative));
  run();
  EXPECT_EQ(c->answer->kind, Kind::failed);
  spawn(executor, c->rsvp(RsvpReply::declined));
  run();
  // The second attempt must not take the first one's state as its starting point. The event kept
  // for the rollback still has the response from before both attempts.
  EXPECT_EQ(c->pending()->before.attendees[1].response, "accepted");
  EXPECT_EQ(myResponse(*c), "accepted");
  // "Try again" repeats the failed reply only while still failed.
  c->answer = RsvpState::idle();
  spawn(executor, c->retry());
  run();
  EXPECT_EQ(c->answer->kind, Kind::idle);
  // One preparation for each of the two attempts, and none from the retry, because the card was
  // idle.
  EXPECT_EQ(requests.size(), 2u);
}

TEST_F(MeetingCardFixture, TheChosenScopeGoesOutOnLaterAnswers) {
  fillStore();
  on(prep, {proposal("review", R"("recurrence":true)")});
  on("POST /assistant/proposals/p1/scope", {proposal("proposed")});
  on(conf, {proposal("verified")});
  auto c = card();
  spawn(executor, c->rsvp(RsvpReply::tentative));
  run();
  ASSERT_EQ(c->answer->kind, Kind::choosingScope);
  spawn(executor, c->chooseScope(Model::Scope::Case::series));
  run(10);
  EXPECT_EQ(c->answer->kind, Kind::idle);
  ASSERT_GE(requests.size(), 2u) << ::testing::PrintToString(requests);
  // The first request is the preparation, the second carries the chosen scope to the proposal.
  EXPECT_NE(requests[1].find(R"({"scope":"series"})"), std::string::npos);
  requests.clear();
  // The conflict ends the second answer early. Its preparation has to name the scope by itself,
  // without asking again.
  on(prep, {Error::http(409, "No.")});
  spawn(executor, c->rsvp(RsvpReply::declined));
  run();
  ASSERT_FALSE(requests.empty());
  EXPECT_NE(requests[0].find(R"("scope":"series")"), std::string::npos);
}

TEST_F(MeetingCardFixture, CancellingTheScopeRollsBackAndDismisses) {
  fillStore();
  on(prep, {proposal("review", R"("recurrence":true)")});
  auto c = card();
  spawn(executor, c->rsvp(RsvpReply::tentative));
  run();
  // No hold is running here, so the rollback and the dismissal need no time to pass. The run below
  // only lets the request go out.
  c->cancelScope();
  run();
  EXPECT_EQ(c->answer->kind, Kind::idle);
  EXPECT_EQ(myResponse(*c), "accepted");
  EXPECT_EQ(paths(), (std::vector<std::string>{prep, "POST /assistant/proposals/p1/adjust"}));
}

TEST_F(MeetingCardFixture, TenPollsThenTheEventReadDecides) {
  // The proposal stays at "running" in both rounds, so only the event differs. If it has the
  // answer, the card reports it as sent; if not, it stays unsure.
  for (bool answered : {true, false}) {
    SCOPED_TRACE(answered);
    requests.clear();
    fillStore();
    auto read = event;
    read.attendees[1].response = answered ? "tentative" : "accepted";
    on(prep, {proposal("proposed")});
    on(conf, {proposal("running")});
    // Written out because the local event named read hides the constant that holds this route.
    on("GET /assistant/proposals/p1", {proposal("running")});
    on(evRead, {api::encode(read)});
    auto c = card();
    spawn(executor, c->rsvp(RsvpReply::tentative));
    run(60);
    int polls = 0;
    // The comparison adds 1 for each matching path.
    for (const auto& p : paths()) polls += p == "GET /assistant/proposals/p1";
    EXPECT_EQ(polls, 10);
    EXPECT_EQ(c->answer->kind, answered ? Kind::idle : Kind::unsure);
    EXPECT_EQ(seen.back().title, answered ? "Answer sent" : "Calendar hasn't confirmed your answer yet");
    if (!answered) {
      // Check again confirms the stored proposal with its stored hash, with new toasts.
      on(conf, {proposal("verified")});
      requests.clear();
      spawn(executor, c->checkAgain());
      // One second is enough, as checking again does not start another hold. The hash sent is
      // "h-running", from the latest reply, and not "h-proposed" from the preparation.
      run(1);
      EXPECT_NE(requests[0].find(R"({"state_hash":"h-running"})"), std::string::npos);
      EXPECT_EQ(c->answer->kind, Kind::idle);
    }
  }
}

TEST_F(MeetingCardFixture, AnUnencodableEventIdFailsTheDirectAnswerBeforeAnyRequest) {
  auto c = card(std::string("x\xff", 2));
  // The store is empty and the id can't be read, so the event is set by hand to make answering
  // possible.
  c->detail = event;
  spawn(executor, c->rsvp(RsvpReply::tentative));
  run(10);
  EXPECT_EQ(c->answer.get(), RsvpState::failed(RsvpReply::tentative, Model::defaultReason));
  // The preparation goes out, since its path doesn't contain the id, and gets a 404. The direct
  // route needs the id in its path and so fails before sending, with the default reason and a
  // rollback.
  EXPECT_EQ(paths(), std::vector<std::string>{prep});
  EXPECT_EQ(myResponse(*c), "accepted");
}

}  // namespace
}  // namespace vorn::surfaces::calendar
