/*
 * Drives ChatStream over a scripted API: a question opens a line stream, its data lines become
 * events, and the caller reads them from a channel until the answer ends. Each session id has one
 * answer at a time, so asking again in a session ends the earlier answer while other sessions go
 * on. Work waits on the manual executor, so a case feeds lines, runs the executor and then looks
 * at what was collected.
 */
#include "client/chat_stream.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"

namespace vorn::client {
namespace {

using Kind = ChatStreamEvent::Kind;

// The chat is built from api and executor, so both are declared before it and outlive it.
struct ChatStreamFixture : ::testing::Test {
  ManualExecutor executor;
  testing::ScriptedAPIClient api;
  ChatStream chat{api, executor};

  struct Collected {
    std::vector<ChatStreamEvent> events;
    bool ended = false;
  };
  // Returns at once with a shared record that later frames go on filling. Running the executor
  // here lets the request go out, so api.last() is this question's stream afterwards. The ended
  // flag is set only when the receiver has nothing more to give.
  std::shared_ptr<Collected> collect(Receiver<ChatStreamEvent> rx) {
    auto out = std::make_shared<Collected>();
    // The receiver and the record are parameters, not captures: a coroutine keeps its parameters
    // in its own frame, while captures would go away with the lambda object when collect()
    // returns.
    auto task = [](Receiver<ChatStreamEvent> r, std::shared_ptr<Collected> o) -> Task<void> {
      while (auto e = co_await r.next()) o->events.push_back(*e);
      o->ended = true;
    };
    consumers.push_back(spawn(executor, task(std::move(rx), out)));
    executor.runUntilIdle();
    return out;
  }
  // A blank line closes a server-sent event, so each payload is followed by one. The executor runs
  // after the last payload, so all of them are waiting when the reader wakes.
  void frames(const std::shared_ptr<testing::ScriptedAPIClient::LineStream>& stream,
              std::initializer_list<std::string> data) {
    for (const auto& d : data) {
      stream->line("data: " + d);
      stream->line("");
    }
    executor.runUntilIdle();
  }
  std::vector<TaskHandle<void>> consumers;
};

TEST_F(ChatStreamFixture, StreamsStepsAndDeltasThenDone) {
  auto got = collect(chat.ask("When?", std::string("L1"), std::nullopt, std::string("me"), "s1"));
  auto stream = api.last();
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->request.path, "/chat/stream");
  EXPECT_EQ(stream->request.accept, "text/event-stream");
  EXPECT_EQ(stream->request.timeout, std::chrono::hours(24));
  // The third argument is nullopt and leaves no key in the body. The keys are in alphabetical
  // order, which this exact text match relies on.
  EXPECT_EQ(stream->request.body, R"({"asked_as":"me","loop_id":"L1","message":"When?","session_id":"s1"})");
  frames(stream, {R"({"type":"step","id":1,"text":"Reading"})", R"({"type":"delta","text":"Lunch "})",
                  R"({"type":"step","id":1,"state":"done"})", R"({"type":"delta","text":"at one"})",
                  R"({"type":"done","text":"Lunch at one","turn_id":4})", R"({"type":"delta","text":"late"})"});
  ASSERT_TRUE(got->ended);
  // Six frames give five events: the delta after the done frame is dropped.
  ASSERT_EQ(got->events.size(), 5u);
  EXPECT_EQ(got->events[0], ChatStreamEvent::stepOf({1, "Reading", false}));
  EXPECT_EQ(got->events[1], ChatStreamEvent::delta("Lunch "));
  EXPECT_EQ(got->events[2], ChatStreamEvent::stepOf({1, std::nullopt, true}));
  ASSERT_EQ(got->events[4].kind, Kind::done);
  EXPECT_EQ(got->events[4].response->text, "Lunch at one");
  EXPECT_EQ(got->events[4].response->turnID, 4);
  EXPECT_TRUE(stream->ended());  // the rest of the response is not read
}

TEST(ChatStreamFrames, Table) {
  using E = VornClientError;
  // Each payload is parsed alone, and nullopt means the frame is skipped. Step ids are cut towards
  // zero, so 2.9 gives 2 and -2.9 gives -2, while 1e300 fits no integer and drops the frame. An
  // error frame is never dropped for a bad status: it falls back to 502, and a detail that is not
  // text is left out.
  const std::pair<const char*, std::optional<ChatStreamEvent>> cases[] = {
      {R"({"type":"step","id":2.9})", ChatStreamEvent::stepOf({2, std::nullopt, false})},
      {R"({"type":"step","id":-2.9,"state":"running"})", ChatStreamEvent::stepOf({-2, std::nullopt, false})},
      {R"({"type":"step","id":"2"})", std::nullopt},
      {R"({"type":"step","id":1e300})", std::nullopt},
      {R"({"type":"step","id":1,"state":5,"text":7})", ChatStreamEvent::stepOf({1, std::nullopt, false})},
      {R"({"type":"delta"})", std::nullopt},
      {R"({"type":"delta","text":3})", std::nullopt},
      {R"({"type":"error","status":409,"detail":"Busy."})", ChatStreamEvent::failed(E::http(409, "Busy."))},
      {R"({"type":"error","detail":4})", ChatStreamEvent::failed(E::http(502))},
      {R"({"type":"error","status":1e30})", ChatStreamEvent::failed(E::http(502))},
      {R"({"type":"cancelled"})", ChatStreamEvent::failed(E::cancelled())},
      {R"({"type":"done","cites":"x"})", ChatStreamEvent::done(ChatResponse{})},
      {R"({"type":"other"})", std::nullopt},
      {R"({"type":5})", std::nullopt},
      {R"([1])", std::nullopt},
      {"not json", std::nullopt},
  };
  for (const auto& [data, expected] : cases) EXPECT_EQ(ChatStream::frame(data), expected) << data;
}

TEST_F(ChatStreamFixture, EndingWithoutAFinalFrame) {
  auto got = collect(chat.ask("q", {}, {}, {}, "s"));
  frames(api.last(), {R"({"type":"delta","text":"a"})"});
  api.last()->finish();
  executor.runUntilIdle();
  ASSERT_TRUE(got->ended);
  ASSERT_EQ(got->events.size(), 2u);
  // A stream that closes without a final frame is reported as a 502 failure, after the deltas
  // already delivered.
  EXPECT_EQ(got->events[1], ChatStreamEvent::failed(VornClientError::http(502)));

  // A complete done frame without its closing blank line still counts.
  auto last = collect(chat.ask("q", {}, {}, {}, "t"));
  api.last()->line(R"(data: {"type":"done","text":"ok"})");
  api.last()->finish();
  executor.runUntilIdle();
  ASSERT_EQ(last->events.size(), 1u);
  EXPECT_EQ(last->events[0].kind, Kind::done);
}

TEST_F(ChatStreamFixture, FailuresOfTheStream) {
  auto got = collect(chat.ask("q", {}, {}, {}, "s"));
  api.last()->fail(VornClientError::unreachable());
  executor.runUntilIdle();
  ASSERT_EQ(got->events.size(), 1u);
  EXPECT_EQ(got->events[0], ChatStreamEvent::failed(VornClientError::unreachable()));
  EXPECT_TRUE(got->ended);

  auto cancelled = collect(chat.ask("q", {}, {}, {}, "v"));
  api.last()->fail(VornClientError::cancelled());
  executor.runUntilIdle();
  // A cancelled request ends the answer without an event, unlike the unreachable service above. A
  // "cancelled" frame from the service is different again: frame() turns it into a failed event.
  EXPECT_TRUE(cancelled->events.empty());
  EXPECT_TRUE(cancelled->ended);
}

TEST_F(ChatStreamFixture, AskingAgainInASessionReplacesTheAnswer) {
  auto first = collect(chat.ask("one", {}, {}, {}, "s"));
  auto firstStream = api.last();
  auto other = collect(chat.ask("other", {}, {}, {}, "x"));
  auto second = collect(chat.ask("two", {}, {}, {}, "s"));
  EXPECT_TRUE(first->ended);
  // The replaced answer just ends. Its reader gets no failure, so it must take an end without a
  // final event as normal.
  EXPECT_TRUE(first->events.empty());
  EXPECT_TRUE(firstStream->ended());
  frames(api.last(), {R"({"type":"done"})"});
  EXPECT_EQ(second->events.size(), 1u);
  EXPECT_FALSE(other->ended);
  // Session x is still open, and s still counts after its done frame.
  EXPECT_EQ(chat.runningSessions(), 2u);
}

TEST_F(ChatStreamFixture, CancelTellsTheServiceFirst) {
  auto got = collect(chat.ask("q", {}, {}, {}, "s"));
  auto stream = api.last();
  // The cancel reply comes later; frames arriving meanwhile still reach the caller.
  auto reply = makeChannel<std::string>();
  // The coroutine reads rx through the lambda object, so the lambda must stay alive until the
  // reply has come. The shared_ptr lets copies of it wait on the same receiver.
  api.onSend = [rx = std::make_shared<Receiver<std::string>>(std::move(reply.receiver))](APIRequest) -> Task<std::string> {
    auto line = co_await rx->next();
    co_return line.value_or("");
  };
  auto cancel = spawn(executor, chat.cancel("s"));
  executor.runUntilIdle();
  ASSERT_EQ(api.sent().size(), 1u);
  EXPECT_EQ(api.sent()[0].path, "/chat/cancel");
  EXPECT_EQ(api.sent()[0].body, R"({"session_id":"s"})");
  frames(stream, {R"({"type":"delta","text":"meanwhile"})"});
  EXPECT_EQ(got->events.size(), 1u);
  EXPECT_FALSE(got->ended);
  // The reply releases cancel(), which only then ends the answer. The count of events stays at
  // one, so the cancel itself adds none.
  reply.sender.send("{}");
  executor.runUntilIdle();
  EXPECT_TRUE(cancel.isDone());
  EXPECT_TRUE(got->ended);
  EXPECT_EQ(got->events.size(), 1u);
  EXPECT_EQ(chat.runningSessions(), 0u);
}

TEST_F(ChatStreamFixture, CancelWithoutAnswerOrWithServiceDown) {
  api.onSend = [](APIRequest) { return testing::ScriptedAPIClient::failWith(VornClientError::unreachable()); };
  auto nothing = spawn(executor, chat.cancel("none"));
  executor.runUntilIdle();
  EXPECT_TRUE(nothing.isDone());
  EXPECT_FALSE(nothing.failed());
  // The cancel request goes out even when no answer runs here for that session.
  EXPECT_EQ(api.sent().size(), 1u);

  auto got = collect(chat.ask("q", {}, {}, {}, "s"));
  auto down = spawn(executor, chat.cancel("s"));
  executor.runUntilIdle();
  // A failed cancel request is not passed on to the caller, and the answer still ends on this
  // side.
  EXPECT_FALSE(down.failed());
  EXPECT_TRUE(got->ended);
  EXPECT_TRUE(got->events.empty());
}

TEST_F(ChatStreamFixture, CallerStoppingEndsTheAnswer) {
  // The receiver sits in a unique_ptr so that the case can destroy it in mid-answer. That is the
  // only signal given that the caller has stopped, and it must close the request's stream.
  auto rx = std::make_unique<Receiver<ChatStreamEvent>>(chat.ask("q", {}, {}, {}, "s"));
  executor.runUntilIdle();
  auto stream = api.last();
  rx.reset();
  executor.runUntilIdle();
  EXPECT_TRUE(stream->ended());
}

}  // namespace
}  // namespace vorn::client
