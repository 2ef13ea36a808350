#include "platform/net/curl_http_transport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "runtime/testing/forwarding_executor.h"
#include "runtime/testing/manual_executor.h"
#include "support/loopback_server.h"
#include "support/process_environment.h"

namespace vorn::platform {
namespace {

using namespace std::chrono_literals;
using testing::CannedResponse;
using testing::LoopbackServer;
using testing::RawLoopbackListener;
using Kind = TransportError::Kind;

// What a streamed exchange reported, in order.
struct StreamLog {
  std::vector<std::string> events;  // "head 200", "data <bytes>", "end ok" / "end <kind>"
  std::string body;
  bool ended = false;
  std::optional<TransportError> error;

  HttpStreamCallbacks callbacks() {
    return {.onResponse = [this](const HttpHead& head) { events.push_back("head " + std::to_string(head.status)); },
            .onData =
                [this](std::string_view bytes) {
                  events.push_back("data " + std::string(bytes));
                  body.append(bytes);
                },
            .onEnd =
                [this](std::optional<TransportError> e) {
                  events.push_back(e ? "end " + std::string(kindName(e->kind())) : "end ok");
                  ended = true;
                  error = std::move(e);
                }};
  }
  bool hasHead() const { return !events.empty() && events.front().starts_with("head"); }
};

// Every case runs with the executor's loop reading the sockets (true) and with the I/O thread
// reading them (false): the transport sees the test's executor through a ForwardingExecutor.
class HttpTransportTest : public ::testing::TestWithParam<bool> {
 protected:
  HttpRequest get(const std::string& path, std::chrono::milliseconds idle = 5s) const {
    return {.method = "GET", .url = server.baseURL() + path, .idleTimeout = idle};
  }

  HttpResult sendAndWait(HttpRequest request) {
    std::optional<HttpResult> result;
    transport->send(std::move(request), [&](HttpResult r) { result = std::move(r); });
    EXPECT_TRUE(executor.runUntil([&] { return result.has_value(); }, 10s)) << "no completion";
    return result ? std::move(*result) : HttpResult{TransportError(Kind::network, "no completion"), {}};
  }

  // Every exchange submitted before it has had its outcome posted once this returns, since the
  // I/O thread handles commands in order and the executor runs posts in order.
  void drainTransport() { sendAndWait(get("/ping")); }

  LoopbackServer server;
  ManualExecutor executor;
  ForwardingExecutor mainExecutor{executor, GetParam()};
  std::unique_ptr<CurlHttpTransport> transport = std::make_unique<CurlHttpTransport>(mainExecutor);

  void SetUp() override { server.on("GET", "/ping", CannedResponse{.body = "pong"}); }
};

INSTANTIATE_TEST_SUITE_P(Readers, HttpTransportTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "InTheExecutorsLoop" : "OnTheIOThread";
                         });

// Where the executor's loop waits on the sockets, an answer is read there and its completion
// posted from there: no other thread wakes between the answer and its completion.
TEST_P(HttpTransportTest, AnswersAreReadWhereTheExecutorCanWaitForThem) {
  server.on("GET", "/slow", CannedResponse{.body = "slow", .delay = 50ms});
  for (const char* path : {"/ping", "/slow", "/ping"}) {
    auto result = sendAndWait(get(path));
    ASSERT_FALSE(result.error) << path;
  }
  std::vector<std::string> bodies;
  for (int i = 0; i < 3; ++i) transport->send(get("/ping"), [&](HttpResult r) { bodies.push_back(r.response.body); });
  ASSERT_TRUE(executor.runUntil([&] { return bodies.size() == 3; }, 10s));
  EXPECT_EQ(bodies, std::vector<std::string>(3, "pong"));
  if (GetParam()) {
    EXPECT_EQ(mainExecutor.postsFromOtherThreads, 0);
  } else {
    EXPECT_GT(mainExecutor.postsFromOtherThreads, 0);
  }
}

TEST_P(HttpTransportTest, SendsMethodHeadersAndBodyAndReturnsStatusHeadersAndBody) {
  server.on("POST", "/echo", [](const testing::SeenRequest& r) {
    return CannedResponse{.status = 201, .body = "got " + r.body, .headers = {{"X-Reply", "yes"}}};
  });
  HttpRequest request{.method = "POST",
                      .url = server.baseURL() + "/echo?a=1",
                      .headers = {{"x-vorn-token", "secret"}, {"Content-Type", "application/json"}},
                      .body = R"({"n":1})"};
  auto result = sendAndWait(request);

  ASSERT_FALSE(result.error) << result.error->what();
  EXPECT_EQ(result.response.status, 201);
  EXPECT_EQ(result.response.body, R"(got {"n":1})");
  EXPECT_EQ(result.response.headers.value("x-reply"), "yes");
  auto seen = server.requests().back();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.path, "/echo");
  EXPECT_EQ(seen.query, "a=1");
  EXPECT_EQ(seen.header("X-Vorn-Token"), "secret");
  EXPECT_EQ(seen.header("content-type"), "application/json");
  EXPECT_EQ(seen.body, R"({"n":1})");
  EXPECT_FALSE(seen.header("Expect"));
}

