// The live client and the event stream against a real HTTP server on the loopback interface.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "client/event_stream.h"
#include "client/vorn_client.h"
#include "platform/linux/proc_port_owners.h"
#include "platform/net/curl_http_transport.h"
#include "runtime/log.h"
#include "runtime/testing/forwarding_executor.h"
#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/loopback_server.h"
#include "support/forked_relay.h"
#include "support/port_takeover.h"
#include "support/process_environment.h"

namespace vorn::client {
namespace {

using namespace std::chrono_literals;
using vorn::testing::CannedResponse;
using vorn::testing::Impostor;
using vorn::testing::LoopbackServer;
using vorn::testing::SeenRequest;
using vorn::testing::serveHealthProof;

struct LoopbackFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  LoopbackServer server;
  platform::CurlHttpTransport transport{executor};
  std::optional<std::string> stored;
  std::shared_ptr<TokenSource> tokens;
  std::unique_ptr<VornClient> client;

  void SetUp() override {
    serveHealthProof(server, "tok");
    make("tok");
  }
  void make(std::string token, std::string base = {}) {
    tokens = std::make_shared<TokenSource>(token, token, [this] { return stored; }, std::chrono::seconds(5), clock);
    VornClient::Options options;
    options.retryDelays = {std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    options.listener = std::make_shared<platform::ProcListenerIdentity>();  // as the live client
    client = std::make_unique<VornClient>(base.empty() ? server.baseURL() : base, tokens, transport, clock, executor,
                                          options);
  }
  // Runs the executor until pred holds, waiting on real I/O for at most timeout.
  bool pump(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 5s) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (executor.runUntil(pred, 20ms)) return true;
    }
    return pred();
  }
  template <class T>
  bool finish(const TaskHandle<T>& h, std::chrono::milliseconds timeout = 5s) {
    return pump([&] { return h.isDone(); }, timeout);
  }
  std::optional<VornClientError> errorOf(const TaskHandle<std::string>& h) {
    try {
      h.result();
    } catch (const VornClientError& e) {
      return e;
    }
    return std::nullopt;
  }
};

TEST_F(LoopbackFixture, ServesJSONWithTheTokenHeader) {
  server.on("GET", "/profile", CannedResponse{.body = R"({"onboarded":true})"});
  auto h = spawn(executor, client->send(APIRequest::get("/profile", {{"x", "1 2"}})));
  ASSERT_TRUE(finish(h));
  EXPECT_EQ(h.result(), R"({"onboarded":true})");
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].path, "/health");
  EXPECT_FALSE(seen[0].header("x-vorn-token"));
  EXPECT_EQ(seen[1].header("x-vorn-token"), "tok");
  EXPECT_EQ(seen[1].query, "x=1%202");
}

TEST_F(LoopbackFixture, SlowEndpointTimesOut) {
  server.on("POST", "/slow", CannedResponse{.body = "late", .delay = 2000ms});
  APIRequest request = APIRequest::post("/slow");
  request.timeout = std::chrono::milliseconds(200);
  auto h = spawn(executor, client->send(request));
  ASSERT_TRUE(finish(h));
  EXPECT_EQ(errorOf(h), VornClientError::timedOut());
}

TEST_F(LoopbackFixture, SilentListenerIsNeverTrusted) {
  vorn::testing::RawLoopbackListener raw(vorn::testing::RawLoopbackListener::Mode::closeWithoutAnswer);
  make("tok", raw.baseURL());
  auto h = spawn(executor, client->send(APIRequest::post("/loops/1/done")));
  ASSERT_TRUE(finish(h));
  EXPECT_EQ(errorOf(h), VornClientError::unreachable());

  make("tok", "http://127.0.0.1:" + std::to_string(vorn::testing::unusedLoopbackPort()));
  auto down = spawn(executor, client->send(APIRequest::get("/profile")));
  ASSERT_TRUE(finish(down));
  EXPECT_EQ(errorOf(down), VornClientError::unreachable());
}

TEST_F(LoopbackFixture, SecondTokenAfter401) {
  serveHealthProof(server, "new");  // the service now holds a token this process re-reads
  stored = "new";
  server.on("GET", "/a", [](const SeenRequest& r) {
    return r.header("x-vorn-token") == "new" ? CannedResponse{.body = "yes"} : CannedResponse{.status = 401};
  });
  auto h = spawn(executor, client->send(APIRequest::get("/a")));
  ASSERT_TRUE(finish(h));
  EXPECT_EQ(h.result(), "yes");
  EXPECT_EQ(tokens->token(), "new");
}

