/*
 * Drives one WhatsApp draft through sending, undo, discard and a change of number, using a real
 * ChatStore on a scripted API client, a manual executor and a manual clock. The fixture asks a
 * question and ends its stream with one confirmation, w1, so a fixture test starts from a turn
 * that owns a draft. A test scripts the replies, starts a store call as a task, then moves it on
 * by settling the executor, advancing the clock or waking the outbox watch. Results are read from
 * the draft's phase and note, the current toast and the requests sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/conversation/chat_store.h"
#include "state/root/outbox_watch.h"
#include "state/root/toast_queue.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using namespace std::chrono;
using state::OutboxWatch;
using state::ToastQueue;
using client::VornClientError;
using Phase = ChatStore::Draft::Phase;
using Status = api::OutboxStatus;

// Joins the JSON without escaping, so status has to be plain text. Leaving sendAt out drops the
// key, which is not the same as passing 0: a send_at of 0 lies in the past and gives no hold,
// while a missing one gives the default hold.
std::string item(const std::string& status, int attempts = 0, std::optional<long long> sendAt = std::nullopt) {
  std::string json = R"({"id":"w1","recipient":"Ana","text":"Hi","created_at":1,"status":")" + status +
                     R"(","attempts":)" + std::to_string(attempts);
  if (sendAt) json += R"(,"send_at":)" + std::to_string(*sendAt);
  return json + "}";
}

// Declaration order matters: the clock is built on the executor, and the toasts, outbox watch and
// store are built on both, so the executor comes first and is destroyed last.
struct ChatDraftsTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  ToastQueue toasts{executor, clock};
  OutboxWatch outbox{executor, clock};
  ChatStore store{client, executor, clock};
  std::string turnID;
  // Turns true only when the task started by send() has returned, which tells a finished send from
  // one still following the outbox. send() doesn't clear it, so a test that sends in a loop and
  // checks it must reset it.
  bool sendEnded = false;

  void SetUp() override {
    client.on("GET /chat/history", R"({"turns":[],"busy":false})");
    store.attach(&toasts, &outbox);
    store.ask("Tell Ana hi");
    // Lets the posted work open the stream that client.last() returns below.
    settle();
    turnID = store.turns->back().id;
    client.last()->line(R"(data: {"type":"done","text":"Drafted","confirmations":[{"id":"w1","kind":"whatsapp","recipient":"Ana","text":"Hi","status":"draft"}]})");
    // An empty line ends a server-sent event, so the done event takes effect only after this one.
    client.last()->line("");
    settle();
  }
  // Runs posted work until none is left. Work that waits for a time stays asleep until
  // clock.advance() is called, which then needs another settle().
  void settle() { executor.runUntil([this] { return !executor.hasPostedWork(); }); }
  Phase phase() { return store.turn(turnID)->drafts.at("w1").phase; }
  std::optional<std::string> note() { return store.turn(turnID)->drafts.at("w1").note; }
  // Returns once the posted work has run, while the send itself may still be following the outbox.
  // From there clock.advance() or outbox.wake(), then settle(), takes it further.
  void send() {
    spawn(executor, [this]() -> Task<void> {
      co_await store.sendDraft(turnID, "w1");
      sendEnded = true;
    });
    settle();
  }
  // Throws when there is no toast, so the test fails with a message instead of reading an empty
  // optional. Call it again after each step, since the current toast may have been replaced.
  const ToastQueue::Toast& toast() {
    if (!toasts.current.get()) throw std::logic_error("no toast");
    return *toasts.current.get();
  }
  // A toast without an expiry gives -1, which can't pass for one of the expected times.
  double secondsLeft(const ToastQueue::Toast& t) {
    return t.expiresAt ? duration<double>(*t.expiresAt - clock.wallNow()).count() : -1;
  }
  // Compares the whole path and ignores the method. Reads of /whatsapp/outbox/w1 are counted apart
  // from its /confirm and /cancel, but a discard would be counted with them, as it uses the item's
  // own path.
  std::size_t count(const std::string& path) {
    std::size_t n = 0;
    for (const auto& r : client.sent()) n += r.path == path ? 1 : 0;
    return n;
  }
};

// The hold is in seconds. A pending item without send_at gets 3, one with send_at gets the time
// left, so 700 ms ahead gives 0.7, and a time already past gives 0 rather than a negative number.
// An earlier attempt or a sent status also gives 0.
TEST(ChatDraftHold, HoldByReply) {
  auto now = ManualClock::defaultWallStart();
  long long nowMs = duration_cast<milliseconds>(now.time_since_epoch()).count();
  struct Case {
    const char* name;
    std::string status;
    long long attempts;
    std::optional<long long> sendAt;
    double hold;
  };
  for (const Case& c : std::vector<Case>{{"no send_at", "pending", 0, std::nullopt, 3.0},
                                          {"0.7 s ahead", "pending", 0, nowMs + 700, 0.7},
                                          {"0.75 s ahead", "pending", 0, nowMs + 750, 0.75},
                                          {"in the past", "pending", 0, nowMs - 5000, 0},
                                          {"zero", "pending", 0, 0, 0},
                                          {"attempts 1", "pending", 1, std::nullopt, 0},
                                          {"sent", "sent", 0, std::nullopt, 0}}) {
    SCOPED_TRACE(c.name);
    api::WhatsAppOutboxItem i;
    i.status = Status(c.status == "sent" ? Status::Case::sent : Status::Case::pending);
    i.attempts = c.attempts;
    i.sendAt = c.sendAt;
    EXPECT_NEAR(ChatStore::hold(i, now), c.hold, 1e-6);
  }
}

// The confirm reply already carries the final status, so the send ends without the clock moving
// and without a single read of the item.
TEST_F(ChatDraftsTest, ConfirmAlreadySentEndsAtOnce) {
  client.on("POST /whatsapp/outbox/w1/confirm", item("sent"));
  send();
  EXPECT_TRUE(sendEnded);
  EXPECT_EQ(phase(), Phase::sent);
  EXPECT_EQ(toast().title, "Sent to Ana");
  EXPECT_EQ(toast().detail, "\u201CHi\u201D");
  EXPECT_NEAR(secondsLeft(toast()), 2.6, 1e-3);
  EXPECT_EQ(count("/whatsapp/outbox/w1"), 0u);
  EXPECT_FALSE(store.isDraftInWork("w1"));
}

TEST_F(ChatDraftsTest, UndoInsideTheHoldKeepsTheDraft) {
  client.on("POST /whatsapp/outbox/w1/confirm", item("pending"));
  client.on("POST /whatsapp/outbox/w1/cancel", "{}");
  client.on("GET /whatsapp/outbox/w1", item("pending"));
  outbox.streamUp = true;
  send();
  EXPECT_EQ(phase(), Phase::sending);
  ASSERT_TRUE(toast().hasUndo());
  EXPECT_EQ(toast().title, "Sending to Ana");
  // A second send while the first runs does nothing.
  spawn(executor, [this]() -> Task<void> { co_await store.sendDraft(turnID, "w1"); });
  settle();
  EXPECT_EQ(count("/whatsapp/outbox/w1/confirm"), 1u);

  // Undo is reached through the toast: its id leads to the cancel request for the draft.
  spawn(executor, [this]() -> Task<void> { co_await toasts.undo(toast().id); });
  settle();
  EXPECT_EQ(count("/whatsapp/outbox/w1/cancel"), 1u);
  EXPECT_EQ(phase(), Phase::draft);
  EXPECT_EQ(toast().title, "Not sent");
  EXPECT_EQ(toast().detail, "Nothing went to Ana");
  EXPECT_FALSE(sendEnded) << "the following ends at its next wake";
  // The undo has already put the draft back, but the following is still asleep. Waking it lets it
  // return, and the checks after it show that it leaves the phase and toast as the undo set them.
  outbox.wake("w1", OutboxWatch::Wake::heard(Status(Status::Case::cancelled)));
  settle();
  EXPECT_TRUE(sendEnded);
  EXPECT_EQ(phase(), Phase::draft);
  EXPECT_EQ(toast().title, "Not sent");
  EXPECT_FALSE(store.isDraftInWork("w1"));
  EXPECT_FALSE(outbox.watched.contains("w1"));
}

// A 409 to the cancel is taken to mean that the message has left, so the draft stays in sending
// instead of going back to draft, and the following carries on.
TEST_F(ChatDraftsTest, UndoRefusedKeepsSending) {
  client.on("POST /whatsapp/outbox/w1/confirm", item("pending"));
  client.on("GET /whatsapp/outbox/w1", item("sent"));
  client.onSend = [&](client::APIRequest r) -> Task<std::string> {
    if (r.path == "/whatsapp/outbox/w1/cancel") return testing::ScriptedAPIClient::failWith(VornClientError::http(409));
    return testing::ScriptedAPIClient::answer(r.path == "/whatsapp/outbox/w1/confirm" ? item("pending") : item("sent"));
  };
  send();
  spawn(executor, [this]() -> Task<void> { co_await toasts.undo(toast().id); });
  settle();
  EXPECT_EQ(toast().title, "It has already gone out");
  EXPECT_EQ(toast().detail, "Ana has the message");
  EXPECT_EQ(phase(), Phase::sending);
  // Long enough for the next read, which comes after 500 ms, and well inside the 3 second hold.
  // The read finds the item sent.
  clock.advance(600ms);
  settle();
  EXPECT_TRUE(sendEnded);
  EXPECT_EQ(phase(), Phase::sent);
}

// No reply is scripted for reading the item, so the outcome has to come from the status that was
// heard.
TEST_F(ChatDraftsTest, ServiceCancelFreesTheDraft) {
  client.on("POST /whatsapp/outbox/w1/confirm", item("pending"));
  send();
  outbox.wake("w1", OutboxWatch::Wake::heard(Status(Status::Case::cancelled)));
  settle();
  EXPECT_TRUE(sendEnded);
  EXPECT_EQ(phase(), Phase::draft);
  EXPECT_EQ(note(), std::nullopt);
  EXPECT_EQ(toast().title, "Not sent");
  EXPECT_EQ(toast().detail, "Nothing went to Ana");
  EXPECT_EQ(toast().tone, ToastQueue::Tone::later);
  EXPECT_NEAR(secondsLeft(toast()), 2.6, 1e-3);
  EXPECT_FALSE(toast().hasUndo());
}

// Both failed and uncertain end in the failed phase; the note and the toast detail tell them
// apart.
TEST_F(ChatDraftsTest, OutcomesOfTheFollowing) {
  struct Case {
    std::string status;
    Phase phase;
    std::string title;
    std::string detail;
    bool note;
  };
  for (const Case& c : std::vector<Case>{
           {"sent", Phase::sent, "Sent to Ana", "\u201CHi\u201D", false},
           {"failed", Phase::failed, "Not sent yet", "Your draft is saved in the conversation", false},
           {"uncertain", Phase::failed, "Not sent yet", "Check WhatsApp before trying again", true}}) {
    SCOPED_TRACE(c.status);
    // Puts back a default draft, so the phase and note of the previous round can't affect this
    // send.
    store.turns.modify([&](auto& all) { all.back().drafts["w1"] = {}; });
    sendEnded = false;
    client.on("POST /whatsapp/outbox/w1/confirm", item("pending", 0, 0));
    client.on("GET /whatsapp/outbox/w1", item("pending"));
    send();
    // Hearing pending is not an outcome, so the send has to go on until a read returns a final
    // status.
    outbox.wake("w1", OutboxWatch::Wake::heard(Status(Status::Case::pending)));
    settle();
    EXPECT_FALSE(sendEnded);
    client.on("GET /whatsapp/outbox/w1", item(c.status));
    clock.advance(500ms);
    settle();
    EXPECT_TRUE(sendEnded);
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(note().has_value(), c.note);
    EXPECT_EQ(toast().title, c.title);
    EXPECT_EQ(toast().detail, c.detail);
  }
}

// Reads come 500 ms apart and the following gives up after 40 of them fail: 39 rounds leave it
// running, the next one ends it 20 seconds after the confirm. Failed reads don't tell whether the
// message went, so the phase stays sending.
TEST_F(ChatDraftsTest, FortyFailedReadsLeaveItSending) {
  client.onSend = [&](client::APIRequest r) -> Task<std::string> {
    if (r.path == "/whatsapp/outbox/w1/confirm") return testing::ScriptedAPIClient::answer(item("pending"));
    return testing::ScriptedAPIClient::failWith(VornClientError::http(500));
  };
  send();
  for (int i = 0; i < 39; ++i) {
    clock.advance(500ms);
    settle();
  }
  EXPECT_FALSE(sendEnded);
  clock.advance(500ms);
  settle();
  EXPECT_TRUE(sendEnded);
  EXPECT_EQ(count("/whatsapp/outbox/w1"), 40u);
  EXPECT_EQ(phase(), Phase::sending);
  EXPECT_EQ(toast().title, "Sending to Ana");
  EXPECT_FALSE(toast().hasUndo());
  EXPECT_NEAR(secondsLeft(toast()), 4.0, 1e-3);
}

// A 409 discards the draft with a note, while the other errors leave it failed without one. The
// result shows on the draft alone, with no toast, and the draft is no longer in work.
TEST_F(ChatDraftsTest, ConfirmFailures) {
  struct Case {
    VornClientError error;
    Phase phase;
    std::optional<std::string> note;
  };
  for (const Case& c : std::vector<Case>{
           {VornClientError::http(409), Phase::discarded, "This draft is outdated. Ask Vorn again."},
           {VornClientError::http(500), Phase::failed, std::nullopt},
           {VornClientError::unreachable(), Phase::failed, std::nullopt}}) {
    store.turns.modify([&](auto& all) { all.back().drafts["w1"] = {}; });
    client.onSend = [&](client::APIRequest) -> Task<std::string> {
      return testing::ScriptedAPIClient::failWith(c.error);
    };
    send();
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(note(), c.note);
    EXPECT_FALSE(toasts.current.get().has_value());
    EXPECT_FALSE(store.isDraftInWork("w1"));
  }
}

TEST_F(ChatDraftsTest, IdsInPathsAreEncodedOrRefused) {
  // The byte 0xFF never occurs in valid UTF-8, so this id can't be put into a path and the send
  // fails before a request is made.
  const std::string bad = "\xff";
  // Replaces the whole map, so w1 is gone and phase() and note() would throw in this test.
  store.turns.modify([&](auto& all) { all.back().drafts = {{"..", {}}, {bad, {}}}; });
  std::size_t before = client.sent().size();
  spawn(executor, [&]() -> Task<void> { co_await store.sendDraft(turnID, bad); });
  settle();
  EXPECT_EQ(store.turn(turnID)->drafts.at(bad).phase, Phase::failed);
  EXPECT_EQ(client.sent().size(), before);
  spawn(executor, [this]() -> Task<void> { co_await store.discardDraft(turnID, ".."); });
  settle();
  // Percent-encoding normally leaves dots alone, but a bare .. segment means the parent path, so
  // the dots must be encoded too.
  EXPECT_EQ(client.sent().back().path, "/whatsapp/outbox/%2E%2E");
}

TEST_F(ChatDraftsTest, DiscardAndNumberChange) {
  // Only a PUT succeeds, so the number change works while the discard fails.
  client.onSend = [&](client::APIRequest r) -> Task<std::string> {
    if (r.method == client::HTTPMethod::put) return testing::ScriptedAPIClient::answer(R"({"account_id":"acc2"})");
    return testing::ScriptedAPIClient::failWith(VornClientError::http(500));
  };
  spawn(executor, [this]() -> Task<void> { co_await store.switchDraftNumber(turnID, "w1", "acc2"); });
  settle();
  auto sent = client.sent().back();
  EXPECT_EQ(sent.path, "/whatsapp/outbox/w1/account");
  EXPECT_EQ(*sent.body, R"({"account_id":"acc2"})");
  const auto& confirmation = store.turn(turnID)->response->confirmations.at(0);
  EXPECT_EQ(confirmation.accountId, "acc2");
  // Neither the setup's confirmation nor the reply carries a label, so none may appear.
  EXPECT_EQ(confirmation.accountLabel, std::nullopt);
  EXPECT_EQ(phase(), Phase::draft);

  spawn(executor, [this]() -> Task<void> { co_await store.discardDraft(turnID, "w1"); });
  settle();
  EXPECT_EQ(phase(), Phase::draft);
  EXPECT_EQ(toast().title, "Couldn't discard the draft");

  // A 404 means the item is already gone, so the discard counts as done, unlike the 500 before it,
  // which left the draft in place.
  client.onSend = [&](client::APIRequest) -> Task<std::string> {
    return testing::ScriptedAPIClient::failWith(VornClientError::http(404));
  };
  spawn(executor, [this]() -> Task<void> { co_await store.discardDraft(turnID, "w1"); });
  settle();
  EXPECT_EQ(phase(), Phase::discarded);
  // A discarded draft takes no further action.
  std::size_t before = client.sent().size();
  spawn(executor, [this]() -> Task<void> { co_await store.sendDraft(turnID, "w1"); });
  settle();
  EXPECT_EQ(client.sent().size(), before);
}

}  // namespace
}  // namespace vorn::state