TEST_P(HttpTransportTest, EveryMethodArrivesWithItsBodyAndNoMadeUpContentType) {
  struct Case {
    std::string method;
    std::string body;
  };
  const Case cases[] = {{"GET", ""}, {"POST", ""}, {"POST", "x"}, {"PUT", "{}"}, {"PATCH", "[1]"}, {"DELETE", ""}};
  for (const auto& c : cases) {
    server.on(c.method, "/m", CannedResponse{.status = 204});
    auto result = sendAndWait({.method = c.method, .url = server.baseURL() + "/m", .body = c.body});
    ASSERT_FALSE(result.error) << c.method << ": " << result.error->what();
    EXPECT_EQ(result.response.status, 204) << c.method;
    auto seen = server.requests().back();
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(seen.body, c.body) << c.method;
    EXPECT_FALSE(seen.header("Content-Type")) << c.method;
  }
}

// One exchange after another on one transport: none takes a method, a body, a limit or a check
// from the exchange before it.
TEST_P(HttpTransportTest, AnExchangeTakesNothingFromTheOneBeforeIt) {
  LoopbackServer kept(LoopbackServer::Options{.keepAlive = true});
  for (const char* method : {"GET", "POST", "PUT", "HEAD"}) kept.on(method, "/m", CannedResponse{.body = "12345678"});
  struct Case {
    std::string method;
    std::string body;
    std::size_t limit;
    bool check;     // a check before sending that holds the request back
    bool sent;      // whether the server sees it
    std::string seenMethod;
  };
  const Case cases[] = {
      {"PUT", "{}", 0, false, true, "PUT"},   {"POST", "x", 0, false, true, "POST"},
      {"GET", "", 4, false, true, "GET"},     {"GET", "", 0, true, false, ""},
      {"GET", "", 0, false, true, "GET"},     {"HEAD", "", 0, false, true, "HEAD"},
      {"GET", "", 0, false, true, "GET"},
  };
  std::atomic<int> checks{0};
  std::size_t seen = 0;
  for (const auto& c : cases) {
    const std::string label = c.method + " limit " + std::to_string(c.limit) + (c.check ? " held back" : "");
    HttpRequest request{.method = c.method, .url = kept.baseURL() + "/m", .body = c.body, .maxBodyBytes = c.limit};
    if (c.check) {
      request.beforeSending = [&](const HttpConnection&) {
        ++checks;
        return false;
      };
    }
    auto result = sendAndWait(request);
    if (!c.sent) {
      ASSERT_TRUE(result.error) << label;
      EXPECT_EQ(result.error->kind(), Kind::cannotConnect) << label;
    } else if (c.limit > 0) {
      ASSERT_TRUE(result.error) << label;
      EXPECT_EQ(result.error->kind(), Kind::tooLarge) << label;
    } else {
      ASSERT_FALSE(result.error) << label << ": " << result.error->what();
      EXPECT_EQ(result.response.body, c.method == "HEAD" ? "" : "12345678") << label;
    }
    if (c.sent) ++seen;
    ASSERT_EQ(kept.requestCount("/m"), seen) << label;
    if (c.sent) {
      EXPECT_EQ(kept.requests().back().method, c.seenMethod) << label;
      EXPECT_EQ(kept.requests().back().body, c.body) << label;
    }
  }
  EXPECT_EQ(checks.load(), 1);
  transport.reset();  // closes the kept connection, so that the server stops at once
}

TEST_P(HttpTransportTest, AnErrorStatusIsAResponseNotAFailure) {
  server.on("GET", "/boom", CannedResponse{.status = 500, .body = R"({"detail":"Broken."})"});
  auto result = sendAndWait(get("/boom"));
  ASSERT_FALSE(result.error);
  EXPECT_EQ(result.response.status, 500);
  EXPECT_EQ(result.response.body, R"({"detail":"Broken."})");
}

TEST_P(HttpTransportTest, KeepsNoCookies) {
  server.on("GET", "/set", CannedResponse{.headers = {{"Set-Cookie", "session=abc; Path=/"}}});
  sendAndWait(get("/set"));
  sendAndWait(get("/ping"));
  EXPECT_FALSE(server.requests().back().header("Cookie"));
}

