#include <gtest/gtest.h>

#include <unistd.h>

#include "client/vorn_client.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "services/notifications/local_service.h"
#include "services/notifications/notification_test_helpers.h"
#include "services/notifications/reminder_client.h"
#include "support/fake_transport.h"

namespace vorn::services::notifications {
namespace {

using test_helpers::run;

using testing::FakeTransport;
using Kind = platform::TransportError::Kind;

struct ClientFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  FakeTransport transport{executor};
  std::shared_ptr<client::VornClient> live;  // the gate of the token
  LocalService service{"http://127.0.0.1:47893", &transport, client::VornClient::gate([this] { return live; })};
  ReminderClient client = ReminderClient::live(service);
  // What the feed answers now (replies queued per path repeat their last one).
  FakeTransport::Reply feedReply = FakeTransport::json(200, "{}");
  void makeLive(std::optional<std::string> token, std::optional<std::string> launch = "tok") {
    auto tokens = std::make_shared<client::TokenSource>(token, launch, [] { return std::optional<std::string>(); },
                                                        std::chrono::seconds(5), clock);
    live = std::make_shared<client::VornClient>("http://127.0.0.1:47893", tokens, transport, clock, executor);
  }
  void SetUp() override {
    transport.serveHealth("tok");
    makeLive("tok");
    FakeTransport::Reply current;
    current.compute = [this](const platform::HttpRequest&) { return feedReply; };
    transport.reply("/notifications/reminders", current);
  }
};

TEST_F(ClientFixture, FetchesTheFeedWithTheTokenAndItsCap) {
  feedReply = (FakeTransport::json(200, R"({"bookings": 1})"));
  auto feed = run(executor, client.fetch());
  ASSERT_TRUE(feed);
  EXPECT_EQ(feed->bookings, 1);
  auto sent = transport.requests("/notifications/reminders");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.method, "GET");
  EXPECT_EQ(sent[0].header("x-vorn-token"), "tok");
  EXPECT_EQ(sent[0].request.idleTimeout, std::chrono::seconds(8));

