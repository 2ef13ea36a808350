// The sign-in flow and its live coordinator against a real HTTP server on the loopback
// interface: the identity proof, the start and cancel requests, the confirmation.

#include <gtest/gtest.h>

#include <atomic>

#include "client/vorn_client.h"
#include "platform/linux/proc_port_owners.h"
#include "platform/net/curl_http_transport.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/signin/live_sign_in.h"
#include "state/signin/oauth_connect_coordinator.h"
#include "state/signin/oauth_flow.h"
#include "support/forked_relay.h"
#include "support/loopback_server.h"
#include "support/port_takeover.h"
#include "support/recording_browser.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;
using vorn::testing::CannedResponse;
using vorn::testing::LoopbackServer;
using vorn::testing::SeenRequest;

// Requests go over real sockets while timers stay manual: the tests wait in real time with pump
// for whatever the network does and move the clock by hand for whatever the flow sleeps on.
// Members are destroyed in reverse order, so flow goes before the client, transport and executor
// it was built on.
struct SignInLoopback : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  LoopbackServer server;
  platform::CurlHttpTransport transport{executor};
  std::shared_ptr<client::TokenSource> tokens =
      std::make_shared<client::TokenSource>("tok", "tok", [] { return std::optional<std::string>(); }, 5s, clock);
  std::shared_ptr<client::VornClient> client;
  testing::RecordingBrowser browser;
  AuthCallbacks callbacks;
  // Set by the test and read by the status handler when a request arrives, which may be on another
  // thread, so it has to be atomic.
  std::atomic<bool> connected{false};
  std::unique_ptr<OAuthFlow> flow;

  void SetUp() override {
    serveHealth("tok");
    // The enrollment id has 22 characters, inside the accepted 20 to 64, so a Google attempt has
    // something to cancel; the calendar reply carries none.
    server.on("POST", "/connect/google", CannedResponse{.body = R"({"redirect_url":"https://accounts.example.com/s","enrollment_request_id":"abcdefghijklmnopqrstuv"})"});
    server.on("POST", "/connect/gcal", CannedResponse{.body = R"({"redirect_url":"https://accounts.example.com/c"})"});
    server.on("POST", "/observability/enrollment/cancel", CannedResponse{.body = "{}"});
    server.on("GET", "/connect/google/status", [this](const SeenRequest&) {
      return CannedResponse{.body = connected ? R"({"connected":true})" : R"({"connected":false})"};
    });
    client::VornClient::Options options;
    // Zero delays let a failed request be retried without the manual clock moving.
    options.retryDelays = {0ms, 0ms};
    client = std::make_shared<client::VornClient>(server.baseURL(), tokens, transport, clock, executor, options);
    // The flow makes its starter through this factory, which is given the sink to report to. The
    // coordinator's two callbacks lead back to browserFinished: a success carries no message, a
    // failure brings its sentence. They hold the sink by reference, so it has to outlive the
    // coordinator.
    flow = std::make_unique<OAuthFlow>(*client, clock, executor, 6, 1.5, [this](OAuthFlowSink& sink) {
      OAuthConnectDeps deps{transport, executor, clock, server.baseURL(),
                            [this](platform::HttpRequest r) { return client->withToken(std::move(r)); }, browser,
                            callbacks, "VornNative", [](const std::string&) {}};
      return std::make_unique<OAuthConnectCoordinator>(
          std::move(deps), [&sink](const std::string& s) { sink.browserFinished(s, true, std::nullopt); },
          [&sink](const std::string& s, const std::string& m) { sink.browserFinished(s, false, m); });
    });
  }
  void serveHealth(std::string token) { vorn::testing::serveHealthProof(server, std::move(token)); }
  // Runs the executor in turns of up to 20 ms until the condition holds. The deadline is measured
  // on the real steady clock, because the manual one stands still while the network works. The
  // last look at pred catches a condition that came true just as time ran out.
  bool pump(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 10s) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (executor.runUntil(pred, 20ms)) return true;
    }
    return pred();
  }
  // The server records a request before it answers: a check is over once the flow has taken
  // the "not yet" answer and sleeps until the next one.
  std::function<bool()> checkAnswered = [this] { return executor.pendingTimers() > 0; };
  std::vector<SeenRequest> seen(const std::string& path) const {
    std::vector<SeenRequest> out;
    for (const auto& r : server.requests()) {
      if (r.path == path) out.push_back(r);
    }
    return out;
  }
};

TEST_F(SignInLoopback, WaitingConfirmingConnected) {
  flow->connect(OAuthService::google, {}, std::nullopt);
  EXPECT_EQ(flow->phase.get(), OAuthPhase::waiting(OAuthService::google));
  ASSERT_TRUE(pump([&] { return !browser.opened.empty(); }));
  EXPECT_EQ(browser.opened.front(), "https://accounts.example.com/s");
  auto starts = seen("/connect/google");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].header("x-vorn-token"), "tok");
  EXPECT_EQ(starts[0].body, "{}");

  EXPECT_TRUE(callbacks.deliver("vorn-auth://oauth/complete"));
  EXPECT_EQ(flow->phase.get(), OAuthPhase::confirming(OAuthService::google));
  ASSERT_TRUE(pump([&] { return seen("/connect/google/status").size() == 1; }));
  // The order matters. If connected were set before the first check is answered, that check could
  // already succeed and the wait would go untested. If the clock moved before the flow slept, the
  // new timer would start after the advance and its 1.5 s would not have passed.
  ASSERT_TRUE(pump(checkAnswered));
  connected = true;
  clock.advance(1500ms);
  ASSERT_TRUE(pump([&] { return flow->phase->kind == OAuthPhase::Kind::connected; }));
  EXPECT_EQ(seen("/observability/enrollment/cancel").size(), 0u);
}