TEST_P(HttpTransportTest, LoopbackRequestsNeverGoThroughAProxy) {
  // A proxy from the environment would see the token; this one would also refuse the request.
  std::string proxy = "http://127.0.0.1:" + std::to_string(testing::unusedLoopbackPort());
  ::setenv("http_proxy", proxy.c_str(), 1);
  ::setenv("ALL_PROXY", proxy.c_str(), 1);
  auto result = sendAndWait(get("/ping"));
  vorn::testing::setForProcess("http_proxy", "");
  vorn::testing::setForProcess("ALL_PROXY", "");
  ASSERT_FALSE(result.error) << result.error->what();
  EXPECT_EQ(result.response.body, "pong");
}

TEST_P(HttpTransportTest, StreamDeliversTheHeadFirstThenChunksInOrderThenTheEnd) {
  auto stream = server.queueStream("/events", 200, "text/event-stream", {{"X-Stream", "1"}});
  StreamLog log;
  std::optional<HttpHead> head;
  auto callbacks = log.callbacks();
  callbacks.onResponse = [&, inner = callbacks.onResponse](const HttpHead& h) {
    head = h;
    inner(h);
  };
  transport->stream(get("/events"), callbacks);

  ASSERT_TRUE(executor.runUntil([&] { return head.has_value(); }));  // before any body byte
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(head->headers.value("X-Stream"), "1");
  EXPECT_EQ(head->headers.value("content-type"), "text/event-stream");

  stream->send("data: one\n");
  ASSERT_TRUE(executor.runUntil([&] { return log.body == "data: one\n"; }));
  stream->send("data: two\n\n");
  stream->send(":c\n");
  ASSERT_TRUE(executor.runUntil([&] { return log.body == "data: one\ndata: two\n\n:c\n"; }));
  stream->finish();
  ASSERT_TRUE(executor.runUntil([&] { return log.ended; }));

  EXPECT_FALSE(log.error);
  EXPECT_EQ(log.events.front(), "head 200");
  EXPECT_EQ(log.events.back(), "end ok");
  for (std::size_t i = 1; i + 1 < log.events.size(); ++i) EXPECT_TRUE(log.events[i].starts_with("data ")) << i;
}

// Lines up to the limit pass, whatever pieces they come in; the first longer one ends the stream
// as too large, and none of its bytes is handed on.
TEST_P(HttpTransportTest, AStreamedLinePastItsLimitEndsTheStreamAsTooLarge) {
  struct Case {
    std::vector<std::string> pieces;
    bool fails;
  };
  const Case cases[] = {
      {{"12345678\n", "abc\r\n"}, false},
      {{"1234", "5678\r", "\n9"}, false},
      {{"12345678\n123", "456789"}, true},
      {{"123456789"}, true},
  };
  for (const auto& [pieces, fails] : cases) {
    SCOPED_TRACE(pieces.front());
    auto stream = server.queueStream("/events");
    StreamLog log;
    auto request = get("/events");
    request.maxLineBytes = 8;
    transport->stream(request, log.callbacks());
    ASSERT_TRUE(stream->waitUntilConnected(5s));
    for (const auto& piece : pieces) stream->send(piece);
    stream->finish();
    ASSERT_TRUE(executor.runUntil([&] { return log.ended; }, 10s));
    EXPECT_EQ(log.error.has_value(), fails);
    if (log.error) {
      EXPECT_EQ(log.error->kind(), Kind::tooLarge);
      EXPECT_EQ(log.body.find("9"), std::string::npos) << log.body;
    }
  }
}

// A request that asks for a connection of its own gets one beside a kept one, and kept
// connections to a port are closed on request: the next request opens a new one.
TEST_P(HttpTransportTest, FreshConnectionsAndDroppedKeptOnes) {
  LoopbackServer kept(LoopbackServer::Options{.keepAlive = true});
  kept.on("GET", "/a", CannedResponse{.body = "a"});
  auto serialOf = [&](bool fresh) {
    HttpConnection seen;
    HttpRequest request{.method = "GET", .url = kept.baseURL() + "/a"};
    request.freshConnection = fresh;
    request.beforeSending = [&](const HttpConnection& connection) {
      seen = connection;
      return true;
    };
    auto result = sendAndWait(request);
    EXPECT_FALSE(result.error) << result.error->what();
    EXPECT_EQ(seen.peerIP, "127.0.0.1");
    EXPECT_EQ(seen.peerPort, kept.port());
    return seen.serial;
  };
  const auto first = serialOf(false);
  EXPECT_EQ(serialOf(false), first);
  const auto fresh = serialOf(true);
  EXPECT_GT(fresh, first);
  transport->dropIdleConnections(server.port());  // another port: nothing closed
  const auto again = serialOf(false);
  EXPECT_TRUE(again == first || again == fresh);
  transport->dropIdleConnections(kept.port());
  EXPECT_GT(serialOf(false), fresh);
  transport.reset();  // closes the kept connections, so that the server stops at once
}