  // 512,000 bytes pass; one more, another status, a bad body or a failure give no feed.
  std::string exact = R"({"due": [], "pad": ")";
  exact += std::string(512'000 - exact.size() - 2, 'x') + "\"}";
  ASSERT_EQ(exact.size(), 512'000u);
  feedReply = (FakeTransport::chunks(200, {exact.substr(0, 1000), exact.substr(1000)}));
  EXPECT_TRUE(run(executor, client.fetch()));
  feedReply = (FakeTransport::json(200, exact + " "));
  EXPECT_FALSE(run(executor, client.fetch()));
  feedReply = (FakeTransport::json(204, ""));
  EXPECT_FALSE(run(executor, client.fetch()));
  feedReply = (FakeTransport::json(200, "[1]"));
  EXPECT_FALSE(run(executor, client.fetch()));
  feedReply = (FakeTransport::json(500, "{}"));
  EXPECT_FALSE(run(executor, client.fetch()));
  feedReply = (FakeTransport::failure(Kind::cannotConnect));
  EXPECT_FALSE(run(executor, client.fetch()));
}

TEST_F(ClientFixture, NoTokenBeforeTheIdentityProof) {
  feedReply = (FakeTransport::json(200, "{}"));
  transport.serveForeignHealth();
  makeLive("tok");
  EXPECT_FALSE(run(executor, client.fetch()));
  EXPECT_EQ(run(executor, client.send("r1", ReminderStep::done())), ReminderSendResult::retry);
  EXPECT_TRUE(transport.requests().empty());
  // No client, or a client with no token at all (nothing to prove the listener with): nothing
  // sent. Proven with the launch token while none is current: sent without the header.
  live.reset();
  EXPECT_FALSE(run(executor, client.fetch()));
  EXPECT_TRUE(transport.requests().empty());
  transport.serveHealth("tok");
  makeLive(std::nullopt, std::nullopt);
  EXPECT_FALSE(run(executor, client.fetch()));
  EXPECT_TRUE(transport.requests().empty());
  makeLive(std::nullopt);
  EXPECT_TRUE(run(executor, client.fetch()));
  EXPECT_FALSE(transport.requests().back().header("x-vorn-token"));
}

TEST_F(ClientFixture, ReportsPathsBodiesAndResults) {
  transport.reply("/reminders/a%3Ab/done", FakeTransport::json(200, ""));
  EXPECT_EQ(run(executor, client.send("a:b", ReminderStep::done())), ReminderSendResult::ok);
  auto done = transport.requests("/reminders/a%3Ab/done");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].request.method, "POST");
  EXPECT_TRUE(done[0].request.body.empty());
  EXPECT_FALSE(done[0].header("Content-Type"));

  transport.reply("/reminders/r1/later", FakeTransport::json(204, ""));
  EXPECT_EQ(run(executor, client.send("r1", ReminderStep::later("in_an_hour"))), ReminderSendResult::ok);
  EXPECT_EQ(transport.requests("/reminders/r1/later")[0].request.body, R"({"preset":"in_an_hour"})");
  EXPECT_EQ(transport.requests("/reminders/r1/later")[0].header("Content-Type"), "application/json");
  transport.reply("/reminders/r1/shown", FakeTransport::json(200, std::string(100'000, 'x')));
  EXPECT_EQ(run(executor, client.send("r1", ReminderStep::shown(ReminderVia::desk))), ReminderSendResult::ok);
  EXPECT_EQ(transport.requests("/reminders/r1/shown")[0].request.body, R"({"via":"desk"})");

  struct Case {
    int status;
    ReminderSendResult result;
  };
  const Case cases[] = {{200, ReminderSendResult::ok},    {299, ReminderSendResult::ok},
                        {404, ReminderSendResult::gone},  {409, ReminderSendResult::gone},
                        {422, ReminderSendResult::gone},  {408, ReminderSendResult::retry},
                        {429, ReminderSendResult::retry}, {503, ReminderSendResult::retry},
                        {302, ReminderSendResult::retry}, {100, ReminderSendResult::retry}};
  for (const auto& c : cases) EXPECT_EQ(sendResultFor(c.status), c.result) << c.status;
  transport.reply("/reminders/r2/arrived", FakeTransport::failure(Kind::timedOut));
  EXPECT_EQ(run(executor, client.send("r2", ReminderStep::arrived())), ReminderSendResult::retry);
}

// A report that its connection's check held back (the proof it passed the gate under gave way to
// a newer one before it went) was never sent: it goes through the gate again, once, and reaches
// the service in the same look. A request that went and failed is not repeated.
TEST(LocalServiceTest, AReportHeldBackOnItsConnectionGoesAgainThroughTheGate) {
  ManualExecutor executor;
  FakeTransport transport{executor};
  transport.reply("/reminders/r1/shown", FakeTransport::json(200, ""));
  transport.reply("/reminders/r2/shown", FakeTransport::failure(Kind::timedOut));
  int passes = 0;
  int refusals = 0;  // how many passes the connection check refuses
  LocalService service{"http://127.0.0.1:47893", &transport,
                       [&](platform::HttpRequest request) -> Task<std::optional<platform::HttpRequest>> {
                         const bool refuse = passes++ < refusals;
                         request.headers.add("x-vorn-token", "tok");
                         request.beforeSending = [refuse](const platform::HttpConnection&) { return !refuse; };
                         co_return request;
                       }};
  ReminderClient client = ReminderClient::live(service);

  refusals = 1;
  EXPECT_EQ(run(executor, client.send("r1", ReminderStep::shown(ReminderVia::banner))), ReminderSendResult::ok);
  EXPECT_EQ(passes, 2);
  auto shown = transport.requests("/reminders/r1/shown");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].request.body, R"({"via":"banner"})");
  EXPECT_EQ(shown[0].header("x-vorn-token"), "tok");

  // Held back on both passes: nothing went, and the look's report stays to be tried again.
  passes = 0;
  refusals = 2;
  EXPECT_EQ(run(executor, client.send("r1", ReminderStep::shown(ReminderVia::banner))), ReminderSendResult::retry);
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(transport.requests("/reminders/r1/shown").size(), 1u);

  passes = 0;
  refusals = 0;
  EXPECT_EQ(run(executor, client.send("r2", ReminderStep::shown(ReminderVia::banner))), ReminderSendResult::retry);
  EXPECT_EQ(passes, 1);
}

// Connections as libcurl keeps them: a request goes on a kept one unless it asks for a fresh one,
// is checked there before it is sent, and a connection that held one back is closed.
struct KeptConnections final : platform::HttpTransport {
  KeptConnections(Executor& executor, FakeTransport& answers) : executor(executor), answers(answers) {}
  platform::HttpRequestHandle send(platform::HttpRequest request,
                                   std::function<void(platform::HttpResult)> completion) override {
    if (!connect(request)) {
      executor.post([completion = std::move(completion)] {
        completion({platform::TransportError(Kind::cannotConnect, "held back"), {}});
      });
      return {};
    }
    return answers.send(std::move(request), std::move(completion));
  }
  platform::HttpRequestHandle stream(platform::HttpRequest request, platform::HttpStreamCallbacks callbacks) override {
    if (!connect(request)) {
      executor.post([callbacks] { callbacks.onEnd(platform::TransportError(Kind::cannotConnect, "held back")); });
      return {};
    }
    return answers.stream(std::move(request), std::move(callbacks));
  }
  void dropIdleConnections(int) override { kept.clear(); }

