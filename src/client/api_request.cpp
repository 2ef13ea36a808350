/*
 * Builds requests to the local service as values and renders them as text. The static builders
 * choose the verb, the idempotent flag and, where the path decides it, the time-out or answer
 * limit; the modifiers return a changed copy and leave the original alone. pathAndQuery renders
 * the target and dedupeKey adds the verb and body, so requests that differ only in time-out,
 * accepted type or limit share a key.
 */
#include "client/api_request.h"

#include <algorithm>
#include <array>

#include "text/text.h"

namespace vorn::client {

std::string_view rawValue(HTTPMethod method) {
  switch (method) {
    case HTTPMethod::get: return "GET";
    case HTTPMethod::post: return "POST";
    case HTTPMethod::put: return "PUT";
    case HTTPMethod::patch: return "PATCH";
    case HTTPMethod::del: return "DELETE";
  }
  // Reached only by a value outside the enum, since each enumerator returns above.
  return "GET";
}

// Compares against rawValue, so both directions use the same spellings. A new verb must also join
// this array, or its text will not be recognised.
std::optional<HTTPMethod> methodFromRaw(std::string_view raw) {
  static constexpr std::array all{HTTPMethod::get, HTTPMethod::post, HTTPMethod::put, HTTPMethod::patch,
                                  HTTPMethod::del};
  for (auto method : all) {
    if (rawValue(method) == raw) return method;
  }
  return std::nullopt;
}

std::vector<QueryItem> APIRequest::items(const QueryMap& map) {
  std::vector<QueryItem> out;
  for (const auto& [name, value] : map) {  // std::map iterates in ascending byte order
    // An empty string is still a value: it is kept and later rendered as "name=".
    if (value) out.push_back({name, value});
  }
  return out;
}

// Splits the path into its non-empty pieces, then decides by the first, second and last.
// "/assistant/proposals/7/confirm" ends in "confirm" and gets 45 s; "/assistant/proposals/7" ends
// in "7" and gets 10 s. Pass the path without a query, because "confirm?x=1" would not match
// "confirm".
std::chrono::milliseconds APIRequest::timeoutForPost(std::string_view path) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    // Leading, trailing and doubled slashes make empty pieces, which are skipped. An empty path
    // gives no pieces and so the normal time-out.
    if (slash > start) pieces.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  constexpr std::chrono::milliseconds slow = std::chrono::seconds(45);
  constexpr std::chrono::milliseconds normal = std::chrono::seconds(10);
  if (pieces.size() == 1 && pieces[0] == "feedback") return slow;
  if (pieces.size() < 2 || pieces[0] != "assistant") return normal;
  const auto second = pieces[1];
  const auto last = pieces.back();
  if (second == "availability" || second == "calendar") return slow;
  if (second == "loops") return last == "prepare" ? slow : normal;
  if (second == "proposals") {
    return (last == "confirm" || last == "check-result" || last == "scope") ? slow : normal;
  }
  return normal;
}

APIRequest APIRequest::withTimeout(std::chrono::milliseconds value) const {
  APIRequest r = *this;
  r.timeout = value;
  return r;
}

APIRequest APIRequest::accepting(std::string type) const {
  APIRequest r = *this;
  r.accept = std::move(type);
  return r;
}

APIRequest APIRequest::limitedTo(std::size_t bytes) const {
  APIRequest r = *this;
  r.responseLimit = bytes;
  return r;
}

std::size_t APIRequest::responseLimitFor(std::string_view path) {
  return path.starts_with("/media/") || path.starts_with("/pictures/") ? mediaResponseLimit : jsonResponseLimit;
}

APIRequest APIRequest::get(std::string path, const QueryMap& query) {
  APIRequest r;
  r.method = HTTPMethod::get;
  // Must come before the move on the next line, which leaves the path unusable for choosing a
  // limit.
  r.responseLimit = responseLimitFor(path);
  r.path = std::move(path);
  r.query = items(query);
  return r;
}

APIRequest APIRequest::post(std::string path) {
  APIRequest r;
  r.method = HTTPMethod::post;
  // Reads the path before it is moved away. Only POST chooses its time-out by path; the PUT, PATCH
  // and DELETE builders keep the default of 10 s.
  r.timeout = timeoutForPost(path);
  r.path = std::move(path);
  r.idempotent = false;
  return r;
}

APIRequest APIRequest::postBody(std::string path, std::string json) {
  APIRequest r = post(std::move(path));
  r.body = std::move(json);
  return r;
}

APIRequest APIRequest::putBody(std::string path, std::string json) {
  APIRequest r;
  r.method = HTTPMethod::put;
  r.path = std::move(path);
  r.body = std::move(json);
  r.idempotent = false;
  return r;
}

APIRequest APIRequest::patchBody(std::string path, std::string json) {
  APIRequest r;
  r.method = HTTPMethod::patch;
  r.path = std::move(path);
  r.body = std::move(json);
  r.idempotent = false;
  return r;
}

APIRequest APIRequest::del(std::string path) {
  APIRequest r;
  r.method = HTTPMethod::del;
  r.path = std::move(path);
  r.idempotent = false;
  return r;
}

APIRequest APIRequest::confirmSend(std::string path) {
  // The time-out is chosen from the bare path, before the query is attached, so a proposal's
  // "/confirm" still gets its 45 s.
  APIRequest r = post(std::move(path));
  r.query = items({{"hold", "false"}});
  return r;
}

std::string percentEncodeQueryComponent(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and c >> 4 would index outside
    // hex. As unsigned, the bytes C3 A9 become "%C3%A9".
    auto c = static_cast<unsigned char>(ch);
    // "&", "=", "+", "#" and "%" are absent from this list, so they cannot be read as query syntax
    // inside a name or value: "a&b" becomes "a%26b". A space becomes "%20", not "+".
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '.' || c == '_' || c == '~' || c == '!' || c == '$' || c == '\'' || c == '(' || c == ')' ||
                c == '*' || c == ',' || c == ':' || c == '@' || c == '/' || c == '?';
    if (keep) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 0xF]);
    }
  }
  return out;
}

// Only the query is encoded here; the path goes out as given, so callers must encode its pieces
// themselves. An item without a value is written as its bare name.
std::string APIRequest::pathAndQuery() const {
  if (query.empty()) return path;
  std::string out = path;
  out.push_back('?');
  bool first = true;
  for (const auto& item : query) {
    if (!first) out.push_back('&');
    first = false;
    out += percentEncodeQueryComponent(item.name);
    if (item.value) {
      out.push_back('=');
      out += percentEncodeQueryComponent(*item.value);
    }
  }
  return out;
}

std::string APIRequest::dedupeKey() const {
  std::string key(rawValue(method));
  key.push_back(' ');
  key += pathAndQuery();
  key.push_back(' ');
  // Only the key holds the sanitized text; the body to be sent is unchanged. Without a body the
  // key ends in the space, as in "POST /loops/7/done ".
  if (body) key += text::sanitizeUTF8(*body);
  return key;
}

std::optional<std::string> APIRequest::queryValue(std::string_view name) const {
  auto it = std::find_if(query.begin(), query.end(), [&](const QueryItem& item) { return item.name == name; });
  if (it == query.end()) return std::nullopt;
  return it->value;
}

}  // namespace vorn::client