TEST_P(HttpTransportTest, AnEmptyStreamedBodyStillReportsItsHeadThenTheEnd) {
  server.on("GET", "/empty", CannedResponse{.status = 404, .body = ""});
  StreamLog log;
  transport->stream(get("/empty"), log.callbacks());
  ASSERT_TRUE(executor.runUntil([&] { return log.ended; }));
  EXPECT_EQ(log.events, (std::vector<std::string>{"head 404", "end ok"}));
}

TEST_P(HttpTransportTest, IdleTimeoutEndsAnExchangeThatMakesNoProgress) {
  // No head within the timeout.
  server.on("GET", "/late", CannedResponse{.body = "late", .delay = 5s});
  auto result = sendAndWait(get("/late", 200ms));
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->kind(), Kind::timedOut);

  // A stream that stalls after its first bytes (queued, so they go out with the head).
  auto stream = server.queueStream("/events");
  stream->send("data: x\n\n");
  StreamLog log;
  transport->stream(get("/events", 1s), log.callbacks());
  ASSERT_TRUE(stream->waitUntilConnected(5s));
  ASSERT_TRUE(executor.runUntil([&] { return log.ended; }));
  EXPECT_EQ(log.body, "data: x\n\n");
  ASSERT_TRUE(log.error);
  EXPECT_EQ(log.error->kind(), Kind::timedOut);
}

TEST_P(HttpTransportTest, ASlowServerThatKeepsMakingProgressIsNotTimedOut) {
  // Twenty-five pieces 100 ms apart: longer in total than the idle timeout, never idle for more
  // than a twentieth of it.
  std::vector<std::string> pieces;
  for (char c = 'a'; c < 'a' + 25; ++c) pieces.emplace_back(1, c);
  server.on("GET", "/trickle", CannedResponse{.contentType = "text/plain", .chunks = pieces, .chunkInterval = 100ms});
  server.on("GET", "/slow", CannedResponse{.body = "done", .delay = 150ms});

  auto trickled = sendAndWait(get("/trickle", 2000ms));
  ASSERT_FALSE(trickled.error) << trickled.error->what();
  EXPECT_EQ(trickled.response.body, "abcdefghijklmnopqrstuvwxy");

  auto slow = sendAndWait(get("/slow", 2s));
  ASSERT_FALSE(slow.error) << slow.error->what();
  EXPECT_EQ(slow.response.body, "done");
}

// Whether the I/O thread comes to a wait that satisfies `holds` within ten seconds.
template <class Holds>
bool ioWaitComes(const CurlHttpTransport& transport, Holds holds) {
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < end) {
    if (auto wait = transport.ioWait(); wait.waiting && holds(wait)) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

TEST_P(HttpTransportTest, AnIdleTransportWaitsWithoutEndAndAnOpenStreamUntilItsIdleDeadline) {
  auto endless = [](const CurlHttpTransport::IoWait& wait) { return !wait.ends; };
  EXPECT_TRUE(ioWaitComes(*transport, endless)) << "fresh";
  drainTransport();
  EXPECT_TRUE(ioWaitComes(*transport, endless)) << "after an exchange";

  // A stream that went quiet wakes the thread only when its idle time-out is due.
  auto stream = server.queueStream("/events");
  StreamLog log;
  auto handle = transport->stream(get("/events", 60s), log.callbacks());
  stream->send("first");
  ASSERT_TRUE(executor.runUntil([&] { return log.body == "first"; }));
  EXPECT_TRUE(ioWaitComes(*transport, [](const CurlHttpTransport::IoWait& wait) {
    return wait.ends && *wait.ends > std::chrono::steady_clock::now() + 50s;
  })) << "a quiet stream";

  handle.cancel();
  EXPECT_TRUE(stream->waitUntilPeerGone(5s));
  EXPECT_TRUE(ioWaitComes(*transport, endless)) << "after the stream";
  // A request after the long wait is still sent at once.
  EXPECT_EQ(sendAndWait(get("/ping")).response.body, "pong");
}

// Where the executor's loop reads the sockets, a request that completes before its deadlines
// leaves the I/O thread asleep: a new deadline re-arms its timer instead of waking it.
TEST_P(HttpTransportTest, RequestsThatCompleteInTimeLeaveTheIoThreadAsleep) {
  if (!GetParam()) GTEST_SKIP() << "the I/O thread reads the sockets itself";
  drainTransport();
  ASSERT_TRUE(ioWaitComes(*transport, [](const CurlHttpTransport::IoWait& wait) { return !wait.ends; }));
  const auto before = transport->ioWait().wakes;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(sendAndWait(get("/ping", 30s)).response.body, "pong");
  auto stream = server.queueStream("/events");
  StreamLog log;
  auto handle = transport->stream(get("/events", 60s), log.callbacks());
  stream->send("first");
  ASSERT_TRUE(executor.runUntil([&] { return log.body == "first"; }));
  handle.cancel();
  EXPECT_TRUE(stream->waitUntilPeerGone(5s));
  ASSERT_TRUE(ioWaitComes(*transport, [](const CurlHttpTransport::IoWait& wait) { return !wait.ends; }));
  EXPECT_EQ(transport->ioWait().wakes, before);
}

TEST_P(HttpTransportTest, TheTotalLimitEndsAnExchangeThatKeepsMakingProgress) {
  std::vector<std::string> pieces(30, "x");  // 3 s of progress
  server.on("GET", "/trickle", CannedResponse{.contentType = "text/plain", .chunks = pieces, .chunkInterval = 100ms});
  HttpRequest request = get("/trickle");
  request.totalLimit = 500ms;
  auto result = sendAndWait(request);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->kind(), Kind::timedOut);
}

