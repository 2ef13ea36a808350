/*
 * Checks sign-in in three layers without a network: the policy functions that accept or refuse
 * links, ids and callbacks, OAuthFlow with a recording starter, and OAuthConnectCoordinator with a
 * fake transport. In the flow tests the test plays the browser by calling browserFinished, after
 * which the flow polls the scripted API on the manual clock. In the coordinator tests open sends
 * the start request, a usable link opens the browser, and a delivered callback or the time limit
 * ends the attempt in reports. Requests and replies wait in the executor, so it has to be drained
 * before their results are looked at.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "api/coder.h"
#include "api/record.h"
#include "client/vorn_client.h"
#include "runtime/channel.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "state/signin/oauth_connect_coordinator.h"
#include "state/signin/oauth_flow.h"
#include "support/client_scripted_api.h"
#include "support/fake_transport.h"
#include "support/recording_browser.h"

namespace vorn::state {
namespace {

using namespace std::chrono_literals;
using testing::FakeTransport;
using Kind = OAuthPhase::Kind;
namespace P = OAuthConnectPolicy;

api::JSONValue json(std::string_view text) { return api::decode<api::JSONValue>(text); }

TEST(SignInPolicy, SignInLinks) {
  // An empty link means that the reply is refused. google and gcal read redirect_url while
  // gcal-account reads url, so the same url reply passes for one and fails for the other. An
  // accepted link comes back unchanged, upper-case scheme included. Refused are plain http, a
  // fragment, user info, an empty host, a space, an unknown service and a value that is not a
  // string.
  struct Case {
    const char* reply;
    const char* service;
    std::optional<std::string> link;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"redirect_url":"https://accounts.example.com/o?x=1"})", "google", "https://accounts.example.com/o?x=1"},
           {R"({"redirect_url":"HTTPS://accounts.example.com/o"})", "gcal", "HTTPS://accounts.example.com/o"},
           {R"({"url":"https://a.example.com/"})", "gcal-account", "https://a.example.com/"},
           {R"({"url":"https://a.example.com/"})", "google", std::nullopt},
           {R"({"redirect_url":"http://a.example.com/"})", "gcal", std::nullopt},
           {R"({"redirect_url":"https://a.example.com/#frag"})", "gcal", std::nullopt},
           {R"({"redirect_url":"https://user@a.example.com/"})", "gcal", std::nullopt},
           {R"({"redirect_url":"https://user:pw@a.example.com/"})", "gcal", std::nullopt},
           {R"({"redirect_url":"https:///path"})", "gcal", std::nullopt},
           {R"({"redirect_url":"https://a.example.com/ x"})", "gcal", std::nullopt},
           {R"({"redirect_url":"https://a.example.com/"})", "other", std::nullopt},
           {R"({"redirect_url":7})", "gcal", std::nullopt}}) {
    EXPECT_EQ(P::authorizationURL(json(c.reply), c.service), c.link) << c.reply << " " << c.service;
  }
  // Being connected already is accepted as an answer for gcal but not for google, and the value
  // has to be the JSON boolean: the string "true" does not count.
  EXPECT_TRUE(P::alreadyConnected(json(R"({"already_connected":true})"), "gcal"));
  EXPECT_FALSE(P::alreadyConnected(json(R"({"already_connected":true})"), "google"));
  EXPECT_FALSE(P::alreadyConnected(json(R"({"already_connected":"true"})"), "gcal"));
}

TEST(SignInPolicy, EnrollmentIdsCallbacksAndSentences) {
  auto id = [](std::string value) { return P::enrollmentRequestID(json(R"({"enrollment_request_id":")" + value + "\"}")); };
  // Both ends of the length range are included: 20 and 64 pass, 19 and 65 do not. Letters, digits,
  // underscore and hyphen are accepted; a dot spoils an id of valid length.
  EXPECT_EQ(id(std::string(20, 'a')), std::string(20, 'a'));
  EXPECT_EQ(id(std::string(64, 'Z')), std::string(64, 'Z'));
  EXPECT_EQ(id("abc_DEF-123456789012"), "abc_DEF-123456789012");
  EXPECT_EQ(id(std::string(19, 'a')), std::nullopt);
  EXPECT_EQ(id(std::string(65, 'a')), std::nullopt);
  EXPECT_EQ(id(std::string(20, 'a') + "."), std::nullopt);

  namespace C = AuthenticationCallbackPolicy;
  // Scheme and host are compared without regard to case, the path exactly. Additions spoil the
  // match: a trailing slash, a port, user info, a fragment, a query, even a bare question mark.
  for (const char* good : {"vorn-auth://oauth/complete", "VORN-AUTH://OAUTH/complete"}) EXPECT_TRUE(C::isExpectedCompletion(good));
  for (const char* bad : {"vorn-auth://oauth/complete/", "vorn-auth://oauth/COMPLETE", "vorn-auth://oauth/complete?x=1",
                          "vorn-auth://oauth/complete?", "vorn-auth://oauth:80/complete", "vorn-auth://u@oauth/complete",
                          "vorn-auth://oauth/complete#f", "vorn-auth://other/complete", "https://oauth/complete"}) {
    EXPECT_FALSE(C::isExpectedCompletion(bad)) << bad;
  }

  using E = OAuthConnectRequestError;
  // These codes go into the log lines checked further down, while the sentences from
  // failureMessage go into the reports.
  EXPECT_EQ(E::transport(E::timedOut).errorCode(), "transport_-1001");
  EXPECT_EQ(E::http(503).errorCode(), "http_503");
  EXPECT_EQ(E::of(E::Kind::invalidJSON).errorCode(), "invalid_json");
  // For status 503 the service picks the sentence, and gcal-account gets the general one. For the
  // transport errors below, the kind of error picks it.
  EXPECT_EQ(P::failureMessage(E::http(503), "gcal"), "Calendar connection is unavailable right now. Please try again later.");
  EXPECT_EQ(P::failureMessage(E::http(503), "google"), "Secure Google sign-in is unavailable right now. Please try again later.");
  EXPECT_EQ(P::failureMessage(E::http(503), "gcal-account"), "Vorn couldn't start the connection. Please try again.");
  EXPECT_EQ(P::failureMessage(E::transport(E::notConnectedToInternet), "gcal"),
            "This computer appears to be offline. Connect to the internet and try again.");
  EXPECT_EQ(P::failureMessage(E::transport(E::timedOut), "gcal"),
            "The connection service took too long to respond. Check your internet connection and try again.");
  EXPECT_EQ(P::failureMessage(E::transport(E::cannotConnect), "gcal"),
            "Vorn couldn't reach the connection service. Check your internet connection and try again.");
  // The base address may be plain http, unlike a sign-in link; the ftp scheme or user info in it
  // yields no URL.
  EXPECT_EQ(P::requestURL("http://127.0.0.1:47893", "/connect/gcal"), "http://127.0.0.1:47893/connect/gcal");
  EXPECT_EQ(P::requestURL("ftp://127.0.0.1", "/x"), std::nullopt);
  EXPECT_EQ(P::requestURL("http://me@127.0.0.1", "/x"), std::nullopt);
}

// A starter that records what the flow asks of it.
struct RecordingStarter final : OAuthStarting {
  // Points into the fixture, because the starter itself belongs to the flow; the list has to
  // outlive it.
  std::vector<std::string>* calls;
  explicit RecordingStarter(std::vector<std::string>* c) : calls(c) {}
  void open(const std::string& service) override { calls->push_back("open " + service); }
  void cancel() override { calls->push_back("cancel"); }
};

struct OAuthFlowTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  testing::ScriptedAPIClient client;
  std::vector<std::string> calls;
  int made = 0;
  std::vector<std::string> events;
  // The sink is ignored, since these tests call browserFinished themselves. made counts how often
  // the flow asks for a starter. The members the lambda writes to are declared above flow, so they
  // exist before it and are destroyed after it.
  OAuthFlow flow{client, clock, executor, 6, 1.5, [this](OAuthFlowSink&) {
                   ++made;
                   return std::make_unique<RecordingStarter>(&calls);
                 }};
  void SetUp() override {
    flow.onConnected = [this](OAuthService s) { events.push_back("connected " + std::string(rawValue(s))); };
    flow.onFailed = [this](OAuthService s, const std::string& m) { events.push_back("failed " + std::string(rawValue(s)) + ": " + m); };
    flow.didFinish = [this] { events.push_back("finish"); };
  }
  // Draining before each advance lets the flow reach its next sleep, so that the 1.5 s count for
  // it. Ten rounds make 15 s, twice the 7.5 s that six checks need, so a confirmation with
  // scripted answers has ended when this returns.
  void settle() {
    for (int i = 0; i < 10; ++i) {
      executor.runUntilIdle();
      clock.advance(1500ms);
    }
    executor.runUntilIdle();
  }
  std::size_t gets(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& r : client.sent()) n += r.path == path;
    return n;
  }
};

TEST_F(OAuthFlowTest, ConnectConfirmAndCancel) {
  flow.connect(OAuthService::gcal, {"a"}, "a");
  flow.connect(OAuthService::google, {}, std::nullopt);
  // The second connect replaces the first on the same starter: it is made once, and no cancel is
  // passed to it in between.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"open gcal", "open google"}));
  EXPECT_EQ(flow.phase.get(), OAuthPhase::waiting(OAuthService::google));
  flow.cancel();
  EXPECT_EQ(flow.phase.get(), OAuthPhase::idle());

  client.on("GET /connect/google/status", R"({"connected":true})");
  flow.connect(OAuthService::google, {}, std::nullopt);
  flow.browserFinished("google", true, std::nullopt);
  EXPECT_EQ(flow.phase.get(), OAuthPhase::confirming(OAuthService::google));
  flow.cancel();  // confirming stays; the confirmation still ends
  EXPECT_EQ(flow.phase->kind, Kind::confirming);
  settle();
  EXPECT_EQ(flow.phase.get(), OAuthPhase::connected(OAuthService::google));
  EXPECT_EQ(flow.successCount.get(), 1);
  EXPECT_EQ(events.back(), "connected google");

  flow.browserFinished("", true, std::nullopt);  // names no service
  EXPECT_EQ(flow.successCount.get(), 1);
  EXPECT_EQ(events.back(), "finish");
  // A failure without a sentence of its own gets browserFailed, under the service named in the
  // call even though the last connect was for google.
  flow.browserFinished("gcal", false, std::nullopt);
  EXPECT_EQ(flow.phase.get(), OAuthPhase::failed(OAuthService::gcal, std::string(OAuthFlow::browserFailed)));
  EXPECT_EQ(flow.failureCount.get(), 1);
}

TEST_F(OAuthFlowTest, UnconfirmedAfterSixChecksAndSevenAndAHalfSeconds) {
  client.on("GET /connect/gcal/status", R"({"connected":false})");
  flow.connect(OAuthService::gcal, {}, std::nullopt);
  flow.browserFinished("gcal", true, std::nullopt);
  executor.runUntilIdle();
  // The first check goes out at once and the others at 1.5, 3, 4.5, 6 and 7.5 s. At 7499 ms five
  // have been sent; one millisecond later the sixth, also answered with false, ends the attempt as
  // not confirmed.
  clock.advance(7499ms);
  executor.runUntilIdle();
  EXPECT_EQ(flow.phase->kind, Kind::confirming);
  EXPECT_EQ(gets("/connect/gcal/status"), 5u);
  EXPECT_EQ(client.sent().back().pathAndQuery(), "/connect/gcal/status?refresh=true");
  clock.advance(1ms);
  executor.runUntilIdle();
  EXPECT_EQ(gets("/connect/gcal/status"), 6u);
  EXPECT_EQ(flow.phase.get(), OAuthPhase::failed(OAuthService::gcal, std::string(OAuthFlow::notConfirmed)));
}

TEST_F(OAuthFlowTest, FurtherCalendarAccounts) {
  auto accounts = [](std::string list) { return R"({"accounts":[)" + list + R"(],"multi":true})"; };
  auto account = [](std::string id, std::string status, long long relinked) {
    return R"({"id":")" + id + R"(","email":")" + id + R"(@example.com","status":")" + status +
           R"(","color":0,"calendars":[],"relinked_at":)" + std::to_string(relinked) + "}";
  };
  // The second argument of connect holds the account ids known beforehand. Here "b" is not among
  // them, so the list shows a new account and the attempt is connected.
  client.on("GET /calendar/accounts", accounts(account("a", "connected", 0) + "," + account("b", "connected", 0)));
  flow.connect(OAuthService::gcalAccount, {"a"}, std::nullopt);
  flow.browserFinished("gcal-account", true, std::nullopt);
  settle();
  EXPECT_EQ(flow.phase.get(), OAuthPhase::connected(OAuthService::gcalAccount));

  // The time is taken just before connect and the clock does not move between them, so relinked_at
  // equals the moment of the press. That is recent enough: with no new id, the known account
  // counts as linked again and the phase names its address instead of saying connected.
  const auto pressed = std::chrono::floor<std::chrono::milliseconds>(clock.wallNow().time_since_epoch()).count();
  client.on("GET /calendar/accounts", accounts(account("a", "connected", pressed)));
  flow.connect(OAuthService::gcalAccount, {"a"}, std::nullopt);
  flow.browserFinished("gcal-account", true, std::nullopt);
  settle();
  EXPECT_EQ(flow.phase.get(), OAuthPhase::already(OAuthService::gcalAccount, "a@example.com"));

  // The third argument names the account to reconnect, and then its status decides. While it stays
  // "reconnect" the checks run out; once it is "connected" the first check is enough, although the
  // id is not new and relinked_at is 0.
  client.on("GET /calendar/accounts", accounts(account("a", "reconnect", 0)));
  flow.connect(OAuthService::gcalAccount, {"a"}, "a");
  flow.browserFinished("gcal-account", true, std::nullopt);
  settle();
  EXPECT_EQ(flow.phase->kind, Kind::failed);
  client.on("GET /calendar/accounts", accounts(account("a", "connected", 0)));
  flow.connect(OAuthService::gcalAccount, {"a"}, "a");
  const auto before = gets("/calendar/accounts");
  flow.browserFinished("gcal-account", true, std::nullopt);
  executor.runUntilIdle();
  EXPECT_EQ(gets("/calendar/accounts"), before + 1);
  EXPECT_EQ(flow.phase.get(), OAuthPhase::connected(OAuthService::gcalAccount));
}

TEST_F(OAuthFlowTest, AStaleConfirmationChangesNothing) {
  std::optional<Sender<std::string>> held;
  client.onSend = [&](client::APIRequest request) -> Task<std::string> {
    if (request.path == "/connect/gcal/status") {
      auto channel = makeChannel<std::string>();
      held = channel.sender;
      return [](Receiver<std::string> r) -> Task<std::string> { co_return *co_await r.next(); }(std::move(channel.receiver));
    }
    return [](std::string body) -> Task<std::string> { co_return body; }(R"({"connected":false})");
  };
  flow.connect(OAuthService::gcal, {}, std::nullopt);
  flow.browserFinished("gcal", true, std::nullopt);
  executor.runUntilIdle();
  flow.connect(OAuthService::google, {}, std::nullopt);  // a newer attempt
  const auto before = events.size();
  // The late answer belongs to the replaced attempt, so it must neither move the new attempt out
  // of waiting nor add an event.
  held->send(R"({"connected":true})");
  executor.runUntilIdle();
  EXPECT_EQ(flow.phase.get(), OAuthPhase::waiting(OAuthService::google));
  EXPECT_EQ(events.size(), before);
}

struct CoordinatorTest : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  FakeTransport transport{executor};
  testing::RecordingBrowser browser;
  AuthCallbacks callbacks;
  std::shared_ptr<client::VornClient> client;  // the gate of the token
  std::vector<std::string> reports;
  std::vector<std::string> logs;
  std::unique_ptr<OAuthConnectCoordinator> coordinator;

  // Can be called again in mid-test: the coordinator gets its token through a lambda that reads
  // the client member at each call, so it uses the new client without being rebuilt. Passing
  // nullopt makes a client that has no token.
  void makeClient(std::optional<std::string> token = "tok") {
    auto tokens = std::make_shared<client::TokenSource>(token, token, [] { return std::optional<std::string>(); },
                                                        std::chrono::seconds(5), clock);
    client = std::make_shared<client::VornClient>("http://127.0.0.1:47893", tokens, transport, clock, executor);
  }
  void SetUp() override {
    transport.serveHealth("tok");
    makeClient();
    OAuthConnectDeps deps{transport, executor, clock, "http://127.0.0.1:47893",
                          [this](platform::HttpRequest r) { return client->withToken(std::move(r)); }, browser,
                          callbacks, "VornNative", [this](const std::string& line) { logs.push_back(line); }};
    coordinator = std::make_unique<OAuthConnectCoordinator>(
        deps, [this](const std::string& s) { reports.push_back("ok " + s); },
        [this](const std::string& s, const std::string& m) { reports.push_back("failed " + s + ": " + m); });
  }
};

TEST_F(CoordinatorTest, StartBrowserAndCallback) {
  transport.reply("/connect/gcal", FakeTransport::json(200, R"({"redirect_url":"https://accounts.example.com/x"})"));
  coordinator->open("gcal");
  executor.runUntilIdle();
  ASSERT_EQ(browser.opened, std::vector<std::string>{"https://accounts.example.com/x"});
  auto sent = transport.requests("/connect/gcal");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.body, "{}");
  EXPECT_EQ(sent[0].header("x-vorn-token"), "tok");
  EXPECT_EQ(sent[0].request.idleTimeout, std::chrono::seconds(70));
  EXPECT_TRUE(coordinator->inBrowser());
  EXPECT_FALSE(callbacks.deliver("https://oauth/complete"));  // not vorn-auth: ignored
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(callbacks.deliver("vorn-auth://oauth/complete"));
  EXPECT_EQ(reports, std::vector<std::string>{"ok gcal"});
  EXPECT_FALSE(callbacks.deliver("vorn-auth://oauth/complete"));  // nobody waits now

  coordinator->open("gcal");
  executor.runUntilIdle();
  // A vorn-auth link is taken even when it is not the expected completion: deliver returns true,
  // but the added query ends the attempt as a failure. The https link above was left alone and the
  // attempt went on waiting.
  EXPECT_TRUE(callbacks.deliver("vorn-auth://oauth/complete?state=x"));
  EXPECT_EQ(reports.back(), "failed gcal: Vorn received an unexpected sign-in response. Please try again.");
}

// No browser says it was closed: a sign-in left waiting in the browser ends after its limit with
// the failure sentence, and a callback that comes later is not taken. One that comes back in
// time is never cut short.
TEST_F(CoordinatorTest, ASignInThatNeverComesBackEndsAfterItsLimit) {
  transport.reply("/connect/gcal", FakeTransport::json(200, R"({"redirect_url":"https://accounts.example.com/x"})"));
  transport.reply("/connect/gcal", FakeTransport::json(200, R"({"redirect_url":"https://accounts.example.com/y"})"));
  coordinator->open("gcal");
  executor.runUntilIdle();
  ASSERT_TRUE(coordinator->inBrowser());
  // One second short of the limit nothing is reported; at the limit the failure is there without
  // another drain, so it is raised while the clock advances.
  clock.advance(OAuthConnectCoordinator::browserLimit - std::chrono::seconds(1));
  EXPECT_TRUE(reports.empty());
  clock.advance(std::chrono::seconds(1));
  EXPECT_EQ(reports, std::vector<std::string>{
                         "failed gcal: Sign-in was cancelled or could not be completed. Please try again."});
  EXPECT_FALSE(coordinator->inBrowser());
  EXPECT_FALSE(callbacks.deliver("vorn-auth://oauth/complete"));

  coordinator->open("gcal");
  executor.runUntilIdle();
  // Five minutes lie within the limit. Advancing by the whole limit afterwards shows that a
  // finished attempt adds no further report: one failure and one success remain.
  clock.advance(std::chrono::minutes(5));
  EXPECT_TRUE(callbacks.deliver("vorn-auth://oauth/complete"));
  clock.advance(OAuthConnectCoordinator::browserLimit);
  EXPECT_EQ(reports.back(), "ok gcal");
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(CoordinatorTest, FailuresOfTheStart) {
  // The replies for a path are used in the order they were queued, one per open: 503, already
  // connected, a timeout, then a usable link. The opens below depend on that order.
  transport.reply("/connect/gcal", FakeTransport::json(503, "{}"));
  transport.reply("/connect/gcal", FakeTransport::json(200, R"({"already_connected":true})"));
  transport.reply("/connect/gcal", FakeTransport::failure(platform::TransportError::Kind::timedOut));
  transport.reply("/connect/gcal", FakeTransport::json(200, R"({"redirect_url":"https://a.example.com/"})"));
  coordinator->open("gcal");
  executor.runUntilIdle();
  EXPECT_EQ(reports.back(), "failed gcal: Calendar connection is unavailable right now. Please try again later.");
  EXPECT_EQ(logs.back(), "VornNative: gcal connection request failed (http_503)");

  coordinator->open("gcal");
  executor.runUntilIdle();
  EXPECT_EQ(reports.back(), "ok gcal");
  EXPECT_TRUE(browser.opened.empty());

  // gcal-account starts on a route of its own, so it takes none of the replies queued above. An
  // array is well-formed JSON but not the object needed here, so the log says invalid_json.
  transport.reply("/calendar/accounts", FakeTransport::json(200, "[]"));
  coordinator->open("gcal-account");
  executor.runUntilIdle();
  EXPECT_EQ(reports.back(), "failed gcal-account: Vorn couldn't start the connection. Please try again.");
  EXPECT_EQ(logs.back(), "VornNative: gcal-account connection request failed (invalid_json)");

  coordinator->open("gcal");
  executor.runUntilIdle();
  EXPECT_EQ(logs.back(), "VornNative: gcal connection request failed (transport_-1001)");

  // The link is good this time; the attempt fails because the browser refuses to open.
  browser.opens = false;
  coordinator->open("gcal");
  executor.runUntilIdle();
  EXPECT_EQ(reports.back(), "failed gcal: Vorn couldn't open the secure sign-in window. Please try again.");

  // Without a proof of the listener nothing is sent.
  transport.serveForeignHealth();
  // A new client has no earlier proof to rely on, so it has to judge the foreign listener afresh.
  // The refusal is logged as a transport error, like a service that cannot be reached.
  makeClient();
  const auto before = transport.requests().size();
  coordinator->open("gcal");
  executor.runUntilIdle();
  EXPECT_EQ(transport.requests().size(), before);
  EXPECT_EQ(logs.back(), "VornNative: gcal connection request failed (transport_-1004)");
  coordinator->open("unknown");
  executor.runUntilIdle();
  EXPECT_EQ(transport.requests().size(), before);

  // Nor with no token to prove it with: an unproven listener's link never reaches the browser.
  transport.serveHealth("tok");
  // This link would be accepted, so an unchanged count of opened pages shows that the request was
  // held back and not that its reply was refused.
  transport.reply("/connect/gcal", FakeTransport::json(200, R"({"redirect_url":"https://a.example.com/"})"));
  makeClient(std::nullopt);
  const auto opened = browser.opened.size();
  coordinator->open("gcal");
  executor.runUntilIdle();
  EXPECT_EQ(transport.requests().size(), before);
  EXPECT_EQ(browser.opened.size(), opened);
  EXPECT_EQ(logs.back(), "VornNative: gcal connection request failed (transport_-1004)");
}

TEST_F(CoordinatorTest, AReplacedGoogleAttemptWaitsForItsEnrollmentCancellation) {
  const std::string id(24, 'e');
  transport.reply("/connect/google",
                  FakeTransport::json(200, R"({"redirect_url":"https://a.example.com/","enrollment_request_id":")" + id + "\"}"));
  // A cancellation that gets no answer keeps the queue standing still, so the test can see that
  // the calendar start waits behind it. The replaced attempt leaves no report.
  transport.reply("/observability/enrollment/cancel", FakeTransport::hanging());
  transport.reply("/connect/gcal", FakeTransport::json(200, R"({"redirect_url":"https://b.example.com/"})"));
  coordinator->open("google");
  executor.runUntilIdle();
  EXPECT_TRUE(coordinator->inBrowser());
  coordinator->open("gcal");
  executor.runUntilIdle();
  auto cancels = transport.requests("/observability/enrollment/cancel");
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(cancels[0].request.body, R"({"request_id":")" + id + "\"}");
  EXPECT_EQ(transport.count("/connect/gcal"), 0u);  // queued behind the cancellation
  EXPECT_FALSE(callbacks.deliver("vorn-auth://oauth/complete"));  // the old browser step is gone
  EXPECT_TRUE(reports.empty());
}

TEST_F(CoordinatorTest, AGoogleFailureIsHeldUntilItsCancellationEndsEvenWhenThatFails) {
  const std::string id(24, 'e');
  transport.reply("/connect/google",
                  FakeTransport::json(200, R"({"redirect_url":"https://a.example.com/","enrollment_request_id":")" + id + "\"}"));
  transport.reply("/observability/enrollment/cancel", FakeTransport::json(500, "{}"));
  coordinator->open("google");
  executor.runUntilIdle();
  // The fragment makes the callback unexpected and so a failure. Because this attempt has an
  // enrollment, the report waits for the cancellation; its status 500 is logged, and the failure
  // is reported all the same.
  EXPECT_TRUE(callbacks.deliver("vorn-auth://oauth/complete#x"));
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(coordinator->cancellationInFlight());
  executor.runUntilIdle();
  EXPECT_EQ(logs.back(), "VornNative: google enrollment cancellation failed (http_500)");
  EXPECT_EQ(reports, std::vector<std::string>{"failed google: Vorn received an unexpected sign-in response. Please try again."});

  // Cancel during the start request: the late reply does nothing.
  transport.reply("/connect/gcal", FakeTransport::json(200, R"({"redirect_url":"https://b.example.com/"})"));
  coordinator->open("gcal");
  // Called with no drain after open, so the attempt ends before its reply can be handled. The
  // counts stay at the one report and the one page of the Google attempt.
  coordinator->cancel();
  executor.runUntilIdle();
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(browser.opened.size(), 1u);
}

}  // namespace
}  // namespace vorn::state
