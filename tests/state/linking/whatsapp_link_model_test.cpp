/*
 * Checks how WhatsAppLinkModel moves between its states, from the link request through polling for
 * status and code to linked, expired or failed. Some tests call apply directly to pin down the
 * rules; others script the replies and let start and the polling loop run on a manual clock. The
 * tests about overlapping or stopped attempts hold a reply open, change the model meanwhile, then
 * release the reply and check that the state has not moved.
 */
#include "state/linking/whatsapp_link_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "runtime/channel.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;
using client::VornClientError;
using Kind = WhatsAppLinkState::Kind;
using State = WhatsAppLinkState;

struct LinkModelTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  WhatsAppLinkModel model{client, clock, executor, std::nullopt};

  // Only for tasks that finish without the clock moving, since the executor is drained once and
  // the handle must then be done. A failed assertion here leaves this helper, not the test that
  // called it.
  void run(Task<void> task) {
    auto handle = spawn(executor, std::move(task));
    executor.runUntilIdle();
    ASSERT_TRUE(handle.isDone());
    handle.result();
  }
  // The status is pasted into a JSON object, but qr is the whole reply body, so "{}" stands for a
  // reply without a code.
  void answer(std::string status, std::string qr) {
    client.on("POST /whatsapp/link", "{}");
    client.on("POST /whatsapp/reconnect", "{}");
    client.on("GET /whatsapp/status", R"({"state":")" + status + R"("})");
    client.on("GET /whatsapp/qr", qr);
  }
  // Puts the model in a state through the rules themselves.
  void reach(const State& target) {
    // Every target starts from a shown code with polling stopped, so no poll can change the state
    // between the direct apply calls. Idle takes two steps: showing becomes linked, and only then
    // does "logged_out" lead to idle.
    answer("pending", R"({"qr":"CODE"})");
    run(model.start());
    ASSERT_EQ(model.state.get(), State::showing("CODE"));
    model.stopPolling();
    if (target.kind == Kind::linking) model.apply("connecting", std::nullopt);
    // The empty string matters: it says there is no code any more, which expires the shown one.
    // With nullopt nothing is known about the code.
    if (target.kind == Kind::expired) model.apply("pending", "");
    if (target.kind == Kind::linked) model.apply("connected", std::nullopt);
    if (target.kind == Kind::idle) {
      model.apply("connected", std::nullopt);
      model.apply("logged_out", std::nullopt);
    }
    // Only the kind is compared here; a caller that cares about the code has to check it as well.
    ASSERT_EQ(model.state->kind, target.kind);
  }
};

TEST_F(LinkModelTest, ApplyRules) {
  struct Row {
    State from;
    std::optional<std::string> status;
    std::optional<std::string> qr;
    State to;
  };
  // Each row reads from, status, code, to. Idle ignores a new code and linked ignores one without
  // a status. Status text is case sensitive, so "Connecting" changes nothing. Codes are trimmed: "
  // NEW\n" is shown as "NEW", while a blank code does not stop "linking" from taking effect.
  const Row rows[] = {
      {State::of(Kind::idle), "connected", std::nullopt, State::of(Kind::linked)},
      {State::of(Kind::idle), "pending", "NEW", State::of(Kind::idle)},
      {State::of(Kind::linked), std::nullopt, "NEW", State::of(Kind::linked)},
      {State::of(Kind::linked), "logged_out", std::nullopt, State::of(Kind::idle)},
      {State::showing("CODE"), "connecting", std::nullopt, State::of(Kind::linking)},
      {State::showing("CODE"), "Connecting", std::nullopt, State::showing("CODE")},
      {State::showing("CODE"), "linking", "  ", State::of(Kind::linking)},
      {State::showing("CODE"), "pending", "", State::of(Kind::expired)},
      {State::showing("CODE"), std::nullopt, " NEW\n", State::showing("NEW")},
      {State::of(Kind::expired), "pending", "NEW", State::showing("NEW")},
      {State::of(Kind::linking), "open", std::nullopt, State::of(Kind::linked)},
  };
  int index = 0;
  for (const auto& row : rows) {
    // The rows have no names, so the trace gives a failing row's index, counted from 0.
    SCOPED_TRACE(index++);
    // One model serves all rows, so reach has to work from whatever state the previous row left
    // behind.
    reach(row.from);
    if (row.from.kind == Kind::showing) {
      ASSERT_EQ(model.state.get(), row.from);
    }
    model.apply(row.status, row.qr);
    EXPECT_EQ(model.state.get(), row.to);
  }
}