TEST_P(HttpTransportTest, CancellingMidStreamStopsEveryCallbackAndClosesTheConnection) {
  auto stream = server.queueStream("/events");
  StreamLog log;
  auto handle = transport->stream(get("/events"), log.callbacks());
  stream->send("first");
  ASSERT_TRUE(executor.runUntil([&] { return log.body == "first"; }));

  stream->send("second");  // may already be on its way to the main executor
  handle.cancel();
  EXPECT_TRUE(handle.isFinished());
  EXPECT_TRUE(stream->waitUntilPeerGone(5s));
  drainTransport();

  EXPECT_EQ(log.body, "first");
  EXPECT_FALSE(log.ended);
}

TEST_P(HttpTransportTest, CancellingFromInsideACallbackEndsTheExchangeThere) {
  auto stream = server.queueStream("/events");
  std::vector<std::string> seen;
  HttpRequestHandle handle;
  handle = transport->stream(get("/events"), {.onData =
                                                  [&](std::string_view bytes) {
                                                    seen.emplace_back(bytes);
                                                    handle.cancel();
                                                  },
                                              .onEnd = [&](std::optional<TransportError>) { seen.push_back("end"); }});
  stream->send("a");
  ASSERT_TRUE(executor.runUntil([&] { return !seen.empty(); }));
  stream->send("b");
  stream->finish();
  drainTransport();
  EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
}

TEST_P(HttpTransportTest, ACancelledSendNeverCompletes) {
  server.on("GET", "/late", CannedResponse{.body = "late", .delay = 300ms});
  bool completed = false;
  auto handle = transport->send(get("/late"), [&](HttpResult) { completed = true; });
  ASSERT_TRUE(server.waitForRequests(1, 5s));
  handle.cancel();
  drainTransport();
  EXPECT_FALSE(completed);
}

TEST_P(HttpTransportTest, FailuresAreReportedByKind) {
  RawLoopbackListener mute(RawLoopbackListener::Mode::closeWithoutAnswer);
  auto dropped = server.queueStream("/drop");

  struct Case {
    std::string name;
    HttpRequest request;
    Kind kind;
  };
  const Case cases[] = {
      {"refused", {.url = "http://127.0.0.1:" + std::to_string(testing::unusedLoopbackPort()) + "/x",
                   .idleTimeout = 30s}, Kind::cannotConnect},
      {"closed without answer", {.url = mute.baseURL() + "/x"}, Kind::badResponse},
      {"bad scheme", {.url = "ftp://127.0.0.1/x"}, Kind::invalidRequest},
      {"malformed URL", {.url = "http://[::1/x"}, Kind::invalidRequest},
      {"unknown method", {.method = "BREW", .url = server.baseURL() + "/x"}, Kind::invalidRequest},
      {"GET with a body", {.method = "GET", .url = server.baseURL() + "/x", .body = "b"}, Kind::invalidRequest},
      {"header injection", {.url = server.baseURL() + "/x", .headers = {{"X-A", "1\r\nX-B: 2"}}}, Kind::invalidRequest},
      {"header name", {.url = server.baseURL() + "/x", .headers = {{"Bad Name", "1"}}}, Kind::invalidRequest},
      {"no idle timeout", {.url = server.baseURL() + "/x", .idleTimeout = 0ms}, Kind::invalidRequest},
  };
  for (const auto& c : cases) {
    auto started = std::chrono::steady_clock::now();
    auto result = sendAndWait(c.request);
    ASSERT_TRUE(result.error) << c.name;
    EXPECT_EQ(result.error->kind(), c.kind) << c.name << ": " << result.error->what();
    if (c.kind == Kind::cannotConnect) {
      // Fails at once, not after its 30 s timeout.
      EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    }
  }
  EXPECT_EQ(server.requests().size(), 0u);

  // A connection cut in the middle of a body: the bytes before it, then a network failure.
  StreamLog log;
  transport->stream(get("/drop"), log.callbacks());
  dropped->send("partial");
  ASSERT_TRUE(executor.runUntil([&] { return log.body == "partial"; }));
  dropped->drop();
  ASSERT_TRUE(executor.runUntil([&] { return log.ended; }));
  ASSERT_TRUE(log.error);
  EXPECT_EQ(log.error->kind(), Kind::network);
}