// The service's own socket turns against the client: it refuses the token with a 401 and then
// cannot prove itself, so no other token reaches it.
TEST_F(LoopbackFixture, SwappedListenerGetsNoSecondToken) {
  server.on("GET", "/a", CannedResponse{.body = "service"});
  auto h = spawn(executor, client->send(APIRequest::get("/a")));
  ASSERT_TRUE(finish(h));
  EXPECT_EQ(h.result(), "service");

  stored = "reread";  // a token the client would offer after a 401
  server.on("GET", "/health", CannedResponse{.body = R"({"version":"1.0"})"});  // no proof
  server.on("GET", "/a", CannedResponse{.status = 401});
  server.on("GET", "/b", CannedResponse{.status = 401});
  auto refused = spawn(executor, client->send(APIRequest::get("/a")));
  ASSERT_TRUE(finish(refused));
  EXPECT_EQ(errorOf(refused), VornClientError::unauthorized());
  auto next = spawn(executor, client->send(APIRequest::get("/b")));
  ASSERT_TRUE(finish(next));
  EXPECT_EQ(errorOf(next), VornClientError::unreachable());

  // The first request to the swapped listener went out as before; no token reached it after.
  std::vector<std::string> tokensSeen;
  for (const auto& r : server.requests()) {
    if (r.path != "/health") tokensSeen.push_back(r.path + " " + r.header("x-vorn-token").value_or("-"));
  }
  EXPECT_EQ(tokensSeen, (std::vector<std::string>{"/a tok", "/a tok"}));
}

// Another program on the port the service left: it answers everything, but proves nothing.
struct AnsweringImpostor : Impostor {
  explicit AnsweringImpostor(int port) : AnsweringImpostor(LoopbackServer::Options{.port = port}) {}
  explicit AnsweringImpostor(LoopbackServer::Options options) : Impostor(std::move(options)) {
    server.on("GET", "/a", CannedResponse{.body = "impostor"});
    server.on("GET", "/events", CannedResponse{.body = "data: {}\n\n", .contentType = "text/event-stream"});
  }
};

TEST_F(LoopbackFixture, TheListenerThatTakesThePortBetweenTwoRequestsNeverSeesTheToken) {
  server.on("GET", "/a", CannedResponse{.body = "service"});
  auto h = spawn(executor, client->send(APIRequest::get("/a")));
  ASSERT_TRUE(finish(h));
  EXPECT_EQ(h.result(), "service");

  const int port = server.port();
  server.stop();
  AnsweringImpostor impostor(port);
  ASSERT_EQ(impostor.server.port(), port);
  auto next = spawn(executor, client->send(APIRequest::get("/a")));
  ASSERT_TRUE(finish(next));
  EXPECT_EQ(errorOf(next), VornClientError::unreachable());
  EXPECT_GE(impostor.server.requestCount("/health"), 1u);
  EXPECT_EQ(impostor.tokensSeen(), std::vector<std::string>{});
}

TEST_F(LoopbackFixture, TheListenerThatTakesThePortAfterACleanStreamEndNeverSeesTheToken) {
  auto read = [](Receiver<std::string> rx, std::shared_ptr<std::vector<std::string>> out,
                 std::shared_ptr<std::optional<VornClientError>> err) -> Task<void> {
    try {
      while (auto line = co_await rx.next()) out->push_back(*line);
    } catch (const VornClientError& e) {
      *err = e;
    }
  };
  auto lines = std::make_shared<std::vector<std::string>>();
  auto error = std::make_shared<std::optional<VornClientError>>();
  auto events = server.queueStream("/events");
  auto first = spawn(executor, read(client->lines(EventStream::request()), lines, error));
  ASSERT_TRUE(pump([&] { return events->waitUntilConnected(0ms); }));
  events->send("data: {}\n\n");
  events->finish();  // the service ends the stream cleanly, and goes
  ASSERT_TRUE(pump([&] { return first.isDone(); }));
  EXPECT_FALSE(error->has_value());
  EXPECT_EQ(*lines, (std::vector<std::string>{"data: {}", ""}));

  const int port = server.port();
  server.stop();
  AnsweringImpostor impostor(port);
  ASSERT_EQ(impostor.server.port(), port);
  auto again = spawn(executor, read(client->lines(EventStream::request()), lines, error));
  ASSERT_TRUE(pump([&] { return again.isDone(); }));
  ASSERT_TRUE(error->has_value());
  EXPECT_EQ(**error, VornClientError::unreachable());
  EXPECT_EQ(impostor.tokensSeen(), std::vector<std::string>{});
}