TEST_F(LinkModelTest, PreparingFailsOnlyAfterTheCodeTimeout) {
  answer("pending", "{}");
  run(model.start());
  EXPECT_EQ(model.state->kind, Kind::preparing);
  EXPECT_TRUE(model.polling());
  model.apply("connecting", std::nullopt);  // no code information while preparing: nothing
  EXPECT_EQ(model.state->kind, Kind::preparing);
  // Polls come every 2 s, so one falls on 28 s and still finds no code. Two seconds more make 30 s
  // since the start, and there preparing gives up.
  clock.advance(28s);
  executor.runUntilIdle();
  EXPECT_EQ(model.state->kind, Kind::preparing);  // polled at 28 s
  clock.advance(2s);
  executor.runUntilIdle();
  EXPECT_EQ(model.state.get(), State::failed("Couldn't prepare a code. Try again."));
  EXPECT_FALSE(model.polling());
  // Ten seconds would hold several polls, so an unchanged count shows that the loop has ended and
  // is not merely between two polls.
  auto sent = client.sent().size();
  clock.advance(10s);
  executor.runUntilIdle();
  EXPECT_EQ(client.sent().size(), sent);
}

TEST_F(LinkModelTest, DefaultNumberLinksThenReconnectsAndExtraNumbersSendTheirId) {
  answer("connected", "{}");
  run(model.start());
  auto sent = client.sent();
  // Status reads may follow these two requests, so only a minimum is asked for; the order of the
  // first two is what counts.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0].path, "/whatsapp/link");
  EXPECT_EQ(sent[1].path, "/whatsapp/reconnect");
  EXPECT_EQ(model.state->kind, Kind::linked);
  EXPECT_FALSE(model.polling());

  testing::ScriptedAPIClient other;
  other.on("POST /whatsapp/link", "{}");
  other.on("GET /whatsapp/status", R"({"state":"pending"})");
  other.on("GET /whatsapp/qr", R"({"qr":"Q"})");
  // A model with an account id sends it in the link body and in the query of the request after it.
  // Exactly three requests leave no room for a reconnect, which this client has no reply for.
  WhatsAppLinkModel extra(other, clock, executor, std::string("wa:2"));
  run(extra.start());
  auto extraSent = other.sent();
  ASSERT_EQ(extraSent.size(), 3u);
  EXPECT_EQ(extraSent[0].path, "/whatsapp/link");
  ASSERT_TRUE(extraSent[0].body);
  EXPECT_EQ(*extraSent[0].body, R"({"accountId":"wa:2"})");
  EXPECT_EQ(extraSent[1].queryValue("accountId"), "wa:2");
  EXPECT_EQ(extra.state.get(), State::showing("Q"));
  // This model and its client are locals and die before the fixture's clock and executor, so its
  // loop is stopped first.
  extra.stopPolling();
}

TEST_F(LinkModelTest, ASecondStartSupersedesTheFirst) {
  std::vector<Sender<std::string>> held;
  client.onSend = [&](client::APIRequest request) -> Task<std::string> {
    // Only the first link request is held. The second start finds one sender already stored and
    // gets its answers at once.
    if (request.path == "/whatsapp/link" && held.size() < 1) {
      auto channel = makeChannel<std::string>();
      held.push_back(channel.sender);
      // The receiver is a parameter, not a capture, because a coroutine keeps its parameters in
      // its own frame. A capture would live in this temporary lambda, which is gone before the
      // reply resumes.
      return [](Receiver<std::string> r) -> Task<std::string> {
        auto body = co_await r.next();
        if (!body) throw VornClientError::unreachable();
        co_return *body;
      }(std::move(channel.receiver));
    }
    if (request.path == "/whatsapp/qr") return testing::ScriptedAPIClient::answer(R"({"qr":"SECOND"})");
    if (request.path == "/whatsapp/status") return testing::ScriptedAPIClient::answer(R"({"state":"pending"})");
    return testing::ScriptedAPIClient::answer("{}");
  };
  auto first = spawn(executor, model.start());
  executor.runUntilIdle();
  ASSERT_EQ(held.size(), 1u);
  run(model.start());
  EXPECT_EQ(model.state.get(), State::showing("SECOND"));
  // The first run fails only after the second has shown its code. Had the failure been written,
  // the state would now be failed.
  held[0].fail(std::make_exception_ptr(VornClientError::unreachable()));
  executor.runUntilIdle();
  EXPECT_TRUE(first.isDone());
  EXPECT_EQ(model.state.get(), State::showing("SECOND"));  // the old failure is dropped
  EXPECT_TRUE(model.polling());
  // Two starts have brought this to 2, and the first run's late end has not changed it.
  EXPECT_EQ(model.generation(), 2);
  model.stopPolling();
}

