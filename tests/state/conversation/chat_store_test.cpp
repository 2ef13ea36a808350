/*
 * Follows questions through the chat store, from asking and streaming to stopping, loading saved
 * history, polling while the service is busy, undo, rating and locally added turns. Fixture tests
 * script the HTTP replies, feed server-sent event lines into the open stream, settle the executor
 * and then read the turns, the requests sent and a log of callbacks. Tests without the fixture
 * call static functions or build turns by hand, as the wording, merge and rating rules need no
 * executor. A stream exists only after ask() and a settle, and timed work needs the clock advanced
 * before the settle.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/epoch_milliseconds.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/conversation/chat_store.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using namespace std::chrono;
using client::ChatStep;
using client::ChatStreamEvent;
using client::VornClientError;
using Turn = ChatStore::Turn;
using Draft = ChatStore::Draft;
using Phase = ChatStore::Draft::Phase;
using UndoKind = ChatStore::UndoState::Kind;

// Expected wherever an error has no wording fit to show: a 502, a reply that can't be decoded, or
// a saved error that fails the checks in SavedErrorCopy.
const char* const kGeneric = "Vorn couldn't answer that just now. Try again in a moment.";

// Gives only the data line of an event. An empty line has to follow it before the event is
// handled.
std::string frame(const std::string& json) { return "data: " + json; }

struct ChatStoreTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  // Held by pointer so that a test can destroy the store while its stream is still open.
  std::unique_ptr<ChatStore> store = std::make_unique<ChatStore>(client, executor, clock);
  // Logs both callbacks in one list, so a test can check their order as well as whether they
  // fired.
  std::vector<std::string> calls;

  void SetUp() override {
    client.on("GET /chat/history", R"({"turns":[],"busy":false})");
    client.on("POST /chat/cancel", "{}");
    store->onChanged = [this] { calls.push_back("changed"); };
    store->onAnswered = [this](const Turn& t) { calls.push_back("answered " + t.text); };
  }

  // Gives the newest stream, so after a second question it no longer means the first one; a test
  // that needs the older stream keeps client.last() itself. The throw usually points to a missing
  // settle() after ask().
  testing::ScriptedAPIClient::LineStream& lastStream() {
    auto stream = client.last();
    if (!stream) throw std::logic_error("no stream was opened");
    return *stream;
  }
  // Runs posted work only. The pause of the busy poll ends through clock.advance(), not through
  // settling.
  void settle() { executor.runUntil([this] { return !executor.hasPostedWork(); }); }
  // Delivers one complete event and settles, so the turn already shows its effect when this
  // returns.
  void send(const std::string& json) {
    lastStream().line(frame(json));
    lastStream().line("");
    settle();
  }
  // Refers to whichever turn is last at the time of the call. Keep the id, not the reference,
  // across an ask() or a load, which can change the list.
  const Turn& newest() { return store->turns->back(); }
  std::vector<client::APIRequest> sentTo(const std::string& path) {
    std::vector<client::APIRequest> out;
    for (auto& r : client.sent()) {
      if (r.path == path) out.push_back(r);
    }
    return out;
  }
  // Cuts to whole milliseconds, the unit of created_at and current_from in the service's JSON.
  long long ms(ChatStore::Instant at) { return duration_cast<milliseconds>(at.time_since_epoch()).count(); }
};

TEST_F(ChatStoreTest, AsksStreamsAndFinishesWithChangesBeforeTheAnswer) {
  // Text that is blank after trimming is refused before a turn is added.
  EXPECT_EQ(store->ask("  \n "), ChatStore::AskOutcome::empty);
  EXPECT_TRUE(store->turns->empty());
  EXPECT_EQ(store->ask("  Tick off the shopping \n", "loop-1"), ChatStore::AskOutcome::asked);
  settle();
  ASSERT_EQ(store->turns->size(), 1u);
  EXPECT_EQ(newest().question, "Tick off the shopping");
  // The first letter of an id tells where a turn came from: a for asked here, h for saved history
  // and l for local.
  EXPECT_EQ(newest().id.front(), 'a');
  EXPECT_TRUE(newest().isAnswering);
  ASSERT_EQ(client.streams().size(), 1u);
  // Compared as a string, so the order of the keys counts as well. The message is the trimmed
  // question, the same text the turn holds.
  EXPECT_EQ(*lastStream().request.body,
            R"({"loop_id":"loop-1","message":"Tick off the shopping","session_id":"primary"})");
  // Only one question can be answered at a time, and the refused one leaves no turn behind.
  EXPECT_EQ(store->ask("Again?"), ChatStore::AskOutcome::stillAnswering);
  EXPECT_EQ(store->turns->size(), 1u);

  std::vector<std::string> changedTurns;
  Connection c = store->turnChanged.connect([&](const std::string& id) { changedTurns.push_back(id); });
  send(R"({"type":"step","id":1,"text":"Looking","state":"running"})");
  send(R"({"type":"delta","text":"Ticked "})");
  send(R"({"type":"delta","text":"off"})");
  EXPECT_EQ(newest().text, "Ticked off");
  // One signal for each event: the step and the two deltas.
  EXPECT_EQ(changedTurns, (std::vector<std::string>{newest().id, newest().id, newest().id}));
  // The text of the done event replaces what was streamed instead of adding to it, so "Ticked off"
  // becomes "Ticked off 4 items". The step that was still running is marked done as well.
  send(R"({"type":"done","text":"Ticked off 4 items","did":["a","b"],"undo_token":"tok"})");
  EXPECT_FALSE(newest().isAnswering);
  EXPECT_EQ(newest().text, "Ticked off 4 items");
  EXPECT_TRUE(newest().steps.at(0).isDone);
  // The undo window closes 118 seconds after the done event. The clock hasn't moved in this test,
  // so wallNow() is still that moment.
  EXPECT_EQ(newest().undo, ChatStore::UndoState::available("tok", clock.wallNow() + seconds(118)));
  // The change is reported because did has entries, and it has to come before the answer.
  EXPECT_EQ(calls, (std::vector<std::string>{"changed", "answered Ticked off 4 items"}));
  EXPECT_TRUE(newest().canRate());
  EXPECT_EQ(store->phase->kind, LoadPhase::Kind::loaded);
}

// Hands the events straight to apply(), which changes the turn before it returns, so the loop
// needs no stream and no settle.
TEST_F(ChatStoreTest, FoldsEventsByTable) {
  struct Case {
    const char* name;
    std::vector<ChatStreamEvent> events;
    std::string text;
    std::vector<ChatStep> steps;
    UndoKind undo;
    std::vector<std::string> calls;
  };
  client::ChatResponse noText;
  // A token without a did list must not offer an undo or report a change, which is why these cases
  // expect UndoKind::none and only the answered call.
  noText.undoToken = "t";
  client::ChatResponse emptyText;
  // A text that is present wins over the streamed one even when it is empty; only a missing text
  // keeps the stream.
  emptyText.text = "";
  std::vector<Case> cases = {
      {"done without text keeps the stream", {ChatStreamEvent::delta("so far"), ChatStreamEvent::done(noText)},
       "so far", {}, UndoKind::none, {"answered so far"}},
      {"done with empty text empties it", {ChatStreamEvent::delta("so far"), ChatStreamEvent::done(emptyText)},
       "", {}, UndoKind::none, {"answered "}},
      {"step without text and a new id is dropped", {ChatStreamEvent::stepOf({7, std::nullopt, false})},
       "", {}, UndoKind::none, {}},
      {"known step without text keeps its text, takes done",
       {ChatStreamEvent::stepOf({1, "Reading", false}), ChatStreamEvent::stepOf({2, "Two", false}),
        ChatStreamEvent::stepOf({1, std::nullopt, true})},
       "", {{1, "Reading", true}, {2, "Two", false}}, UndoKind::none, {}},
      {"a known step with text replaces it", {ChatStreamEvent::stepOf({1, "A", false}), ChatStreamEvent::stepOf({1, "B", false})},
       "", {{1, "B", false}}, UndoKind::none, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    store->turns = std::vector<Turn>{};
    ASSERT_EQ(store->ask("q"), ChatStore::AskOutcome::asked);
    std::string id = newest().id;
    // In the case with three steps, 1 and 2 start running, then 1 comes again without text but
    // done. It keeps "Reading", turns done and stays ahead of 2, so steps are updated in place and
    // not moved to the end.
    for (const auto& e : c.events) store->apply(e, id);
    EXPECT_EQ(newest().text, c.text);
    EXPECT_EQ(newest().steps, c.steps);
    EXPECT_EQ(newest().undo.kind, c.undo);
    EXPECT_EQ(calls, c.calls);
    // Ends the turn whether or not the case had a done event.
    store->finish(id);
    EXPECT_FALSE(newest().isAnswering);
  }
}

TEST_F(ChatStoreTest, DoneMakesDraftsOnlyForWhatsAppAndUndoOnlyWithChanges) {
  ASSERT_EQ(store->ask("q"), ChatStore::AskOutcome::asked);
  client::ChatResponse r;
  // Set without any entry in did, so the undo has to stay none and no change is reported.
  r.undoToken = "tok";
  client::ChatConfirmation w{};
  w.id = "w1";
  w.kind = "whatsapp";
  w.status = "uncertain";
  // Copied from w, so besides the id only the kind differs, and the kind decides that m1 gets no
  // draft.
  client::ChatConfirmation m = w;
  m.id = "m1";
  m.kind = "email";
  r.confirmations = {w, m};
  store->apply(ChatStreamEvent::done(r), newest().id);
  EXPECT_EQ(newest().undo.kind, UndoKind::none);
  ASSERT_EQ(newest().drafts.size(), 1u);
  EXPECT_EQ(newest().drafts.at("w1"),
            (Draft{Phase::failed, "Vorn couldn't confirm it went. Check WhatsApp before trying again."}));
  EXPECT_EQ(calls, (std::vector<std::string>{"answered "}));
}

// The status is matched exactly, so "Pending" with a capital is not taken as pending and gives a
// plain draft. A cancelled item also becomes a plain draft again, in line with what the store does
// when a send is cancelled.
TEST(ChatStoreRules, DraftFromStatus) {
  struct Case {
    const char* status;
    Phase phase;
    bool note;
  };
  for (const Case& c : std::vector<Case>{{"pending", Phase::sending, false},
                                          {"sending", Phase::sending, false},
                                          {"sent", Phase::sent, false},
                                          {"failed", Phase::failed, false},
                                          {"uncertain", Phase::failed, true},
                                          {"discarded", Phase::discarded, false},
                                          {"Pending", Phase::draft, false},
                                          {"cancelled", Phase::draft, false},
                                          {"draft", Phase::draft, false},
                                          {"", Phase::draft, false}}) {
    SCOPED_TRACE(c.status);
    Draft d = Draft::from(c.status);
    EXPECT_EQ(d.phase, c.phase);
    EXPECT_EQ(d.note.has_value(), c.note);
  }
}

// A 409 gets the text about a closed loop only when its message says so and the question was asked
// about a loop; with either one missing it reads as the previous reply still running. A 503 shows
// the service's own message if there is one, while a 502 always gets the generic text.
TEST(ChatStoreRules, FailureCopy) {
  const std::string still = "Vorn is still finishing the previous reply. Wait a moment, then ask again.";
  struct Case {
    VornClientError error;
    std::optional<std::string> loop;
    std::string text;
  };
  std::vector<Case> cases = {
      {VornClientError::http(503), std::nullopt, "Vorn isn't ready to answer yet."},
      {VornClientError::http(503, "The assistant is warming up."), std::nullopt, "The assistant is warming up."},
      {VornClientError::http(409, "Loop CLOSED already"), std::nullopt, still},
      {VornClientError::http(409, "Loop CLOSED already"), "l1",
       "That one is already closed, so Vorn can't focus on it. Ask without it."},
      {VornClientError::http(409), "l1", still},
      {VornClientError::http(502), std::nullopt, kGeneric},
      {VornClientError::decoding("X"), std::nullopt, kGeneric},
      {VornClientError::invalidResponse(), std::nullopt, kGeneric},
      {VornClientError::unauthorized(), std::nullopt, "Vorn can't reach its service. Restarting it usually fixes this."},
      {VornClientError::unreachable(), std::nullopt, "Vorn's service isn't answering. It may still be starting."},
      {VornClientError::timedOut(), std::nullopt, "That took too long. Try again."},
      {VornClientError::cancelled(), std::nullopt, "Stopped."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ChatStore::copy(c.error, c.loop), c.text);
  }
}

// A saved error is trimmed first. One that mentions an interruption gets fixed wording whatever
// its case, and another is shown as it stands only if it looks like a sentence meant for people:
// these rows turn away a small first letter, braces, a traceback and too great a length.
TEST(ChatStoreRules, SavedErrorCopy) {
  // One capital and 199 more letters make 200, the longest text still shown. The row that adds "c"
  // has 201 and falls back to the generic text.
  std::string upper200 = "A" + std::string(199, 'b');
  struct Case {
    std::string saved;
    std::string text;
  };
  for (const auto& c : std::vector<Case>{{"  The model was INTERRUPTED  ", "This reply was interrupted."},
                                          {" Calendar is offline.\n", "Calendar is offline."},
                                          {upper200, upper200},
                                          {upper200 + "c", kGeneric},
                                          {"calendar is offline", kGeneric},
                                          {"Bad {json}", kGeneric},
                                          {"Traceback (most recent call last)", kGeneric}}) {
    SCOPED_TRACE(c.saved);
    // The cast picks the overload for saved text rather than the one that takes a client error.
    EXPECT_EQ(ChatStore::copy(std::string_view(c.saved)), c.text);
  }
}

TEST(ChatStoreRules, RateAndEditRequest) {
  Turn answered;
  answered.text = "Yes";
  EXPECT_TRUE(answered.canRate());
  EXPECT_FALSE(answered.canEditRequest());
  Turn local = answered;
  // A local turn never came from the service, so there is no answer of its to rate.
  local.source = ChatStore::Source::local();
  EXPECT_FALSE(local.canRate());
  Turn stopped = answered;
  // This turn still has its text "Yes", yet its request can be edited because it was stopped. For
  // a saved error, below, partial text is enough to rule that out.
  stopped.error = VornClientError::cancelled();
  EXPECT_FALSE(stopped.canRate());
  EXPECT_TRUE(stopped.canEditRequest());
  Turn failed;
  failed.error = VornClientError::http(500);
  EXPECT_TRUE(failed.canEditRequest());
  Turn stillFailing = failed;
  stillFailing.isAnswering = true;
  EXPECT_FALSE(stillFailing.canEditRequest());
  Turn saved;
  saved.savedError = "Broke";
  EXPECT_TRUE(saved.canEditRequest());
  saved.text = "partial";
  EXPECT_FALSE(saved.canEditRequest());
  Turn changed = failed;
  changed.response = client::ChatResponse{};
  // Once the answer lists something it did, the request can't be edited any more, although the
  // turn carries an error.
  changed.response->did = {"x"};
  EXPECT_FALSE(changed.canEditRequest());
}

TEST_F(ChatStoreTest, StreamEndingEarlyReadsAsGeneric) {
  store->ask("q");
  settle();
  send(R"({"type":"delta","text":"half"})");
  // Closes the stream without a done event. The store turns that into a 502 on the turn, keeps the
  // half text and calls neither callback.
  lastStream().finish();
  settle();
  EXPECT_FALSE(newest().isAnswering);
  ASSERT_TRUE(newest().error);
  EXPECT_EQ(newest().error->status(), 502);
  EXPECT_EQ(newest().text, "half");
  EXPECT_EQ(ChatStore::copy(*newest().error, std::nullopt), kGeneric);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ChatStoreTest, TheSixtyFirstQuestionDropsTheOldest) {
  // Questions q0 to q60 make 61 turns. The store keeps 60, so q0 goes and q1 is at the front.
  for (int i = 0; i < 61; ++i) {
    ASSERT_EQ(store->ask("q" + std::to_string(i)), ChatStore::AskOutcome::asked);
    // Without this the next ask() would return stillAnswering and the loop would stop at q1.
    store->finish(newest().id);
  }
  ASSERT_EQ(store->turns->size(), 60u);
  EXPECT_EQ(store->turns->front().question, "q1");
  EXPECT_EQ(newest().question, "q60");
}

// Pins down the order around stop(): the turn ends at once, the cancel goes out, and the stream of
// the next question waits until that cancel has been answered.
TEST_F(ChatStoreTest, StopHoldsTheNextStreamUntilTheCancelAnswers) {
  std::shared_ptr<Sender<std::string>> heldCancel;
  client.onSend = [&](client::APIRequest request) -> Task<std::string> {
    if (request.path == "/chat/cancel") {
      auto channel = makeChannel<std::string>();
      heldCancel = std::make_shared<Sender<std::string>>(channel.sender);
      // Leaves the cancel unanswered until the test sends through heldCancel. The receiver is
      // passed as a parameter so that it lives in the coroutine's own frame after this handler has
      // returned; a reference to the local channel would dangle.
      return [](Receiver<std::string> r) -> Task<std::string> {
        auto body = co_await r.next();
        co_return body.value_or("{}");
      }(std::move(channel.receiver));
    }
    return testing::ScriptedAPIClient::answer(R"({"turns":[],"busy":false})");
  };
  store->ask("first");
  settle();
  send(R"({"type":"step","id":1,"text":"Thinking","state":"running"})");
  // Kept because client.last() will mean the second stream later on.
  auto firstStream = client.last();
  bool stopped = false;
  auto stopTask = spawn(executor, [&]() -> Task<void> {
    co_await store->stop();
    stopped = true;
  });
  settle();
  // Used only before the second ask(), which adds a turn and may move the others in memory.
  const Turn& first = store->turns->front();
  EXPECT_FALSE(first.isAnswering);
  EXPECT_TRUE(first.error && first.error->is(VornClientError::Kind::cancelled));
  EXPECT_TRUE(first.steps.at(0).isDone);
  ASSERT_TRUE(heldCancel);
  EXPECT_EQ(*sentTo("/chat/cancel").at(0).body, R"({"session_id":"primary"})");

  // An event that arrives after the stop must not reach the turn, so its text stays empty.
  firstStream->line(frame(R"({"type":"delta","text":"late"})"));
  firstStream->line("");
  settle();
  EXPECT_EQ(store->turns->front().text, "");

  // Accepted although the cancel is still open, since the first turn is no longer answering. Only
  // the stream has to wait.
  EXPECT_EQ(store->ask("second"), ChatStore::AskOutcome::asked);
  settle();
  EXPECT_EQ(client.streams().size(), 1u) << "no second stream while the cancel is held";
  EXPECT_FALSE(stopped);
  // The answer releases both waiting sides: stop() returns and the second stream opens.
  heldCancel->send("{}");
  settle();
  EXPECT_TRUE(stopped);
  ASSERT_EQ(client.streams().size(), 2u);
  EXPECT_TRUE(firstStream->ended());
  send(R"({"type":"done","text":"Second answer"})");
  EXPECT_EQ(newest().text, "Second answer");
}

// The store has no turns at all here, and stop() still posts one cancel and returns.
TEST_F(ChatStoreTest, StopWithNothingAnsweringStillCancels) {
  bool done = false;
  spawn(executor, [&]() -> Task<void> {
    co_await store->stop();
    done = true;
  });
  settle();
  EXPECT_TRUE(done);
  EXPECT_EQ(sentTo("/chat/cancel").size(), 1u);
}

TEST_F(ChatStoreTest, AStoreGoneWhileStreamingAppliesNothing) {
  store->ask("q");
  settle();
  auto stream = client.last();
  // The task reading the stream is still waiting at this point. The event sent next arrives with
  // no store to apply it to, and must not touch the destroyed one.
  store.reset();
  stream->line(frame(R"({"type":"delta","text":"x"})"));
  stream->line("");
  settle();
  // No state is left to compare, so the test passes by getting this far without a crash.
  SUCCEED();
}

// History.

client::ChatHistoryTurn serviceTurn(std::int64_t id, std::string question, ChatStore::Instant created,
                                    std::optional<std::string> text = "answer") {
  // Passing std::nullopt for the text makes a turn that has no answer yet, which the busy cases
  // need.
  client::ChatHistoryTurn t;
  t.id = id;
  t.question = std::move(question);
  t.createdAt = duration_cast<milliseconds>(created.time_since_epoch()).count();
  t.response.text = std::move(text);
  return t;
}

// Builds an asked turn by hand, so that a merge can be given an exact id and time.
Turn asked(std::string id, std::string question, ChatStore::Instant at) {
  Turn t;
  t.id = std::move(id);
  t.question = std::move(question);
  t.askedAt = at;
  return t;
}

// Calls merged() with the service's turns, its busy flag, the turns already held and the ids of
// drafts in work. The result depends on these arguments alone, so no store is needed.
TEST(ChatStoreMerge, WindowCarryOverBusyAndLimit) {
  auto t0 = ManualClock::defaultWallStart();
  std::vector<Turn> current = {asked("a1", "hello", t0)};
  struct Case {
    seconds offset;
    std::size_t count;
  };
  // A service turn counts as the copy of an asked one when the question is the same and its time
  // falls in a window after the asking. At 5 and 599 seconds the two become one turn; at 600
  // seconds, or 10 seconds before the asking, both stay.
  for (const Case& c : std::vector<Case>{{seconds(5), 1}, {seconds(-10), 2}, {seconds(600), 2}, {seconds(599), 1}}) {
    SCOPED_TRACE(c.offset.count());
    auto out = ChatStore::merged({serviceTurn(1, "hello", t0 + c.offset)}, false, current, {});
    EXPECT_EQ(out.size(), c.count);
  }
  // Two service copies behind one asked turn; a local turn hides nothing.
  Turn local = asked("l1-x", "other", t0);
  local.source = ChatStore::Source::local();
  auto out = ChatStore::merged({serviceTurn(1, "hello", t0 + 1s), serviceTurn(2, "hello", t0 + 2s),
                                serviceTurn(3, "other", t0 + 3s)},
                               false, {current[0], local}, {});
  // Five turns go in and three come out: service turns 1 and 2 both fall in the window of a1 and
  // give way to it, while 3 stays beside the local turn with the same question. The result is in
  // order of time, so h3 at 3 seconds comes last.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].id, "a1");
  EXPECT_EQ(out[1].id, "l1-x");
  EXPECT_EQ(out[2].id, "h3");

  // Carry-over of undo, proposals and in-flight drafts.
  client::ChatHistoryTurn service = serviceTurn(4, "q", t0);
  client::ChatConfirmation a{}, b{};
  a.id = "wa";
  a.kind = "whatsapp";
  a.status = "sent";
  b = a;
  b.id = "wb";
  service.response.confirmations = {a, b};
  service.rating = "down";
  // Made from the same service turn, so the merge sees both as one turn, and what is set below
  // exists only on the known side.
  Turn known = ChatStore::turnFrom(service);
  known.undo = ChatStore::UndoState::available("tok", t0 + 100s);
  known.proposalIDs = {"p1"};
  known.drafts["wa"] = {Phase::sending, std::nullopt};
  known.drafts["wb"] = {Phase::sending, std::nullopt};
  // Only wa is named as in work, so it keeps its sending phase. wb is not, so it takes sent from
  // the service even though the known turn says sending.
  auto carried = ChatStore::merged({service}, false, {known}, {"wa"});
  ASSERT_EQ(carried.size(), 1u);
  EXPECT_EQ(carried[0].undo, known.undo);
  EXPECT_EQ(carried[0].proposalIDs, known.proposalIDs);
  EXPECT_EQ(carried[0].drafts.at("wa").phase, Phase::sending);
  EXPECT_EQ(carried[0].drafts.at("wb").phase, Phase::sent);
  EXPECT_EQ(carried[0].rating, ChatStore::Rating::down);

  // Busy marks the newest service turn only without text and saved error.
  auto busyOut = ChatStore::merged({serviceTurn(1, "x", t0), serviceTurn(2, "y", t0 + 1s, std::nullopt)}, true, {}, {});
  EXPECT_TRUE(busyOut.back().isAnswering);
  auto withError = serviceTurn(2, "y", t0 + 1s, std::nullopt);
  withError.response.error = "Broke";
  EXPECT_FALSE(ChatStore::merged({withError}, true, {}, {}).back().isAnswering);

  // Ties: a service turn stands before a pending turn with the same time.
  auto tie = ChatStore::merged({serviceTurn(9, "s", t0)}, false, {asked("a2", "p", t0)}, {});
  EXPECT_EQ(tie[0].id, "h9");

  // 70 turns keep the newest 60.
  std::vector<client::ChatHistoryTurn> many;
  // The turns are one second apart and numbered 0 to 69, so dropping the ten oldest leaves h10 in
  // front.
  for (int i = 0; i < 70; ++i) many.push_back(serviceTurn(i, "q" + std::to_string(i), t0 + seconds(i)));
  auto kept = ChatStore::merged(many, false, {}, {});
  ASSERT_EQ(kept.size(), 60u);
  EXPECT_EQ(kept.front().id, "h10");
}

TEST_F(ChatStoreTest, HistoryFailureThenTryAgain) {
  client.on("GET /chat/history", "not json");
  int loaded = 0;
  store->onHistoryLoaded = [&] { ++loaded; };
  store->loadIfNeeded();
  // The phase changes to loading before loadIfNeeded() returns; the request itself needs the
  // settle.
  EXPECT_EQ(store->phase->kind, LoadPhase::Kind::loading);
  settle();
  EXPECT_EQ(store->phase->kind, LoadPhase::Kind::failed);
  // The callback fires for a successful load only, so the count is still 0 here and reaches 1
  // after the retry.
  EXPECT_EQ(loaded, 0);
  auto t0 = clock.wallNow();
  // Scripting the same route again replaces the broken reply.
  client.on("GET /chat/history",
            R"({"turns":[{"id":3,"question":"hi","created_at":)" + std::to_string(ms(t0)) +
                R"(,"response":{"text":"hello"}}],"busy":false,"current_from":)" + std::to_string(ms(t0)) + "}");
  bool done = false;
  spawn(executor, [&]() -> Task<void> {
    // run() can be awaited until its load has ended, whereas kick() further down only starts one.
    co_await store->reloader().run();
    done = true;
  });
  settle();
  EXPECT_TRUE(done);
  EXPECT_EQ(store->phase->kind, LoadPhase::Kind::loaded);
  ASSERT_EQ(store->turns->size(), 1u);
  EXPECT_EQ(store->turns->front().id, "h3");
  EXPECT_EQ(store->history->size(), 1u);
  EXPECT_EQ(*store->freshFrom.get(), t0);
  EXPECT_EQ(loaded, 1);

  // A later load never moves freshFrom back; a new conversation may.
  client.on("GET /chat/history", R"({"turns":[],"busy":false,"current_from":1000})");
  // The reply's current_from of 1000 is one second after the epoch, far before t0, so the load
  // leaves freshFrom alone. startNew() gets the same number below and does take it.
  store->reloader().kick();
  settle();
  EXPECT_EQ(*store->freshFrom.get(), t0);
  client.on("POST /chat/new", R"({"current_from":1000})");
  spawn(executor, [&]() -> Task<void> { co_await store->startNew(); });
  settle();
  EXPECT_EQ(ms(*store->freshFrom.get()), 1000);
}

// A busy reply leads to another load 1500 ms later, and one poll makes at most 180 of these.
TEST_F(ChatStoreTest, BusyPollReloadsEveryPauseUpTo180Times) {
  int loads = 0;
  client.onSend = [&](client::APIRequest) -> Task<std::string> {
    ++loads;
    return testing::ScriptedAPIClient::answer(R"({"turns":[],"busy":true})");
  };
  store->loadIfNeeded();
  settle();
  EXPECT_EQ(loads, 1);
  // One millisecond short of the pause, so nothing may load yet.
  clock.advance(1499ms);
  settle();
  EXPECT_EQ(loads, 1);
  clock.advance(1ms);
  settle();
  EXPECT_EQ(loads, 2);
  // Two loads are done by now, so 179 more rounds reach the limit of 181, the first load plus 180
  // repeats. The last 21 rounds must add nothing.
  for (int i = 0; i < 200; ++i) {
    clock.advance(1500ms);
    settle();
  }
  EXPECT_EQ(loads, 181);

  // A later busy load starts a new poll, which a quiet load ends.
  store->reloader().kick();
  settle();
  EXPECT_EQ(loads, 182);
  client.onSend = [&](client::APIRequest) -> Task<std::string> {
    ++loads;
    return testing::ScriptedAPIClient::answer(R"({"turns":[],"busy":false})");
  };
  clock.advance(1500ms);
  settle();
  EXPECT_EQ(loads, 183);
  EXPECT_FALSE(store->busy.get());
  // Time enough for six more pauses of 1500 ms, so a poll that was still running would show.
  clock.advance(10s);
  settle();
  EXPECT_EQ(loads, 183);
}

// The saved turn has no text, so the busy flag marks it as answering, and ask() refuses although
// nothing was asked from here.
TEST_F(ChatStoreTest, BusyServiceHoldsBackQuestions) {
  auto t0 = clock.wallNow();
  client.on("GET /chat/history", R"({"turns":[{"id":1,"question":"x","created_at":)" + std::to_string(ms(t0)) +
                                     R"(,"response":{}}],"busy":true})");
  store->loadIfNeeded();
  settle();
  EXPECT_EQ(store->ask("new"), ChatStore::AskOutcome::stillAnswering);
}

// Undo, rating, local turns.

TEST_F(ChatStoreTest, UndoInsideAndAtTheWindow) {
  client.on("POST /chat/undo", "{}");
  for (bool inside : {true, false}) {
    SCOPED_TRACE(inside);
    calls.clear();
    store->turns = std::vector<Turn>{};
    store->ask("q");
    settle();
    send(R"({"type":"done","text":"Done","did":["x"],"undo_token":"tok"})");
    // The done event has itself reported a change, as did has an entry. Clearing the log leaves
    // only what the undo adds.
    calls.clear();
    std::string id = newest().id;
    // Requests add up over both rounds, so each round compares with the count it started from.
    std::size_t before = sentTo("/chat/undo").size();
    // The window is 118 seconds long and its end is outside it: at 117 the undo still goes out, at
    // exactly 118 it is refused without a request or a reported change.
    clock.advance(inside ? 117s : 118s);
    spawn(executor, [&, id]() -> Task<void> { co_await store->undo(id); });
    settle();
    if (inside) {
      EXPECT_EQ(newest().undo.kind, UndoKind::undone);
      ASSERT_EQ(sentTo("/chat/undo").size(), before + 1);
      EXPECT_EQ(*sentTo("/chat/undo").back().body, R"({"token":"tok"})");
      EXPECT_EQ(calls, (std::vector<std::string>{"changed"}));
    } else {
      EXPECT_EQ(newest().undo, ChatStore::UndoState::refused("That one has moved on; it can't be undone now."));
      EXPECT_EQ(sentTo("/chat/undo").size(), before);
      EXPECT_TRUE(calls.empty());
    }
  }
}

// No reply is scripted for /chat/undo, so the request fails. Unlike an undo after the window,
// which sends nothing and reports nothing, one that was sent and failed still calls onChanged.
TEST_F(ChatStoreTest, FailedUndoRefusesAndStillReportsAChange) {
  store->ask("q");
  settle();
  send(R"({"type":"done","text":"Done","did":["x"],"undo_token":"tok"})");
  calls.clear();
  std::string id = newest().id;
  spawn(executor, [&, id]() -> Task<void> { co_await store->undo(id); });
  settle();
  EXPECT_EQ(newest().undo.kind, UndoKind::refused);
  EXPECT_EQ(calls, (std::vector<std::string>{"changed"}));
}

TEST_F(ChatStoreTest, RatingBodiesAndTurnsWithoutNumber) {
  EXPECT_EQ(ChatStore::ratingBody(ChatStore::Rating::up), R"({"rating":"up"})");
  EXPECT_EQ(ChatStore::ratingBody(ChatStore::Rating::down), R"({"rating":"down"})");
  // A removed rating is sent as an explicit null rather than by leaving the key out.
  EXPECT_EQ(ChatStore::ratingBody(std::nullopt), R"({"rating":null})");

  store->ask("q");
  settle();
  send(R"({"type":"done","text":"A","turn_id":12})");
  std::string id = newest().id;
  // The rating shows on the turn at once, and the request goes out when the executor runs. The two
  // requests must keep the order of the calls, so that the null arrives last.
  store->rate(id, ChatStore::Rating::up);
  EXPECT_EQ(newest().rating, ChatStore::Rating::up);
  store->rate(id, std::nullopt);
  EXPECT_EQ(newest().rating, std::nullopt);
  settle();
  auto puts = sentTo("/chat/turns/12/rating");
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_EQ(*puts[0].body, R"({"rating":"up"})");
  EXPECT_EQ(*puts[1].body, R"({"rating":null})");
  EXPECT_EQ(puts[1].method, client::HTTPMethod::put);

  store->ask("r");
  settle();
  // Without a turn_id there is no number to put in the path, so the rating stays on the turn and
  // nothing is sent.
  send(R"({"type":"done","text":"B"})");
  std::size_t before = client.sent().size();
  store->rate(newest().id, ChatStore::Rating::down);
  settle();
  EXPECT_EQ(newest().rating, ChatStore::Rating::down);
  EXPECT_EQ(client.sent().size(), before);
}

TEST_F(ChatStoreTest, LocalTurnsAndAttachedProposals) {
  auto t0 = clock.wallNow();
  // Both turns get the same time on purpose: the running number in the id keeps them apart, and
  // they stay in the order they were added.
  std::string first = store->addLocal("Proposal one", "p1", t0 + 5s);
  std::string second = store->addLocal("Proposal two", "p2", t0 + 5s);
  EXPECT_EQ(first.rfind("l1-", 0), 0u);
  EXPECT_EQ(second.rfind("l2-", 0), 0u);
  ASSERT_EQ(store->turns->size(), 2u);
  EXPECT_EQ(store->turns.get()[0].id, first);
  store->attach("p9", first);
  // Attaching the same proposal again adds nothing, so p9 is listed once, after the p1 the turn
  // was created with.
  store->attach("p9", first);
  EXPECT_EQ(store->turn(first)->proposalIDs, (std::vector<std::string>{"p1", "p9"}));
  EXPECT_FALSE(store->turn(first)->canRate());
}

}  // namespace
}  // namespace vorn::state
