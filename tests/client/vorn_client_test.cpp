/*
 * Runs the Vorn client against a scripted transport, with an executor and a clock that the tests
 * move by hand, and checks both what a caller gets and what reached the transport. A test scripts
 * a reply for a path, starts a request, lets the executor run, then compares the result with the
 * counts of requests and health checks. Token requests rest on shared state: the current token,
 * the stored token that can be re-read, and the proof that the listener knows a token. The proof
 * precedes the token, so the health answer and any watched listener have to be set up before the
 * request under test.
 */
#include "client/vorn_client.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <mutex>
#include <thread>

#include "api/coder.h"
#include "client/service_identity.h"
#include "client_fixture.h"
#include "runtime/log.h"

namespace vorn::client::testing {
namespace {

using Kind = platform::TransportError::Kind;
using E = VornClientError;

// The decoded type for the typed calls; its one field has no fallback, so a body without "id" is a
// decoding error that carries the type name given here.
struct Reply {
  std::string id;
  static constexpr std::string_view vornTypeName = "Reply";
  static constexpr auto vornFields() { return std::tuple{api::field("id", &Reply::id)}; }
};
// Exists to fail encoding: a double can hold NaN, which JSON has no way to write.
struct Bad {
  double x = 0;
  static constexpr std::string_view vornTypeName = "Bad";
  static constexpr auto vornFields() { return std::tuple{api::field("x", &Bad::x)}; }
};

// Each pause is checked from both sides, one millisecond before its end and at its end, so a pause
// that is too short fails as surely as one that is too long.
TEST_F(ClientFixture, RetriesIdempotentRequestsWithTheDefaultPauses) {
  // The client's own defaults, not the fixture's.
  VornClient defaults("http://127.0.0.1:47893", tokens, fake, clock, executor);
  // Replies for a path are used up in the order they are added, so the first two attempts fail and
  // the third succeeds.
  fake.reply("/profile", FakeTransport::failure(Kind::cannotConnect));
  fake.reply("/profile", FakeTransport::failure(Kind::cannotConnect));
  fake.reply("/profile", FakeTransport::json(200, "third"));
  auto h = start(defaults.send(APIRequest::get("/profile")));
  executor.runUntilIdle();
  EXPECT_EQ(fake.count("/profile"), 1u);
  // Pairs of a pause and the total number of attempts once it has passed. Each pause counts from
  // the failure before it, so the third attempt comes 400 + 1500 = 1900 ms after the first.
  const std::pair<std::chrono::milliseconds, std::size_t> pauses[] = {{std::chrono::milliseconds(400), 2},
                                                                      {std::chrono::milliseconds(1500), 3}};
  for (const auto& [pause, attempts] : pauses) {
    SCOPED_TRACE(pause.count());
    // At 399 ms the count must still be 1, and the next millisecond brings it to 2; the same goes
    // for 1499 and 1500 ms with 2 and 3.
    clock.advance(pause - std::chrono::milliseconds(1));
    EXPECT_EQ(fake.count("/profile"), attempts - 1);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(fake.count("/profile"), attempts);
  }
  ASSERT_TRUE(h.isDone());
  EXPECT_EQ(h.result(), "third");
}

// A repeat needs two things at once: a request that can be sent twice without harm (a GET here,
// not a POST) and a failure that may pass, such as no connection, a timeout or a 502, 503 or 504.
// A 500, a 404 or an unreadable answer ends the send at once.
TEST_F(ClientFixture, RetryRulesByOutcome) {
  struct Case {
    const char* name;
    APIRequest request;
    FakeTransport::Reply reply;
    std::size_t attempts;
    E error;
  };
  // Three attempts are the first one plus one after each of the two default pauses. The expected
  // error is that of the last attempt.
  const Case cases[] = {
      {"GET unreachable", APIRequest::get("/a"), FakeTransport::failure(Kind::cannotConnect), 3, E::unreachable()},
      {"GET timed out", APIRequest::get("/a"), FakeTransport::failure(Kind::timedOut), 3, E::timedOut()},
      {"GET lost", APIRequest::get("/a"), FakeTransport::failure(Kind::network), 3, E::unreachable()},
      {"GET 503", APIRequest::get("/a"), FakeTransport::json(503, ""), 3, E::http(503)},
      {"GET 502", APIRequest::get("/a"), FakeTransport::json(502, ""), 3, E::http(502)},
      {"GET 504", APIRequest::get("/a"), FakeTransport::json(504, ""), 3, E::http(504)},
      {"GET 500", APIRequest::get("/a"), FakeTransport::json(500, R"({"detail":"Broke."})"), 1, E::http(500, "Broke.")},
      {"GET 404", APIRequest::get("/a"), FakeTransport::json(404, ""), 1, E::http(404)},
      {"GET bad answer", APIRequest::get("/a"), FakeTransport::failure(Kind::badResponse), 1, E::invalidResponse()},
      {"POST unreachable", APIRequest::post("/a"), FakeTransport::failure(Kind::cannotConnect), 1, E::unreachable()},
      {"POST 503", APIRequest::post("/a"), FakeTransport::json(503, ""), 1, E::http(503)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A transport for each case starts the count for "/a" at zero and keeps one case's scripted
    // reply out of the next.
    FakeTransport transport(executor);
    // Without a valid proof for "tok" the send would fail as unreachable before "/a" was asked,
    // and the count would be 0.
    transport.serveHealth("tok");
    // One scripted reply is enough for all three attempts, because the last reply of a path keeps
    // being given.
    transport.reply("/a", c.reply);
    VornClient local("http://127.0.0.1:47893", tokens, transport, clock, executor);
    EXPECT_EQ(failureOf(local.send(c.request)), c.error);
    EXPECT_EQ(transport.count("/a"), c.attempts);
  }
}

// Writes count as identical when the body matches too, so three sends make two exchanges: one
// shared by a and b, one for c.
TEST_F(ClientFixture, IdenticalWritesShareOneExchange) {
  fake.reply("/loops/7/done", FakeTransport::json(200, "ok"));
  // All three are started before settle(), so the first write is still unfinished when the second
  // asks for the same thing. Run one after the other, they would not be shared.
  auto a = start(client->send(APIRequest::post("/loops/7/done")));
  auto b = start(client->send(APIRequest::post("/loops/7/done")));
  auto c = start(client->send(APIRequest::postBody("/loops/7/done", R"({"x":1})")));
  settle();
  EXPECT_EQ(fake.count("/loops/7/done"), 2u);  // the one with another body is separate
  EXPECT_EQ(a.result(), "ok");
  EXPECT_EQ(b.result(), "ok");
  EXPECT_EQ(c.result(), "ok");
  // A write identical to one already finished starts anew.
  EXPECT_EQ(bodyOf(client->send(APIRequest::post("/loops/7/done"))), "ok");
  // The two exchanges from above plus one new one: the result of a finished write is not kept for
  // later callers.
  EXPECT_EQ(fake.count("/loops/7/done"), 3u);
}

// Two equal events mean that something happened twice, so merging them as other writes are merged
// would lose a count. GETs go out separately as well, though these two are equal and overlap.
TEST_F(ClientFixture, CountedEventsAndGetsAreNeverShared) {
  fake.reply("/observability/app-event", FakeTransport::json(200, "{}"));
  fake.reply("/profile", FakeTransport::json(200, "{}"));
  auto a = start(client->send(APIRequest::postBody("/observability/app-event", R"({"event":"desk_opened"})")));
  auto b = start(client->send(APIRequest::postBody("/observability/app-event", R"({"event":"desk_opened"})")));
  auto c = start(client->send(APIRequest::get("/profile")));
  auto d = start(client->send(APIRequest::get("/profile")));
  settle();
  EXPECT_EQ(fake.count("/observability/app-event"), 2u);
  EXPECT_EQ(fake.count("/profile"), 2u);
}

// A shared write belongs to no single caller, so cancelling one does not stop it. The cancelled
// caller gets the body instead of CancelledError, and the write is sent once.
TEST_F(ClientFixture, CancelledCallerOfSharedWriteStillWaits) {
  auto control = std::make_shared<std::optional<platform::HttpResult>>();
  fake.reply("/send", FakeTransport::json(200, "sent"));
  auto h = start(client->send(APIRequest::post("/send")));
  h.cancel();
  settle();
  ASSERT_TRUE(h.isDone());
  EXPECT_EQ(h.result(), "sent");
  EXPECT_EQ(fake.count("/send"), 1u);
}

// The caller's own cancellation comes out unchanged; a store that maps it still gets cancelled.
TEST_F(ClientFixture, CancellationOfTheCallerIsRethrownUnchanged) {
  // The two places where a GET can be when the cancel comes. The failed connection leaves it in
  // the first retry pause, since nothing here moves the clock; the hanging reply leaves its
  // exchange open.
  const std::pair<const char*, FakeTransport::Reply> cases[] = {
      {"during the pause", FakeTransport::failure(Kind::cannotConnect)},
      {"during the exchange", FakeTransport::hanging()},
  };
  for (const auto& [name, reply] : cases) {
    SCOPED_TRACE(name);
    FakeTransport transport(executor);
    transport.serveHealth("tok");
    transport.reply("/a", reply);
    VornClient local("http://127.0.0.1:47893", tokens, transport, clock, executor);
    auto h = start(local.send(APIRequest::get("/a")));
    executor.runUntilIdle();
    h.cancel();
    executor.runUntilIdle();
    ASSERT_TRUE(h.isDone());
    // Kept as an exception_ptr so that the same exception can be checked twice: for its type as
    // thrown, and for what E::from() makes of it.
    std::exception_ptr error;
    try {
      h.result();
    } catch (...) {
      error = std::current_exception();
    }
    EXPECT_THROW(std::rethrow_exception(error), CancelledError);
    EXPECT_EQ(E::from(error), E::cancelled());
    // One request in both cases: a cancel during the pause also prevents the second attempt that
    // the pause was leading to.
    EXPECT_EQ(transport.count("/a"), 1u);
  }
}

// Nobody cancelled the task here, so the caller gets the client's own error type. CancelledError
// is kept for a cancel that the caller asked for.
TEST_F(ClientFixture, TransportAbortTheCallerDidNotAskForIsCancelled) {
  fake.reply("/a", FakeTransport::failure(Kind::cancelled));
  EXPECT_EQ(failureOf(client->send(APIRequest::post("/a"))), E::cancelled());
}

// The usual store loop: a client error is shown, then it waits quietly and tries again.
Task<void> storeLoop(APIClient& client, VornClock& clock, APIRequest request, std::shared_ptr<int> rounds) {
  // The client and the clock are held by reference and must outlive the task; the request and the
  // counter are the task's own copies. A CancelledError from the send is not a VornClientError, so
  // it passes the catch below and ends the loop.
  for (;;) {
    // Without a cap, a loop that swallowed its cancellation would keep runUntilIdle() from ever
    // returning. Ending normally at the cap makes the test fail instead, as result() then throws
    // nothing.
    if (++*rounds > 1000) co_return;  // the fault spun here
    try {
      (void)co_await client.send(request);
    } catch (const VornClientError&) {
    }
    (void)co_await clock.sleepQuietly(std::chrono::seconds(30));
  }
}

// The quiet wait returns when it is cancelled instead of throwing, so a cancel during the wait
// still starts round 2, which ends the task. A cancel during the exchange comes out of the send
// itself, so round 1 is the last.
TEST_F(ClientFixture, StoreLoopEndsOnTheFirstRoundAfterCancel) {
  struct Case {
    const char* name;
    FakeTransport::Reply reply;
    int rounds;  // at the end
  };
  const Case cases[] = {
      {"cancelled while waiting, the service down", FakeTransport::failure(Kind::cannotConnect), 2},
      {"cancelled while waiting, the service failing", FakeTransport::json(500, ""), 2},
      {"cancelled during the exchange", FakeTransport::hanging(), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTransport transport(executor);
    transport.serveHealth("tok");
    transport.reply("/a", c.reply);
    transport.reply("/a", c.reply);
    VornClient::Options once;
    // With no retry pauses a failed send returns after one attempt, and the loop is in its
    // 30-second wait when the cancel comes. With the default pauses, the unreachable case would
    // still be inside the send.
    once.retryDelays.clear();
    VornClient local("http://127.0.0.1:47893", tokens, transport, clock, executor, once);
    auto rounds = std::make_shared<int>(0);
    auto h = start(storeLoop(local, clock, APIRequest::get("/a"), rounds));
    executor.runUntilIdle();
    // The clock stands still, so the loop cannot get past its first wait or its hanging exchange
    // by itself.
    EXPECT_EQ(*rounds, 1);
    h.cancel();
    executor.runUntilIdle();
    ASSERT_TRUE(h.isDone());
    EXPECT_EQ(*rounds, c.rounds);
    EXPECT_THROW(h.result(), CancelledError);
  }
}

// A request that fails before any exchange, or a shared write (which a cancelled caller still
// waits for), leaves the ending to the quiet wait, which raises in a task already cancelled.
TEST_F(ClientFixture, StoreLoopWithoutACancellableExchangeEndsAfterCancel) {
  fake.reply("/w", FakeTransport::json(500, ""));
  fake.reply("/w", FakeTransport::json(500, ""));
  const std::pair<const char*, APIRequest> cases[] = {
      {"no URL", APIRequest::get("relative")},
      {"a shared write", APIRequest::post("/w")},
  };
  // In round 2 the send fails with an ordinary client error, which the loop catches, so nothing
  // has told the loop of the cancel yet. The second quiet wait then throws, which gives two rounds
  // for both cases.
  for (const auto& [name, request] : cases) {
    SCOPED_TRACE(name);
    auto rounds = std::make_shared<int>(0);
    auto h = start(storeLoop(*client, clock, request, rounds));
    executor.runUntilIdle();
    EXPECT_EQ(*rounds, 1);
    h.cancel();
    executor.runUntilIdle();
    ASSERT_TRUE(h.isDone());
    EXPECT_EQ(*rounds, 2);
    EXPECT_THROW(h.result(), CancelledError);
  }
}

// Follows a 401 through the cases of the re-read: no token, the token just refused, and a
// different one. Only the last leads to a second exchange, since offering the same token again
// would get the same answer.
TEST_F(ClientFixture, TokenSwitchAfter401) {
  // Re-read finds nothing, or the same token: unauthorized after one exchange.
  fake.reply("/a", FakeTransport::json(401, ""));
  EXPECT_EQ(failureOf(client->send(APIRequest::get("/a"))), E::unauthorized());
  EXPECT_EQ(fake.count("/a"), 1u);
  stored = "tok";
  // Six seconds take the clock past the five-second interval of the re-read. Without this step the
  // earlier result would be used again and the new stored value would not be seen.
  clock.advance(std::chrono::seconds(6));
  EXPECT_EQ(failureOf(client->send(APIRequest::get("/a"))), E::unauthorized());
  EXPECT_EQ(fake.count("/a"), 2u);

  // A new token the service accepts: a second exchange with it, and it sticks.
  stored = "new";
  clock.advance(std::chrono::seconds(6));
  // A reply worked out from the request's token header stands in for a service that accepts one
  // token, whatever the number or order of the exchanges.
  FakeTransport::Reply byToken;
  byToken.compute = [](const platform::HttpRequest& r) {
    return r.headers.value("x-vorn-token") == "new" ? FakeTransport::json(200, "yes") : FakeTransport::json(401, "");
  };
  fake.reply("/b", byToken);
  // A POST is sent a second time here, although writes are not repeated after a lost connection or
  // a 503: the 401 refused the first one, so it was not carried out.
  EXPECT_EQ(bodyOf(client->send(APIRequest::post("/b"))), "yes");
  auto sent = fake.requests("/b");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].header("x-vorn-token"), "tok");
  EXPECT_EQ(sent[1].header("x-vorn-token"), "new");
  EXPECT_EQ(bodyOf(client->send(APIRequest::post("/b"))), "yes");
  EXPECT_EQ(fake.requests("/b").back().header("x-vorn-token"), "new");
  // Two exchanges for the first send and one for the second, which starts with "new" because the
  // switch was kept.
  EXPECT_EQ(fake.count("/b"), 3u);
  EXPECT_EQ(tokens->token(), "new");
}

// Three refusals in a row cost one read of the stored token. The result is reused for less than
// five seconds; at exactly five the next refusal reads again.
TEST_F(ClientFixture, TokenRereadIsReusedWithinItsInterval) {
  fake.reply("/a", FakeTransport::json(401, ""));
  for (int i = 0; i < 3; ++i) failureOf(client->send(APIRequest::get("/a")));
  EXPECT_EQ(rereads, 1);
  clock.advance(std::chrono::seconds(5));
  failureOf(client->send(APIRequest::get("/a")));
  EXPECT_EQ(rereads, 2);
}

// Alternatives are not limited to the stored token. The source was switched to "other", which the
// service refuses, so the token that the client was launched with is offered and becomes the
// current one again.
TEST_F(ClientFixture, LaunchTokenIsOfferedAgainAfterASwitch) {
  tokens->setToken("other");
  FakeTransport::Reply byToken;
  byToken.compute = [](const platform::HttpRequest& r) {
    return r.headers.value("x-vorn-token") == "tok" ? FakeTransport::json(200, "launch") : FakeTransport::json(401, "");
  };
  fake.reply("/a", byToken);
  EXPECT_EQ(bodyOf(client->send(APIRequest::get("/a"))), "launch");
  EXPECT_EQ(tokens->token(), "tok");
}

TEST_F(ClientFixture, HeadersOfAnExchange) {
  make(std::string());
  fake.reply("/a", FakeTransport::json(200, "{}"));
  bodyOf(client->send(APIRequest::putBody("/a", R"({"k":1})")));
  auto r = fake.requests("/a").at(0);
  // Without a token the header is left out altogether.
  EXPECT_FALSE(r.header("x-vorn-token"));
  EXPECT_EQ(r.header("Accept"), "application/json");
  EXPECT_EQ(r.header("Content-Type"), "application/json");
  EXPECT_EQ(r.request.body, R"({"k":1})");
  EXPECT_EQ(r.request.method, "PUT");
  EXPECT_EQ(r.request.idleTimeout, std::chrono::milliseconds(10000));
  EXPECT_EQ(r.request.totalLimit, std::chrono::seconds(604800));  // the client's default

  // make() replaces the client, but the transport keeps its record, so the next request to "/a" is
  // at index 1.
  make("tok");
  bodyOf(client->send(APIRequest::get("/a", {{"q", "a b"}})));
  auto g = fake.requests("/a").at(1);
  EXPECT_EQ(g.header("x-vorn-token"), "tok");
  // A GET has no body, so it names no content type. The query value is percent-encoded, which
  // turns the space in "a b" into %20.
  EXPECT_FALSE(g.header("Content-Type"));
  EXPECT_EQ(g.request.url, "http://127.0.0.1:47893/a?q=a%20b");
}

// A path must start with a single slash and hold no query, fragment or space. Two leading slashes
// would make the next part a host in URL syntax, and query values have their own argument, which
// is encoded.
TEST_F(ClientFixture, UnsafePathsFailBeforeAnyExchange) {
  fake.serveForeignHealth();  // a proof, were one tried, would fail as unreachable
  for (const char* path : {"//evil.example/x", "relative", "/a?b=1", "/a#frag", "", "/a b"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(failureOf(client->send(APIRequest::get(path))), E::invalidResponse());
    EXPECT_EQ(drain(APIRequest::get(path)).error, E::invalidResponse());
  }
  EXPECT_TRUE(fake.requests().empty());
  // No health check either: the path is judged before the proof, for plain sends and for streams
  // alike.
  EXPECT_EQ(fake.healthChecks(), 0u);
}

// A failed proof counts as unreachable, so a GET is tried three times, and each try stops at the
// proof. A stream goes through the same gate.
TEST_F(ClientFixture, UnprovenListenerNeverSeesTheToken) {
  fake.serveForeignHealth();
  fake.reply("/a", FakeTransport::json(200, "{}"));
  EXPECT_EQ(failureOf(client->send(APIRequest::get("/a"))), E::unreachable());
  EXPECT_TRUE(fake.requests().empty());
  EXPECT_EQ(fake.healthChecks(), 3u);  // proven again before each repeat

  auto lines = drain(APIRequest::get("/events"));
  EXPECT_EQ(lines.error, E::unreachable());
  EXPECT_TRUE(fake.requests().empty());
}

// A refusal is reported as false and is not remembered, so the next call tries again. A success is
// remembered: the third call makes no health check.
TEST_F(ClientFixture, AwaitIdentityProvesOnceAndRefusesAForeignListener) {
  fake.serveForeignHealth();
  auto refused = spawn(executor, client->awaitIdentity());
  executor.runUntilIdle();
  ASSERT_TRUE(refused.isDone());
  EXPECT_FALSE(refused.result());
  fake.serveHealth("tok");
  auto proven = spawn(executor, client->awaitIdentity());
  executor.runUntilIdle();
  EXPECT_TRUE(proven.result());
  const auto checks = fake.healthChecks();
  auto again = spawn(executor, client->awaitIdentity());
  executor.runUntilIdle();
  EXPECT_TRUE(again.result());
  EXPECT_EQ(fake.healthChecks(), checks);
  EXPECT_TRUE(fake.requests().empty());
}

// The proof is shared by requests until something casts doubt on the listener. A connection that
// could not be made does so: the repeat of "/b" proves the listener again before it sends, which
// makes the second health check.
TEST_F(ClientFixture, ProofRunsOnceThenAgainAfterUnreachable) {
  fake.reply("/a", FakeTransport::json(200, "1"));
  bodyOf(client->send(APIRequest::get("/a")));
  bodyOf(client->send(APIRequest::get("/a")));
  EXPECT_EQ(fake.healthChecks(), 1u);
  fake.reply("/b", FakeTransport::failure(Kind::cannotConnect));
  fake.reply("/b", FakeTransport::json(200, "2"));
  EXPECT_EQ(bodyOf(client->send(APIRequest::get("/b"))), "2");
  EXPECT_EQ(fake.healthChecks(), 2u);
  EXPECT_FALSE(client->identityProven() == false);
}

// A 401 puts the listener itself in doubt, not just the token, so the proof is dropped even when
// there is no other token to try.
TEST_F(ClientFixture, A401ClearsTheProof) {
  fake.reply("/a", FakeTransport::json(200, "1"));
  fake.reply("/b", FakeTransport::json(401, ""));
  bodyOf(client->send(APIRequest::get("/a")));
  EXPECT_EQ(fake.healthChecks(), 1u);
  EXPECT_EQ(failureOf(client->send(APIRequest::get("/b"))), E::unauthorized());  // no other token
  EXPECT_FALSE(client->identityProven());
  bodyOf(client->send(APIRequest::get("/a")));
  EXPECT_EQ(fake.healthChecks(), 2u);  // proven again before the next request

  // With another token to offer, the listener proves itself first; a foreign one never sees it,
  // and the refused token stands: unauthorized.
  stored = "other";
  clock.advance(std::chrono::seconds(6));
  fake.serveForeignHealth();
  // The proof made by the last GET still holds, so the POST goes out with "tok" and is refused.
  // The foreign health answer matters only after that, when "other" would be offered.
  EXPECT_EQ(failureOf(client->send(APIRequest::post("/b"))), E::unauthorized());
  for (const auto& r : fake.requests("/b")) EXPECT_NE(r.header("x-vorn-token"), "other");
}

// Who listens, as the test says; any thread may ask.
struct ScriptedListener final : platform::ListenerIdentity {
  explicit ScriptedListener(std::optional<std::string> first) : now(std::move(first)) {}
  std::optional<std::string> of(int port) override {
    // One lock covers the record of ports, the queue and the current value, so each read takes
    // exactly one step in the script.
    std::lock_guard lock(mutex);
    ports.push_back(port);
    // A queued value replaces the current one and stays once the queue is empty. After
    // then({"socket-1", "socket-2"}), the reads give socket-1, socket-2, socket-2 and so on.
    if (!upcoming.empty()) {
      now = std::move(upcoming.front());
      upcoming.pop_front();
    }
    return now;
  }
  // Leaves the queue alone: values still waiting there would replace this one at the next read, so
  // call it when the queue is used up.
  void set(std::optional<std::string> value) {
    std::lock_guard lock(mutex);
    now = std::move(value);
  }
  // What the next reads give, one each; then the last of them.
  void then(std::vector<std::optional<std::string>> values) {
    std::lock_guard lock(mutex);
    upcoming.assign(values.begin(), values.end());
  }
  std::mutex mutex;
  std::optional<std::string> now;
  std::deque<std::optional<std::string>> upcoming;
  std::vector<int> ports;
};

// A client that watches the listener, proven once with the first one.
std::shared_ptr<ScriptedListener> watchAndProve(ClientFixture& fixture, std::string first) {
  // The listener is put in place before make(), which builds the client that is to watch it. The
  // returned pointer lets the test change the listener afterwards, and the proof made here is
  // already one health check in later counts.
  auto watched = std::make_shared<ScriptedListener>(std::move(first));
  fixture.listener = watched;
  fixture.make("tok");
  auto proving = spawn(fixture.executor, fixture.client->awaitIdentity());
  fixture.executor.runUntilIdle();
  EXPECT_TRUE(proving.isDone() && proving.result());
  return watched;
}

// With a listener to watch, a proof is tied to the socket that was there when it was made. A
// different socket voids it without any failed request, so the check happens before the token
// leaves.
TEST_F(ClientFixture, AProofHoldsOnlyForTheListenerItWasMadeWith) {
  auto watched = std::make_shared<ScriptedListener>("socket-1");
  listener = watched;
  make("tok");
  fake.reply("/a", FakeTransport::json(200, "ok"));
  bodyOf(client->send(APIRequest::get("/a")));
  bodyOf(client->send(APIRequest::get("/a")));
  EXPECT_EQ(fake.healthChecks(), 1u);
  // The port asked about is the one in the client's base URL.
  EXPECT_EQ(watched->ports.front(), 47893);

  watched->set("socket-2");  // the service started again: proven again, then served
  bodyOf(client->send(APIRequest::get("/a")));
  EXPECT_EQ(fake.healthChecks(), 2u);

  // Another program took the port: it is asked for the proof and never sees the token.
  watched->set("socket-3");
  fake.serveForeignHealth();
  EXPECT_EQ(failureOf(client->send(APIRequest::get("/a"))), E::unreachable());
  // Two requests to the first listener and one to the second; the refused one adds nothing.
  EXPECT_EQ(fake.count("/a"), 3u);

  // A listener that cannot be told is proven before each token.
  watched->set(std::nullopt);
  fake.serveHealth("tok");
  const auto checks = fake.healthChecks();
  bodyOf(client->send(APIRequest::get("/a")));
  bodyOf(client->send(APIRequest::get("/a")));
  // Two unknown listeners are not taken to be the same one, so neither request can rest on the
  // proof of the other.
  EXPECT_EQ(fake.healthChecks(), checks + 2);
}

// Where the kernel's socket tables cannot be read, the listener is proven before every token, and
// one line, once, says what that leaves open: whose listener it reaches cannot be told here.
TEST_F(ClientFixture, SocketTablesThatCannotBeReadAreToldOnceWithWhatTheyLeaveOpen) {
  auto sink = std::make_shared<log::MemorySink>();
  log::ScopedLogSink scoped(sink);
  listener = std::make_shared<ScriptedListener>(std::nullopt);
  make("tok");
  fake.reply("/a", FakeTransport::json(200, "ok"));
  // Three requests give three proofs but one line in the log, so the warning is tied to the
  // client's state and not to the single request.
  for (int i = 0; i < 3; ++i) bodyOf(client->send(APIRequest::get("/a")));
  EXPECT_EQ(fake.healthChecks(), 3u);
  std::vector<std::string> told;
  for (const auto& entry : sink->entries()) {
    if (entry.message.find("socket tables cannot be read") != std::string::npos) told.push_back(entry.message);
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("on this machine Vorn cannot tell whose listener it reaches"), std::string::npos) << told[0];
}

TEST_F(ClientFixture, AListenerThatChangesDuringItsProofIsNotProven) {
  auto watched = std::make_shared<ScriptedListener>("socket-1");
  listener = watched;
  make("tok", {});
  // Read before the request, then before and after the proof: the port changed hands meanwhile.
  watched->then({"socket-1", "socket-1", "socket-2"});
  fake.reply("/a", FakeTransport::json(200, "ok"));
  // The health answer itself is valid here. What voids the proof is that the read after it gives
  // socket-2 where the read before it gave socket-1: the answer may have come from either.
  EXPECT_EQ(failureOf(client->send(APIRequest::get("/a"))), E::unreachable());
  EXPECT_EQ(fake.healthChecks(), 1u);
  EXPECT_TRUE(fake.requests().empty());
  EXPECT_FALSE(client->identityProven());
}

TEST_F(ClientFixture, ATokenRequestIsCheckedOnItsConnectionBeforeItIsSent) {
  auto watched = watchAndProve(*this, "socket-1");
  ASSERT_TRUE(client->identityProven());
  // Built directly, without sending, so that the check attached to the request can be called by
  // hand. It returns true as long as the listener is the one that was proven.
  auto withToken = client->makeHttpRequest(APIRequest::get("/a"), std::string("tok"));
  ASSERT_TRUE(withToken && withToken->beforeSending);
  EXPECT_TRUE(withToken->beforeSending({}));
  watched->set("socket-2");
  EXPECT_FALSE(withToken->beforeSending({}));
  // Without a token there is nothing to hold back.
  EXPECT_FALSE(client->makeHttpRequest(APIRequest::get("/a"), std::nullopt)->beforeSending);

  // The port changes hands after the check before the request and before its connection sends:
  // the request is held back, and the new listener cannot prove itself for the repeats.
  watched->set("socket-1");
  fake.reply("/a", FakeTransport::json(200, "ok"));
  fake.serveForeignHealth();
  EXPECT_TRUE(client->identityProven());
  // Queued after the identityProven() call, so that call cannot use up a value. The first read
  // matches the proof and lets the request start; the second, on the connection, does not.
  watched->then({"socket-1", "socket-2"});
  EXPECT_EQ(failureOf(client->send(APIRequest::get("/a"))), E::unreachable());
  EXPECT_TRUE(fake.requests().empty());
}

// A write held back on its connection was not sent: it goes once the listener that now holds the
// port proved itself (the service started again), and never twice.
TEST_F(ClientFixture, AWriteHeldBackOnItsConnectionGoesAfterANewProof) {
  auto watched = watchAndProve(*this, "socket-1");
  ASSERT_TRUE(client->identityProven());
  fake.reply("/loops/1/done", FakeTransport::json(200, "{}"));
  // Read before the request, then on its connection: the service started again in between.
  watched->then({"socket-1", "socket-2"});
  // The first read matches the proof and the second does not, so the write is held back. The reads
  // then stay at socket-2, the new proof succeeds and the write goes out once. A POST may go again
  // here because nothing of it was sent.
  EXPECT_EQ(bodyOf(client->send(APIRequest::post("/loops/1/done"))), "{}");
  EXPECT_EQ(fake.count("/loops/1/done"), 1u);
  EXPECT_EQ(fake.healthChecks(), 2u);

  // Held back again after the new proof: the write fails, unsent.
  watched->then({"socket-2", "socket-3", "socket-3", "socket-3", "socket-4"});
  EXPECT_EQ(failureOf(client->send(APIRequest::post("/loops/2/done"))), E::unreachable());
  EXPECT_EQ(fake.count("/loops/2/done"), 0u);
}

// While a stream is open its connection vouches for the listener. Once it ends, cleanly or not,
// the port may have passed to another program, so the proof ends with it.
TEST_F(ClientFixture, AStreamThatEndedNeedsANewProof) {
  fake.reply("/a", FakeTransport::json(200, "ok"));
  fake.reply("/s", FakeTransport::chunks(200, {"x\n"}));
  EXPECT_FALSE(drain(APIRequest::get("/s")).error);  // proven, then ended cleanly
  EXPECT_EQ(fake.healthChecks(), 1u);
  EXPECT_FALSE(client->identityProven());

  // Another program holds the port when the stream is opened again: no token reaches it.
  fake.serveForeignHealth();
  EXPECT_EQ(drain(APIRequest::get("/s")).error, E::unreachable());
  EXPECT_EQ(fake.count("/s"), 1u);

  // The service back: proven again for the next request, and again after a failed stream.
  fake.serveHealth("tok");
  bodyOf(client->send(APIRequest::get("/a")));
  // The stream is ended with an error before anyone reads it, so the drain below opens it and
  // meets the failure at once.
  auto control = fake.replyStream("/t");
  control->end(platform::TransportError(Kind::network, "lost"));
  EXPECT_EQ(drain(APIRequest::get("/t")).error, E::unreachable());
  const auto checks = fake.healthChecks();
  bodyOf(client->send(APIRequest::get("/a")));
  EXPECT_EQ(fake.healthChecks(), checks + 1);
}

// Three tokens are in play: the client's "tok", the service's "changed" and the stored "reread".
// "tok" is refused, and "reread" may not be offered because the listener can prove neither, so the
// 401 remains the answer.
TEST_F(ClientFixture, ARefusedTokenAndAListenerThatCannotProveItselfIsUnauthorized) {
  fake.reply("/a", FakeTransport::json(200, "ok"));
  bodyOf(client->send(APIRequest::get("/a")));
  // The service now holds a token this client lacks; the keyring holds yet another.
  fake.serveHealth("changed");
  FakeTransport::Reply byToken;
  byToken.compute = [](const platform::HttpRequest& r) {
    return r.headers.value("x-vorn-token") == "changed" ? FakeTransport::json(200, "ok") : FakeTransport::json(401, "");
  };
  fake.reply("/b", byToken);
  stored = "reread";
  const auto error = failureOf(client->send(APIRequest::get("/b")));
  EXPECT_EQ(error, E::unauthorized());
  EXPECT_EQ(error.friendlyMessage(), "Vorn can't reach its service. Restarting it usually fixes this.");
  EXPECT_EQ(rereads, 1);
  for (const auto& r : fake.requests("/b")) EXPECT_EQ(r.header("x-vorn-token"), "tok");  // never "reread"
  // The refusal cleared the proof, so this request fails at the proof and sends no token. With no
  // 401 of its own to report, it ends as unreachable.
  EXPECT_EQ(drain(APIRequest::get("/b")).error, E::unreachable());  // a new request: not proven yet
}

// The limit is inclusive: a body of exactly that size passes and one byte more fails. Media and
// picture paths get a higher limit from the path alone, and limitedTo() overrides either.
TEST_F(ClientFixture, AnswersPastTheirLimitFailAsInvalidResponses) {
  const std::size_t json = APIRequest::jsonResponseLimit;
  struct Case {
    const char* name;
    APIRequest request;
    std::size_t size;
    bool fits;
  };
  const Case cases[] = {
      {"JSON at the limit", APIRequest::get("/a1"), json, true},
      {"JSON past it", APIRequest::get("/a2"), json + 1, false},
      {"a write's answer past it", APIRequest::post("/a3"), json + 1, false},
      {"media past the JSON limit", APIRequest::get("/media/m1"), json + 1, true},
      {"a picture past the JSON limit", APIRequest::get("/pictures/p1"), json + 1, true},
      {"a request's own limit", APIRequest::get("/media/m2").limitedTo(10), 11, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own path, so a reply left from one case cannot answer another.
    fake.reply(c.request.path, FakeTransport::json(200, std::string(c.size, 'x')));
    if (c.fits) {
      EXPECT_EQ(bodyOf(client->send(c.request)).size(), c.size);
    } else {
      EXPECT_EQ(failureOf(client->send(c.request)), E::invalidResponse());
    }
    // The limit travels with the request to the transport, so an oversized body can be stopped
    // there while it is still arriving.
    EXPECT_EQ(fake.requests().back().request.maxBodyBytes, c.request.responseLimit);
  }
  EXPECT_EQ(APIRequest::get("/media/m1").responseLimit, APIRequest::mediaResponseLimit);

  // A streamed line past the limit ends the lines, ended or not.
  fake.reply("/s", FakeTransport::chunks(200, {"short\n", "0123456789", "0123456789\n", "later\n"}));
  auto cut = drain(APIRequest::get("/s").limitedTo(12));
  EXPECT_EQ(cut.lines, (std::vector<std::string>{"short"}));
  EXPECT_EQ(cut.error, E::invalidResponse());
  // The first line is exactly 12 bytes without its newline. The whole body has 14, so the limit
  // holds for each line and not for the stream.
  fake.reply("/t", FakeTransport::chunks(200, {"0123456789ab\n", "x"}));
  auto fits = drain(APIRequest::get("/t").limitedTo(12));
  EXPECT_EQ(fits.lines, (std::vector<std::string>{"0123456789ab", "x"}));
  EXPECT_FALSE(fits.error);
}

// The client still holds "tok", while the service and the store hold "fresh". A proof made with
// the stored token is accepted, or the client could never get as far as switching to it.
TEST_F(ClientFixture, ProofOfTheStoredTokenCounts) {
  stored = "fresh";
  fake.serveHealth("fresh");
  FakeTransport::Reply byToken;
  byToken.compute = [](const platform::HttpRequest& r) {
    return r.headers.value("x-vorn-token") == "fresh" ? FakeTransport::json(200, "ok") : FakeTransport::json(401, "");
  };
  fake.reply("/a", byToken);
  EXPECT_EQ(bodyOf(client->send(APIRequest::get("/a"))), "ok");
}

TEST_F(ClientFixture, TokenNeverAppearsInErrorsOrLogs) {
  auto sink = std::make_shared<log::MemorySink>();
  // The sink is in place before make(), so anything logged while the client is built is searched
  // too.
  log::ScopedLogSink scope(sink);
  make("super-secret-token");
  fake.serveHealth("super-secret-token");
  // A 400 with a detail makes the client build an error from the service's text, which gives both
  // error messages something to show.
  fake.reply("/a", FakeTransport::json(400, R"({"detail":"Bad."})"));
  auto error = failureOf(client->send(APIRequest::get("/a")));
  EXPECT_EQ(std::string(error.what()).find("super-secret"), std::string::npos);
  EXPECT_EQ(error.friendlyMessage().find("super-secret"), std::string::npos);
  for (const auto& entry : sink->entries()) EXPECT_EQ(entry.message.find("super-secret"), std::string::npos);
}

TEST_F(ClientFixture, LinesSplitTheBody) {
  // Joined, the chunks read "a\r\nb\n\nc". The line end split between two chunks counts once, the
  // empty line is kept, and the last line comes out without a newline.
  fake.reply("/s", FakeTransport::chunks(200, {"a\r", "\nb\n", "\nc"}));
  auto result = drain(APIRequest::get("/s"));
  EXPECT_EQ(result.lines, (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_FALSE(result.error);

  // A newline at the very end does not add an empty line.
  fake.reply("/t", FakeTransport::chunks(200, {"x\n"}));
  EXPECT_EQ(drain(APIRequest::get("/t")).lines, (std::vector<std::string>{"x"}));
}

TEST_F(ClientFixture, LinesFailures) {
  // The detail is split over two chunks, so they have to be joined before the JSON is read.
  fake.reply("/err", FakeTransport::chunks(500, {R"({"detail":"Service )", R"(broke."})"}));
  EXPECT_EQ(drain(APIRequest::get("/err")).error, E::http(500, "Service broke."));

  // Only the first 4096 bytes of a streamed error body are read: a detail whose object closes
  // later is lost, while the same body as a plain answer keeps it.
  const std::string head = R"({"detail":"Too long.")";
  // The head is 21 bytes, so the closing brace is byte 4118 of the body. The first 4096 bytes hold
  // the whole text but an unclosed object, which does not parse, and the error is left with its
  // status alone.
  const std::string tail = std::string(4096, ' ') + "}";
  fake.reply("/long", FakeTransport::chunks(400, {head, tail}));
  EXPECT_EQ(drain(APIRequest::get("/long")).error, E::http(400));
  fake.reply("/long", FakeTransport::json(400, head + tail));
  EXPECT_EQ(failureOf(client->send(APIRequest::get("/long"))), E::http(400, "Too long."));

  fake.reply("/401", FakeTransport::json(401, ""));
  EXPECT_EQ(drain(APIRequest::get("/401")).error, E::unauthorized());

  fake.reply("/down", FakeTransport::failure(Kind::cannotConnect));
  EXPECT_EQ(drain(APIRequest::get("/down")).error, E::unreachable());

  auto control = fake.replyStream("/mid");
  control->push("one\n");
  control->end(platform::TransportError(Kind::network, "lost"));
  auto mid = drain(APIRequest::get("/mid"));
  // A line that arrived before the connection was lost is still delivered, and the error follows
  // it.
  EXPECT_EQ(mid.lines, (std::vector<std::string>{"one"}));
  EXPECT_EQ(mid.error, E::unreachable());
}

// Opening a stream follows the same token rules as a plain request: the 401 for "tok" leads to a
// second opening with "new", and the reader sees just the lines of the second.
TEST_F(ClientFixture, LinesTokenSwitch) {
  stored = "new";
  FakeTransport::Reply byToken;
  byToken.compute = [](const platform::HttpRequest& r) {
    return r.headers.value("x-vorn-token") == "new" ? FakeTransport::chunks(200, {"hi\n"})
                                                     : FakeTransport::json(401, "");
  };
  fake.reply("/s", byToken);
  EXPECT_EQ(drain(APIRequest::get("/s")).lines, (std::vector<std::string>{"hi"}));
  EXPECT_EQ(tokens->token(), "new");
}

TEST_F(ClientFixture, StoppingTheConsumerEndsTheStream) {
  auto control = fake.replyStream("/s");
  // Held by pointer so that the test can destroy the receiver at a chosen moment, with the stream
  // open.
  auto rx = std::make_unique<Receiver<std::string>>(client->lines(APIRequest::get("/s")));
  executor.runUntilIdle();
  EXPECT_TRUE(control->opened());
  rx.reset();  // the consumer goes away
  control->push("late\n");
  executor.runUntilIdle();
  // The transport did not end the stream, so an empty task list shows that losing the receiver was
  // enough. A task left behind would hold its connection for as long as the service kept it open.
  EXPECT_EQ(executor.tasks().size(), 0u);  // the stream's task has ended
}

TEST_F(ClientFixture, Conveniences) {
  fake.reply("/r", FakeTransport::json(200, R"({"id":"7"})"));
  fake.reply("/bad", FakeTransport::json(200, R"({"nope":1})"));
  auto ok = start(client->get<Reply>("/r"));
  // The answer is a 200 with valid JSON, but it lacks "id": the error names the type that could
  // not be decoded.
  auto bad = start(client->get<Reply>("/bad"));
  auto posted = start(client->post("/r", Reply{"9"}));
  settle();
  EXPECT_EQ(ok.result().id, "7");
  EXPECT_EQ(errorOf(bad), E::decoding("Reply"));
  posted.result();
  // The post was started after both GETs, so it is the last request recorded for "/r".
  EXPECT_EQ(fake.requests("/r").back().request.body, R"({"id":"9"})");

  // The body is encoded during the call itself, so the exception comes from post() and not from
  // the task, and nothing has to be run for it to appear.
  EXPECT_THROW((void)client->post("/r", Bad{std::numeric_limits<double>::quiet_NaN()}), VornClientError);
}

// The two ways into the mapping, directly and through an exception_ptr, must agree for each kind.
// Several kinds end as unreachable, so the original kind cannot be told from the client error.
TEST(ClientErrorMapping, TransportKinds) {
  const std::pair<Kind, E> cases[] = {
      {Kind::cannotConnect, E::unreachable()}, {Kind::timedOut, E::timedOut()},
      {Kind::cancelled, E::cancelled()},       {Kind::invalidRequest, E::unreachable()},
      {Kind::badResponse, E::invalidResponse()}, {Kind::network, E::unreachable()},
  };
  for (const auto& [kind, expected] : cases) {
    EXPECT_EQ(clientError(platform::TransportError(kind, "x")), expected);
    EXPECT_EQ(E::from(std::make_exception_ptr(platform::TransportError(kind, "x"))), expected);
  }
}

}  // namespace
}  // namespace vorn::client::testing

namespace vorn::client::testing {
namespace {

// Without a token there is nothing to keep from an unknown listener, so the request goes out
// unproven. The need for a proof returns as soon as a 401 would bring the stored token into play.
TEST_F(ClientFixture, NoTokenNeedsNoProofButAlternativesDo) {
  make(std::string());
  fake.serveForeignHealth();
  fake.reply("/a", FakeTransport::json(200, "open"));
  EXPECT_EQ(bodyOf(client->send(APIRequest::get("/a"))), "open");
  // A 401 would offer the stored token: the unproven listener never gets it.
  stored = "secret";
  fake.reply("/b", FakeTransport::json(401, ""));
  EXPECT_EQ(failureOf(client->send(APIRequest::get("/b"))), VornClientError::unauthorized());
  // Covers "/a" and "/b" together: neither the open request nor the refused one carried a token
  // header.
  for (const auto& r : fake.requests()) EXPECT_FALSE(r.header("x-vorn-token"));
}

}  // namespace
}  // namespace vorn::client::testing

namespace vorn::client::testing {
namespace {

// Reading the stored token may block, so it is handed to the pool while the task that asked for it
// waits on the executor.
TEST(TokenSourcePool, RereadRunsOnThePool) {
  ManualExecutor executor;
  ManualClock clock(executor);
  // Declared before the token source, which keeps using it, and therefore destroyed after it; the
  // same holds for the clock and the executor.
  ThreadPool pool(1);
  auto caller = std::this_thread::get_id();
  std::thread::id reader;
  TokenSource tokens("a", "a", [&] {
    reader = std::this_thread::get_id();
    return std::optional<std::string>("b");
  }, std::chrono::seconds(5), clock, &pool);
  auto h = spawn(executor, tokens.alternatives(std::string("a")));
  // Waits for the task instead of for an idle executor, which may have nothing to run while the
  // pool is still reading. The five seconds keep a lost wake-up from hanging the test.
  ASSERT_TRUE(executor.runUntil([&] { return h.isDone(); }, std::chrono::seconds(5)));
  // "a" is the token just refused, so it is not offered again, and the re-read value is the one
  // alternative.
  EXPECT_EQ(h.result(), (std::vector<std::string>{"b"}));
  EXPECT_NE(reader, caller);
  EXPECT_EQ(tokens.rereadCount(), 1);
}

}  // namespace
}  // namespace vorn::client::testing