TEST_F(LinkModelTest, AFailedLinkRequestFailsTheRunAndConnectionsChangedNoticesAnUnlink) {
  // An error on the link request fails the run at once, with the same sentence as the timeout and
  // without the clock moving.
  client.onSend = [](client::APIRequest) { return testing::ScriptedAPIClient::failWith(VornClientError::http(500)); };
  run(model.start());
  EXPECT_EQ(model.state.get(), State::failed("Couldn't prepare a code. Try again."));
  // The handler answers in place of the scripted routes, so it has to be cleared before answer can
  // have an effect.
  client.onSend = nullptr;
  answer("connected", "{}");
  run(model.start());
  ASSERT_EQ(model.state->kind, Kind::linked);
  // A status reply that cannot be read is no proof of an unlink, so the model stays linked. Only
  // the "logged_out" reply further down moves it to idle.
  client.on("GET /whatsapp/status", "broken");
  run(model.connectionsChanged());
  EXPECT_EQ(model.state->kind, Kind::linked);
  client.on("GET /whatsapp/status", R"({"state":"logged_out"})");
  run(model.connectionsChanged());
  EXPECT_EQ(model.state->kind, Kind::idle);
  auto sent = client.sent().size();
  run(model.connectionsChanged());  // only while linked
  EXPECT_EQ(client.sent().size(), sent);
}

TEST_F(LinkModelTest, StopEndsTheAttemptSoNothingInFlightWrites) {
  // A start held in its link request, then stopped: preparing becomes expired and the late
  // answer neither polls nor writes a state.
  auto gate = makeChannel<std::string>();
  // The handler and the reply coroutine share the receiver, so a pending reply keeps it alive even
  // after onSend is replaced.
  auto held = std::make_shared<Receiver<std::string>>(std::move(gate.receiver));
  client.onSend = [&, held](client::APIRequest request) -> Task<std::string> {
    if (request.path == "/whatsapp/link")
      return [](std::shared_ptr<Receiver<std::string>> r) -> Task<std::string> {
        auto body = co_await r->next();
        co_return body.value_or("{}");
      }(held);
    if (request.path == "/whatsapp/qr") return testing::ScriptedAPIClient::answer(R"({"qr":"LATE"})");
    if (request.path == "/whatsapp/status") return testing::ScriptedAPIClient::answer(R"({"state":"pending"})");
    return testing::ScriptedAPIClient::answer("{}");
  };
  auto first = spawn(executor, model.start());
  executor.runUntilIdle();
  ASSERT_EQ(model.state->kind, Kind::preparing);
  model.stop();
  EXPECT_EQ(model.state->kind, Kind::expired);
  gate.sender.send("{}");
  executor.runUntilIdle();
  EXPECT_TRUE(first.isDone());
  EXPECT_EQ(model.state->kind, Kind::expired);
  EXPECT_FALSE(model.polling());
  client.onSend = nullptr;

  // A poll in flight when stopped: its code is dropped.
  answer("pending", R"({"qr":"CODE"})");
  run(model.start());
  ASSERT_EQ(model.state.get(), State::showing("CODE"));
  ASSERT_TRUE(model.polling());
  auto qrGate = makeChannel<std::string>();
  auto heldQr = std::make_shared<Receiver<std::string>>(std::move(qrGate.receiver));
  // Only the code request waits and the status is answered at once, so the poll stays open with
  // its code still to come.
  client.onSend = [heldQr](client::APIRequest request) -> Task<std::string> {
    if (request.path == "/whatsapp/qr")
      return [](std::shared_ptr<Receiver<std::string>> r) -> Task<std::string> {
        auto body = co_await r->next();
        co_return body.value_or("{}");
      }(heldQr);
    return testing::ScriptedAPIClient::answer(R"({"state":"pending"})");
  };
  clock.advance(2s);  // the loop's next poll starts and waits for its code
  executor.runUntilIdle();
  ASSERT_EQ(model.state.get(), State::showing("CODE"));
  model.stop();
  qrGate.sender.send(R"({"qr":"NEWER"})");
  executor.runUntilIdle();
  client.onSend = nullptr;
  // A poll that still wrote after the stop would leave showing("NEWER") here.
  EXPECT_EQ(model.state->kind, Kind::expired);
  EXPECT_FALSE(model.polling());
  const auto sent = client.sent().size();
  clock.advance(10s);
  executor.runUntilIdle();
  EXPECT_EQ(client.sent().size(), sent);

  // Linking stops as expired; failed, linked and idle stay; a new start runs again.
  for (auto from : {Kind::linking, Kind::linked, Kind::idle}) {
    // The model was stopped just before, so reach also proves that a start works from an expired
    // or stopped model.
    reach(State::of(from));
    model.stop();
    EXPECT_EQ(model.state->kind, from == Kind::linking ? Kind::expired : from);
  }
  // reach has no way to failed, so a refused link request produces it here.
  client.onSend = [](client::APIRequest) { return testing::ScriptedAPIClient::failWith(VornClientError::http(500)); };
  run(model.start());
  model.stop();
  EXPECT_EQ(model.state->kind, Kind::failed);
  client.onSend = nullptr;
  answer("pending", R"({"qr":"AGAIN"})");
  run(model.start());
  EXPECT_EQ(model.state.get(), State::showing("AGAIN"));
  EXPECT_TRUE(model.polling());
  model.stop();
}

}  // namespace
}  // namespace vorn::state