TEST_F(SignInLoopback, AReplacedGoogleAttemptCancelsItsEnrollmentFirst) {
  flow->connect(OAuthService::google, {}, std::nullopt);
  ASSERT_TRUE(pump([&] { return browser.opened.size() == 1; }));
  flow->connect(OAuthService::gcal, {}, std::nullopt);
  ASSERT_TRUE(pump([&] { return browser.opened.size() == 2; }));
  auto cancels = seen("/observability/enrollment/cancel");
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(cancels[0].body, R"({"request_id":"abcdefghijklmnopqrstuv"})");
  // The requests are compared by their place in the server's list: the cancellation has to arrive
  // before the calendar start. If that start were absent, gcalAt would stay 0 and the comparison
  // would fail, as no index lies below 0.
  const auto requests = server.requests();
  std::size_t cancelAt = 0, gcalAt = 0;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (requests[i].path == "/observability/enrollment/cancel") cancelAt = i;
    if (requests[i].path == "/connect/gcal") gcalAt = i;
  }
  EXPECT_LT(cancelAt, gcalAt);
}

TEST_F(SignInLoopback, AForeignListenerNeverSeesTheToken) {
  // The health answer is now proved with another token, so the client does not accept the
  // listener. The start request stays unsent and the person gets the sentence for an unreachable
  // service.
  serveHealth("someone-else");
  flow->connect(OAuthService::gcal, {}, std::nullopt);
  ASSERT_TRUE(pump([&] { return flow->phase->kind == OAuthPhase::Kind::failed; }));
  EXPECT_EQ(flow->phase->text,
            "Vorn couldn't reach the connection service. Check your internet connection and try again.");
  EXPECT_TRUE(seen("/connect/gcal").empty());
  EXPECT_TRUE(browser.opened.empty());
}

