/*
 * Parses HTTP addresses with libcurl, joins request paths to a base address, and splits
 * path-and-query text into a path and decoded items. joinServiceURL() parses the joined text anew,
 * so the origin is judged on the final result and not on its pieces. Refused input comes back as
 * nullopt, and calls share no state.
 */
#include "client/service_url.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "text/ascii.h"

namespace vorn::client {
namespace {

struct URLHandleDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::optional<std::string> part(CURLU* u, CURLUPart which, unsigned flags = 0) {
  char* value = nullptr;
  // An absent part and a curl error look the same to the caller. On success curl hands over an
  // allocated string, which is copied and must be released with curl_free.
  if (curl_url_get(u, which, &value, flags) != CURLUE_OK || !value) return std::nullopt;
  std::string out(value);
  curl_free(value);
  return out;
}

}  // namespace

std::optional<ParsedURL> parseHTTPURL(std::string_view text) {
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    // Refusing control characters also refuses NUL, which would otherwise cut the text short at
    // c_str() below.
    if (b <= 0x20 || b == 0x7F) return std::nullopt;
  }
  std::unique_ptr<CURLU, URLHandleDeleter> u(curl_url());
  if (!u) return std::nullopt;
  std::string copy(text);
  if (curl_url_set(u.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto scheme = part(u.get(), CURLUPART_SCHEME);
  auto host = part(u.get(), CURLUPART_HOST);
  if (!scheme || !host || host->empty()) return std::nullopt;
  ParsedURL parsed;
  parsed.scheme = text::asciiLower(*scheme);
  if (parsed.scheme != "http" && parsed.scheme != "https") return std::nullopt;
  parsed.host = text::asciiLower(*host);
  // The flag fills in the scheme's own port when none is written, so an http address with no port
  // and one with port 80 both give 80.
  auto port = part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  try {
    parsed.port = port ? std::stoi(*port) : 0;
  } catch (...) {
    return std::nullopt;
  }
  parsed.path = part(u.get(), CURLUPART_PATH).value_or("/");
  return parsed;
}

bool isSafeRequestPath(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  // A leading "//" would introduce a host instead of a path.
  if (path.size() > 1 && path[1] == '/') return false;
  for (char c : path) {
    auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b >= 0x7F) return false;
    // "?" and "#" would end the path early, and some URL parsers read a backslash as a slash.
    if (c == '?' || c == '#' || c == '\\') return false;
  }
  return true;
}

std::optional<std::string> joinServiceURL(std::string_view baseURL, std::string_view path, std::string_view pathAndQuery) {
  if (!isSafeRequestPath(path)) return std::nullopt;
  auto base = parseHTTPURL(baseURL);
  if (!base) return std::nullopt;
  return joinServiceURL(*base, baseURL, path, pathAndQuery);
}

std::optional<std::string> joinServiceURL(const ParsedURL& base, std::string_view baseURL, std::string_view path,
                                          std::string_view pathAndQuery) {
  if (!isSafeRequestPath(path)) return std::nullopt;
  std::string joined;
  joined.reserve(baseURL.size() + pathAndQuery.size());
  joined += baseURL;
  joined += pathAndQuery;
  // Plain concatenation can change the host: base host "local" followed by ".net/x" parses as
  // "local.net", which the origin comparison refuses.
  auto parsed = parseHTTPURL(joined);
  if (!parsed || !parsed->sameOrigin(base)) return std::nullopt;
  return joined;
}

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percentDecode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out.push_back(s[i]);
      continue;
    }
    // Both digits must be present: "%4" is refused, while "%41" gives 4 × 16 + 1 = 65, the letter
    // A. A "+" stays a plus sign.
    if (i + 2 >= s.size()) return std::nullopt;
    int hi = hexValue(s[i + 1]);
    int lo = hexValue(s[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return out;
}

}  // namespace

std::optional<ParsedPath> parsePathAndQuery(std::string_view text) {
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b >= 0x7F || c == '\\' || c == '"' || c == '<' || c == '>') return std::nullopt;
  }
  // The fragment is cut before the search for "?", so a question mark inside it does not start a
  // query.
  if (auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
  ParsedPath parsed;
  auto mark = text.find('?');
  // Decoded only to check the escapes; the stored path keeps them, so "/a%20b" stays as written
  // and "/a%2" is refused.
  auto path = percentDecode(text.substr(0, mark));
  if (!path) return std::nullopt;
  parsed.path = std::string(text.substr(0, mark));
  if (mark == std::string_view::npos) return parsed;
  std::string_view query = text.substr(mark + 1);
  if (query.empty()) return parsed;
  std::size_t start = 0;
  // The bound is inclusive so that an empty last piece counts: "a=1&" gives a=1 and then an item
  // with an empty name.
  while (start <= query.size()) {
    std::size_t amp = query.find('&', start);
    if (amp == std::string_view::npos) amp = query.size();
    std::string_view piece = query.substr(start, amp - start);
    QueryItem item;
    // Split at the first "=", so "q=a=b" has the value "a=b". Decoding follows the splitting,
    // which lets "%26" and "%3D" stand for literal characters inside a name or value.
    if (auto eq = piece.find('='); eq != std::string_view::npos) {
      auto name = percentDecode(piece.substr(0, eq));
      auto value = percentDecode(piece.substr(eq + 1));
      if (!name || !value) return std::nullopt;
      item.name = *name;
      item.value = *value;
    } else {
      auto name = percentDecode(piece);
      if (!name) return std::nullopt;
      item.name = *name;
    }
    parsed.query.push_back(std::move(item));
    start = amp + 1;
  }
  return parsed;
}


}  // namespace vorn::client
