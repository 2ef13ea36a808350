/*
 * Tests the typed service calls on top of a scripted client: what each one sends, how it reads the
 * answer and which error the caller sees. A test sets the answer or failure, runs the call to its
 * end on the manual executor, then looks at the result and at the client's list of sent requests.
 * That list grows through the whole test, so checks look at its end or count from an earlier size.
 * The retry test also drives the manual clock, since its waits pass only when the clock is
 * advanced.
 */
#include "client/vorn_api.h"

#include <gtest/gtest.h>

#include "runtime/testing/manual_clock.h"
#include "runtime/testing/manual_executor.h"
#include "support/client_scripted_api.h"

namespace vorn::client {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedAPIClient;

struct VornAPIFixture : ::testing::Test {
  ManualExecutor executor;
  ManualClock clock{executor};
  ScriptedAPIClient client;
  VornAPI api{client};

  // The body is captured by value because the handler is called after this function has returned.
  // It answers every request alike until it is replaced.
  void answer(std::string body) {
    client.onSend = [body](APIRequest) { return ScriptedAPIClient::answer(body); };
  }
  void fail(VornClientError error) {
    client.onSend = [error](APIRequest) { return ScriptedAPIClient::failWith(error); };
  }
  template <class T>
  TaskHandle<T> run(Task<T> task) {
    auto h = spawn(executor, std::move(task));
    // The clock stands still here, so a task that waits on it would fail the check below.
    executor.runUntilIdle();
    EXPECT_TRUE(h.isDone());
    return h;
  }
  // Gives nothing both when the call succeeded and when it threw another type, so a comparison
  // with an expected APIError fails in either case.
  template <class T>
  std::optional<APIError> apiError(const TaskHandle<T>& h) {
    try {
      h.result();
    } catch (const APIError& e) {
      return e;
    } catch (...) {
    }
    return std::nullopt;
  }
};

TEST_F(VornAPIFixture, TypedReads) {
  answer(R"({"onboarded":true})");
  auto profile = run(api.getProfile());
  EXPECT_EQ(profile.result(), (Profile{true, std::nullopt}));
  EXPECT_EQ(client.sent().back().path, "/profile");
  EXPECT_EQ(client.sent().back().timeout, std::chrono::seconds(15));
  // "onboarded" is required, while the first answer shows that "email" may be missing.
  answer(R"({"email":"a@b.c"})");
  EXPECT_THROW(run(api.getProfile()).result(), api::DecodingError);

  // A missing state reads as "unknown" and a null account as none, but an answer that is no object
  // is an error.
  answer(R"({"accountId":null})");
  EXPECT_EQ(run(api.whatsAppStatus()).result(), (VornAPI::WAStatus{"unknown", std::nullopt}));
  answer(R"({"state":"open","accountId":"wa:1"})");
  EXPECT_EQ(run(api.whatsAppStatus()).result(), (VornAPI::WAStatus{"open", "wa:1"}));
  answer("[]");
  EXPECT_THROW(run(api.whatsAppStatus()).result(), api::DecodingError);

  answer(R"({"qr":null})");
  EXPECT_EQ(run(api.whatsAppQr()).result(), VornAPI::WAQr{});
  // Null counts as no code; a value of the wrong type is refused rather than ignored.
  answer(R"({"qr":5})");
  EXPECT_THROW(run(api.whatsAppQr()).result(), api::DecodingError);

  answer(R"({"connectors":[{"id":"gcal","status":"ok"}],"extra":1})");
  EXPECT_EQ(run(api.connectionHealth()).result(), (std::vector<VornAPI::ConnectionHealth>{{"gcal", "ok"}}));
  answer(R"({"connected":true})");
  EXPECT_TRUE(run(api.googleSignInStatus()).result());
}

// Each operation's method, path, body and time-out; a request elsewhere would be refused.
TEST_F(VornAPIFixture, PathsOfEveryOperation) {
  client.on("GET /profile", R"({"onboarded":false})");
  client.on("GET /connectors/health", R"({"connectors":[]})");
  client.on("GET /connect/google/status", R"({"connected":false})");
  client.on("GET /whatsapp/status", "{}");
  client.on("GET /whatsapp/qr", "{}");
  client.on("POST /whatsapp/link", "{}");
  client.on("POST /assistant/lifecycle", "{}");
  client.on("POST /whatsapp/suspend", "{}");
  client.on("POST /whatsapp/reconnect", "{}");
  struct Case {
    const char* name;
    // A function rather than a task, so the call is made inside the loop, after the count of
    // earlier requests is taken.
    std::function<Task<void>()> call;
    std::vector<std::string> sent;  // method, path, body, seconds
  };
  // Drops the typed result so that every call fits Task<void>. The task is taken by value and so
  // lives in this coroutine's own frame while it is awaited.
  auto discard = [](auto task) -> Task<void> { (void)co_await std::move(task); };
  // Suspend and reconnect each send two requests in a fixed order: the lifecycle post with a
  // one-second time-out, then the action itself with fifteen.
  const Case cases[] = {
      {"getProfile", [&] { return discard(api.getProfile()); }, {"GET /profile - 15"}},
      {"connectionHealth", [&] { return discard(api.connectionHealth()); }, {"GET /connectors/health - 15"}},
      {"googleSignInStatus", [&] { return discard(api.googleSignInStatus()); }, {"GET /connect/google/status - 15"}},
      {"whatsAppStatus", [&] { return discard(api.whatsAppStatus()); }, {"GET /whatsapp/status - 15"}},
      {"whatsAppQr", [&] { return discard(api.whatsAppQr()); }, {"GET /whatsapp/qr - 15"}},
      {"linkWhatsApp", [&] { return api.linkWhatsApp(); }, {"POST /whatsapp/link - 15"}},
      {"suspendWhatsApp", [&] { return api.suspendWhatsApp(); },
       {R"(POST /assistant/lifecycle {"awake":false} 1)", "POST /whatsapp/suspend - 15"}},
      {"reconnectWhatsApp", [&] { return api.reconnectWhatsApp(); },
       {R"(POST /assistant/lifecycle {"awake":true} 1)", "POST /whatsapp/reconnect - 15"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases left their requests in the same list; only those from here on belong to this
    // one.
    const std::size_t before = client.sent().size();
    EXPECT_FALSE(run(c.call()).failed());
    std::vector<std::string> sent;
    auto all = client.sent();
    for (std::size_t i = before; i < all.size(); ++i) {
      const auto& r = all[i];
      // Builds the same text as the table, with "-" for no body: "GET /profile - 15".
      sent.push_back(std::string(rawValue(r.method)) + " " + r.path + " " + r.body.value_or("-") + " " +
                     std::to_string(std::chrono::duration_cast<std::chrono::seconds>(r.timeout).count()));
    }
    EXPECT_EQ(sent, c.sent);
  }
  EXPECT_TRUE(client.refused().empty());
}

TEST_F(VornAPIFixture, ErrorsCarryOnlyAStatus) {
  // Only a status survives: the detail "Gone." is dropped, unauthorized becomes 401, and failures
  // without a status become -1.
  const std::pair<VornClientError, APIError> cases[] = {
      {VornClientError::http(404, "Gone."), APIError::http(404)},
      {VornClientError::unauthorized(), APIError::http(401)},
      {VornClientError::unreachable(), APIError::http(-1)},
      {VornClientError::timedOut(), APIError::http(-1)},
      {VornClientError::decoding("X"), APIError::http(-1)},
      {VornClientError::cancelled(), APIError::http(-1)},
      {VornClientError::invalidResponse(), APIError::http(-1)},
  };
  for (const auto& [given, expected] : cases) {
    fail(given);
    EXPECT_EQ(apiError(run(api.linkWhatsApp())), expected) << given.what();
  }
  EXPECT_EQ(APIError::http(-1).description(), "HTTP -1");
  EXPECT_EQ(APIError::badURL().description(), "bad URL");
}

TEST_F(VornAPIFixture, RequestsFromPathText) {
  answer("{}");
  // The text is split at the question mark and its values are percent-decoded, so wa%3A1 arrives
  // as wa:1. A name without "=" has no value, and the unknown method FETCH is sent as GET, which
  // makes the request idempotent.
  run(api.send("/whatsapp/status?accountId=wa%3A1&flag", "FETCH", std::nullopt, std::chrono::seconds(3)));
  auto r = client.sent().back();
  EXPECT_EQ(r.path, "/whatsapp/status");
  EXPECT_EQ(r.query, (std::vector<QueryItem>{{"accountId", "wa:1"}, {"flag", std::nullopt}}));
  EXPECT_EQ(r.method, HTTPMethod::get);
  EXPECT_TRUE(r.idempotent);
  EXPECT_EQ(r.timeout, std::chrono::seconds(3));
  // A raw space and a broken escape are both reported as a bad URL, not as an HTTP failure.
  EXPECT_EQ(apiError(run(api.send("/a b", "GET", std::nullopt, std::chrono::seconds(1)))), APIError::badURL());
  EXPECT_EQ(apiError(run(api.send("/a%zz", "GET", std::nullopt, std::chrono::seconds(1)))), APIError::badURL());
  run(api.send("/x", "POST", api::JSONValue::Object{{"event", "app_launched"}}, std::chrono::seconds(15)));
  EXPECT_EQ(client.sent().back().body, R"({"event":"app_launched"})");
  EXPECT_FALSE(client.sent().back().idempotent);
  // JSON has no form for NaN. The error is not an APIError, so the result is checked directly.
  auto nan = run(api.send("/x", "POST", api::JSONValue::Object{{"n", std::nan("")}}, std::chrono::seconds(15)));
  EXPECT_THROW(nan.result(), api::EncodingError);
}

TEST_F(VornAPIFixture, ReconnectRefusal) {
  // Only a false or zero "ok" is a refusal, reported as 503. A missing field, text that is no JSON
  // and the string "false" all pass as success.
  for (const char* refused : {R"({"ok":false})", R"({"ok":0})"}) {
    answer(refused);
    EXPECT_EQ(apiError(run(api.reconnectWhatsApp())), APIError::http(503)) << refused;
  }
  for (const char* fine : {R"({"ok":true})", R"({"ok":2})", "{}", "not json", R"({"ok":"false"})"}) {
    answer(fine);
    EXPECT_FALSE(run(api.reconnectWhatsApp()).failed()) << fine;
  }
}

TEST_F(VornAPIFixture, LifecyclePostNeverStopsSuspend) {
  client.onSend = [](APIRequest r) {
    // Only the lifecycle post fails, to show that the suspend request is still sent and decides
    // the result.
    if (r.path == "/assistant/lifecycle") return ScriptedAPIClient::failWith(VornClientError::timedOut());
    return ScriptedAPIClient::answer("{}");
  };
  EXPECT_FALSE(run(api.suspendWhatsApp()).failed());
  auto sent = client.sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, R"({"awake":false})");
  EXPECT_EQ(sent[0].timeout, std::chrono::seconds(1));
  EXPECT_EQ(sent[1].path, "/whatsapp/suspend");
  EXPECT_FALSE(sent[1].body);
}

TEST_F(VornAPIFixture, AppEventsRetryUntilTheServiceIsUp) {
  fail(VornClientError::unreachable());
  auto down = spawn(executor, VornAPI::recordAppEventWhenReady("app_launched", client, clock));
  executor.runUntilIdle();
  // The first request went out at once, so nineteen waits of 30 s make twenty requests. The task
  // is still in its last wait, which ends at 600 s.
  for (int i = 0; i < 19; ++i) clock.advance(30s);
  EXPECT_FALSE(down.isDone());
  EXPECT_EQ(client.sent().size(), 20u);
  clock.advance(30s);  // the twentieth failure is followed by a wait too
  ASSERT_TRUE(down.isDone());
  EXPECT_FALSE(down.result());

  ScriptedAPIClient other;
  int calls = 0;
  other.onSend = [&calls](APIRequest) {
    // Fails at 0 s and at 30 s and is answered at 60 s, so the single advance below covers both
    // waits.
    return ++calls < 3 ? ScriptedAPIClient::failWith(VornClientError::unreachable()) : ScriptedAPIClient::answer("{}");
  };
  auto up = spawn(executor, VornAPI::recordAppEventWhenReady("app_launched", other, clock));
  executor.runUntilIdle();
  clock.advance(60s);
  ASSERT_TRUE(up.isDone());
  EXPECT_TRUE(up.result());
  EXPECT_EQ(other.sent().back().path, "/observability/app-event");
  EXPECT_EQ(other.sent().back().body, R"({"event":"app_launched"})");
}

}  // namespace
}  // namespace vorn::client
