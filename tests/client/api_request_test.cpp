/*
 * Checks how requests are built and which policies each builder fixes: method, timeout,
 * idempotence and the key under which equal requests meet. Requests are plain values, so the cases
 * build them and read their fields without a client or a transport. The text of pathAndQuery()
 * goes into dedupeKey() too, so a change to query order or escaping changes both.
 */
#include "client/api_request.h"

#include <gtest/gtest.h>

namespace vorn::client {
namespace {

TEST(APIRequest, GetBuildsSortedQueryAndDropsNamesWithoutValue) {
  // The query comes out ordered by name, and c is left out because it has no value. A bare item
  // put straight into query is kept instead, as a name alone.
  auto r = APIRequest::get("/reminders", {{"b", "2"}, {"a", "1"}, {"c", std::nullopt}});
  ASSERT_EQ(r.query.size(), 2u);
  EXPECT_EQ(r.query[0], (QueryItem{"a", "1"}));
  EXPECT_EQ(r.query[1], (QueryItem{"b", "2"}));
  EXPECT_EQ(r.method, HTTPMethod::get);
  EXPECT_EQ(r.timeout, std::chrono::seconds(10));
  EXPECT_TRUE(r.idempotent);
  EXPECT_TRUE(r.joinsIdentical);
  EXPECT_EQ(r.accept, "application/json");
  EXPECT_EQ(r.pathAndQuery(), "/reminders?a=1&b=2");
}

TEST(APIRequest, BuildersFixPolicies) {
  auto post = APIRequest::post("/loops/7/done");
  EXPECT_EQ(post.method, HTTPMethod::post);
  EXPECT_FALSE(post.idempotent);
  EXPECT_FALSE(post.body);
  // The key is method, path with query, and body, parted by spaces. Without a body the last space
  // stays.
  EXPECT_EQ(post.dedupeKey(), "POST /loops/7/done ");

  auto put = APIRequest::putBody("/settings", R"({"a":1})");
  EXPECT_EQ(put.method, HTTPMethod::put);
  EXPECT_EQ(put.timeout, std::chrono::seconds(10));
  EXPECT_FALSE(put.idempotent);

  auto del = APIRequest::del("/x");
  EXPECT_EQ(del.method, HTTPMethod::del);
  EXPECT_FALSE(del.idempotent);

  auto confirm = APIRequest::confirmSend("/whatsapp/outbox/5/confirm");
  EXPECT_EQ(confirm.method, HTTPMethod::post);
  EXPECT_EQ(confirm.dedupeKey(), "POST /whatsapp/outbox/5/confirm?hold=false ");
  EXPECT_EQ(confirm.queryValue("hold"), "false");
}

TEST(APIRequest, PostTimeoutByPath) {
  // Empty path segments do not count, so "//assistant//calendar//" gets 45 seconds like
  // "/assistant/calendar". Case does count, and "/feedback/x" falls back to 10.
  const std::pair<const char*, int> cases[] = {
      {"/feedback", 45}, {"/feedback/", 45}, {"/feedback/x", 10}, {"/assistant", 10},
      {"/assistant/availability/x", 45}, {"/assistant/calendar", 45}, {"/assistant/loops/7/prepare", 45},
      {"/assistant/loops/7", 10}, {"/assistant/proposals/9/check-result", 45},
      {"/assistant/proposals/9/confirm", 45}, {"/assistant/proposals/9/scope", 45},
      {"/assistant/proposals/9/cancel", 10}, {"/Assistant/calendar", 10}, {"", 10},
      {"//assistant//calendar//", 45}, {"/loops/7/done", 10},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(APIRequest::timeoutForPost(path), std::chrono::seconds(expected)) << path;
    EXPECT_EQ(APIRequest::post(path).timeout, std::chrono::seconds(expected)) << path;
  }
}

TEST(APIRequest, KeysAndEqualityFollowContentNotInsertionOrder) {
  QueryMap first{{"x", "1"}, {"y", "2"}};
  QueryMap second;
  second["y"] = "2";
  second["x"] = "1";
  auto a = APIRequest::get("/p", first);
  auto b = APIRequest::get("/p", second);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.dedupeKey(), b.dedupeKey());

  auto p1 = APIRequest::postBody("/p", R"({"a":1})");
  auto p2 = APIRequest::postBody("/p", R"({"a":2})");
  EXPECT_NE(p1.dedupeKey(), p2.dedupeKey());
  EXPECT_NE(p1, p2);
  auto p3 = p1;
  p3.timeout = std::chrono::seconds(99);  // timeout does not take part in the key
  EXPECT_EQ(p1.dedupeKey(), p3.dedupeKey());
  // Equality does compare the timeout, so two requests with one key need not be equal.
  EXPECT_NE(p1, p3);
}

TEST(APIRequest, QueryValueAndEncoding) {
  APIRequest r = APIRequest::get("/p");
  EXPECT_EQ(r.pathAndQuery(), "/p");
  r.query = {{"a", "first"}, {"a", "second"}, {"bare", std::nullopt}, {"q", "x y&z=1+2#;"}};
  EXPECT_EQ(r.queryValue("a"), "first");
  // A name without a value and a missing name give the same answer here.
  EXPECT_EQ(r.queryValue("bare"), std::nullopt);
  EXPECT_EQ(r.queryValue("missing"), std::nullopt);
  // A space becomes %20 and a literal plus %2B, so neither can be mistaken for the other.
  EXPECT_EQ(r.pathAndQuery(), "/p?a=first&a=second&bare&q=x%20y%26z%3D1%2B2%23%3B");
  r.query = {{"name", "Jos\xC3\xA9"}};
  EXPECT_EQ(r.pathAndQuery(), "/p?name=Jos%C3%A9");
}

TEST(APIRequest, DedupeKeyReplacesInvalidUTF8) {
  auto r = APIRequest::postBody("/p", std::string("a\xFF", 2));
  // The byte FF never occurs in UTF-8. It becomes U+FFFD, whose three bytes are EF BF BD.
  EXPECT_EQ(r.dedupeKey(), "POST /p a\xEF\xBF\xBD");
}

TEST(HTTPMethod, RawValuesAreExact) {
  EXPECT_EQ(methodFromRaw("PATCH"), HTTPMethod::patch);
  EXPECT_EQ(methodFromRaw("DELETE"), HTTPMethod::del);
  EXPECT_EQ(methodFromRaw("get"), std::nullopt);
  EXPECT_EQ(methodFromRaw("Post"), std::nullopt);
  EXPECT_EQ(rawValue(HTTPMethod::put), "PUT");
}

}  // namespace
}  // namespace vorn::client