// Another program takes the port once the service proved itself, before the start request
// connects: the request is held back on its connection and the attempt fails as unreachable.
TEST_F(SignInLoopback, TheListenerThatTakesThePortAfterTheProofNeverSeesTheToken) {
  // Left empty until the takeover, because the port has to be given up by the server before the
  // impostor can bind it. The port number is read first, while the server still runs.
  std::optional<vorn::testing::Impostor> impostor;
  vorn::testing::TakeoverTransport takeover(transport, [&] {
    const int port = server.port();
    server.stop();
    impostor.emplace(port);
  });
  client::VornClient::Options options;
  options.listener = std::make_shared<platform::ProcListenerIdentity>();  // as the live client
  auto live = std::make_shared<client::VornClient>(server.baseURL(), tokens, takeover, clock, executor, options);
  LiveSignIn signIn({takeover, executor, clock, live, browser, callbacks, {}, [](const std::string&) {}});
  auto gcal = OAuthFlow::live(*live, {}, signIn);
  gcal->connect(OAuthService::gcal, {}, std::nullopt);
  ASSERT_TRUE(pump([&] { return gcal->phase->kind == OAuthPhase::Kind::failed; }));
  EXPECT_EQ(gcal->phase->text,
            "Vorn couldn't reach the connection service. Check your internet connection and try again.");
  // Without this check an empty token list would prove nothing, since the swap might not have
  // happened.
  ASSERT_TRUE(takeover.tookOver());
  EXPECT_EQ(impostor->tokensSeen(), std::vector<std::string>{});
  EXPECT_TRUE(browser.opened.empty());
}

// A program on the port while the service was down kept the connection the proof ran over, and
// hands what comes on it on to the service once it is back: the sign-in's token never reaches it.
TEST_F(SignInLoopback, AProgramThatKeptAConnectionFromBeforeTheProofNeverGetsTheToken) {
  // The relay is on the port first and no service stands behind it yet, so the first attempt
  // fails. The count of /health requests shows that the client did talk to the relay, which gives
  // it a connection it could keep.
  const int port = vorn::testing::unusedLoopbackPort();
  vorn::testing::ForkedRelay relay(port, vorn::testing::ForkedRelay::Mode::relay, /*asOtherUser=*/false);
  ASSERT_TRUE(relay.ready());
  client::VornClient::Options options;
  options.retryDelays = {0ms, 0ms};
  options.listener = std::make_shared<platform::ProcListenerIdentity>();  // as the live client
  auto live = std::make_shared<client::VornClient>("http://127.0.0.1:" + std::to_string(port), tokens, transport,
                                                   clock, executor, options);
  LiveSignIn signIn({transport, executor, clock, live, browser, callbacks, {}, [](const std::string&) {}});
  auto gcal = OAuthFlow::live(*live, {}, signIn);
  gcal->connect(OAuthService::gcal, {}, std::nullopt);
  ASSERT_TRUE(pump([&] { return gcal->phase->kind == OAuthPhase::Kind::failed; }));
  ASSERT_GE(relay.requestCount("/health"), 1u);

  // The relay gives up the port so that the service can listen on it. The second attempt then has
  // to reach the service itself: one start request arrives there, and the relay has seen no token.
  ASSERT_TRUE(relay.releasePort());
  LoopbackServer service(LoopbackServer::Options{.port = port});
  vorn::testing::serveHealthProof(service, "tok");
  service.on("POST", "/connect/gcal", CannedResponse{.body = R"({"redirect_url":"https://accounts.example.com/c"})"});
  gcal->connect(OAuthService::gcal, {}, std::nullopt);
  ASSERT_TRUE(pump([&] { return !browser.opened.empty(); }));
  EXPECT_EQ(service.requestCount("/connect/gcal"), 1u);
  EXPECT_EQ(relay.tokensSeen(), std::vector<std::string>{});
}

// The window's own flow from OAuthFlow::live: the same live coordinator, confirmed on the given
// client, 6 checks 1.5 s apart.
TEST_F(SignInLoopback, ALiveFlowSignsInThroughItsOwnCoordinator) {
  // Counts the runs of the preparation callback given to LiveSignIn: 0 after the flow is made, 1
  // after its first connect, still 1 after another flow of the same sign-in connects.
  int prepared = 0;
  LiveSignIn signIn({transport, executor, clock, client, browser, callbacks, [&] { ++prepared; },
                     [](const std::string&) {}});
  OAuthAnchor window;
  auto live = OAuthFlow::live(*client, [&window] { return &window; }, signIn);
  EXPECT_EQ(prepared, 0);

  live->connect(OAuthService::google, {}, std::nullopt);
  // Read after connect, when the flow has its starter. The cast shows that a live flow runs on the
  // real coordinator, and the anchor call shows that the window getter given to OAuthFlow::live
  // reaches it.
  auto* coordinator = dynamic_cast<OAuthConnectCoordinator*>(live->starter());
  ASSERT_NE(coordinator, nullptr);
  ASSERT_TRUE(coordinator->anchor);
  EXPECT_EQ(coordinator->anchor(), &window);
  EXPECT_EQ(prepared, 1);
  ASSERT_TRUE(pump([&] { return !browser.opened.empty(); }));
  EXPECT_EQ(browser.opened.front(), "https://accounts.example.com/s");
  auto starts = seen("/connect/google");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].header("x-vorn-token"), "tok");

  EXPECT_TRUE(callbacks.deliver("vorn-auth://oauth/complete"));
  EXPECT_EQ(live->phase.get(), OAuthPhase::confirming(OAuthService::google));
  ASSERT_TRUE(pump([&] { return seen("/connect/google/status").size() == 1; }));
  ASSERT_TRUE(pump(checkAnswered));
  connected = true;
  clock.advance(1500ms);
  ASSERT_TRUE(pump([&] { return live->phase->kind == OAuthPhase::Kind::connected; }));
  // Two checks: the first was answered false, the second came 1.5 s later and was answered true.
  EXPECT_EQ(seen("/connect/google/status").size(), 2u);

  // Another flow made by the same sign-in does not prepare again.
  auto second = OAuthFlow::live(*client, {}, signIn);
  second->connect(OAuthService::gcal, {}, std::nullopt);
  EXPECT_EQ(prepared, 1);
  ASSERT_TRUE(pump([&] { return browser.opened.size() == 2; }));
}