  bool connect(platform::HttpRequest& request) {
    std::uint64_t serial = 0;
    if (request.freshConnection || kept.empty()) {
      serial = ++opened;
    } else {
      serial = kept.front();
      kept.erase(kept.begin());
    }
    platform::HttpConnection connection{serial, "127.0.0.1", 47893, "127.0.0.1", 40000 + static_cast<int>(serial)};
    if (request.beforeSending && !request.beforeSending(connection)) return false;
    request.beforeSending = nullptr;
    kept.push_back(serial);  // answered at once, so free again at once
    return true;
  }

  Executor& executor;
  FakeTransport& answers;
  std::uint64_t opened = 100;
  std::vector<std::uint64_t> kept;
};

struct OneListener final : platform::ListenerIdentity {
  std::optional<std::string> of(int) override { return "socket-1"; }
  std::optional<std::vector<platform::ListeningSocket>> sockets(int) override {
    return std::vector<platform::ListeningSocket>{{1, "127.0.0.1", static_cast<std::uint32_t>(::getuid())}};
  }
  std::optional<std::uint32_t> serverEndOwner(const std::string&, int, const std::string&, int) override {
    return static_cast<std::uint32_t>(::getuid());
  }
};

// Connections opened before the last proof and busy while it was made stay kept after it; a
// report that lands on them is held back there, unsent. It goes once more, on a connection of
// its own, and reaches the service in the same look, however many such connections are kept.
TEST(LocalServiceTest, AReportHeldBackOnAnOldConnectionGoesOnANewOne) {
  ManualExecutor executor;
  ManualClock clock{executor};
  FakeTransport answers{executor};
  answers.serveHealth("tok");
  answers.reply("/reminders/r1/shown", FakeTransport::json(200, ""));
  KeptConnections transport{executor, answers};
  auto tokens = std::make_shared<client::TokenSource>("tok", "tok", [] { return std::optional<std::string>(); },
                                                      std::chrono::seconds(5), clock);
  client::VornClient::Options options;
  options.listener = std::make_shared<OneListener>();
  auto live = std::make_shared<client::VornClient>("http://127.0.0.1:47893", tokens, transport, clock, executor, options);
  ASSERT_TRUE(run(executor, live->awaitIdentity()));
  LocalService service{"http://127.0.0.1:47893", &transport, client::VornClient::gate([live] { return live; })};
  ReminderClient client = ReminderClient::live(service);

  transport.kept = {3, 4};  // the proof's own connection is closed; two older ones are kept
  EXPECT_EQ(run(executor, client.send("r1", ReminderStep::shown(ReminderVia::banner))), ReminderSendResult::ok);
  auto shown = answers.requests("/reminders/r1/shown");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].request.body, R"({"via":"banner"})");
  EXPECT_EQ(shown[0].header("x-vorn-token"), "tok");
  EXPECT_EQ(answers.healthChecks(), 1u);
}

TEST(LocalServiceTest, PathsStayOnTheBaseURL) {
  EXPECT_EQ(pathSafe("a:b"), "a%3Ab");
  EXPECT_EQ(pathSafe("a/b?c#d e"), "a%2Fb%3Fc%23d%20e");
  EXPECT_EQ(pathSafe("."), "%2E");
  EXPECT_EQ(pathSafe(".."), "%2E%2E");
  EXPECT_EQ(pathSafe("a.b-c_d~e"), "a.b-c_d~e");
  EXPECT_EQ(pathSafe("Zo\u00eb\u0301\u0663"), "Zo\u00eb\u0301\u0663");
  EXPECT_FALSE(pathSafe(""));
  EXPECT_FALSE(pathSafe("\xff"));

  LocalService service{"http://127.0.0.1:9", nullptr, {}};
  EXPECT_TRUE(service.request("GET", "/x", std::chrono::seconds(1)));
  EXPECT_FALSE(service.request("GET", "//evil.example/x", std::chrono::seconds(1)));
  LocalService broken{"not a url", nullptr, {}};
  EXPECT_FALSE(broken.request("GET", "/x", std::chrono::seconds(1)));
}

}  // namespace
}  // namespace vorn::services::notifications