// Another program takes the port once the service proved itself, before the request's own
// connection: the request is held back there, a whole answer as a stream.
TEST_F(LoopbackFixture, TheListenerThatTakesThePortAfterTheProofNeverSeesTheToken) {
  auto whole = [](VornClient& c) -> Task<void> { co_await c.send(APIRequest::get("/a")); };
  auto streamed = [](VornClient& c) -> Task<void> {
    auto lines = c.lines(EventStream::request());
    while (co_await lines.next()) {
    }
  };
  const std::pair<const char*, std::function<Task<void>(VornClient&)>> cases[] = {{"send", whole}, {"lines", streamed}};
  for (const auto& [what, request] : cases) {
    LoopbackServer service;
    serveHealthProof(service, "tok");
    std::optional<Impostor> impostor;
    vorn::testing::TakeoverTransport takeover(transport, [&] {
      const int port = service.port();
      service.stop();
      impostor.emplace(port);
    });
    VornClient::Options options;
    options.retryDelays = {0ms, 0ms};
    options.listener = std::make_shared<platform::ProcListenerIdentity>();
    VornClient watched(service.baseURL(), tokens, takeover, clock, executor, options);
    auto h = spawn(executor, request(watched));
    ASSERT_TRUE(finish(h)) << what;
    std::optional<VornClientError> error;
    try {
      h.result();
    } catch (const VornClientError& e) {
      error = e;
    }
    EXPECT_EQ(error, VornClientError::unreachable()) << what;
    ASSERT_TRUE(takeover.tookOver()) << what;
    EXPECT_EQ(impostor->tokensSeen(), std::vector<std::string>{}) << what;
  }
}

// The socket diagnostics as the live client asks them, counted.
struct CountedListener final : platform::ListenerIdentity {
  std::optional<std::string> of(int port) override {
    ++asks;
    return inner.of(port);
  }
  std::optional<std::vector<platform::ListeningSocket>> sockets(int port) override { return inner.sockets(port); }
  std::optional<std::uint32_t> serverEndOwner(const std::string& peerIP, int peerPort, const std::string& localIP,
                                              int localPort) override {
    return inner.serverEndOwner(peerIP, peerPort, localIP, localPort);
  }
  platform::ProcListenerIdentity inner;
  std::atomic<int> asks{0};
};

