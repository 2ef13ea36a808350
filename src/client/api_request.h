#pragma once
// One exchange with the local service, as a value: verb, path, query, body, time-out and
// policies. Stores build requests only through the static builders.
//
//   auto r = APIRequest::get("/reminders", {{"day", "2026-01-02"}});
//   auto w = APIRequest::post("/loops/7/done");
//   auto b = APIRequest::postBody("/settings", json);              // already encoded JSON
//   auto c = postJSON("/chat/cancel", api::CancelBody{...});       // client/vorn_json.h: keys sorted
//   auto s = APIRequest::get("/events").withTimeout(std::chrono::hours(24)).accepting("text/event-stream");

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::client {

enum class HTTPMethod { get, post, put, patch, del };

// "GET", "POST", "PUT", "PATCH", "DELETE".
std::string_view rawValue(HTTPMethod method);
// Exact, case-sensitive; anything else gives no method.
std::optional<HTTPMethod> methodFromRaw(std::string_view raw);

struct QueryItem {
  std::string name;
  std::optional<std::string> value;
  bool operator==(const QueryItem&) const = default;
};

using QueryMap = std::map<std::string, std::optional<std::string>>;

struct APIRequest {
  HTTPMethod method = HTTPMethod::get;
  std::string path;
  std::vector<QueryItem> query;
  std::optional<std::string> body;  // JSON bytes from the shared encoder
  std::chrono::milliseconds timeout = std::chrono::seconds(10);  // without progress, per attempt
  bool idempotent = true;
  std::string accept = "application/json";
  bool joinsIdentical = true;
  // The most bytes of one answer, or of one line of a streamed answer; past it the request
  // fails as invalidResponse.
  std::size_t responseLimit = jsonResponseLimit;

  // A JSON answer; and a picture or file of a message (GET /media/..., /pictures/..., photos).
  static constexpr std::size_t jsonResponseLimit = std::size_t{8} << 20;
  static constexpr std::size_t mediaResponseLimit = std::size_t{128} << 20;

  bool operator==(const APIRequest&) const = default;

  static APIRequest get(std::string path, const QueryMap& query = {});
  static APIRequest post(std::string path);
  // A POST or PUT with an already encoded JSON body.
  static APIRequest postBody(std::string path, std::string json);
  static APIRequest putBody(std::string path, std::string json);
  // A PATCH with an already encoded JSON body: 10 s, never retried, joins an identical one.
  static APIRequest patchBody(std::string path, std::string json);
  static APIRequest del(std::string path);
  // The final confirmation of an outgoing message: POST <path>?hold=false.
  static APIRequest confirmSend(std::string path);

  // The same request with another time-out, accepted type or answer limit.
  APIRequest withTimeout(std::chrono::milliseconds value) const;
  APIRequest accepting(std::string type) const;
  APIRequest limitedTo(std::size_t bytes) const;

  // GET answer limit by path: the media limit under /media/ and /pictures/, else the JSON one.
  static std::size_t responseLimitFor(std::string_view path);

  // POST time-out by path: 45 s for the slow assistant and feedback operations, else 10 s.
  static std::chrono::milliseconds timeoutForPost(std::string_view path);
  // Query items from a map, names in ascending order; names without a value are dropped.
  static std::vector<QueryItem> items(const QueryMap& map);

  // The path, then "?" and the percent-encoded query when there is one.
  std::string pathAndQuery() const;
  // Verb, space, pathAndQuery, space, body as UTF-8: equal for identical writes.
  std::string dedupeKey() const;
  // Value of the first item named `name`; nothing when missing or without value.
  std::optional<std::string> queryValue(std::string_view name) const;
};

// Percent-encodes one query name or value (unreserved characters and a few safe ones stay).
std::string percentEncodeQueryComponent(std::string_view text);

}  // namespace vorn::client