TEST_P(HttpTransportTest, AWholeBodyAboveTheLimitFailsAsTooLarge) {
  const std::string body(64 * 1024, 'x');
  server.on("GET", "/sized", CannedResponse{.body = body});                     // with its length
  server.on("GET", "/chunked", CannedResponse{.chunks = {body, body, body}});  // without one
  struct Case {
    const char* path;
    std::size_t limit;
    bool fits;
  };
  const Case cases[] = {
      {"/sized", body.size(), true},        {"/sized", body.size() - 1, false}, {"/sized", 0, true},
      {"/chunked", 3 * body.size(), true}, {"/chunked", 2 * body.size(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.limit));
    HttpRequest request = get(c.path);
    request.maxBodyBytes = c.limit;
    auto result = sendAndWait(request);
    if (c.fits) {
      ASSERT_FALSE(result.error) << result.error->what();
      EXPECT_EQ(result.response.body.size(), std::string_view(c.path) == "/sized" ? body.size() : 3 * body.size());
    } else {
      ASSERT_TRUE(result.error);
      EXPECT_EQ(result.error->kind(), Kind::tooLarge);
      EXPECT_TRUE(result.response.body.empty());
    }
  }
  // A stream hands its bytes on whatever the limit.
  StreamLog log;
  HttpRequest streamed = get("/chunked");
  streamed.maxBodyBytes = 10;
  transport->stream(streamed, log.callbacks());
  ASSERT_TRUE(executor.runUntil([&] { return log.ended; }, 10s));
  EXPECT_FALSE(log.error);
  EXPECT_EQ(log.body.size(), 3 * body.size());
}

TEST_P(HttpTransportTest, ARequestHeldBackOnItsConnectionIsNeverSent) {
  server.on("GET", "/secret", CannedResponse{.body = "seen"});
  std::atomic<int> asked{0};
  HttpRequest request = get("/secret");
  request.headers.add("x-vorn-token", "secret");
  request.beforeSending = [&](const HttpConnection&) {
    ++asked;
    return false;
  };
  auto refused = sendAndWait(request);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->kind(), Kind::cannotConnect);
  StreamLog log;
  transport->stream(request, log.callbacks());
  ASSERT_TRUE(executor.runUntil([&] { return log.ended; }, 10s));
  ASSERT_TRUE(log.error);
  EXPECT_EQ(log.error->kind(), Kind::cannotConnect);
  EXPECT_FALSE(log.hasHead());
  EXPECT_EQ(asked.load(), 2);
  EXPECT_EQ(server.requestCount("/secret"), 0u);

  request.beforeSending = [&](const HttpConnection&) { return true; };
  auto sent = sendAndWait(request);
  ASSERT_FALSE(sent.error) << sent.error->what();
  EXPECT_EQ(sent.response.body, "seen");
  EXPECT_EQ(server.requestCount("/secret"), 1u);
}