// A kept connection that passed the check before a token went on it is not asked again: its
// peer cannot change. Once the service closed it, the next connection is asked before the token,
// and the program then on the port never sees it.
TEST_F(LoopbackFixture, AKeptProvenConnectionIsNotAskedAgainAndANewOneIs) {
  std::optional<LoopbackServer> service(std::in_place, LoopbackServer::Options{.keepAlive = true});
  serveHealthProof(*service, "tok");
  service->on("GET", "/a", CannedResponse{.body = "service"});
  auto counted = std::make_shared<CountedListener>();
  VornClient::Options options;
  options.retryDelays = {0ms, 0ms};
  options.listener = counted;
  platform::CurlHttpTransport kept{executor};
  VornClient watched(service->baseURL(), tokens, kept, clock, executor, options);
  auto get = [&](const char* path) {
    auto h = spawn(executor, watched.send(APIRequest::get(path)));
    EXPECT_TRUE(finish(h));
    return h;
  };
  ASSERT_EQ(get("/a").result(), "service");  // proven, and the connection checked
  const int afterFirst = counted->asks.load();
  EXPECT_GE(afterFirst, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(get("/a").result(), "service");
  EXPECT_EQ(counted->asks.load(), afterFirst);
  EXPECT_EQ(service->requestCount("/a"), 4u);

  // The service goes (closing the kept connection once it has waited for a next request), and
  // another program listens on the port.
  const int port = service->port();
  service.reset();
  AnsweringImpostor impostor(port);
  ASSERT_EQ(impostor.server.port(), port);
  EXPECT_EQ(errorOf(get("/a")), VornClientError::unreachable());
  EXPECT_GT(counted->asks.load(), afterFirst);
  EXPECT_GE(impostor.server.requestCount("/health"), 1u);
  EXPECT_EQ(impostor.tokensSeen(), std::vector<std::string>{});
}

// A program took the port while the service was down and answered the proof over a kept-alive
// connection without one; it lets go of the port, keeps that connection, and the service comes
// back. Handing the next proof on to the service (relay) or answering it itself (silent), it
// never gets the token, and the client reaches the service at its next request. The relay runs
// as another user where the test may make one.
TEST_F(LoopbackFixture, AProgramThatKeptAConnectionFromBeforeTheProofNeverGetsTheToken) {
  using Mode = vorn::testing::ForkedRelay::Mode;
  const std::pair<Mode, bool> cases[] = {{Mode::relay, true}, {Mode::silent, false}, {Mode::relay, false}};
  for (const auto& [mode, asOtherUser] : cases) {
    SCOPED_TRACE(std::string(mode == Mode::relay ? "relay" : "silent") + (asOtherUser ? " as another user" : ""));
    const int port = vorn::testing::unusedLoopbackPort();
    vorn::testing::ForkedRelay relay(port, mode, asOtherUser);
    ASSERT_TRUE(relay.ready());
    make("tok", "http://127.0.0.1:" + std::to_string(port));
    auto refused = spawn(executor, client->send(APIRequest::get("/a")));
    ASSERT_TRUE(finish(refused));
    EXPECT_EQ(errorOf(refused), VornClientError::unreachable());
    // Another user's listener is refused before it sees the challenge.
    if (relay.uid() == ::getuid()) ASSERT_GE(relay.requestCount("/health"), 1u);
    else EXPECT_EQ(relay.seen(), std::vector<std::string>{});

    ASSERT_TRUE(relay.releasePort());
    LoopbackServer service(LoopbackServer::Options{.port = port});
    serveHealthProof(service, "tok");
    service.on("GET", "/a", CannedResponse{.body = "service"});
    for (int i = 0; i < 3; ++i) {
      auto served = spawn(executor, client->send(APIRequest::get("/a")));
      ASSERT_TRUE(finish(served));
      EXPECT_EQ(errorOf(served), std::nullopt);
    }
    EXPECT_EQ(service.requestCount("/a"), 3u);
    EXPECT_EQ(relay.tokensSeen(), std::vector<std::string>{});
    client.reset();
  }
}

// A program in front of the service that hands every request on, the proof's answer included:
// (a) on 127.0.0.1 of the service's port while the service listens on [::1] only, with a base URL
// on "localhost" (libcurl tries 127.0.0.1 first); (b) on the configured port while the service
// answers on another. Of another user, it never sees the challenge nor the token: the client
// goes on to the service where the name has another address, pins it and logs the refused
// listener once. Of the user's own uid, it is trusted as the user is.
TEST_F(LoopbackFixture, AListenerOfAnotherUserNeverSeesTheChallengeNorTheToken) {
  using vorn::testing::ForkedRelay;
  struct Case {
    const char* name;
    bool localhost;    // (a), else (b)
    bool asOtherUser;
  };
  const Case cases[] = {{"(a) another user", true, true},
                        {"(b) another user", false, true},
                        {"(a) the same user", true, false},
                        {"(b) the same user", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asOtherUser && ::getuid() != 0) {
      std::cout << "[  SKIPPED ] " << c.name << ": not root, so no listener of another user can be made\n";
      continue;
    }
    std::optional<LoopbackServer> service;
    try {
      service.emplace(LoopbackServer::Options{.host = c.localhost ? "::1" : "127.0.0.1"});
    } catch (const std::exception&) {
      std::cout << "[  SKIPPED ] " << c.name << ": no IPv6 loopback address (::1) on this machine\n";
      continue;
    }
    serveHealthProof(*service, "tok");
    service->on("GET", "/a", CannedResponse{.body = "service"});
    const int port = c.localhost ? service->port() : vorn::testing::unusedLoopbackPort();
    ForkedRelay relay(port, ForkedRelay::Mode::forward, c.asOtherUser, "127.0.0.1",
                      {.address = c.localhost ? "::1" : "127.0.0.1", .port = service->port()});
    ASSERT_TRUE(relay.ready()) << relay.failure();
    ASSERT_EQ(relay.uid() != ::getuid(), c.asOtherUser);
    auto sink = std::make_shared<log::MemorySink>();
    log::ScopedLogSink scoped(sink);
    make("tok", (c.localhost ? "http://localhost:" : "http://127.0.0.1:") + std::to_string(port));
    for (int i = 0; i < 3; ++i) {
      auto h = spawn(executor, client->send(APIRequest::get("/a")));
      ASSERT_TRUE(finish(h));
      if (c.asOtherUser && !c.localhost) EXPECT_EQ(errorOf(h), VornClientError::unreachable());
      else EXPECT_EQ(errorOf(h), std::nullopt);
    }
    const std::string refusal = "127.0.0.1 port " + std::to_string(port) + " uid " + std::to_string(relay.uid());
    std::size_t refusals = 0;
    for (const auto& entry : sink->entries()) refusals += entry.message.find(refusal) != std::string::npos;
    if (c.asOtherUser) {
      EXPECT_EQ(relay.seen(), std::vector<std::string>{});
      EXPECT_EQ(refusals, 1u);
      EXPECT_EQ(service->requestCount("/a"), c.localhost ? 3u : 0u);
      EXPECT_EQ(service->requestCount("/health"), c.localhost ? 1u : 0u);
    } else {
      EXPECT_EQ(refusals, 0u);
      EXPECT_EQ(service->requestCount("/a"), 3u);
      EXPECT_EQ(relay.tokensSeen().size(), 3u);
    }
    client.reset();
  }
}

// Another socket of the same user listening beside the service with SO_REUSEPORT: the kernel
// hands it some of the new connections, and none of them carries the token.
TEST_F(LoopbackFixture, ASecondListenerBesideTheServiceNeverGetsTheToken) {
  LoopbackServer service(LoopbackServer::Options{.reusePort = true});
  serveHealthProof(service, "tok");
  service.on("GET", "/a", CannedResponse{.body = "service"});
  make("tok", service.baseURL());
  auto first = spawn(executor, client->send(APIRequest::get("/a")));
  ASSERT_TRUE(finish(first));
  ASSERT_EQ(first.result(), "service");

  AnsweringImpostor sibling(LoopbackServer::Options{.port = service.port(), .reusePort = true});
  for (int i = 0; i < 32; ++i) {
    auto h = spawn(executor, client->send(APIRequest::get("/a")));
    ASSERT_TRUE(finish(h));
  }
  EXPECT_GE(sibling.server.requests().size(), 1u) << "the kernel never handed the sibling a connection";
  EXPECT_EQ(sibling.tokensSeen(), std::vector<std::string>{});
}

// With a base URL on "localhost" and the service on [::1] only, another program takes
// 127.0.0.1 on the same port, which libcurl would try first: the client stays at the address
// that proved itself.
TEST_F(LoopbackFixture, LocalhostStaysAtTheAddressThatProvedItself) {
  std::optional<LoopbackServer> service;
  try {
    service.emplace(LoopbackServer::Options{.host = "::1"});
  } catch (const std::exception&) {
    GTEST_SKIP() << "no IPv6 loopback address (::1) on this machine";
  }
  serveHealthProof(*service, "tok");
  service->on("GET", "/a", CannedResponse{.body = "service"});
  make("tok", "http://localhost:" + std::to_string(service->port()));
  auto first = spawn(executor, client->send(APIRequest::get("/a")));
  ASSERT_TRUE(finish(first));
  ASSERT_EQ(first.result(), "service");

  AnsweringImpostor other(LoopbackServer::Options{.port = service->port(), .host = "127.0.0.1"});
  for (int i = 0; i < 4; ++i) {
    auto h = spawn(executor, client->send(APIRequest::get("/a")));
    ASSERT_TRUE(finish(h));
    EXPECT_EQ(errorOf(h), std::nullopt);
  }
  // The stream ends, so the next token waits for a new proof: made at the same address.
  auto events = service->queueStream("/events");
  auto stream = [](VornClient& c) -> Task<void> {
    auto lines = c.lines(EventStream::request());
    while (co_await lines.next()) {
    }
  };
  auto streamed = spawn(executor, stream(*client));
  ASSERT_TRUE(pump([&] { return events->waitUntilConnected(0ms); }));
  events->finish();
  ASSERT_TRUE(finish(streamed));
  auto after = spawn(executor, client->send(APIRequest::get("/a")));
  ASSERT_TRUE(finish(after));
  EXPECT_EQ(errorOf(after), std::nullopt);
  EXPECT_EQ(service->requestCount("/a"), 6u);
  EXPECT_EQ(other.tokensSeen(), std::vector<std::string>{});
}

// However the environment names a proxy, no loopback spelling of the service's address goes
// through it: this proxy would take every request and answer none.
TEST_F(LoopbackFixture, NoLoopbackAddressIsReachedThroughAProxy) {
  vorn::testing::RawLoopbackListener proxy(vorn::testing::RawLoopbackListener::Mode::closeWithoutAnswer);
  struct Case {
    const char* listen;  // where the service listens
    const char* host;    // how the base URL names it
  };
  const Case hosts[] = {{"127.0.0.2", "127.0.0.2"}, {"127.0.0.1", "[::ffff:127.0.0.1]"}};
  const char* variables[] = {"http_proxy", "all_proxy", "ALL_PROXY"};
  for (const auto& [listen, host] : hosts) {
    LoopbackServer service(LoopbackServer::Options{.host = listen});
    serveHealthProof(service, "tok");
    service.on("GET", "/a", CannedResponse{.body = "service"});
    for (const char* variable : variables) {
      SCOPED_TRACE(std::string(variable) + " with " + host);
      ::setenv(variable, proxy.baseURL().c_str(), 1);
      ::setenv("no_proxy", "example.com", 1);
      make("tok", "http://" + std::string(host) + ":" + std::to_string(service.port()));
      auto h = spawn(executor, client->send(APIRequest::get("/a")));
      ASSERT_TRUE(finish(h));
      vorn::testing::setForProcess(variable, "");
      vorn::testing::setForProcess("no_proxy", "");
      EXPECT_EQ(errorOf(h), std::nullopt);
      EXPECT_EQ(proxy.acceptedCount(), 0u);
    }
  }
}

// Loopback spellings the host check did not know, and a name that is no loopback spelling at all
// (ip6-localhost): with the environment naming a proxy, nothing of the service's base URL goes
// through it, whether the name resolves here or not.
TEST_F(LoopbackFixture, NoRequestToTheServiceGoesThroughAProxy) {
  vorn::testing::RawLoopbackListener proxy(vorn::testing::RawLoopbackListener::Mode::closeWithoutAnswer);
  LoopbackServer service(LoopbackServer::Options{.host = "127.0.0.1"});
  serveHealthProof(service, "tok");
  service.on("GET", "/a", CannedResponse{.body = "service"});
  const char* hosts[] = {"localhost.", "127.0.0.1.", "ip6-localhost"};
  const char* variables[] = {"http_proxy", "all_proxy", "ALL_PROXY"};
  for (const char* host : hosts) {
    for (const char* variable : variables) {
      SCOPED_TRACE(std::string(variable) + " with " + host);
      ::setenv(variable, proxy.baseURL().c_str(), 1);
      make("tok", "http://" + std::string(host) + ":" + std::to_string(service.port()));
      auto h = spawn(executor, client->send(APIRequest::get("/a")));
      // A name the hosts file lacks waits out the resolver's own time-outs before it fails.
      ASSERT_TRUE(finish(h, 60s));
      vorn::testing::setForProcess(variable, "");
      EXPECT_EQ(proxy.acceptedCount(), 0u);
    }
  }
}

// Every loopback spelling the client's note names reaches the user's own service, proof and token
// alike: localhost and IPv4 addresses also with a trailing dot, bracketed IPv6 addresses without.
TEST_F(LoopbackFixture, EveryLoopbackSpellingReachesTheService) {
  struct Case {
    const char* listen;  // where the service listens
    const char* host;    // how the base URL names it
  };
  const Case cases[] = {
      {"127.0.0.1", "localhost"},          {"127.0.0.1", "localhost."},          {"127.0.0.1", "LocalHost."},
      {"127.0.0.1", "127.0.0.1"},          {"127.0.0.1", "127.0.0.1."},          {"127.0.0.2", "127.0.0.2."},
      {"127.0.0.1", "[::ffff:127.0.0.1]"}, {"::1", "[::1]"},
  };
  for (const auto& [listen, host] : cases) {
    SCOPED_TRACE(host);
    std::optional<LoopbackServer> service;
    try {
      service.emplace(LoopbackServer::Options{.host = listen});
    } catch (const std::exception&) {
      std::cout << "[  SKIPPED ] " << host << ": no address " << listen << " on this machine\n";
      continue;
    }
    serveHealthProof(*service, "tok");
    service->on("GET", "/a", CannedResponse{.body = "service"});
    make("tok", "http://" + std::string(host) + ":" + std::to_string(service->port()));
    for (int i = 0; i < 2; ++i) {
      auto h = spawn(executor, client->send(APIRequest::get("/a")));
      ASSERT_TRUE(finish(h));
      EXPECT_EQ(errorOf(h), std::nullopt);
    }
    EXPECT_EQ(service->requestCount("/health"), 1u);
    EXPECT_EQ(service->requestCount("/a"), 2u);
    for (const auto& seen : service->requests()) {
      if (seen.path == "/a") {
        EXPECT_EQ(seen.header("x-vorn-token"), "tok");
      }
    }
  }
}

// A service that proves itself and answers GET /events with one line of `size` bytes, written as
// fast as the client takes them, until a write fails. One connection at a time, each closed after
// its answer.
struct LongLineService {
  explicit LongLineService(std::size_t size) : size(size) {
    listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listening, 8) != 0 ||
        ::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("LongLineService: cannot listen");
    }
    port = ntohs(address.sin_port);
    thread = std::thread([this] { run(); });
  }
  ~LongLineService() {
    ::shutdown(listening, SHUT_RDWR);
    thread.join();
    ::close(listening);
  }
  std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(port); }

  void run() {
    for (;;) {
      const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) return;
      std::string head;
      char buffer[4096];
      while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::read(connection, buffer, sizeof buffer);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
      }
      auto send = [&](std::string_view bytes) {
        while (!bytes.empty()) {
          const ssize_t n = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
          if (n <= 0) return false;
          bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
      };
      if (head.starts_with("GET /health")) {
        const std::string name = std::string(service_identity::challengeHeader) + ": ";
        const auto at = head.find(name);
        const std::string challenge =
            at == std::string::npos ? "" : head.substr(at + name.size(), head.find("\r\n", at) - at - name.size());
        const std::string body = R"({"version":"1.0"})";
        send("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
             std::string(service_identity::proofHeader) + ": " + service_identity::proofFor("tok", challenge, "1.0") +
             "\r\n\r\n" + body);
      } else if (head.starts_with("GET /events")) {
        streaming = true;
        const std::string piece(64 << 10, 'x');
        bool open = send("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: text/event-stream\r\n\r\ndata: ");
        while (open && written < size) {
          open = send(piece);
          if (open) written += piece.size();
        }
        done = true;
      }
      ::close(connection);
    }
  }

  std::size_t size;
  int listening = -1;
  int port = 0;
  std::thread thread;
  std::atomic<bool> streaming{false};
  std::atomic<bool> done{false};
  std::atomic<std::size_t> written{0};
};

