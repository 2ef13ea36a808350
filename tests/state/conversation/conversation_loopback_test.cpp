// The conversation store on the live client and chat stream, against the sample service behind
// a real loopback server.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "client/vorn_client.h"
#include "platform/net/curl_http_transport.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/conversation/answer_summaries.h"
#include "state/conversation/chat_store.h"
#include "state/root/outbox_watch.h"
#include "state/root/toast_queue.h"
#include "support/demo_loopback_service.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;

// Members are built in the order they are declared, so the executor comes before the clock and
// transport that take it, and the clock before the token source. Destruction runs the other way,
// which takes the store down before the client, toast queue and outbox it works with.
struct ConversationLoopback : ::testing::Test {
  testing::DemoLoopbackService service{"tok"};
  ManualExecutor executor;
  ManualClock clock{executor};
  platform::CurlHttpTransport transport{executor};
  std::shared_ptr<client::TokenSource> tokens = std::make_shared<client::TokenSource>(
      "tok", "tok", [] { return std::optional<std::string>(); }, std::chrono::seconds(5), clock);
  std::unique_ptr<client::VornClient> client;
  std::unique_ptr<state::ToastQueue> toasts;
  std::unique_ptr<state::OutboxWatch> outbox;
  std::unique_ptr<ChatStore> chat;

  void SetUp() override {
    client::VornClient::Options options;
    // A single delay of zero makes a retry due at once, without waiting for the manual clock to
    // move.
    options.retryDelays = {std::chrono::milliseconds(0)};
    client = std::make_unique<client::VornClient>(service.baseURL(), tokens, transport, clock, executor, options);
    toasts = std::make_unique<state::ToastQueue>(executor, clock);
    outbox = std::make_unique<state::OutboxWatch>(executor, clock);
    chat = std::make_unique<ChatStore>(*client, executor, clock);
    // The store gets plain pointers here; the fixture keeps ownership, so both objects have to
    // outlive the store.
    chat->attach(toasts.get(), outbox.get());
  }
  void TearDown() override {
    // The store goes first, and the executor then drains what it left queued while the client,
    // toasts and outbox still exist.
    chat.reset();
    executor.runUntilIdle();
  }

  // Moves both clocks in steps of the sample service's pacing until pred holds (real time
  // bounds the wait for the loopback server).
  bool until(const std::function<bool()>& pred, std::chrono::seconds limit = 20s) {
    // The limit is measured on the real clock because the manual one jumps 120 ms per pass: ten
    // passes are 1.2 s of simulated time however long they really took.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (executor.runUntil(pred, 20ms)) return true;
      service.advance(120ms);
      clock.advance(120ms);
    }
    return pred();
  }
  // Needs at least one turn, since back() on an empty vector is undefined. The waits below
  // therefore test empty() before calling it.
  const ChatStore::Turn& newest() { return chat->turns->back(); }
};

TEST_F(ConversationLoopback, ATickOffAnswerStreamsInAndItsUndoReachesTheService) {
  ASSERT_EQ(chat->ask("Tick off what is already done"), ChatStore::AskOutcome::asked);
  ASSERT_TRUE(until([&] { return !chat->turns->empty() && !newest().isAnswering; }));
  // The streamed message is evaluated only when the assertion fails, so the error is dereferenced
  // only when there is one.
  ASSERT_FALSE(newest().error) << newest().error->friendlyMessage();
  ASSERT_TRUE(newest().response);
  EXPECT_EQ(newest().text, "Four of those were already handled, so Vorn ticked them off.");
  auto changes = answerChanges(newest().response->did);
  ASSERT_TRUE(changes);
  EXPECT_EQ(changes->headline, std::optional<std::string>("Ticked off 4 items"));
  ASSERT_EQ(newest().undo.kind, ChatStore::UndoState::Kind::available);

  // The id is copied because the list of turns may change while the undo runs; afterwards the turn
  // is looked up again by id.
  std::string id = newest().id;
  auto undo = spawn(executor, chat->undo(id));
  ASSERT_TRUE(until([&] { return undo.isDone(); }));
  undo.result();
  EXPECT_EQ(chat->turn(id)->undo.kind, ChatStore::UndoState::Kind::undone);
}

TEST_F(ConversationLoopback, ADraftedMessageIsSentAndFollowedToSent) {
  ASSERT_EQ(chat->ask("Draft a WhatsApp message to Theo: running late"), ChatStore::AskOutcome::asked);
  ASSERT_TRUE(until([&] { return !chat->turns->empty() && !newest().isAnswering; }));
  ASSERT_TRUE(newest().response);
  ASSERT_EQ(newest().response->confirmations.size(), 1u);
  const std::string draftID = newest().response->confirmations.front().id;
  const std::string turnID = newest().id;
  EXPECT_EQ(newest().drafts.at(draftID).phase, ChatStore::Draft::Phase::draft);

  auto send = spawn(executor, chat->sendDraft(turnID, draftID));
  ASSERT_TRUE(until([&] { return chat->turn(turnID)->drafts.at(draftID).phase == ChatStore::Draft::Phase::sent; }));
  // The toast is read before waiting for the task to end, as further passes move the clock that
  // the toast queue runs on.
  ASSERT_TRUE(toasts->current.get());
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // title begins with this text.
  EXPECT_EQ(toasts->current.get()->title.rfind("Sent to ", 0), 0u) << toasts->current.get()->title;
  ASSERT_TRUE(until([&] { return send.isDone(); }));
}

}  // namespace
}  // namespace vorn::state
