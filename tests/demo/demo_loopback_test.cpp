// The live client, its event stream and its chat stream against the sample service behind a
// real loopback server.

#include <gtest/gtest.h>

#include "client/chat_stream.h"
#include "client/event_stream.h"
#include "client/vorn_client.h"
#include "platform/http_transport.h"
#include "platform/net/curl_http_transport.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/demo_loopback_service.h"

namespace vorn::client {
namespace {

using namespace std::chrono_literals;

// The transport does real network work, while its results are handled on an executor that runs
// only inside pump(). The client is declared last because it is built from the service address,
// transport, clock and executor, and so is destroyed before them.
struct DemoLoopbackFixture : ::testing::Test {
  vorn::testing::DemoLoopbackService service{"tok"};
  ManualExecutor executor;
  ManualClock clock{executor};
  platform::CurlHttpTransport transport{executor};
  std::shared_ptr<TokenSource> tokens;
  std::unique_ptr<VornClient> client;

  void SetUp() override { make("tok"); }
  // Replaces the client with one that uses the given token; the service keeps expecting the one it
  // was built with. The callback supplies no further token, and the single retry delay is zero
  // because nothing in this fixture advances its own clock.
  void make(const std::string& token) {
    tokens = std::make_shared<TokenSource>(token, token, [] { return std::optional<std::string>(); },
                                           std::chrono::seconds(5), clock);
    VornClient::Options options;
    options.retryDelays = {std::chrono::milliseconds(0)};
    client = std::make_unique<VornClient>(service.baseURL(), tokens, transport, clock, executor, options);
  }
  // Waits in real time, since the loopback server answers on its own schedule. The executor runs
  // in slices of 20 ms until the condition holds or the deadline passes; the last check catches a
  // condition met just as time ran out.
  bool pump(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 10s) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (executor.runUntil(pred, 20ms)) return true;
    }
    return pred();
  }
  template <class T>
  T await(Task<T> task) {
    auto handle = spawn(executor, std::move(task));
    EXPECT_TRUE(pump([&] { return handle.isDone(); }));
    return handle.result();
  }
};

TEST_F(DemoLoopbackFixture, ADoneLoopIsAnnouncedAndTheReloadedOverviewFilesItAsClosed) {
  auto stream = EventStream::make(*client, clock, executor, 75s, [] { return 0.0; });
  auto types = std::make_shared<std::vector<std::string>>();
  // The lambda captures nothing: receiver and list are passed by value, so they live in the
  // coroutine frame however long it stays suspended.
  auto consume = [](Receiver<StreamSignal> rx, std::shared_ptr<std::vector<std::string>> out) -> Task<void> {
    while (auto s = co_await rx.next()) {
      if (auto e = s->event()) out->push_back(e->eventType);
      if (s->resync()) out->push_back("resync");
    }
  };
  auto consumer = spawn(executor, consume(stream->signals(), types));
  // Waiting for a first signal proves that the stream is delivering before the loop is closed.
  // Otherwise the announcement could be sent before anyone listens.
  ASSERT_TRUE(pump([&] { return !types->empty(); }));
  await(client->post("/loops/loop-maya-review/done"));
  // One entry is already there, so the announcement makes at least two; only the last is compared.
  ASSERT_TRUE(pump([&] { return types->size() >= 2; }));
  EXPECT_EQ(types->back(), "closed");
  auto overview = await(client->get<CommitmentsOverviewResponse>("/commitments/overview"));
  ASSERT_FALSE(overview.sections.recentlyClosed.empty());
  EXPECT_EQ(overview.sections.recentlyClosed.front().id, "loop-maya-review");
  stream->stop();
  consumer.cancel();
  // Cancelling only asks the consumer to end. Pumping lets it finish while the stream and the
  // executor still exist.
  pump([&] { return consumer.isDone(); });
}

TEST_F(DemoLoopbackFixture, AChatAnswerArrivesAsItsServiceStreamsIt) {
  ChatStream chat(*client, executor);
  auto events = std::make_shared<std::vector<ChatStreamEvent>>();
  auto read = [](Receiver<ChatStreamEvent> rx, std::shared_ptr<std::vector<ChatStreamEvent>> out) -> Task<void> {
    while (auto e = co_await rx.next()) out->push_back(*e);
  };
  auto task = spawn(executor, read(chat.ask("What does Maya need?", std::nullopt, std::nullopt, std::nullopt, "s1"), events));
  // The sample service paces its lines on its own manual clock.
  for (int i = 0; i < 200 && !task.isDone(); ++i) {
    service.advance(120ms);
    pump([&] { return task.isDone(); }, 20ms);
  }
  ASSERT_TRUE(pump([&] { return task.isDone(); }));
  ASSERT_FALSE(events->empty());
  ASSERT_EQ(events->back().kind, ChatStreamEvent::Kind::done);
  ASSERT_TRUE(events->back().response);
  EXPECT_EQ(events->back().response->cites.size(), 5u);
}

TEST_F(DemoLoopbackFixture, ARefusalKeepsItsStatusAndDetail) {
  auto handle = spawn(executor, client->send(APIRequest::post("/whatsapp/outbox/none/cancel")));
  ASSERT_TRUE(pump([&] { return handle.isDone(); }));
  try {
    handle.result();
    FAIL() << "answered";
  } catch (const VornClientError& error) {
    EXPECT_EQ(error.status(), 404);
    EXPECT_EQ(error.detail(), std::string("Not Found"));
  }
  // The reply creates the outbox message whose id the next steps use, so the order is fixed:
  // draft, confirm, let time pass, then cancel.
  const std::string draft = await(client->send(APIRequest::post("/loops/loop-theo-outline/reply")));
  EXPECT_NE(draft.find("demo-out-1"), std::string::npos);
  await(client->send(APIRequest::post("/whatsapp/outbox/demo-out-1/confirm")));
  // Four seconds on the service clock are enough for the confirmed message to count as sent, which
  // turns the cancel into a 409 instead of the 404 of an unknown id.
  service.advance(4s);
  auto late = spawn(executor, client->send(APIRequest::post("/whatsapp/outbox/demo-out-1/cancel")));
  ASSERT_TRUE(pump([&] { return late.isDone(); }));
  try {
    late.result();
    FAIL() << "answered";
  } catch (const VornClientError& error) {
    EXPECT_EQ(error.status(), 409);
    EXPECT_EQ(error.detail(), std::string("It has already gone out."));
  }
}

TEST_F(DemoLoopbackFixture, AWrongTokenIsRefused) {
  // Swaps the client made in SetUp for one whose token differs from the "tok" the service was
  // built with.
  make("other");
  auto handle = spawn(executor, client->send(APIRequest::get("/commitments/overview")));
  ASSERT_TRUE(pump([&] { return handle.isDone(); }));
  EXPECT_THROW(handle.result(), VornClientError);
}

}  // namespace
}  // namespace vorn::client