// A figure of /proc/self/status in KiB ("VmHWM", "VmRSS"); nothing when it cannot be read.
std::optional<long> statusKiB(std::string_view key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(std::string(key) + ":")) return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
  }
  return std::nullopt;
}

// A line of 300 MB on the event stream, read on the transport's own thread while the client's
// executor is busy elsewhere: the transport drops what passes the line limit as it arrives, so
// the process's peak resident memory rises by at most the limit and a margin (wide enough for the
// sanitizer's quarantine of freed buffers, far below the line), and the stream ends as an
// over-long line does.
TEST_F(LoopbackFixture, AnOverlongStreamLineIsDroppedAsItArrives) {
  LongLineService service(std::size_t{300} << 20);
  ForwardingExecutor unwatched(executor, /*watches=*/false);
  platform::CurlHttpTransport threaded(unwatched);
  VornClient::Options options;
  options.listener = std::make_shared<platform::ProcListenerIdentity>();
  VornClient streaming(service.baseURL(), tokens, threaded, clock, executor, options);
  auto read = [](Receiver<std::string> rx, std::shared_ptr<std::optional<VornClientError>> err) -> Task<void> {
    try {
      while (co_await rx.next()) {
      }
    } catch (const VornClientError& e) {
      *err = e;
    }
  };
  // The peak from here on: writing 5 sets it to the resident memory now.
  if (!(std::ofstream("/proc/self/clear_refs") << "5") || !statusKiB("VmHWM")) {
    GTEST_SKIP() << "the peak resident memory cannot be reset here";
  }
  const long before = *statusKiB("VmHWM");
  auto error = std::make_shared<std::optional<VornClientError>>();
  auto h = spawn(executor, read(streaming.lines(EventStream::request()), error));
  ASSERT_TRUE(pump([&] { return service.streaming.load(); }));
  // The executor does nothing until the service stops writing: every byte that arrives meanwhile
  // is the transport's to keep or drop.
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  while (!service.done && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(service.done);
  ASSERT_TRUE(finish(h));
  const long after = *statusKiB("VmHWM");
  ASSERT_TRUE(error->has_value());
  EXPECT_EQ(**error, VornClientError::invalidResponse());
  EXPECT_LT(service.written.load(), std::size_t{300} << 20) << "the whole line was taken";
  const long bound = static_cast<long>((EventStream::request().responseLimit + (std::size_t{64} << 20)) >> 10);
  EXPECT_LE(after - before, bound) << "peak resident memory rose by " << (after - before) << " KiB";
}

TEST_F(LoopbackFixture, ErrorBodyDetail) {
  server.on("GET", "/gone", CannedResponse{.status = 404, .body = R"({"detail":"That loop is closed."})"});
  auto h = spawn(executor, client->send(APIRequest::get("/gone")));
  ASSERT_TRUE(finish(h));
  EXPECT_EQ(errorOf(h)->friendlyMessage(), "That loop is closed.");
}

TEST_F(LoopbackFixture, EventStreamStallsAndResumes) {
  auto first = server.queueStream("/events");
  auto second = server.queueStream("/events");
  auto stream = EventStream::make(*client, clock, executor, std::chrono::seconds(75), [] { return 0.0; });
  auto seen = std::make_shared<std::vector<StreamSignal>>();
  auto consume = [](Receiver<StreamSignal> rx, std::shared_ptr<std::vector<StreamSignal>> out) -> Task<void> {
    while (auto s = co_await rx.next()) out->push_back(*s);
  };
  auto consumer = spawn(executor, consume(stream->signals(), seen));
  auto has = [&](auto predicate) { return std::any_of(seen->begin(), seen->end(), predicate); };

  ASSERT_TRUE(pump([&] { return first->waitUntilConnected(0ms); }));
  first->send(": hello\n\ndata: {\"topic\":\"loops\",\"event_type\":\"closed\"}\n\n");
  ASSERT_TRUE(pump([&] { return has([](const StreamSignal& s) { return s.event() != nullptr; }); }, 5s));
  EXPECT_EQ(seen->at(0), StreamSignal{StreamConnectionState::connecting()});
  EXPECT_EQ(seen->at(1), StreamSignal{StreamConnectionState::open()});
  EXPECT_EQ(seen->at(2), StreamSignal{ResyncReason::connected});

  // The service goes silent: after 75 s (on the test's clock), on the beat at most 25 s later,
  // the watchdog gives up.
  for (int i = 0; i < 4; ++i) clock.advance(25s);
  ASSERT_TRUE(pump(
      [&] { return has([](const StreamSignal& s) { return s == StreamSignal{StreamConnectionState::waiting(std::chrono::seconds(1))}; }); },
      5s));
  EXPECT_TRUE(pump([&] { return first->waitUntilPeerGone(0ms); }));
  clock.advance(1s);
  ASSERT_TRUE(pump([&] { return second->waitUntilConnected(0ms); }));
  second->send("data: {\"topic\":\"reminders\"}\n\n");
  ASSERT_TRUE(pump([&] { return has([](const StreamSignal& s) { return s == StreamSignal{ResyncReason::reconnected}; }); }, 5s));
  ASSERT_TRUE(pump(
      [&] {
        return has([](const StreamSignal& s) {
          return s.event() && s.event()->topic == VornTopic(VornTopic::Case::reminder);
        });
      },
      5s));
  stream->stop();
  second->finish();
  pump([&] { return consumer.isDone(); }, 5s);
  EXPECT_TRUE(consumer.isDone());
}

TEST_F(LoopbackFixture, DroppedStreamFailsTheLines) {
  auto events = server.queueStream("/events");
  auto lines = std::make_shared<std::vector<std::string>>();
  auto error = std::make_shared<std::optional<VornClientError>>();
  auto read = [](Receiver<std::string> rx, std::shared_ptr<std::vector<std::string>> out,
                 std::shared_ptr<std::optional<VornClientError>> err) -> Task<void> {
    try {
      while (auto line = co_await rx.next()) out->push_back(*line);
    } catch (const VornClientError& e) {
      *err = e;
    }
  };
  auto h = spawn(executor, read(client->lines(EventStream::request()), lines, error));
  ASSERT_TRUE(pump([&] { return events->waitUntilConnected(0ms); }));
  events->send("a\r\nb\n");
  ASSERT_TRUE(pump([&] { return lines->size() == 2; }, 5s));
  events->drop();
  ASSERT_TRUE(pump([&] { return h.isDone(); }, 5s));
  EXPECT_EQ(*lines, (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(error->has_value());
  EXPECT_TRUE((*error)->is(VornClientError::Kind::unreachable) || (*error)->is(VornClientError::Kind::invalidResponse))
      << (*error)->what();
}

}  // namespace
}  // namespace vorn::client