// The check is told which connection the request got: the same one again while it is kept, a
// new one once the server closed it (on the same socket number, most likely).
TEST_P(HttpTransportTest, TheCheckBeforeSendingNamesTheConnection) {
  LoopbackServer kept(LoopbackServer::Options{.keepAlive = true});
  kept.on("GET", "/a", CannedResponse{.body = "a"});
  server.on("GET", "/a", CannedResponse{.body = "a"});
  auto serialOf = [&](const LoopbackServer& on) {
    std::uint64_t serial = 0;
    HttpRequest request{.method = "GET", .url = on.baseURL() + "/a"};
    request.beforeSending = [&](const HttpConnection& connection) {
      serial = connection.serial;
      return true;
    };
    auto result = sendAndWait(request);
    EXPECT_FALSE(result.error) << result.error->what();
    return serial;
  };
  const auto first = serialOf(kept);
  EXPECT_NE(first, 0u);
  EXPECT_EQ(serialOf(kept), first);
  EXPECT_EQ(serialOf(kept), first);

  // This server closes each connection after its response.
  std::vector<std::uint64_t> closed{serialOf(server), serialOf(server), serialOf(server)};
  for (auto serial : closed) EXPECT_NE(serial, 0u);
  std::sort(closed.begin(), closed.end());
  EXPECT_EQ(std::unique(closed.begin(), closed.end()), closed.end());
  EXPECT_EQ(std::count(closed.begin(), closed.end(), first), 0);
  transport.reset();  // closes the kept connection, so that the server stops at once
}

TEST_P(HttpTransportTest, OpensAtMostEightConnectionsToOneHost) {
  std::vector<std::shared_ptr<testing::StreamedResponse>> streams;
  for (int i = 0; i < 12; ++i) streams.push_back(server.queueStream("/hold"));
  std::vector<StreamLog> logs(12);
  for (auto& log : logs) transport->stream(get("/hold", 10s), log.callbacks());

  ASSERT_TRUE(server.waitForRequests(8, 5s));
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(streams[static_cast<std::size_t>(i)]->waitUntilConnected(5s));
  EXPECT_EQ(server.requests().size(), 8u);
  for (auto& stream : streams) stream->finish();  // the waiting four get the last four responses

  ASSERT_TRUE(executor.runUntil([&] {
    return std::all_of(logs.begin(), logs.end(), [](const StreamLog& l) { return l.ended; });
  }));
  for (const auto& log : logs) EXPECT_FALSE(log.error);
  EXPECT_EQ(server.requests().size(), 12u);
  EXPECT_EQ(server.peakActiveRequests(), 8u);
}

TEST_P(HttpTransportTest, RequestsFromSeveralThreadsAllComplete) {
  std::atomic<int> completed{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 10; ++i) transport->send(get("/ping"), [&](HttpResult r) {
          if (!r.error && r.response.body == "pong") ++completed;
        });
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_TRUE(executor.runUntil([&] { return completed == 40; }, 20s));
}

TEST_P(HttpTransportTest, DestroyingTheTransportCancelsEverythingWithoutCallbacks) {
  auto stream = server.queueStream("/events");
  server.on("GET", "/late", CannedResponse{.body = "late", .delay = 2s});
  StreamLog log;
  bool completed = false;
  transport->stream(get("/events"), log.callbacks());
  auto pending = transport->send(get("/late"), [&](HttpResult) { completed = true; });
  ASSERT_TRUE(stream->waitUntilConnected(5s));
  ASSERT_TRUE(server.waitForRequests(2, 5s));

  transport.reset();
  executor.runUntilIdle();

  EXPECT_TRUE(stream->waitUntilPeerGone(5s));
  EXPECT_TRUE(pending.isFinished());
  EXPECT_FALSE(completed);
  EXPECT_FALSE(log.ended);
  EXPECT_TRUE(log.events.empty() || log.events == std::vector<std::string>{"head 200"});
}

// ---- Coroutine forms ----

TEST_P(HttpTransportTest, FetchReturnsTheResponseOrRaisesTheTransportError) {
  server.on("GET", "/data", CannedResponse{.status = 202, .body = "payload"});
  auto ok = spawn(executor, fetch(*transport, get("/data")));
  ASSERT_TRUE(executor.runUntil([&] { return ok.isDone(); }));
  EXPECT_EQ(ok.result().status, 202);
  EXPECT_EQ(ok.result().body, "payload");

  auto refused = spawn(executor, fetch(*transport, {.url = "http://127.0.0.1:" +
                                                           std::to_string(testing::unusedLoopbackPort())}));
  ASSERT_TRUE(executor.runUntil([&] { return refused.isDone(); }));
  try {
    refused.result();
    FAIL() << "no error";
  } catch (const TransportError& error) {
    EXPECT_EQ(error.kind(), Kind::cannotConnect);
  }
}

TEST_P(HttpTransportTest, CancellingAFetchingTaskRaisesCancelledAndAbandonsTheExchange) {
  auto stream = server.queueStream("/hang");
  auto task = spawn(executor, fetch(*transport, get("/hang")));
  executor.runUntilIdle();
  ASSERT_TRUE(stream->waitUntilConnected(5s));
  task.cancel();
  ASSERT_TRUE(executor.runUntil([&] { return task.isDone(); }));
  EXPECT_THROW(task.result(), CancelledError);
  EXPECT_TRUE(stream->waitUntilPeerGone(5s));
}