TEST_F(SignInLoopback, ALiveFlowGivesUpAfterSixChecks) {
  LiveSignIn signIn({transport, executor, clock, client, browser, callbacks, {}, [](const std::string&) {}});
  auto live = OAuthFlow::live(*client, {}, signIn);
  std::vector<std::string> failures;
  live->onFailed = [&](OAuthService, const std::string& sentence) { failures.push_back(sentence); };
  live->connect(OAuthService::google, {}, std::nullopt);
  ASSERT_TRUE(pump([&] { return !browser.opened.empty(); }));
  EXPECT_TRUE(callbacks.deliver("vorn-auth://oauth/complete"));
  // Each round waits until its check has arrived and the flow sleeps, then shows that 1499 ms
  // bring no further check and lets the last millisecond start the next. The five waits add up to
  // 7.5 s. After the sixth there is no sleep to wait for: a "not yet" there ends the attempt.
  for (std::size_t checks = 1; checks <= 6; ++checks) {
    ASSERT_TRUE(pump([&] { return seen("/connect/google/status").size() == checks; })) << checks;
    if (checks < 6) {
      ASSERT_TRUE(pump(checkAnswered)) << checks;
      EXPECT_EQ(live->phase.get(), OAuthPhase::confirming(OAuthService::google));
      clock.advance(1499ms);
      executor.runUntilIdle();
      EXPECT_EQ(seen("/connect/google/status").size(), checks);
      clock.advance(1ms);
    }
  }
  ASSERT_TRUE(pump([&] { return live->phase->kind == OAuthPhase::Kind::failed; }));
  EXPECT_EQ(live->phase->text, OAuthFlow::notConfirmed);
  // One sentence in the list means that onFailed ran once, with the same text the phase carries.
  EXPECT_EQ(failures, std::vector<std::string>{std::string(OAuthFlow::notConfirmed)});
  EXPECT_EQ(seen("/connect/google/status").size(), 6u);
}

}  // namespace
}  // namespace vorn::state