// A fetch started in a task already cancelled raises at once and sends nothing, so a retry loop
// around it cannot spin.
TEST_P(HttpTransportTest, AFetchStartedInACancelledTaskRaisesWithoutSending) {
  server.on("GET", "/data", CannedResponse{.body = "payload"});
  auto task = spawn(executor, fetch(*transport, get("/data")));
  task.cancel();
  executor.runUntilIdle();
  ASSERT_TRUE(task.isDone());
  EXPECT_THROW(task.result(), CancelledError);
  drainTransport();
  EXPECT_EQ(server.requestCount("/data"), 0u);
}

// The executor going before the transport: completions posted afterwards are dropped by the
// executor's closed core instead of reaching freed memory (ASan), and a watch of the sockets
// ends with the executor. Both ways the sockets are read.
TEST(HttpTransportShutdownTest, TheExecutorMayGoBeforeTheTransport) {
  for (const bool watches : {true, false}) {
    SCOPED_TRACE(watches ? "read in the executor's loop" : "read on the I/O thread");
    LoopbackServer server;
    server.on("GET", "/late", CannedResponse{.body = "late", .delay = 300ms});
    auto inner = std::make_unique<ManualExecutor>();
    auto executor = std::make_unique<ForwardingExecutor>(*inner, watches);
    auto transport = std::make_unique<CurlHttpTransport>(*executor);
    bool completed = false;
    auto pending = transport->send({.url = server.baseURL() + "/late"}, [&](HttpResult) { completed = true; });
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    executor.reset();
    inner.reset();
    // Let the answer arrive and the I/O thread hand it over (into the closed core).
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (server.activeRequests() > 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(10ms);
    }
    // A chance for what must never happen (the completion running): load can only make this
    // check less sensitive, never fail a correct transport.
    std::this_thread::sleep_for(100ms);
    transport.reset();
    EXPECT_FALSE(completed);
    // Read on the I/O thread, the completion went into the closed core and never ran; unread,
    // the exchange was cancelled with the transport.
    EXPECT_EQ(pending.isFinished(), watches);
  }
}

TEST_P(HttpTransportTest, BodyStreamReadsTheHeadThenPiecesUntilTheEnd) {
  auto stream = server.queueStream("/events", 200);
  auto reader = [this]() -> Task<std::string> {
    auto body = HttpBodyStream::open(*transport, get("/events"));
    HttpHead head = co_await body.head();
    std::string text = std::to_string(head.status) + ":";
    while (auto piece = co_await body.next()) text += *piece;
    co_return text;
  };
  auto task = spawn(executor, reader);
  executor.runUntilIdle();
  ASSERT_TRUE(stream->waitUntilConnected(5s));
  stream->send("a\n");
  stream->send("b\n");
  stream->finish();
  ASSERT_TRUE(executor.runUntil([&] { return task.isDone(); }));
  EXPECT_EQ(task.result(), "200:a\nb\n");
}

TEST_P(HttpTransportTest, BodyStreamRaisesAFailureAndEndsTheExchangeWhenItsTaskIsCancelled) {
  auto dropped = server.queueStream("/drop");
  auto drain = [this]() -> Task<std::string> {
    auto body = HttpBodyStream::open(*transport, get("/drop"));
    std::string text;
    while (auto piece = co_await body.next()) text += *piece;
    co_return text;
  };
  auto failing = spawn(executor, drain);
  executor.runUntilIdle();
  ASSERT_TRUE(dropped->waitUntilConnected(5s));
  dropped->send("x");
  dropped->drop();
  ASSERT_TRUE(executor.runUntil([&] { return failing.isDone(); }));
  try {
    failing.result();
    FAIL() << "no error";
  } catch (const TransportError& error) {
    EXPECT_EQ(error.kind(), Kind::network);
  }

  auto held = server.queueStream("/events");
  auto waiting = spawn(executor, [this]() -> Task<void> {
    auto body = HttpBodyStream::open(*transport, get("/events"));
    co_await body.head();
    co_await body.next();
  });
  executor.runUntilIdle();
  ASSERT_TRUE(held->waitUntilConnected(5s));
  waiting.cancel();
  ASSERT_TRUE(executor.runUntil([&] { return waiting.isDone(); }));
  EXPECT_THROW(waiting.result(), CancelledError);
  EXPECT_TRUE(held->waitUntilPeerGone(5s));
}

}  // namespace
}  // namespace vorn::platform
